// A watch-list file of any content, loaded as the watch window loads it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/documents/ElementWatchFileInfo.h"
#include "platform/Folders.h"

namespace {

const std::string& watchFuzzRoot()
{
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string& root = *new std::string([] {
        std::string folder = platform::tempFolder() + "/quorla-fuzz-watch-XXXXXX";
        if (::mkdtemp(folder.data())) {
            platform::setFolderRootForTesting(folder);
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(watchFuzzRoot(), ignored);
            });
        }
        return folder;
    }());
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = watchFuzzRoot() + "/input.NME";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<CString> rows{"kept"};
    ElementWatchFileInfo watch(file.c_str());
    if (!watch.loadList(rows) && (rows.size() != 1 || rows[0] != "kept"))
        std::abort(); // a failed load must leave the list alone
    return 0;
}
