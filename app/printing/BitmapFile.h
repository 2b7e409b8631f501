#pragma once
// A device-independent bitmap file read without trusting it: every size in
// its headers is checked against what the file holds before anything is
// allocated for it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Painter.h"

namespace printing {

struct BitmapHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t colourCount = 0;
    bool core = false; // 12-byte header, 3-byte palette entries
};

struct BitmapBlock {
    BitmapHeader header;
    std::vector<std::uint8_t> palette; // 4 bytes an entry: blue, green, red, 0
    std::vector<std::uint8_t> bits;

    int paletteEntries() const { return static_cast<int>(palette.size() / 4); }
    // The picture; empty for a block that did not load.
    ui::Image toImage() const;
};

// Palette entries that the header calls for (2, 16, 256 or its own count).
int paletteEntries(const BitmapHeader& header);

// From bytes in memory; false (block emptied) for anything not sound.
bool parseBitmap(const std::uint8_t* data, std::size_t size, BitmapBlock& out);
bool loadBitmapFile(const std::string& path, BitmapBlock& out);

} // namespace printing
