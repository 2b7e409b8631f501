#pragma once
// Window captions: the application title, " - " and the window's own title.
#include "platform/CString.h"
#include "platform/Types.h"

namespace ui {
class Window;
}

// The program's title, the default prefix of every caption; set at start-up.
CString getApplicationTitle();
void setApplicationTitle(const CString& title);

class WindowTitle {
public:
    // Nothing without a window. An empty prefix is the application title;
    // an empty title is the window's caption (not for the main window).
    static void setTitle(ui::Window* window, const CString& title, const CString& prefix);
    static void setTitleById(ui::Window* window, UINT stringId, const CString& prefix);
};
