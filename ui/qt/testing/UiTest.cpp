/*
 * Drives real Qt widgets with mouse and key events as a user would, and reads back what they show,
 * so that tests can work on Window objects alone. Input helpers look up the QWidget behind a
 * Window, choose the widget that takes the event, send it, and mostly end with pump(), so the
 * effects can be read at once. Modal boxes, file dialogs and popup menus are answered by
 * replaceable sinks: a script object installs one when made and puts the former back when
 * destroyed, so nested scripts must end in reverse order. A request beyond the script is counted
 * in g_unexpected and fails the test. The last part compares pictures with reference PNGs,
 * allowing for small shifts in how edges are drawn.
 */
#include "ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "base/GuiThreadCheck.h"
#include "ui/Application.h"
#include "ui/GuiThread.h"
#include "ui/qt/Internal.h"
#include "ui/qt/Services.h"
#include "ui/qt/WindowImpl.h"
#include "ui/qt/testing/Guard.h"

namespace ui::test {

using ui::detail::qs;
using ui::detail::u8;

namespace {

// Shared by the default sinks and the script classes, and kept across tests until
// setUnexpectedCount() sets it anew.
int g_unexpected = 0;

// Null when the Window has no native window. The helpers below then do nothing or return an empty
// value; they do not fail the test themselves.
QWidget* widgetOf(const Window& w)
{
    return w.hasWindow() ? w.impl()->widget() : nullptr;
}

// Mouse events go to the viewport of scroll areas, keys to the focus proxy.
QWidget* mouseTarget(QWidget* w, QPoint& pos)
{
    // pos comes in as a point of w and goes out as a point of the returned widget. A point on a
    // scroll bar or frame lies outside the viewport's geometry and falls through to the child
    // lookup below.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        QWidget* vp = area->viewport();
        if (vp->geometry().contains(pos)) {
            pos = vp->mapFrom(w, pos);
            return vp;
        }
    }
    // A child that WindowImpl::of() knows counts as a Window of its own and is not entered: the
    // event stays with w, and pos stays as it was.
    QWidget* child = w->childAt(pos);
    if (child && !ui::detail::WindowImpl::of(child)) {
        pos = child->mapFrom(w, pos);
        return child;
    }
    return w;
}

// Follows the whole chain of proxies, since a proxy may have one itself. Null is allowed and comes
// back as null, so callers test the result only once.
QWidget* keyTarget(QWidget* w)
{
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

QPoint pointIn(QWidget* w, Point at)
{
    // Both coordinates must be negative to mean the centre: (-1, -1) is the centre, but (-1, 5) is
    // taken as it stands.
    if (at.x < 0 && at.y < 0)
        return w->rect().center();
    return QPoint(at.x, at.y);
}

// Numbers other than 2 and 3 mean the left button.
Qt::MouseButton buttonOf(int b)
{
    return b == 2 ? Qt::RightButton : b == 3 ? Qt::MiddleButton : Qt::LeftButton;
}

} // namespace

namespace detail {

// ADD_FAILURE does not stop the test, so the sink that called this goes on and still has to return
// an answer.
void countUnexpected(const std::string& what)
{
    ++g_unexpected;
    ADD_FAILURE() << "unexpected " << what << " (no script of this test expects it)";
}

// Changes only the number that unexpectedModalCount() gives; failures already recorded stay
// recorded.
void setUnexpectedCount(int count)
{
    g_unexpected = count;
}

void failOffGuiThreadCalls()
{
    guiThreadCheck::setHandler([](const char* what) {
        // One failure per thread and test: the first wrong call says it;
        // the calls inside it would only repeat it.
        thread_local const ::testing::TestInfo* reportedIn = nullptr;
        // Null while no test runs. The first condition below then lets each such call be reported,
        // as there is no test to group the reports by.
        const ::testing::TestInfo* running = ::testing::UnitTest::GetInstance()->current_test_info();
        if (running != nullptr && running == reportedIn)
            return;
        reportedIn = running;
        ADD_FAILURE() << what << ": a widget or GUI-side observer called off the GUI thread";
    });
}

// These are the answers while no script is active, each one that of a user who backs out. A script
// made later keeps the sink it finds here as its previous one and restores it at its end, so these
// must be installed before the first script is made.
void installUnexpectedSinks()
{
    setMessageBoxSink([](const MessageBoxRequest& r) {
        countUnexpected("message box \"" + r.text + "\"");
        return static_cast<int>(IDCANCEL);
    });
    setFileDialogSink([](const FileDialogRequest& r) {
        countUnexpected("file dialog \"" + r.title + "\"");
        return FileDialogResult{};
    });
    setPopupMenuSink([](const Menu&, Point) {
        countUnexpected("popup menu");
        return 0;
    });
    // ModalScript answers false in the same way once its runs are used up, and true when it is
    // going to operate the dialog.
    setModalGuard([](Dialog& d) {
        countUnexpected("modal dialog " + std::to_string(d.getTemplateId()) + " \"" + d.getText() + "\"");
        return false;
    });
}

} // namespace detail

void click(Window& w, Point at, int button, unsigned modifiers)
{
    QWidget* widget = widgetOf(w);
    if (!widget)
        return;
    QPoint pos = pointIn(widget, at);
    // This also turns pos into the target's own coordinates, which the click below is given in.
    QWidget* target = mouseTarget(widget, pos);
    QTest::mouseClick(target, buttonOf(button), ui::detail::qtModifiers(modifiers), pos);
    pump();
}

void doubleClick(Window& w, Point at)
{
    QWidget* widget = widgetOf(w);
    if (!widget)
        return;
    QPoint pos = pointIn(widget, at);
    QWidget* target = mouseTarget(widget, pos);
    // A double click is a click, then the second press as a double click.
    QTest::mouseClick(target, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(target, Qt::LeftButton, {}, pos);
    pump();
}

// Does not pump, and neither does moveTo(): events that the gesture posts stay queued until
// release() or another helper pumps. A test that looks at the state in mid-gesture has to pump
// first.
void press(Window& w, Point at, int button)
{
    if (QWidget* widget = widgetOf(w)) {
        QPoint pos = pointIn(widget, at);
        QTest::mousePress(mouseTarget(widget, pos), buttonOf(button), {}, pos);
    }
}

void moveTo(Window& w, Point at)
{
    if (QWidget* widget = widgetOf(w)) {
        QPoint pos = pointIn(widget, at);
        QTest::mouseMove(mouseTarget(widget, pos), pos);
    }
}

void release(Window& w, Point at, int button)
{
    if (QWidget* widget = widgetOf(w)) {
        QPoint pos = pointIn(widget, at);
        QTest::mouseRelease(mouseTarget(widget, pos), buttonOf(button), {}, pos);
    }
    pump();
}

namespace {

// Clicks the close box of the MDI child: in the menu bar's corner while it
// is maximised, else at the right of its title bar.
void clickCloseBox(QMdiSubWindow* sub)
{
    QStyle* style = sub->style();
    QWidget* target = nullptr;
    QRect box;
    auto* main = qobject_cast<QMainWindow*>(sub->window());
    // For a maximised child Qt moves the window buttons into the corner of the main window's menu
    // bar, so the child has no title bar of its own to click.
    if (sub->isMaximized() && main && main->menuBar()->cornerWidget(Qt::TopRightCorner)) {
        target = main->menuBar()->cornerWidget(Qt::TopRightCorner);
        QStyleOptionComplex opt;
        opt.initFrom(target);
        // The style shares the corner widget out among the buttons named here, so all three must
        // be named for the close box to come out in its real place.
        opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        box = style->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiCloseButton, target);
    } else {
        target = sub;
        QStyleOptionTitleBar opt;
        opt.initFrom(sub);
        opt.subControls = QStyle::SC_All;
        // Flags and state are set before the height is asked for below, because a style may give a
        // tool window a lower title bar.
        opt.titleBarFlags = sub->windowFlags();
        opt.titleBarState = sub->windowState();
        const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
        // The title bar lies inside the frame: with a sub-window 300 wide, a border of 4 and a
        // height of 20 this is x 4, y 4, 292 by 20.
        opt.rect = QRect(border, border, sub->width() - 2 * border, height);
        box = style->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub);
    }
    // As the user's click, it lands on whatever shows there (another child
    // may cover the box); the title bar takes the button the mouse hovers
    // when it is pressed.
    QWidget* top = target->window();
    // The point goes through the coordinates of the top-level window, so that childAt() can tell
    // which widget is really shown there.
    const QPoint at = target->mapTo(top, box.center());
    QWidget* shows = top->childAt(at);
    if (!shows)
        shows = top;
    const QPoint local = shows->mapFrom(top, at);
    // A mouse already there (the last close of a window placed alike) moves
    // no more, and the button would not know it is hovered.
    QTest::mouseMove(shows, local + QPoint(1, 1));
    QTest::mouseMove(shows, local);
    QTest::mouseClick(shows, Qt::LeftButton, {}, local);
}

} // namespace

