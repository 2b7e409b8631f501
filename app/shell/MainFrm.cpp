/*
 * Runs the application's main MDI window: its bars, its menus, its window list and its saved
 * placement. loadFrame must come first, as it creates the window, copies both menus into m_menus
 * and starts the repeating line-watch timer. After that, events drive the code: activating a child
 * swaps the menu bar, opening a popup refills its changing entries, and idle time refreshes the
 * tree-kind pane. A command passes through the frame's own ids, then an active child that is no
 * document window, then the application and the base class. Closing saves modified documents
 * first, and a refusal there keeps the window open.
 */
#include "app/shell/MainFrm.h"

#include <algorithm>
#include <map>

#include "app/sessions/ParamSessionHandler.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/QorTracer.h"
#include "app/shell/Quorla.h"
#include "app/shell/TreeContextMenus.h"
#include "app/shell/TreeDocument.h"
#include "app/shell/WindowListDlg.h"
#include "app/shell/WindowPlacementStore.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "ui/Application.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "ui/Text.h"
#include "views/dialogs/DialogBase.h"
#include "views/dialogs/WindowTitle.h"

namespace {

constexpr int kToolBarId = 59392;
constexpr int kStatusBarId = 59393;
constexpr int kArrangeIcons = 57649;
constexpr int kHelpCommand = 57667;
constexpr int kContextHelpCommand = 57670;
// The class library's help context of a frame: its resource id above this.
constexpr DWORD kHelpResourceBase = 0x20000;
// The two timer ids must differ, since onTimer tells the timers apart by id alone.
constexpr int kSingleShotTimer = 7301;
// How often the sessions look whether a meter closed an idle line, so that
// the state shows it when it happens.
constexpr int kLineWatchTimer = 7302;
constexpr int kLineWatchMs = 500;
// "The meter at %s closed the line while it was idle; ..."
constexpr UINT kIdleLineClosedText = 29971;
// "Database Browser", "Empty Tree"
constexpr UINT kBrowserKindText = 30790;
constexpr UINT kNoTreeText = 15624;

} // namespace

void BaseMainFrame::onSize(int type, int cx, int cy)
{
    // The base handles the new size before the observers hear of it. The hint is a plain one
    // without the size, so an observer has to ask the frame for it.
    ui::MdiFrame::onSize(type, cx, cy);
    Hint hint;
    notify(this, &hint);
}

const std::vector<int>& CMainFrame::toolBarCommands()
{
    // loadFrame makes one button per entry, zeros included, and uses the id both as the command
    // and as the image. A new id also needs an entry in loadFrame's name table, or its button has
    // no tool tip.
    static const std::vector<int> ids = {57600, 57601, 57603, 0,     57608, 57609, 0,     48030,
                                         0,     48010, 48007, 48069, 0,     50011, 0,     57664};
    return ids;
}

const std::vector<int>& CMainFrame::indicatorIds()
{
    // The order matches the kPane constants, so 15624 at index 2 belongs to kPaneTreeMode.
    // loadFrame passes a list of six widths in the same order; change all three together.
    static const std::vector<int> ids = {0, 15630, 15624, 20013, 59137, 59138};
    return ids;
}

std::optional<CMainFrame::Placement> CMainFrame::placementFromSaved(int top, int left, int bottom, int right, int state,
                                                                    const ScreenMetrics& screen)
{
    // loadFrame reads a missing registry value as -1, so a single missing number discards the
    // whole placement and the default rectangle is used.
    if (top < 0 || left < 0 || bottom < 0 || right < 0 || state < 0)
        return std::nullopt;
    // The saved position counts from the work area's corner, so that corner is added back, and the
    // size is left as it was. With a 1920 wide screen, a 32 wide icon and a work area starting at
    // 0, a saved left of 1900 becomes min(1900, 1888) = 1888, which leaves 32 pixels to grab.
    const int x = std::min(left + screen.workArea.left, screen.screen.cx - screen.icon.cx);
    const int y = std::min(top + screen.workArea.top, screen.screen.cy - screen.icon.cy);
    return Placement{ui::Rect::fromSize(x, y, right - left, bottom - top), state};
}

