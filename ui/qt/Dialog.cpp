/*
 * Runs dialogs and property sheets on top of QDialog. A template is turned into a DialogWidget
 * with its controls, onInitDialog fills it, and the modal paths then ask the modal guard before
 * entering exec. Keys, the close button and button clicks are led to the virtual onOK, onCancel
 * and onCommand, and the default handlers finish through endDialog, which stores the result that
 * doModal returns. A sheet is a dialog with an empty template: its onInitDialog builds tabs, pages
 * and buttons, and leaving or applying a page goes through that page's onKillActive and onApply.
 */
#include "ui/Dialog.h"

#include <utility>

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>

#include "platform/Clock.h"
#include "ui/Controls.h"
#include "ui/DateField.h"
#include "ui/GuiThread.h"
#include "ui/Grid.h"
#include "ui/RichLog.h"
#include "ui/Services.h"
#include "ui/Tree.h"
#include "ui/qt/Internal.h"
#include "ui/qt/WindowImpl.h"

namespace ui {

using detail::qs;
using detail::u8;
using detail::WindowImpl;

namespace {

// What a window manager's title bar and frame may take of a screen's
// height, beyond a dialog's own.
constexpr int kTitleAllowance = 40;

Dialog* dialogOf(QWidget* w)
{
    return detail::ownerAs<Dialog>(w);
}

// Sends Qt's own ways of ending a dialog to the Dialog that owns the widget, so that overrides of
// onOK and onCancel can refuse to close. Where no Dialog is found, QDialog's normal handling
// applies.
class DialogWidget : public QDialog {
public:
    explicit DialogWidget(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

    void accept() override
    {
        if (Dialog* d = dialogOf(this))
            d->onOK();
        else
            QDialog::accept();
    }
    void reject() override
    {
        if (Dialog* d = dialogOf(this))
            d->onCancel();
        else
            QDialog::reject();
    }
    // The real way out: it calls done directly, since accept and reject would lead back into onOK
    // and onCancel, and from there into endDialog again.
    void finish(int result) { QDialog::done(result); }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Ignored first, so that Qt does not close the window itself. onClose may veto; otherwise
        // onCancel decides, as it does for Escape.
        e->ignore();
        if (Dialog* d = dialogOf(this)) {
            if (d->onClose())
                d->onCancel();
        } else {
            QDialog::closeEvent(e);
        }
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // F1 that no control took is the dialog's help; a pane inside a
        // view or a sheet's page leaves it to the window around it.
        if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier && isWindow()) {
            if (Dialog* d = dialogOf(this)) {
                d->onHelp();
                return;
            }
        }
        // Enter without a default button still means OK, as in the program's
        // dialogs; a multi-line edit keeps its Enter.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            // findChildren searches all levels, so a default button inside a nested pane counts
            // too. A hidden or disabled default is passed over, and the search for an OK button
            // follows.
            for (QPushButton* b : findChildren<QPushButton*>())
                if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                    b->click();
                    return;
                }
            if (Dialog* d = dialogOf(this)) {
                if (Window* ok = d->getItem(IDOK); ok && ok->isEnabled() && ok->isVisible()) {
                    d->onOK();
                    return;
                }
                // A pane inside a view has no OK button, and its Enter is
                // still its view's OK.
                if (!isWindow()) {
                    d->onOK();
                    return;
                }
            }
        }
        QDialog::keyPressEvent(e);
    }
};