void closeWindow(Window& w)
{
    QWidget* widget = widgetOf(w);
    if (!widget)
        return;
    // An MDI child is a widget inside the main window. Going on to window() below would close the
    // main window instead.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget)) {
        clickCloseBox(sub);
        pump();
        return;
    }
    // w may be a control: what gets closed is the top-level window around it.
    widget = widget->window();
    // The window system's close reaches the widget as a spontaneous event.
    if (QWindow* handle = widget->windowHandle())
        handle->close();
    else
        widget->close();
    pump();
}

void drag(Window& w, Point from, Point to)
{
    QWidget* widget = widgetOf(w);
    if (!widget)
        return;
    QPoint pos = pointIn(widget, from);
    // Only the start can mean the centre by negative values; the end is always taken literally, as
    // a point of the widget.
    const QPoint delta = QPoint(to.x, to.y) - pos;
    QWidget* target = mouseTarget(widget, pos);
    // The mouse moves on the screen: a target that moves with the drag (a
    // size grip) sees the positions relative to where it is now.
    const QPoint startGlobal = target->mapToGlobal(pos);
    QTest::mousePress(target, Qt::LeftButton, {}, pos);
    // Four even steps, so that the widget sees a movement and not just a jump. Multiplying before
    // dividing makes the last step exact: a delta of 10 gives 3, 5, 8 and 10, as QPoint rounds its
    // quotients.
    for (int i = 1; i <= 4; ++i) {
        const QPoint global = startGlobal + delta * i / 4;
        const QPoint local = target->mapFromGlobal(global);
        // A move has no button of its own, but names the left one as held; that is how a widget
        // tells a drag from hovering.
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        // Pumping at each step lets the target move or resize before the next position is mapped
        // into it.
        pump();
    }
    // Mapped anew, because the last step may have moved the target once more.
    const QPoint end = target->mapFromGlobal(startGlobal + delta);
    QTest::mouseRelease(target, Qt::LeftButton, {}, end);
    pump();
}

namespace {

// The toolkit's key clicks know ASCII only; other characters go as the key
// of their letter (Latin-1) or an unknown key, with their text.
void clickChars(QWidget* widget, const QString& text)
{
    // Each character is sent as a full press and release, so handlers of either event run.
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(widget, ch.toLatin1());
            continue;
        }
        const QChar upper = ch.toUpper();
        // Qt's key codes equal the Latin-1 codes of the capital letters: "é" becomes "É", 0xC9,
        // which is a key. "ÿ" has its capital at U+0178, beyond Latin-1, and goes as the unknown
        // key; its text still arrives.
        const Qt::Key key = upper.unicode() < 256 ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(ch), Qt::NoModifier);
    }
}

} // namespace

