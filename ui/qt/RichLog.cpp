#include "ui/RichLog.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>

#include "platform/Cp1252.h"
#include "ui/qt/WindowImpl.h"

namespace ui {

using detail::qs;
using detail::u8;

namespace {

QPlainTextEdit* logOf(const Window* w)
{
    return detail::widgetAs<QPlainTextEdit>(w);
}

} // namespace

bool RichLog::create(Window* parent, int id, const Rect& rect, Style style)
{
    if (hasWindow())
        return false;
    auto* log = new QPlainTextEdit;
    log->setReadOnly(true);
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    log->setUndoRedoEnabled(false);
    log->setFont(detail::qfont(Font{"Courier New", 9}));
    auto* impl = detail::bind(*this, log, parent, id, rect, style, cls::RichEdit);
    impl->watch(log->viewport());
    impl->numbers["autoScroll"] = 1;
    impl->getText = [log] { return u8(log->toPlainText()); };
    return true;
}

void RichLog::appendLine(std::string_view utf8, Color color, bool bold)
{
    m_lines.push_back({std::string(utf8), color, bold});
    if (m_limit > 0 && static_cast<int>(m_lines.size()) > m_limit)
        m_lines.erase(m_lines.begin(), m_lines.begin() + (static_cast<int>(m_lines.size()) - m_limit));
    QPlainTextEdit* log = logOf(this);
    if (!log)
        return;
    QTextCursor c(log->document());
    c.movePosition(QTextCursor::End);
    if (!log->document()->isEmpty())
        c.insertBlock();
    QTextCharFormat f;
    f.setForeground(detail::qcolor(color));
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    c.insertText(qs(utf8), f);
    if (impl()->numbers["autoScroll"])
        log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
}

void RichLog::clear()
{
    m_lines.clear();
    if (QPlainTextEdit* log = logOf(this))
        log->clear();
}

void RichLog::setLineLimit(int lines)
{
    m_limit = std::max(lines, 0);
    if (QPlainTextEdit* log = logOf(this))
        log->setMaximumBlockCount(m_limit);
    if (m_limit > 0 && static_cast<int>(m_lines.size()) > m_limit)
        m_lines.erase(m_lines.begin(), m_lines.begin() + (static_cast<int>(m_lines.size()) - m_limit));
}

int RichLog::getLineCount() const
{
    return static_cast<int>(m_lines.size());
}

void RichLog::setAutoScroll(bool on)
{
    if (hasWindow())
        impl()->numbers["autoScroll"] = on ? 1 : 0;
}

void RichLog::setWordWrap(bool on)
{
    if (QPlainTextEdit* log = logOf(this))
        log->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

std::string RichLog::toPlainText() const
{
    std::string out;
    for (const LogLine& line : m_lines) {
        out += cp1252::fromUtf8(line.text);
        out += "\r\n";
    }
    return out;
}

std::string RichLog::toRtf() const
{
    RtfWriter writer;
    for (const LogLine& line : m_lines) {
        writer.addRun(line.text, line.color, line.bold);
        writer.endParagraph();
    }
    return writer.finish();
}

} // namespace ui