// Creates the control an item describes, with its position converted from dialog units to pixels.
// The result is not yet owned by anything: the caller hands it to its widget, or deletes it if no
// window came of it. An unknown kind gives null.
Window* makeItem(const DialogItem& item, Window* parent)
{
    const Rect r = dialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
    const Style style = item.style | WS_CHILD;
    switch (item.kind) {
    case ItemKind::Static: {
        auto* w = new Static;
        w->create(parent, item.id, r, style, item.text);
        return w;
    }
    case ItemKind::Button: {
        auto* w = new Button;
        w->create(parent, item.id, r, style, item.text);
        return w;
    }
    case ItemKind::Edit: {
        Edit* w = (style & ES_PASSWORD) ? new PasswordEdit : new Edit;
        w->create(parent, item.id, r, style, item.text);
        return w;
    }
    case ItemKind::ComboBox: {
        auto* w = new ComboBox;
        w->create(parent, item.id, r, style);
        return w;
    }
    case ItemKind::ListBox: {
        auto* w = new ListBox;
        w->create(parent, item.id, r, style);
        return w;
    }
    case ItemKind::Progress: {
        auto* w = new ProgressBar;
        w->create(parent, item.id, r, style);
        return w;
    }
    case ItemKind::Tree: {
        auto* w = new Tree;
        w->create(parent, item.id, r, style);
        return w;
    }
    case ItemKind::Grid: {
        auto* w = new Grid;
        w->create(parent, item.id, r, style);
        return w;
    }
    case ItemKind::DateField: {
        auto* w = new DateField;
        w->create(parent, item.id, r, style);
        return w;
    }
    case ItemKind::RichLog: {
        auto* w = new RichLog;
        w->create(parent, item.id, r, style);
        return w;
    }
    case ItemKind::Tab: {
        auto* w = new TabControl;
        w->create(parent, item.id, r);
        return w;
    }
    case ItemKind::Link: {
        auto* w = new LinkLabel;
        w->create(parent, item.id, r, item.text, item.text);
        return w;
    }
    case ItemKind::Panel: {
        auto* w = new Panel;
        w->create(parent, item.id, r, style);
        return w;
    }
    }
    return nullptr;
}

int g_modalCount = 0;
// A static inside the function is built on first use, so setting a guard from another static
// initializer works whatever the order of initialization.
ModalGuard& modalGuard()
{
    static ModalGuard guard;
    return guard;
}

} // namespace

// Returns the guard that was in force, so that a caller can put it back afterwards.
ModalGuard setModalGuard(ModalGuard guard)
{
    return std::exchange(modalGuard(), std::move(guard));
}

int modalDialogCount()
{
    return g_modalCount;
}

namespace detail {

// Counts the dialog before asking, so modalDialogCount includes refused ones; it is a running
// total, not the number now open. The guard is copied first, so it stays alive even if it installs
// another guard while it runs. Without a guard every dialog passes.
bool passModalGuard(Dialog& dialog)
{
    ++g_modalCount;
    ModalGuard guard = modalGuard();
    return !guard || guard(dialog);
}

// A deadline of 0 means none. The timer is a child of owner and goes away with it, so close is not
// called for a dialog that has already been deleted.
void closeAtModalDeadline(QObject* owner, std::function<void()> close)
{
    const std::uint64_t deadline = GuiThread::modalDeadlineMs();
    if (deadline == 0 || !owner)
        return;
    // Looks at the clock a few times a second: the deadline may be on a
    // test clock, which no toolkit timer follows.
    constexpr int kLookMs = 20;
    auto* timer = new QTimer(owner);
    timer->setInterval(kLookMs);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, deadline, close = std::move(close)] {
        if (platform::monotonicMs() < deadline)
            return;
        // Stopped before closing, so that close runs only once even if it lets further events
        // through.
        timer->stop();
        close();
    });
    timer->start();
}

