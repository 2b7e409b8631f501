#pragma once
// The messages of the IEC 62056-21 layer as octets on the line. Every message
// has a sending constructor (from values, always valid) and a parsing
// constructor (from received octets, given by pointer); parsing never reads
// outside the received octets and never throws.
#include <vector>

#include "base/Conversion.h"
#include "platform/CString.h"
#include "platform/Types.h"

class Tracer;

struct ControlChar {
    static constexpr BYTE SOH = 0x01;
    static constexpr BYTE STX = 0x02;
    static constexpr BYTE ETX = 0x03;
    static constexpr BYTE EOT = 0x04;
    static constexpr BYTE ACK = 0x06;
    static constexpr BYTE NAK = 0x15;
    static constexpr BYTE LF = 0x0A;
    static constexpr BYTE CR = 0x0D;
    static constexpr BYTE OPEN_PARENTHESIS = 0x28;
    static constexpr BYTE CLOSE_PARENTHESIS = 0x29;
};

// The engine keeps its mode as an int of these values.
struct IEC1107_ProtocolMode {
    enum Value : int {
        Closed = 0,
        Mode_A = 1,
        Mode_B = 2,
        Mode_C = 3,
        Mode_D = 4,
        Mode_E = 5,
        Mode_HDLC = 6,
        DataReadout = 7,
    };
};

// "Closed", "Mode_A" ... "DataReadout"; empty for another value.
CString protocolModeName(int mode);

// '1'..'9' give 600..115200 Bd, any other character 300.
int baudRateFromChar(char baudChar);
// The reverse; a rate not in the table gives '0'.
char baudCharFromRate(int baudRate);

// Error codes of the layer (texts: string resources 9700 + code).
namespace iec1107Error {
constexpr BYTE kNoError = 0;
constexpr BYTE kLowerLayer = 1;
constexpr BYTE kTimeout = 2;
constexpr BYTE kGeneralCommunication = 3;
constexpr BYTE kNoResponse = 4;
constexpr BYTE kConnectionStopped = 5;
constexpr BYTE kNotEnoughCharacters = 6;
constexpr BYTE kModeNotSupportedByDevice = 7;
constexpr BYTE kModeNotImplemented = 8;
constexpr BYTE kTooManyCharacters = 9;
constexpr BYTE kNoHdlcInterface = 10;
constexpr BYTE kGeneralProtocol = 11;
constexpr BYTE kModeNotSupported = 12;
constexpr BYTE kReadoutFileNotFound = 13;
constexpr BYTE kChecksum = 14;
constexpr BYTE kWrongPassword = 15;
constexpr BYTE kNoOpenRequest = 16;
constexpr BYTE kFirstMeterError = 17; // "ER0001"
constexpr BYTE kLastMeterError = 36;  // "ER99"
constexpr BYTE kUnknown = 37;
constexpr DWORD kTextBase = 9700;
} // namespace iec1107Error

class IEC1107_Message {
public:
    IEC1107_Message() = default;
    virtual ~IEC1107_Message();

    virtual BYTE getErrorCode() const { return m_errorCode; }
    // Empties the buffer, writes the message's octets into it and returns it.
    virtual ByteArray& encode();
    virtual bool isValid() const { return m_valid != 0; }
    // Empties the buffer and clears the error code.
    virtual void reset();

    // The octets of the last encode.
    const ByteArray& getBuffer() const { return m_buffer; }

    // XOR from the octet after the first SOH or STX up to and including the
    // first ETX or EOT after it (or to the end); 0 for fewer than two octets
    // or without SOH and STX.
    static BYTE computeBCC(const ByteArray& octets);

protected:
    void setValid(bool valid) { m_valid = valid ? 1 : 0; }
    void setErrorCode(BYTE code) { m_errorCode = code; }
    // Appends the BCC of the buffer as built so far.
    void appendBCC();
    void append(BYTE octet) { m_buffer.push_back(octet); }
    void append(const ByteArray& octets) { m_buffer.insert(m_buffer.end(), octets.begin(), octets.end()); }
    void append(const CString& text);

    ByteArray m_buffer;

private:
    BYTE m_valid = 1;
    BYTE m_errorCode = 0;
};

// Helpers shared by the parsers.
namespace iec1107Octets {
// Cuts at any of the delimiter octets: tokens skip empty pieces, fields keep
// them (the empty array gives no field).
std::vector<ByteArray> split(const ByteArray& octets, const ByteArray& delimiters, bool tokens);
CString toText(const ByteArray& octets);
ByteArray fromText(const CString& text);
// The whole octets of the needle somewhere in the haystack.
bool contains(const ByteArray& haystack, const char* needle);
} // namespace iec1107Octets
