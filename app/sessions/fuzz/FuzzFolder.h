#pragma once
// A folder root of the fuzz run's own: the settings and files that an input
// makes the program read and write never reach the user's (the fuzz targets
// of the libraries above use it too). freshSettings empties the settings
// store, so that what one input wrote cannot slow the next.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Folders.h"

namespace fuzzing {

inline const std::string& fuzzRoot()
{
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string& root = *new std::string([] {
        std::string folder = platform::tempFolder() + "/quorla-fuzz-XXXXXX";
        if (::mkdtemp(folder.data())) {
            platform::setFolderRootForTesting(folder);
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(fuzzRoot(), ignored);
            });
        }
        return folder;
    }());
    return root;
}

inline void freshSettings()
{
    std::error_code ignored;
    std::filesystem::remove_all(fuzzRoot() + "/config", ignored);
}

} // namespace fuzzing
