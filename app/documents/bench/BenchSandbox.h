#pragma once
// The folders and settings a benchmark that reads a meter runs in: a
// temporary folder root of its own with the class descriptions in its data
// folder, and the process-wide objects taken down again.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/sessions/ParamSessionHandler.h"
#include "base/CAppRegistry.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/Folders.h"

namespace benchSandbox {

// The folder root, named after the benchmark and the process.
inline std::filesystem::path open(const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    platform::setFolderRootForTesting(root.string());
    CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
    fs::copy_file(fs::path(QUORLA_SOURCE_DIR) / "testdata/models/ClassDescriptions.td", root / "data/ClassDescriptions.td");
    CAppRegistry().writeString("Path", "DataPath", (root / "data/").string().c_str());
    return root;
}

// What a read leaves process-wide; the sessions first: they may still
// release their meters.
inline void dropProcessObjects()
{
    if (ParamSessionHandler* handler = ParamSessionHandler::getInstance())
        handler->deleteInstance();
    LogicalModel::deleteCache();
    PhysicalModel::deleteCache();
    MorivaDescrManager::destroyInstance();
}

inline void close(const std::filesystem::path& root)
{
    dropProcessObjects();
    CAppRegistry::clearApplicationNames();
    platform::setFolderRootForTesting("");
    std::filesystem::remove_all(root);
}

} // namespace benchSandbox
