/*
 * Ties each window wrapper to its Qt widget and converts values between the two sides. bind()
 * creates a WindowImpl as a child object of the widget and installs it as an event filter, so the
 * widget's events run through eventFilter and dispatch to the wrapper's hooks, then to the
 * control's own filter if no hook consumed them. Notifications go from notify() to the control's
 * wrapper first and then up its parents. Wrapper and binding point at each other and a hook may
 * destroy either, so m_owner and a QPointer to the binding are tested again after calls out.
 */
#include "ui/qt/WindowImpl.h"

#include <string_view>

#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>

#include <cstring>

namespace ui::detail {

namespace {

constexpr const char* kImplProperty = "quorlaImpl";

struct KeyPair {
    int vk;
    int qt;
};

const KeyPair kKeys[] = {
    {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},       {VK_RETURN, Qt::Key_Return},
    {VK_SHIFT, Qt::Key_Shift},    {VK_CONTROL, Qt::Key_Control}, {VK_MENU, Qt::Key_Alt},
    {VK_ESCAPE, Qt::Key_Escape},  {VK_SPACE, Qt::Key_Space},   {VK_PRIOR, Qt::Key_PageUp},
    {VK_NEXT, Qt::Key_PageDown},  {VK_END, Qt::Key_End},       {VK_HOME, Qt::Key_Home},
    {VK_LEFT, Qt::Key_Left},      {VK_UP, Qt::Key_Up},         {VK_RIGHT, Qt::Key_Right},
    {VK_DOWN, Qt::Key_Down},      {VK_INSERT, Qt::Key_Insert}, {VK_DELETE, Qt::Key_Delete},
    {VK_F1, Qt::Key_F1},          {VK_F2, Qt::Key_F2},         {VK_F5, Qt::Key_F5},
    {VK_ADD, Qt::Key_Plus},       {VK_SUBTRACT, Qt::Key_Minus},
};

// Positions in the client coordinates of the wrapper, also for events of an
// inner widget it watches (a scroll area's viewport).
MouseEvent mouseOf(const QMouseEvent* e, MouseEvent::Kind kind, QObject* watched, QWidget* client, QWidget* widget)
{
    MouseEvent m;
    m.kind = kind;
    QPoint at = e->position().toPoint();
    if (auto* from = qobject_cast<QWidget*>(watched)) {
        // Events from the client or from inside it are mapped to the client, others to the widget.
        // With an inner edit at (3, 2) in its combo box and no separate client, a click at (10, 5)
        // in the edit is reported as (13, 7).
        QWidget* to = client && (from == client || client->isAncestorOf(from)) ? client : widget;
        if (to && from != to && to->isAncestorOf(from))
            at = from->mapTo(to, at);
    }
    m.pos = {at.x(), at.y()};
    // Numbers are 1 left, 2 right, 3 middle. A move carries no button in Qt and so also reads as
    // 1; look at the kind before the button.
    m.button = e->button() == Qt::RightButton ? 2 : e->button() == Qt::MiddleButton ? 3 : 1;
    m.modifiers = modifiersOf(e->modifiers());
    return m;
}

} // namespace

QString qs(std::string_view utf8)
{
    // The size is passed because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string u8(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

QRect qrect(const Rect& r)
{
    // QRect's right() and bottom() are one less than left + width and top + height, so both
    // conversions go by origin and size and leave the far edges alone.
    return QRect(r.left, r.top, r.width(), r.height());
}

Rect rect(const QRect& r)
{
    return Rect::fromSize(r.x(), r.y(), r.width(), r.height());
}

QColor qcolor(Color c)
{
    return QColor(c.r, c.g, c.b, c.a);
}

Color color(const QColor& c)
{
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue()), static_cast<std::uint8_t>(c.alpha())};
}

