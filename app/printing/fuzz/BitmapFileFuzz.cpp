// Bitmap files from anywhere: a block that loads holds exactly what its
// header claims, and every read stays inside the bytes given.
#include <cstdint>
#include <cstdlib>

#include "app/printing/BitmapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    printing::BitmapBlock block;
    if (printing::parseBitmap(data, size, block)) {
        const auto& h = block.header;
        const std::uint64_t stride = (static_cast<std::uint64_t>(h.width) * h.bitCount + 31) / 32 * 4;
        if (block.bits.size() != stride * static_cast<std::uint64_t>(h.height) || block.bits.size() > size)
            std::abort();
        if (block.paletteEntries() != printing::paletteEntries(h) || block.paletteEntries() > 256)
            std::abort();
    }
    return 0;
}