// Builds the widget and its controls but neither shows the dialog nor calls onInitDialog; that is
// left to the caller. With childOf set the result is a pane inside that widget, otherwise a window
// over the parent's top-level window. Returns false if the dialog already has a window.
bool createDialogWidget(Dialog& dialog, const DialogTemplate& t, bool modal, QWidget* childOf)
{
    if (dialog.hasWindow())
        return false;
    QWidget* parent = childOf;
    if (!parent && dialog.getParentWindow() && dialog.getParentWindow()->hasWindow())
        parent = dialog.getParentWindow()->impl()->widget()->window();
    Qt::WindowFlags flags = childOf ? Qt::Widget : Qt::Dialog;
    if (!childOf) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (t.style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    auto* w = new DialogWidget(parent, flags);
    // The toolkit makes every dialog a window of its own; a child pane is not.
    if (childOf)
        w->setWindowFlags(Qt::Widget);
    w->setModal(modal);
    w->setSizeGripEnabled(false);
    w->setFont(qfont(Font{t.fontFace, t.fontSize}));
    WindowImpl* impl = new WindowImpl(&dialog, w, t.id, t.style, cls::Dialog);
    // Must come before the items: their create calls get this dialog as parent and need its
    // window.
    WindowImpl::setImplOf(dialog, impl);
    const Rect client = dialogUnitsToPixels(0, 0, t.cx, t.cy);
    // Panes and dialogs with a sizing frame get a starting size only; any other dialog is fixed at
    // its template's size.
    if (childOf || (t.style & WS_THICKFRAME))
        w->resize(client.width(), client.height());
    else
        w->setFixedSize(client.width(), client.height());
    w->setWindowTitle(qs(t.caption));
    for (const DialogItem& item : t.items) {
        Window* control = makeItem(item, &dialog);
        // From here the control object belongs to its widget. This ownership is also what
        // subclassItem requires of an item before it replaces it.
        if (control && control->impl())
            control->impl()->setOwner(control, true);
        else
            delete control;
    }
    return true;
}

// Asks the dialog for its tracking limits and hands them to Qt. Child panes are skipped, as their
// size is set by the window around them. The maximum is capped because Qt accepts no widget size
// above QWIDGETSIZE_MAX.
void applyMinMax(Dialog& dialog)
{
    if (!dialog.hasWindow() || !dialog.impl()->widget()->isWindow())
        return;
    MinMaxInfo info;
    dialog.onGetMinMaxInfo(info);
    QWidget* w = dialog.impl()->widget();
    if (info.minTrack.cx > 0 || info.minTrack.cy > 0)
        w->setMinimumSize(info.minTrack.cx, info.minTrack.cy);
    w->setMaximumSize(std::min(info.maxTrack.cx, QWIDGETSIZE_MAX), std::min(info.maxTrack.cy, QWIDGETSIZE_MAX));
}

} // namespace detail

Dialog::Dialog(int templateId, Window* parent) : m_templateId(templateId), m_parent(parent) {}

Dialog::~Dialog() = default;

bool Dialog::createFromTemplate(const DialogTemplate& t, bool modal)
{
    // A modeless child template (WS_CHILD) with a parent window becomes a
    // pane inside that window, as content dialogs of views are.
    QWidget* childOf = nullptr;
    if (!modal && (t.style & WS_CHILD) && !(t.style & WS_POPUP) && getParentWindow()
        && getParentWindow()->hasWindow())
        childOf = getParentWindow()->impl()->client();
    if (!detail::createDialogWidget(*this, t, modal, childOf))
        return false;
    // The controls exist by now, so the handler can reach them by id. Its return value is not
    // used.
    onInitDialog();
    detail::applyMinMax(*this);
    return true;
}

bool Dialog::createModeless()
{
    const DialogTemplate* t = findDialogTemplate(m_templateId);
    if (!t || !createFromTemplate(*t, false))
        return false;
    // The window is tested again because onInitDialog has run in between and may have destroyed
    // it.
    if (hasWindow() && (t->style & WS_VISIBLE))
        impl()->widget()->show();
    return true;
}

// Returns m_result rather than what exec returns. IDCANCEL is the answer whenever the dialog
// cannot run: no template, no window, or a refusal by the guard.
int Dialog::doModal()
{
    const DialogTemplate* t = findDialogTemplate(m_templateId);
    if (!t || !createFromTemplate(*t, true))
        return IDCANCEL;
    m_result = IDCANCEL;
    if (!hasWindow())
        return m_result;
    auto* w = static_cast<DialogWidget*>(impl()->widget());
    if (!detail::passModalGuard(*this)) {
        destroyWindow();
        return IDCANCEL;
    }
    w->setProperty("quorlaModalAllowed", true);
    // Handlers that run inside exec may delete the widget; QPointer then turns null and the second
    // destruction is skipped.
    const QPointer<DialogWidget> alive(w);
    detail::closeAtModalDeadline(w, [this] { endDialog(IDCANCEL); });
    w->exec();
    if (alive)
        destroyWindow();
    return m_result;
}

