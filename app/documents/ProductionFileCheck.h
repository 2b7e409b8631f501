#pragma once
// Whether a file chosen for an import of the database browser is of the
// kind the import takes, told before anything of it is loaded or stored: a
// production document is the physical description of the maker's meter,
// as its service and parameterisation trees save it; a migration file
// holds a stored description's default values, as the browser exports
// them.
#include "platform/CString.h"

namespace productionFile {

// Empty for a production document; otherwise the refusal in words that
// name the file and what it is (a saved tree, an exchange or default-value
// file, a data file of another kind, none of the program's, or why it
// cannot be read), ending in that nothing was stored.
CString refusal(const CString& path);

} // namespace productionFile

namespace migrationFile {

// The same for a migration file: empty for one, else the refusal that
// names the file and what it is.
CString refusal(const CString& path);

} // namespace migrationFile
