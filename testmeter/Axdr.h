#pragma once
// The octets of the meter's dialogue: a reader of what a client sent, which
// never reads past the end, and a writer of the A-XDR values the meter
// answers with.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Conversion.h"
#include "dlms/types/DLMS_Data.h"

namespace testmeter {

// Data tags of the values the meter holds.
namespace tag = DLMS_DataTag;

// Reads front to back. A read past the end, or of a length longer than
// what is left, yields zeros and leaves the reader failed for good, so that
// a decoder checks ok() once at the end.
class OctetReader {
public:
    OctetReader(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}
    explicit OctetReader(const ByteArray& octets) : OctetReader(octets.data(), octets.size()) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at >= m_size; }
    std::size_t left() const { return m_ok ? m_size - m_at : 0; }
    void fail() { m_ok = false; }

    BYTE u8();
    WORD u16();
    DWORD u32();
    ByteArray octets(std::size_t count);
    // The next count octets as a reader of their own (this one moves past).
    OctetReader part(std::size_t count);
    // A length or count in the A-XDR or BER form (one octet below 0x80,
    // otherwise 0x80 plus the number of octets that follow, at most four).
    std::size_t length();
    // One Data value, its octets as they came (tag included). Fails on a tag
    // without a known size and on nesting deeper than the meter allows.
    ByteArray data();

private:
    bool skipData(int depth);
    bool take(std::size_t count);

    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_ok = true;
};

void appendLength(ByteArray& octets, std::size_t length);
// The octets after its tag of a Data value of fixed size; -1 for a tag of
// a value of another kind, or of none.
int fixedDataSize(BYTE dataTag);

// A value built in A-XDR, element by element: a structure or array takes its
// count first, then its elements.
class DataWriter {
public:
    DataWriter& array(std::size_t count);
    DataWriter& structure(std::size_t count);
    DataWriter& null();
    DataWriter& boolean(bool value);
    DataWriter& integer(std::int8_t value);
    DataWriter& longValue(std::int16_t value);
    DataWriter& unsigned8(BYTE value);
    DataWriter& longUnsigned(WORD value);
    DataWriter& doubleLong(std::int32_t value);
    DataWriter& doubleLongUnsigned(DWORD value);
    DataWriter& long64(std::int64_t value);
    DataWriter& long64Unsigned(std::uint64_t value);
    DataWriter& enumValue(BYTE value);
    DataWriter& octetString(const ByteArray& value);
    DataWriter& visibleString(const std::string& value);
    // A bit string of 24 bits, bit 0 the first.
    DataWriter& bitString24(DWORD bits);
    // A bit string of the bits written as "0" and "1", the first first.
    DataWriter& bitString(const std::string& bits);
    // A value encoded elsewhere.
    DataWriter& encoded(const ByteArray& value);

    const ByteArray& octets() const { return m_octets; }

private:
    DataWriter& put(BYTE tagOctet, std::uint64_t value, int size);

    ByteArray m_octets;
};

} // namespace testmeter
