/*
 * The old cursor is read before it is replaced, so nested objects restore in reverse order.
 */
#include "views/dialogs/SaveCursor.h"

SaveCursor::SaveCursor() : m_previousCursor(ui::currentCursor())
{
    ui::setAppCursor(ui::Cursor::Wait);
}

SaveCursor::~SaveCursor()
{
    ui::setAppCursor(m_previousCursor);
}
