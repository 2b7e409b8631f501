#pragma once
// The fixture of the dialog tests: settings and a data folder below a
// folder root of the test's own, the program's string table and
// application title; and the catalogue meter as tree and as device.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/documents/BlockParaDocument.h"
#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/BlockParaStepDialogFactory.h"

#include "base/CAppRegistry.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/StringTable.h"
#include "platform/tests/TempFolderRoot.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/WindowTitle.h"

class ParamDialogsTest : public TempFolderRootTest {
protected:
    void SetUp() override
    {
        TempFolderRootTest::SetUp();
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.2", "Quorla"});
        ASSERT_TRUE(m_strings.load((std::string(QUORLA_APP_DIR) + "/Quorla.str").c_str()));
        m_previousModule = platform::setProgramModule(&m_strings);
        setApplicationTitle("Quorla");
        const std::string data = root_ + "/data";
        std::filesystem::create_directories(data);
        for (const char* name : {"ClassDescriptions.td", "Param21.lmo", "Param21.pmo"})
            std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/" + name,
                                       data + "/" + name);
        ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", data.c_str()));
    }
    void TearDown() override
    {
        tree.reset();
        device.reset();
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
        setApplicationTitle("");
        platform::setProgramModule(m_previousModule);
        TempFolderRootTest::TearDown();
    }

    // Tree and device of the catalogue meter with the same identity.
    void makeMeters(const char* designation, const char* version)
    {
        for (auto* description : {&tree, &device}) {
            *description = std::make_unique<DeviceDescription>();
            ASSERT_TRUE((*description)->createFromLogicalModel("Param21", false));
            identify(**description, designation, version);
        }
    }
    static void identify(DeviceDescription& description, const char* designation, const char* version)
    {
        text(description, "CFG01.MeterConfiguration.0")->setValue(designation);
        text(description, "CFG01.SoftwareVersion.0")->setValue(version);
        description.refreshHelper();
    }
    static MorivaVisibleString* text(DeviceDescription& description, const char* path)
    {
        auto* part = dynamic_cast<MorivaVisibleString*>(description.findPart(path));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    static MorivaNumValue* number(DeviceDescription& description, const char* path)
    {
        auto* part = dynamic_cast<MorivaNumValue*>(description.findPart(path));
        EXPECT_NE(part, nullptr) << path;
        return part;
    }

    std::unique_ptr<DeviceDescription> tree;
    std::unique_ptr<DeviceDescription> device;

private:
    StringTable m_strings;
    HMODULE m_previousModule = nullptr;
};

// A run's document without a file or a session.
class NoDocument : public BlockParaDocument {
public:
    CString getPathName() const override { return CString(); }
    void setPathName(const CString&, bool) override {}
    CString getTitle() const override { return "Meter"; }
    int applyVisitor(AppVisitor*) override { return 0; }
    ControlBlockParam& getControlBlockParam() override { return run; }
    ParamSession* getSession() override { return nullptr; }
    ControlBlockParam run;
};

// The step dialogs shown as the run's factory makes them.
class StepDialogsFixture : public ParamDialogsTest {
protected:
    ControlBlockParam& run() { return document.run; }
    // Shows the step's dialog worked by act (none: it must end unshown).
    // The dialog's result.
    int show(int step, const std::function<void(ui::Dialog&)>& act, int levels = -1)
    {
        run().setStep(step);
        BlockParaStepDialogFactory factory;
        auto dialog = factory.createStepDialog(run(), tree.get(), device.get(),
                                               levels < 0 ? accessLevels : static_cast<WORD>(levels), document);
        EXPECT_NE(dialog, nullptr) << step;
        if (!dialog)
            return -1;
        int result = 0;
        if (!act) {
            result = dialog->doModal();
        } else {
            ui::test::ModalScript script([&](ui::Dialog& d) {
                EXPECT_EQ(BParaBaseDialog::openCount(), 1);
                act(d);
            });
            result = dialog->doModal();
        }
        EXPECT_EQ(BParaBaseDialog::openCount(), 0);
        return result;
    }
    // Near the left edge: check boxes and radio buttons take clicks on
    // their mark and text only, push buttons anywhere.
    static void click(ui::Dialog& d, int id)
    {
        ui::Window& item = *d.getItem(id);
        ui::test::click(item, {6, item.getClientRect().height() / 2});
    }

    WORD accessLevels = 1;
    NoDocument document;
};
