/*
 * Builds frame windows on Qt: a main window with its menu bar, tool bar, status panes and
 * shortcuts, and a variant whose centre holds MDI children. A pick or key press goes through
 * dispatchCommand, which in an MDI frame tries the active child before the frame. State flows the
 * other way: updateAction asks the frame about a command id and writes the answer into the Qt
 * action, when a popup opens or the program goes idle. Bars and panes are found by object name or
 * property at each call, while the menu description stays in m_menu and the normal rectangle in
 * the impl's numbers. A window must have been created first, or most calls do nothing.
 */
#include "ui/Frame.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <cmath>

#include "ui/qt/Internal.h"
#include "ui/qt/WindowImpl.h"

namespace ui {

using detail::qs;
using detail::u8;
using detail::WindowImpl;

namespace {

Frame* frameOf(QWidget* w)
{
    return detail::ownerAs<Frame>(w);
}

// The width a pane takes for its text on one line: its frame, and the
// indent the label sets its text in by, included (the label's own hint
// counts its fixed width in).
int paneTextWidth(const QLabel& label)
{
    // A negative indent leaves the choice to the label, which then uses half the width of an x if
    // it has a frame. With a text of 80, an x of 6, margins of 1 on both sides and no extra
    // margin, the result is 80 + 1 + 1 + 0 + 3 = 85.
    const int indent = label.indent() >= 0       ? label.indent()
                       : label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance('x') / 2
                                                : 0;
    const QMargins frame = label.contentsMargins();
    return label.fontMetrics().horizontalAdvance(label.text()) + frame.left() + frame.right() + 2 * label.margin()
           + indent;
}

// The pane that stretches shows a text longer than it is wide on as many
// lines as it needs, broken between words at its width, and the status bar
// takes their height; one line again for a short one. Broken by the pane
// itself: a label that wraps would give its window a height for each width.
class WrappingPane : public QLabel {
public:
    void setWhole(const QString& text)
    {
        m_whole = text;
        fit();
    }
    const QString& whole() const { return m_whole; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // fit() changes the pane's minimum height and so causes resizes itself; breaking the text
        // again only for a new width keeps the two from chasing each other.
        if (event->size().width() != event->oldSize().width())
            fit();
    }

private:
    void fit()
    {
        const QMargins frame = contentsMargins();
        // The width of an x is held back to cover the label's own indent. Before the first layout
        // the room may come out at zero or less, and then the text is left on one line.
        const int room = width() - frame.left() - frame.right() - 2 * margin() - fontMetrics().horizontalAdvance('x');
        const QFontMetrics metrics = fontMetrics();
        QString shown;
        QString line;
        // Fills each line greedily. With room for 100 and a space of 5, words of 60, 30 and 40
        // give 60 + 5 + 30 = 95 on the first line; adding the third would make 140, so it starts
        // the second. A single word wider than the room gets a line of its own, uncut.
        for (const QString& word : m_whole.split(' ')) {
            const QString longer = line.isEmpty() ? word : line + ' ' + word;
            if (!line.isEmpty() && room > 0 && metrics.horizontalAdvance(longer) > room) {
                shown += line + '\n';
                line = word;
            } else {
                line = longer;
            }
        }
        shown += line;
        if (shown != text())
            setText(shown);
        // Shrinks again only from nothing.
        setMinimumHeight(0);
        // The hint counts the line breaks just put in, so the minimum grows by a line's height for
        // each of them.
        setMinimumHeight(sizeHint().height());
    }