// Stores the result even without a window. A visible modal dialog leaves its exec loop; a modeless
// one is only hidden, so its window and the texts in it remain until it is destroyed.
void Dialog::endDialog(int result)
{
    m_result = result;
    if (!hasWindow())
        return;
    auto* w = static_cast<DialogWidget*>(impl()->widget());
    if (w->isModal() && w->isVisible())
        w->finish(result);
    else
        w->hide();
}

bool Dialog::isModal() const
{
    return hasWindow() && impl()->widget()->isModal();
}

void Dialog::setDefaultId(int id)
{
    if (!hasWindow())
        return;
    // Clears the mark on all other buttons, so at most the buttons with this id are default. An id
    // that no button has leaves none, and Enter then falls back to the IDOK item in keyPressEvent.
    for (QPushButton* b : impl()->widget()->findChildren<QPushButton*>()) {
        WindowImpl* bi = WindowImpl::of(b);
        b->setDefault(bi && bi->id == id);
    }
}

void Dialog::gotoItem(int id)
{
    if (Window* w = getItem(id))
        w->setFocus();
}

// An id with no control gives an empty text, which looks the same as an empty control. The setters
// around it do nothing for such an id.
std::string Dialog::getItemText(int id) const
{
    Window* w = getItem(id);
    return w ? w->getText() : std::string();
}

void Dialog::setItemText(int id, std::string_view utf8)
{
    if (Window* w = getItem(id))
        w->setText(utf8);
}

void Dialog::enableItem(int id, bool enable)
{
    if (Window* w = getItem(id))
        w->enable(enable);
}

void Dialog::showItem(int id, bool show)
{
    if (Window* w = getItem(id))
        w->show(show);
}

int Dialog::isButtonChecked(int id) const
{
    auto* b = getItemAs<Button>(id);
    return b ? b->getCheck() : BST_UNCHECKED;
}

void Dialog::checkButton(int id, int state)
{
    if (auto* b = getItemAs<Button>(id))
        b->setCheck(state);
}

// Puts the caller's object in place of the one made from the template, keeping the widget and its
// content. The item must still be owned by its widget, and control must have no window yet, so a
// second call for the same id fails.
bool Dialog::subclassItem(int id, Window& control)
{
    Window* item = getItem(id);
    if (!item || item == &control || control.hasWindow() || !item->impl()->ownedByWidget())
        return false;
    // The null pointer argument only carries the type T. Both objects must be of T or derived from
    // it, so a class derived from Edit can take over an Edit but not a Button.
    auto both = [&](auto* kind) {
        using T = std::remove_pointer_t<decltype(kind)>;
        return dynamic_cast<T*>(item) != nullptr && dynamic_cast<T*>(&control) != nullptr;
    };
    const bool sameKind = both(static_cast<Button*>(nullptr)) || both(static_cast<Edit*>(nullptr))
        || both(static_cast<ComboBox*>(nullptr)) || both(static_cast<Static*>(nullptr))
        || both(static_cast<ListBox*>(nullptr)) || both(static_cast<ProgressBar*>(nullptr))
        || both(static_cast<Grid*>(nullptr)) || both(static_cast<Tree*>(nullptr))
        || both(static_cast<DateField*>(nullptr)) || both(static_cast<RichLog*>(nullptr))
        || both(static_cast<FieldEdit*>(nullptr)) || both(static_cast<Panel*>(nullptr))
        || both(static_cast<TabControl*>(nullptr));
    if (!sameKind)
        return false;
    WindowImpl* impl = item->impl();
    // The widget no longer owns its object: control belongs to the caller. The old item is cut off
    // from impl before it is deleted, so that it does not go away still holding the widget control
    // now uses.
    impl->setOwner(&control, false);
    WindowImpl::setImplOf(control, impl);
    WindowImpl::setImplOf(*item, nullptr);
    delete item;
    return true;
}

