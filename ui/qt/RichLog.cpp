/*
 * Shows coloured log lines in a read-only QPlainTextEdit and keeps the same lines in m_lines.
 * appendLines feeds m_lines first and then the widget, and setLineLimit caps both; the line count
 * comes from m_lines and so needs no window. The columns of a selection are byte offsets into a
 * line's UTF-8 text, while Qt counts UTF-16 units; logUtf8Length and logPositionOf convert between
 * the two.
 */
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

// One line at the cursor, which stands at the end of the document.
void insertLine(QPlainTextEdit& log, QTextCursor& c, const LogLine& line)
{
    // An empty document already has one block, which the first line fills.
    if (!log.document()->isEmpty())
        c.insertBlock();
    QTextCharFormat f;
    f.setForeground(detail::qcolor(line.color));
    f.setFontWeight(line.bold ? QFont::Bold : QFont::Normal);
    // An alpha of 0 means no shade.
    if (line.background.a != 0) {
        QTextBlockFormat shade;
        shade.setBackground(detail::qcolor(line.background));
        c.setBlockFormat(shade);
    } else if (c.blockFormat().hasProperty(QTextFormat::BackgroundBrush)) {
        // insertBlock carries the previous line's block format over, so an unshaded line after a
        // shaded one has to reset it.
        c.setBlockFormat(QTextBlockFormat());
    }
    c.insertText(qs(line.text), f);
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
    // Mouse events over the text go to the viewport, not to the QPlainTextEdit itself.
    impl->watch(log->viewport());
    impl->numbers["autoScroll"] = 1;
    impl->getText = [log] { return u8(log->toPlainText()); };
    return true;
}

void RichLog::appendLine(std::string_view utf8, Color color, bool bold)
{
    appendLines({{std::string(utf8), color, bold, Color{255, 255, 255, 0}}});
}

void RichLog::appendLines(const std::vector<LogLine>& lines)
{
    if (lines.empty())
        return;
    m_lines.insert(m_lines.end(), lines.begin(), lines.end());
    keepWithinLimit();
    QPlainTextEdit* log = logOf(this);
    if (!log)
        return;
    // A separate cursor, so the widget's own, and with it the user's selection, is not replaced.
    QTextCursor c(log->document());
    c.movePosition(QTextCursor::End);
    // Groups the insertions so that the document is laid out once for the batch, not once per
    // line.
    c.beginEditBlock();
    for (const LogLine& line : lines)
        insertLine(*log, c, line);
    c.endEditBlock();
    // Done after endEditBlock, when the scroll bar's maximum takes in the new lines.
    if (impl()->numbers["autoScroll"])
        log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
}

void RichLog::keepWithinLimit()
{
    // With a limit of 100 and 130 lines the first 30 go; 0 means no limit.
    if (m_limit > 0 && static_cast<int>(m_lines.size()) > m_limit)
        m_lines.erase(m_lines.begin(), m_lines.begin() + (static_cast<int>(m_lines.size()) - m_limit));
}

namespace {

int logUtf8Length(const QString& text)
{
    return static_cast<int>(text.toUtf8().size());
}

// The character position of a byte offset into the block's UTF-8 text.
int logPositionOf(const QTextBlock& block, int byteOffset)
{
    const QString text = block.text();
    int pos = 0;
    int bytes = 0;
    while (pos < text.size() && bytes < byteOffset) {
        // A surrogate pair is one step, as half of it has no UTF-8 form. In a text of three
        // characters with 1, 2 and 4 bytes, offset 3 gives position 2; offset 5, inside the last
        // character, gives 4, the position after it.
        const int step = text.at(pos).isHighSurrogate() && pos + 1 < text.size() ? 2 : 1;
        bytes += logUtf8Length(text.mid(pos, step));
        pos += step;
    }
    return block.position() + pos;
}

} // namespace

bool RichLog::getSelection(LogRange& range) const
{
    QPlainTextEdit* log = logOf(this);
    if (!log)
        return false;
    const QTextCursor c = log->textCursor();
    if (!c.hasSelection())
        return false;
    const QTextBlock first = log->document()->findBlock(c.selectionStart());
    const QTextBlock last = log->document()->findBlock(c.selectionEnd());
    range.firstLine = first.blockNumber();
    // selectionStart is never past selectionEnd, whichever way the user dragged. A column after a
    // single two-byte letter is 2, not 1.
    range.firstCol = logUtf8Length(first.text().left(c.selectionStart() - first.position()));
    range.lastLine = last.blockNumber();
    range.lastCol = logUtf8Length(last.text().left(c.selectionEnd() - last.position()));
    return true;
}

std::string RichLog::getSelectedText() const
{
    QPlainTextEdit* log = logOf(this);
    if (!log)
        return std::string();
    QString text = log->textCursor().selectedText();
    // selectedText marks line ends with U+2029 rather than a newline.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return u8(text);
}

void RichLog::setSelection(const LogRange& range)
{
    QPlainTextEdit* log = logOf(this);
    if (!log)
        return;
    QTextDocument* doc = log->document();
    const QTextBlock first = doc->findBlockByNumber(range.firstLine);
    const QTextBlock last = doc->findBlockByNumber(range.lastLine);
    // A line number outside the document leaves the selection as it was; a column past the end of
    // its line stops at that end.
    if (!first.isValid() || !last.isValid())
        return;
    QTextCursor c(doc);
    c.setPosition(logPositionOf(first, range.firstCol));
    c.setPosition(logPositionOf(last, range.lastCol), QTextCursor::KeepAnchor);
    log->setTextCursor(c);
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
    // The widget drops its own oldest blocks and, like keepWithinLimit, takes 0 as no limit.
    if (QPlainTextEdit* log = logOf(this))
        log->setMaximumBlockCount(m_limit);
    keepWithinLimit();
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

} // namespace ui