CMainFrame::ScreenMetrics CMainFrame::currentScreen()
{
    const ui::Rect screen = ui::Application::screenRect();
    return {ui::Application::workArea(), {screen.width(), screen.height()}, {32, 32}};
}

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // This covers a frame destroyed without onClose. After a completed close m_placementSaved is
    // already set and the call does nothing.
    savePlacement();
}

bool CMainFrame::loadFrame(const ui::Rect& defaultRect)
{
    // The placement is read before the window exists because create needs the rectangle. Menus,
    // bars and the timer follow only once create has succeeded.
    CAppRegistry reg;
    auto read = [&reg](const char* name) {
        return static_cast<int>(reg.readNumber(kPlacementSection, name, static_cast<DWORD>(-1)));
    };
    ui::Rect rect = defaultRect;
    if (auto saved = placementFromSaved(read("Top"), read("Left"), read("Bottom"), read("Right"), read("State"),
                                        currentScreen())) {
        rect = saved->rect;
        // The state is only remembered here and not applied; the caller fetches it with
        // getSavedShowState.
        m_savedShowState = saved->showState;
    }
    if (!ui::MdiFrame::create(ui::toUtf8(getApplicationTitle()), rect))
        return false;

    // The buttons' own names: several of their commands sit only in the
    // document menus, so the main menu cannot name them.
    static const std::map<int, const char*> names = {
        {57600, "New"},        {57601, "Open"},           {57603, "Save"},
        {57608, "Print"},      {57609, "Print Preview"},  {48030, "Folder Up"},
        {48010, "Send to device"}, {48007, "Load from device"}, {48069, "Disconnect from device"},
        {50011, "Show Tracer View"}, {57664, "About"}};
    std::vector<ui::ToolBarButton> buttons;
    for (int id : toolBarCommands()) {
        ui::ToolBarButton b;
        b.command = id;
        b.imageId = id;
        if (const auto name = names.find(id); name != names.end())
            b.toolTip = name->second;
        buttons.push_back(b);
    }
    // The menus are copied because showRecentFiles edits them later. A menu that is not found
    // leaves its slot empty, and loading still succeeds.
    if (const ui::Menu* menu = ui::findMenu(kResourceId))
        m_menus[0] = *menu;
    if (const ui::Menu* menu = ui::findMenu(kDocumentMenuId))
        m_menus[1] = *menu;
    setMenu(m_menus[0]);
    if (const auto* table = ui::findAccelerators(kResourceId))
        setAccelerators(*table);
    setToolBar(buttons);
    setStatusPanes({-1, 110, 110, 24, 40, 40});
    setPaneText(kPaneConnection, "Disconnected");
    setPaneText(kPaneTreeMode, "Empty Tree");
    setPaneText(kPaneStatusIcon, "     ");
    setPaneText(kPaneCaps, "CAP");
    setPaneText(kPaneNum, "NUM");
    setTimer(kLineWatchTimer, kLineWatchMs);
    return true;
}

namespace {

// With six entries the ids run from 57616 to 57621.
constexpr int kRecentFileId = 57616;
constexpr int kRecentFileCount = 6;

// The popup that holds the recent-file entries, null when none.
ui::MenuItem* recentFilePopup(std::vector<ui::MenuItem>& items)
{
    // An item's direct children are tested before the search goes deeper, so the result is the
    // popup that directly holds the entries. The pointer leads into the given vector and must not
    // be kept once that vector changes.
    for (ui::MenuItem& item : items) {
        for (const ui::MenuItem& child : item.items)
            if (child.id >= kRecentFileId && child.id < kRecentFileId + kRecentFileCount)
                return &item;
        if (ui::MenuItem* found = recentFilePopup(item.items))
            return found;
    }
    return nullptr;
}

} // namespace

