#pragma once
// The "Page Setup" sheet: its four pages edit a working copy of the page
// settings, which reaches the caller only on OK.
#include "app/printing/CFooterPage.h"
#include "app/printing/CHeaderPage.h"
#include "app/printing/CPageInfo.h"
#include "app/printing/CPageLayout.h"
#include "app/printing/CTreeLayout.h"
#include "ui/Dialog.h"

namespace printing {

class CPageSetup : public ui::PropertySheet {
public:
    explicit CPageSetup(const CPageInfo& settings, ui::Window* parent = nullptr);

    const CPageInfo& getWorkingCopy() const { return m_info; }
    CTreeLayout& treeLayout() { return m_treeLayout; }
    CPageLayout& pageLayout() { return m_pageLayout; }
    CHeaderPage& headerPage() { return m_header; }
    CFooterPage& footerPage() { return m_footer; }

private:
    CPageInfo m_info;
    CTreeLayout m_treeLayout{&m_info};
    CPageLayout m_pageLayout{&m_info};
    CHeaderPage m_header{&m_info};
    CFooterPage m_footer{&m_info};
};

} // namespace printing
