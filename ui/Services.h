#pragma once
// The layer's modal services: message boxes, file, folder and font dialogs
// and popup menus, and the clipboard's text. Each goes through a sink when one is set, so tests answer
// them by script; without a sink the real window is shown. A modal guard
// sees every modal dialog before it runs and may refuse it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/Frame.h"
#include "ui/Painter.h"
#include "ui/Window.h"

namespace ui {

class Dialog;

// Button sets, icons and default buttons (the type bits of a message box).
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
};

struct MessageBoxRequest {
    std::string text;    // UTF-8
    std::string caption; // UTF-8
    unsigned type = MB_OK;
    std::uint32_t helpId = 0;
    Window* parent = nullptr;
    // Above 0: the box closes itself after this long, as Escape would
    // (IDCANCEL, or the one button of a box with one).
    unsigned timeoutMs = 0;
};

// Shows the box (modal) and answers the button that closed it (IDOK ...).
// The arrow cursor is shown over the box; the cursor before comes back.
int messageBox(const MessageBoxRequest& request);

using MessageBoxSink = std::function<int(const MessageBoxRequest&)>;
// Returns the sink it replaces.
MessageBoxSink setMessageBoxSink(MessageBoxSink sink);
// Boxes asked for since start (shown or answered by a sink).
int messageBoxCount();

struct FileDialogRequest {
    enum Kind { Open, Save, Folder } kind = Open;
    std::string title;
    std::string folder;   // start folder
    std::string fileName; // proposed name
    // "Text files (*.txt)|*.txt|All files (*.*)|*.*" as the program writes them
    std::string filter;
    std::string defaultExtension; // without the dot, added to a bare save name
    bool multiSelect = false;
    bool confirmOverwrite = true;
    Window* parent = nullptr;
};

struct FileDialogResult {
    bool ok = false;
    std::vector<std::string> paths; // UTF-8, absolute
    int filterIndex = 0;
};

FileDialogResult fileDialog(const FileDialogRequest& request);
using FileDialogSink = std::function<FileDialogResult(const FileDialogRequest&)>;
FileDialogSink setFileDialogSink(FileDialogSink sink);

struct FontDialogRequest {
    Font font; // the choice the dialog opens with
    Window* parent = nullptr;
};
struct FontDialogResult {
    bool ok = false;
    Font font;
};
// The font dialog with screen fonts and effects (underline, strike-out).
FontDialogResult fontDialog(const FontDialogRequest& request);
using FontDialogSink = std::function<FontDialogResult(const FontDialogRequest&)>;
FontDialogSink setFontDialogSink(FontDialogSink sink);

// A popup menu at a screen point; answers the picked command, 0 for none.
int trackPopupMenu(const Menu& menu, Point screenPos, Window* owner);
using PopupMenuSink = std::function<int(const Menu&, Point)>;
PopupMenuSink setPopupMenuSink(PopupMenuSink sink);

// The clipboard as plain text (UTF-8). With a sink set, its text stands in
// for the desktop clipboard, so tests never touch the user's.
struct ClipboardSink {
    std::string text;
    bool hasText = false;
};
// False when the clipboard holds no text (or cannot be read).
bool readClipboardText(std::string& utf8);
void writeClipboardText(const std::string& utf8);
// Returns the sink it replaces; nullptr goes back to the desktop clipboard.
ClipboardSink* setClipboardSink(ClipboardSink* sink);

// Called with every modal dialog after its onInitDialog and before it runs.
// True lets it run; false ends it at once with IDCANCEL. Nested modal loops
// go through it as well.
using ModalGuard = std::function<bool(Dialog&)>;
ModalGuard setModalGuard(ModalGuard guard);
int modalDialogCount();

} // namespace ui
