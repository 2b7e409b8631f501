#pragma once
// The page tabs of the tariff dialogs. Without all pages one page is left
// out, and the tabs after it keep their page numbers.
#include "ui/Controls.h"

class TOUTabControl : public ui::TabControl {
public:
    explicit TOUTabControl(bool allPages) : m_allPages(allPages) {}

    bool hasAllPages() const { return m_allPages; }
    void setAllPages(bool allPages) { m_allPages = allPages; }
    // The page of the selected tab.
    int getPage() const { return pageOfTab(getCurSel()); }
    int pageOfTab(int tab) const;

private:
    bool m_allPages;
};
