/*
 * Builds a folder named from the prefix and the process id, copies the Param21 catalogue into it,
 * points the settings there and loads a description and a view-model tree from it. The setters
 * then change single parts of that description in place. The destructor clears the folder root and
 * application names for the whole process, so a second instance alive at that moment would lose
 * them too.
 */
#pragma once
// The catalogue meter in a folder of its own for a whole fuzzing run, with
// a tree for the models that need one.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Folders.h"
#include "viewmodelcat/framework/RootViewModel.h"

struct CatalogueFuzzMeter {
    explicit CatalogueFuzzMeter(const char* prefix)
    {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        platform::setFolderRootForTesting(root.string());
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
        for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
            fs::copy_file(fs::path(QUORLA_SOURCE_DIR) / "testdata/models" / name, root / "data" / name);
        fs::copy_file(fs::path(QUORLA_SOURCE_DIR) / "resources/cu/CommunicationUnit.txt",
                      root / "data/CommunicationUnit.txt");
        CAppRegistry().writeString("Path", "DataPath", (root / "data/").string().c_str());
        dd = std::make_unique<DeviceDescription>();
        dd->createFromLogicalModel("Param21", false);
        tree = std::make_unique<RootViewModel>(dd.get(), "", false);
    }
    ~CatalogueFuzzMeter()
    {
        // The tree was built on dd's raw pointer, so it goes first. Both go here because members
        // outlive the destructor body, which removes their folder.
        tree.reset();
        dd.reset();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        // With an error code remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // An unresolved path, or a part that holds no text, leaves the meter unchanged. The text ends
    // at its first zero byte.
    void setText(const char* path, const std::string& value)
    {
        ModelInfo info(dd.get());
        if (!info.setReferences(path, false, false))
            return;
        if (auto* part = dynamic_cast<MorivaVisibleString*>(info.getPart(0)))
            part->setValue(value.c_str());
    }
    void setNumber(const char* path, std::int64_t value)
    {
        ModelInfo info(dd.get());
        if (!info.setReferences(path, false, false))
            return;
        if (auto* part = dynamic_cast<MorivaNumValue*>(info.getPart(0)))
            part->setValue64(value);
    }

    std::filesystem::path root;
    std::unique_ptr<DeviceDescription> dd;
    std::unique_ptr<RootViewModel> tree;
};
