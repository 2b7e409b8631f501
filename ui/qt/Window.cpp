/*
 * Implements the window base class on top of a QWidget held by a WindowImpl binding. Most methods
 * first ask hasWindow and then forward to the widget, so before creation and after destruction
 * they do nothing or return an empty value. The event handlers near the end are defaults that take
 * no action. Apart from the class, the code keeps top-level windows within the free area of their
 * screen as they show or grow, and manages mouse capture, the application cursor and system
 * colours.
 */
#include "ui/Window.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

#include "ui/Focus.h"
#include "ui/GuiThread.h"
#include "ui/qt/Internal.h"
#include "ui/qt/WindowImpl.h"

namespace ui {

using detail::qs;
using detail::u8;

namespace {

// Remembered here so that currentCursor can answer even when no application object exists.
Cursor g_cursor = Cursor::Arrow;

// Where on the free area a length starting at `at` fits, as near as can be.
int fittedStart(int at, int length, int areaStart, int areaLength)
{
    // The start of the area wins over its end. On an area from 0 to 1920, a length of 400 at 1800
    // moves to 1520; a length of 2000 gives -80 and is raised to 0, so the left or top edge stays
    // in view.
    return std::max(areaStart, std::min(at, areaStart + areaLength - length));
}

// Every window as it shows: placements come from templates, saved settings
// and centring over a parent, none of which knows the screen of now.
class FreeAreaKeeper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            if (auto* w = static_cast<QWidget*>(watched); w->isWindow())
                detail::keepInsideFreeArea(w);
        // The show event is only observed and goes on to the window.
        return false;
    }
};

} // namespace

namespace detail {

void keepInsideFreeArea(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    // These types are left exactly where they were placed.
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen)
        return;
    // In these states the size does not follow the normal geometry, and fitting would disturb it.
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QRect frame = window->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    // screenAt finds nothing when the centre lies off every screen, as with a position saved for a
    // monitor since removed. The window's own screen and then the primary one take over.
    if (!screen)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    // The frame a window manager adds stays on the screen too.
    const QSize decoration = frame.size() - window->size();
    // The minimum size is applied last and so wins over the area. With an area of 1920 by 1040 and
    // a frame adding 16 by 39, a window of 1000 by 1100 shrinks to 1000 by 1001.
    const QSize fitted = window->size().boundedTo(area.size() - decoration).expandedTo(window->minimumSize());
    if (fitted != window->size()) {
        window->resize(fitted);
        // The frame is worked out rather than read again, so the position below is based on the
        // new size.
        frame.setSize(fitted + decoration);
    }
    const QPoint at(fittedStart(frame.left(), frame.width(), area.left(), area.width()),
                    fittedStart(frame.top(), frame.height(), area.top(), area.height()));
    if (at != frame.topLeft())
        window->move(at);
}

void keepWindowsInsideFreeArea()
{
    static QPointer<QObject> keeper;
    // The keeper is a child of the application and dies with it. The QPointer then turns null, so
    // a later application gets a new keeper, while repeated calls install only one. Before an
    // application exists the call has no effect.
    if (keeper || !QApplication::instance())
        return;
    keeper = new FreeAreaKeeper;
    keeper->setParent(QApplication::instance());
    QApplication::instance()->installEventFilter(keeper);
}

} // namespace detail

Window::Window() = default;

Window::~Window()
{
    if (m_impl) {
        detail::WindowImpl* impl = m_impl;
        // Cleared before the widget goes, so that anything called back during its destruction
        // finds no window. Unlike destroyWindow, the destructor does not call onDestroy: the
        // derived part of the object is already gone.
        m_impl = nullptr;
        impl->destroyWidget();
    }
}

bool Window::hasWindow() const
{
    return m_impl && m_impl->widget();
}

void Window::destroyWindow()
{
    if (!m_impl)
        return;
    detail::WindowImpl* impl = m_impl;
    m_impl = nullptr;
    impl->destroyWidget();
    // Runs last, when hasWindow is already false; a handler can no longer ask the widget for
    // anything. A second destroyWindow returns early and does not get here.
    onDestroy();
}

