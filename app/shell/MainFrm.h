#pragma once
// The program's main window: the MDI frame with the tool bar, the status
// bar of six panes and the saved placement. Its menu bar is the main menu
// while no window is active, else the document windows' menu. A command's
// state is asked of the active window (its view, its document, the window
// itself), then of the main frame, then of the application; one that none
// of them serves is grayed. It makes the active document window commit its
// pending edits before a menu opens and before Save and printing run from a
// menu or a button.
#include <functional>
#include <optional>
#include <vector>

#include "base/AdvSubject.h"
#include "ui/Frame.h"

class CChildFrame;

// An MDI frame that tells its observers when it was resized.
class BaseMainFrame : public ui::MdiFrame, public AdvSubject {
public:
    void onSize(int type, int cx, int cy) override;
};

class CMainFrame : public BaseMainFrame {
public:
    static constexpr int kResourceId = 20010;
    static constexpr int kDocumentMenuId = 15711;
    static constexpr const char* kPlacementSection = "WindowPlacement\\MainFrame";
    enum : int {
        kPaneMessage = 0,
        kPaneConnection = 1,
        kPaneTreeMode = 2,
        kPaneStatusIcon = 3,
        kPaneCaps = 4,
        kPaneNum = 5,
    };

    // The tool bar's commands in order, 0 for a separator.
    static const std::vector<int>& toolBarCommands();
    // The status bar's indicator ids (0 for the message line).
    static const std::vector<int>& indicatorIds();

    struct Placement {
        ui::Rect rect;
        int showState = 1;
    };
    struct ScreenMetrics {
        ui::Rect workArea;
        ui::Size screen;
        ui::Size icon{32, 32};
    };
    // Where a saved placement puts the window: the saved rectangle in
    // work-area coordinates, kept on the screen by at least an icon's size.
    // Empty unless every value is 0 or more.
    static std::optional<Placement> placementFromSaved(int top, int left, int bottom, int right, int state,
                                                       const ScreenMetrics& screen);
    static ScreenMetrics currentScreen();

    CMainFrame();
    ~CMainFrame() override;

    // Creates the window with its bars at the saved placement (default
    // rectangle otherwise); false when it cannot be made.
    bool loadFrame(const ui::Rect& defaultRect);
    // The show state the saved placement asked for (1 without one).
    int getSavedShowState() const { return m_savedShowState; }
    void savePlacement();

    CChildFrame* getActiveChildFrame() const;

    // The template of the "&Communication" popup.
    static constexpr int kCommunicationMenuId = 15739;
    // Where "&Communication" sits in the bar: 3 when the first popup has at
    // most 9 entries (a maximised child's system menu in front of "&File"),
    // else 2.
    int getCommunicationPopupIndex() const;
    // Fills the "&Communication" popup from its template for the active
    // service document (none: only what the modem's line allows).
    void fillCommunicationMenu();
    // The "&Window" popup lists the open windows after its own entries,
    // numbered, the active one checked; picking one activates it. Past
    // nine, "&More Windows..." lists them all in a dialog.
    static constexpr int kFirstWindowEntry = 0xFF00;
    static constexpr int kWindowEntries = 9;
    void fillWindowMenu();
    // The dialog of every window; the one chosen is activated.
    void chooseWindow();

    // Save and printing picked from a menu or a button (not by an
    // accelerator) first commit the document window's pending edits.
    static bool commitsBefore(int id, ui::CommandSource source);

    bool onCommand(int id, ui::CommandSource source) override;
    void onUpdateCommand(int id, ui::CommandState& state) override;
    void onMenuOpening(int popupIndex) override;
    void onChildActivated(ui::MdiChild* child) override;
    // Not while a meter run holds the documents.
    void onIdle() override;
    bool onClose() override;
    void onTimer(int id) override;

    // The File menu's recent-file entries (code-page texts "&1 name" …);
    // none: the grayed "Recent File".
    void showRecentFiles(const std::vector<std::string>& texts);

    // A single-shot timer on the frame; the call runs once on the GUI thread.
    void startSingleShot(int ms, std::function<void()> call);

private:
    void commitActiveChild();
    // The commands the main frame serves itself.
    void updateFrameCommand(int id, ui::CommandState& state);
    // The main menu or the document windows' menu on the bar.
    void showMenuFor(bool documentWindow);
    // The tree-kind pane where no document's window is in front: the one
    // other window, the database browser, says what it is; with no window
    // shown, no tree. A document's window tells its own kind.
    void showKindOfNoTree();

    // The main menu and the document windows' menu, with the recent files.
    ui::Menu m_menus[2];
    bool m_documentMenuShown = false;
    int m_savedShowState = 1;
    bool m_placementSaved = false;
    std::function<void()> m_singleShot;
};