// Goes to this window's widget whether or not it has the keyboard focus; typeToFocus() is the one
// that depends on the focus.
void type(Window& w, std::string_view utf8)
{
    if (QWidget* widget = keyTarget(widgetOf(w))) {
        clickChars(widget, qs(utf8));
        pump();
    }
}

void key(Window& w, int vk, unsigned modifiers)
{
    if (QWidget* widget = keyTarget(widgetOf(w))) {
        QTest::keyClick(widget, static_cast<Qt::Key>(ui::detail::qtKey(vk)), ui::detail::qtModifiers(modifiers));
        pump();
    }
}

namespace {

// An open popup (a menu) takes the keys before the focus widget.
QWidget* focusTarget()
{
    // While a menu is open the focus widget is still the one beneath it, so the popup has to be
    // asked for first.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::focusWidget();
}

} // namespace

void typeToFocus(std::string_view utf8)
{
    if (QWidget* widget = focusTarget()) {
        clickChars(widget, qs(utf8));
        pump();
    }
}

// Does nothing when no popup is open and no widget has the focus, for example while none of the
// program's windows is active.
void keyToFocus(int vk, unsigned modifiers)
{
    if (QWidget* widget = focusTarget()) {
        QTest::keyClick(widget, static_cast<Qt::Key>(ui::detail::qtKey(vk)), ui::detail::qtModifiers(modifiers));
        pump();
    }
}

// Events go first and idle work second, so that the idle work sees the state the events left
// behind.
void pump()
{
    Application::processEvents();
    // What was pending is done: the program is idle, as its loop would be
    // before it waits.
    ui::detail::runIdle();
}

// True at once when the condition already holds, even with a timeout of 0. The condition is asked
// up to twice a round, so it should be quick and free of side effects.
bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    // Between looks the loop sleeps until something comes, as the program's
    // own does while it waits for the user, rather than taking the core
    // that the threads it waits for need; the tick looks again at what
    // another thread changes without posting. Each look runs the windows'
    // idle work, so the tick is no quicker than a user would see.
    QTimer tick;
    // The tick also bounds the wait below, which has no time limit of its own: without it a quiet
    // queue would block there and the timeout would not be looked at again.
    tick.start(10);
    while (!done()) {
        // Checked once a round, before the events are handled, so a slow handler can make the call
        // last longer than timeoutMs.
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        GuiThread::pump();
        ui::detail::runIdle();
        // A second look before sleeping: this round's own work may have met the condition, and
        // waiting for another event would only lose time.
        if (done())
            break;
        // Without an application object there is no event loop to wait in, so the thread just
        // sleeps for a moment.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string shownText(const Window& w)
{
    QWidget* widget = widgetOf(w);
    if (!widget)
        return {};
    // displayText() is what is on the screen: a password field gives its mask characters, not what
    // was typed.
    if (auto* e = qobject_cast<QLineEdit*>(widget))
        return u8(e->displayText());
    if (auto* c = qobject_cast<QComboBox*>(widget))
        return u8(c->currentText());
    if (auto* l = qobject_cast<QLabel*>(widget))
        return u8(l->text());
    // The titles of a tab bar come as one string, for example "One|Two|Three".
    if (auto* t = qobject_cast<QTabBar*>(widget)) {
        std::string joined;
        for (int i = 0; i < t->count(); ++i)
            joined += (i ? "|" : "") + u8(t->tabText(i));
        return joined;
    }
    // Only a direct child counts, and isHidden() is true only for a widget hidden itself, so this
    // also works while the parent is not shown.
    if (auto* l = widget->findChild<QLineEdit*>("quorlaLiteral", Qt::FindDirectChildrenOnly); l && !l->isHidden())
        return u8(l->text());
    if (auto* d = widget->findChild<QDateTimeEdit*>())
        return u8(d->text());
    // For the remaining kinds of widget the wrapper's own text stands for what is shown.
    return w.getText();
}

// The point is in the tab bar's own coordinates and can be given to click() with the same window.
Point tabCentre(const Window& tabs, int index)
{
    auto* t = qobject_cast<QTabBar*>(widgetOf(tabs));
    if (!t)
        return {};
    const QPoint c = t->tabRect(index).center();
    return {c.x(), c.y()};
}

Color pixelAt(const Window& w, Point at)
{
    // Takes a new picture of the window at each call; to look at many pixels, grab once and read
    // from that picture.
    return w.grab().pixel(at.x, at.y);
}

Image popupPicture()
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? ui::detail::image(popup->grab().toImage()) : Image();
}