int Window::getId() const
{
    return m_impl ? m_impl->id : 0;
}

void Window::setId(int id)
{
    if (m_impl)
        m_impl->id = id;
}

std::string Window::getClassName() const
{
    return m_impl ? m_impl->className : "";
}

Style Window::getStyle() const
{
    if (!hasWindow())
        return 0;
    // The stored visible and disabled bits may be out of date after show, enable or a change made
    // by Qt, so both are taken from the widget.
    Style s = m_impl->style & ~(WS_VISIBLE | WS_DISABLED);
    // isHidden tells the widget's own flag: a child that was shown inside a hidden parent still
    // counts as visible. The enabled state differs, as Qt reports a child of a disabled parent as
    // disabled.
    if (!m_impl->widget()->isHidden())
        s |= WS_VISIBLE;
    if (!m_impl->widget()->isEnabled())
        s |= WS_DISABLED;
    return s;
}

void Window::modifyStyle(Style remove, Style add)
{
    if (!hasWindow())
        return;
    // A bit named in both sets ends up set, because add is applied after remove. Removing
    // WS_DISABLED therefore enables the widget, and adding it disables it. Of the style bits only
    // these two act on the widget here; the others are just recorded.
    m_impl->style = (m_impl->style & ~remove) | add;
    if ((remove | add) & WS_VISIBLE)
        show((add & WS_VISIBLE) != 0);
    if ((remove | add) & WS_DISABLED)
        enable((add & WS_DISABLED) == 0);
}

std::string Window::getText() const
{
    if (!hasWindow())
        return {};
    // A control with its own getText hook answers first, then a top-level window with its title.
    // Other widgets return the text that setText stored.
    if (m_impl->getText)
        return m_impl->getText();
    QWidget* w = m_impl->widget();
    if (w->isWindow())
        return u8(w->windowTitle());
    return m_impl->text;
}

void Window::setText(std::string_view utf8)
{
    if (!hasWindow())
        return;
    // Stored in each case, also when the hook or the window title takes the text, since a plain
    // child widget has no other place for it.
    m_impl->text = std::string(utf8);
    if (m_impl->setText) {
        m_impl->setText(utf8);
        return;
    }
    QWidget* w = m_impl->widget();
    if (w->isWindow())
        w->setWindowTitle(qs(utf8));
}

bool Window::isEnabled() const
{
    return hasWindow() && m_impl->widget()->isEnabled();
}

void Window::enable(bool on)
{
    if (hasWindow())
        m_impl->widget()->setEnabled(on);
}

bool Window::isVisible() const
{
    return hasWindow() && !m_impl->widget()->isHidden();
}

void Window::show(bool on)
{
    if (hasWindow())
        m_impl->widget()->setVisible(on);
}

void Window::activate()
{
    if (!hasWindow())
        return;
    QWidget* w = m_impl->widget()->window();
    w->raise();
    w->activateWindow();
}

Rect Window::getRect() const
{
    if (!hasWindow())
        return {};
    QWidget* w = m_impl->widget();
    // A top-level window gives its outer frame in screen coordinates, a child its place inside the
    // parent widget.
    return detail::rect(w->isWindow() ? w->frameGeometry() : w->geometry());
}

Rect Window::getClientRect() const
{
    if (!hasWindow())
        return {};
    return detail::rect(m_impl->client()->rect());
}

Rect Window::getScreenRect() const
{
    if (!hasWindow())
        return {};
    QWidget* w = m_impl->widget();
    // This is the widget's own area without a window frame, so for a framed window it is smaller
    // than what getRect gives.
    const QPoint tl = w->mapToGlobal(QPoint(0, 0));
    return Rect::fromSize(tl.x(), tl.y(), w->width(), w->height());
}

void Window::move(const Rect& r)
{
    if (hasWindow())
        m_impl->widget()->setGeometry(detail::qrect(r));
}