    // The text as it was given. The label's own text has line breaks in it, so neither a new fit
    // nor getPaneText can start from that.
    QString m_whole;
};

// Records the rectangle that getNormalRect gives back. Width and height are kept rather than the
// right and bottom edges, which in a QRect fall one short: left 10 and width 300 give a right() of
// 309.
void remember(WindowImpl* impl, const QRect& r)
{
    impl->numbers["nl"] = r.left();
    impl->numbers["nt"] = r.top();
    impl->numbers["nw"] = r.width();
    impl->numbers["nh"] = r.height();
}

// Shared by the main window and the MDI sub-window: the owning Frame may refuse a close, and each
// move or resize in the normal state is recorded.
template <class Base>
class Tracked : public Base {
public:
    using Base::Base;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        Frame* f = frameOf(this);
        // An ignored close event leaves the window open. A widget with no owning frame has nobody
        // to ask and closes as Qt would have it.
        if (f && !f->onClose())
            e->ignore();
        else
            Base::closeEvent(e);
    }
    void moveEvent(QMoveEvent* e) override
    {
        Base::moveEvent(e);
        track();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        Base::resizeEvent(e);
        track();
    }

private:
    void track()
    {
        // The geometry in these states is not the normal one; recording it would lose the
        // rectangle to go back to.
        if (this->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        // Events can arrive before create() has attached the impl, and then there is nowhere to
        // record.
        if (WindowImpl* impl = WindowImpl::of(this))
            remember(impl, this->geometry());
    }
};

using FrameWidget = Tracked<QMainWindow>;

// Adds to Tracked only what must happen when a child is hidden.
class ChildWidget : public Tracked<QMdiSubWindow> {
public:
    // A child hidden while active hands the activation, before it goes, to
    // the child used before it that is still shown (or to none), as a
    // destroyed one does; a maximised one hands its state over with it.
    void setVisible(bool visible) override
    {
        // This has to run before the base class hides the widget, while it still counts as visible
        // and can hand over the activation.
        if (!visible && isVisible())
            if (QMdiArea* area = mdiArea()) {
                // A close has already given the activation up, to none.
                const QList<QMdiSubWindow*> used = area->subWindowList(QMdiArea::ActivationHistoryOrder);
                QMdiSubWindow* active = area->activeSubWindow();
                // The history ends with the child used last, so with nothing active its last entry
                // tells whether this one held the activation until just now.
                if (active == this || (!active && !used.isEmpty() && used.back() == this)) {
                    QMdiSubWindow* next = nullptr;
                    // Runs from the least to the most recently used and keeps the last match. With
                    // a history of A, B, this and B hidden, A is chosen; with no other child
                    // visible, next stays null.
                    for (QMdiSubWindow* sub : used)
                        if (sub != this && sub->isVisible())
                            next = sub;
                    area->setActiveSubWindow(next);
                }
            }
        Tracked::setVisible(visible);
    }
};

// The frames that hear of idle time, and the dispatcher whose idle signal
// is connected (a new application brings a new one).
// The frame active again (after a dialog) gives the focus back to the
// widget that last had it, or with none (it was hidden meanwhile) to the
// first in the tab order; one in another child than the active one would
// bring that child forward. The focus goes into the active child first.
class FocusStaysInActiveChild : public QObject {
public:
    // The area is the parent and deletes the filter, so the bare m_area pointer cannot outlive
    // what it points to.
    explicit FocusStaysInActiveChild(QMdiArea* area) : QObject(area), m_area(area) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == m_area->window()) {
            // The current child, unlike the active one, is still known while the frame itself is
            // not the active window.
            QMdiSubWindow* active = m_area->currentSubWindow();
            QWidget* focus = m_area->window()->focusWidget();
            // Focus that is in the frame but outside the area is left alone; it moves only if
            // there is none, or if it sits in the area but not in the current child.
            if (active && active->widget() && (!focus || (m_area->isAncestorOf(focus) && !active->isAncestorOf(focus))))
                active->widget()->setFocus(Qt::OtherFocusReason);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiArea* m_area;
};

// Guarded pointers, so a frame destroyed meanwhile reads as null instead of dangling; hearIdleTime
// clears such entries out when the next frame is added.
std::vector<QPointer<QWidget>>& idleFrames()
{
    static std::vector<QPointer<QWidget>> frames;
    return frames;
}

void hearIdleTime(QWidget* w)
{
    // Also a guarded pointer: it turns null with its dispatcher, so the next one gets connected.
    // The comparison below keeps a second frame from connecting again, which would run the idle
    // work twice each time.
    static QPointer<QAbstractEventDispatcher> connected;
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    if (dispatcher && dispatcher != connected) {
        connected = dispatcher;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] { detail::runIdle(); });
    }
    std::vector<QPointer<QWidget>>& frames = idleFrames();
    frames.erase(std::remove_if(frames.begin(), frames.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }),
                 frames.end());
    frames.emplace_back(w);
}

void dispatchCommand(Frame* frame, int id, CommandSource source)
{
    if (!frame)
        return;
    if (auto* mdi = dynamic_cast<MdiFrame*>(frame))
        mdi->sendCommandToActive(id, source);
    else
        frame->onCommand(id, source);
}

