#pragma once
// The folders and settings a benchmark that reads a meter runs in: a
// temporary folder root of its own with the class descriptions in its data
// folder, and the process-wide objects taken down again.
#include <filesystem>
#include <string>

#include "app/sessions/ParamSessionHandler.h"
#include "meterinterfacecat/bench/CatalogueFolder.h"

namespace benchSandbox {

// The folder root, named after the benchmark and the process.
inline std::filesystem::path open(const std::string& name)
{
    return openCatalogue(name, {"ClassDescriptions.td"});
}

// What a read leaves process-wide; the sessions first: they may still
// release their meters.
inline void dropProcessObjects()
{
    if (ParamSessionHandler* handler = ParamSessionHandler::getInstance())
        handler->deleteInstance();
    dropModels();
}

inline void close(const std::filesystem::path& root)
{
    dropProcessObjects();
    closeCatalogue(root);
}

} // namespace benchSandbox
