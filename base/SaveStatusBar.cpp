#include "base/SaveStatusBar.h"

#include <utility>

#include "base/ResourceMgmt.h"
#include "base/Seams.h"

namespace {

seams::Slot<StatusBarFinder>& finderSlot()
{
    static seams::Slot<StatusBarFinder> finder;
    return finder;
}

} // namespace

void setStatusBarFinder(StatusBarFinder finder)
{
    finderSlot().install(std::move(finder));
}

bool isStatusBarFinderInstalled()
{
    return finderSlot().isInstalled();
}

StatusBarControl* findStatusBar()
{
    const StatusBarFinder finder = finderSlot().get();
    return finder ? finder() : nullptr;
}

SaveStatusBar::SaveStatusBar(const CString& text, int pane) : m_pane(pane)
{
    begin();
    SaveStatusBar::setText(text);
}

SaveStatusBar::SaveStatusBar(UINT stringId, int pane) : m_pane(pane)
{
    begin();
    SaveStatusBar::setTextById(stringId);
}

SaveStatusBar::~SaveStatusBar()
{
    if (!m_active)
        return;
    // Looked up again: the window may have gone meanwhile.
    if (StatusBarControl* bar = findStatusBar())
        bar->setPaneText(m_pane, m_savedText);
}

void SaveStatusBar::begin()
{
    if (StatusBarControl* bar = findStatusBar()) {
        m_savedText = bar->getPaneText(m_pane);
        m_active = true;
    }
}

void SaveStatusBar::setTextById(UINT stringId)
{
    CString text;
    ResourceMgmt::loadString(text, stringId);
    setText(text);
}

void SaveStatusBar::setText(const CString& text)
{
    if (!m_active)
        return;
    if (StatusBarControl* bar = findStatusBar())
        bar->setPaneText(m_pane, text);
}
