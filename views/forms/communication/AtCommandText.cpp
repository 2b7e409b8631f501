#include "views/forms/communication/AtCommandText.h"

#include <cstring>

#include "views/controls/StatusEdit.h"

namespace atCommandText {

CString composeSend(const CString& phone, const CString& message)
{
    return "+CMGS=" + phone + kCr + message + kCtrlZ;
}

void insertToken(StatusEdit& edit, const char* token)
{
    int start = 0;
    int end = 0;
    edit.getSel(start, end);
    CString text = edit.getText();
    const int at = end < 0 || end > text.GetLength() ? text.GetLength() : end;
    text = text.Left(at) + token + text.Mid(at);
    edit.setText(text);
    edit.setFocus();
    const int caret = at + static_cast<int>(std::strlen(token));
    edit.setSel(caret, caret);
}

} // namespace atCommandText
