#pragma once
// The basic controls. Each create() makes the widget as a child of parent
// with the program's control id and style bits; a template item of a dialog
// is made by the layer as the same class. Notifications go to the parent
// chain with the codes of Styles.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Window.h"

namespace ui {

// "Static": a text, an icon (SS_ICON) or a bitmap (SS_BITMAP).
// Clicks notify STN_CLICKED with SS_NOTIFY.
class Static : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style, std::string_view text = {});
    void setImage(const Image& image);
    // The height its text takes, wrapped at its width where it wraps.
    int heightForText() const;
};

// "Button": push, default push, check box, radio button, 3-state, group box
// (by the BS_ type); clicks notify BN_CLICKED. Auto check boxes and auto
// radio buttons change their state themselves, others only by setCheck.
class Button : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style, std::string_view text = {});
    int getCheck() const;
    void setCheck(int state);
    void setImage(const Image& image);
    // Presses the button as a click would (notifies).
    void click();
    void setDefault(bool isDefault);
    // Held down by the mouse or the space bar now (for owner-drawn buttons).
    bool isPushed() const;
};

enum class ScrollBar { Horizontal, Vertical };

// "Edit": single or multi-line (ES_MULTILINE), read-only, upper-case,
// number-only. EN_CHANGE on every change by the user or by setText,
// EN_SETFOCUS and EN_KILLFOCUS. ES_PASSWORD makes a PasswordEdit.
class Edit : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style, std::string_view text = {});
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    // What the user may type, in characters (32767 until set; 0 lifts the
    // limit). A longer text set by the program is shown whole. A single-line
    // edit's only.
    void setLimitText(int maxChars);
    // Selection in characters; end -1 = to the end.
    void getSel(int& start, int& end) const;
    void setSel(int start, int end);
    void replaceSel(std::string_view utf8);
    // As WM_COPY, WM_CUT and WM_PASTE: the selection to the clipboard, and
    // the clipboard's text over the selection (not in a read-only edit).
    void copy();
    void cut();
    void paste();
    int getLineCount() const;
    // Whether the text was changed by the user since setModify(false).
    bool getModify() const;
    void setModify(bool modified);
    // The caret position in characters.
    int getCaret() const;
    // As EM_SETPASSWORDCHAR: a character other than 0 makes the edit show it
    // for every character while getText answers what was typed (copy and
    // drag off); 0 shows the text again.
    void setPasswordChar(int ch);
    // As ShowScrollBar: a multi-line edit shows or hides the bar from now
    // on, whatever its text needs; before the first call it shows a bar
    // while the text needs it. A single-line edit has none.
    void showScrollBar(ScrollBar bar, bool show);
    bool isScrollBarShown(ScrollBar bar) const;
    // Where the text is shown, in client coordinates: inside the frame and
    // the bars shown (what the edit's client area was).
    Rect getTextArea() const;
};

// An edit that never shows its text: what is typed is kept and handed to
// the program by getText, the widget shows only bullets, copy and drag are
// off and grab() pictures the bullets.
class PasswordEdit : public Edit {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style, std::string_view text = {});
};

// "ComboBox": drop-down list (CBS_DROPDOWNLIST) or editable (CBS_DROPDOWN).
// CBN_SELCHANGE when the user picks an item, CBN_EDITCHANGE on typing.
class ComboBox : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style);
    int addString(std::string_view utf8);
    int insertString(int index, std::string_view utf8);
    int deleteString(int index);
    void resetContent();
    int getCount() const;
    int getCurSel() const;
    // -1 clears the selection.
    int setCurSel(int index);
    std::string getLBText(int index) const;
    void setItemData(int index, std::intptr_t data);
    std::intptr_t getItemData(int index) const;
    // -1 when none; without regard to case, as the list boxes compare.
    int findStringExact(int start, std::string_view utf8) const;
    void showDropDown(bool show);
    bool getDroppedState() const;
    // For owner-drawn lists: the item's picture drawn before its text.
    void setItemImage(int index, const Image& image);
    // Text and background of the box's edit field and of its drop-down list.
    void setColors(Color text, Color background);
};

