/*
 * Puts Win32-style controls, with their styles and notification codes, on top of Qt widgets. A
 * create builds the Qt widget and hands it to detail::bind, which returns the WindowImpl joining
 * wrapper and widget; text hooks and signal handlers are then hung on that impl. Later calls reach
 * the widget through widgetAs and do nothing, or return a neutral value, when there is none. User
 * input travels from a Qt signal through impl->notify to the program, while the program's own
 * changes to lists and tabs run under a ProgramChange, so that handlers testing
 * impl->programChange stay silent.
 */
#include "ui/Controls.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include <QtGui/QIntValidator>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegularExpressionValidator>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "ui/qt/WindowImpl.h"

namespace ui {

using detail::ProgramChange;
using detail::qs;
using detail::u8;
using detail::widgetAs;
using detail::WindowImpl;

namespace {

// Shared by Static and Button, which raise it before taking the value, so the first index is 1.
// radioGroupOf sorts by these indices to recover creation order.
int g_creationCounter = 0;

// An edit's limit, as the program set it; the widget's own may be higher
// for a while, to hold a longer text the program put in.
constexpr const char* kLimitProperty = "quorlaLimit";
// The edit control's limit before one is set.
constexpr int kDefaultEditLimit = 32767;

// The property is missing until setLimitText first runs, which is told apart from a stored number
// by isValid.
int limitOf(const QLineEdit& edit)
{
    const QVariant limit = edit.property(kLimitProperty);
    return limit.isValid() ? limit.toInt() : kDefaultEditLimit;
}

// The limit stops what the user types, never a text the program sets, which
// the edit shows whole (the widget would cut it).
void holdWhole(QLineEdit& edit, const QString& text)
{
    // With a limit of 10, a text of 25 characters gives a maximum of 25 and one of 4 gives 10.
    // This has to run before the text is set, since QLineEdit cuts to the maximum in force at that
    // moment.
    edit.setMaxLength(std::max(limitOf(edit), static_cast<int>(text.size())));
}

// A scrolled panel's size is that of its viewport, as a window's client area
// is without its scroll bars: what it lays out fits beside them.
class ViewportSize : public QObject {
public:
    // Being a child of impl, the filter is deleted together with the pointer it holds.
    ViewportSize(WindowImpl* impl, QWidget* viewport) : QObject(impl), m_impl(impl)
    {
        viewport->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            if (Window* owner = m_impl->owner()) {
                // The cast relies on the type test above. The owner is asked for at each event,
                // since the wrapper may already be gone while the widget still gets resized.
                const QSize size = static_cast<QResizeEvent*>(event)->size();
                owner->onSize(SIZE_RESTORED, size.width(), size.height());
            }
        // False lets the viewport go on to handle the resize itself; true would swallow it.
        return false;
    }

private:
    WindowImpl* m_impl;
};

// Auto radio buttons of one group: from a WS_GROUP button (or the first) to
// the next WS_GROUP button among the siblings, in creation order.
std::vector<QAbstractButton*> radioGroupOf(QAbstractButton* button)
{
    // The creation index comes first in the pair so that a plain sort puts the buttons in creation
    // order.
    std::vector<std::pair<int, QAbstractButton*>> radios;
    QWidget* parent = button->parentWidget();
    if (!parent)
        return {button};
    // The parent's child list can't be trusted for order: lower(), which Button::create calls on
    // group boxes, rearranges it. Buttons without an impl have no creation index or style and are
    // passed over.
    for (QAbstractButton* b : parent->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (auto* impl = WindowImpl::of(b); impl && qobject_cast<QRadioButton*>(b))
            radios.push_back({impl->creationIndex, b});
    std::sort(radios.begin(), radios.end());
    std::vector<QAbstractButton*> group;
    bool found = false;
    // For A (WS_GROUP), B, C (WS_GROUP), D: asked about D, the walk gathers A and B, drops them at
    // C and ends with C and D. Asked about A, it has already found its button when it reaches C
    // and stops with A and B.
    for (const auto& [index, b] : radios) {
        const bool starts = (WindowImpl::of(b)->style & WS_GROUP) != 0;
        if (starts && !group.empty()) {
            if (found)
                break;
            group.clear();
        }
        group.push_back(b);
        if (b == button)
            found = true;
    }
    // A button that is not among the collected radios forms a group of its own, so callers get at
    // least the button they asked about.
    return found ? group : std::vector<QAbstractButton*>{button};
}

// A check box that advances by itself only for the auto kinds. For the others a click leaves the
// state alone but still emits clicked, and the program answers with Button::setCheck.
class CheckBoxWidget : public QCheckBox {
public:
    explicit CheckBoxWidget(Style type) : m_type(type)
    {
        setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
    }

protected:
    // The whole rectangle the template gives takes the click, beside the
    // label too, as the system's buttons do.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    // Qt calls this during a click, before clicked is emitted, so a BN_CLICKED handler that calls
    // getCheck already sees the new state.
    void nextCheckState() override
    {
        // Only the auto kinds change themselves; the program sets the others.
        if (m_type == BS_AUTOCHECKBOX) {
            // The indeterminate state, which setCheck can put on a two-state box, goes to checked
            // on the next click.
            setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        } else if (m_type == BS_AUTO3STATE) {
            // unchecked, checked, indeterminate, unchecked, as the system cycles
            const Qt::CheckState s = checkState();
            setCheckState(s == Qt::Unchecked ? Qt::Checked : s == Qt::Checked ? Qt::PartiallyChecked : Qt::Unchecked);
        }
    }

private:
    Style m_type;
};

// Qt's own exclusivity would treat all radio buttons of one parent as a single group. It is
// switched off so that radioGroupOf can divide siblings by WS_GROUP instead.
class RadioWidget : public QRadioButton {
public:
    explicit RadioWidget(bool automatic) : m_auto(automatic) { setAutoExclusive(false); }

protected:
    // As the check box's.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void nextCheckState() override
    {
        // A manual radio button keeps its state on a click; the program gets the notification and
        // sets the checks itself.
        if (!m_auto)
            return;
        // The others are cleared first, so two buttons of the group are never checked at once. A
        // click on the button already checked leaves it checked.
        for (QAbstractButton* b : radioGroupOf(this))
            if (b != this)
                b->setChecked(false);
        setChecked(true);
    }

private:
    bool m_auto;
};

// Adds the drop-down and close-up notifications. Both functions are virtual in QComboBox, so
// opening by the user and by ComboBox::showDropDown take the same path.
class ComboWidget : public QComboBox {
public:
    void showPopup() override
    {
        // Sent before the list opens, so a handler can still fill the items that are about to be
        // shown.
        if (auto* impl = WindowImpl::of(this))
            impl->notify(CBN_DROPDOWN);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // The list is closed first; a handler of CBN_CLOSEUP thus finds getDroppedState false.
        QComboBox::hidePopup();
        if (auto* impl = WindowImpl::of(this))
            impl->notify(CBN_CLOSEUP);
    }
};

// Resizes the top-level window while the left button is held. Positions are global because the
// grip itself moves with the window's corner during the drag.
class GripWidget : public QWidget {
public:
    GripWidget() { setCursor(Qt::SizeFDiagCursor); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyleOption opt;
        opt.initFrom(this);
        style()->drawControl(QStyle::CE_SizeGrip, &opt, &p, this);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        // The start point and size stay fixed for the whole drag, and each move is measured from
        // them, so rounding or a size the window refused does not add up.
        m_dragging = true;
        m_start = e->globalPosition().toPoint();
        m_startSize = window()->size();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!m_dragging)
            return;
        // Pressed at (500, 500) on a 400 by 300 window and moved to (530, 490), d is (30, -10) and
        // the window is asked for 430 by 290.
        const QPoint d = e->globalPosition().toPoint() - m_start;
        // The window's own minimum size stops the drag.
        window()->resize(m_startSize.width() + d.x(), m_startSize.height() + d.y());
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }

private:
    bool m_dragging = false;
    QPoint m_start;
    QSize m_startSize;
};

// The type is a number within the masked bits, not a set of flags, hence the comparisons by
// equality. Types without a case here are laid out left and top.
Qt::Alignment staticAlignment(Style style)
{
    const Style type = style & SS_TYPEMASK;
    if (type == SS_CENTER)
        return Qt::AlignHCenter | Qt::AlignTop;
    if (type == SS_RIGHT)
        return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

// The lists' search: the first item after start (wrapping) whose text
// equals without regard to case.
template <class TextAt>
int findExact(int count, int start, const QString& text, TextAt textAt)
{
    // k starts at 1 and runs up to count, so the start item is looked at last. With 5 items and
    // start 3 the order is 4, 0, 1, 2, 3; start -1 gives 0 to 4. An empty list skips the loop and
    // so never divides by zero.
    for (int k = 1; k <= count; ++k) {
        // The added count brings a negative remainder back into range, for a start below -1.
        const int i = ((start + k) % count + count) % count;
        if (QString::compare(textAt(i), text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Where a new item goes in a sorted list: after every item not greater.
template <class TextAt>
int sortedPosition(int count, const QString& text, TextAt textAt)
{
    // Equal texts keep the order they were added in: "apple" added to "apple", "Pear" goes to
    // index 1. The scan expects a sorted list; after an insertString out of order it simply stops
    // at the first greater item.
    int index = 0;
    while (index < count && QString::compare(textAt(index), text, Qt::CaseInsensitive) <= 0)
        ++index;
    return index;
}

void setListIndexData(QComboBox* c, int index, std::intptr_t data)
{
    // The value is stored as a 64-bit integer, wide enough for a pointer, under the same role that
    // getItemData reads back.
    c->setItemData(index, QVariant::fromValue(static_cast<qlonglong>(data)), Qt::UserRole);
}

} // namespace

// Static

bool Static::create(Window* parent, int id, const Rect& rect, Style style, std::string_view text)
{
    // A wrapper holds one widget at a time, so a second create is refused before anything is
    // allocated. The other controls begin the same way.
    if (hasWindow())
        return false;
    auto* label = new QLabel;
    label->setAlignment(staticAlignment(style));
    // Rests on the numeric order of the types: SS_RIGHT and those below it wrap, the ones above
    // stay on one line. heightForText follows this choice.
    label->setWordWrap((style & SS_TYPEMASK) <= SS_RIGHT);
    // Without this QLabel guesses the format and would render a text that looks like markup as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    if (style & SS_SUNKEN)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    WindowImpl* impl = detail::bind(*this, label, parent, id, rect, style, cls::Static);
    impl->creationIndex = ++g_creationCounter;
    impl->setText = [label](std::string_view t) { label->setText(detail::plainText(t)); };
    // The label holds what plainText made of the text, so the program's own wording is answered
    // from impl->text.
    impl->getText = [impl] { return impl->text; };
    // Comes after the hooks are in place, so that the first text goes the same way as later ones.
    setText(text);
    if (style & SS_NOTIFY) {
        impl->filter = [impl](QObject*, QEvent* e) {
            if (e->type() == QEvent::MouseButtonRelease)
                impl->notify(STN_CLICKED);
            // Not consumed, so the label still gets the release.
            return false;
        };
    }
    return true;
}

void Static::setImage(const Image& image)
{
    if (auto* label = widgetAs<QLabel>(this)) {
        // QLabel drops its text when it takes a pixmap, whereas getText goes on answering
        // impl->text.
        label->setPixmap(QPixmap::fromImage(detail::qimage(image)));
        label->setAlignment(Qt::AlignCenter);
    }
}

// A wrapping label is measured at its present width, so the width has to be right before this is
// called. Other labels give the height they would like to have.
int Static::heightForText() const
{
    const auto* label = widgetAs<QLabel>(this);
    if (!label)
        return 0;
    return label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
}

// Button

bool Button::create(Window* parent, int id, const Rect& rect, Style style, std::string_view text)
{
    if (hasWindow())
        return false;
    const Style type = style & BS_TYPEMASK;
    QWidget* widget = nullptr;
    QAbstractButton* button = nullptr;
    switch (type) {
    // Manual and automatic kinds share a widget class; the type passed to the constructor decides
    // whether a click changes the state.
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        button = new CheckBoxWidget(type);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        button = new RadioWidget(type == BS_AUTORADIOBUTTON);
        break;
    // The one kind that is no QAbstractButton: button stays null, which is why the hooks below are
    // split in two.
    case BS_GROUPBOX:
        widget = new QGroupBox;
        break;
    default: {
        auto* push = new QPushButton;
        // In a dialog Qt would otherwise make a focused push button the one that Enter presses.
        // Here only BS_DEFPUSHBUTTON or setDefault does so.
        push->setAutoDefault(false);
        if (type == BS_DEFPUSHBUTTON)
            push->setDefault(true);
        if (style & BS_PUSHLIKE)
            push->setCheckable(true);
        button = push;
        break;
    }
    }
    if (button)
        widget = button;
    WindowImpl* impl = detail::bind(*this, widget, parent, id, rect, style, cls::Button);
    impl->creationIndex = ++g_creationCounter;
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        impl->setText = [group](std::string_view t) { group->setTitle(detail::plainText(t)); };
        group->lower(); // the controls "inside" are siblings drawn above it
        // The box covers the area of its siblings' surroundings; clicks on it pass to what lies
        // beneath.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        impl->setText = [button](std::string_view t) { button->setText(detail::mnemonicText(t)); };
        // clicked comes from the user and from click(), but not from setChecked, so
        // Button::setCheck sends no BN_CLICKED. With impl as context the connection ends when impl
        // is destroyed.
        QObject::connect(button, &QAbstractButton::clicked, impl, [impl] { impl->notify(BN_CLICKED); });
        if (type == BS_OWNERDRAW)
            impl->paintMode = PaintMode::Replace;
    }
    impl->getText = [impl] { return impl->text; };
    setText(text);
    return true;
}

int Button::getCheck() const
{
    auto* b = widgetAs<QAbstractButton>(this);
    if (!b)
        return BST_UNCHECKED;
    // Only a check box has a third state; the rest answer checked or unchecked, and a button that
    // is not checkable counts as unchecked.
    if (auto* c = qobject_cast<QCheckBox*>(b))
        return c->checkState() == Qt::Checked ? BST_CHECKED
            : c->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                      : BST_UNCHECKED;
    return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void Button::setCheck(int state)
{
    auto* b = widgetAs<QAbstractButton>(this);
    if (!b)
        return;
    ProgramChange change(m_impl);
    if (auto* c = qobject_cast<QCheckBox*>(b)) {
        // The box stays tristate afterwards, yet a BS_AUTOCHECKBOX still clicks between two
        // states, because nextCheckState goes by the type and not by this setting.
        if (state == BST_INDETERMINATE && !c->isTristate())
            c->setTristate(true);
        c->setCheckState(state == BST_CHECKED ? Qt::Checked
                             : state == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
        return;
    }
    // Qt ignores setChecked on a button that is not checkable, as a plain push button is at first.
    if (!b->isCheckable())
        b->setCheckable(true);
    b->setChecked(state == BST_CHECKED);
}

void Button::setImage(const Image& image)
{
    if (auto* b = widgetAs<QAbstractButton>(this)) {
        const QImage q = detail::qimage(image);
        b->setIcon(QIcon(QPixmap::fromImage(q)));
        // Qt scales an icon down to the button's icon size, so that size is set to the picture's
        // own.
        b->setIconSize(q.size());
    }
}

// Acts as a user's click: an auto button changes its state and BN_CLICKED is sent. Qt does nothing
// here when the button is disabled.
void Button::click()
{
    if (auto* b = widgetAs<QAbstractButton>(this))
        b->click();
}

bool Button::isPushed() const
{
    auto* b = widgetAs<QAbstractButton>(this);
    return b && b->isDown();
}

void Button::setDefault(bool isDefault)
{
    if (auto* b = widgetAs<QPushButton>(this))
        b->setDefault(isDefault);
}

// Edit

bool Edit::create(Window* parent, int id, const Rect& rect, Style style, std::string_view text)
{
    if (hasWindow())
        return false;
    // Two widget classes stand behind one control. The methods below therefore try QLineEdit first
    // and QPlainTextEdit second.
    if (style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit;
        edit->setReadOnly((style & ES_READONLY) != 0);
        // Either horizontal style turns wrapping off, since lines that wrap at the widget's width
        // leave nothing to scroll sideways.
        edit->setLineWrapMode((style & WS_HSCROLL) || (style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                                                : QPlainTextEdit::WidgetWidth);
        // Tab moves on to the next control; Qt's default would insert a tab character.
        edit->setTabChangesFocus(true);
        WindowImpl* impl = detail::bind(*this, edit, parent, id, rect, style, cls::Edit);
        // The viewport is a widget of its own, and the mouse events over the text arrive there,
        // not at the edit.
        impl->watch(edit->viewport());
        impl->getText = [edit] { return u8(edit->toPlainText()); };
        impl->setText = [edit](std::string_view t) { edit->setPlainText(qs(t)); };
        // textChanged fires for texts set by the program as well as for typing.
        QObject::connect(edit, &QPlainTextEdit::textChanged, impl, [impl] { impl->notify(EN_CHANGE); });
        setText(text);
        return true;
    }
    auto* edit = new QLineEdit;
    edit->setFrame(true);
    edit->setReadOnly((style & ES_READONLY) != 0);
    // The alignment sits in the two lowest bits as a number, so it is compared and not tested bit
    // by bit.
    const Style align = style & 0x3;
    edit->setAlignment(align == ES_RIGHT ? Qt::AlignRight : align == ES_CENTER ? Qt::AlignHCenter : Qt::AlignLeft);
    if (style & ES_PASSWORD) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setDragEnabled(false);
    }
    // The star admits an empty field, which the user must pass through when replacing a number.
    // The edit is the validator's parent and deletes it.
    if (style & ES_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    WindowImpl* impl = detail::bind(*this, edit, parent, id, rect, style, cls::Edit);
    impl->getText = [edit] { return u8(edit->text()); };
    impl->setText = [edit](std::string_view t) {
        const QString text = qs(t);
        // Must come before setText: with a limit of 5 and a text of 8, the maximum first rises to
        // 8 and the text then fits. A later text of 3 brings the maximum back to 5.
        holdWhole(*edit, text);
        edit->setText(text);
    };
    QObject::connect(edit, &QLineEdit::textChanged, impl, [impl] { impl->notify(EN_CHANGE); });
    // Once the user's edits bring a text held whole within the limit, the
    // limit stops further typing again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        // For limit 5 and a held text of 8, the maximum remains 8 until the user has deleted down
        // to 5. The second test avoids setting the maximum anew at each keystroke.
        const int limit = limitOf(*edit);
        if (t.size() <= limit && edit->maxLength() != limit)
            edit->setMaxLength(limit);
    });
    if (style & ES_UPPERCASE) {
        // textEdited is emitted for the user's edits only. The setText inside therefore does not
        // call this handler again, and a text the program sets keeps its case.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
            const QString upper = t.toUpper();
            if (upper != t) {
                // setText moves the cursor to the end, so typing in the middle of a word would
                // jump without the saved position.
                const int pos = edit->cursorPosition();
                edit->setText(upper);
                edit->setCursorPosition(pos);
            }
        });
    }
    setText(text);
    edit->setModified(false);
    return true;
}

void Edit::setReadOnly(bool readOnly)
{
    if (auto* e = widgetAs<QLineEdit>(this))
        e->setReadOnly(readOnly);
    else if (auto* m = widgetAs<QPlainTextEdit>(this))
        m->setReadOnly(readOnly);
    // The style bit follows the widget, so code that reads ES_READONLY from the style sees the
    // current state.
    if (m_impl)
        m_impl->style = readOnly ? (m_impl->style | ES_READONLY) : (m_impl->style & ~ES_READONLY);
}

bool Edit::isReadOnly() const
{
    if (auto* e = widgetAs<QLineEdit>(this))
        return e->isReadOnly();
    if (auto* m = widgetAs<QPlainTextEdit>(this))
        return m->isReadOnly();
    return false;
}

// Works on the single-line edit alone; a multi-line one ignores the call.
void Edit::setLimitText(int maxChars)
{
    auto* e = widgetAs<QLineEdit>(this);
    if (!e)
        return;
    // As the edit control's limit: 0 lifts it.
    const int limit = maxChars > 0 ? maxChars : std::numeric_limits<int>::max();
    // Stored even if the present text is longer. With 12 characters in the edit and a new limit of
    // 5, holdWhole leaves the maximum at 12 and the text uncut, and the textEdited handler lowers
    // it to 5 later.
    e->setProperty(kLimitProperty, limit);
    holdWhole(*e, e->text());
}

// Positions count QString's UTF-16 units, not the bytes of the UTF-8 strings the other methods
// take and return. Without a selection both results are the caret; without a widget both are 0.
void Edit::getSel(int& start, int& end) const
{
    start = end = 0;
    if (auto* e = widgetAs<QLineEdit>(this)) {
        if (e->hasSelectedText()) {
            start = e->selectionStart();
            end = start + static_cast<int>(e->selectedText().size());
        } else {
            start = end = e->cursorPosition();
        }
    } else if (auto* m = widgetAs<QPlainTextEdit>(this)) {
        const QTextCursor c = m->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
    }
}

// A negative end means the end of the text, so setSel(0, -1) selects everything. Values outside
// the text are brought into it.
void Edit::setSel(int start, int end)
{
    if (auto* e = widgetAs<QLineEdit>(this)) {
        const int length = static_cast<int>(e->text().size());
        if (end < 0 || end > length)
            end = length;
        start = std::clamp(start, 0, length);
        // The length may be negative: setSel(5, 2) passes 5 and -3, which selects from 2 to 5 with
        // the caret at 2.
        e->setSelection(start, end - start);
    } else if (auto* m = widgetAs<QPlainTextEdit>(this)) {
        QTextCursor c = m->textCursor();
        // toPlainText gives one character for each paragraph break, just as cursor positions count
        // them, so its size is the last valid position.
        const int length = static_cast<int>(m->toPlainText().size());
        // This puts anchor and caret at start; KeepAnchor in the next step then moves the caret
        // alone, which is what makes the selection.
        c.setPosition(std::clamp(start, 0, length));
        c.setPosition(end < 0 ? length : std::clamp(end, 0, length), QTextCursor::KeepAnchor);
        // textCursor returned a copy, so nothing changes in the edit until it is set back.
        m->setTextCursor(c);
    }
}

// Both calls replace the selection, or insert at the caret if there is none. The read-only state
// is not consulted, unlike in cut and paste.
void Edit::replaceSel(std::string_view utf8)
{
    if (auto* e = widgetAs<QLineEdit>(this))
        e->insert(qs(utf8));
    else if (auto* m = widgetAs<QPlainTextEdit>(this))
        m->insertPlainText(qs(utf8));
}

void Edit::copy()
{
    if (auto* e = widgetAs<QLineEdit>(this))
        e->copy();
    else if (auto* m = widgetAs<QPlainTextEdit>(this))
        m->copy();
}

void Edit::cut()
{
    // Tested here for both widgets, because cutting alters the text; copy has no such test.
    if (isReadOnly())
        return;
    if (auto* e = widgetAs<QLineEdit>(this))
        e->cut();
    else if (auto* m = widgetAs<QPlainTextEdit>(this))
        m->cut();
}

void Edit::paste()
{
    if (isReadOnly())
        return;
    if (auto* e = widgetAs<QLineEdit>(this))
        e->paste();
    else if (auto* m = widgetAs<QPlainTextEdit>(this))
        m->paste();
}

// Counts paragraphs, so a long line wrapped over three rows is still one, and an empty text has
// one line. A single-line edit answers 1, no window 0.
int Edit::getLineCount() const
{
    if (auto* m = widgetAs<QPlainTextEdit>(this))
        return m->document()->blockCount();
    return hasWindow() ? 1 : 0;
}

bool Edit::getModify() const
{
    if (auto* e = widgetAs<QLineEdit>(this))
        return e->isModified();
    // The multi-line edit has no flag of its own; its document carries it.
    if (auto* m = widgetAs<QPlainTextEdit>(this))
        return m->document()->isModified();
    return false;
}

void Edit::setModify(bool modified)
{
    if (auto* e = widgetAs<QLineEdit>(this))
        e->setModified(modified);
    else if (auto* m = widgetAs<QPlainTextEdit>(this))
        m->document()->setModified(modified);
}

int Edit::getCaret() const
{
    if (auto* e = widgetAs<QLineEdit>(this))
        return e->cursorPosition();
    if (auto* m = widgetAs<QPlainTextEdit>(this))
        return m->textCursor().position();
    return 0;
}

namespace {

QScrollBar* scrollBarOf(QPlainTextEdit* edit, ScrollBar bar)
{
    return bar == ScrollBar::Horizontal ? edit->horizontalScrollBar() : edit->verticalScrollBar();
}

// Takes anything but Horizontal as vertical, like scrollBarOf above.
Qt::ScrollBarPolicy scrollBarPolicy(const QPlainTextEdit* edit, ScrollBar bar)
{
    return bar == ScrollBar::Horizontal ? edit->horizontalScrollBarPolicy() : edit->verticalScrollBarPolicy();
}

} // namespace

// Fixes the bar on or off; after a call the edit no longer decides by the length of its text.
void Edit::showScrollBar(ScrollBar bar, bool show)
{
    auto* m = widgetAs<QPlainTextEdit>(this);
    if (!m)
        return;
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bar == ScrollBar::Horizontal)
        m->setHorizontalScrollBarPolicy(policy);
    else
        m->setVerticalScrollBarPolicy(policy);
}

bool Edit::isScrollBarShown(ScrollBar bar) const
{
    auto* m = widgetAs<QPlainTextEdit>(this);
    if (!m)
        return false;
    switch (scrollBarPolicy(m, bar)) {
    case Qt::ScrollBarAlwaysOn:
        return true;
    case Qt::ScrollBarAlwaysOff:
        return false;
    default:
        // Under the as-needed policy the bar itself is asked. isVisibleTo(m) leaves the edit's own
        // parents out of account, so the answer also holds while the window is hidden.
        return scrollBarOf(m, bar)->isVisibleTo(m);
    }
}

// The viewport excludes frame and scroll bars and is given in the edit's own coordinates. A
// single-line edit answers its whole client area.
Rect Edit::getTextArea() const
{
    if (auto* m = widgetAs<QPlainTextEdit>(this))
        return detail::rect(m->viewport()->geometry());
    return getClientRect();
}

bool PasswordEdit::create(Window* parent, int id, const Rect& rect, Style style, std::string_view text)
{
    // ES_MULTILINE is removed because it would lead Edit::create to the branch that never looks at
    // ES_PASSWORD and would show the text in the clear.
    return Edit::create(parent, id, rect, (style | ES_PASSWORD) & ~ES_MULTILINE, text);
}

// ComboBox

bool ComboBox::create(Window* parent, int id, const Rect& rect, Style style)
{
    if (hasWindow())
        return false;
    auto* combo = new ComboWidget;
    const Style kind = style & 0x3;
    combo->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    // Qt would otherwise add what the user types to the list when Enter is pressed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    // A template gives the height of the open list; the closed box has its own.
    Rect r = rect;
    // A rectangle from 10 to 210, meant for the open list, becomes 10 to 34 if the closed box
    // wants 24. An empty rectangle is passed on unchanged.
    if (!r.isEmpty())
        r.bottom = r.top + std::max(combo->sizeHint().height(), 20);
    WindowImpl* impl = detail::bind(*this, combo, parent, id, r, style, cls::ComboBox);
    impl->getText = [combo] { return u8(combo->currentText()); };
    impl->setText = [combo, impl](std::string_view t) {
        ProgramChange change(impl);
        // A box without an edit field ignores the text; it does not look for a matching item to
        // select.
        if (combo->isEditable())
            combo->setEditText(qs(t));
    };
    // activated is emitted for the user's choices, not for setCurrentIndex, so no test for program
    // changes is needed. It also fires when the user picks the item that was already current.
    QObject::connect(combo, &QComboBox::activated, impl, [impl](int) {
        impl->notify(CBN_SELCHANGE);
        impl->notify(CBN_SELENDOK);
    });
    // There is an edit field only in an editable box. textEdited leaves out the texts set by the
    // program.
    if (QLineEdit* edit = combo->lineEdit()) {
        impl->watch(edit);
        QObject::connect(edit, &QLineEdit::textEdited, impl, [impl] { impl->notify(CBN_EDITCHANGE); });
    }
    return true;
}

// Returns the index the item got, which under CBS_SORT need not be the last; indices of items
// behind it move up by one.
int ComboBox::addString(std::string_view utf8)
{
    auto* c = widgetAs<QComboBox>(this);
    if (!c)
        return -1;
    ProgramChange change(m_impl);
    const QString text = qs(utf8);
    const int index = (m_impl->style & CBS_SORT) ? sortedPosition(c->count(), text, [c](int i) { return c->itemText(i); })
                                                 : c->count();
    c->insertItem(index, text);
    // QComboBox makes the first item put into an empty list current by itself; this takes that
    // back.
    if (!c->isEditable() && c->count() == 1)
        c->setCurrentIndex(-1); // a new list has no selection
    return index;
}

// Places the item where it is told, even under CBS_SORT; any index outside the list appends. The
// result is the index really used.
int ComboBox::insertString(int index, std::string_view utf8)
{
    auto* c = widgetAs<QComboBox>(this);
    if (!c)
        return -1;
    ProgramChange change(m_impl);
    if (index < 0 || index > c->count())
        index = c->count();
    // Remembered because the insertion may select an item in a box that had no selection. An
    // existing selection needs no care, as Qt moves the current index along with its item.
    const int current = c->currentIndex();
    c->insertItem(index, qs(utf8));
    if (current < 0)
        c->setCurrentIndex(-1);
    return index;
}

// Answers the number of items left, not an index, so 0 means that the last one is gone and -1 that
// nothing was removed.
int ComboBox::deleteString(int index)
{
    auto* c = widgetAs<QComboBox>(this);
    if (!c || index < 0 || index >= c->count())
        return -1;
    ProgramChange change(m_impl);
    c->removeItem(index);
    return c->count();
}

void ComboBox::resetContent()
{
    if (auto* c = widgetAs<QComboBox>(this)) {
        ProgramChange change(m_impl);
        c->clear();
    }
}

int ComboBox::getCount() const
{
    auto* c = widgetAs<QComboBox>(this);
    return c ? c->count() : 0;
}

int ComboBox::getCurSel() const
{
    auto* c = widgetAs<QComboBox>(this);
    return c ? c->currentIndex() : -1;
}

int ComboBox::setCurSel(int index)
{
    auto* c = widgetAs<QComboBox>(this);
    if (!c)
        return -1;
    ProgramChange change(m_impl);
    // An index outside the list, -1 included, is the way to clear the selection; the result is
    // then -1 although the call took effect.
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        return -1;
    }
    c->setCurrentIndex(index);
    return index;
}

std::string ComboBox::getLBText(int index) const
{
    auto* c = widgetAs<QComboBox>(this);
    return c && index >= 0 && index < c->count() ? u8(c->itemText(index)) : std::string();
}

void ComboBox::setItemData(int index, std::intptr_t data)
{
    if (auto* c = widgetAs<QComboBox>(this); c && index >= 0 && index < c->count())
        setListIndexData(c, index, data);
}

// An item whose data was never set answers 0, while -1 stands for a bad index or no widget. A
// stored -1 looks the same as the latter.
std::intptr_t ComboBox::getItemData(int index) const
{
    auto* c = widgetAs<QComboBox>(this);
    if (!c || index < 0 || index >= c->count())
        return -1;
    return static_cast<std::intptr_t>(c->itemData(index, Qt::UserRole).toLongLong());
}

// The search begins behind start, so -1 looks from the first item on. The whole text must match,
// apart from case.
int ComboBox::findStringExact(int start, std::string_view utf8) const
{
    auto* c = widgetAs<QComboBox>(this);
    if (!c)
        return -1;
    return findExact(c->count(), start, qs(utf8), [c](int i) { return c->itemText(i); });
}

void ComboBox::showDropDown(bool show)
{
    if (auto* c = widgetAs<QComboBox>(this)) {
        if (show)
            c->showPopup();
        else
            c->hidePopup();
    }
}

bool ComboBox::getDroppedState() const
{
    auto* c = widgetAs<QComboBox>(this);
    return c && c->view() && c->view()->isVisible();
}

void ComboBox::setItemImage(int index, const Image& image)
{
    if (auto* c = widgetAs<QComboBox>(this); c && index >= 0 && index < c->count()) {
        const QImage q = detail::qimage(image);
        c->setItemIcon(index, QIcon(QPixmap::fromImage(q)));
        // The icon size belongs to the box and not to the item, so the last picture set decides it
        // for all of them. A null picture leaves it alone.
        if (!q.isNull())
            c->setIconSize(q.size());
    }
}

// ListBox

bool ListBox::create(Window* parent, int id, const Rect& rect, Style style)
{
    if (hasWindow())
        return false;
    auto* list = new QListWidget;
    // LBS_EXTENDEDSEL wins when both styles are given.
    list->setSelectionMode((style & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                               : (style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                           : QAbstractItemView::SingleSelection);
    // LBS_SORT is carried out by addString. Sorting by the widget would move items put in by
    // insertString and make returned indices wrong.
    list->setSortingEnabled(false);
    WindowImpl* impl = detail::bind(*this, list, parent, id, rect, style, cls::ListBox);
    impl->watch(list->viewport());
    if (style & LBS_NOTIFY) {
        // Unlike the combo box's activated, this signal also fires when the program changes the
        // selection, hence the test. The methods below that alter items or selection hold a
        // ProgramChange for that reason.
        QObject::connect(list, &QListWidget::itemSelectionChanged, impl, [impl] {
            if (!impl->programChange)
                impl->notify(LBN_SELCHANGE);
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, impl, [impl] { impl->notify(LBN_DBLCLK); });
    }
    return true;
}

int ListBox::addString(std::string_view utf8)
{
    auto* l = widgetAs<QListWidget>(this);
    if (!l)
        return -1;
    ProgramChange change(m_impl);
    const QString text = qs(utf8);
    const int index = (m_impl->style & LBS_SORT)
        ? sortedPosition(l->count(), text, [l](int i) { return l->item(i)->text(); })
        : l->count();
    l->insertItem(index, text);
    return index;
}

int ListBox::insertString(int index, std::string_view utf8)
{
    auto* l = widgetAs<QListWidget>(this);
    if (!l)
        return -1;
    ProgramChange change(m_impl);
    // As in the combo box, a bad index appends and LBS_SORT is not applied.
    if (index < 0 || index > l->count())
        index = l->count();
    l->insertItem(index, qs(utf8));
    return index;
}

int ListBox::deleteString(int index)
{
    auto* l = widgetAs<QListWidget>(this);
    if (!l || index < 0 || index >= l->count())
        return -1;
    ProgramChange change(m_impl);
    // takeItem gives the item up to the caller, so it has to be deleted here.
    delete l->takeItem(index);
    return l->count();
}

void ListBox::resetContent()
{
    if (auto* l = widgetAs<QListWidget>(this)) {
        ProgramChange change(m_impl);
        l->clear();
    }
}

int ListBox::getCount() const
{
    auto* l = widgetAs<QListWidget>(this);
    return l ? l->count() : 0;
}

// With several items selected this answers one of them, in whatever order Qt lists them;
// getSelItems gives them all by rising index.
int ListBox::getCurSel() const
{
    auto* l = widgetAs<QListWidget>(this);
    if (!l)
        return -1;
    const auto selected = l->selectedItems();
    return selected.isEmpty() ? -1 : l->row(selected.first());
}

int ListBox::setCurSel(int index)
{
    auto* l = widgetAs<QListWidget>(this);
    if (!l)
        return -1;
    ProgramChange change(m_impl);
    // Cleared before the index is checked, so -1 or an index past the end leaves nothing selected.
    l->clearSelection();
    if (index < 0 || index >= l->count())
        return -1;
    l->setCurrentRow(index);
    // In the modes with several selections, making a row current need not select it, so that is
    // done explicitly.
    l->item(index)->setSelected(true);
    return index;
}

std::string ListBox::getText(int index) const
{
    auto* l = widgetAs<QListWidget>(this);
    return l && index >= 0 && index < l->count() ? u8(l->item(index)->text()) : std::string();
}

bool ListBox::getSel(int index) const
{
    auto* l = widgetAs<QListWidget>(this);
    return l && index >= 0 && index < l->count() && l->item(index)->isSelected();
}

void ListBox::setSel(int index, bool selected)
{
    auto* l = widgetAs<QListWidget>(this);
    if (!l)
        return;
    ProgramChange change(m_impl);
    // Index -1 addresses all items at once; other indices outside the list are ignored.
    if (index == -1) {
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSelected(selected);
    } else if (index >= 0 && index < l->count()) {
        l->item(index)->setSelected(selected);
    }
}

std::vector<int> ListBox::getSelItems() const
{
    std::vector<int> out;
    if (auto* l = widgetAs<QListWidget>(this))
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected())
                out.push_back(i);
    return out;
}

void ListBox::setItemData(int index, std::intptr_t data)
{
    if (auto* l = widgetAs<QListWidget>(this); l && index >= 0 && index < l->count())
        l->item(index)->setData(Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(data)));
}

// Follows the combo box: 0 for an item without data, -1 for a bad index.
std::intptr_t ListBox::getItemData(int index) const
{
    auto* l = widgetAs<QListWidget>(this);
    if (!l || index < 0 || index >= l->count())
        return -1;
    return static_cast<std::intptr_t>(l->item(index)->data(Qt::UserRole).toLongLong());
}

int ListBox::findStringExact(int start, std::string_view utf8) const
{
    auto* l = widgetAs<QListWidget>(this);
    if (!l)
        return -1;
    return findExact(l->count(), start, qs(utf8), [l](int i) { return l->item(i)->text(); });
}

// ProgressBar: the numbers are our own, so that the bar may hold positions
// the toolkit's bar would refuse.

bool ProgressBar::create(Window* parent, int id, const Rect& rect, Style style)
{
    if (hasWindow())
        return false;
    auto* bar = new QProgressBar;
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);
    WindowImpl* impl = detail::bind(*this, bar, parent, id, rect, style, cls::Progress);
    // These four entries hold the real state. The methods below read and write them, and
    // showProgress turns them into what the widget displays.
    impl->numbers["lower"] = 0;
    impl->numbers["upper"] = 100;
    impl->numbers["pos"] = 0;
    impl->numbers["step"] = 10;
    return true;
}

namespace {

// Has to be called after each change of the numbers, as the widget knows nothing of them.
void showProgress(WindowImpl* impl)
{
    auto* bar = qobject_cast<QProgressBar*>(impl->widget());
    if (!bar)
        return;
    const long long lower = impl->numbers["lower"];
    const long long upper = impl->numbers["upper"];
    // An empty range would divide by zero; with a span of 1 and pos equal to lower the bar shows
    // nothing.
    const long long span = upper > lower ? upper - lower : 1;
    // The bar shows a fraction; 10000 steps are finer than any screen.
    bar->setRange(0, 10000);
    // Range 0 to 200 with pos 50 gives 50 * 10000 / 200 = 2500, a quarter of the bar. The 64-bit
    // arithmetic holds the product even for the widest int range.
    bar->setValue(static_cast<int>((impl->numbers["pos"] - lower) * 10000 / span));
}

} // namespace

void ProgressBar::setRange(int lower, int upper)
{
    if (!m_impl)
        return;
    // Bounds given the wrong way round are exchanged, because std::clamp below requires lower not
    // to exceed upper.
    if (upper < lower)
        std::swap(lower, upper);
    m_impl->numbers["lower"] = lower;
    m_impl->numbers["upper"] = upper;
    // A position outside the new range moves to its nearer end.
    m_impl->numbers["pos"] = std::clamp<long long>(m_impl->numbers["pos"], lower, upper);
    showProgress(m_impl);
}

void ProgressBar::getRange(int& lower, int& upper) const
{
    lower = m_impl ? static_cast<int>(m_impl->numbers["lower"]) : 0;
    upper = m_impl ? static_cast<int>(m_impl->numbers["upper"]) : 0;
}

// Returns the position before the change. The new one is clamped, so getPos may differ from what
// was passed.
int ProgressBar::setPos(int pos)
{
    if (!m_impl)
        return 0;
    const int previous = static_cast<int>(m_impl->numbers["pos"]);
    m_impl->numbers["pos"] = std::clamp<long long>(pos, m_impl->numbers["lower"], m_impl->numbers["upper"]);
    showProgress(m_impl);
    return previous;
}

int ProgressBar::getPos() const
{
    return m_impl ? static_cast<int>(m_impl->numbers["pos"]) : 0;
}

int ProgressBar::setStep(int step)
{
    if (!m_impl)
        return 0;
    const int previous = static_cast<int>(m_impl->numbers["step"]);
    m_impl->numbers["step"] = step;
    return previous;
}

int ProgressBar::getStep() const
{
    return m_impl ? static_cast<int>(m_impl->numbers["step"]) : 0;
}

int ProgressBar::stepIt()
{
    if (!m_impl)
        return 0;
    const long long lower = m_impl->numbers["lower"];
    const long long upper = m_impl->numbers["upper"];
    const int previous = static_cast<int>(m_impl->numbers["pos"]);
    // In 0 to 100, from 95 by 10, pos is 105 and becomes 105 % 100 = 5. Exactly 100 stays, so the
    // bar can be seen full, and the next step leads to 10.
    long long pos = previous + m_impl->numbers["step"];
    // Past the end the bar starts over from the beginning.
    if (pos > upper && upper > lower)
        pos = lower + (pos - lower) % (upper - lower);
    // A negative step stops at the lower end and does not wrap around.
    if (pos < lower)
        pos = lower;
    // Matters for an empty range, where the wrapping above is skipped and pos may still lie past
    // upper.
    m_impl->numbers["pos"] = std::min(pos, upper);
    showProgress(m_impl);
    return previous;
}

// LinkLabel

bool LinkLabel::create(Window* parent, int id, const Rect& rect, std::string_view text, std::string_view target)
{
    if (hasWindow())
        return false;
    auto* label = new QLabel;
    label->setTextFormat(Qt::RichText);
    // A click is only reported; the NM_CLICK notification carries the target, and opening it is up
    // to the program.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    WindowImpl* impl = detail::bind(*this, label, parent, id, rect, WS_CHILD | WS_VISIBLE | WS_TABSTOP, cls::Link);
    // Set before the first text, because the setText hook builds the link from it.
    impl->extra = std::string(target);
    impl->setText = [label, impl](std::string_view t) {
        // Both parts are escaped, so a quote or an angle bracket in them can't end the attribute
        // or start a tag. Passing them in one arg call keeps a "%2" inside the target from being
        // taken as a placeholder.
        label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(qs(impl->extra).toHtmlEscaped(), detail::plainText(t).toHtmlEscaped()));
    };
    // The label itself would answer the markup.
    impl->getText = [impl] { return impl->text; };
    QObject::connect(label, &QLabel::linkActivated, impl, [impl](const QString&) {
        impl->notify(NM_CLICK, -1, -1, impl->extra);
    });
    setText(text);
    return true;
}

std::string LinkLabel::getTarget() const
{
    return m_impl ? m_impl->extra : std::string();
}

void LinkLabel::setTarget(std::string_view target)
{
    if (!m_impl)
        return;
    m_impl->extra = std::string(target);
    // The markup holds the old target, so it is built again by setting the same text.
    setText(m_impl->text);
}

// BitmapCheckButton

bool BitmapCheckButton::create(Window* parent, int id, const Rect& rect, const Image& unchecked, const Image& checked)
{
    if (hasWindow())
        return false;
    auto* button = new QToolButton;
    button->setCheckable(true);
    button->setAutoRaise(false);
    const QIcon off(QPixmap::fromImage(detail::qimage(unchecked)));
    const QIcon on(QPixmap::fromImage(detail::qimage(checked)));
    button->setIcon(off);
    // The unchecked picture sets the size for both; an empty one leaves Qt's default.
    if (!unchecked.isEmpty())
        button->setIconSize(detail::qimage(unchecked).size());
    WindowImpl* impl = detail::bind(*this, button, parent, id, rect, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHLIKE,
                                    cls::Button);
    // toggled also fires for setChecked, so the picture follows the program's changes too, while
    // clicked below reports the user's alone. The lambda keeps copies of both icons, as the local
    // ones end with create.
    QObject::connect(button, &QToolButton::toggled, button, [button, on, off](bool c) { button->setIcon(c ? on : off); });
    QObject::connect(button, &QToolButton::clicked, impl, [impl] { impl->notify(BN_CLICKED); });
    return true;
}

bool BitmapCheckButton::isChecked() const
{
    auto* b = widgetAs<QToolButton>(this);
    return b && b->isChecked();
}

void BitmapCheckButton::setChecked(bool checked)
{
    if (auto* b = widgetAs<QToolButton>(this)) {
        ProgramChange change(m_impl);
        b->setChecked(checked);
    }
}

// SizeGrip

bool SizeGrip::create(Window* parent, int id, const Rect& rect)
{
    if (hasWindow())
        return false;
    // Goes by the class name of a static control although the widget is its own. The impl that
    // bind returns is not needed, since the grip handles its mouse events itself.
    detail::bind(*this, new GripWidget, parent, id, rect, WS_CHILD | WS_VISIBLE | SS_BITMAP, cls::Static);
    return true;
}

// Panel

bool Panel::create(Window* parent, int id, const Rect& rect, Style style)
{
    if (hasWindow())
        return false;
    // A scrolled panel is two widgets: the area with its bars, which is bound to the wrapper, and
    // an inner one that holds the content and moves beneath the viewport.
    if (style & (WS_VSCROLL | WS_HSCROLL)) {
        auto* area = new QScrollArea;
        auto* inner = new QWidget;
        area->setWidget(inner);
        // Until setScrollSize is called, the inner widget simply follows the size of the viewport.
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        WindowImpl* impl = detail::bind(*this, area, parent, id, rect, style, cls::Panel);
        impl->setClient(inner);
        impl->watch(inner);
        impl->sizedByViewport = true;
        // Not lost: the constructor makes impl its parent.
        new ViewportSize(impl, area->viewport());
        // Through the wrapper the widget has now, which may go first.
        const auto scrolled = [impl, area] {
            if (auto* panel = dynamic_cast<Panel*>(impl->owner()))
                panel->onScroll({area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()});
        };
        // Both bars share one handler, which reports both positions, whichever bar moved.
        QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, impl, scrolled);
        QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, impl, scrolled);
        return true;
    }
    auto* panel = new QWidget;
    if (style & WS_BORDER) {
        auto* frame = new QFrame;
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        delete panel;
        panel = frame;
    }
    detail::bind(*this, panel, parent, id, rect, style, cls::Panel);
    return true;
}

