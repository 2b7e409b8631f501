// Checks a communication profile and installs it as a communication options
// file, with the header and check value the program writes:
//     quorla_profile <profile text> <installed file>
// A line that the profile does not take fails the build with its file and
// line. Lines starting with "//" are comments.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyFileInfo.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <profile text> <installed file>\n", argv[0]);
        return 2;
    }
    // The profile reads a few settings of its own; the build never uses the
    // user's.
    std::string folder = platform::tempFolder() + "/quorla-profile-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        std::fprintf(stderr, "%s: no temporary folder\n", argv[0]);
        return 1;
    }
    platform::setFolderRootForTesting(folder);
    int result = 0;
    {
        CStringArray lines;
        if (!platform::readTextLines(argv[1], lines)) {
            std::fprintf(stderr, "%s: cannot read\n", argv[1]);
            result = 1;
        }
        ConnectionSettings profile(false);
        CString text;
        for (int i = 0; result == 0 && i < lines.GetSize(); ++i) {
            const CString& line = lines[i];
            if (line.Find("//") == 0)
                continue;
            if (!profile.parse(line, false)) {
                std::fprintf(stderr, "%s:%d: not an option of the profile: %s\n", argv[1], i + 1, line.GetString());
                result = 1;
            }
            text += line + "\n";
        }
        const std::string tmp = std::string(argv[2]) + ".tmp";
        std::filesystem::remove(tmp);
        if (result == 0 && !writeProfileFile(tmp.c_str(), text)) {
            std::fprintf(stderr, "%s: cannot write\n", argv[2]);
            result = 1;
        }
        std::error_code error;
        if (result == 0)
            std::filesystem::rename(tmp, argv[2], error);
        if (error) {
            std::fprintf(stderr, "%s: cannot install\n", argv[2]);
            result = 1;
        }
    }
    platform::setFolderRootForTesting("");
    std::filesystem::remove_all(folder);
    return result;
}