namespace {

QMenuBar* menuBarOf(Window& frame)
{
    auto* main = qobject_cast<QMainWindow*>(widgetOf(frame));
    // QMainWindow creates an empty menu bar on demand, so null means that the window is not a main
    // window, not that it has no menus.
    return main ? main->menuBar() : nullptr;
}

// A click of the left button on the widget at pos, through its window as
// the platform delivers a user's click (the widget's handlers run inside
// the toolkit's own event delivery, as for a user).
void clickThroughWindow(QWidget* w, QPoint pos)
{
    QWidget* top = w->window();
    QWindow* window = top->windowHandle();
    // A top-level widget has no native window before it is first created; there is then nothing to
    // send the click to.
    if (!window)
        return;
    QTest::mouseClick(window, Qt::LeftButton, {}, w->mapTo(top, pos));
    // Handles events only and leaves out pump()'s idle work, which the callers that need it run
    // afterwards.
    QCoreApplication::processEvents();
}

// A click outside the open popups closes them, as the user's would.
void closePopups()
{
    // Nested menus may need more than one click to go. The bound keeps a menu that refuses to
    // close from holding the test here for good.
    for (int i = 0; i < 8; ++i) {
        // Popups that are not menus, such as the list of a combo box, end the loop and stay open.
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        // A little above and to the left of the popup's corner, and so outside it.
        clickThroughWindow(popup, QPoint(-4, -4));
    }
}

// Clicks the entry of the open popup, or puts it under the keyboard's
// cursor and presses Return where the popup scrolled it out of sight.
void clickEntry(QMenu* popup, QAction* a)
{
    const QRect r = popup->actionGeometry(a);
    // The entry must lie wholly within the popup; one that is cut off at the edge is reached by
    // keyboard too.
    if (popup->rect().contains(r)) {
        clickThroughWindow(popup, r.center());
        return;
    }
    QWindow* window = popup->windowHandle();
    if (!window)
        return;
    // One Down per entry is enough to go round the menu once, as the list also counts the
    // separators, which the cursor skips.
    for (int i = 0; i < popup->actions().size() && popup->activeAction() != a; ++i)
        QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Opens a popup of the bar by a click on its title, as the user does; null
// when it did not open.
QMenu* openBarPopup(QMenuBar* bar, QAction* top)
{
    // With a popup open, the click on the bar would go to closing that popup and not to opening
    // this one.
    closePopups();
    clickThroughWindow(bar, bar->actionGeometry(top).center());
    // Read after the click, since handlers that run as the popup opens may change the menu. A
    // title without a menu gives null.
    QMenu* popup = top->menu();
    return popup && popup->isVisible() ? popup : nullptr;
}

// Opens the sub-menu of the open popup's entry by a click on it.
QMenu* openSubMenu(QMenu* popup, QAction* a)
{
    clickEntry(popup, a);
    // The wait is 50 rounds of 5 ms, about a quarter of a second, and ends as soon as the sub-menu
    // shows.
    QMenu* sub = a->menu();
    // It opens after the toolkit's short delay.
    for (int i = 0; i < 50 && sub && !sub->isVisible(); ++i)
        QTest::qWait(5);
    return sub && sub->isVisible() ? sub : nullptr;
}

// Looks through the menu and its sub-menus without opening any. Grayed entries count, so that the
// caller can tell "grayed" from "not there"; entries that are added only on opening are not seen.
bool holds(const QMenu* menu, int id)
{
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        // An entry with a sub-menu is judged by what is in it; its own number is not compared.
        if (a->menu() ? holds(a->menu(), id) : a->data().toInt() == id)
            return true;
    }
    return false;
}

// In the open popup: clicks the command's entry, opening the sub-menus on
// the way. 1: clicked, 0: not there, -1: there but grayed.
int pickIn(QMenu* popup, int id)
{
    for (QAction* a : popup->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (QMenu* sub = a->menu()) {
            // Checked first, so that only the sub-menu on the way to the command is opened.
            if (!holds(sub, id))
                continue;
            QMenu* shown = openSubMenu(popup, a);
            // The search ends in this sub-menu: entries after it are not tried, even when it did
            // not open.
            return shown ? pickIn(shown, id) : 0;
        }
        if (a->data().toInt() != id)
            continue;
        // Kept apart from 0 so that pickMenuItem() stops at a grayed command and does not open the
        // remaining menus.
        if (!a->isEnabled())
            return -1;
        clickEntry(popup, a);
        return 1;
    }
    return 0;
}

} // namespace

// Really opens the popup, so whatever fills or updates it on opening has run before it is read.
// popupIndex counts the hidden titles of the bar too, whereas shownMenuBar() leaves them out; with
// a hidden title the two numberings differ.
std::vector<ShownMenuItem> shownMenu(Window& frame, int popupIndex)
{
    std::vector<ShownMenuItem> items;
    QMenuBar* bar = menuBarOf(frame);
    if (!bar || popupIndex < 0 || popupIndex >= bar->actions().size())
        return items;
    QMenu* popup = openBarPopup(bar, bar->actions()[popupIndex]);
    if (!popup)
        return items;
    // A sub-menu appears as one entry, without its contents. Texts are raw and keep the "&" of the
    // mnemonic.
    for (QAction* a : popup->actions())
        if (!a->isSeparator() && a->isVisible())
            items.push_back({a->data().toInt(), u8(a->text()), a->isEnabled(), a->isChecked()});
    closePopups();
    return items;
}

std::vector<ShownMenuItem> shownToolBar(Window& frame)
{
    std::vector<ShownMenuItem> items;
    auto* main = qobject_cast<QMainWindow*>(widgetOf(frame));
    QToolBar* bar = main ? main->findChild<QToolBar*>("quorlaToolBar") : nullptr;
    if (!bar)
        return items;
    // Idle work may set the buttons' enabled and checked states, so it runs before they are read.
    pump();
    // The text reported for a button here is its tool tip, not its label.
    for (QAction* a : bar->actions())
        if (!a->isSeparator())
            items.push_back({a->data().toInt(), u8(a->toolTip()), a->isEnabled(), a->isChecked()});
    return items;
}

