#pragma once
// Texts of the program's string table filled with their inserts by our own
// substitution, so that a translated text never reaches printf: "%s" takes
// the next argument, "%%" is a percent sign, anything else is refused.
#include <initializer_list>

#include "platform/CString.h"
#include "platform/Types.h"

namespace resourceText {

// The text of the id; empty when the table has none.
CString load(UINT id);

// False, with out empty, when the text is missing, holds another
// conversion or has not exactly one "%s" per argument.
bool format(CString& out, UINT id, std::initializer_list<CString> args);

// The same over a text in hand.
bool substitute(CString& out, const CString& pattern, std::initializer_list<CString> args);

} // namespace resourceText