void updateAction(Frame* frame, QAction* a)
{
    const int id = a->data().toInt();
    // Separators and actions without data read as id 0 and have no command state; an action that
    // opens a menu is not a command either.
    if (id == 0 || a->menu())
        return;
    CommandState state = frame->getCommandState(id);
    frame->onUpdateCommand(id, state);
    a->setEnabled(state.enabled);
    // Once checked, an action stays checkable. A click then flips its mark by itself, and the next
    // update sets it back to what the frame reports.
    a->setCheckable(state.checked || a->isCheckable());
    a->setChecked(state.checked);
    // An empty text means that the entry keeps the one it has.
    if (!state.text.empty())
        a->setText(detail::mnemonicText(state.text));
}

// Counts how often a menu has been filled; updateEntries compares it before and after a pass to
// see whether the entries were replaced meanwhile.
constexpr const char* kFillProperty = "quorlaFill";
// The popup's position in m_menu.items, where separators count too though they get no action on
// the bar. For File, separator, Help the index of Help is 2, while its action is the second on the
// bar.
constexpr const char* kPopupIndexProperty = "quorlaPopupIndex";

// An update may replace the popup's entries (setPopupItems): entries taken
// out are skipped, and the new ones get a pass of their own. A few passes
// at most, should the entries change every time.
void updateEntries(Frame* frame, QMenu* menu)
{
    for (int pass = 0; pass < 4; ++pass) {
        const int fill = menu->property(kFillProperty).toInt();
        // A snapshot: onUpdateCommand may change the menu during the loop, so each action is
        // looked up in the menu again before it is touched.
        const QList<QAction*> actions = menu->actions();
        for (QAction* a : actions)
            if (menu->actions().contains(a))
                updateAction(frame, a);
        if (menu->property(kFillProperty).toInt() == fill)
            return;
    }
}

// In place (detail::fillMenu); the entries' state comes with the update.
void fillMenu(QMenu* menu, const std::vector<MenuItem>& items, Frame* frame)
{
    detail::fillMenu(
        menu, items,
        [frame](QAction* a) {
            // The id is read from the action when it is picked, not captured here, because an
            // entry that is kept may be given another id by a later fill.
            QObject::connect(a, &QAction::triggered, a,
                             [frame, a] { dispatchCommand(frame, a->data().toInt(), CommandSource::Menu); });
        },
        [frame](QMenu* sub) { QObject::connect(sub, &QMenu::aboutToShow, sub, [frame, sub] { updateEntries(frame, sub); }); });
    menu->setProperty(kFillProperty, menu->property(kFillProperty).toInt() + 1);
}

// A top-level popup, also while it has no entries.
bool isBarPopup(const MenuItem& item)
{
    // An entry with id 0 and a text is a popup still waiting for its items, such as one filled by
    // setPopupItems as it opens; without a text it is not taken for one.
    return item.isPopup() || (item.id == 0 && !item.text.empty());
}

QMenu* barPopup(QMainWindow* w, int popupIndex)
{
    // Goes through what is on the bar now, not through the bar's child menus: popups left over
    // from a longer menu are still children and carry old indices.
    for (QAction* a : w->menuBar()->actions())
        if (QMenu* popup = a->menu(); popup && popup->property(kPopupIndexProperty).toInt() == popupIndex)
            return popup;
    return nullptr;
}

// Null for a frame whose widget is an MDI sub-window, so the menu, tool bar and status bar methods
// do nothing there.
QMainWindow* mainOf(const Window* w)
{
    return detail::widgetAs<QMainWindow>(w);
}

QMdiArea* areaOf(const Window* w)
{
    QMainWindow* m = mainOf(w);
    return m ? qobject_cast<QMdiArea*>(m->centralWidget()) : nullptr;
}

QKeySequence sequenceOf(const Accelerator& a)
{
    return QKeySequence(QKeyCombination(detail::qtModifiers(a.modifiers), static_cast<Qt::Key>(detail::qtKey(a.key))));
}

} // namespace

Frame::Frame() = default;
Frame::~Frame() = default;

