/*
 * Reads an uncompressed bottom-up bitmap from memory or from a file and turns it into an image.
 * parseBitmap and loadBitmapFile each wrap their input in a bounds-checked reader and hand it to
 * parse, which fits header, palette and rows to the input's size. The caller's block is emptied
 * first and filled only at the very end, so a failed read leaves it empty. toImage then expands
 * the stored rows, top row first, into opaque pixels.
 */
#include "app/printing/BitmapFile.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/OrdinaryFile.h"

namespace printing {
namespace {

constexpr std::int32_t kMaxSide = 32768;

// Reads n bytes at an offset; false past the end.
using Source = std::function<bool(std::size_t offset, std::uint8_t* dst, std::size_t n)>;

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t strideOf(const BitmapHeader& h)
{
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes. The 64-bit product can't overflow for the sides parse admits.
    return (static_cast<std::uint64_t>(h.width) * h.bitCount + 31) / 32 * 4;
}

bool parse(const Source& read, std::size_t fileSize, BitmapBlock& out)
{
    out = BitmapBlock();
    std::size_t pos = 0;
    std::uint8_t file[14];
    bool haveOffset = false;
    std::uint32_t bitsOffset = 0;
    // The 14-byte file header is optional. Without it the info header is expected at offset 0 and
    // the rows directly after the palette.
    if (fileSize >= 14 && read(0, file, 14) && u16(file) == 19778) {
        bitsOffset = u32(file + 10);
        haveOffset = true;
        pos = 14;
    }
    std::uint8_t info[40] = {};
    if (!read(pos, info, 4))
        return false;
    BitmapHeader h;
    const std::uint32_t headerSize = u32(info);
    // The short header has no compression, image size or colour count, so those keep their zero
    // defaults.
    if (headerSize == 12) {
        if (!read(pos, info, 12))
            return false;
        h.width = u16(info + 4);
        h.height = u16(info + 6);
        h.planes = u16(info + 8);
        h.bitCount = u16(info + 10);
        h.core = true;
        pos += 12;
    } else if (headerSize == 40) {
        if (!read(pos, info, 40))
            return false;
        h.width = static_cast<std::int32_t>(u32(info + 4));
        h.height = static_cast<std::int32_t>(u32(info + 8));
        h.planes = u16(info + 12);
        h.bitCount = u16(info + 14);
        h.compression = u32(info + 16);
        h.imageSize = u32(info + 20);
        h.colourCount = u32(info + 32);
        pos += 40;
    } else {
        return false;
    }
    // Bottom-up rows only, uncompressed, of the depths the drawer knows.
    if (h.width <= 0 || h.width > kMaxSide || h.height <= 0 || h.height > kMaxSide || h.planes != 1 ||
        h.compression != 0)
        return false;
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24 && h.bitCount != 32)
        return false;
    // A count may be lower than the depth allows but not higher: at most 16 for 4 bits. Deeper
    // pictures may carry up to 256 entries, which only shift where the rows begin.
    if (h.colourCount > 256 || (h.bitCount <= 8 && h.colourCount > (1u << h.bitCount)))
        return false;
    const std::uint64_t needed = strideOf(h) * static_cast<std::uint64_t>(h.height);
    // At the limit, 32768 rows of 32768 pixels of 32 bits need 2^32 bytes, which the cast turns
    // into 0; the next check then refuses the picture.
    if (h.imageSize == 0)
        h.imageSize = static_cast<std::uint32_t>(needed);
    if (h.imageSize < needed)
        return false;
    const int entries = paletteEntries(h);
    const std::size_t entrySize = h.core ? 3 : 4;
    const std::uint64_t paletteSize = static_cast<std::uint64_t>(entries) * entrySize;
    if (pos + paletteSize > fileSize)
        return false;
    std::uint64_t bitsAt = pos + paletteSize;
    if (haveOffset) {
        // The file's own offset may leave a gap after the palette but may not point into it.
        if (bitsOffset < bitsAt)
            return false;
        bitsAt = bitsOffset;
    }
    // The first test keeps the unsigned subtraction in the second from wrapping.
    if (bitsAt > fileSize || needed > fileSize - bitsAt)
        return false;

