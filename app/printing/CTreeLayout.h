#pragma once
// The sheet's page of the tree print-out's layout and its "fully expanded"
// choice.
#include "app/printing/CPageInfo.h"
#include "ui/Dialog.h"

namespace printing {

class CTreeLayout : public ui::PropertyPage {
public:
    enum : int {
        kTemplateId = 15615,
        ID_PICTURE = 15601,
        ID_FULLY_EXPANDED = 15599,
        ID_WITH_GRAPHIC = 15609,
        ID_WITHOUT_GRAPHIC = 15611,
        ID_REPORT = 15613,
    };
    explicit CTreeLayout(CPageInfo* info);

    // The bitmap the picture shows for a layout type (15663 for any other).
    static int pictureOf(int layoutType);
    int shownPicture() const { return m_picture; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    bool onApply() override;

    int layoutType = 0;
    int fullyExpanded = 0;

private:
    void showPicture(int layoutType);

    CPageInfo* m_info;
    int m_picture = 0;
};

} // namespace printing
