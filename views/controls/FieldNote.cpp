#include "views/controls/FieldNote.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr int kMargin = 6;
// Frame and inner space, each side.
constexpr int kPadding = 3;
// A note is at least this wide, so that it never wraps into a column.
constexpr int kMinWidth = 240;

// Each of the text's own lines, in turn.
template <class Take>
void eachParagraph(std::string_view text, Take take)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        take(text.substr(start, end - start));
        start = end + 1;
    }
}

// The lines the text wraps into at that width, as the label breaks them:
// at blanks, and at the text's own line breaks.
int lineCount(const ui::Window& note, std::string_view text, int width)
{
    int lines = 0;
    eachParagraph(text, [&](std::string_view paragraph) {
        std::string line;
        ++lines;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t blank = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string word(paragraph.substr(at, blank - at));
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && note.textExtent(longer).cx > width) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
            at = blank + 1;
        }
    });
    return lines;
}

// The width the longest of the text's own lines takes unwrapped.
int widestParagraph(const ui::Window& note, std::string_view text)
{
    int widest = 0;
    eachParagraph(text, [&](std::string_view paragraph) {
        widest = std::max(widest, static_cast<int>(note.textExtent(paragraph).cx));
    });
    return widest;
}

} // namespace

void FieldNote::showFor(ui::Window& field, std::string_view utf8)
{
    ui::Window* fieldParent = field.getParent();
    ui::Window* parent = m_host ? m_host : fieldParent;
    if (!fieldParent)
        return;
    ui::Rect at = field.getRect();
    if (parent != fieldParent) {
        const ui::Point from = parent->screenToClient(fieldParent->clientToScreen({at.left, at.top}));
        at = ui::Rect::fromSize(from.x, from.y, at.width(), at.height());
    }
    showAt(*parent, at, field.getId(), utf8);
}

void FieldNote::showFor(ui::Window& field, const ui::Rect& part, std::string_view utf8)
{
    ui::Window* parent = m_host ? m_host : field.getParent();
    if (!parent)
        return;
    const ui::Point from = parent->screenToClient(field.clientToScreen({part.left, part.top}));
    showAt(*parent, ui::Rect::fromSize(from.x, from.y, part.width(), part.height()), field.getId(), utf8);
}

void FieldNote::showAt(ui::Window& host, const ui::Rect& at, int fieldId, std::string_view utf8)
{
    ui::Window* parent = &host;
    if (!hasWindow()) {
        if (!create(parent, m_id, {}, ui::WS_CHILD | ui::SS_LEFT | ui::SS_SUNKEN))
            return;
        setBackground(ui::Color{255, 255, 225});
        setTextColor(ui::Color{160, 0, 0});
    }
    const ui::Rect area = parent->getClientRect();
    // From the field to the dialog's right; further left where its lines
    // need it rather than wrap, down to the dialog's own width.
    const int right = area.right - kMargin;
    // The label indents its text by a little more than the padding.
    const int needed = std::max(kMinWidth, widestParagraph(*this, utf8) + 3 * kPadding + 2);
    const int left = std::max(area.left + kMargin, std::min(at.left, right - needed));
    const int width = right - left;
    const int lines = lineCount(*this, utf8, width - 2 * kPadding - 2);
    // The label sets its lines apart by the font's line spacing, which is
    // its height and a little more.
    const int lineHeight = textExtent("Ag").cy;
    const int height = lines * (lineHeight + (lineHeight + 5) / 6) + 2 * kPadding;
    int top = at.bottom + 1;
    if (top + height > area.bottom && at.top - height - 1 >= area.top)
        top = at.top - height - 1;
    move(ui::Rect::fromSize(left, top, width, height));
    setText(utf8);
    m_fieldId = fieldId;
    show(true);
}

void FieldNote::hideFor(int fieldId)
{
    if (fieldId != m_fieldId)
        return;
    m_fieldId = 0;
    if (hasWindow())
        show(false);
}