bool Dialog::onInitDialog()
{
    return true;
}

void Dialog::onOK()
{
    endDialog(IDOK);
}

void Dialog::onCancel()
{
    endDialog(IDCANCEL);
}

void Dialog::onGetMinMaxInfo(MinMaxInfo&) {}

// Returns a reference so that the program can assign its handler; until then it is empty and
// onHelp does nothing.
std::function<void(Window*, unsigned)>& helpTopicHandler()
{
    static std::function<void(Window*, unsigned)> handler;
    return handler;
}

void Dialog::onHelp()
{
    const unsigned topic = getHelpTopic();
    if (const auto& show = helpTopicHandler(); show && topic != 0)
        show(this, topic);
}

// 0 stands for no topic, which is what a dialog without a positive template id gets.
unsigned Dialog::getHelpTopic() const
{
    return m_templateId > 0 ? kHelpTopicBase + static_cast<unsigned>(m_templateId) : 0;
}

// Only clicks are handled. OK and Cancel go to their virtual methods and other ids to onCommand,
// so a derived class overrides those and rarely needs this one.
bool Dialog::onNotify(const Notification& n)
{
    if (n.code != BN_CLICKED)
        return false;
    if (n.id == IDOK) {
        onOK();
        return true;
    }
    if (n.id == IDCANCEL) {
        onCancel();
        return true;
    }
    return onCommand(n.id, CommandSource::Control);
}

bool Dialog::onClose()
{
    return true;
}

int lowestVisibleBottom(const Window& window)
{
    int bottom = 0;
    for (Window* child : window.getChildren())
        if (child->isVisible())
            bottom = std::max(bottom, child->getRect().bottom);
    return bottom;
}

// Sets the height to the bottom of below, or of the lowest visible child, plus margin. With bottom
// 120 and margin 7 a top-level window gets a client height of 127, while a child whose top is at
// 30 gets its bottom at 157. With nothing visible the size stays.
void fitHeight(Window& window, const Window* below, int margin)
{
    const int bottom = below ? below->getRect().bottom : lowestVisibleBottom(window);
    if (bottom <= 0)
        return;
    Rect r = window.getRect();
    if (window.getParent() == nullptr) {
        window.resize({window.getClientRect().width(), bottom + margin});
        return;
    }
    r.bottom = r.top + bottom + margin;
    window.move(r);
}

// Property sheets

PropertyPage::PropertyPage(int templateId) : Dialog(templateId, nullptr) {}

bool PropertyPage::onKillActive()
{
    return true;
}

void PropertyPage::onSetActive() {}

bool PropertyPage::onApply()
{
    setModified(false);
    return true;
}

void PropertyPage::setModified(bool modified)
{
    m_modified = modified;
    // Only ever switches Apply on: another page may still have changes when this one reports none.
    // The sheet switches it off after all pages have applied.
    if (Window* sheet = getParent())
        if (Window* apply = sheet->getItem(PropertySheet::kApplyId))
            apply->enable(modified || apply->isEnabled());
}

std::string PropertyPage::getTitle() const
{
    const DialogTemplate* t = findDialogTemplate(getTemplateId());
    return t ? t->caption : std::string();
}

PropertySheet::PropertySheet(std::string_view captionUtf8, Window* parent)
    : Dialog(0, parent), m_caption(captionUtf8)
{
}

PropertySheet::~PropertySheet()
{
    // The pages' windows are children of the sheet's; the pages stay.
    for (PropertyPage* page : m_pages)
        if (page->hasWindow())
            page->destroyWindow();
}

// The sheet keeps the pointer and does not delete it, so the page must outlive the sheet. Tabs are
// made in onInitDialog; add pages before the sheet opens.
void PropertySheet::addPage(PropertyPage* page)
{
    if (page)
        m_pages.push_back(page);
}

