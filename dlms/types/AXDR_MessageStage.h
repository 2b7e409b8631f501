#pragma once
// Octets on their way into a message in runs. The message's vector checks
// its room and stores its end at every octet it takes; the numbers, lengths
// and short octet strings of a profile row gathered here take one append.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dlms/types/AXDR_Message.h"

class AXDR_MessageStage {
public:
    static constexpr std::size_t kRoom = 2048;
    // The longest octet string that goes through the stage.
    static constexpr std::size_t kLongestString = 255;

    explicit AXDR_MessageStage(AXDR_Message& message) : m_message(message) {}
    AXDR_MessageStage(const AXDR_MessageStage&) = delete;
    AXDR_MessageStage& operator=(const AXDR_MessageStage&) = delete;

    // Room for size octets, at most kRoom.
    BYTE* take(std::size_t size)
    {
        if (kRoom - m_used < size) [[unlikely]]
            flush();
        BYTE* at = m_octets + m_used;
        m_used += size;
        return at;
    }
    // Gives back the end of the room last taken, which was not written.
    void giveBack(std::size_t size) { m_used -= size; }
    // The octets are handed on and taken back when a nested value goes to
    // the message itself.
    AXDR_Message& message()
    {
        flush();
        return m_message;
    }
    void flush()
    {
        m_message.appendBytes(m_octets, m_used);
        m_used = 0;
    }

    // The length form of the value; the octets it took.
    static std::size_t putLength(BYTE* at, DWORD value)
    {
        if (value <= 127) {
            at[0] = static_cast<BYTE>(value);
            return 1;
        }
        const int octets = AXDR_Message::lengthFormSize(value) - 1;
        at[0] = static_cast<BYTE>(0x80 + octets);
        for (int i = 0; i < octets; ++i)
            at[1 + i] = static_cast<BYTE>(value >> (8 * (octets - 1 - i)));
        return static_cast<std::size_t>(octets) + 1;
    }
    // A tag and a number of width octets (1 to 8), written as one word.
    void putNumber(BYTE tag, std::uint64_t value, int width)
    {
        BYTE* at = take(9);
        at[0] = tag;
        if constexpr (std::endian::native == std::endian::little) {
            const std::uint64_t word = __builtin_bswap64(value << (64 - 8 * width));
            std::memcpy(at + 1, &word, sizeof word);
        } else {
            const std::uint64_t word = value << (64 - 8 * width);
            std::memcpy(at + 1, &word, sizeof word);
        }
        giveBack(static_cast<std::size_t>(8 - width));
    }
    // A tag and the element count of an array or structure.
    void putListHead(BYTE tag, DWORD count)
    {
        BYTE* at = take(6);
        at[0] = tag;
        giveBack(5 - putLength(at + 1, count));
    }
    // A tag, the length form and the octets; a long string goes to the
    // message itself.
    void putOctets(BYTE tag, const BYTE* octets, std::size_t size)
    {
        if (size > kLongestString) {
            AXDR_Message& whole = message();
            whole.appendByte(tag);
            whole.appendOctetString(octets, size);
            return;
        }
        BYTE* at = take(3 + size);
        at[0] = tag;
        const std::size_t length = putLength(at + 1, static_cast<DWORD>(size));
        if (size > 0)
            std::memcpy(at + 1 + length, octets, size);
        giveBack(2 - length);
    }

private:
    AXDR_Message& m_message;
    std::size_t m_used = 0;
    BYTE m_octets[kRoom];
};