void CMainFrame::showRecentFiles(const std::vector<std::string>& texts)
{
    std::vector<ui::MenuItem> entries;
    // The position gives the id, so the third text gets 57618. Texts past the sixth are dropped,
    // as their ids would fall outside the range that isEntry recognises.
    for (size_t i = 0; i < texts.size() && i < kRecentFileCount; ++i)
        entries.emplace_back(kRecentFileId + static_cast<int>(i), ui::toUtf8(CString(texts[i].c_str())));
    // The placeholder takes the first entry's id. Without it the popup would hold no recent-file
    // id, recentFilePopup would no longer find it, and later files could not be listed.
    if (entries.empty()) {
        CString recent;
        if (!ResourceMgmt::loadString(recent, 20012) || recent.IsEmpty())
            recent = "Recent File";
        entries.emplace_back(kRecentFileId, ui::toUtf8(recent), std::vector<ui::MenuItem>{}, false, true);
    }
    auto isEntry = [](const ui::MenuItem& i) { return i.id >= kRecentFileId && i.id < kRecentFileId + kRecentFileCount; };
    // Both menus are changed, not just the one on the bar, so that showMenuFor can switch to the
    // other without filling it first.
    for (ui::Menu& menu : m_menus) {
        ui::MenuItem* popup = recentFilePopup(menu.items);
        if (!popup)
            continue;
        // The place is kept as an index because erase invalidates the iterator. If the old entries
        // begin at index 10, the new ones go in at 10 again, however many there were. The popup
        // was found by the same id range, so a first entry exists.
        auto first = std::find_if(popup->items.begin(), popup->items.end(), isEntry);
        const auto at = first - popup->items.begin();
        popup->items.erase(std::remove_if(popup->items.begin(), popup->items.end(), isEntry), popup->items.end());
        popup->items.insert(popup->items.begin() + at, entries.begin(), entries.end());
    }
    setMenu(m_menus[m_documentMenuShown ? 1 : 0]);
}

void CMainFrame::showMenuFor(bool documentWindow)
{
    // Going from one document window to another keeps the same menu, so the bar is not set again.
    if (documentWindow == m_documentMenuShown)
        return;
    m_documentMenuShown = documentWindow;
    setMenu(m_menus[documentWindow ? 1 : 0]);
}

void CMainFrame::onChildActivated(ui::MdiChild* child)
{
    BaseMainFrame::onChildActivated(child);
    // Any active child brings up the document menu, including one that is no CChildFrame, such as
    // the database browser. Null brings back the main menu.
    showMenuFor(child != nullptr);
    showKindOfNoTree();
    // A window made active just before a modal dialog (a new document's
    // centre), when no idle time comes, shows its own commands' state and
    // not the last window's.
    if (!modelRunHold::isRunActive())
        updateToolBar();
}

void CMainFrame::onIdle()
{
    // During a model run the base's idle work is skipped, but the tree-kind pane is still brought
    // up to date below.
    if (!modelRunHold::isRunActive())
        BaseMainFrame::onIdle();
    // A window closed with none to take its place tells nobody.
    showKindOfNoTree();
}

void CMainFrame::showKindOfNoTree()
{
    ui::MdiChild* active = getActiveChild();
    // An active document window writes this pane itself, so its text must not be overwritten here.
    if (active && dynamic_cast<CChildFrame*>(active))
        return;
    const std::vector<ui::MdiChild*> children = getChildren();
    const bool shown = std::any_of(children.begin(), children.end(), [](ui::MdiChild* c) { return c->isVisible(); });
    // Windows are visible but none is active, so neither text would be true and the pane keeps
    // what it has.
    if (!active && shown)
        return;
    const std::string kind =
        ui::toUtf8(active ? ResourceMgmt::loadStringOr(kBrowserKindText, "Database Browser")
                          : ResourceMgmt::loadStringOr(kNoTreeText, "Empty Tree"));
    // This runs at every idle time, so the pane is written only when its text really changes.
    if (getPaneText(kPaneTreeMode) != kind)
        setPaneText(kPaneTreeMode, kind);
}

void CMainFrame::savePlacement()
{
    // The placement is written at most once per frame. The flag is set only after the window
    // check, so a call before the window exists does not use up the one save.
    if (m_placementSaved || !hasWindow())
        return;
    m_placementSaved = true;
    // The normal rectangle is stored even while the window is maximised or minimised; the state is
    // stored beside it as 3 for maximised, 2 for minimised and 1 otherwise.
    const ui::Rect r = getNormalRect();
    const int state = isMaximized() ? 3 : isMinimized() ? 2 : 1;
    CAppRegistry reg;
    writePlacementRect(reg, kPlacementSection, r);
    reg.writeNumber(kPlacementSection, "State", static_cast<DWORD>(state));
}

