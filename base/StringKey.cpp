#include "base/StringKey.h"

#include <cstring>

#include "base/Crc16.h"
#include "platform/Cp1252.h"

namespace {

struct UpperTable {
    UpperTable()
    {
        for (int i = 0; i < 256; ++i)
            map[i] = cp1252::toUpper(static_cast<char>(i));
    }
    char map[256];
};

const UpperTable& upperTable()
{
    static const UpperTable table;
    return table;
}

} // namespace

std::uint32_t StringKey::hashKey() const
{
    // Same bytes as hashing an upper-cased copy up to its first zero byte,
    // without allocating the copy.
    const char* upper = upperTable().map;
    const char* text = m_text.GetString();
    const std::size_t length = std::strlen(text);
    std::uint16_t crc = crc16::kStart;
    char chunk[64];
    for (std::size_t done = 0; done < length;) {
        const std::size_t n = length - done < sizeof chunk ? length - done : sizeof chunk;
        for (std::size_t i = 0; i < n; ++i)
            chunk[i] = upper[static_cast<unsigned char>(text[done + i])];
        crc = crc16::update(crc, chunk, n);
        done += n;
    }
    return crc;
}

bool StringKey::isEqual(const StringKey& other) const
{
    // Equal ignoring case in the code page, up to the first zero byte, as
    // CString::CompareNoCase() decides.
    const char* upper = upperTable().map;
    const char* a = m_text.GetString();
    const char* b = other.m_text.GetString();
    for (;; ++a, ++b) {
        if (upper[static_cast<unsigned char>(*a)] != upper[static_cast<unsigned char>(*b)])
            return false;
        if (*a == '\0')
            return true;
    }
}
