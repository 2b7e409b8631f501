#pragma once
// The fixture of the device-description tests: settings in a folder of the
// test's own, a data folder holding the test meter's type description and
// models, and fresh descriptor and model caches.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "base/CAppRegistry.h"
#include "base/GeneralFileInfo.h"
#include "base/StreamReader.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/Folders.h"

inline std::string fixturePath(const std::string& name)
{
    return std::string(QUORLA_SOURCE_DIR) + "/devicedescriptioncat/tests/data/" + name;
}

inline std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeWholeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The text cut short after each of its lines, from the line end after
// `from` to the last before `to`: cut(kept, endLine) with what is kept and
// the line where it ends (the one after its last line end).
inline void forEachLineCut(const std::string& text, size_t from, size_t to,
                           const std::function<void(const std::string& kept, int endLine)>& cut)
{
    for (size_t at = text.find('\n', from) + 1; at > 0 && at < to; at = text.find('\n', at) + 1) {
        const std::string kept = text.substr(0, at);
        SCOPED_TRACE(kept.substr(kept.size() - std::min<size_t>(kept.size(), 40)));
        cut(kept, static_cast<int>(std::count(kept.begin(), kept.end(), '\n')) + 1);
    }
}

// Values in every kind of part of the test meter; with nested also in the
// structure of structures.
inline void fillValues(DeviceDescription& dd, bool nested = true)
{
    static_cast<MorivaVisibleString*>(dd.findPart("CFG01.MeterConfiguration.0"))->setValue("ZMD 402 CT");
    static_cast<MorivaVisibleString*>(dd.findPart("CFG01.SoftwareVersion.0"))->setValue("P01");
    static_cast<MorivaNumValue*>(dd.findPart("CFG01.MaxBaudRate.0"))->setValue64(9600);
    static_cast<MorivaOctetString*>(dd.findPart("CFG01.Order.0"))->setValue({0x49, 0x44, 0x31});
    auto* thresholds = static_cast<MorivaArray*>(dd.findAttribute("CFG01", "Thresholds")->getValuePart());
    static_cast<MorivaNumValue*>(thresholds->getElement(2))->setValue64(300);
    if (nested)
        static_cast<MorivaNumValue*>(dd.findPart("CFG01,Window,x,1,0"))->setValue64(-3);
    static_cast<MorivaNumValue*>(dd.findPart("CFG01.Offset.0"))->setValue64(-5);
    static_cast<MorivaNumValue*>(dd.findPart("CFG01.Enabled.0"))->setValue64(1);
    static_cast<MorivaNumValue*>(dd.findPart("ERG01.Value.0"))->setValue64(-123456);
    static_cast<MorivaNumValue*>(dd.findPart("ERG02.ScalerUnit.1"))->setValue64(30);
    static_cast<MorivaOctetString*>(dd.findPart("IDN01.LogicalName.0"))->setValue({0, 0, 96, 1, 0, 255});
    static_cast<MorivaNumValue*>(dd.findPart("IDN02.Value.0"))->setValue64(42);
}

class DDTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/ddtestXXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        root = templ;
        platform::setFolderRootForTesting(root);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
        dataFolder = root + "/data/";
        std::filesystem::create_directories(dataFolder);
        ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", dataFolder.c_str()));
        for (const char* name : {"ClassDescriptions.td", "Mini.lmo", "Mini.pmo", "Broken.lmo"})
            copyFixture(name);
        resetCaches();
    }
    void TearDown() override
    {
        resetCaches();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(root);
    }
    static void resetCaches()
    {
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
    }
    void copyFixture(const char* name)
    {
        std::filesystem::copy_file(fixturePath(name), dataFolder + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The shared model catalogue into the data folder, in place of the test
    // meter's type description.
    void copyCatalogue()
    {
        const std::string catalogue = std::string(QUORLA_SOURCE_DIR) + "/testdata/models";
        for (const auto& file : std::filesystem::directory_iterator(catalogue))
            std::filesystem::copy_file(file.path(), dataFolder + file.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
        resetCaches();
    }
    // A file in the test's folder, outside the data folder.
    std::string outputPath(const std::string& name) const { return root + "/" + name; }

    // The test meter, built from its logical model.
    std::unique_ptr<DeviceDescription> makeMini()
    {
        auto description = std::make_unique<DeviceDescription>();
        EXPECT_TRUE(description->createFromLogicalModel("Mini", false));
        EXPECT_FALSE(description->hasError()) << description->getErrorText().GetString();
        return description;
    }

    std::string root;
    std::string dataFolder;
};

// A typed data file of that format, header text and source, with the body
// given; its check value holds.
inline void writeDataFile(const std::string& path, const char* formatName, const char* source, const std::string& body,
                          const char* resourceName = nullptr)
{
    GeneralFileInfo file(path.c_str());
    file.setFormatName(formatName);
    file.setHeaderText(source);
    file.setSourceName(source);
    if (resourceName != nullptr)
        file.setValue("ResDLL", resourceName);
    ASSERT_TRUE(file.openForWritingChecked(false)) << path;
    *file.getOutputStream() << body << " \n";
    file.close();
}

// Answers the damaged-file question as told and counts the questions.
class ScriptedQuestion {
public:
    explicit ScriptedQuestion(bool answer)
    {
        setCorruptedFileQuestion([this, answer](const CString& message) {
            ++asked;
            lastMessage = message.GetString();
            return answer;
        });
    }
    ~ScriptedQuestion() { setCorruptedFileQuestion(nullptr); }
    ScriptedQuestion(const ScriptedQuestion&) = delete;
    ScriptedQuestion& operator=(const ScriptedQuestion&) = delete;
    int asked = 0;
    std::string lastMessage;
};
