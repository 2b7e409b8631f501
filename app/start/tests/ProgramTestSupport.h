#pragma once
// The program as main() starts it, inside the test process, with its device
// documents, driven through its main window.
#include <filesystem>
#include <memory>
#include <string>

#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "app/shell/AdvancedTreeView.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/MainFrm.h"
#include "app/shell/Quorla.h"
#include "app/shell/TreeFramePanes.h"
#include "app/start/ProgramServices.h"
#include "ui/testing/UiTest.h"

namespace devicedocsTest {

// Command ids of the main window's menus.
inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kClose = 57602;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kLoadDefaultValues = 50079;
inline constexpr int kBrowser = 49030;

// The shut-down of a program inside a test process: the process-wide
// objects stay for the tests that follow.
class KeepingSteps : public ShutdownSteps {
public:
    void logShutdown(const CString&) override {}
    void deleteModelCaches() override {}
    void deleteDlmsDescriptions() override {}
    void deleteDescriptorManager() override {}
    void releaseButtonImages() override {}
    void deleteGenericViewStream() override {}
    void stopNotificationCarrier() override {}
    void destroySingletons() override {}
};

// The program as main() starts it, inside the test process: its services,
// then the program object's start-up (no session dialog at start).
inline std::unique_ptr<Quorla> startProgram()
{
    EXPECT_TRUE(CAppRegistry().writeNumber("ZuraViv", "SessionDlgAtStartUp", 0));
    auto app = std::make_unique<Quorla>();
    installProgramServices(*app);
    app->setEndLoopOnClose(false);
    app->setShutdownSteps(std::make_unique<KeepingSteps>());
    EXPECT_TRUE(app->initInstance({}));
    ui::test::pump();
    return app;
}

// The program with its device documents; the test's own environment
// stays installed unless the test replaces it.
class RunningProgramTest : public DeviceDocsTest {
protected:
    void TearDown() override
    {
        closeProgram();
        DeviceDocsTest::TearDown();
    }

    Quorla& start()
    {
        m_app = startProgram();
        return *m_app;
    }
    void closeProgram()
    {
        if (!m_app)
            return;
        m_app->closeAllSessions();
        m_app->closeAllDocuments();
        m_app.reset();
        removeProgramServices();
    }
    CMainFrame& frame() { return *m_app->getBaseMainFrame(); }
    // The catalogue meter's factory data as work/Factory.ldd, with the
    // trees and masks it opens with.
    void writeFactoryDocument()
    {
        set("ZuraViv", "PhysicalDescPath", data);
        copyGolden("Param21.tvm", data);
        copyGolden("ServiceViewMask.ttm", masks);
        std::filesystem::copy_file(std::string(QUORLA_START_TESTDATA) + "/Param21_Ppara_OP.tvm",
                                   data + "Param21_Ppara_OP.tvm");
        std::filesystem::copy_file(documentsTest::catalogue("Param21_V3.def"), work + "Factory.ldd");
    }
    // File → Open of the path; its window is the active one afterwards.
    void openDocument(const std::string& path)
    {
        const size_t before = m_app->getDocTemplate()->getDocuments().size();
        answers.push_back(path);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57601));
        ASSERT_TRUE(ui::test::waitUntil([&] {
            return m_app->getDocTemplate()->getDocuments().size() == before + 1 && document()
                   && document()->getDeviceDescription();
        })) << ::testing::PrintToString(boxes);
        boxes.clear();
    }
    // The entry as the main menu shows it; id 0 when it is in none.
    ui::test::ShownMenuItem shown(int id)
    {
        for (int popup = 0; popup < 10; ++popup)
            for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), popup))
                if (item.id == id)
                    return item;
        return {};
    }
    CChildFrame* child() { return frame().getActiveChildFrame(); }
    ServiceDeviceDoc* document() { return child() ? dynamic_cast<ServiceDeviceDoc*>(child()->getDocument()) : nullptr; }
    TreeFramePanes* panes() { return child() ? dynamic_cast<TreeFramePanes*>(child()->getPanes()) : nullptr; }
    CAdvancedTreeCtrl* treeCtrl()
    {
        return panes() && panes()->getTreeView() ? &panes()->getTreeView()->getTreeCtrl() : nullptr;
    }

    std::unique_ptr<Quorla> m_app;
};

} // namespace devicedocsTest
