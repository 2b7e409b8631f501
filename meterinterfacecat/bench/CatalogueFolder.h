#pragma once
// The folders and settings a benchmark runs in: a temporary folder root of
// its own, named after the benchmark and the process, with files of the
// shared model catalogue in its data folder; and the process-wide models
// taken down again.
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "base/CAppRegistry.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/Folders.h"

namespace benchSandbox {

inline constexpr std::initializer_list<const char*> kCatalogueMeter = {"ClassDescriptions.td", "Param21.lmo",
                                                                       "Param21.pmo"};

inline std::filesystem::path openCatalogue(const std::string& name,
                                           std::initializer_list<const char*> files = kCatalogueMeter)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    platform::setFolderRootForTesting(root.string());
    CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
    for (const char* file : files)
        fs::copy_file(fs::path(QUORLA_SOURCE_DIR) / "testdata/models" / file, root / "data" / file);
    CAppRegistry().writeString("Path", "DataPath", (root / "data/").string().c_str());
    return root;
}

inline void dropModels()
{
    LogicalModel::deleteCache();
    PhysicalModel::deleteCache();
    MorivaDescrManager::destroyInstance();
}

inline void closeCatalogue(const std::filesystem::path& root)
{
    dropModels();
    CAppRegistry::clearApplicationNames();
    platform::setFolderRootForTesting("");
    std::filesystem::remove_all(root);
}

} // namespace benchSandbox