bool Frame::create(std::string_view captionUtf8, const Rect& rect)
{
    // A frame gets one window at a time; a second call changes nothing and reports false.
    if (hasWindow())
        return false;
    auto* w = new FrameWidget;
    auto* central = new QWidget;
    w->setCentralWidget(central);
    w->setWindowTitle(qs(captionUtf8));
    WindowImpl* impl = new WindowImpl(this, w, 0, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, cls::Frame);
    WindowImpl::setImplOf(*this, impl);
    impl->setClient(central);
    // An empty rectangle leaves the geometry Qt has chosen.
    if (!rect.isEmpty())
        w->setGeometry(detail::qrect(rect));
    // Recorded by hand, since a hidden window gets its move and resize events only when it is
    // shown, and getNormalRect must have an answer before that.
    remember(impl, w->geometry());
    hearIdleTime(w);
    return true;
}

void Frame::setMenu(const Menu& menu)
{
    // Kept even when there is no window, as getCommandState and setPopupItems work from this copy.
    m_menu = menu;
    QMainWindow* w = mainOf(this);
    if (!w)
        return;
    QMenuBar* bar = w->menuBar();
    // The bar's popups and commands are kept and filled anew, never
    // deleted: the pick that sets a new menu may come from one of them.
    for (QAction* a : bar->actions())
        bar->removeAction(a);
    // index counts each item, separators included, while popups and commands number the objects to
    // be reused. For File, separator, Run the names end in Popup0 and Command0, and File's index
    // is 0.
    int index = 0;
    int popups = 0;
    int commands = 0;
    for (const MenuItem& item : menu.items) {
        if (isBarPopup(item)) {
            const QString name = QStringLiteral("quorlaBarPopup%1").arg(popups++);
            QMenu* popup = bar->findChild<QMenu*>(name, Qt::FindDirectChildrenOnly);
            if (!popup) {
                popup = new QMenu(bar);
                popup->setObjectName(name);
                // Connected only when the popup is made, so reuse does not double the handler. The
                // index is looked up at opening because a later menu may put the same popup
                // elsewhere. onMenuOpening comes first: it may replace the entries, whose state is
                // then brought up to date.
                QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] {
                    onMenuOpening(popup->property(kPopupIndexProperty).toInt());
                    updateEntries(this, popup);
                    // What the opening changed shows on the tool bar as well.
                    updateToolBar();
                });
            }
            popup->setTitle(detail::mnemonicText(item.text));
            popup->setProperty(kPopupIndexProperty, index);
            fillMenu(popup, item.items, this);
            bar->addAction(popup->menuAction());
        } else if (!item.isSeparator()) {
            const QString name = QStringLiteral("quorlaBarCommand%1").arg(commands++);
            QAction* a = bar->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
            if (!a) {
                a = new QAction(bar);
                a->setObjectName(name);
                // As the action is reused for later menus, its id is taken from its data at the
                // time of the pick.
                QObject::connect(a, &QAction::triggered, a,
                                 [this, a] { dispatchCommand(this, a->data().toInt(), CommandSource::Menu); });
            }
            a->setText(detail::mnemonicText(item.text));
            a->setData(item.id);
            bar->addAction(a);
        }
        ++index;
    }
}

bool Frame::setPopupItems(int popupIndex, const std::vector<MenuItem>& items)
{
    if (popupIndex < 0 || popupIndex >= static_cast<int>(m_menu.items.size()))
        return false;
    MenuItem& entry = m_menu.items[static_cast<size_t>(popupIndex)];
    if (!isBarPopup(entry))
        return false;
    // Equal entries leave the menu and its fill count alone, so a handler that sets the same list
    // at each opening costs updateEntries no further pass.
    if (entry.items == items)
        return true;
    entry.items = items;
    QMainWindow* w = mainOf(this);
    if (QMenu* popup = w ? barPopup(w, popupIndex) : nullptr)
        fillMenu(popup, items, this);
    return true;
}

void Frame::setAccelerators(const std::vector<Accelerator>& table)
{
    QMainWindow* w = mainOf(this);
    if (!w)
        return;
    // The old shortcuts must go first: two with the same keys in one window are ambiguous to Qt,
    // and neither would be activated.
    for (QShortcut* s : w->findChildren<QShortcut*>("quorlaAccelerator"))
        delete s;
    for (const Accelerator& a : table) {
        auto* s = new QShortcut(sequenceOf(a), w);
        s->setObjectName("quorlaAccelerator");
        s->setContext(Qt::WindowShortcut);
        // The state is asked for at the key press, since a menu entry's state may date from the
        // last time its popup was open. The command id is captured by value because the table
        // entry is gone by then.
        QObject::connect(s, &QShortcut::activated, s, [this, id = a.command] {
            CommandState state = getCommandState(id);
            onUpdateCommand(id, state);
            if (state.enabled)
                dispatchCommand(this, id, CommandSource::Accelerator);
        });
    }
}

