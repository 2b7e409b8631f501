#pragma once
// Shows the wait cursor while it lives and brings back the cursor that was
// shown before.
#include "ui/Window.h"

class SaveCursor {
public:
    SaveCursor();
    virtual ~SaveCursor();
    SaveCursor(const SaveCursor&) = delete;
    SaveCursor& operator=(const SaveCursor&) = delete;

private:
    ui::Cursor m_previousCursor;
};
