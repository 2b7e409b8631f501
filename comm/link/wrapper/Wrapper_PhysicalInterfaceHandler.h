#pragma once
// The wrapper's line adapter: owns the TCP or serial line, frames each APDU
// into a wrapper message, and assembles received octets into whole messages.
// Octets that arrive behind a complete message stay in the receive buffer for
// the next one. Its error state ("WrapperCat") is the layer's.
#include <atomic>
#include <cstdint>

#include "base/Conversion.h"
#include "base/ErrorHandlerInterface.h"
#include "base/TOptionalByValue.h"
#include "platform/CString.h"

class NetworkInterface;
class SerialAsynchInterface;
class Tracer;
class WrapperMgmt;

class Wrapper_PhysicalInterfaceHandler : public ErrorHandlerInterface {
public:
    // Empty blocks in a row after which an incomplete message is given up.
    static constexpr int kMaxEmptyBlocks = 20;

    // Builds the TCP line when the settings say so, else the serial line,
    // with the line's settings found in the wrapper settings' chain; then
    // links the wrapper settings to the line's own settings.
    Wrapper_PhysicalInterfaceHandler(bool registryBacked, WrapperMgmt* settings, Tracer* tracer,
                                     const CString& portName);
    ~Wrapper_PhysicalInterfaceHandler() override;
    Wrapper_PhysicalInterfaceHandler(const Wrapper_PhysicalInterfaceHandler&) = delete;
    Wrapper_PhysicalInterfaceHandler& operator=(const Wrapper_PhysicalInterfaceHandler&) = delete;

    void open();
    void close();
    void send(const ByteArray& apdu);
    // Appends the APDU of one message to the array.
    void receive(ByteArray& apdu);
    void sendReceive(const ByteArray& request, ByteArray& response);
    void reset();
    // TCP: gives the connection up (error 6), also while another thread
    // waits on it. Serial: ends the port's current operation.
    void cancel();
    bool isDisconnected() const;

    NetworkInterface* getNetworkInterface() const { return m_tcp.get(); }
    // How long a request waits for the meter's answer, as the network line
    // takes the response time-out.
    DWORD getResponseWaitMs() const;
    SerialAsynchInterface* getSerialInterface() const { return m_serial.get(); }

    // Records a wrapper code; code 1 takes the line's own error as its cause.
    void setError(DWORD code);
    // The step at which the error held came, for its text to name; an error
    // that names one already keeps it.
    void noteErrorStep(const CString& step);
    // With octets: the text, a blank unless the text is empty, and the octets
    // in base 16.
    void traceText(const CString& text, const ByteArray* octets, DWORD level) const;

    // The ports the open line's messages go between: the settings' when the
    // line opened, kept until it opens again, so that what a later change of
    // the settings says never reaches an association that stands.
    std::uint16_t getSourcePort() const { return m_sourcePort.load(); }
    std::uint16_t getDestinationPort() const { return m_destinationPort.load(); }
    // The open line takes the settings' ports now: a session whose settings
    // are applied to it on purpose (the wrapper changes an association on
    // the line that stands).
    void takePorts();

    std::uint32_t getMessagesSent() const { return m_sent.load(); }
    std::uint32_t getMessagesReceived() const { return m_received.load(); }
    // Octets kept for the next message.
    const ByteArray& getReceiveBuffer() const { return m_receiveBuffer; }

private:
    enum class Block { Ok, TimedOut, Failed };

    void receiveOverTcp(ByteArray& apdu);
    void receiveOverSerial(ByteArray& apdu);
    Block receiveMessage(ByteArray& block, std::size_t count);
    Block receiveSerialBlock(ByteArray& block, std::size_t count);
    // Octets still missing for the first message in the receive buffer.
    std::size_t missingOctets() const;
    // Takes the first message out of the receive buffer; false while it is
    // incomplete. A broken message empties the buffer and records its error.
    bool takeMessage(ByteArray& apdu, bool& failed);
    void setSerialProtocolOptions();
    DWORD responseTimeout() const;

    TOptionalByValue<NetworkInterface> m_tcp;
    TOptionalByValue<SerialAsynchInterface> m_serial;
    WrapperMgmt* m_settings;
    Tracer* m_tracer;
    ByteArray m_receiveBuffer;
    std::atomic<std::uint16_t> m_sourcePort{16};
    std::atomic<std::uint16_t> m_destinationPort{1};
    std::atomic<std::uint32_t> m_sent{0};
    std::atomic<std::uint32_t> m_received{0};
};
