#pragma once
// Frames: the main window with its menu, tool bar, status bar and
// accelerators, the MDI frame and its child frames. Menus, accelerators and
// tool bars are tables with the program's command ids; a pick reaches the
// frame's onCommand (id, source), so a menu pick and an accelerator of one
// command can be told apart.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Painter.h"
#include "ui/Window.h"

namespace ui {

struct MenuItem {
    MenuItem() = default;
    MenuItem(int id_, std::string text_, std::vector<MenuItem> items_ = {}, bool checked_ = false, bool grayed_ = false)
        : id(id_), text(std::move(text_)), items(std::move(items_)), checked(checked_), grayed(grayed_)
    {
    }

    int id = 0;          // 0 with no text and no items: a separator
    std::string text;    // UTF-8; "&" marks the mnemonic, "\t" starts the shortcut text
    std::vector<MenuItem> items; // a popup when not empty
    bool checked = false;
    bool grayed = false;

    static MenuItem separator() { return {}; }
    bool isSeparator() const { return id == 0 && text.empty() && items.empty(); }
    bool isPopup() const { return !items.empty(); }
    bool operator==(const MenuItem&) const = default;
};

struct Menu {
    std::vector<MenuItem> items;
    // The item with the id anywhere below, null when none.
    const MenuItem* find(int id) const;
    MenuItem* find(int id);
    // Appends a popup; removes the top-level popup of that text.
    void appendPopup(const MenuItem& popup) { items.push_back(popup); }
    bool removePopup(std::string_view text);
};

struct Accelerator {
    int key = 0;            // VK_* or the upper-case letter or digit
    unsigned modifiers = 0; // MOD_*
    int command = 0;
};

struct ToolBarButton {
    int command = 0;    // 0: a separator
    int imageId = 0;    // registered picture
    std::string toolTip;
};

// What a command looks like right now; onUpdateCommand fills it. Whoever
// on the command's route serves the command sets handled, so that a frame
// can gray what nothing in reach would do.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool handled = false;
    std::string text; // empty: unchanged
};

// A popup's entries (those of its popups too) take the state that update
// gives their commands, as the menu bar's do; an entry grayed already stays
// gray.
void takeCommandStates(std::vector<MenuItem>& items, const std::function<void(int, CommandState&)>& update);

// The program's menus, accelerators and tool bars by resource id.
void registerMenu(int id, const Menu& menu);
const Menu* findMenu(int id);
void registerAccelerators(int id, const std::vector<Accelerator>& table);
const std::vector<Accelerator>* findAccelerators(int id);

class Frame : public Window {
public:
    Frame();
    ~Frame() override;
    // A top-level frame window; shown by the caller.
    bool create(std::string_view captionUtf8, const Rect& rect);

    void setMenu(const Menu& menu);
    const Menu& getMenu() const { return m_menu; }
    // Replaces the entries of the bar's popup at popupIndex (its index in
    // the menu given to setMenu; a top-level item of id 0 with a text is a
    // popup even while it has no entries). The popup itself stays, so this
    // may run while that popup opens or its entries are updated; the new
    // entries get their update pass then. The same entries change nothing.
    // False when there is no popup at that index.
    bool setPopupItems(int popupIndex, const std::vector<MenuItem>& items);
    void setAccelerators(const std::vector<Accelerator>& table);
    void setToolBar(const std::vector<ToolBarButton>& buttons);
    // Status-bar panes: widths in pixels, -1 for the one that stretches.
    void setStatusPanes(const std::vector<int>& widths);
    void setPaneText(int pane, std::string_view utf8);
    std::string getPaneText(int pane) const;
    int getPaneCount() const;
    // A picture shown in the pane (an empty image removes it).
    void setPaneImage(int pane, const Image& image);
    Image getPaneImage(int pane) const;
    // The tool bar's commands as shown, 0 for each separator.
    std::vector<int> getToolBarCommands() const;
    void showToolBar(bool show);
    void showStatusBar(bool show);
    bool isToolBarShown() const;
    bool isStatusBarShown() const;
    // The window inside the frame (a view, a splitter, or the MDI area).
    void setCentral(Window* central);

    // Hooks: a menu of the bar is about to open (index of the top-level
    // popup); how a command looks before it is shown. A menu's entries get
    // their state when their popup opens, the tool bar's buttons with them
    // and whenever the program is idle; an accelerator runs its command
    // only while the command is enabled.
    virtual void onMenuOpening(int popupIndex);
    virtual void onUpdateCommand(int id, CommandState& state);
    // The event loop has nothing left to do, and no modal window or popup
    // is up and the frame is enabled: by default the tool bar shows its
    // commands' state anew.
    virtual void onIdle();
    // Runs onUpdateCommand over every menu item and tool-bar button now.
    void updateCommands();
    // The same over the tool-bar buttons.
    void updateToolBar();
    CommandState getCommandState(int id) const;

    // The placement of a top-level window: its normal rectangle (the one
    // it comes back to from minimised or maximised) and its state.
    Rect getNormalRect() const;
    void setNormalRect(const Rect& rect);
    bool isMaximized() const;
    bool isMinimized() const;
    void showMaximized();
    void showMinimized();
    void showNormal();

private:
    Menu m_menu;
};

class MdiChild;

class MdiFrame : public Frame {
public:
    bool create(std::string_view captionUtf8, const Rect& rect);
    // Puts the child into the MDI area (the child's own create did it when
    // given this frame).
    MdiChild* getActiveChild() const;
    std::vector<MdiChild*> getChildren() const;
    void activateChild(MdiChild* child);
    // Our own arrangements: cascade steps by the caption height from the
    // top left; tile splits the area into a near-square grid, row by row
    // (horizontal: one child per row).
    void cascade();
    void tile(bool horizontal = false);
    // The minimised children in a row along the bottom, from the left.
    void arrangeIcons();
    Rect getClientArea() const;
    // A child was activated (null: none left).
    virtual void onChildActivated(MdiChild* child);
    // The command goes to the active child first.
    bool sendCommandToActive(int id, CommandSource source);
};

class MdiChild : public Frame {
public:
    bool create(MdiFrame* frame, std::string_view captionUtf8, const Rect& rect);
    MdiFrame* getMdiFrame() const { return m_frame; }
    // Activated or deactivated inside its frame.
    virtual void onActivate(bool active);

private:
    MdiFrame* m_frame = nullptr;
};

} // namespace ui
