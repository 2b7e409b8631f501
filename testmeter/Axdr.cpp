#include "testmeter/Axdr.h"

namespace testmeter {

namespace {

// Arrays in arrays deeper than any value of the meter are refused, so that
// a hostile value cannot run the reader's stack down.
constexpr int kMaxDepth = 16;

} // namespace

int fixedDataSize(BYTE dataTag)
{
    switch (dataTag) {
    case 0: // null-data
    case 255: return 0;
    case 3:  // boolean
    case 13: // bcd
    case 15: // integer
    case 17: // unsigned
    case 22: return 1; // enum
    case 16:
    case 18: return 2;
    case 5:
    case 6:
    case 23: return 4;
    case 20:
    case 21:
    case 24: return 8;
    case 25: return 12; // date-time
    case 26: return 5;  // date
    case 27: return 4;  // time
    default: return -1;
    }
}

bool OctetReader::take(std::size_t count)
{
    if (!m_ok || count > m_size - m_at) {
        m_ok = false;
        return false;
    }
    m_at += count;
    return true;
}

BYTE OctetReader::u8()
{
    const std::size_t at = m_at;
    return take(1) ? m_data[at] : 0;
}

WORD OctetReader::u16()
{
    const BYTE high = u8();
    const BYTE low = u8();
    return m_ok ? static_cast<WORD>((high << 8) | low) : 0;
}

DWORD OctetReader::u32()
{
    const WORD high = u16();
    const WORD low = u16();
    return m_ok ? (static_cast<DWORD>(high) << 16) | low : 0;
}

ByteArray OctetReader::octets(std::size_t count)
{
    const std::size_t at = m_at;
    if (!take(count))
        return ByteArray();
    return ByteArray(m_data + at, m_data + at + count);
}

OctetReader OctetReader::part(std::size_t count)
{
    const std::size_t at = m_at;
    if (!take(count)) {
        OctetReader failed(nullptr, 0);
        failed.fail();
        return failed;
    }
    return OctetReader(m_data + at, count);
}

std::size_t OctetReader::length()
{
    const BYTE first = u8();
    if (first < 0x80)
        return first;
    const int count = first & 0x7F;
    if (count == 0 || count > 4) {
        m_ok = false;
        return 0;
    }
    std::size_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | u8();
    return m_ok ? value : 0;
}

ByteArray OctetReader::data()
{
    const std::size_t start = m_at;
    if (!skipData(0)) {
        m_ok = false;
        return ByteArray();
    }
    return ByteArray(m_data + start, m_data + m_at);
}

bool OctetReader::skipData(int depth)
{
    if (depth > kMaxDepth)
        return false;
    const BYTE dataTag = u8();
    if (!m_ok)
        return false;
    const int size = fixedDataSize(dataTag);
    if (size >= 0)
        return take(static_cast<std::size_t>(size));
    switch (dataTag) {
    case tag::kArray:
    case tag::kStructure: {
        const std::size_t count = length();
        for (std::size_t i = 0; m_ok && i < count; ++i)
            if (!skipData(depth + 1))
                return false;
        return m_ok;
    }
    case tag::kBitString: {
        const std::size_t bits = length();
        return m_ok && take((bits + 7) / 8);
    }
    case tag::kOctetString:
    case tag::kVisibleString:
    case 12: // utf8-string
        return take(length());
    default:
        return false;
    }
}

void appendLength(ByteArray& octets, std::size_t length)
{
    if (length < 0x80) {
        octets.push_back(static_cast<BYTE>(length));
    } else if (length < 0x100) {
        octets.push_back(0x81);
        octets.push_back(static_cast<BYTE>(length));
    } else {
        octets.push_back(0x82);
        octets.push_back(static_cast<BYTE>(length >> 8));
        octets.push_back(static_cast<BYTE>(length));
    }
}

DataWriter& DataWriter::put(BYTE tagOctet, std::uint64_t value, int size)
{
    m_octets.push_back(tagOctet);
    for (int i = size - 1; i >= 0; --i)
        m_octets.push_back(static_cast<BYTE>(value >> (8 * i)));
    return *this;
}

DataWriter& DataWriter::array(std::size_t count)
{
    m_octets.push_back(tag::kArray);
    appendLength(m_octets, count);
    return *this;
}

DataWriter& DataWriter::structure(std::size_t count)
{
    m_octets.push_back(tag::kStructure);
    appendLength(m_octets, count);
    return *this;
}

DataWriter& DataWriter::null() { return put(tag::kNull, 0, 0); }
DataWriter& DataWriter::boolean(bool value) { return put(tag::kBoolean, value ? 1 : 0, 1); }
DataWriter& DataWriter::integer(std::int8_t value) { return put(tag::kInteger, static_cast<BYTE>(value), 1); }
DataWriter& DataWriter::longValue(std::int16_t value) { return put(tag::kLong, static_cast<WORD>(value), 2); }
DataWriter& DataWriter::unsigned8(BYTE value) { return put(tag::kUnsigned, value, 1); }
DataWriter& DataWriter::longUnsigned(WORD value) { return put(tag::kLongUnsigned, value, 2); }
DataWriter& DataWriter::doubleLong(std::int32_t value) { return put(tag::kDoubleLong, static_cast<DWORD>(value), 4); }
DataWriter& DataWriter::doubleLongUnsigned(DWORD value) { return put(tag::kDoubleLongUnsigned, value, 4); }
DataWriter& DataWriter::long64(std::int64_t value) { return put(tag::kLong64, static_cast<std::uint64_t>(value), 8); }
DataWriter& DataWriter::long64Unsigned(std::uint64_t value) { return put(tag::kLong64Unsigned, value, 8); }
DataWriter& DataWriter::enumValue(BYTE value) { return put(tag::kEnum, value, 1); }

DataWriter& DataWriter::octetString(const ByteArray& value)
{
    m_octets.push_back(tag::kOctetString);
    appendLength(m_octets, value.size());
    m_octets.insert(m_octets.end(), value.begin(), value.end());
    return *this;
}

DataWriter& DataWriter::visibleString(const std::string& value)
{
    m_octets.push_back(tag::kVisibleString);
    appendLength(m_octets, value.size());
    m_octets.insert(m_octets.end(), value.begin(), value.end());
    return *this;
}

DataWriter& DataWriter::bitString24(DWORD bits)
{
    m_octets.push_back(tag::kBitString);
    m_octets.push_back(24);
    for (int i = 2; i >= 0; --i)
        m_octets.push_back(static_cast<BYTE>(bits >> (8 * i)));
    return *this;
}

DataWriter& DataWriter::bitString(const std::string& bits)
{
    m_octets.push_back(tag::kBitString);
    appendLength(m_octets, bits.size());
    for (std::size_t at = 0; at < bits.size(); at += 8) {
        BYTE octet = 0;
        for (std::size_t i = 0; i < 8; ++i)
            if (at + i < bits.size() && bits[at + i] == '1')
                octet = static_cast<BYTE>(octet | (0x80 >> i));
        m_octets.push_back(octet);
    }
    return *this;
}

DataWriter& DataWriter::encoded(const ByteArray& value)
{
    m_octets.insert(m_octets.end(), value.begin(), value.end());
    return *this;
}

} // namespace testmeter
