#pragma once
// The program's own window for its help: the HTML pages of one folder,
// shown by the toolkit with their links, and a bar with Back, Forward,
// Contents (the start page) and Close; Alt+Left and Alt+Right go back and
// forward, Escape closes. Nothing outside the folder is shown or loaded:
// a web address (http, https) goes to the caller's handler, any other
// link that leads out of the folder, or to no page, is refused, and the
// window's line says so.
//
// The window is not modal. Asked for while a modal dialog runs, it stands
// over that dialog, so that it can be read and scrolled meanwhile, and goes
// back to the main window when the dialog closes.
#include <functional>
#include <string>

namespace ui {

class HelpWindow {
public:
    using WebLink = std::function<void(const std::string& urlUtf8)>;

    // Shows the page (a path, or a path with "#anchor") of the folder: in the
    // window open now, brought to the front and keeping its history, else in
    // a new one. startPage is the page of Contents, which is greyed while it
    // is not there. Null, and nothing shown, when the page is not a file
    // inside the folder.
    static HelpWindow* show(const std::string& folderUtf8, const std::string& startPageUtf8,
                            const std::string& pageUtf8, WebLink web = {});
    // The window open now, or null.
    static HelpWindow* current();

    virtual ~HelpWindow() = default;
    // The page shown: its absolute path, with its "#anchor" when it has one.
    virtual std::string page() const = 0;
    // The window's caption: the page's title.
    virtual std::string title() const = 0;
    // The page's text as shown, without its markup.
    virtual std::string text() const = 0;
    // The line under the page: where a link under the mouse leads, or why
    // the last link was refused; empty otherwise.
    virtual std::string lineText() const = 0;
    virtual void close() = 0;
};

} // namespace ui