// Resizing by the area must be off first, or it would fit the inner widget to the viewport again.
// A height of 900 in a viewport of 400 lets the vertical bar run from 0 to 500.
void Panel::setScrollSize(Size size)
{
    if (auto* area = widgetAs<QScrollArea>(this)) {
        area->setWidgetResizable(false);
        area->widget()->resize(size.cx, size.cy);
    }
}

Size Panel::getViewSize() const
{
    if (auto* area = widgetAs<QScrollArea>(this))
        return {area->viewport()->width(), area->viewport()->height()};
    const Rect client = getClientRect();
    return {client.width(), client.height()};
}

Point Panel::getScrollPos() const
{
    if (auto* area = widgetAs<QScrollArea>(this))
        return {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
    return {0, 0};
}

// The bars clamp the values to their ranges. Each bar that really moves leads to its own onScroll,
// so a diagonal move calls it twice and a move to the present position not at all.
void Panel::scrollTo(Point pos)
{
    if (auto* area = widgetAs<QScrollArea>(this)) {
        area->horizontalScrollBar()->setValue(pos.x);
        area->verticalScrollBar()->setValue(pos.y);
    }
}

void Panel::onScroll(Point) {}

// A positive direction goes down by a page; zero and negative ones go up.
void Panel::scrollPage(int direction)
{
    if (auto* area = widgetAs<QScrollArea>(this))
        area->verticalScrollBar()->triggerAction(direction > 0 ? QAbstractSlider::SliderPageStepAdd
                                                               : QAbstractSlider::SliderPageStepSub);
}

// Splitter

bool Splitter::create(Window* parent, int id, const Rect& rect, bool vertical)
{
    if (hasWindow())
        return false;
    // vertical speaks of how the panes follow each other: true stacks them, with the divider lying
    // across.
    auto* splitter = new QSplitter(vertical ? Qt::Vertical : Qt::Horizontal);
    // Keeps the user from dragging a pane down to nothing.
    splitter->setChildrenCollapsible(false);
    detail::bind(*this, splitter, parent, id, rect, WS_CHILD | WS_VISIBLE, cls::Splitter);
    return true;
}

void Splitter::setPane(int index, Window* pane)
{
    auto* s = widgetAs<QSplitter>(this);
    if (!s || !pane || !pane->hasWindow())
        return;
    QWidget* w = pane->impl()->widget();
    // An index past the last pane appends, whatever its value, so panes should be set in order:
    // setPane(1) on an empty splitter fills place 0. A replaced widget is not deleted here; Qt
    // leaves it without a parent.
    if (index < s->count())
        s->replaceWidget(index, w);
    else
        s->addWidget(w);
    // A widget that changes its parent is hidden by Qt, so it has to be shown again.
    w->show();
}

void Splitter::setSizes(int first, int second)
{
    if (auto* s = widgetAs<QSplitter>(this))
        s->setSizes({first, second});
}

void Splitter::setStretch(int index, int factor)
{
    if (auto* s = widgetAs<QSplitter>(this))
        s->setStretchFactor(index, factor);
}

std::vector<int> Splitter::getSizes() const
{
    std::vector<int> out;
    if (auto* s = widgetAs<QSplitter>(this))
        for (int v : s->sizes())
            out.push_back(v);
    return out;
}

// SpinButton

bool SpinButton::create(Window* parent, int id, const Rect& rect, Style style)
{
    if (hasWindow())
        return false;
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    WindowImpl* impl = detail::bind(*this, box, parent, id, rect, style, cls::UpDown);
    // Up comes first and so lies on top in the vertical layout.
    for (int delta : {+1, -1}) {
        auto* arrow = new QToolButton(box);
        arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        // A held arrow emits clicked again and again, so the value keeps running.
        arrow->setAutoRepeat(true);
        // The focus stays where it was, for instance in the edit whose number is being changed.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        arrow->setObjectName(delta > 0 ? "up" : "down");
        layout->addWidget(arrow);
        QObject::connect(arrow, &QToolButton::clicked, impl, [impl, delta] {
            // The notification goes out before the step, so a handler that calls getPos still gets
            // the old value.
            impl->notify(UDN_DELTAPOS, delta);
            if (auto* spin = dynamic_cast<SpinButton*>(impl->owner()))
                spin->stepBy(delta);
        });
    }
    return true;
}

// Accepts the bounds in either order. The position is brought into the range, but the buddy's text
// stays as it is until the next setPos.
void SpinButton::setRange(int lower, int upper)
{
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
    m_position = std::clamp(m_position, m_lower, m_upper);
}

void SpinButton::getRange(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

// Looked up by its id at each use, so the buddy may be created after the spin button or go away
// before it. Id 0 means that there is none.
Window* SpinButton::buddy() const
{
    Window* parent = m_buddyId ? getParent() : nullptr;
    return parent ? parent->getItem(m_buddyId) : nullptr;
}

void SpinButton::setPos(int position)
{
    m_position = std::clamp(position, m_lower, m_upper);
    if (Window* b = buddy())
        b->setText(std::to_string(m_position));
}

// The buddy's text counts before the stored position, because the user may have typed there since
// the last setPos.
int SpinButton::getPos() const
{
    const Window* b = buddy();
    if (!b)
        return m_position;
    const std::string text = b->getText();
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // No digits were read, as with an empty text, so the last set position is used. A text such as
    // "12abc" reads as 12.
    if (end == text.c_str())
        return m_position;
    // In a range of 0 to 100, a typed 250 answers 100. The text itself and m_position are not
    // changed.
    return static_cast<int>(std::clamp<long>(value, m_lower, m_upper));
}

void SpinButton::stepBy(int delta)
{
    if (!buddy())
        return;
    // In 0 to 10 with m_wrap, one step up from 10 gives 11 and goes to 0, one down from 0 goes to
    // 10. Without m_wrap the step is dropped and the buddy's text stays.
    const int next = getPos() + delta;
    if (next >= m_lower && next <= m_upper)
        setPos(next);
    else if (m_wrap)
        setPos(next > m_upper ? m_lower : m_upper);
}

// TabControl

bool TabControl::create(Window* parent, int id, const Rect& rect)
{
    if (hasWindow())
        return false;
    // A bare row of tabs without pages; the program places its own windows in the area that
    // getDisplayRect answers.
    auto* tabs = new QTabBar;
    tabs->setExpanding(false);
    tabs->setDrawBase(true);
    WindowImpl* impl = detail::bind(*this, tabs, parent, id, rect, WS_CHILD | WS_VISIBLE | WS_TABSTOP, cls::Tab);
    QObject::connect(tabs, &QTabBar::currentChanged, impl, [impl](int) {
        // currentChanged also fires when the program inserts, removes or selects tabs, so those
        // calls hold a ProgramChange and the user's choice alone is reported.
        if (!impl->programChange)
            impl->notify(TCN_SELCHANGE);
    });
    return true;
}

int TabControl::insertItem(int index, std::string_view utf8)
{
    auto* t = widgetAs<QTabBar>(this);
    if (!t)
        return -1;
    ProgramChange change(m_impl);
    // Qt appends the tab if the index is out of range and returns the place it got. The first tab
    // becomes current by itself.
    return t->insertTab(index, detail::mnemonicText(utf8));
}

void TabControl::deleteAllItems()
{
    auto* t = widgetAs<QTabBar>(this);
    if (!t)
        return;
    ProgramChange change(m_impl);
    // Taken from the end, so the remaining indices don't shift.
    while (t->count() > 0)
        t->removeTab(t->count() - 1);
}

void TabControl::setItemImage(int index, const Image& image)
{
    if (auto* t = widgetAs<QTabBar>(this))
        t->setTabIcon(index, image.isEmpty() ? QIcon() : QIcon(QPixmap::fromImage(detail::qimage(image))));
}

int TabControl::getCurSel() const
{
    auto* t = widgetAs<QTabBar>(this);
    return t ? t->currentIndex() : -1;
}

// Returns the tab that was current before, unlike the lists' setCurSel, which answers the new
// index.
int TabControl::setCurSel(int index)
{
    auto* t = widgetAs<QTabBar>(this);
    if (!t)
        return -1;
    ProgramChange change(m_impl);
    const int previous = t->currentIndex();
    t->setCurrentIndex(index);
    return previous;
}

int TabControl::getItemCount() const
{
    auto* t = widgetAs<QTabBar>(this);
    return t ? t->count() : 0;
}

Rect TabControl::getDisplayRect() const
{
    auto* t = widgetAs<QTabBar>(this);
    if (!t)
        return {};
    // A control 300 high whose tabs want 28 leaves a rectangle starting at 28 and 272 high. If the
    // control is lower than its tabs, the height is 0 and not negative.
    return Rect::fromSize(0, t->sizeHint().height(), t->width(), std::max(0, t->height() - t->sizeHint().height()));
}

} // namespace ui
