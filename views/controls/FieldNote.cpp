#include "views/controls/FieldNote.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Styles.h"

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

// A pane whose inner area scrolls: what it holds may grow beyond its view.
bool isScrolledPane(const ui::Window& window)
{
    return dynamic_cast<const ui::Panel*>(&window) != nullptr && window.hasStyle(ui::WS_VSCROLL);
}

// A window whose children stand where the program put them, which may grow
// to hold more: a dialog, a page, a form, a plain pane. The size of a
// splitter's pane or a frame's child is its parent's to give.
bool holdsPlacedChildren(const ui::Window& window)
{
    return dynamic_cast<const ui::Dialog*>(&window) != nullptr || dynamic_cast<const ui::Panel*>(&window) != nullptr;
}

// What the note may span beside the field: the host's inner area, or the
// inside of the innermost group box or framed pane around the field (a
// view), so that the note never lies across a frame.
ui::Rect noteArea(const ui::Window& host, const ui::Rect& field)
{
    ui::Rect area = host.getClientRect();
    for (const ui::Window* child : host.getChildren()) {
        const ui::Rect r = child->getRect();
        const bool groupBox = dynamic_cast<const ui::Button*>(child) != nullptr &&
                              (child->getStyle() & ui::BS_TYPEMASK) == ui::BS_GROUPBOX;
        const auto* pane = dynamic_cast<const ui::Panel*>(child);
        const bool frame = groupBox || (pane != nullptr && pane->drawsFrame());
        if (frame && r.left <= field.left && r.right >= field.right && r.top <= field.top &&
            r.bottom >= field.bottom && r.width() < area.width())
            area = r;
    }
    return area;
}

// Whether the window is the root or stands in it, however deep: a pointer
// only compared, never followed.
bool holds(const ui::Window& root, const ui::Window* window)
{
    if (&root == window)
        return true;
    for (const ui::Window* child : root.getChildren())
        if (holds(*child, window))
            return true;
    return false;
}

// The notes that hold room now, in the order they took it. Room is given
// back newest first, so that each note puts back exactly what it moved, and
// the newer ones take theirs again afterwards.
std::vector<FieldNote*>& notesWithRoom()
{
    static std::vector<FieldNote*> notes;
    return notes;
}

} // namespace

FieldNote::~FieldNote()
{
    releaseRoom();
}

ui::Window* FieldNote::hostFor(ui::Window& field) const
{
    return m_host ? m_host : field.getParent();
}

void FieldNote::showFor(ui::Window& field, std::string_view utf8)
{
    showBeside(field, nullptr, utf8);
}

void FieldNote::showFor(ui::Window& field, const ui::Rect& part, std::string_view utf8)
{
    showBeside(field, &part, utf8);
}

void FieldNote::showBeside(ui::Window& field, const ui::Rect* part, std::string_view utf8)
{
    // The room of a note shown before goes first: the field may stand in it.
    releaseRoom();
    ui::Window* host = hostFor(field);
    if (!host || !field.getParent())
        return;
    m_text = std::string(utf8);
    m_part = part ? std::optional<ui::Rect>(*part) : std::nullopt;
    showAt(*host, fieldArea(field, *host), field.getId());
}

ui::Rect FieldNote::fieldArea(ui::Window& field, ui::Window& host) const
{
    const ui::Rect whole = field.getRect();
    const ui::Point top = host.screenToClient(field.getParent()->clientToScreen({whole.left, whole.top}));
    if (!m_part)
        return ui::Rect::fromSize(top.x, top.y, whole.width(), whole.height());
    // Below the whole field, so that the rest of it (the grid's next rows)
    // stays in sight, under the part's columns.
    const ui::Point from = host.screenToClient(field.clientToScreen({m_part->left, 0}));
    return ui::Rect::fromSize(from.x, top.y, m_part->width(), whole.height());
}

void FieldNote::showAt(ui::Window& host, const ui::Rect& at, int fieldId)
{
    ui::Window* parent = &host;
    if (!hasWindow()) {
        if (!create(parent, m_id, {}, ui::WS_CHILD | ui::SS_LEFT | ui::SS_SUNKEN))
            return;
        setBackground(ui::Color{255, 255, 225});
        setTextColor(ui::Color{160, 0, 0});
    }
    const std::string_view utf8 = m_text;
    const ui::Rect area = noteArea(*parent, at);
    // From the field to the dialog's (or its frame's) right; further left
    // where its lines need it rather than wrap, down to that whole width.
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
    // A pixel apart from the field and from what follows it.
    makeRoom(host, at.bottom, height + 2);
    notesWithRoom().push_back(this);
    move(ui::Rect::fromSize(left, at.bottom + 1, width, height));
    setText(utf8);
    m_fieldId = fieldId;
    show(true);
}

