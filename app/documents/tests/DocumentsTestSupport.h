#pragma once
// The fixture of the document tests: settings and folders below a folder
// root of the test's own, a data folder with the shared model catalogue,
// the program's string table, a fixed program version, scripted file
// dialogs and message boxes and the runs' scripted progress; and for the
// meter runs the catalogue tree and the clean-up after them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "app/documents/tests/ScriptedProgress.h"
#include "app/sessions/ParamSessionHandler.h"
#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/StringTable.h"
#include "platform/tests/TempFolderRoot.h"
#include "ui/Services.h"
#include "ui/Styles.h"
#include "viewmodelcat/framework/GenericViewStreamCreate.h"
#include "viewmodelcat/tests/ViewModelTestSupport.h"

namespace documentsTest {

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string golden(const std::string& name)
{
    return std::string(QUORLA_DOCUMENTS_TESTDATA) + "/" + name;
}

// Compares the text with the golden file byte for byte;
// QUORLA_UPDATE_REFERENCES=1 writes the golden file from it instead.
inline void expectMatchesGolden(const std::string& text, const std::string& goldenPath)
{
    if (const char* update = std::getenv("QUORLA_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        std::ofstream(goldenPath, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(text, readFile(goldenPath)) << goldenPath;
}

inline std::string catalogue(const std::string& name)
{
    return std::string(QUORLA_SOURCE_DIR) + "/testdata/models/" + name;
}

// A document as the visitors see it, with its path and the reports made.
class FakeDocument : public DocumentAccess {
public:
    CString getPathName() const override { return path; }
    void setPathName(const CString& p, bool) override { path = p; }
    CString getTitle() const override { return title; }
    int applyVisitor(AppVisitor* visitor) override;
    ApplicationObject* getCompareApplicationObject() override { return compare; }
    void reportErrors(ErrorHandlerInterface& errors, bool) override { reports.push_back(errors.getErrorCode()); }
    int getServiceTreeMode() const override { return mode; }

    ApplicationObject* application = nullptr;
    ApplicationObject* compare = nullptr;
    CString path;
    CString title;
    int mode = -1;
    std::vector<DWORD> reports;
};

class DocumentsTest : public TempFolderRootTest {
protected:
    void SetUp() override
    {
        TempFolderRootTest::SetUp();
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.2", "Quorla"});
        m_strings.emplace();
        m_stringsLoaded = m_strings->isLoaded();
        data = root_ + "/data/";
        masks = root_ + "/masks/";
        work = root_ + "/work/";
        for (const std::string& folder : {data, masks, work})
            std::filesystem::create_directories(folder);
        for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo", "Param21.rul"})
            std::filesystem::copy_file(catalogue(name), data + name);
        set("Path", "DataPath", data);
        set("ZuraViv", "ViewModelPath", data);
        set("ZuraViv", "ViewModelMaskPath", masks);
        ToolVersionInfo version;
        version.numbers[0] = 1;
        version.numbers[1] = 2;
        version.numbers[2] = 3;
        version.numbers[3] = 45;
        version.specialBuild = "17.12.2026";
        DocumentSettings::setProgramVersionForTesting(&version);
        DocumentSettings::setNowForTesting(1735689600);
        m_previousDialogs = ui::setFileDialogSink([this](const ui::FileDialogRequest& request) {
            dialogs.push_back(request);
            ui::FileDialogResult result;
            if (!answers.empty()) {
                result.ok = !answers.front().empty();
                if (result.ok)
                    result.paths.push_back(answers.front());
                answers.pop_front();
            }
            return result;
        });
        m_previousBoxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            if (buttons.empty())
                return int(ui::IDCANCEL);
            const int button = buttons.front();
            buttons.pop_front();
            return button;
        });
        m_previousProgress = setRunProgressOpener([this](bool&) -> RunProgress* { return &progress; });
    }
    void TearDown() override
    {
        setRunProgressOpener(m_previousProgress);
        ui::setFileDialogSink(m_previousDialogs);
        ui::setMessageBoxSink(m_previousBoxes);
        DocumentSettings::setProgramVersionForTesting(nullptr);
        DocumentSettings::setNowForTesting(-1);
        GenericViewStreamCreate::destroyInstance();
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
        m_strings.reset();
        CAppRegistry::clearApplicationNames();
        TempFolderRootTest::TearDown();
    }

    static void set(const CString& section, const CString& name, const std::string& value)
    {
        ASSERT_TRUE(CAppRegistry().writeString(section, name, value.c_str()));
    }
    // The catalogue meter's documents are written from the catalogue as it
    // stands, so they follow it when it grows; the other inputs are files.
    void copyGolden(const std::string& name, const std::string& folder)
    {
        if (name == "Catalogue.dds")
            return writeServiceDocument(folder + name);
        if (name == "Catalogue_B13.prd")
            return writeProductionFile(folder + name);
        std::filesystem::copy_file(golden(name), folder + name, std::filesystem::copy_options::overwrite_existing);
    }

    // The catalogue meter with its default values.
    void writeServiceDocument(const std::string& path)
    {
        DeviceDescription dd;
        ASSERT_TRUE(dd.createFromLogicalModel("Param21", false));
        DD_DefValueHandler_V_3_0 defaults(&dd, catalogue("Param21_V3.def").c_str(), false);
        ASSERT_TRUE(defaults.apply());
        dd.setTreeType(CString());
        dd.setName("Catalogue");
        DDObjectInfo request(false, path.c_str(), 1, true, false);
        ASSERT_TRUE(dd.writeToFile(request));
    }

    // The production file of software B13: the physical objects.
    void writeProductionFile(const std::string& path)
    {
        if (!std::filesystem::exists(data + "B13.pmo"))
            std::filesystem::copy_file(data + "Param21.pmo", data + "B13.pmo");
        DeviceDescription physical;
        ASSERT_TRUE(physical.createFromPhysicalModel("B13"));
        physical.setName("Catalogue_B13");
        static_cast<MorivaVisibleString*>(physical.findPart("CFG01.SoftwareVersion.0"))->setValue("B13");
        static_cast<MorivaNumValue*>(physical.findPart("CFG01.NominalVoltage.0"))->setValue64(400);
        physical.getFileInfo().setValue("FirmwareVersion", "B13");
        physical.getFileInfo().setValue("TreeType", "BPara");
        DDObjectInfo request(false, path.c_str(), 1, true, false);
        ASSERT_TRUE(physical.writeToFile(request));
    }

    std::string data, masks, work;
    // Paths the file dialogs answer in turn; an empty one is Cancel.
    std::deque<std::string> answers;
    std::vector<ui::FileDialogRequest> dialogs;
    // Buttons the message boxes answer in turn (Cancel when none is left).
    std::deque<int> buttons;
    std::vector<std::string> boxes;
    // What the runs show of themselves.
    ScriptedProgress progress;
    bool m_stringsLoaded = false;

private:
    std::optional<ProgramStrings> m_strings;
    ui::FileDialogSink m_previousDialogs;
    ui::MessageBoxSink m_previousBoxes;
    RunProgressOpener m_previousProgress;
};

// What meter runs leave behind for the next test: the session handler with
// its sessions.
inline void endMeterRuns()
{
    if (ParamSessionHandler* handler = ParamSessionHandler::getInstance())
        handler->deleteInstance();
}

// The catalogue meter's logical tree as the application's description,
// which the runs convert to and from the meter's.
inline void giveCatalogueTree(ApplicationObject& application)
{
    auto logical = std::make_unique<DeviceDescription>();
    ASSERT_TRUE(logical->createFromLogicalModel("Param21", false));
    application.setDeviceDescription(logical.release(), false);
}

} // namespace documentsTest