void Frame::setToolBar(const std::vector<ToolBarButton>& buttons)
{
    QMainWindow* w = mainOf(this);
    if (!w)
        return;
    // An existing bar is emptied and used again, so its place and whether it is shown survive a
    // new set of buttons.
    QToolBar* bar = w->findChild<QToolBar*>("quorlaToolBar");
    if (!bar) {
        bar = w->addToolBar("Standard");
        bar->setObjectName("quorlaToolBar");
        bar->setMovable(false);
        bar->setIconSize(QSize(16, 15));
    }
    bar->clear();
    for (const ToolBarButton& b : buttons) {
        // Command 0 stands for a separator, and getToolBarCommands reports it as 0 again.
        if (b.command == 0) {
            bar->addSeparator();
            continue;
        }
        const Image image = Image::fromResource(b.imageId);
        QAction* a = bar->addAction(QIcon(QPixmap::fromImage(detail::qimage(image))), qs(b.toolTip));
        a->setData(b.command);
        a->setToolTip(qs(b.toolTip));
        QObject::connect(a, &QAction::triggered, a, [this, id = b.command] { dispatchCommand(this, id, CommandSource::ToolBar); });
    }
    // New buttons take their enabled and checked state now instead of at the next idle time.
    updateToolBar();
}

void Frame::setStatusPanes(const std::vector<int>& widths)
{
    QMainWindow* w = mainOf(this);
    if (!w)
        return;
    QStatusBar* bar = w->statusBar();
    // The old panes are deleted before the new ones take the same names, or a lookup by name could
    // find an old one.
    for (QLabel* l : bar->findChildren<QLabel*>())
        if (l->objectName().startsWith("quorlaPane"))
            delete l;
    int i = 0;
    // A negative width makes a pane that stretches. Widths of -1, 80, 60 give a wrapping pane 0
    // and panes 1 and 2 fixed at 80 and 60.
    for (int width : widths) {
        auto* label = width >= 0 ? new QLabel : new WrappingPane;
        label->setObjectName(QStringLiteral("quorlaPane%1").arg(i++));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (width >= 0) {
            // Kept apart from the fixed width, which setPaneText may enlarge: a pane of 80 grows
            // to 120 for a text that needs it and returns to 80 for a short one.
            label->setProperty("quorlaPaneWidth", width);
            label->setFixedWidth(width);
            bar->addWidget(label, 0);
        } else {
            bar->addWidget(label, 1);
        }
    }
}

void Frame::setPaneText(int pane, std::string_view utf8)
{
    if (QMainWindow* w = mainOf(this))
        if (auto* l = w->statusBar()->findChild<QLabel*>(QStringLiteral("quorlaPane%1").arg(pane))) {
            // A pane of its own width is widened for a longer text, which
            // it would cut; the one that stretches wraps it.
            if (auto* wrapping = dynamic_cast<WrappingPane*>(l)) {
                wrapping->setWhole(qs(utf8));
            } else {
                // The text goes in before the width is worked out, because paneTextWidth measures
                // what the label holds.
                l->setText(qs(utf8));
                if (const int width = l->property("quorlaPaneWidth").toInt(); width > 0)
                    l->setFixedWidth(std::max(width, paneTextWidth(*l)));
            }
        }
}

std::string Frame::getPaneText(int pane) const
{
    if (QMainWindow* w = mainOf(this))
        if (auto* l = w->statusBar()->findChild<QLabel*>(QStringLiteral("quorlaPane%1").arg(pane))) {
            if (auto* wrapping = dynamic_cast<WrappingPane*>(l))
                return u8(wrapping->whole());
            return u8(l->text());
        }
    return {};
}

void Frame::setPaneImage(int pane, const Image& image)
{
    if (QMainWindow* w = mainOf(this))
        if (auto* l = w->statusBar()->findChild<QLabel*>(QStringLiteral("quorlaPane%1").arg(pane))) {
            if (image.isEmpty()) {
                l->setPixmap(QPixmap());
            } else {
                // A label shows a text or a picture, not both, so the image takes the place of the
                // text shown.
                l->setPixmap(QPixmap::fromImage(detail::qimage(image)));
                l->setAlignment(Qt::AlignCenter);
            }
        }
}

