// A database update file of any content: its header and declarations as the
// update handler takes it in, and its commands as an update reads them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/documents/UpdateDBFiles.h"
#include "app/documents/UpdateDB_DDValuesVisitor.h"
#include "app/sessions/fuzz/FuzzFolder.h"
#include "base/CAppRegistry.h"
#include "base/Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string& folder = *new std::string([] {
        const std::string root = fuzzing::fuzzRoot();
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.2", "Quorla"});
        UpdateDBFileHandler::setSearchFolderForTesting((root + "/none").c_str());
        return root;
    }());
    const std::string path = folder + "/input.dbu";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        UpdateDBFileInfo file(CString(path.c_str()));
        UpdateDB_DDValuesVisitor update(file);
        if (update.isValid() && UpdateDBFileHandler::getInstance()->addFile(CString(path.c_str())))
            UpdateDBFileHandler::getInstance()->getUpdatesFor(update.getLogicalModel());
    }
    UpdateDBFileHandler::destroyInstance();
    // The update's log would grow with every input.
    CString log;
    if (Trace::resolveImportedPath(UpdateDB_DDValuesVisitor::kDefaultLogName, log))
        std::remove(log.GetString());
    return 0;
}
