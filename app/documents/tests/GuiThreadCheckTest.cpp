// The GUI tests' check of the thread: a run's step that touches a widget,
// or a worker that notifies a view model outside a run, fails the test;
// what the run hands to the GUI thread, and what the models are told while
// the run holds them, pass.
#include <gtest/gtest.h>

#include <gtest/gtest-spi.h>

#include <atomic>
#include <thread>

#include "app/documents/ApplicationObject.h"
#include "app/documents/MeterFieldParamVisitor.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/tests/FakeLinkStack.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "viewmodelcat/framework/ResourceViewModel.h"
#include "ui/Dialog.h"

namespace documentsTest {
namespace {

// States of a part that its models are told of.
constexpr DWORD kReadDone = 0x400000;
constexpr DWORD kError = 0x200000;

class ThreadCheckedRun : public MeterFieldParamVisitor {
public:
    using MeterFieldParamVisitor::MeterFieldParamVisitor;
    std::function<void()> steps;
    void runSteps() override
    {
        if (steps)
            steps();
    }
};

class GuiThreadCheckTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        fake.associate();
        ASSERT_NO_FATAL_FAILURE(giveCatalogueTree(application));
        part = application.getDeviceDescription()->findPart("CFG01.NominalVoltage.0");
        ASSERT_NE(part, nullptr);
    }
    testing_support::LayerWithFakeStack fake;
    ApplicationObject application;
    MorivaPart* part = nullptr;
};

TEST_F(GuiThreadCheckTest, AStepThatTouchesAWidgetFailsTheTest)
{
    ui::DialogTemplate t;
    t.id = 7301;
    t.cx = 100;
    t.cy = 40;
    t.items = {{ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 25, 12, 50, 14,
                ui::WS_CHILD | ui::WS_VISIBLE | ui::BS_PUSHBUTTON}};
    ui::registerDialogTemplate(t);
    ui::Dialog window(t.id, nullptr);
    ASSERT_TRUE(window.createModeless());
    ThreadCheckedRun run(&fake.layer);
    run.steps = [&window] {
        // What the run shows goes through the progress; a button is a widget.
        window.getItem(ui::IDCANCEL)->isEnabled();
    };
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(run.visit(&application, nullptr), "off the GUI thread");

    run.steps = [&run] { run.showStatus(MeterFieldParamVisitor::kLoadingData); };
    EXPECT_EQ(run.visit(&application, nullptr), 0);
}

TEST_F(GuiThreadCheckTest, AViewModelToldByAWorkerOutsideARunFailsTheTest)
{
    ModelInfo info(application.getDeviceDescription());
    ASSERT_TRUE(info.setReferences("CFG01.NominalVoltage.0", false, false));
    ResourceViewModel model(info, "T", false, 0);
    model.releaseNotifications();

    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([this] { part->setFlagsDeep(kReadDone, true); }).join(),
                                           "view model notified");

    // Inside a run the models are held until the GUI thread takes over.
    ThreadCheckedRun run(&fake.layer);
    std::atomic<bool> told{false};
    run.steps = [&] {
        part->setFlagsDeep(kError, true);
        told = true;
    };
    EXPECT_EQ(run.visit(&application, nullptr), 0);
    EXPECT_TRUE(told.load());
}

} // namespace
} // namespace documentsTest