CChildFrame* CMainFrame::getActiveChildFrame() const
{
    return dynamic_cast<CChildFrame*>(getActiveChild());
}

int CMainFrame::getCommunicationPopupIndex() const
{
    const std::vector<ui::MenuItem>& items = getMenu().items;
    // An empty bar gives 2, which the size check in fillCommunicationMenu then turns away.
    return !items.empty() && items.front().items.size() <= 9 ? 3 : 2;
}

void CMainFrame::fillCommunicationMenu()
{
    const int index = getCommunicationPopupIndex();
    if (index >= static_cast<int>(getMenu().items.size()))
        return;
    // The popup is filled as a copy and then put back whole through setPopupItems. The service
    // stays null when no document window is active or its document is no TreeDocument.
    ui::MenuItem popup = getMenu().items[static_cast<size_t>(index)];
    ServiceTreeDocument* service = nullptr;
    if (CChildFrame* child = getActiveChildFrame())
        if (auto* tree = dynamic_cast<TreeDocument*>(child->getDocument()))
            service = tree->getServiceDocument();
    ServiceCommunicationMenuHandler::getInstance().fillPopup(kCommunicationMenuId, service, popup,
                                                             Quorla::isModemConnected());
    setPopupItems(index, popup.items);
}

namespace {

constexpr int kCascadeCommand = 57650;

bool isWindowEntry(int id)
{
    // With nine entries this covers 0xFF00 to 0xFF08.
    return id >= CMainFrame::kFirstWindowEntry && id < CMainFrame::kFirstWindowEntry + CMainFrame::kWindowEntries;
}

// After the numbered entries, while more windows are open than they show.
constexpr int kMoreWindows = CMainFrame::kFirstWindowEntry + CMainFrame::kWindowEntries;

// The windows the user sees: a closed one stays, hidden, until the
// template's next step deletes it.
std::vector<ui::MdiChild*> shownChildren(const ui::MdiFrame& frame)
{
    // The order of getChildren is kept. The menu, its update and onCommand each build this list
    // anew and match windows by position, so they must all use this function.
    std::vector<ui::MdiChild*> children = frame.getChildren();
    children.erase(std::remove_if(children.begin(), children.end(), [](ui::MdiChild* c) { return !c->isVisible(); }),
                   children.end());
    return children;
}

// The bar's popup that holds "&Cascade"; -1 when none does.
int windowPopupIndex(const ui::Menu& menu)
{
    // The popup is looked for by a command it holds because its position differs between menus.
    // Only direct entries count, not those of nested popups.
    for (size_t i = 0; i < menu.items.size(); ++i)
        for (const ui::MenuItem& item : menu.items[i].items)
            if (item.id == kCascadeCommand)
                return static_cast<int>(i);
    return -1;
}

} // namespace

void CMainFrame::fillWindowMenu()
{
    const int index = windowPopupIndex(getMenu());
    if (index < 0)
        return;
    std::vector<ui::MenuItem> items = getMenu().items[static_cast<size_t>(index)].items;
    items.erase(std::remove_if(items.begin(), items.end(), [](const ui::MenuItem& i) { return isWindowEntry(i.id); }),
                items.end());
    while (!items.empty() && items.back().isSeparator())
        items.pop_back();
    const std::vector<ui::MdiChild*> children = shownChildren(*this);
    if (!children.empty())
        items.push_back(ui::MenuItem::separator());
    const ui::MdiChild* active = getActiveChild();
    // The third window gets id 0xFF02 and the text "&3 " with its caption; onCommand subtracts
    // kFirstWindowEntry to get back to index 2.
    for (size_t i = 0; i < children.size() && i < static_cast<size_t>(kWindowEntries); ++i)
        items.emplace_back(kFirstWindowEntry + static_cast<int>(i), "&" + std::to_string(i + 1) + " " + children[i]->getText(),
                           std::vector<ui::MenuItem>{}, children[i] == active);
    if (children.size() > static_cast<size_t>(kWindowEntries))
        items.emplace_back(kMoreWindows, "&More Windows...");
    setPopupItems(index, items);
}

