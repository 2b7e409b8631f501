#pragma once
// The sheet's page of margins, bands and body indents, and of the body font
// the tree print-out reads.
#include "app/printing/CPageInfo.h"
#include "ui/Dialog.h"

namespace printing {

class CPageLayout : public ui::PropertyPage {
public:
    enum : int {
        kTemplateId = 15575,
        ID_LEFT = 15623,
        ID_TOP = 15625,
        ID_RIGHT = 15627,
        ID_RIGHT_INDENT = 15629,
        ID_LEFT_INDENT = 15631,
        ID_FOOTER_HEIGHT = 15633,
        ID_HEADER_HEIGHT = 15635,
        ID_GUTTER = 15637,
        ID_BOTTOM = 15639,
        ID_LANDSCAPE_FONT = 15641,
        ID_FONT = 15643,
    };
    explicit CPageLayout(CPageInfo* info);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    // An unreadable field shows 15521 and keeps the focus (and the page).
    bool onKillActive() override;
    bool onApply() override;

private:
    bool exchange(bool save);
    void chooseBodyFont();
    void chooseLandscapeFont();

    CPageInfo* m_info;
};

} // namespace printing