Image Frame::getPaneImage(int pane) const
{
    if (QMainWindow* w = mainOf(this))
        if (auto* l = w->statusBar()->findChild<QLabel*>(QStringLiteral("quorlaPane%1").arg(pane))) {
            const QPixmap p = l->pixmap();
            if (!p.isNull())
                return detail::image(p.toImage());
        }
    return Image();
}

int Frame::getPaneCount() const
{
    // Tries the names in turn until one is missing; this relies on setStatusPanes numbering the
    // panes from 0 without gaps.
    int n = 0;
    if (QMainWindow* w = mainOf(this))
        while (w->statusBar()->findChild<QLabel*>(QStringLiteral("quorlaPane%1").arg(n)))
            ++n;
    return n;
}

std::vector<int> Frame::getToolBarCommands() const
{
    std::vector<int> ids;
    if (QMainWindow* w = mainOf(this))
        if (QToolBar* bar = w->findChild<QToolBar*>("quorlaToolBar"))
            for (QAction* a : bar->actions())
                ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
    return ids;
}

void Frame::showToolBar(bool show)
{
    if (QMainWindow* w = mainOf(this))
        if (auto* bar = w->findChild<QToolBar*>("quorlaToolBar"))
            bar->setVisible(show);
}

void Frame::showStatusBar(bool show)
{
    if (QMainWindow* w = mainOf(this))
        w->statusBar()->setVisible(show);
}

bool Frame::isToolBarShown() const
{
    QMainWindow* w = mainOf(this);
    QToolBar* bar = w ? w->findChild<QToolBar*>("quorlaToolBar") : nullptr;
    // isHidden() looks at the bar's own state; isVisible() would also say no whenever the frame
    // itself is not showing.
    return bar && !bar->isHidden();
}

bool Frame::isStatusBarShown() const
{
    QMainWindow* w = mainOf(this);
    return w && !w->statusBar()->isHidden();
}

void Frame::setCentral(Window* central)
{
    if (!hasWindow() || !central || !central->hasWindow())
        return;
    QWidget* c = central->impl()->widget();
    if (QMainWindow* w = mainOf(this))
        w->setCentralWidget(c); // the old central widget goes
    else if (auto* sub = qobject_cast<QMdiSubWindow*>(impl()->widget())) {
        // The sub-window lets its old widget go without deleting it.
        QWidget* old = sub->widget();
        sub->setWidget(c);
        if (old && old != c)
            delete old;
    } else
        return;
    // The impl still points to the old client, which is deleted or about to be, so it has to learn
    // of the new one.
    impl()->setClient(c);
    c->show();
}

void Frame::onMenuOpening(int) {}

void Frame::onUpdateCommand(int, CommandState&) {}

// Tool bar buttons have no opening to be updated at, as popups do, so idle time is used; an
// override that leaves this out must update them itself.
void Frame::onIdle()
{
    updateToolBar();
}

CommandState Frame::getCommandState(int id) const
{
    CommandState state;
    // The menu entry with the same id decides for tool bar buttons and accelerators as well. An id
    // that is not in the menu gets the default state, which onUpdateCommand may then change.
    if (const MenuItem* item = m_menu.find(id)) {
        state.enabled = !item->grayed;
        state.checked = item->checked;
    }
    return state;
}

void Frame::updateCommands()
{
    QMainWindow* w = mainOf(this);
    if (!w)
        return;
    // Reaches the entries of closed menus too, which otherwise wait until their popup opens.
    for (QAction* a : w->findChildren<QAction*>())
        updateAction(this, a);
}

void Frame::updateToolBar()
{
    if (QMainWindow* w = mainOf(this))
        if (QToolBar* bar = w->findChild<QToolBar*>("quorlaToolBar"))
            for (QAction* a : bar->actions())
                updateAction(this, a);
}

Rect Frame::getNormalRect() const
{
    if (!m_impl)
        return {};
    auto& n = m_impl->numbers;
    return Rect::fromSize(static_cast<int>(n["nl"]), static_cast<int>(n["nt"]), static_cast<int>(n["nw"]),
                          static_cast<int>(n["nh"]));
}

