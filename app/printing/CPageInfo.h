#pragma once
// The page layout of a print-out as the page-setup sheet edits it and the
// "PrintSetup" settings keep it. The tree print-out reads "H1", "F1" and
// "Tree fully expanded" from the same section.
#include <cstdint>

#include "app/printing/Measurement.h"
#include "platform/CString.h"

namespace ui {
class Window;
}

namespace printing {

struct PrintFont {
    int height = 0; // twips, negative: character height
    int weight = 0;
    int pitchAndFamily = 0;
    CString face;   // 31 characters kept
};

class CPageInfo {
public:
    enum Flags : std::uint16_t { Landscape = 0x1, LineUnderHeader = 0x2, LineAboveFooter = 0x4 };
    static constexpr int kLineLength = 254;
    static constexpr int kFaceLength = 31;

    CPageInfo() = default;
    virtual ~CPageInfo() = default;

    virtual bool save(const CString& section) const;
    virtual bool load(const CString& section);
    // The orientation alone, as load and save keep it (the printer set-up
    // changes nothing else of the page settings).
    static bool loadLandscape(const CString& section);
    static void saveLandscape(const CString& section, bool landscape);

    void copyFrom(const CPageInfo& other) { *this = other; }
    // Runs the page-setup sheet on a copy; true (and the copy taken over)
    // on OK only.
    bool editPageSetup(ui::Window* parent = nullptr);

    // The texts of the "&S", "&Y" and "&M" fields of the line-based drawer.
    static CString getFooterCentreText();
    static CString getLastSavedText() { return "01.02.1934"; }
    static CString getMeterTypeText() { return "Type1"; }
    static CString getManufacturerText() { return "Manufacturer1"; }

    // Text 15517 with its left section replaced by the product name.
    static CString defaultHeaderLine(const CString& productName);
    static CString productName();

    std::uint16_t flags = 0;
    Measurement marginLeft, marginTop, marginRight, marginBottom;
    Measurement gutter;
    Measurement headerHeight, footerHeight;
    Measurement bodyLeft, bodyRight;
    PrintFont portraitFont, landscapeFont;
    CString headerLines[2];
    CString footerLines[2];
    int treeLayoutType = 0;
    int treeFullyExpanded = 0;
};

// Text of a string id from the program's table ("" when missing).
CString printText(unsigned id);

} // namespace printing
