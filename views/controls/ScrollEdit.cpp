#include "views/controls/ScrollEdit.h"

#include "base/ConfigKeys.h"
#include "ui/Dialog.h"
#include "ui/Text.h"

const UINT UWM_CHECKTEXT = ui::registerWindowMessage(keys::app::kCheckTextMessage);

bool CScrollEdit::create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style)
{
    if (!ui::Edit::create(parent, id, rect, style | kCreateStyle))
        return false;
    afterCreate();
    return true;
}

bool CScrollEdit::subclass(ui::Dialog& dialog, int id)
{
    if (!dialog.subclassItem(id, *this))
        return false;
    afterCreate();
    return true;
}

void CScrollEdit::afterCreate()
{
    // The layer would show a bar only while needed; this edit starts with
    // both, as made, and decides itself from then on.
    m_horizontalShown = true;
    m_verticalShown = true;
    showScrollBar(ui::ScrollBar::Horizontal, true);
    showScrollBar(ui::ScrollBar::Vertical, true);
}

void CScrollEdit::setText(const CString& text)
{
    const std::string utf8 = ui::toUtf8(text);
    adjustScrollBars(utf8);
    ui::Edit::setText(utf8);
}

bool CScrollEdit::onKey(const ui::KeyEvent& e)
{
    if (!e.release && !e.text.empty())
        postMessage(UWM_CHECKTEXT);
    return ui::Edit::onKey(e);
}

LRESULT CScrollEdit::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != UWM_CHECKTEXT)
        return ui::Edit::onMessage(message, wParam, lParam);
    adjustScrollBars(ui::Edit::getText());
    return 0;
}

void CScrollEdit::adjustScrollBars(std::string_view utf8)
{
    if (!hasWindow())
        return;
    const ui::Rect client = getTextArea();
    const long long lineHeight = textExtent(" ").cy;
    bool needHorizontal = false;
    long long lines = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\n', start);
        std::string_view line = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++lines;
        if (!needHorizontal)
            needHorizontal = textExtent(line).cx >= client.width();
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    const bool needVertical = lines * lineHeight >= client.height();

    bool changed = false;
    if (needHorizontal != m_horizontalShown) {
        m_horizontalShown = needHorizontal;
        showScrollBar(ui::ScrollBar::Horizontal, needHorizontal);
        changed = true;
    }
    if (needVertical != m_verticalShown) {
        m_verticalShown = needVertical;
        showScrollBar(ui::ScrollBar::Vertical, needVertical);
        changed = true;
    }
    if (changed)
        invalidate();
}
