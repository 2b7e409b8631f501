#pragma once
// Whether a file chosen as a production document is one, told before
// anything of it is loaded or stored: a production document is the
// physical description of the maker's meter, as its service and
// parameterisation trees save it.
#include "platform/CString.h"

namespace productionFile {

// Empty for a production document; otherwise the refusal in words that
// name the file and what it is (a saved tree, an exchange or default-value
// file, a data file of another kind, none of the program's, or why it
// cannot be read), ending in that nothing was stored.
CString refusal(const CString& path);

} // namespace productionFile