QFont qfont(const Font& f)
{
    QFont q(qs(f.face));
    // A pixel size wins over a point size; with neither set the font gets 8 points.
    if (f.pixelSize > 0)
        q.setPixelSize(f.pixelSize);
    else
        q.setPointSize(f.pointSize > 0 ? f.pointSize : 8);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    return q;
}

Font font(const QFont& q)
{
    Font f;
    f.face = u8(q.family());
    f.pointSize = q.pointSize();
    f.bold = q.bold();
    f.italic = q.italic();
    f.underline = q.underline();
    return f;
}

QImage qimage(const Image& image)
{
    return image.data() ? image.data()->image : QImage();
}

Image image(const QImage& q)
{
    auto d = std::make_shared<Image::Data>();
    d->image = q;
    return Image(d);
}

int qtKey(int vk)
{
    for (const KeyPair& k : kKeys)
        if (k.vk == vk)
            return k.qt;
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return vk; // the toolkit's keys of letters and digits are their codes
    return vk;
}

int vkOf(int key)
{
    for (const KeyPair& k : kKeys)
        if (k.qt == key)
            return k.vk;
    // The keypad's Enter and Shift+Tab have key codes of their own in Qt; both are folded into the
    // plain key, and Shift is still seen in the modifiers.
    if (key == Qt::Key_Enter)
        return VK_RETURN;
    if (key == Qt::Key_Backtab)
        return VK_TAB;
    if (key >= 'a' && key <= 'z')
        return key - 'a' + 'A';
    // Punctuation keys: their codes would read as VK_DELETE (".") and the
    // other navigation keys; they are the keys of a US keyboard instead.
    static const char* const kShiftedDigits = ")!@#$%^&*(";
    // Both bounds matter to strchr: asked for 0 it would find the terminator and give '0' + 10,
    // and it narrows larger Qt codes to one char, which could match by the low byte.
    if (key > 0 && key < 128) {
        // The place in the string is the digit on the same key: "@" stands at index 2 and gives
        // '2'.
        if (const char* d = std::strchr(kShiftedDigits, key))
            return '0' + static_cast<int>(d - kShiftedDigits);
        switch (key) {
        case ';': case ':': return 0xBA;
        case '=': case '+': return 0xBB;
        case ',': case '<': return 0xBC;
        case '-': case '_': return 0xBD;
        case '.': case '>': return 0xBE;
        case '/': case '?': return 0xBF;
        case '`': case '~': return 0xC0;
        case '[': case '{': return 0xDB;
        case '\\': case '|': return 0xDC;
        case ']': case '}': return 0xDD;
        case '\'': case '"': return 0xDE;
        default: break;
        }
    }
    // Digits and capital letters have the same codes on both sides and fall through to here
    // unchanged.
    return key;
}

unsigned modifiersOf(Qt::KeyboardModifiers m)
{
    unsigned r = 0;
    if (m & Qt::ShiftModifier)
        r |= MOD_SHIFT;
    if (m & Qt::ControlModifier)
        r |= MOD_CONTROL;
    if (m & Qt::AltModifier)
        r |= MOD_ALT;
    return r;
}

Qt::KeyboardModifiers qtModifiers(unsigned mods)
{
    Qt::KeyboardModifiers m;
    if (mods & MOD_SHIFT)
        m |= Qt::ShiftModifier;
    if (mods & MOD_CONTROL)
        m |= Qt::ControlModifier;
    if (mods & MOD_ALT)
        m |= Qt::AltModifier;
    return m;
}

Qt::CursorShape qtCursor(Cursor c)
{
    switch (c) {
    case Cursor::Wait:
        return Qt::WaitCursor;
    case Cursor::IBeam:
        return Qt::IBeamCursor;
    case Cursor::Cross:
        return Qt::CrossCursor;
    case Cursor::SizeAll:
        return Qt::SizeAllCursor;
    case Cursor::Hand:
        return Qt::PointingHandCursor;
    case Cursor::Arrow:
        break;
    }
    return Qt::ArrowCursor;
}

