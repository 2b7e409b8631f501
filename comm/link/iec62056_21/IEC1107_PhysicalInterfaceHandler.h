#pragma once
// Puts the two lines an IEC 62056-21 layer can run on, a serial port or a
// TCP connection, behind one set of operations. The handler's error state is
// the line's.
#include <memory>

#include "base/ErrorHandlerInterface.h"
#include "comm/layer/SerialRequests.h"

class SerialPhysicalInterface;
class SerialAsynchInterface;
class NetworkInterface;

class IEC1107_PhysicalInterfaceHandler : public ErrorHandlerInterface {
public:
    // Takes the line over; it is kept as serial or TCP by its class. A line
    // of neither class is dropped.
    IEC1107_PhysicalInterfaceHandler(SerialPhysicalInterface* line, bool useRegistry);
    ~IEC1107_PhysicalInterfaceHandler() override;
    IEC1107_PhysicalInterfaceHandler(const IEC1107_PhysicalInterfaceHandler&) = delete;
    IEC1107_PhysicalInterfaceHandler& operator=(const IEC1107_PhysicalInterfaceHandler&) = delete;

    SerialPhysicalInterface* getLine() const;
    SerialAsynchInterface* getSerialLine() const { return m_serial.get(); }
    NetworkInterface* getNetworkLine() const { return m_network.get(); }
    bool hasLine() const { return m_serial || m_network; }
    bool isNetwork() const { return m_network != nullptr; }

    bool isOpen() const;
    void openLine();
    void resetLine();
    void closeLine();
    void startReceive(SerialReceiveRequest* request);
    void startSend(SerialSendRequest* request, bool waitUntilSent);
    // Ends the transfer under way as failed: the serial port's own thread
    // gives it up; a TCP connection is given up, which ends its receive.
    void cancelTransfer();
    bool hasTimedOut() const;
    // Milliseconds per character; 1 for TCP.
    float getCharacterTime() const;

    bool isExternalPortHandling() const;
    bool isExternalPortAsModem() const;
    bool isExternalModem() const { return isExternalPortHandling() && isExternalPortAsModem(); }
    bool isModemConnection() const;

private:
    std::unique_ptr<SerialAsynchInterface> m_serial;
    std::unique_ptr<NetworkInterface> m_network;
    bool m_useRegistry;
};
