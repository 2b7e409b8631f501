#pragma once
// What stands at a path as a test looks at it after a save: a link or not,
// and of the file it is (through a link, the file it points to) its bytes,
// mode and number of names.
#include <string>
#include <sys/stat.h>

#include "platform/AtomicFile.h"

struct SeenFile {
    bool link = false;
    std::string bytes;
    unsigned mode = 0;
    unsigned long names = 0;
};

inline SeenFile seenFile(const std::string& path)
{
    SeenFile out;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return out;
    out.link = S_ISLNK(st.st_mode);
    if (::stat(path.c_str(), &st) == 0) {
        out.mode = st.st_mode & 07777;
        out.names = static_cast<unsigned long>(st.st_nlink);
        // A pipe would wait for a writer.
        if (S_ISREG(st.st_mode))
            platform::readWholeFile(path, out.bytes, 1 << 24);
    }
    return out;
}