    BitmapBlock block;
    block.header = h;
    block.palette.assign(static_cast<std::size_t>(entries) * 4, 0);
    for (int i = 0; i < entries; ++i) {
        std::uint8_t e[4] = {};
        if (!read(pos + static_cast<std::size_t>(i) * entrySize, e, entrySize))
            return false;
        // The fourth byte stays 0, so 3-byte and 4-byte entries end up in the same 4-byte layout.
        std::memcpy(&block.palette[static_cast<std::size_t>(i) * 4], e, 3);
    }
    block.bits.resize(static_cast<std::size_t>(needed));
    constexpr std::size_t kPiece = 32768;
    // The last piece is shorter: 70000 bytes are read as 32768, 32768 and 4464.
    for (std::size_t done = 0; done < block.bits.size(); done += kPiece) {
        const std::size_t n = std::min(kPiece, block.bits.size() - done);
        if (!read(static_cast<std::size_t>(bitsAt) + done, block.bits.data() + done, n))
            return false;
    }
    out = std::move(block);
    return true;
}

} // namespace

int paletteEntries(const BitmapHeader& h)
{
    if (h.colourCount != 0)
        return static_cast<int>(h.colourCount);
    switch (h.bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

bool parseBitmap(const std::uint8_t* data, std::size_t size, BitmapBlock& out)
{
    const Source read = [&](std::size_t offset, std::uint8_t* dst, std::size_t n) {
        if (offset > size || n > size - offset)
            return false;
        std::memcpy(dst, data + offset, n);
        return true;
    };
    return parse(read, size, out);
}

bool loadBitmapFile(const std::string& path, BitmapBlock& out)
{
    // Emptied here too, because parse is not reached when the file can't be opened or is empty.
    out = BitmapBlock();
    // A picture the user names may be a pipe or a device, never read here.
    platform::InputFile in(path);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end <= 0)
        return false;
    const auto size = static_cast<std::size_t>(end);
    const Source read = [&](std::size_t offset, std::uint8_t* dst, std::size_t n) {
        if (offset > size || n > size - offset)
            return false;
        // A fail state left by an earlier read would make seekg do nothing.
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(n));
        return static_cast<std::size_t>(in.gcount()) == n;
    };
    return parse(read, size, out);
}

ui::Image BitmapBlock::toImage() const
{
    const BitmapHeader& h = header;
    if (h.width <= 0 || h.height <= 0 || bits.empty())
        return ui::Image();
    const std::uint64_t stride = strideOf(h);
    std::vector<ui::Color> pixels(static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height));
    const int entries = paletteEntries();
    for (int y = 0; y < h.height; ++y) {
        // The last stored row is the top one: with 10 rows, y = 0 reads row 9.
        const std::uint8_t* row = bits.data() + stride * static_cast<std::uint64_t>(h.height - 1 - y);
        for (int x = 0; x < h.width; ++x) {
            ui::Color c;
            if (h.bitCount <= 8) {
                const int perByte = 8 / h.bitCount;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 is in byte 1 with
                // shift (2 - 1 - 1) * 4 = 0, the low half.
                const int shift = (perByte - 1 - x % perByte) * h.bitCount;
                const int index = (row[x / perByte] >> shift) & ((1 << h.bitCount) - 1);
                // An index beyond a short palette leaves the pixel at ui::Color's default.
                if (index < entries) {
                    const std::uint8_t* e = &palette[static_cast<std::size_t>(index) * 4];
                    c = {e[2], e[1], e[0], 255};
                }
            } else {
                const std::uint8_t* p = row + static_cast<std::size_t>(x) * (h.bitCount / 8);
                c = {p[2], p[1], p[0], 255};
            }
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(h.width) + static_cast<std::size_t>(x)] = c;
        }
    }
    return ui::Image::fromPixels(h.width, h.height, pixels);
}

} // namespace printing