namespace {

// Goes by object name rather than title. Hidden windows are passed over, so one that was closed
// but not deleted is not found.
QWidget* openWindowNamed(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// The bar of the open window, once what was pending is done.
QToolBar* barOf(const char* window, const char* bar)
{
    pump();
    QWidget* w = openWindowNamed(window);
    return w ? w->findChild<QToolBar*>(bar) : nullptr;
}

// These buttons are told apart by their text, so the number is 0 throughout. A null bar, from a
// window that is not open, gives an empty list.
std::vector<ShownMenuItem> shownBar(QToolBar* bar)
{
    std::vector<ShownMenuItem> items;
    if (bar)
        for (QAction* a : bar->actions())
            if (!a->isSeparator())
                items.push_back({0, u8(a->text()), a->isEnabled(), a->isChecked()});
    return items;
}

// The text must match exactly, "&" included, as shownBar() reports it. The first match decides:
// when it is grayed the answer is false and nothing is clicked.
bool clickBarButton(QToolBar* bar, const std::string& text)
{
    if (!bar)
        return false;
    for (QAction* a : bar->actions()) {
        if (u8(a->text()) != text)
            continue;
        QWidget* button = bar->widgetForAction(a);
        if (!button || !a->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        pump();
        return true;
    }
    return false;
}

void keyToWindow(const char* name, int vk, unsigned modifiers)
{
    pump();
    QWidget* window = openWindowNamed(name);
    if (!window)
        return;
    // This is the window's own focus child, which it remembers even while another window is
    // active, so the key arrives without activating the window first.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(ui::detail::qtKey(vk)), ui::detail::qtModifiers(modifiers));
    pump();
}

// These are object names, and must equal the ones the two windows are given where they are made.
constexpr const char* kPreview = "quorlaPrintPreview";
constexpr const char* kHelp = "quorlaHelp";

} // namespace

std::vector<ShownMenuItem> shownPreviewBar() { return shownBar(barOf(kPreview, "quorlaPreviewBar")); }

bool clickPreviewButton(const std::string& text) { return clickBarButton(barOf(kPreview, "quorlaPreviewBar"), text); }

void keyToPreview(int vk, unsigned modifiers) { keyToWindow(kPreview, vk, modifiers); }

std::vector<ShownMenuItem> shownHelpBar() { return shownBar(barOf(kHelp, "quorlaHelpBar")); }

bool clickHelpButton(const std::string& text) { return clickBarButton(barOf(kHelp, "quorlaHelpBar"), text); }

void keyToHelp(int vk, unsigned modifiers) { keyToWindow(kHelp, vk, modifiers); }

namespace {

// Where the page shows the middle of its link of that text, in the
// viewport, scrolled into sight; false when the page has no such link.
bool linkPoint(QTextBrowser* browser, const std::string& linkText, QPoint& at)
{
    // A link is matched fragment by fragment, and a fragment is a run of one format: a link that
    // is partly bold is several fragments and is not found by its whole text.
    const QString wanted = qs(linkText);
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.text() != wanted)
                continue;
            QTextCursor cursor(browser->document());
            // The middle keeps the point away from the link's ends: a link of 9 characters at
            // position 100 puts the cursor at 104.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            // ensureCursorVisible() scrolls to the browser's own cursor, so that one has to be
            // moved first. The page keeps the new cursor and scroll position afterwards.
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            // Taken after the scrolling, as the rectangle is relative to what the viewport shows
            // now. One pixel to the right of the cursor lies on the character after it and not on
            // the border between two.
            const QRect r = browser->cursorRect(cursor);
            at = QPoint(r.left() + 1, r.center().y());
            return true;
        }
    return false;
}

// Through the window system, as a click of the user's comes: a window that a
// modal dialog blocks does not get it.
bool mouseOnHelpLink(const std::string& linkText, bool click)
{
    pump();
    QWidget* window = openWindowNamed(kHelp);
    auto* browser = window ? window->findChild<QTextBrowser*>("quorlaHelpPage") : nullptr;
    QPoint at;
    // linkPoint() runs last in this condition, so the page is scrolled only once window and
    // browser are known to be there.
    if (!browser || !window->windowHandle() || !linkPoint(browser, linkText, at))
        return false;
    const QPoint inWindow = browser->viewport()->mapTo(window, at);
    // The move comes first so that the browser knows it is over the link, as with a real mouse;
    // without a click this is all that pointing means.
    QTest::mouseMove(window->windowHandle(), inWindow);
    if (click)
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
    pump();
    return true;
}

} // namespace

bool clickHelpLink(const std::string& linkText) { return mouseOnHelpLink(linkText, true); }

bool pointAtHelpLink(const std::string& linkText) { return mouseOnHelpLink(linkText, false); }

Image helpPagePicture()
{
    pump();
    QWidget* window = openWindowNamed(kHelp);
    auto* browser = window ? window->findChild<QTextBrowser*>("quorlaHelpPage") : nullptr;
    // The viewport only: frame and scroll bars are not in the picture.
    return browser ? ui::detail::image(browser->viewport()->grab().toImage()) : Image();
}


std::vector<std::string> shownMenuBar(Window& frame)
{
    std::vector<std::string> titles;
    if (QMenuBar* bar = menuBarOf(frame))
        for (QAction* top : bar->actions())
            if (top->isVisible())
                titles.push_back(u8(top->text()));
    return titles;
}

// True only when the entry was clicked. Grayed, not found and "popup did not open" all give false.
bool pickMenuItem(Window& frame, int id, int popupIndex)
{
    QMenuBar* bar = menuBarOf(frame);
    if (!bar)
        return false;
    // The popup that holds it, else each in turn: some fill as they open.
    const QList<QAction*> tops = bar->actions();
    std::vector<QAction*> order;
    // An index limits the search to that one popup; one beyond the bar leaves the list empty and
    // gives false.
    if (popupIndex >= 0) {
        if (popupIndex < tops.size())
            order.push_back(tops[popupIndex]);
    } else {
        // Popups known to hold the command go first, then the others in bar order. With five menus
        // and the command in the third, the order is 3, 1, 2, 4, 5, so as a rule only one is
        // opened.
        for (QAction* top : tops)
            if (top->menu() && holds(top->menu(), id))
                order.push_back(top);
        for (QAction* top : tops)
            if (top->menu() && std::find(order.begin(), order.end(), top) == order.end())
                order.push_back(top);
    }
    for (QAction* top : order) {
        QMenu* popup = openBarPopup(bar, top);
        if (!popup)
            continue;
        const int picked = pickIn(popup, id);
        // Both 1 and -1 end the search; only 0 goes on to the next popup.
        if (picked != 0) {
            closePopups();
            pump();
            return picked > 0;
        }
        closePopups();
    }
    return false;
}

bool clickToolBarButton(Window& frame, int id)
{
    auto* main = qobject_cast<QMainWindow*>(widgetOf(frame));
    QToolBar* bar = main ? main->findChild<QToolBar*>("quorlaToolBar") : nullptr;
    if (!bar)
        return false;
    pump();
    for (QAction* a : bar->actions()) {
        if (a->isSeparator() || a->data().toInt() != id)
            continue;
        QWidget* button = bar->widgetForAction(a);
        // A grayed button cannot be clicked by a user either, so this is reported as false.
        if (!button || !a->isEnabled())
            return false;
        // Goes through the window, so a main window that a modal dialog blocks does not get the
        // click.
        clickThroughWindow(button, button->rect().center());
        pump();
        return true;
    }
    return false;
}

