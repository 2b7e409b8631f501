#pragma once
// The base of every window of the layer: frames, dialogs, views and
// controls. A Window is a wrapper over one toolkit widget; the program's
// classes derive from it (or from a control class) and override its hooks.
//
// Ownership: an object made by the program owns its widget (deleting the
// object destroys the widget; when the widget goes first, with its parent,
// the object stays, windowless: hasWindow() is false). A wrapper that the
// layer made for a template item belongs to its widget and is deleted with
// it; reach it through getItem and never keep it beyond the widget's life.
//
// Notifications: a control reports to its parent as (id, code, row, col,
// text); each window up the chain gets onNotify until one answers true,
// ending at the top-level window (the frame of a view, a dialog). Commands
// (menus, accelerators, tool bars) reach onCommand of the frame; an MDI
// frame hands them to its active child first, which hands them to its view.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"
#include "ui/Geometry.h"
#include "ui/Painter.h"
#include "ui/Styles.h"

namespace ui {

class Window;

namespace detail {
class WindowImpl;
}

struct Notification {
    int id = 0;
    int code = 0;
    int row = -1;
    int col = -1;
    std::string text;
    Window* source = nullptr;
    std::intptr_t param = 0; // the tree item of tree notifications
};

enum class CommandSource { Menu, Accelerator, ToolBar, Control, Program };

struct KeyEvent {
    int key = 0;            // virtual key (VK_*, or the upper-case letter or digit)
    unsigned modifiers = 0; // MOD_*
    std::string text;       // the character typed, UTF-8; empty for keys without one
    bool release = false;
};

struct MouseEvent {
    enum Kind { Press, Release, DoubleClick, Move, Wheel } kind = Press;
    Point pos;              // client coordinates
    int button = 1;         // 1 left, 2 right, 3 middle
    unsigned modifiers = 0;
    int wheelDelta = 0;
};

// Minimum and maximum tracking sizes of a top-level window (client size).
struct MinMaxInfo {
    Size minTrack;
    Size maxTrack{1 << 20, 1 << 20};
};

enum class PaintMode { Default, Replace, After };

enum class Cursor { Arrow, Wait, IBeam, Cross, SizeAll, Hand };

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool hasWindow() const;
    void destroyWindow();

    int getId() const;
    void setId(int id);
    // The window-class name the program branches on ("Button", "Edit", ...).
    std::string getClassName() const;
    // Style bits as created, with WS_VISIBLE and WS_DISABLED read live.
    Style getStyle() const;
    bool hasStyle(Style bits) const { return (getStyle() & bits) == bits; }
    // Changes style bits the control understands after creation (read-only,
    // visible, disabled, ...).
    void modifyStyle(Style remove, Style add);

    std::string getText() const;
    void setText(std::string_view utf8);

    bool isEnabled() const;
    void enable(bool enable = true);
    // Own visibility flag (as WS_VISIBLE), also while a parent is hidden.
    bool isVisible() const;
    void show(bool show = true);
    void activate();

    // Parent's client coordinates for children, screen for top-level windows.
    Rect getRect() const;
    Rect getClientRect() const;
    Rect getScreenRect() const;
    void move(const Rect& rect);
    void setPosition(Point at);
    void resize(Size size);
    Point clientToScreen(Point p) const;
    Point screenToClient(Point p) const;
    // Centres this top-level window over the other (the screen when null).
    void centerOver(const Window* other);

    void setFocus();
    bool hasFocus() const;
    // Whether clicks and Tab give this window the keyboard focus (custom
    // controls drawn by the program on a Panel).
    void setFocusable(bool focusable);

    Window* getParent() const;
    Window* getTopLevel() const;
    // The child or deeper descendant with that id, null when none.
    Window* getItem(int id) const;
    template <class T>
    T* getItemAs(int id) const
    {
        return dynamic_cast<T*>(getItem(id));
    }
    std::vector<Window*> getChildren() const;
    // Re-parents the widget (child windows only).
    void setParent(Window* parent);

    void setFont(const Font& font);
    Font getFont() const;
    // The size of one line of text in the window's own font, as the window
    // draws its text (the height is the font's line height).
    Size textExtent(std::string_view utf8) const;
    void setToolTip(std::string_view utf8);
    void setIcon(const Image& image);
    // The colour the control paints its background with; the empty colour
    // (alpha 0) restores the style's.
    void setBackground(Color color);
    void setTextColor(Color color);

    void invalidate();
    void updateNow();
    void setRedraw(bool on);
    void setPaintMode(PaintMode mode);
    void setCursor(Cursor cursor);

    // Timers run on the GUI thread and call onTimer.
    void setTimer(int id, int intervalMs);
    void killTimer(int id);

    // Queues the message for this window: onMessage gets it on the GUI
    // thread after what was queued before it, or never when the window is
    // gone by then. Called on the GUI thread; false without a window or a
    // GUI thread queue.
    bool postMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Reports a notification to the parent chain.
    void notifyParent(int code, int row = -1, int col = -1, std::string_view text = {});
    // Hands a command to this window (as a menu pick would).
    bool sendCommand(int id, CommandSource source = CommandSource::Program);

    // What the user sees: the widget's own picture.
    Image grab() const;

    // Hooks. Return true when the event is consumed.
    virtual bool onNotify(const Notification& n);
    virtual bool onCommand(int id, CommandSource source);
    virtual bool onKey(const KeyEvent& e);
    virtual bool onMouse(const MouseEvent& e);
    virtual bool onContextMenu(Point screenPos);
    virtual void onFocus(bool gained);
    virtual void onTimer(int id);
    // A message posted to this window (the answer goes nowhere, as that of
    // a posted message did).
    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void onSize(int type, int cx, int cy);
    virtual void onPaint(Painter& painter);
    // A top-level window is closing; false keeps it open.
    virtual bool onClose();
    // The widget is being destroyed; the object stays (windowless).
    virtual void onDestroy();
    // A notification of this window itself, before its parent chain sees it
    // (as controls handled their reflected messages); true keeps it from them.
    virtual bool onReflect(const Notification& n);
    // The window was enabled or disabled (also through its parent), shown or
    // hidden (its own flag), as WM_ENABLE and WM_SHOWWINDOW told it.
    virtual void onEnable(bool enabled);
    virtual void onShowWindow(bool show);

    detail::WindowImpl* impl() const { return m_impl; }

protected:
    friend class detail::WindowImpl;
    detail::WindowImpl* m_impl = nullptr;
};

// The message number of the name, the same for the same name throughout
// the run and apart from every other's (0xC000 to 0xFFFF, as registered
// window messages were); 0 for an empty name or once the numbers ran out.
UINT registerWindowMessage(std::string_view name);

// Mouse and keyboard capture, as the program asked for it while dragging.
void setCapture(Window* window);
void releaseCapture();

// The cursor of the whole application: the one shown now and a new one.
Cursor currentCursor();
void setAppCursor(Cursor cursor);

} // namespace ui
