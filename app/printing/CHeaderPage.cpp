#include "app/printing/CHeaderPage.h"

namespace printing {

CHeaderPage::CHeaderPage(CPageInfo* info)
    : CHeaderFooterPage(15524, printText(15524), info, CPageInfo::LineUnderHeader)
{
}

void CHeaderPage::loadDefaults()
{
    // This program's line 1 default is empty, which reads as the built
    // default header.
    lines[0] = printText(48096);
    lines[1] = printText(15518);
}

void CHeaderPage::storeLines()
{
    m_info->headerLines[0] = lines[0];
    m_info->headerLines[1] = lines[1];
}

void CHeaderPage::loadLines()
{
    lines[0] = m_info->headerLines[0];
    lines[1] = m_info->headerLines[1];
}

} // namespace printing
