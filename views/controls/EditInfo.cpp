/*
 * Splits each outside text change into a full text and one cut from the front to fit the edit;
 * focus changes then swap between them. Both swaps go through showOwn, whose flag keeps the
 * control's own text from being taken as a new full text.
 */
#include "views/controls/EditInfo.h"

#include "ui/Text.h"

namespace {

constexpr const char* kEllipsis = "...";

} // namespace

bool CEditInfo::onReflect(const ui::Notification& n)
{
    if (n.code != ui::EN_CHANGE)
        return ui::Edit::onReflect(n);
    if (m_ignoreChange) {
        m_ignoreChange = false;
        return true;
    }
    m_fullText = m_shortText = ui::toCp1252(getText());
    if (m_fullText.IsEmpty())
        return true;
    // What the edit draws text into, inside its margins.
    const int room = getTextArea().width();
    if (textExtent(ui::toUtf8(m_fullText)).cx > room) {
        CString rest = m_fullText;
        while (!rest.IsEmpty() && textExtent(ui::toUtf8(kEllipsis + rest)).cx > room)
            rest = rest.Mid(1);
        m_shortText = kEllipsis + rest;
        showOwn(m_shortText);
    }
    m_ignoreChange = false;
    return true;
}

void CEditInfo::onFocus(bool gained)
{
    ui::Edit::onFocus(gained);
    showOwn(gained ? m_fullText : m_shortText);
}

void CEditInfo::showOwn(const CString& text)
{
    // With an equal text no change would follow to use up the flag, and the next real change would
    // be swallowed.
    if (ui::toCp1252(getText()) == text)
        return;
    m_ignoreChange = true;
    setText(ui::toUtf8(text));
}