std::string toolTipOf(const Window& w)
{
    QWidget* widget = widgetOf(w);
    return widget ? u8(widget->toolTip()) : std::string();
}

TreeItem findItem(Tree& tree, std::string_view text)
{
    // A stack in place of recursion, so a deep tree does not use up the call stack. Null items may
    // be pushed, also the root of an empty tree; they are dropped when taken off.
    std::vector<TreeItem> open{tree.getRoot()};
    while (!open.empty()) {
        TreeItem i = open.back();
        open.pop_back();
        if (!i)
            continue;
        if (tree.getItemText(i) == text)
            return i;
        open.push_back(tree.getNextSibling(i));
        // Pushed last and so taken first: an item's children are searched before its next sibling.
        // Of several items with the same text, the topmost in the tree is found.
        open.push_back(tree.getChild(i));
    }
    return nullptr;
}

// Further items beside the first root count as well as children of it. A null tree shows nothing.
bool showsBelowRoot(const Tree* tree)
{
    const TreeItem root = tree ? tree->getRoot() : nullptr;
    return root && (tree->getChild(root) || tree->getNextSibling(root));
}

std::string clipboardText()
{
    QClipboard* cb = QGuiApplication::clipboard();
    return cb ? u8(cb->text()) : std::string();
}

void setClipboardText(std::string_view utf8)
{
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(qs(utf8));
}

MessageBoxScript::MessageBoxScript(std::vector<int> answers) : m_answers(std::move(answers))
{
    // The sink holds a pointer to this object, so the script must stay where it is until its
    // destructor has taken the sink out again.
    m_previous = setMessageBoxSink([this](const MessageBoxRequest& r) {
        // Recorded before the answers are looked at, so boxes beyond the script can be examined
        // too. The cursor is taken at the same moment, and the two lists stay in step.
        m_requests.push_back(r);
        m_cursors.push_back(currentCursor());
        if (m_answers.empty()) {
            detail::countUnexpected("message box \"" + r.text + "\" beyond the script");
            return static_cast<int>(IDCANCEL);
        }
        const int answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
    });
}

MessageBoxScript::~MessageBoxScript()
{
    // The former sink goes back first, then the leftovers are checked: three answers for two boxes
    // leave one and fail the test. EXPECT is needed, as an ASSERT returns from the function and
    // cannot be used in a destructor.
    setMessageBoxSink(std::move(m_previous));
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted message box answers were not used";
}

ModalScript::ModalScript(std::function<void(Dialog&)> act, int count) : m_act(std::move(act)), m_count(count)
{
    m_previous = setModalGuard([this](Dialog& d) {
        // The same action serves up to m_count dialogs. The run is counted before the action
        // starts, so a dialog opened from within the action uses up a run of its own.
        if (m_runs >= m_count) {
            detail::countUnexpected("modal dialog " + std::to_string(d.getTemplateId()) + " beyond the script");
            return false;
        }
        ++m_runs;
        Dialog* dialog = &d;
        // A zero timer fires when events are next handled, which is in the dialog's own modal
        // loop: the action finds the dialog open. The timer uses both this object and the dialog,
        // so the script must outlive the modal call.
        QTimer::singleShot(0, [this, dialog] {
            m_act(*dialog);
            pump();
            // A dialog that the action left open would keep its modal loop running and the test
            // would hang, so it is reported and cancelled.
            if (dialog->hasWindow() && dialog->isModal() && dialog->isVisible()) {
                ADD_FAILURE() << "the scripted modal dialog is still open";
                dialog->endDialog(IDCANCEL);
            }
        });
        return true;
    });
}

ModalScript::~ModalScript()
{
    // Does not check for unused runs, unlike the destructors of the other scripts: fewer dialogs
    // than the count do not fail here.
    setModalGuard(std::move(m_previous));
}

FileDialogScript::FileDialogScript(std::vector<FileDialogResult> results) : m_results(std::move(results))
{
    m_previous = setFileDialogSink([this](const FileDialogRequest& r) {
        m_requests.push_back(r);
        // An empty result is also what the default sink gives.
        if (m_results.empty()) {
            detail::countUnexpected("file dialog beyond the script");
            return FileDialogResult{};
        }
        FileDialogResult result = m_results.front();
        // Results are used up from the front, one for each dialog, in the order the test listed
        // them.
        m_results.erase(m_results.begin());
        return result;
    });
}

FileDialogScript::~FileDialogScript()
{
    setFileDialogSink(std::move(m_previous));
    EXPECT_TRUE(m_results.empty()) << "scripted file dialog answers were not used";
}

PopupMenuScript::PopupMenuScript(std::vector<int> picks) : m_picks(std::move(picks))
{
    m_previous = setPopupMenuSink([this](const Menu& menu, Point) {
        m_menus.push_back(menu);
        if (m_picks.empty()) {
            detail::countUnexpected("popup menu beyond the script");
            return 0;
        }
        const int pick = m_picks.front();
        m_picks.erase(m_picks.begin());
        // A click on a grayed entry picks nothing, as a user's does.
        const MenuItem* item = menu.find(pick);
        // Only a grayed entry turns into 0. A number that is not in the menu has no item and is
        // returned as it stands.
        return item && item->grayed ? 0 : pick;
    });
}

PopupMenuScript::~PopupMenuScript()
{
    setPopupMenuSink(std::move(m_previous));
    EXPECT_TRUE(m_picks.empty()) << "scripted popup menu picks were not used";
}

int unexpectedModalCount()
{
    return g_unexpected;
}

