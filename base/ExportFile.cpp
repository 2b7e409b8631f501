#include "base/ExportFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileMode.h"
#include "platform/TextFile.h"

CString exportWriteError(const std::string& path, int err)
{
    // The writer's own words: they name what stands in the way (a full disk,
    // a file another program is writing, a records folder that takes no
    // record), where the system's bare words would not.
    const platform::WriteFailure last = platform::lastWriteFailure();
    const std::string why = last.error == err && last.path == path ? platform::describeWriteFailure(last)
                                                                   : platform::describeWriteFailure(path, err);
    // The file system's words, in the code page of the program's texts.
    return platform::fromFileSystemPath("Cannot write the export file " + path + ": " + why);
}

bool writeExportFile(const std::string& path, std::string_view content, CString& error)
{
    const int err = platform::writeFileAtomically(path, content, platform::kOwnerOnlyFileMode);
    if (err == 0)
        return true;
    error = exportWriteError(path, err);
    return false;
}