void Frame::setNormalRect(const Rect& rect)
{
    if (!hasWindow())
        return;
    QWidget* w = m_impl->widget();
    // While the window is minimised or maximised the rectangle is only recorded, and showNormal
    // applies the record later.
    remember(m_impl, detail::qrect(rect));
    if (!(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        w->setGeometry(detail::qrect(rect));
}

bool Frame::isMaximized() const
{
    return hasWindow() && m_impl->widget()->isMaximized();
}

bool Frame::isMinimized() const
{
    return hasWindow() && m_impl->widget()->isMinimized();
}

void Frame::showMaximized()
{
    if (hasWindow())
        m_impl->widget()->showMaximized();
}

void Frame::showMinimized()
{
    if (hasWindow())
        m_impl->widget()->showMinimized();
}

void Frame::showNormal()
{
    if (!hasWindow())
        return;
    QWidget* w = m_impl->widget();
    w->showNormal();
    w->setGeometry(detail::qrect(getNormalRect()));
}

// MDI

bool MdiFrame::create(std::string_view captionUtf8, const Rect& rect)
{
    // The base class puts in a plain central widget first; the area then replaces it, which is why
    // the client is set a second time below.
    if (!Frame::create(captionUtf8, rect))
        return false;
    auto* w = static_cast<QMainWindow*>(impl()->widget());
    auto* area = new QMdiArea;
    area->setActivationOrder(QMdiArea::CreationOrder);
    w->setCentralWidget(area);
    impl()->setClient(area);
    w->installEventFilter(new FocusStaysInActiveChild(area));
    // The other children all hear that they are inactive before the new one hears that it is
    // active, and the frame is told last. A child may therefore be told false more than once in a
    // row.
    QObject::connect(area, &QMdiArea::subWindowActivated, impl(), [this](QMdiSubWindow* sub) {
        MdiChild* child = detail::ownerAs<MdiChild>(sub);
        for (MdiChild* c : getChildren())
            if (c != child)
                c->onActivate(false);
        if (child)
            child->onActivate(true);
        onChildActivated(child);
    });
    return true;
}

MdiChild* MdiFrame::getActiveChild() const
{
    QMdiArea* area = areaOf(this);
    if (!area || !area->activeSubWindow())
        return nullptr;
    return detail::ownerAs<MdiChild>(area->activeSubWindow());
}

std::vector<MdiChild*> MdiFrame::getChildren() const
{
    std::vector<MdiChild*> out;
    if (QMdiArea* area = areaOf(this))
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
            if (auto* c = detail::ownerAs<MdiChild>(sub))
                out.push_back(c);
    return out;
}

void MdiFrame::activateChild(MdiChild* child)
{
    QMdiArea* area = areaOf(this);
    if (!area || !child || !child->hasWindow())
        return;
    auto* sub = qobject_cast<QMdiSubWindow*>(child->impl()->widget());
    area->setActiveSubWindow(sub);
    // The frame's focus goes into the child too: when the frame is active
    // again (after a dialog), the area brings forward the child that holds
    // the focus, not the one that held it before.
    if (sub && sub->widget())
        sub->widget()->setFocus(Qt::OtherFocusReason);
}

Rect MdiFrame::getClientArea() const
{
    QMdiArea* area = areaOf(this);
    // In the viewport's own coordinates, which are also those of the children, so it starts at 0,
    // 0.
    return area ? detail::rect(area->viewport()->rect()) : Rect{};
}

namespace {

std::vector<QMdiSubWindow*> arrangeable(QMdiArea* area)
{
    std::vector<QMdiSubWindow*> out;
    // Tests isHidden() so that children of a frame not yet on screen are not left out just for
    // that.
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (!sub->isHidden() && !sub->isMinimized())
            out.push_back(sub);
    return out;
}

} // namespace

void MdiFrame::cascade()
{
    QMdiArea* area = areaOf(this);
    if (!area)
        return;
    const auto subs = arrangeable(area);
    const QRect a = area->viewport()->rect();
    // Each child is shifted by a title bar and a little more, so the titles below stay readable.
    // In an area of 800 by 600 with a title bar of 24 the step is 28 and the size 600 by 450; the
    // sixth child is at 140, and the seventh would end at 168 + 450 = 618, so it starts again at
    // 0, 0.
    const int step = std::max(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), 16) + 4;
    const int w = std::max(a.width() * 3 / 4, 100);
    const int h = std::max(a.height() * 3 / 4, 60);
    int x = 0;
    int y = 0;
    for (QMdiSubWindow* sub : subs) {
        if (sub->isMaximized())
            sub->showNormal();
        if (x + w > a.width() || y + h > a.height())
            x = y = 0; // start again at the top left
        sub->setGeometry(x, y, w, h);
        // Raised in turn, so that each child lies over the one before whatever the stacking was.
        sub->raise();
        x += step;
        y += step;
    }
}

void MdiFrame::tile(bool horizontal)
{
    QMdiArea* area = areaOf(this);
    if (!area)
        return;
    const auto subs = arrangeable(area);
    const int n = static_cast<int>(subs.size());
    // Without children the column count below would be 0, and the row count divides by it.
    if (n == 0)
        return;
    const QRect a = area->viewport()->rect();
    // Five children give 3 columns, the root 2.24 rounded up, and (5 + 3 - 1) / 3 = 2 rows,
    // holding 3 and 2. Horizontal puts each child in a row of its own.
    const int cols = horizontal ? 1 : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = (n + cols - 1) / cols;
    int index = 0;
    for (int r = 0; r < rows; ++r) {
        // The last row shares its width among the children left.
        const int inRow = std::min(cols, n - index);
        // Both edges are worked out from the whole height, so rounding leaves no gap: 500 in 3
        // rows gives edges at 0, 166, 333 and 500.
        const int top = a.height() * r / rows;
        const int bottom = a.height() * (r + 1) / rows;
        for (int c = 0; c < inRow; ++c, ++index) {
            const int left = a.width() * c / inRow;
            const int right = a.width() * (c + 1) / inRow;
            QMdiSubWindow* sub = subs[static_cast<size_t>(index)];
            if (sub->isMaximized())
                sub->showNormal();
            sub->setGeometry(left, top, right - left, bottom - top);
        }
    }
}

void MdiFrame::arrangeIcons()
{
    QMdiArea* area = areaOf(this);
    if (!area)
        return;
    const QRect a = area->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isHidden() || !sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > a.width())
            x = 0;
        sub->move(x, a.height() - size.height());
        x += size.width();
    }
}