void Window::setPosition(Point at)
{
    if (hasWindow())
        m_impl->widget()->move(at.x, at.y);
}

// A hidden window is not fitted here. If keepWindowsInsideFreeArea has been called, that happens
// when it shows.
void Window::resize(Size size)
{
    if (!hasWindow())
        return;
    QWidget* w = m_impl->widget();
    // A window the user may not size is sized by the program all the same,
    // and stays fixed at its new size.
    if (w->isWindow() && w->minimumSize() == w->maximumSize())
        w->setFixedSize(size.cx, size.cy);
    else
        w->resize(size.cx, size.cy);
    // Grown while it shows, it stays on its screen.
    if (w->isWindow() && w->isVisible())
        detail::keepInsideFreeArea(w);
}

Point Window::clientToScreen(Point p) const
{
    if (!hasWindow())
        return p;
    // The point is relative to the client widget, which need not be the window's own widget.
    // Without a window the point comes back unchanged.
    const QPoint g = m_impl->client()->mapToGlobal(QPoint(p.x, p.y));
    return {g.x(), g.y()};
}

Point Window::screenToClient(Point p) const
{
    if (!hasWindow())
        return p;
    const QPoint l = m_impl->client()->mapFromGlobal(QPoint(p.x, p.y));
    return {l.x(), l.y()};
}

void Window::centerOver(const Window* other)
{
    if (!hasWindow())
        return;
    QWidget* w = m_impl->widget();
    QRect area;
    if (other && other->hasWindow()) {
        QWidget* o = other->impl()->widget();
        area = QRect(o->mapToGlobal(QPoint(0, 0)), o->size());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isEmpty())
        return;
    // A parent at 100,100 of 800 by 600 has its centre at 499,399, as QRect counts the last pixel
    // as inside. A window of 300 by 200 then goes to 349,299.
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    // Centred over a parent larger than the screen, or near its edge.
    if (w->isVisible())
        detail::keepInsideFreeArea(w);
}

void Window::setFocus()
{
    if (hasWindow())
        m_impl->widget()->setFocus(Qt::OtherFocusReason);
}

void Window::setFocusable(bool focusable)
{
    if (hasWindow())
        m_impl->widget()->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
}

void leaveAndReturn(Window& window)
{
    QWidget* own = window.hasWindow() ? window.impl()->widget() : nullptr;
    // The widget that holds the focus: the line edit of a combo box, say.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // Nothing happens unless the focus is on this window's widget or somewhere inside it, so the
    // focus is not pulled away from another window.
    if (!own || !focus || (focus != own && !own->isAncestorOf(focus)))
        return;
    // Losing the focus runs whatever handles that event, which may delete the widget. The QPointer
    // is therefore tested again before the focus is given back.
    focus->clearFocus();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

bool Window::hasFocus() const
{
    if (!hasWindow())
        return false;
    // The focus may sit on an inner widget without a wrapper, such as the line edit of a combo
    // box, and then counts for this window. If wrapperAbove names another window, the focus
    // belongs to that one.
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == m_impl->widget() || m_impl->widget()->isAncestorOf(focus))
        && detail::WindowImpl::wrapperAbove(focus) == this;
}

Window* Window::getParent() const
{
    if (!hasWindow())
        return nullptr;
    QWidget* w = m_impl->widget();
    // A dialog is a window of its own but can still have a parent widget, and then its owner is
    // returned. Only a window without one has no parent.
    if (w->isWindow() && !w->parentWidget())
        return nullptr;
    return detail::WindowImpl::wrapperAbove(w->parentWidget());
}

Window* Window::getTopLevel() const
{
    if (!hasWindow())
        return nullptr;
    return detail::WindowImpl::wrapperAbove(m_impl->widget()->window());
}