void FieldNote::releaseRoom()
{
    std::vector<FieldNote*>& notes = notesWithRoom();
    const auto own = std::find(notes.begin(), notes.end(), this);
    if (own == notes.end()) {
        m_shifts.clear();
        return;
    }
    const std::vector<FieldNote*> newer(own + 1, notes.end());
    notes.erase(own, notes.end());
    for (auto it = newer.rbegin(); it != newer.rend(); ++it)
        (*it)->giveRoomBack();
    giveRoomBack();
    for (FieldNote* note : newer)
        note->retake();
}

void FieldNote::retake()
{
    ui::Window* host = hasWindow() ? getParent() : nullptr;
    ui::Window* field = host && m_fieldId != 0 ? host->getItem(m_fieldId) : nullptr;
    if (!field || !field->getParent()) {
        m_fieldId = 0;
        if (hasWindow())
            show(false);
        return;
    }
    showAt(*host, fieldArea(*field, *host), m_fieldId);
}

void FieldNote::shiftBelow(ui::Window& level, int at, int height, const ui::Window* grown)
{
    // Below the line moves down; what reaches across it (a group box
    // around the field, a list beside it) grows, and so does the band
    // inside a pane that reaches across it (a view's information line).
    for (ui::Window* child : level.getChildren()) {
        if (child == grown || child == this)
            continue;
        const ui::Rect r = child->getRect();
        ui::Rect moved = r;
        if (r.top >= at)
            moved = r.offset(0, height);
        else if (r.bottom > at)
            moved.bottom += height;
        else
            continue;
        if (r.top < at && holdsPlacedChildren(*child) && !isScrolledPane(*child))
            shiftBelow(*child, child->screenToClient(level.clientToScreen({0, at})).y, height, nullptr);
        child->move(moved);
        m_shifts.push_back({&level, child, r, moved, Shift::Place});
    }
}

void FieldNote::makeRoom(ui::Window& host, int bottom, int height)
{
    ui::Window* level = &host;
    ui::Window* grown = this;
    int at = bottom;
    for (;;) {
        shiftBelow(*level, at, height, grown);
        if (isScrolledPane(*level)) {
            const ui::Rect inner = level->getClientRect();
            const ui::Rect larger{inner.left, inner.top, inner.right, inner.bottom + height};
            static_cast<ui::Panel*>(level)->setScrollSize({larger.width(), larger.height()});
            m_shifts.push_back({nullptr, level, inner, larger, Shift::ScrollSize});
            return;
        }
        ui::Window* parent = level->getParent();
        if (!parent) {
            if (dynamic_cast<ui::Dialog*>(level)) {
                const ui::Rect client = level->getClientRect();
                const ui::Rect larger{client.left, client.top, client.right, client.bottom + height};
                level->resize({larger.width(), larger.height()});
                m_shifts.push_back({nullptr, level, client, larger, Shift::Size});
            }
            return;
        }
        if (!holdsPlacedChildren(*parent))
            return;
        const ui::Rect r = level->getRect();
        const ui::Rect larger{r.left, r.top, r.right, r.bottom + height};
        level->move(larger);
        m_shifts.push_back({parent, level, r, larger, Shift::Place});
        at = r.bottom;
        grown = level;
        level = parent;
    }
}

void FieldNote::giveRoomBack()
{
    // Without its window the note's host and what it moved may be gone.
    if (!hasWindow()) {
        m_shifts.clear();
        return;
    }
    // Newest first; a window that was moved again since, or has gone (a
    // pane it stood in too), is left to whoever did that.
    const ui::Window* top = this;
    while (top->getParent())
        top = top->getParent();
    for (auto it = m_shifts.rbegin(); it != m_shifts.rend(); ++it) {
        const Shift& shift = *it;
        switch (shift.kind) {
        case Shift::Place: {
            if (!holds(*top, shift.parent))
                break;
            const std::vector<ui::Window*> children = shift.parent->getChildren();
            if (std::find(children.begin(), children.end(), shift.window) != children.end()
                && shift.window->getRect() == shift.set)
                shift.window->move(shift.was);
            break;
        }
        case Shift::Size:
            if (shift.window->getClientRect() == shift.set)
                shift.window->resize({shift.was.width(), shift.was.height()});
            break;
        case Shift::ScrollSize:
            if (shift.window->getClientRect() == shift.set)
                static_cast<ui::Panel*>(shift.window)->setScrollSize({shift.was.width(), shift.was.height()});
            break;
        }
    }
    m_shifts.clear();
}

void FieldNote::hideFor(int fieldId)
{
    if (fieldId != m_fieldId)
        return;
    m_fieldId = 0;
    if (hasWindow())
        show(false);
    releaseRoom();
}