// Builds the box straight from the request, without the sinks, so no script is needed and nothing
// is counted.
Image messageBoxPicture(const MessageBoxRequest& request)
{
    std::vector<std::pair<QAbstractButton*, int>> answers;
    auto box = ui::detail::makeMessageBox(request, answers);
    // Not modal, so that no other window is blocked while the box is up for its picture.
    box->setModal(false);
    box->setWindowModality(Qt::NonModal);
    box->show();
    pump();
    // Grabbed after the pump, when the box has been laid out at its final size.
    const Image picture = ui::detail::image(box->grab().toImage());
    box->hide();
    return picture;
}

namespace {

QMessageBox* openMessageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Made from the size because QRect's right edge is the last pixel inside: x 10 and width 100 give
// a right() of 109.
Rect rectOf(const QRect& r) { return Rect::fromSize(r.x(), r.y(), r.width(), r.height()); }

} // namespace

ShownBox shownMessageBox()
{
    pump();
    ShownBox shown;
    QMessageBox* box = openMessageBox();
    if (!box)
        return shown;
    shown.open = true;
    // The frame includes the title bar, and the area below leaves out task bars and the like, so a
    // test can tell whether the whole box is within reach.
    shown.frame = rectOf(box->frameGeometry());
    if (QScreen* screen = box->screen())
        shown.screenArea = rectOf(screen->availableGeometry());
    for (QAbstractButton* button : box->buttons())
        shown.buttons.push_back(u8(button->text().remove('&')));
    const auto* pane = box->findChild<QScrollArea*>("quorlaMessageBoxPane");
    // The pane must also take up more than half of the box: in a box 400 high, 201 counts and 200
    // does not.
    shown.scrolled = pane && pane->isVisible() && pane->widget() && pane->widget()->isVisible()
                     && pane->height() > box->height() / 2;
    return shown;
}

ShownOnScreen shownOnScreen(const Window& window)
{
    pump();
    ShownOnScreen shown;
    QWidget* w = window.hasWindow() ? window.impl()->widget() : nullptr;
    if (!w || !w->isVisible())
        return shown;
    shown.open = true;
    // From here on it is the top-level window: for a control, frame and screen are those of the
    // window around it.
    w = w->window();
    shown.frame = rectOf(w->frameGeometry());
    if (QScreen* screen = w->screen())
        shown.screenArea = rectOf(screen->availableGeometry());
    return shown;
}

ShownPane shownPane(const Window& frame, int pane)
{
    pump();
    ShownPane shown;
    auto* main = frame.hasWindow() ? qobject_cast<QMainWindow*>(frame.impl()->widget()) : nullptr;
    // The panes are found by an object name that ends in their number; a number without a label
    // gives the empty result.
    auto* label = main ? main->statusBar()->findChild<QLabel*>(QStringLiteral("quorlaPane%1").arg(pane)) : nullptr;
    if (!label)
        return shown;
    // The text whole: a pane that breaks it into lines breaks between words.
    const QString whole = QString(label->text()).replace('\n', ' ');
    shown.text = u8(whole);
    shown.width = label->width();
    // The label sets its text in from its frame by half an "x" unless told.
    const int indent = label->indent() >= 0 ? label->indent()
                       : label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance('x') / 2
                                                 : 0;
    // The width the text would need on one line. Frame and margin count on both sides, the indent
    // once: a text of 60 with frame 1, margin 2 and indent 4 needs 60 + 2 + 4 + 4 = 70, to be
    // compared with the label's width.
    shown.textWidth = label->fontMetrics().horizontalAdvance(whole) + 2 * label->frameWidth()
                      + 2 * label->margin() + indent;
    // A pane that breaks its text into lines shows them one under another.
    shown.wraps = label->wordWrap() || label->text().contains('\n');
    shown.height = label->height();
    // With word wrap the height depends on the width, so it is asked for the width the label has
    // now.
    shown.textHeight = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    // Line breaks in the text alone do not show that it fits. Without word wrap the widest line,
    // with the same extras as above, must fit the label, or wraps goes back to false.
    if (shown.wraps && !label->wordWrap()) {
        int widest = 0;
        for (const QString& line : label->text().split('\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        shown.wraps = widest + 2 * label->frameWidth() + 2 * label->margin() + indent <= label->width();
    }
    return shown;
}

bool clickMessageBoxButton(const std::string& text)
{
    pump();
    QMessageBox* box = openMessageBox();
    if (!box || !box->windowHandle() || !box->screen())
        return false;
    for (QAbstractButton* button : box->buttons()) {
        if (u8(button->text().remove('&')) != text)
            continue;
        const QPoint centre = button->mapToGlobal(button->rect().center());
        // A button whose centre is off the usable screen is out of a user's reach, so clicking it
        // fails.
        if (!box->screen()->availableGeometry().contains(centre))
            return false;
        // Sent to the box's native window, and so in the coordinates of the box, not of the
        // button.
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, button->mapTo(box, button->rect().center()));
        pump();
        return true;
    }
    return false;
}

namespace {

// Both are in levels of a colour channel, 0 to 255. Raising either one lets greater differences
// pass as equal.
constexpr int kChannelSlack = 32;
constexpr int kMeanSlack = 48;

// Per channel (blue, green, red of 32-bit pixels) the least, the most and
// the mean over a pixel's 3x3 neighbourhood.
struct Surroundings {
    int low[3];
    int high[3];
    int mean[3];
};

// Needs 32-bit pixels and a place inside the image. At the edges the square is cut off, so a
// corner has 4 pixels instead of 9; as (x, y) itself always counts, n is at least 1.
Surroundings surroundingsOf(const QImage& image, int x, int y)
{
    const int w = image.width();
    const int h = image.height();
    Surroundings s{};
    for (int c = 0; c < 3; ++c) {
        int mn = 255;
        int mx = 0;
        int sum = 0;
        int n = 0;
        for (int yy = std::max(0, y - 1); yy <= std::min(h - 1, y + 1); ++yy) {
            const uchar* row = image.constScanLine(yy);
            for (int xx = std::max(0, x - 1); xx <= std::min(w - 1, x + 1); ++xx) {
                // Four bytes to a pixel; the fourth, alpha, is not read.
                const int v = row[4 * xx + c];
                mn = std::min(mn, v);
                mx = std::max(mx, v);
                sum += v;
                ++n;
            }
        }
        s.low[c] = mn;
        s.high[c] = mx;
        s.mean[c] = sum / n;
    }
    return s;
}

// Whether the other picture explains the pixel p neither way: no colour
// around the place comes near the pixel's (a pixel aside), nor does the
// mean colour around it come near the picture's mean there (the ink of an
// edge spread another way).
bool unexplained(const uchar* p, const Surroundings& own, const Surroundings& other)
{
    bool near = true;
    bool sameMean = true;
    for (int c = 0; c < 3; ++c) {
        // All three channels must be within reach. With the other picture between 100 and 160, a
        // value of 192 is still near and 200 is not.
        near = near && p[c] >= other.low[c] - kChannelSlack && p[c] <= other.high[c] + kChannelSlack;
        sameMean = sameMean && std::abs(own.mean[c] - other.mean[c]) <= kMeanSlack;
    }
    // Either explanation is enough. A lone black pixel on white is not near, but lowers the mean
    // only from 255 to 226, which is within 48, so it passes. A black line one pixel wide lowers
    // it to 170 and is marked.
    return !near && !sameMean;
}

// The differing pixels, or an empty list when the sizes differ. A pixel of
// the same colour in both is always explained (it lies in the other's
// neighbourhood): only the others are looked at around.
std::vector<bool> differingMarks(const QImage& picture, const QImage& reference)
{
    // The empty list also stands for a null picture. Equal pictures give a list full of false, so
    // callers must tell "empty" from "nothing marked".
    if (picture.size() != reference.size() || picture.isNull())
        return {};
    // Both are brought to one format, so that the byte comparison here and in surroundingsOf()
    // reads the same channels.
    const QImage a = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage r = reference.convertToFormat(QImage::Format_ARGB32);
    // Row by row: the mark of (x, y) is at y * width + x.
    std::vector<bool> marks(static_cast<size_t>(a.width()) * a.height(), false);
    for (int y = 0; y < a.height(); ++y) {
        const uchar* pa = a.constScanLine(y);
        const uchar* pr = r.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            const uchar* ca = pa + 4 * x;
            const uchar* cr = pr + 4 * x;
            if (ca[0] == cr[0] && ca[1] == cr[1] && ca[2] == cr[2])
                continue;
            const Surroundings aroundA = surroundingsOf(a, x, y);
            const Surroundings aroundR = surroundingsOf(r, x, y);
            // Asked both ways, because something may be in one picture only. Where a line is
            // missing from the picture, its white pixel is still near the reference's colours;
            // only the reference's black pixel, looked for in the picture, shows the loss.
            if (unexplained(ca, aroundA, aroundR) || unexplained(cr, aroundR, aroundA))
                marks[static_cast<size_t>(y) * a.width() + x] = true;
        }
    }
    return marks;
}

} // namespace