Window* Window::getItem(int id) const
{
    if (!hasWindow())
        return nullptr;
    // Direct children first, as the program's item look-up finds them.
    const auto direct = m_impl->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* c : direct)
        if (auto* impl = detail::WindowImpl::of(c); impl && impl->owner() && impl->id == id)
            return impl->owner();
    // Then the descendants at any depth, leaving out separate windows such as dialogs, whose ids
    // are their own. If an id occurs twice, the first match is returned.
    const auto all = m_impl->widget()->findChildren<QWidget*>();
    for (QWidget* c : all)
        if (auto* impl = detail::WindowImpl::of(c); impl && impl->owner() && impl->id == id && !c->isWindow())
            return impl->owner();
    return nullptr;
}

std::vector<Window*> Window::getChildren() const
{
    std::vector<Window*> out;
    if (!hasWindow())
        return out;
    // Widgets without a wrapper, such as those Qt adds for its own use, are left out, and so are
    // grandchildren.
    for (QWidget* c : m_impl->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* impl = detail::WindowImpl::of(c); impl && impl->owner())
            out.push_back(impl->owner());
    return out;
}

void Window::setParent(Window* parent)
{
    if (!hasWindow() || m_impl->widget()->isWindow())
        return;
    QWidget* p = detail::parentWidget(parent);
    if (!p)
        return;
    // QWidget::setParent hides the widget, so its visibility is noted before and restored after.
    const bool visible = !m_impl->widget()->isHidden();
    m_impl->widget()->setParent(p);
    m_impl->widget()->setVisible(visible);
}

void Window::setFont(const Font& font)
{
    if (hasWindow())
        m_impl->widget()->setFont(detail::qfont(font));
}

Font Window::getFont() const
{
    return hasWindow() ? detail::font(m_impl->widget()->font()) : Font{};
}

Size Window::textExtent(std::string_view utf8) const
{
    if (!hasWindow())
        return {};
    return detail::textSize(QFontMetrics(m_impl->widget()->font()), utf8);
}

void Window::setToolTip(std::string_view utf8)
{
    if (hasWindow())
        m_impl->widget()->setToolTip(qs(utf8));
}

void Window::setIcon(const Image& image)
{
    if (hasWindow())
        m_impl->widget()->setWindowIcon(QIcon(QPixmap::fromImage(detail::qimage(image))));
}

void Window::setBackground(Color c)
{
    if (!hasWindow())
        return;
    QWidget* w = m_impl->widget();
    QPalette pal = w->palette();
    if (c.a == 0) {
        // A fully transparent colour means back to the default. This replaces the whole palette,
        // including colours from setTextColor, which must be set again if they are to stay.
        pal = QApplication::palette(w);
        w->setAutoFillBackground(false);
    } else {
        pal.setColor(QPalette::Window, detail::qcolor(c));
        // Widgets fill themselves from different roles: entry fields and lists use Base, buttons
        // use Button and plain widgets Window. All three are set so that the colour works for each
        // kind.
        pal.setColor(QPalette::Base, detail::qcolor(c));
        pal.setColor(QPalette::Button, detail::qcolor(c));
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

void Window::setTextColor(Color c)
{
    if (!hasWindow())
        return;
    QWidget* w = m_impl->widget();
    QPalette pal = w->palette();
    const QColor q = c.a == 0 ? QApplication::palette(w).color(QPalette::WindowText) : detail::qcolor(c);
    pal.setColor(QPalette::WindowText, q);
    pal.setColor(QPalette::Text, q);
    pal.setColor(QPalette::ButtonText, q);
    w->setPalette(pal);
}

void Window::invalidate()
{
    // Queues a repaint, and several calls in a row can merge into one; updateNow paints before it
    // returns.
    if (hasWindow())
        m_impl->widget()->update();
}

void Window::updateNow()
{
    if (hasWindow())
        m_impl->widget()->repaint();
}

void Window::setRedraw(bool on)
{
    if (hasWindow())
        m_impl->widget()->setUpdatesEnabled(on);
}

void Window::setPaintMode(PaintMode mode)
{
    if (m_impl)
        m_impl->paintMode = mode;
}

void Window::setCursor(Cursor cursor)
{
    if (hasWindow())
        m_impl->widget()->setCursor(QCursor(detail::qtCursor(cursor)));
}

void Window::setTimer(int id, int intervalMs)
{
    if (m_impl)
        m_impl->setTimer(id, intervalMs);
}

void Window::killTimer(int id)
{
    if (m_impl)
        m_impl->killTimer(id);
}

bool Window::postMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hasWindow())
        return false;
    // The binding goes with the widget; whoever owns it then takes the message.
    QPointer<detail::WindowImpl> target(m_impl);
    // The message is handled later, so the result of onMessage is lost and the return value tells
    // only what the post itself reported. If the widget has gone by then, the target is null and
    // the message is dropped.
    return GuiThread::post([target, message, wParam, lParam] {
        if (target && target->owner())
            target->owner()->onMessage(message, wParam, lParam);
    });
}