// "ListBox". LBN_SELCHANGE and LBN_DBLCLK with LBS_NOTIFY.
class ListBox : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style);
    int addString(std::string_view utf8);
    int insertString(int index, std::string_view utf8);
    int deleteString(int index);
    void resetContent();
    int getCount() const;
    int getCurSel() const;
    int setCurSel(int index);
    std::string getText(int index) const;
    using Window::getText;
    bool getSel(int index) const;
    void setSel(int index, bool selected);
    std::vector<int> getSelItems() const;
    void setItemData(int index, std::intptr_t data);
    std::intptr_t getItemData(int index) const;
    int findStringExact(int start, std::string_view utf8) const;
    // A check box before every item (items added later too). Only the
    // program changes the checks; a click on an item then notifies NM_CLICK
    // with the item as row.
    void setCheckBoxes(bool on);
    bool getCheck(int index) const;
    void setCheck(int index, bool checked);
    // The item's rectangle in client coordinates (empty when scrolled away).
    Rect getItemRect(int index) const;
};

// "msctls_progress32". Owner-drawn bars paint in onPaint with setPaintMode.
class ProgressBar : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style);
    // Bounds may come in either order, as the program passes them.
    void setRange(int lower, int upper);
    void getRange(int& lower, int& upper) const;
    int setPos(int pos);
    int getPos() const;
    int setStep(int step);
    int getStep() const;
    // Advances by the step, wrapping to the lower bound past the upper.
    int stepIt();
};

// A text with an underlined link; a click notifies NM_CLICK with the link
// target as text. Nothing is opened by the layer.
class LinkLabel : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, std::string_view text, std::string_view target);
    std::string getTarget() const;
    void setTarget(std::string_view target);
};

// A push-like check button that shows one picture when checked and another
// when not. BN_CLICKED after the state changed.
class BitmapCheckButton : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, const Image& unchecked, const Image& checked);
    bool isChecked() const;
    void setChecked(bool checked);
};

// The size grip at the lower right corner of a resizable window: dragging
// it resizes the top-level window.
class SizeGrip : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect);
};

// A plain child window that holds other controls; the base of views.
class Panel : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style = WS_CHILD | WS_VISIBLE);
    // With a scroll area: the inner size beyond which scroll bars appear.
    void setScrollSize(Size size);
    // With a scroll area: the size of the part in sight, without the scroll
    // bars; `onSize` reports this size.
    Size getViewSize() const;
    // The scrolled offset of the inner area (0,0 without a scroll area).
    Point getScrollPos() const;
    void scrollTo(Point pos);
    // One page down (+1) or up (-1), as the scroll bar's page step.
    void scrollPage(int direction);
    // With a scroll area: the offset changed (the scroll bars, the keys or
    // the program).
    virtual void onScroll(Point pos);
    // Paints a frame around what it holds, as a group box does.
    virtual bool drawsFrame() const { return false; }
};

// Two panes side by side (or one above the other) with a movable bar.
class Splitter : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, bool vertical = false);
    // Puts the window into pane 0 or 1 (re-parents it).
    void setPane(int index, Window* pane);
    void setSizes(int first, int second);
    std::vector<int> getSizes() const;
    // How a change of the splitter's size is shared among the panes: a
    // pane with 0 keeps its size while another one takes the change.
    void setStretch(int index, int factor);
};

// "msctls_updown32": an up and a down arrow beside a buddy edit. Each press
// notifies UDN_DELTAPOS with row = +1 (up) or -1 (down). Without a buddy
// the program changes the buddy's value itself; with one (a sibling named
// by its id) the press then moves the position within the range and
// writes it into the buddy as an integer, which the buddy reports as a
// change.
class SpinButton : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style = WS_CHILD | WS_VISIBLE);
    // The position is kept within the range.
    void setRange(int lower, int upper);
    void getRange(int& lower, int& upper) const;
    // A press beyond one end goes on at the other.
    void setWrap(bool on) { m_wrap = on; }
    void setBuddy(int buddyId) { m_buddyId = buddyId; }
    int getBuddy() const { return m_buddyId; }
    // Writes the buddy when there is one.
    void setPos(int position);
    // The buddy's number when there is one (clamped to the range).
    int getPos() const;
    // What a press does after its notification.
    void stepBy(int delta);

private:
    Window* buddy() const;

    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
    int m_buddyId = 0;
    bool m_wrap = false;
};

// "SysTabControl32": tabs only; the program shows the pages.
class TabControl : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect);
    int insertItem(int index, std::string_view utf8);
    void deleteAllItems();
    // A picture before the tab's text; an empty image takes it away.
    void setItemImage(int index, const Image& image);
    int getCurSel() const;
    int setCurSel(int index);
    int getItemCount() const;
    // The area below the tabs, in this control's client coordinates.
    Rect getDisplayRect() const;
};

} // namespace ui
