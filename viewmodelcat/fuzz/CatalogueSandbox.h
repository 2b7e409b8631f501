#pragma once
// The catalogue meter of the model fuzzers, in a folder of its own for the
// whole run, and the round every value text takes through a model.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Folders.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class CatalogueSandbox {
public:
    // The further files, below the source tree, go into the data folder too.
    explicit CatalogueSandbox(const char* name, std::initializer_list<const char*> furtherFiles = {})
    {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("quorla_" + std::string(name) + "_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        platform::setFolderRootForTesting(root.string());
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
        for (const char* file : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
            fs::copy_file(fs::path(QUORLA_SOURCE_DIR) / "testdata/models" / file, root / "data" / file);
        for (const char* file : furtherFiles)
            fs::copy_file(fs::path(QUORLA_SOURCE_DIR) / file, root / "data" / fs::path(file).filename());
        CAppRegistry().writeString("Path", "DataPath", (root / "data/").string().c_str());
        dd = std::make_unique<DeviceDescription>();
        dd->createFromLogicalModel("Param21", false);
    }
    virtual ~CatalogueSandbox()
    {
        dd.reset();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    CatalogueSandbox(const CatalogueSandbox&) = delete;
    CatalogueSandbox& operator=(const CatalogueSandbox&) = delete;

    void setText(const char* path, const std::string& value)
    {
        if (auto* part = dynamic_cast<MorivaVisibleString*>(dd->findPart(path)))
            part->setValue(value.c_str());
    }
    void setNumber(const char* path, std::int64_t value)
    {
        if (auto* part = dynamic_cast<MorivaNumValue*>(dd->findPart(path)))
            part->setValue64(value);
    }

    // The input's first lines into the given heads, the further ones (up to
    // 16) as value texts.
    static std::vector<std::string> readInput(const std::uint8_t* data, std::size_t size,
                                              std::initializer_list<std::string*> heads)
    {
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
        for (std::string* head : heads)
            std::getline(in, *head);
        std::vector<std::string> texts;
        for (std::string line; std::getline(in, line) && texts.size() < 16;)
            texts.push_back(line);
        return texts;
    }

    // Each text applied and everything the model shows read back.
    static void exercise(Res2ndGenModel& model, const std::vector<std::string>& texts)
    {
        model.prepare(true);
        for (const std::string& text : texts) {
            model.setValueString(text.c_str());
            (void)model.getValueString();
            (void)model.printText();
            (void)model.getOneLineText();
            (void)model.getLabelText();
            (void)model.checkRules();
            (void)model.evaluateAvailable();
            model.prepare(false);
        }
    }

    std::filesystem::path root;
    std::unique_ptr<DeviceDescription> dd;
};