QString mnemonicText(std::string_view utf8)
{
    return qs(utf8); // the toolkit reads "&" and "&&" as the program wrote them
}

QString plainText(std::string_view utf8)
{
    QString in = qs(utf8);
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // An "&" at the very end has nothing to mark and stays. "Save && E&xit" becomes "Save &
        // Exit".
        if (in[i] == QLatin1Char('&') && i + 1 < in.size()) {
            ++i; // "&x" shows x, "&&" shows one "&"
        }
        out += in[i];
    }
    return out;
}

WindowImpl::WindowImpl(Window* owner, QWidget* widget, int id_, Style style_, const char* className_)
    : QObject(widget), id(id_), style(style_), className(className_), m_owner(owner), m_widget(widget)
{
    // The pointer is kept as an integer in a dynamic property, which lets of() find the binding
    // from a plain QObject. A second binding on the same widget would overwrite the first one
    // here.
    widget->setProperty(kImplProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    widget->installEventFilter(this);
}

WindowImpl::~WindowImpl()
{
    for (const auto& t : m_timers)
        QObject::killTimer(t.second);
    // Both links are cut before the wrapper is deleted or told, so that neither its destructor nor
    // onDestroy can come back through them to this half-destroyed object.
    Window* owner = m_owner;
    m_owner = nullptr;
    if (!owner)
        return;
    owner->m_impl = nullptr;
    // A wrapper owned by the widget ends with it and gets no onDestroy from here; another one
    // outlives the widget and is told. After release() or destroyWidget() the owner is null and
    // neither happens.
    if (m_ownedByWidget) {
        delete owner;
    } else {
        owner->onDestroy();
    }
}

WindowImpl* WindowImpl::of(const QObject* widget)
{
    if (!widget)
        return nullptr;
    const QVariant v = widget->property(kImplProperty);
    return v.isValid() ? reinterpret_cast<WindowImpl*>(v.value<quintptr>()) : nullptr;
}

Window* WindowImpl::wrapperAbove(const QWidget* widget)
{
    // A binding whose owner was released is passed over, and the search goes on with the widget's
    // parent.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (WindowImpl* impl = of(w))
            if (impl->owner())
                return impl->owner();
    }
    return nullptr;
}

void WindowImpl::watch(QObject* inner)
{
    // The inner widget's events arrive in the same filter with another watched object; dispatch
    // compares it with m_widget where only the widget's own event counts.
    if (inner)
        inner->installEventFilter(this);
}

void WindowImpl::setOwner(Window* owner, bool ownedByWidget)
{
    m_owner = owner;
    m_ownedByWidget = ownedByWidget;
}

void WindowImpl::notify(int code, int row, int col, std::string_view text, std::intptr_t param)
{
    if (!m_owner)
        return;
    Notification n;
    n.id = id;
    n.code = code;
    n.row = row;
    n.col = col;
    n.text = std::string(text);
    n.source = m_owner;
    n.param = param;
    QPointer<WindowImpl> self(this);
    // The control's own wrapper may take the notification before its parents see it. The handler
    // may also have destroyed the binding, so self has to be tested before m_owner is read.
    if (m_owner->onReflect(n) || !self || !m_owner)
        return;
    // Up to the first top-level window: a dialog's controls report to the
    // dialog, never past it to its owner.
    for (Window* p = m_owner->getParent(); p; p = p->getParent()) {
        // The test for a top-level window comes after the call, so the top-level window still gets
        // the notification itself.
        if (p->onNotify(n))
            return;
        if (p->hasWindow() && p->impl()->widget()->isWindow())
            return;
    }
}

void WindowImpl::setTimer(int timerId, int ms)
{
    // Setting a running id replaces its timer; without this the old one would go on firing with no
    // entry in the map to stop it by.
    killTimer(timerId);
    // An interval of 0 would fire on every pass of the event loop, so 1 ms is the least. A result
    // of 0 means that no timer was started, and nothing is recorded.
    const int qid = QObject::startTimer(ms > 0 ? ms : 1);
    if (qid)
        m_timers[timerId] = qid;
}

