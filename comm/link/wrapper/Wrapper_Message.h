#pragma once
// One message of the DLMS wrapper: an eight-octet header of four 16-bit
// fields, most significant octet first (version, source wPort, destination
// wPort, APDU length), followed by the APDU.
#include <cstddef>
#include <cstdint>

#include "base/Conversion.h"
#include "base/TByValueList.h"
#include "base/TSetOnce.h"

class WrapperMgmt;

// The codes of the "WrapperCat" category; the text of code n is string 8500 + n.
class Wrapper_Error {
public:
    enum : unsigned char {
        NO_ERROR_CODE = 0,
        LOWER_LAYER = 1,
        INVALID_DATA = 2,
        UNSUPPORTED_VERSION = 3,
        INCOMPLETE = 4,
        NO_RESPONSE = 5,
        CANCELLED = 6,
    };
    static constexpr DWORD kTextBase = 8500;
};

// Bounds-checked big-endian reading; past the end it yields 0 and stays put.
class Wrapper_MessageReader {
public:
    explicit Wrapper_MessageReader(const ByteArray& octets) : m_octets(octets) {}

    std::uint16_t readUInt16();
    BYTE readByte();
    void reset() { m_position = 0; }
    std::uint32_t getPosition() const { return m_position; }

private:
    const ByteArray& m_octets;
    std::uint32_t m_position = 0;
};

class WrapperElement {
public:
    explicit WrapperElement(std::uint16_t value = 0) : m_value(value) {}
    virtual ~WrapperElement() = default;

    // High octet first.
    virtual void appendTo(ByteArray& octets) const;
    virtual std::uint16_t getValue() const { return m_value; }
    virtual void readFrom(Wrapper_MessageReader& reader);

private:
    std::uint16_t m_value;
};

class Wrapper_Message {
public:
    static constexpr std::size_t kHeaderSize = 8;
    enum : int { VERSION = 0, SOURCE_PORT = 1, DESTINATION_PORT = 2, LENGTH = 3 };

    // For sending: the header from the settings, the length from the APDU.
    Wrapper_Message(const WrapperMgmt* settings, const ByteArray& apdu);
    // The same between the ports given.
    Wrapper_Message(const WrapperMgmt* settings, std::uint16_t source, std::uint16_t destination,
                    const ByteArray& apdu);
    // For receiving: filled by parse.
    explicit Wrapper_Message(const WrapperMgmt* settings);
    virtual ~Wrapper_Message() = default;
    Wrapper_Message(const Wrapper_Message&) = delete;
    Wrapper_Message& operator=(const Wrapper_Message&) = delete;

    const ByteArray& encode();
    // Exactly one message: fewer than 8 octets is error 2, a version that the
    // settings do not list error 3, a payload longer or shorter than the
    // length field error 4.
    void parse(const ByteArray& octets);

    // The octets of the first message in a buffer: 0 while its header or
    // payload is still incomplete.
    static std::size_t completeSize(const ByteArray& octets);

    std::uint16_t getVersion() const { return field(VERSION); }
    std::uint16_t getSourcePort() const { return field(SOURCE_PORT); }
    std::uint16_t getDestinationPort() const { return field(DESTINATION_PORT); }
    std::uint16_t getLength() const { return field(LENGTH); }
    const ByteArray& getPayload() const { return m_payload; }
    unsigned char getErrorCode() const { return m_errorCode.get(); }
    bool hasError() const { return m_errorCode.isSet(); }

    // "Version = %u\t SourcePort = %u\t DestinationPort = %u\t Length = %u".
    CString headerText() const;

private:
    std::uint16_t field(int index) const;
    void setHeader(std::uint16_t version, std::uint16_t source, std::uint16_t destination, std::uint16_t length);
    bool versionSupported() const;

    const WrapperMgmt* m_settings;
    TByValueList<WrapperElement> m_header;
    ByteArray m_encoded;
    std::uint16_t m_length = 0;
    TSetOnce<unsigned char> m_errorCode{0};
    ByteArray m_payload;
};