void Window::notifyParent(int code, int row, int col, std::string_view text)
{
    if (m_impl)
        m_impl->notify(code, row, col, text);
}

bool Window::sendCommand(int id, CommandSource source)
{
    // Calls this window's own handler at once and returns its answer; nothing is queued.
    return onCommand(id, source);
}

Image Window::grab() const
{
    if (!hasWindow())
        return {};
    return detail::image(m_impl->widget()->grab().toImage());
}

bool Window::onNotify(const Notification&)
{
    return false;
}

bool Window::onCommand(int, CommandSource)
{
    return false;
}

bool Window::onKey(const KeyEvent&)
{
    return false;
}

bool Window::onMouse(const MouseEvent&)
{
    return false;
}

bool Window::onContextMenu(Point)
{
    return false;
}

void Window::onFocus(bool) {}

void Window::onTimer(int) {}

LRESULT Window::onMessage(UINT, WPARAM, LPARAM)
{
    return 0;
}

void Window::onSize(int, int, int) {}

void Window::onPaint(Painter&) {}

bool Window::onClose()
{
    return true;
}

void Window::onDestroy() {}

bool Window::onReflect(const Notification&)
{
    return false;
}

void Window::onEnable(bool) {}

void Window::onShowWindow(bool) {}

void setCapture(Window* window)
{
    if (window && window->hasWindow())
        window->impl()->widget()->grabMouse();
}

void releaseCapture()
{
    // Releases whichever widget of the application holds the mouse, not only one captured through
    // setCapture.
    if (QWidget* w = QWidget::mouseGrabber())
        w->releaseMouse();
}

Cursor currentCursor()
{
    return g_cursor;
}

void setAppCursor(Cursor cursor)
{
    g_cursor = cursor;
    if (!QGuiApplication::instance())
        return;
    if (cursor == Cursor::Arrow) {
        // Qt keeps override cursors on a stack, and the arrow empties it, including entries pushed
        // elsewhere. Any other cursor replaces the top entry if there is one, so repeated calls do
        // not pile up and one arrow call ends them.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(QCursor(detail::qtCursor(cursor)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(detail::qtCursor(cursor)));
    }
}

Color systemColor(SystemColor which)
{
    // Without an application a default palette is used, so a colour can be asked for early.
    const QPalette pal = QGuiApplication::instance() ? QApplication::palette() : QPalette();
    switch (which) {
    case SystemColor::ButtonFace:
        return detail::color(pal.color(QPalette::Button));
    case SystemColor::Window:
        return detail::color(pal.color(QPalette::Base));
    case SystemColor::WindowText:
        return detail::color(pal.color(QPalette::WindowText));
    case SystemColor::Highlight:
        return detail::color(pal.color(QPalette::Highlight));
    case SystemColor::HighlightText:
        return detail::color(pal.color(QPalette::HighlightedText));
    case SystemColor::GrayText:
        // Taken from the disabled group, as the normal Text colour is that of usable text.
        return detail::color(pal.color(QPalette::Disabled, QPalette::Text));
    case SystemColor::ButtonShadow:
        return detail::color(pal.color(QPalette::Dark));
    }
    return {};
}

} // namespace ui
