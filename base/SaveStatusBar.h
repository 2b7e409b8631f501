#pragma once
// Shows a text in a pane of the main window's status bar while a long
// operation runs, and puts the pane's earlier text back when it ends.
// GUI thread only.
#include <functional>

#include "platform/CString.h"
#include "platform/Types.h"

// The main window's status bar, as the window layer provides it.
class StatusBarControl {
public:
    virtual ~StatusBarControl() = default;
    virtual CString getPaneText(int pane) const = 0;
    virtual void setPaneText(int pane, const CString& text) = 0;
};

// Finds the status-bar control among the children of the calling thread's
// main window; none when there is no main window or no such child. The
// program's start-up installs it; without one no status bar is ever found.
using StatusBarFinder = std::function<StatusBarControl*()>;
void setStatusBarFinder(StatusBarFinder finder);
bool isStatusBarFinderInstalled();
StatusBarControl* findStatusBar();

class SaveStatusBar {
public:
    explicit SaveStatusBar(const CString& text, int pane = 0);
    explicit SaveStatusBar(UINT stringId, int pane = 0);
    virtual ~SaveStatusBar();
    SaveStatusBar(const SaveStatusBar&) = delete;
    SaveStatusBar& operator=(const SaveStatusBar&) = delete;

    virtual void setTextById(UINT stringId);
    virtual void setText(const CString& text);

    // Whether a status bar was found when the scope began; without one the
    // scope shows and restores nothing.
    bool hasStatusBar() const { return m_active; }
    int getPane() const { return m_pane; }

private:
    void begin();

    CString m_savedText;
    int m_pane;
    bool m_active = false;
};