int PropertySheet::getPageCount() const
{
    return static_cast<int>(m_pages.size());
}

PropertyPage* PropertySheet::getPage(int index) const
{
    return index >= 0 && index < getPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int PropertySheet::getActiveIndex() const
{
    return m_active;
}

bool PropertySheet::setActivePage(int index)
{
    PropertyPage* next = getPage(index);
    if (!next || !hasWindow())
        return false;
    if (PropertyPage* current = getPage(m_active); current && current != next) {
        // The page being left may refuse. A click has already moved the tab by then, so the
        // selection is put back to the page that stays.
        if (!current->onKillActive()) {
            if (m_tabs)
                m_tabs->setCurSel(m_active);
            return false;
        }
        current->show(false);
    }
    m_active = index;
    next->show(true);
    if (m_tabs)
        m_tabs->setCurSel(index);
    next->onSetActive();
    return true;
}

// Stops at the first page that refuses; pages before it have already applied their changes. Pages
// without a window or without changes are passed over.
bool PropertySheet::apply()
{
    for (PropertyPage* page : m_pages)
        if (page->hasWindow() && page->isModified() && !page->onApply())
            return false;
    return true;
}

bool PropertySheet::onInitDialog()
{
    setText(m_caption);
    QWidget* sheet = impl()->widget();
    // Room for the largest page, the tabs above and the buttons below.
    int width = 0;
    int height = 0;
    for (PropertyPage* page : m_pages)
        if (const DialogTemplate* t = findDialogTemplate(page->getTemplateId())) {
            const Rect r = dialogUnitsToPixels(0, 0, t->cx, t->cy);
            width = std::max(width, r.width());
            height = std::max(height, r.height());
        }
    const int margin = duToPixelsX(7);
    const int tabHeight = duToPixelsY(14);
    const int buttonHeight = duToPixelsY(14);
    const int buttonWidth = duToPixelsX(50);
    m_tabs = new TabControl;
    m_tabs->create(this, kTabId, Rect::fromSize(margin, margin, width, tabHeight));
    m_tabs->impl()->setOwner(m_tabs, true);
    const int pageTop = margin + tabHeight;
    // On a screen too low for the largest page the pages scroll, so that
    // the buttons below them stay on the screen.
    QWidget* pagesIn = sheet;
    QPoint pageAt(margin, pageTop);
    int shownWidth = width;
    int shownHeight = height;
    const QScreen* screen = sheet->parentWidget() ? sheet->parentWidget()->screen() : sheet->screen();
    // What is left for a page once title, tabs, margins and buttons are taken off. With 768 pixels
    // available, a margin of 10, tabs and buttons of 20 each: 768 - 40 - 30 - 20 - 20 = 658, so a
    // page 700 high scrolls.
    const int room = screen ? screen->availableGeometry().height() - kTitleAllowance - pageTop - 2 * margin - buttonHeight
                            : height;
    if (room > 0 && height > room) {
        auto* pane = new Panel;
        pane->create(this, kPagesId, Rect::fromSize(margin, pageTop, width, room), WS_CHILD | WS_VISIBLE | WS_VSCROLL);
        pane->impl()->setOwner(pane, true);
        pane->setScrollSize({width, height});
        auto* area = static_cast<QScrollArea*>(pane->impl()->widget());
        // The scroll bar's width is added, so that it does not cover the right edge of the widest
        // page.
        shownWidth = width + area->verticalScrollBar()->sizeHint().width();
        // A field the focus reaches, by the keyboard or by the program,
        // comes into sight.
        QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
            if (now && area->widget() && area->widget()->isAncestorOf(now))
                area->ensureWidgetVisible(now);
        });
        shownHeight = room;
        pane->move(Rect::fromSize(margin, pageTop, shownWidth, shownHeight));
        pagesIn = pane->impl()->client();
        pageAt = QPoint(0, 0);
    }
    for (PropertyPage* page : m_pages) {
        const DialogTemplate* t = findDialogTemplate(page->getTemplateId());
        // A page without a template still gets a tab, with an empty title, so that tab index and
        // page index stay the same.
        m_tabs->insertItem(m_tabs->getItemCount(), t ? t->caption : std::string());
        // createFromTemplate is bypassed because the page must go into pagesIn, so onInitDialog
        // has to be called here. Pages start hidden and setActivePage shows one.
        if (t && detail::createDialogWidget(*page, *t, false, pagesIn)) {
            page->impl()->widget()->move(pageAt);
            page->impl()->widget()->hide();
            page->onInitDialog();
        }
    }
    const int buttonsTop = pageTop + shownHeight + margin;
    const int totalWidth = shownWidth + 2 * margin;
    const int ids[4] = {IDOK, IDCANCEL, kApplyId, IDHELP};
    const char* texts[4] = {"OK", "Cancel", "&Apply", "Help"};
    const int count = m_helpButton ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        auto* b = new Button;
        // Places the row from the right edge. With a total width of 300, margin 7, three buttons
        // of 50 and gaps of 4, they start at 135, 189 and 243, and the last one ends at 293.
        const int x = totalWidth - margin - (count - i) * buttonWidth - (count - 1 - i) * duToPixelsX(4);
        b->create(this, ids[i], Rect::fromSize(x, buttonsTop, buttonWidth, buttonHeight),
                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), texts[i]);
        b->impl()->setOwner(b, true);
    }
    if (Window* applyButton = getItem(kApplyId))
        applyButton->enable(false);
    sheet->setFixedSize(totalWidth, buttonsTop + buttonHeight + margin);
    // Comes last because it runs the first page's onSetActive, which can then rely on the tabs and
    // buttons being there.
    if (!m_pages.empty())
        setActivePage(0);
    return true;
}

