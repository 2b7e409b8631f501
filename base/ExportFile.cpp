#include "base/ExportFile.h"

#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/FileMode.h"

CString exportWriteError(const std::string& path, int err)
{
    CString text;
    text.Format("Cannot write the export file %s: %s", path.c_str(), std::strerror(err));
    return text;
}

bool writeExportFile(const std::string& path, std::string_view content, CString& error)
{
    const int err = platform::writeFileAtomically(path, content, platform::kOwnerOnlyFileMode);
    if (err == 0)
        return true;
    error = exportWriteError(path, err);
    return false;
}
