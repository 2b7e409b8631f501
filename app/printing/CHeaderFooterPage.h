#pragma once
// The sheet's page of one pair of header or footer lines: the font prefix
// and the three sections of the shown line in fields of their own.
#include <cstdint>

#include "app/printing/CPageInfo.h"
#include "ui/Dialog.h"

namespace printing {

// A header or footer line taken apart as the page shows it.
struct HeaderFooterFields {
    CString face;      // 31 characters kept
    int sizeTenths = 0; // tenths of a point, 0: none given
    bool bold = false, italic = false, strikeOut = false, underline = false;
    CString left, centre, right;

    static HeaderFooterFields parse(const CString& line);
    // The font prefix, then "&L", "&C" and "&R" with their sections.
    CString collect() const;
};

class CHeaderFooterPage : public ui::PropertyPage {
public:
    enum : int {
        kTemplateId = 15621,
        ID_SEPARATING_LINE = 15603,
        ID_LEFT = 15623,
        ID_RIGHT = 15627,
        ID_FORMATS = 15645,
        ID_ARROW_LEFT = 15647,
        ID_ARROW_CENTRE = 15649,
        ID_ARROW_RIGHT = 15651,
        ID_LINE1 = 15653,
        ID_LINE2 = 15655,
        ID_CENTRE = 15657,
        ID_FONTS = 15659,
        ID_DEFAULT = 15661,
    };
    // Each page gets the common template under its own id with its caption.
    CHeaderFooterPage(int templateId, const CString& caption, CPageInfo* info, std::uint16_t separatingFlag);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    bool onKillActive() override;
    bool onApply() override;

    // Line 1 and line 2 as the page holds them (the shown one collected).
    const CString& line(int index) const { return lines[index]; }

    CString lines[2];
    int separatingLine = 0;

protected:
    virtual void showLine();
    virtual void loadDefaults() {}
    virtual void insertFieldCentre(const CString& code);
    // The page's lines into the working copy.
    virtual void storeLines() = 0;
    virtual void loadLines() = 0;

    void collectLine();
    int shownIndex() const;
    void insertField(int editId, const CString& code);
    void chooseFont();

    CPageInfo* m_info;
    HeaderFooterFields m_font;

private:
    std::uint16_t m_separatingFlag;
    int m_shown = 0;
};

} // namespace printing
