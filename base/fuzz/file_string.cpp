// Paths from settings and version texts from program files, taken apart;
// checks the invariants callers rely on.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/FileString.h"
#include "base/ModuleVersionInfo.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Texts arrive zero-terminated: cut at the first zero as the readers do.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));

    const FileString path(text.c_str());
    const CString directory = path.getDirectory();
    check(directory == path.getDrive() + path.getFolderPart());
    check(directory.Find('\\') < 0);
    const CString normalized = path.getNormalizedPath();
    check(normalized.GetLength() <= path.GetLength());
    if (path.isFolder())
        check(path.getFileTitle().IsEmpty() && path.getExtension().IsEmpty());
    check(path.getExtension().Find('.') < 0);
    check(path.getDriveLetter().GetLength() <= 1);

    int a = 0, b = 0, c = 0, d = 0;
    check(ModuleVersionInfo::parseVersionNumbers(text.c_str(), a, b, c, d));
    return 0;
}
