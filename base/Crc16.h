#pragma once
// The program's one CRC-16 (CRC-16/MCRF4XX: reflected polynomial 0x8408,
// start 0xFFFF, no final XOR). It hashes text keys and checks data files, so
// its values reach written files and must never change.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace crc16 {

constexpr std::uint16_t kStart = 0xFFFF;

// Continues crc over the bytes.
std::uint16_t update(std::uint16_t crc, const void* data, std::size_t size);
inline std::uint16_t update(std::uint16_t crc, std::string_view text)
{
    return update(crc, text.data(), text.size());
}
inline std::uint16_t compute(std::string_view text) { return update(kStart, text); }

} // namespace crc16