int differingPixels(const Image& picture, const Image& reference)
{
    const QImage a = ui::detail::qimage(picture);
    const QImage r = ui::detail::qimage(reference);
    // -1 keeps differing sizes apart from 0, which means that no pixel was marked.
    if (a.size() != r.size())
        return -1;
    const std::vector<bool> marks = differingMarks(a, r);
    return static_cast<int>(std::count(marks.begin(), marks.end(), true));
}

void expectMatchesReferenceIn(const std::string& referenceDir, const std::string& artifactDir, const Image& image,
                              const std::string& name)
{
    const QImage actual = ui::detail::qimage(image).convertToFormat(QImage::Format_ARGB32);
    // ASSERT leaves the function here, so an empty picture does not become a reference.
    ASSERT_FALSE(actual.isNull()) << "no picture of " << name;
    const QString refPath = qs(referenceDir) + "/" + qs(name) + ".png";
    const char* update = std::getenv("QUORLA_UPDATE_REFERENCES");
    QImage reference;
    // When an update is asked for, the old reference is not even loaded and the new picture
    // replaces it. With the variable unset, a missing reference is written too, but the test
    // fails, so a new picture does not pass unseen.
    if ((update && std::string(update) == "1") || !reference.load(refPath)) {
        QDir().mkpath(qs(referenceDir));
        actual.save(refPath, "PNG");
        if (!update)
            ADD_FAILURE() << "reference picture " << u8(refPath) << " was missing and is written now; look at it";
        return;
    }
    const std::vector<bool> marks = differingMarks(actual, reference);
    const int differing = static_cast<int>(std::count(marks.begin(), marks.end(), true));
    // An empty list means that the sizes differ; its count is 0 and would otherwise pass as a
    // perfect match.
    if (!marks.empty() && differing <= kDifferingPixelsAllowed)
        return;
    QDir().mkpath(qs(artifactDir));
    actual.save(qs(artifactDir) + "/" + qs(name) + ".actual.png", "PNG");
    // Only pictures of equal size have marks to draw: white where they agree, red at each marked
    // pixel.
    if (!marks.empty()) {
        QImage diff(actual.size(), QImage::Format_ARGB32);
        diff.fill(Qt::white);
        for (int y = 0; y < diff.height(); ++y)
            for (int x = 0; x < diff.width(); ++x)
                if (marks[static_cast<size_t>(y) * diff.width() + x])
                    diff.setPixelColor(x, y, Qt::red);
        diff.save(qs(artifactDir) + "/" + qs(name) + ".diff.png", "PNG");
    }
    // When the sizes differ the pixel count reads 0, and the two sizes in the message tell the
    // reason.
    ADD_FAILURE() << "picture " << name << " differs from its reference (" << differing << " pixels; size "
                  << actual.width() << "x" << actual.height() << " against " << reference.width() << "x"
                  << reference.height() << "); see " << artifactDir;
}

} // namespace ui::test