void WindowImpl::killTimer(int timerId)
{
    auto it = m_timers.find(timerId);
    if (it == m_timers.end())
        return;
    QObject::killTimer(it->second);
    m_timers.erase(it);
}

void WindowImpl::destroyWidget()
{
    // The owner stays; the widget (and this binding with it) goes.
    m_owner = nullptr;
    // A child window hides first, so that the activation (and a maximised
    // state) go to the child used before it, as when it is closed.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(m_widget.data()); sub && sub->isVisible())
        sub->hide();
    // With the owner already null, the destructor leaves the wrapper alone: no onDestroy, no
    // delete, and its m_impl is not reset here. The delete takes this object along, so no member
    // may be touched after it.
    delete m_widget.data();
}

bool WindowImpl::dispatchPaint(QObject* watched, QEvent* event)
{
    // The event sent below comes back through this same filter; m_painting lets it pass to the
    // widget then, where it would otherwise recurse.
    if (m_painting || paintMode == PaintMode::Default || !m_owner)
        return false;
    QWidget* target = qobject_cast<QWidget*>(watched);
    if (!target)
        return false;
    m_painting = true;
    // Sent, not handed to the widget: a list's viewport is painted by its
    // scroll area's filter, which a direct call would pass by.
    if (paintMode == PaintMode::After)
        QCoreApplication::sendEvent(target, event);
    {
        // The scope ends the painting before the filter returns. The wrapped painter is declared
        // second and so goes first, while the QPainter it draws on still exists.
        QPainter painter(target);
        auto wrapped = wrapPainter(painter, target->rect());
        m_owner->onPaint(*wrapped);
    }
    m_painting = false;
    // The event is consumed: in After mode the widget has already painted itself, and in the other
    // custom modes the hook draws in its place.
    return true;
}

void WindowImpl::timerEvent(QTimerEvent* event)
{
    if (!m_owner)
        return;
    for (const auto& t : m_timers) {
        if (t.second == event->timerId()) {
            // Qt reports its own timer id, which is turned back into the program's. The id is
            // copied and the loop left right after the hook, since t and the iterator may be
            // invalid by then.
            const int programId = t.first;
            m_owner->onTimer(programId); // may kill or restart timers
            return;
        }
    }
}

bool WindowImpl::eventFilter(QObject* watched, QEvent* event)
{
    Window* owner = m_owner;
    if (!owner)
        return false;
    // If the binding is gone after the hooks, its widget may be gone too; returning true then
    // keeps Qt from delivering the event to it.
    QPointer<WindowImpl> self(this);
    if (dispatch(owner, watched, event))
        return true;
    // The hooks may have destroyed the window.
    if (!self)
        return true;
    // A hook may have released the wrapper while the widget lives on, so the member is read again
    // instead of the local owner.
    return m_owner && filter && filter(watched, event);
}