void MdiFrame::onChildActivated(MdiChild*) {}

bool MdiFrame::sendCommandToActive(int id, CommandSource source)
{
    // A false from the child means that it did not take the command, which then goes to the frame;
    // the result tells whether either of them did.
    if (MdiChild* child = getActiveChild())
        if (child->onCommand(id, source))
            return true;
    return onCommand(id, source);
}

bool MdiChild::create(MdiFrame* frame, std::string_view captionUtf8, const Rect& rect)
{
    if (hasWindow() || !frame || !frame->hasWindow())
        return false;
    QMdiArea* area = areaOf(frame);
    if (!area)
        return false;
    auto* sub = new ChildWidget;
    auto* client = new QWidget;
    sub->setWidget(client);
    // Closing only hides the child, so its widget lives on and can be shown again.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowTitle(qs(captionUtf8));
    WindowImpl* impl = new WindowImpl(this, sub, 0, WS_CHILD | WS_CAPTION | WS_THICKFRAME, cls::Frame);
    WindowImpl::setImplOf(*this, impl);
    impl->setClient(client);
    // A child's text is its caption, as the frame's is.
    impl->getText = [sub] { return u8(sub->windowTitle()); };
    impl->setText = [sub](std::string_view utf8) { sub->setWindowTitle(qs(utf8)); };
    m_frame = frame;
    area->addSubWindow(sub);
    // Placed once it is inside the area, because the rectangle is relative to the area's viewport.
    if (!rect.isEmpty())
        sub->setGeometry(detail::qrect(rect));
    remember(impl, sub->geometry());
    return true;
}

void MdiChild::onActivate(bool) {}

namespace detail {

void runIdle()
{
    // An onIdle that runs an event loop of its own would bring the dispatcher back here; the flag
    // stops that. Nothing is updated while a dialog or a popup is open either.
    static bool running = false;
    if (running || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    running = true;
    // Works on a copy, as an onIdle that creates a frame changes the list itself. The guarded
    // pointers in the copy still turn null for a frame destroyed on the way.
    const std::vector<QPointer<QWidget>> frames = idleFrames();
    for (const QPointer<QWidget>& w : frames)
        if (w && w->isVisible() && w->isEnabled())
            if (Frame* frame = frameOf(w))
                frame->onIdle();
    running = false;
}

} // namespace detail

} // namespace ui
