#include "base/ErrorSystemText.h"

#include "platform/LastError.h"

SaveLastError::SaveLastError() : m_saved(GetLastError())
{
}

SaveLastError::~SaveLastError()
{
    SetLastError(m_saved);
}

CString LastErrorCode::formatMessage(DWORD code)
{
    CString text("?");
    platform::formatSystemMessage(code, text);
    return text;
}
