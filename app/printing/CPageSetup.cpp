/*
 * Fills the sheet's copy before a page can show it, and writes that copy back over the object
 * whose editPageSetup was called once the dialog ends with OK.
 */
#include "app/printing/CPageSetup.h"

#include "ui/Text.h"

namespace printing {

CPageSetup::CPageSetup(const CPageInfo& settings, ui::Window* parent)
    : ui::PropertySheet(ui::toUtf8(printText(15516)), parent)
{
    m_info.copyFrom(settings);
    setHelpButton(true);
    addPage(&m_treeLayout);
    addPage(&m_pageLayout);
    addPage(&m_header);
    addPage(&m_footer);
}

bool CPageInfo::editPageSetup(ui::Window* parent)
{
    CPageSetup sheet(*this, parent);
    if (sheet.doModalSheet() != ui::IDOK)
        return false;
    copyFrom(sheet.getWorkingCopy());
    return true;
}

} // namespace printing
