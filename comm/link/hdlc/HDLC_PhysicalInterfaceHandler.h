#pragma once
// The HDLC engine's access to its line, a serial port or a TCP connection:
// one set of operations for both, and the set-up of a serial port for HDLC
// before a link is opened. Its error state is the line's.
#include "base/ErrorHandlerInterface.h"
#include "comm/layer/SerialRequests.h"
#include "platform/Types.h"

class HDLC_Implementation;
class HDLCMgmt;
class NetworkInterface;
class SerialAsynchInterface;
class SerialPhysicalInterface;
class Tracer;

class HDLC_PhysicalInterfaceHandler : public ErrorHandlerInterface {
public:

    HDLC_PhysicalInterfaceHandler(SerialPhysicalInterface* lowerLayer, bool registryBacked);
    ~HDLC_PhysicalInterfaceHandler() override;
    HDLC_PhysicalInterfaceHandler(const HDLC_PhysicalInterfaceHandler&) = delete;
    HDLC_PhysicalInterfaceHandler& operator=(const HDLC_PhysicalInterfaceHandler&) = delete;

    bool cancel();
    void close();
    bool hasTimedOut();
    void clearInput();
    bool isOpen();
    bool isExternalPortHandling();
    void open();
    void reset();
    // 0 while a serial port is not open; 300 on TCP.
    DWORD getTransmissionRate();
    // HDLC frames go without software parity.
    void send(SerialSendRequest* request);
    void receive(SerialReceiveRequest* request);
    bool isTCP() const { return m_serialLine == nullptr && m_networkLine != nullptr; }
    bool isModemLine();
    // The TCP connection is up (false while it holds an error).
    bool isConnected();

    // The line set-up for HDLC; nothing but the thread priority while the
    // engine holds an error.
    void setProtocolOptions(HDLC_Implementation& engine);

    SerialAsynchInterface* getSerialLine() const { return m_serialLine; }
    NetworkInterface* getNetworkLine() const { return m_networkLine; }

private:
    SerialAsynchInterface* m_serialLine = nullptr;
    NetworkInterface* m_networkLine = nullptr;
    bool m_registryBacked;
};
