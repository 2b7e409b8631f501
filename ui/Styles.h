#pragma once
// The numbers the program's windows were written against: dialog answers,
// window-class names, style bits, notification codes, virtual keys. Controls
// answer these, so code that branches on them keeps working.
#include <cstdint>

namespace ui {

using Style = std::uint32_t;

// Dialog answers and standard control ids.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
    IDHELP = 9,
    IDC_STATIC = -1,
};

// Window-class names.
namespace cls {
inline constexpr const char* Button = "Button";
inline constexpr const char* Edit = "Edit";
inline constexpr const char* ComboBox = "ComboBox";
inline constexpr const char* Static = "Static";
inline constexpr const char* ListBox = "ListBox";
inline constexpr const char* Progress = "msctls_progress32";
inline constexpr const char* Tree = "SysTreeView32";
inline constexpr const char* DateTime = "SysDateTimePick32";
inline constexpr const char* RichEdit = "RichEdit20A";
inline constexpr const char* Tab = "SysTabControl32";
inline constexpr const char* UpDown = "msctls_updown32";
inline constexpr const char* Dialog = "#32770";
inline constexpr const char* MdiClient = "MDIClient";
inline constexpr const char* Grid = "QorGridCtrl";
inline constexpr const char* Link = "QorLink";
inline constexpr const char* Panel = "QorPanel";
inline constexpr const char* Frame = "QorFrame";
inline constexpr const char* Splitter = "QorSplitter";
} // namespace cls

// Window styles.
constexpr Style WS_POPUP = 0x80000000u;
constexpr Style WS_CHILD = 0x40000000u;
constexpr Style WS_MINIMIZE = 0x20000000u;
constexpr Style WS_VISIBLE = 0x10000000u;
constexpr Style WS_DISABLED = 0x08000000u;
constexpr Style WS_CAPTION = 0x00C00000u;
constexpr Style WS_BORDER = 0x00800000u;
constexpr Style WS_VSCROLL = 0x00200000u;
constexpr Style WS_HSCROLL = 0x00100000u;
constexpr Style WS_SYSMENU = 0x00080000u;
constexpr Style WS_THICKFRAME = 0x00040000u;
constexpr Style WS_GROUP = 0x00020000u;
constexpr Style WS_TABSTOP = 0x00010000u;
constexpr Style WS_MINIMIZEBOX = 0x00020000u;
constexpr Style WS_MAXIMIZEBOX = 0x00010000u;

// Dialog styles.
constexpr Style DS_SETFONT = 0x40;
constexpr Style DS_MODALFRAME = 0x80;
constexpr Style DS_CENTER = 0x800;

// Buttons.
constexpr Style BS_PUSHBUTTON = 0x0;
constexpr Style BS_DEFPUSHBUTTON = 0x1;
constexpr Style BS_CHECKBOX = 0x2;
constexpr Style BS_AUTOCHECKBOX = 0x3;
constexpr Style BS_RADIOBUTTON = 0x4;
constexpr Style BS_3STATE = 0x5;
constexpr Style BS_AUTO3STATE = 0x6;
constexpr Style BS_GROUPBOX = 0x7;
constexpr Style BS_AUTORADIOBUTTON = 0x9;
constexpr Style BS_OWNERDRAW = 0xB;
constexpr Style BS_TYPEMASK = 0xF;
constexpr Style BS_BITMAP = 0x80;
constexpr Style BS_PUSHLIKE = 0x1000;

// Edits.
constexpr Style ES_LEFT = 0x0;
constexpr Style ES_CENTER = 0x1;
constexpr Style ES_RIGHT = 0x2;
constexpr Style ES_MULTILINE = 0x4;
constexpr Style ES_UPPERCASE = 0x8;
constexpr Style ES_PASSWORD = 0x20;
constexpr Style ES_AUTOVSCROLL = 0x40;
constexpr Style ES_AUTOHSCROLL = 0x80;
constexpr Style ES_READONLY = 0x800;
constexpr Style ES_WANTRETURN = 0x1000;
constexpr Style ES_NUMBER = 0x2000;

// Statics.
constexpr Style SS_LEFT = 0x0;
constexpr Style SS_CENTER = 0x1;
constexpr Style SS_RIGHT = 0x2;
constexpr Style SS_ICON = 0x3;
constexpr Style SS_BITMAP = 0xE;
constexpr Style SS_TYPEMASK = 0x1F;
constexpr Style SS_NOTIFY = 0x100;
constexpr Style SS_SUNKEN = 0x1000;

// Combo and list boxes.
constexpr Style CBS_SIMPLE = 0x1;
constexpr Style CBS_DROPDOWN = 0x2;
constexpr Style CBS_DROPDOWNLIST = 0x3;
constexpr Style CBS_OWNERDRAWFIXED = 0x10;
constexpr Style CBS_SORT = 0x100;
constexpr Style LBS_NOTIFY = 0x1;
constexpr Style LBS_SORT = 0x2;
constexpr Style LBS_MULTIPLESEL = 0x8;
constexpr Style LBS_EXTENDEDSEL = 0x800;

// Progress bars.
constexpr Style PBS_SMOOTH = 0x1;

// Check states.
enum : int { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2 };

// Notification codes. Command-style codes of the controls are small
// positive numbers; those of the common controls negative, as they were.
enum : int {
    BN_CLICKED = 0,
    BN_DOUBLECLICKED = 5,
    BN_SETFOCUS = 6,
    BN_KILLFOCUS = 7,
    STN_CLICKED = 0,
    EN_SETFOCUS = 0x100,
    EN_KILLFOCUS = 0x200,
    EN_CHANGE = 0x300,
    EN_UPDATE = 0x400,
    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
    CBN_SETFOCUS = 3,
    CBN_KILLFOCUS = 4,
    CBN_EDITCHANGE = 5,
    CBN_DROPDOWN = 7,
    CBN_CLOSEUP = 8,
    CBN_SELENDOK = 9,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    NM_CLICK = -2,
    NM_DBLCLK = -3,
    NM_RETURN = -4,
    NM_RCLICK = -5,
    NM_SETFOCUS = -7,
    NM_KILLFOCUS = -8,
    TVN_SELCHANGED = -402,
    TVN_ITEMEXPANDED = -406,
    TVN_STATEIMAGECLICK = -499, // the state image of an item was clicked
    DTN_DATETIMECHANGE = -759,
    GVN_SELCHANGED = -101,
    GVN_BEGINLABELEDIT = -105,
    GVN_ENDLABELEDIT = -106,
    GVN_BUTTONCLICK = -190, // a button cell was pressed
    GVN_PASTED = -191,      // cells were pasted from the clipboard
    TCN_SELCHANGE = -551,
    UDN_DELTAPOS = -722,
};

// Sizing kinds of onSize.
enum : int { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// Virtual keys.
enum : int {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F2 = 0x71,
    VK_F5 = 0x74,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
};

// Key modifiers.
enum : unsigned { MOD_SHIFT = 1, MOD_CONTROL = 2, MOD_ALT = 4 };

} // namespace ui
