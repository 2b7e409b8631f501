/*
 * Builds captions as "prefix - own title". The application title sits behind a mutex and is handed
 * out as a copy; it is read anew for each caption with an empty prefix, so captions already set do
 * not follow a later change.
 */
#include "views/dialogs/WindowTitle.h"

#include <mutex>

#include "base/ResourceMgmt.h"
#include "ui/Application.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace {

std::mutex& titleMutex()
{
    // Allocated once and never deleted, so the lock is still there for code that runs during
    // static destruction.
    static std::mutex* m = new std::mutex;
    return *m;
}

CString& applicationTitle()
{
    static CString* title = new CString;
    return *title;
}

} // namespace

CString getApplicationTitle()
{
    std::lock_guard<std::mutex> lock(titleMutex());
    return applicationTitle();
}

void setApplicationTitle(const CString& title)
{
    std::lock_guard<std::mutex> lock(titleMutex());
    applicationTitle() = title;
}

void WindowTitle::setTitle(ui::Window* window, const CString& title, const CString& prefix)
{
    if (!window || !window->hasWindow())
        return;
    const CString head = prefix.IsEmpty() ? getApplicationTitle() : prefix;
    CString own = title;
    if (own.IsEmpty() && window != ui::Application::mainWindow())
        own = ui::toCp1252(window->getText());
    const CString caption = own.IsEmpty() ? head : head + " - " + own;
    // Captions are built in code page 1252 and windows hold UTF-8, hence the conversions.
    window->setText(ui::toUtf8(caption));
}

void WindowTitle::setTitleById(ui::Window* window, UINT stringId, const CString& prefix)
{
    CString title;
    ResourceMgmt::loadString(title, stringId);
    setTitle(window, title, prefix);
}