void CMainFrame::chooseWindow()
{
    const std::vector<ui::MdiChild*> children = shownChildren(*this);
    std::vector<std::string> captions;
    int active = -1;
    // Captions and children grow in step, so the index chosen in the dialog is also an index into
    // children. The active index stays -1 when no shown window is active.
    for (ui::MdiChild* child : children) {
        if (child == getActiveChild())
            active = static_cast<int>(captions.size());
        captions.push_back(child->getText());
    }
    CWindowListDlg dialog(this, std::move(captions), active);
    if (dialog.doModal() != ui::IDOK)
        return;
    // The list is read again: a window may have gone while the dialog ran.
    const std::vector<ui::MdiChild*> now = shownChildren(*this);
    const int chosen = dialog.getChosen();
    // The old pointer is only compared with the new list, and used only when it is found there. A
    // window that was closed meanwhile is left alone.
    if (chosen >= 0 && static_cast<size_t>(chosen) < children.size()
        && std::find(now.begin(), now.end(), children[static_cast<size_t>(chosen)]) != now.end())
        activateChild(children[static_cast<size_t>(chosen)]);
}

bool CMainFrame::commitsBefore(int id, ui::CommandSource source)
{
    // Commands from any other source, such as an accelerator, get false whatever their id.
    if (source != ui::CommandSource::Menu && source != ui::CommandSource::ToolBar)
        return false;
    return id == 57603 || id == 57608 || id == 57609 || id == 50012;
}

void CMainFrame::commitActiveChild()
{
    if (CChildFrame* child = getActiveChildFrame())
        child->commitPendingEdits();
}

bool CMainFrame::onCommand(int id, ui::CommandSource source)
{
    // The command counts as handled even when the help file does not exist; updateFrameCommand
    // grays it under the same condition.
    if (id == kHelpCommand) {
        const CString start = QorObject::getHelpFilePath();
        if (FileString(start).exists())
            QorObject::showHelpPage(start);
        return true;
    }
    if (id == kContextHelpCommand) {
        QorObject::winHelp(kHelpResourceBase + kResourceId, 1);
        return true;
    }
    if (id == kToolBarId) {
        showToolBar(!isToolBarShown());
        return true;
    }
    if (id == kStatusBarId) {
        showStatusBar(!isStatusBarShown());
        return true;
    }
    if (id == kArrangeIcons) {
        arrangeIcons();
        return true;
    }
    // An entry whose window has gone since the menu was filled is taken without effect and does
    // not travel on to the application.
    if (isWindowEntry(id)) {
        const std::vector<ui::MdiChild*> children = shownChildren(*this);
        if (const size_t at = static_cast<size_t>(id - kFirstWindowEntry); at < children.size())
            activateChild(children[at]);
        return true;
    }
    if (id == kMoreWindows) {
        chooseWindow();
        return true;
    }
    // A child frame that is no document window (the database browser)
    // takes its own commands first.
    if (ui::MdiChild* child = getActiveChild(); child != nullptr && getActiveChildFrame() == nullptr)
        if (child->onCommand(id, source))
            return true;
    if (auto* app = dynamic_cast<Quorla*>(getMainApp()))
        if (app->onCommand(id))
            return true;
    return BaseMainFrame::onCommand(id, source);
}

void CMainFrame::onUpdateCommand(int id, ui::CommandState& state)
{
    // The first on the route that serves the command decides, as the
    // commands themselves go (onCommand).
    state.handled = false;
    if (ui::MdiChild* child = getActiveChild())
        child->onUpdateCommand(id, state);
    if (!state.handled)
        updateFrameCommand(id, state);
    if (!state.handled)
        if (auto* app = dynamic_cast<Quorla*>(getMainApp()))
            app->onUpdateCommand(id, state);
    if (!state.handled) {
        state.enabled = false;
        state.checked = false;
    }
}

