#pragma once
// The cursor with which every DLMS object decodes itself. Running short never
// reads past the end: the first shortage is recorded as error 19 (wrong
// encoding) and the read gives 0; decoding goes on and the caller returns the
// error code when it finishes.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/Conversion.h"
#include "base/ErrorHandlerInterface.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/DLMS_ResultCode.h"
#include "platform/CString.h"
#include "platform/Types.h"

class AXDR_MessageReader : public ErrorHandlerInterface {
public:
    // Deepest nesting of arrays and structures a reply may have; deeper
    // input is a wrong encoding, so hostile octets cannot exhaust the stack.
    static constexpr int kMaxNesting = 64;

    // The message must neither grow nor go away while the reader exists.
    explicit AXDR_MessageReader(const AXDR_Message& message);

    BYTE readByte()
    {
        if (m_cursor < m_end)
            return data()[m_cursor++];
        fail();
        return 0;
    }
    std::int8_t readInt8() { return static_cast<std::int8_t>(readByte()); }
    // The wider reads take the whole width or nothing: the cursor stays.
    WORD readUInt16() { return static_cast<WORD>(readBigEndian<2>()); }
    std::int16_t readInt16() { return static_cast<std::int16_t>(readUInt16()); }
    DWORD readUInt32() { return static_cast<DWORD>(readBigEndian<4>()); }
    std::int32_t readInt32() { return static_cast<std::int32_t>(readUInt32()); }
    std::uint64_t readUInt64() { return readBigEndian<8>(); }
    std::int64_t readInt64() { return static_cast<std::int64_t>(readUInt64()); }
    // An unsigned number of width octets (1 to 8); the whole width or
    // nothing, as the fixed reads.
    std::uint64_t readUIntOfWidth(std::size_t width)
    {
        if (m_end - m_cursor < width) {
            fail();
            return 0;
        }
        const BYTE* p = data() + m_cursor;
        m_cursor += width;
        // One load for every width while eight octets are left to load.
        if (m_end - m_cursor + width >= 8 && std::endian::native == std::endian::little) [[likely]] {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            return __builtin_bswap64(word) >> (64 - 8 * width);
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = value << 8 | p[i];
        return value;
    }
    float readFloat32()
    {
        const DWORD bits = readUInt32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double readFloat64()
    {
        const std::uint64_t bits = readUInt64();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A length in the length form. After an earlier error a first octet
    // above 127 is returned as it is. A value beyond 32 bits is error 19.
    DWORD readLength()
    {
        const BYTE b = readByte();
        if (b <= 127)
            return b;
        return readLongLength(b);
    }
    // A length or element count that the octets left can hold (an element
    // takes one octet at least); a larger one is error 19. 0 on error.
    DWORD readBoundedLength()
    {
        const DWORD n = readLength();
        if (m_failed)
            return 0;
        if (n > getRemaining()) {
            fail();
            return 0;
        }
        return n;
    }
    // A new array with the octets of a length-prefixed octet string (caller
    // owns); null with error 19 when the length is more than is left, the
    // cursor then after the length.
    ByteArray* readOctetString();
    // The same into an array of the caller's; false (array untouched) on
    // error.
    bool readOctetString(ByteArray& bytes)
    {
        const DWORD n = readBoundedLength();
        return !m_failed && readBytes(n, bytes);
    }
    // A packed digit string. A count that needs more octets than are left
    // gives error 19 and the empty text.
    CString readBcdString();
    // Exactly count octets into the array; false and error 19 (array
    // untouched, cursor unchanged) when fewer are left.
    bool readBytes(std::size_t count, ByteArray& bytes)
    {
        if (count > getRemaining()) {
            fail();
            return false;
        }
        const BYTE* p = data() + m_cursor;
        bytes.assign(p, p + count);
        m_cursor += count;
        return true;
    }

    // The next count octets where they are in the message, taken; null and
    // error 19 (cursor unchanged) when fewer are left.
    const BYTE* readSpan(std::size_t count)
    {
        if (count > getRemaining()) {
            fail();
            return nullptr;
        }
        const BYTE* p = data() + m_cursor;
        m_cursor += count;
        return p;
    }

    bool hasMoreData() const { return m_cursor < m_end; }
    std::size_t getRemaining() const { return m_end - m_cursor; }
    std::size_t getPosition() const { return m_cursor; }
    // The next octet without taking it; -1 at the end (no error recorded).
    int peekByte() const { return m_cursor < m_end ? data()[m_cursor] : -1; }
    // Takes the octet that peekByte has just returned (not -1), without
    // checking the end again.
    void takePeekedByte() { ++m_cursor; }
    // A new reader over the same message at the same cursor, end and nesting,
    // with an empty error state (caller owns).
    AXDR_MessageReader* clone() const;

    // Records error 19 unless an error is held already.
    void fail();
    // Whether an error is held, without the virtual error-state calls that
    // every decoder would otherwise make.
    bool failed() const { return m_failed; }
    // The held error's code (what load returns), 0 when none.
    DLMS_ResultCode getResultCode() const { return m_failed ? static_cast<DLMS_ResultCode>(getErrorCode()) : 0; }

    // One level deeper into an array or structure: false, with error 19,
    // when that would pass kMaxNesting. Each successful enter needs a leave.
    bool enterNesting()
    {
        if (m_nesting >= kMaxNesting) {
            fail();
            return false;
        }
        ++m_nesting;
        return true;
    }
    void leaveNesting()
    {
        if (m_nesting > 0)
            --m_nesting;
    }
    int getNesting() const { return m_nesting; }

    // Whether a list may make room for count entries at once. Every entry
    // takes at least one octet, so the entries of all the lists of a message
    // never outnumber its octets; forged counts, each below the octets left,
    // could otherwise make nested lists reserve many times the message.
    bool takeListRoom(std::size_t count)
    {
        if (count > m_listRoom)
            return false;
        m_listRoom -= count;
        return true;
    }

    void setError(DWORD code, BYTE severity = SEVERITY_ERROR, const CString& detail = CString(),
                  const RealError* cause = nullptr) override;
    void addError(DWORD code, BYTE severity = SEVERITY_ERROR, const RealError* cause = nullptr) override;
    void resetError() override;

private:
    const BYTE* data() const { return m_data; }
    // Written out for each width: the loop is not unrolled at every
    // optimisation level, and four values of a profile row go through here.
    template <std::size_t width>
    std::uint64_t readBigEndian()
    {
        if (m_end - m_cursor < width) {
            fail();
            return 0;
        }
        const BYTE* p = data() + m_cursor;
        m_cursor += width;
        return [p]<std::size_t... i>(std::index_sequence<i...>) {
            return ((std::uint64_t{p[i]} << (8 * (width - 1 - i))) | ...);
        }(std::make_index_sequence<width>{});
    }
    DWORD readLongLength(BYTE first);

    const AXDR_Message* m_message;
    // The message's octets, which stay where they are while the reader exists.
    const BYTE* m_data;
    std::size_t m_cursor = 0;
    std::size_t m_end = 0;
    int m_nesting = 0;
    std::size_t m_listRoom = 0;
    bool m_failed = false;
};

// Holds one nesting level of a reader for the scope of a decoder.
class AXDR_NestingGuard {
public:
    explicit AXDR_NestingGuard(AXDR_MessageReader& reader) : m_reader(reader), m_entered(reader.enterNesting()) {}
    ~AXDR_NestingGuard()
    {
        if (m_entered)
            m_reader.leaveNesting();
    }
    AXDR_NestingGuard(const AXDR_NestingGuard&) = delete;
    AXDR_NestingGuard& operator=(const AXDR_NestingGuard&) = delete;
    // False when the level was refused (error 19 is then recorded).
    bool entered() const { return m_entered; }

private:
    AXDR_MessageReader& m_reader;
    bool m_entered;
};

// The head of an array or structure: one nesting level, held for the scope
// of its decoder, and the element count, which the octets left can hold
// (every element takes one octet at least; a larger count is forged or cut).
// On error the reader holds it and the count is 0.
class AXDR_ListHead {
public:
    explicit AXDR_ListHead(AXDR_MessageReader& reader)
        : m_nesting(reader), m_count(m_nesting.entered() ? reader.readBoundedLength() : 0)
    {
    }
    DWORD count() const { return m_count; }

private:
    AXDR_NestingGuard m_nesting;
    DWORD m_count;
};
