#pragma once
// The AT command texts that the short-message forms edit: the carriage
// return and the Ctrl-Z are written as tokens, and a send command is built
// from a phone number and a message.
#include "platform/CString.h"

class StatusEdit;

namespace atCommandText {

inline constexpr const char* kCr = "<0D>";
inline constexpr const char* kCtrlZ = "<1A>";

CString composeSend(const CString& phone, const CString& message);
// The token goes in at the caret; the edit keeps the focus with the caret
// behind it.
void insertToken(StatusEdit& edit, const char* token);

} // namespace atCommandText
