#pragma once
// Helpers of the GUI tests: act as a user would (real key and mouse events
// through the toolkit's test support), read back what a window shows, answer
// the modal services by script, and compare pictures with references.
//
// Every GUI test binary links the GUI test main: it runs offscreen unless
// QT_QPA_PLATFORM says otherwise, fixes style, fonts and locale, and
// guards the modal services: a message box, file dialog, popup menu or
// modal dialog that no script of the running test expects fails the test
// and is answered with Cancel instead of waiting for a user.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Dialog.h"
#include "ui/Services.h"
#include "ui/Tree.h"
#include "ui/Window.h"

namespace ui::test {

// Positions are client coordinates of the window; the default is its centre.
constexpr Point kCentre{-1, -1};

void click(Window& w, Point at = kCentre, int button = 1, unsigned modifiers = 0);
void doubleClick(Window& w, Point at = kCentre);
void press(Window& w, Point at, int button = 1);
void moveTo(Window& w, Point at);
void release(Window& w, Point at, int button = 1);
// Press at from, a few moves on the way, release at to (both in the
// window's client coordinates when the drag starts).
void drag(Window& w, Point from, Point to);
// Key events to the window (its inner edit where it has one).
void type(Window& w, std::string_view utf8);
void key(Window& w, int vk, unsigned modifiers = 0);
// The same to whatever has the keyboard focus (an editor the control opened).
void typeToFocus(std::string_view utf8);
void keyToFocus(int vk, unsigned modifiers = 0);
// Closes the top-level window as its title bar's close button does; an MDI
// child by a click on its close box, which lands on whatever shows there.
void closeWindow(Window& w);

// Handles pending events and the GUI thread's queue; then the program is
// idle (its tool bars show their commands' state).
void pump();
// Pumps until done() is true; false when the time ran out first.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

// What the widget shows: the displayed text (bullets for a password edit,
// the picked item of a list, the formatted date of a date field, the tabs'
// captions joined by "|").
std::string shownText(const Window& w);
// The centre of a tab of a tab control (its client coordinates), to click.
Point tabCentre(const Window& tabs, int index);
Color pixelAt(const Window& w, Point at);
// The picture of the popup open now (a drop-down list, a menu); empty when
// none is open.
Image popupPicture();
// A frame's menu as the user sees it: popup popupIndex opened by a click
// on its title (the update hooks ran), read, and closed by a click beside it.
struct ShownMenuItem {
    int id = 0;
    std::string text; // UTF-8, "&" as given
    bool enabled = false;
    bool checked = false;
};
std::vector<ShownMenuItem> shownMenu(Window& frame, int popupIndex);
// The frame's tool-bar buttons as shown (the text is the tool tip),
// separators left out.
std::vector<ShownMenuItem> shownToolBar(Window& frame);
// The open print preview's own bar as shown (id 0, the button's text),
// and a click on its button of that text; false when there is none or it
// is greyed. A key to the preview window, as the user types it there.
std::vector<ShownMenuItem> shownPreviewBar();
bool clickPreviewButton(const std::string& text);
void keyToPreview(int vk, unsigned modifiers = 0);
// The same for the open help window (ui/HelpWindow.h); and the mouse on
// the page's link of that text, scrolled into sight: moved onto it, or
// clicked. False when no help window is open or its page has no such link.
std::vector<ShownMenuItem> shownHelpBar();
bool clickHelpButton(const std::string& text);
void keyToHelp(int vk, unsigned modifiers = 0);
bool pointAtHelpLink(const std::string& linkText);
bool clickHelpLink(const std::string& linkText);
// What the help window's page shows now; empty without one.
Image helpPagePicture();
// The titles of the frame's menu bar as shown ("&" as given).
std::vector<std::string> shownMenuBar(Window& frame);
// Opens the popup that holds the command (popupIndex: that popup of the
// bar) with a click on its title, and its sub-menus with clicks on their
// entries, and clicks the entry, as a user would; false when it is not
// there or grayed (the popups are closed then).
bool pickMenuItem(Window& frame, int id, int popupIndex = -1);
// Clicks the tool bar's button of the command; false when it is not there
// or grayed.
bool clickToolBarButton(Window& frame, int id);
// The first item, depth first, whose text is text; null when none is.
TreeItem findItem(Tree& tree, std::string_view text);
// Whether the tree shows an item below its first one (false for none).
// Unlike Tree::getCount, it fills no branch a user has not opened, so a
// wait may ask it at every look.
bool showsBelowRoot(const Tree* tree);
// The text on the system clipboard.
std::string clipboardText();
void setClipboardText(std::string_view utf8);
// The tool tip the window shows when the mouse rests on it.
std::string toolTipOf(const Window& w);

// Answers the next message boxes in order; each request is recorded. A box
// beyond the answers fails the test; answers left over at the end of the
// scope fail it too.
class MessageBoxScript {
public:
    explicit MessageBoxScript(std::vector<int> answers);
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;
    const std::vector<MessageBoxRequest>& requests() const { return m_requests; }
    // The cursor that was shown while each box was up.
    const std::vector<Cursor>& cursors() const { return m_cursors; }

private:
    std::vector<int> m_answers;
    std::vector<MessageBoxRequest> m_requests;
    std::vector<Cursor> m_cursors;
    MessageBoxSink m_previous;
};

// Runs act inside the next modal dialog's loop, as a user would act on it.
// A dialog still open after act is cancelled and fails the test.
class ModalScript {
public:
    explicit ModalScript(std::function<void(Dialog&)> act, int count = 1);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
    int runs() const { return m_runs; }

private:
    std::function<void(Dialog&)> m_act;
    int m_count;
    int m_runs = 0;
    ModalGuard m_previous;
};

class FileDialogScript {
public:
    explicit FileDialogScript(std::vector<FileDialogResult> results);
    ~FileDialogScript();
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;
    const std::vector<FileDialogRequest>& requests() const { return m_requests; }

private:
    std::vector<FileDialogResult> m_results;
    std::vector<FileDialogRequest> m_requests;
    FileDialogSink m_previous;
};

class PopupMenuScript {
public:
    explicit PopupMenuScript(std::vector<int> picks);
    ~PopupMenuScript();
    PopupMenuScript(const PopupMenuScript&) = delete;
    PopupMenuScript& operator=(const PopupMenuScript&) = delete;
    const std::vector<Menu>& menus() const { return m_menus; }

private:
    std::vector<int> m_picks;
    std::vector<Menu> m_menus;
    PopupMenuSink m_previous;
};

// Modal windows the guard refused since start.
int unexpectedModalCount();

// The picture of the message box the service would show for the request.
Image messageBoxPicture(const MessageBoxRequest& request);

// The message box open now (the service's own, with no sink set), as the
// screen shows it: its frame and the screen's area free for windows, in
// screen coordinates, its buttons' texts ("&" left out), and whether its
// text is read in a scrolled pane (shown, and the most of the box).
struct ShownBox {
    bool open = false;
    Rect frame;
    Rect screenArea;
    std::vector<std::string> buttons;
    bool scrolled = false;
};
ShownBox shownMessageBox();
// A user's click on the open box's button of that text, through the box's
// window where the screen shows the button; false when there is no box, no
// such button, or the button lies beyond the screen's area.
bool clickMessageBoxButton(const std::string& text);

// Where a top-level window stands, as the screen shows it: its frame and
// the area of its screen free for windows (panels left out), in screen
// coordinates. Not open: the window is not shown.
struct ShownOnScreen {
    bool open = false;
    Rect frame;
    Rect screenArea;
};
ShownOnScreen shownOnScreen(const Window& window);

// A status-bar pane of the frame as it shows: its text, its width and the
// width its text takes on one line, in pixels (its frame included);
// whether it wraps the text on lines that each fit its width, its height
// and the height its lines take. whole: the text shows whole, on one line
// or wrapped.
struct ShownPane {
    std::string text;
    int width = 0;
    int textWidth = 0;
    bool wraps = false;
    int height = 0;
    int textHeight = 0;
    bool whole() const { return width >= textWidth || (wraps && height >= textHeight); }
};
ShownPane shownPane(const Window& frame, int pane);

// Where the pages of a PDF file that a page canvas wrote put their text:
// each glyph's origin (on its base line) in points from the page's top left
// corner, and the font's size in points.
struct PdfGlyph {
    double x = 0;
    double y = 0;
    double size = 0;
};
struct PdfPage {
    double width = 0; // points
    double height = 0;
    std::vector<PdfGlyph> glyphs;
};
std::vector<PdfPage> pdfTextPositions(const std::string& utf8Path);

// Pixels of one picture that the other does not show near the same place,
// counted both ways: a pixel passes when each of its colour channels lies
// within the other picture's range around it (its 3x3 neighbourhood),
// widened by a little. Edges drawn a bit lighter, darker or a fraction of a
// pixel aside (another machine's antialiasing) pass; a text moved by two
// pixels, or missing, does not. -1 when the sizes differ.
int differingPixels(const Image& picture, const Image& reference);
// At most this many differing pixels pass as the same picture.
constexpr int kDifferingPixelsAllowed = 8;

// Compares with "<referenceDir>/<name>.png" (differingPixels). A missing
// reference, or QUORLA_UPDATE_REFERENCES=1, writes it (a missing one also
// fails, to be looked at and committed); a mismatch writes the picture and
// the difference into the artifact folder.
void expectMatchesReferenceIn(const std::string& referenceDir, const std::string& artifactDir, const Image& image,
                              const std::string& name);

#ifdef QUORLA_REFERENCE_DIR
inline void expectMatchesReference(const Image& image, const std::string& name)
{
    expectMatchesReferenceIn(QUORLA_REFERENCE_DIR, QUORLA_ARTIFACT_DIR, image, name);
}
inline void expectMatchesReference(const Window& window, const std::string& name)
{
    pump();
    expectMatchesReference(window.grab(), name);
}
#endif

} // namespace ui::test