void CMainFrame::updateFrameCommand(int id, ui::CommandState& state)
{
    // Handled is assumed and taken back in the last branch. A command added to the frame in
    // onCommand needs a branch here too, or it is grayed unless another on the route serves it.
    state.handled = true;
    if (id == kHelpCommand) {
        state.enabled = FileString(QorObject::getHelpFilePath()).exists();
    } else if (isWindowEntry(id)) {
        const std::vector<ui::MdiChild*> children = shownChildren(*this);
        const size_t at = static_cast<size_t>(id - kFirstWindowEntry);
        state.enabled = at < children.size();
        // The enabled test comes first because it proves that the index lies inside the list.
        state.checked = state.enabled && children[at] == getActiveChild();
    } else if (id == kMoreWindows) {
        state.enabled = shownChildren(*this).size() > static_cast<size_t>(kWindowEntries);
    } else if (id == kToolBarId || id == kStatusBarId) {
        state.enabled = true;
        state.checked = id == kToolBarId ? isToolBarShown() : isStatusBarShown();
    } else if (id == kContextHelpCommand || id == kArrangeIcons) {
        state.enabled = true;
    } else {
        state.handled = false;
    }
}

void CMainFrame::onMenuOpening(int popupIndex)
{
    // Edits are committed before the popups are filled, so that their entries reflect the
    // committed data.
    commitActiveChild();
    // Also when it is empty: no entry's update could refill it then.
    if (popupIndex == getCommunicationPopupIndex())
        fillCommunicationMenu();
    if (popupIndex == windowPopupIndex(getMenu()))
        fillWindowMenu();
}

bool CMainFrame::onClose()
{
    ui::setAppCursor(ui::Cursor::Wait);
    if (auto* tracer = NonModalDialogManager::getInstance()->findDialog(QorTracer::kTemplateId, false)) {
        // The tracer's visibility has to be read before its window is destroyed.
        CAppRegistry().writeNumber(Quorla::kStartupSection, "TracerView", tracer->isVisible() ? 1 : 0);
        tracer->destroyWindow();
    }
    auto* app = dynamic_cast<Quorla*>(getMainApp());
    // A refused save ends the close here: the cursor is restored, the documents stay open and no
    // placement is written.
    if (app && !app->saveAllModified()) {
        ui::setAppCursor(ui::Cursor::Arrow);
        return false;
    }
    if (app)
        app->closeAllDocuments();
    // The placement must be saved while the window still exists, as savePlacement does nothing
    // without one.
    savePlacement();
    ui::setAppCursor(ui::Cursor::Arrow);
    if (app)
        app->mainWindowClosed();
    return true;
}

void CMainFrame::startSingleShot(int ms, std::function<void()> call)
{
    // There is room for one waiting call, so starting another before the timer fires replaces the
    // first.
    m_singleShot = std::move(call);
    setTimer(kSingleShotTimer, ms);
}

void CMainFrame::onTimer(int id)
{
    if (id == kLineWatchTimer) {
        // A call dialled or hung up shows how long it takes so far.
        if (auto* app = dynamic_cast<Quorla*>(getMainApp()); app && Quorla::modemCallIsUnderWay())
            app->showLinePane();
        // The user is told once, in the message line; the tool bar shows it
        // at the idle time that follows.
        for (const CString& line : ParamSessionHandler::checkIdleLines()) {
            CString told;
            if (!ResourceMgmt::formatString(told, kIdleLineClosedText, {line}))
                told = "The meter at " + line + " closed the line while it was idle.";
            setPaneText(kPaneMessage, ui::toUtf8(told));
        }
        return;
    }
    if (id != kSingleShotTimer)
        return BaseMainFrame::onTimer(id);
    // The timer is stopped before the call runs, which makes it fire once and leaves a timer
    // started by the call itself untouched.
    killTimer(kSingleShotTimer);
    // The call is moved out and the member cleared before it runs. It may therefore use
    // startSingleShot again without its new function being wiped afterwards.
    std::function<void()> call = std::move(m_singleShot);
    m_singleShot = nullptr;
    if (call)
        call();
}