bool PropertySheet::onNotify(const Notification& n)
{
    if (n.id == kTabId && n.code == TCN_SELCHANGE) {
        setActivePage(m_tabs->getCurSel());
        return true;
    }
    if (n.id == IDHELP && n.code == BN_CLICKED && m_helpButton) {
        onHelp();
        return true;
    }
    if (n.id == kApplyId && n.code == BN_CLICKED) {
        // Apply asks the active page just as leaving it would. A refusal still counts as handled,
        // and the Apply button stays enabled so that the user can try again.
        if (PropertyPage* page = getPage(m_active); page && !page->onKillActive())
            return true;
        if (apply())
            if (Window* a = getItem(kApplyId))
                a->enable(false);
        return true;
    }
    return Dialog::onNotify(n);
}

unsigned PropertySheet::getHelpTopic() const
{
    const PropertyPage* page = getPage(m_active);
    return page ? page->getHelpTopic() : 0;
}

// The sheet closes only if the active page lets go and all changed pages apply; otherwise it stays
// open.
void PropertySheet::onOK()
{
    if (PropertyPage* page = getPage(m_active); page && !page->onKillActive())
        return;
    if (!apply())
        return;
    endDialog(IDOK);
}

int PropertySheet::doModalSheet()
{
    // The template has no items and no size: onInitDialog creates the content and fixes the
    // sheet's size from the pages.
    DialogTemplate t;
    t.id = 0;
    t.caption = m_caption;
    if (!createFromTemplate(t, true))
        return IDCANCEL;
    m_result = IDCANCEL;
    auto* w = static_cast<DialogWidget*>(impl()->widget());
    if (!detail::passModalGuard(*this)) {
        destroyWindow();
        for (PropertyPage* page : m_pages)
            page->destroyWindow();
        return IDCANCEL;
    }
    w->setProperty("quorlaModalAllowed", true);
    const QPointer<DialogWidget> alive(w);
    detail::closeAtModalDeadline(w, [this] { endDialog(IDCANCEL); });
    w->exec();
    // The page windows lie inside the sheet's, so they are taken down first. The page objects
    // remain, and the caller can still read from them what the user entered.
    for (PropertyPage* page : m_pages)
        page->destroyWindow();
    if (alive)
        destroyWindow();
    return m_result;
}

} // namespace ui