bool WindowImpl::dispatch(Window* owner, QObject* watched, QEvent* event)
{
    // Key, mouse and context menu hooks decide by their result whether the event is consumed.
    // Focus, size, enable and show hooks are only told, and false lets the widget handle the event
    // as well.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(event);
        KeyEvent k;
        k.key = vkOf(ke->key());
        k.modifiers = modifiersOf(ke->modifiers());
        k.text = u8(ke->text());
        k.release = event->type() == QEvent::KeyRelease;
        return owner->onKey(k);
    }
    case QEvent::MouseButtonPress:
        return owner->onMouse(mouseOf(static_cast<QMouseEvent*>(event), MouseEvent::Press, watched, client(), widget()));
    case QEvent::MouseButtonRelease:
        return owner->onMouse(mouseOf(static_cast<QMouseEvent*>(event), MouseEvent::Release, watched, client(), widget()));
    case QEvent::MouseButtonDblClick:
        return owner->onMouse(mouseOf(static_cast<QMouseEvent*>(event), MouseEvent::DoubleClick, watched, client(), widget()));
    case QEvent::MouseMove:
        return owner->onMouse(mouseOf(static_cast<QMouseEvent*>(event), MouseEvent::Move, watched, client(), widget()));
    case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(event);
        // This position is in screen coordinates, unlike those of the mouse events above.
        return owner->onContextMenu({ce->globalPos().x(), ce->globalPos().y()});
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const bool gained = event->type() == QEvent::FocusIn;
        QPointer<WindowImpl> self(this);
        owner->onFocus(gained);
        // An edit or a combo box tells its parent, as the program's dialogs
        // check a field when it is left; later, from the event loop, because
        // the focus also moves while windows are torn down.
        const std::string_view kind(className);
        if (self && watched == m_widget.data() && (kind == cls::Edit || kind == cls::ComboBox)) {
            const bool edit = kind == cls::Edit;
            const int code = gained ? (edit ? EN_SETFOCUS : CBN_SETFOCUS) : (edit ? EN_KILLFOCUS : CBN_KILLFOCUS);
            // With this as the context object, the call is dropped if the binding is destroyed
            // before the event loop gets to it.
            QTimer::singleShot(0, this, [this, code] { notify(code); });
        }
        return false;
    }
    case QEvent::Resize:
        // Resizes of watched inner widgets do not count as the window's size, and neither does the
        // widget's own when sizedByViewport is set.
        if (watched == m_widget.data() && !sizedByViewport) {
            auto* re = static_cast<QResizeEvent*>(event);
            const QWidget* w = m_widget.data();
            const int kind = w->isWindow() && w->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
            owner->onSize(kind, re->size().width(), re->size().height());
        }
        return false;
    case QEvent::WindowStateChange:
        // Minimising is taken from the state change, as it need not resize the widget; the size is
        // given as 0 by 0.
        if (watched == m_widget.data() && m_widget->isMinimized())
            owner->onSize(SIZE_MINIMIZED, 0, 0);
        return false;
    case QEvent::Paint:
        return dispatchPaint(watched, event);
    case QEvent::EnabledChange:
        if (watched == m_widget.data())
            owner->onEnable(m_widget->isEnabled());
        return false;
    // These come when the widget itself is shown or hidden. Plain Show and Hide events would also
    // come when only an ancestor changes.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (watched == m_widget.data())
            owner->onShowWindow(event->type() == QEvent::ShowToParent);
        return false;
    default:
        return false;
    }
}

QWidget* parentWidget(Window* parent)
{
    if (!parent || !parent->impl())
        return nullptr;
    // Children go into the client, which may be an inner widget. A null result makes the new
    // widget a window of its own in bind().
    return parent->impl()->client();
}

WindowImpl* bind(Window& owner, QWidget* widget, Window* parent, int id, const Rect& r, Style style,
                 const char* className)
{
    if (QWidget* p = parentWidget(parent))
        widget->setParent(p);
    // The binding is made and stored in the wrapper before geometry, enabled state and visibility
    // are set, because those changes can send events that already reach the wrapper's hooks.
    auto* impl = new WindowImpl(&owner, widget, id, style, className);
    WindowImpl::setImplOf(owner, impl);
    // An empty rectangle leaves the widget's geometry as it is.
    if (!r.isEmpty())
        widget->setGeometry(qrect(r));
    if (style & WS_DISABLED)
        widget->setEnabled(false);
    // Comes after setParent(), which hides a widget. A top-level widget is not shown here,
    // whatever its style says.
    if (!widget->isWindow() && widget->parentWidget())
        widget->setVisible((style & WS_VISIBLE) != 0);
    return impl;
}

} // namespace ui::detail
