/*
 * Keeps one catalogue meter for the whole process and feeds fuzz inputs into it. takeMeter splits
 * an input into three meter settings and up to sixteen value texts, writes the settings and
 * refreshes the description's helper; exercise then drives a model with those texts. The meter is
 * shared by successive inputs, so a part that neither takeMeter nor a model writes keeps its
 * earlier value.
 */
#pragma once
// The catalogue meter in a folder of its own, for the whole run of a fuzz
// target, with the program's data files the models read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Folders.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace fuzzing {

namespace fs = std::filesystem;

struct Sandbox {
    Sandbox()
    {
        root = fs::temp_directory_path() / ("quorla_model_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        // The root and the application names are set before the first registry write, and DataPath
        // is written before the description is loaded by its bare name "Param21".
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
    ~Sandbox()
    {
        // Tree before description, since it holds the raw pointer, and both before the folder is
        // removed.
        tree.reset();
        dd.reset();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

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

    fs::path root;
    std::unique_ptr<DeviceDescription> dd;
    std::unique_ptr<RootViewModel> tree;
};

// Built on the first call and destroyed at normal exit, so the file copying and catalogue loading
// are paid for once, not per input.
inline Sandbox& sandbox()
{
    static Sandbox instance;
    return instance;
}

// The input's first lines are the meter's type designation, firmware version
// and one more setting of the meter (at `thirdPath`); each further line, up
// to 16, is a value text for the models.
inline std::vector<std::string> takeMeter(const uint8_t* data, size_t size, const char* thirdPath)
{
    Sandbox& s = sandbox();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string designation;
    std::string version;
    std::string third;
    // A read past the end leaves its string empty: "A\nB" gives designation A, version B and an
    // empty third. The empty text is still written, which replaces the value from the previous
    // input.
    std::getline(in, designation);
    std::getline(in, version);
    std::getline(in, third);
    std::vector<std::string> texts;
    // Blank lines count as empty texts, a final newline adds none, and a seventeenth line ends the
    // loop unused.
    for (std::string line; std::getline(in, line) && texts.size() < 16;)
        texts.push_back(line);
    s.setText("CFG01.MeterConfiguration.0", designation);
    s.setText("CFG01.SoftwareVersion.0", version);
    s.setText(thirdPath, third);
    s.dd->refreshHelper();
    return texts;
}

// Every text is taken, read back and checked, with a preparation between.
inline void exercise(Res2ndGenModel& model, const std::vector<std::string>& texts)
{
    // The model is not rebuilt between texts, so each text meets the state left by those before
    // it. Without texts, this first preparation is all that runs.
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

} // namespace fuzzing
