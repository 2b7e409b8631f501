#pragma once
// The octet buffer every DLMS object encodes itself into. Integers go most
// significant octet first at their full width; lengths and counts use the
// A-XDR length form: one octet up to 127, else 0x80 plus the number of
// octets that follow (one to four), then the value in that many octets.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/Conversion.h"
#include "base/ErrorHandlerInterface.h"
#include "dlms/types/DLMS_ResultCode.h"
#include "platform/CString.h"
#include "platform/Types.h"

class AXDR_Message : public ErrorHandlerInterface {
public:
    AXDR_Message();
    explicit AXDR_Message(const ByteArray& bytes);
    explicit AXDR_Message(ByteArray&& bytes);
    AXDR_Message(const BYTE* data, std::size_t size);

    void appendByte(BYTE value) { m_bytes.push_back(value); }
    void appendInt8(std::int8_t value) { m_bytes.push_back(static_cast<BYTE>(value)); }
    void appendUInt16(WORD value)
    {
        m_bytes.push_back(static_cast<BYTE>(value >> 8));
        m_bytes.push_back(static_cast<BYTE>(value));
    }
    void appendInt16(std::int16_t value) { appendUInt16(static_cast<WORD>(value)); }
    void appendUInt32(DWORD value)
    {
        m_bytes.push_back(static_cast<BYTE>(value >> 24));
        m_bytes.push_back(static_cast<BYTE>(value >> 16));
        m_bytes.push_back(static_cast<BYTE>(value >> 8));
        m_bytes.push_back(static_cast<BYTE>(value));
    }
    void appendInt32(std::int32_t value) { appendUInt32(static_cast<DWORD>(value)); }
    void appendUInt64(std::uint64_t value)
    {
        appendUInt32(static_cast<DWORD>(value >> 32));
        appendUInt32(static_cast<DWORD>(value));
    }
    void appendInt64(std::int64_t value) { appendUInt64(static_cast<std::uint64_t>(value)); }
    void appendFloat32(float value)
    {
        DWORD bits;
        std::memcpy(&bits, &value, sizeof bits);
        appendUInt32(bits);
    }
    void appendFloat64(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        appendUInt64(bits);
    }
    // The length form of the value, in as few octets as hold it.
    void appendLength(DWORD value)
    {
        if (value <= 127) {
            m_bytes.push_back(static_cast<BYTE>(value));
            return;
        }
        const int octets = lengthFormSize(value) - 1;
        m_bytes.push_back(static_cast<BYTE>(0x80 + octets));
        for (int i = octets - 1; i >= 0; --i)
            m_bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    }
    // The length form of the size, then every octet.
    void appendOctetString(const ByteArray& bytes) { appendOctetString(bytes.data(), bytes.size()); }
    void appendOctetString(const BYTE* data, std::size_t size);
    // Octets without a length in front.
    void appendBytes(const BYTE* data, std::size_t size)
    {
        if (size > 0)
            m_bytes.insert(m_bytes.end(), data, data + size);
    }
    // The digit count in the length form, then two digits an octet, the first
    // in the high nibble; an odd count leaves the last low nibble 0.
    void appendBcdString(const CString& digits);
    // All octets of the other message, without a length.
    void appendMessage(const AXDR_Message& other) { appendBytes(other.m_bytes.data(), other.m_bytes.size()); }

    const ByteArray& getBuffer() const { return m_bytes; }
    std::size_t getLength() const { return m_bytes.size(); }
    // Room for so many octets in all, so that encoding a sized object does
    // not reallocate.
    void reserve(std::size_t size) { m_bytes.reserve(size); }
    // Octets that can be appended without reallocating.
    std::size_t getRoom() const { return m_bytes.capacity() - m_bytes.size(); }

    // Octets of the length form of the value: 1 to 5.
    static int lengthFormSize(DWORD value)
    {
        return value <= 127 ? 1 : value <= 0xFF ? 2 : value <= 0xFFFF ? 3 : value <= 0xFFFFFF ? 4 : 5;
    }

private:
    ByteArray m_bytes;
};
