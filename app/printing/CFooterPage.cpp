/*
 * Fills the shared header and footer page with the two footer lines, while its disabled centre
 * field keeps the text from CPageInfo.
 */
#include "app/printing/CFooterPage.h"

#include "ui/Text.h"

namespace printing {

CFooterPage::CFooterPage(CPageInfo* info)
    : CHeaderFooterPage(15525, printText(15525), info, CPageInfo::LineAboveFooter)
{
}

bool CFooterPage::onInitDialog()
{
    CHeaderFooterPage::onInitDialog();
    enableItem(ID_ARROW_CENTRE, false);
    // Set after the base's setup, whose showLine has filled the field already.
    setItemText(ID_CENTRE, ui::toUtf8(CPageInfo::getFooterCentreText()));
    enableItem(ID_CENTRE, false);
    return true;
}

void CFooterPage::showLine()
{
    // The base overwrites the centre field from the line, so its text is saved first.
    const CString centre = ui::toCp1252(getItemText(ID_CENTRE));
    CHeaderFooterPage::showLine();
    setItemText(ID_CENTRE, ui::toUtf8(centre));
}

void CFooterPage::loadDefaults()
{
    lines[0] = printText(15520);
    lines[1] = printText(15519);
}

void CFooterPage::storeLines()
{
    m_info->footerLines[0] = lines[0];
    m_info->footerLines[1] = lines[1];
}

void CFooterPage::loadLines()
{
    lines[0] = m_info->footerLines[0];
    lines[1] = m_info->footerLines[1];
}

} // namespace printing
