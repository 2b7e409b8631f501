#pragma once
// What a page draws with: where its units land on the device, and the
// drawing state the printer engine reads and fills.
#include <cstdint>
#include <string>

#include "ui/Painter.h"

namespace printing {

enum TextFlags : std::uint32_t {
    TextBold = 0x001,
    TextItalic = 0x002,
    TextUnderline = 0x004,
    TextStrikeOut = 0x008,
    TextBoxed = 0x010,
    TextRight = 0x040,
    TextCentred = 0x080,
    TextExpandTabs = 0x100,
    TextSingleLine = 0x200,
    TextNoClip = 0x400,
    TextVCentred = 0x800,
    KeepCurrent = 0xFFFF,
};

// Mapping 8: the viewport holds 1000 x 1000 units; any other: one unit is
// one device pixel.
struct PrintDevice {
    ui::Painter* painter = nullptr;
    int mappingMode = 1;
    ui::Rect viewport;
    int dpiX = 96;
    int dpiY = 96;

    ui::Rect toDevice(const ui::Rect& units) const;
    ui::Rect toUnits(const ui::Rect& pixels) const;
};

struct PrintState {
    PrintDevice* device = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
    int pointSize = 10;
    std::string text; // UTF-8; a bitmap's file name
    std::uint32_t textFlags = 0x420;
    std::uint32_t fillFlags = 0;
    std::uint32_t lineStyle = 0;
    std::string fontName = "Times New Roman";
    int pageWidthUnits = 0, pageHeightUnits = 0;
    int lastRight = 0;
    int lastHeight = 10;
    ui::Rect lastRect;
    int textHeight = 0;   // device pixels of the last font, from its metrics
    int widestChar = 0;   // device pixels
};

} // namespace printing
