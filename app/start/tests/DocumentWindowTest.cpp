// A document's window as the user sees it: its caption and its entry in the
// "&Window" popup after the document was saved under a new name, whether a
// window opened after the others were closed comes maximised, and the
// windows past the popup's ninth.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/WindowListDlg.h"
#include "app/start/tests/ProgramTestSupport.h"

namespace devicedocsTest {
namespace {

using namespace serviceTreeMode;

enum : int { kNewWindow = 57648, kCascade = 57650 };
constexpr int kMoreWindows = CMainFrame::kFirstWindowEntry + CMainFrame::kWindowEntries;

class DocumentWindowTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        writeFactoryDocument();
        start();
    }
    // File → New of a meter whose association view the run reads.
    void newDocument()
    {
        environment.chosenKind = DlmsTree;
        environment.nextRun = std::make_unique<FakeRun>();
        environment.nextRun->install = [](ApplicationObject& app) {
            app.setDeviceDescription(catalogueDescription(), false);
            app.createMeterTree(false);
        };
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kNew));
        ASSERT_TRUE(ui::test::waitUntil([this] { return document() && document()->getDeviceDescription(); }))
            << ::testing::PrintToString(boxes);
        boxes.clear();
    }
    // File → Close on each document, as long as one is open.
    void closeAll()
    {
        buttons.assign(8, ui::IDNO); // nothing is saved
        while (!m_app->getDocTemplate()->getDocuments().empty()) {
            const size_t before = m_app->getDocTemplate()->getDocuments().size();
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), kClose));
            ASSERT_TRUE(ui::test::waitUntil(
                [&] { return m_app->getDocTemplate()->getDocuments().size() < before; }))
                << ::testing::PrintToString(boxes);
        }
        buttons.clear();
        boxes.clear();
    }
    // The window entries of the "&Window" popup as it opens.
    std::vector<std::string> windowEntries()
    {
        std::vector<std::string> entries;
        for (int popup = 0; popup < 10; ++popup)
            for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), popup))
                if (item.id >= CMainFrame::kFirstWindowEntry
                    && item.id < CMainFrame::kFirstWindowEntry + CMainFrame::kWindowEntries)
                    entries.push_back(item.text);
        return entries;
    }
    // A double click on the title bar of a normal window, away from its
    // buttons, maximises it.
    void doubleClickTitleBar(CChildFrame& window)
    {
        const ui::Point title{120, 10};
        ui::test::moveTo(window, title);
        ui::test::doubleClick(window, title);
        ui::test::pump();
    }
};

// After File → Save As the window's caption and its entry in the
// "&Window" popup name the new file.
TEST_F(DocumentWindowTest, AfterSaveAsTheCaptionAndTheWindowMenuNameTheNewFile)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* saveAs;
        const char* title;
    };
    const Case cases[] = {
        {"File → New", [this] { newDocument(); }, "Read.dds", "DLMS Tree : Read.dds"},
        {"File → Open", [this] { openDocument(work + "Factory.ldd"); }, "Renamed.ldd",
         "Factory Tree : Renamed.ldd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.make());
        answers.push_back(work + c.saveAs);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kSaveAs));
        ui::test::pump();
        ASSERT_TRUE(std::filesystem::exists(work + c.saveAs)) << ::testing::PrintToString(boxes);
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        EXPECT_EQ(std::string(document()->getTitle()), c.title);
        EXPECT_EQ(child()->getText(), c.title);
        EXPECT_EQ(windowEntries(), std::vector<std::string>{std::string("&1 ") + c.title});
        ASSERT_NO_FATAL_FAILURE(closeAll());
    }
}

// A window opened with no other open comes maximised; beside an open one
// it takes that one's state.
TEST_F(DocumentWindowTest, AWindowOpenedAfterTheOthersClosedIsMaximised)
{
    for (const char* copy : {"Second.ldd", "Third.ldd"})
        std::filesystem::copy_file(work + "Factory.ldd", work + copy);
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Factory.ldd"));
    EXPECT_TRUE(child()->isMaximized());

    // Window → Cascade restores it; the next one comes normal beside it.
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kCascade));
    ASSERT_FALSE(child()->isMaximized());
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Second.ldd"));
    EXPECT_FALSE(child()->isMaximized());

    // The user maximises it; the next one comes maximised.
    doubleClickTitleBar(*child());
    ASSERT_TRUE(child()->isMaximized());
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Third.ldd"));
    EXPECT_TRUE(child()->isMaximized());

    // All closed: the next one is maximised, whatever the last one was.
    for (const bool restored : {false, true}) {
        SCOPED_TRACE(restored ? "closed restored" : "closed maximised");
        if (restored)
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), kCascade));
        ASSERT_NO_FATAL_FAILURE(closeAll());
        ASSERT_NO_FATAL_FAILURE(openDocument(work + "Factory.ldd"));
        EXPECT_TRUE(child()->isMaximized());
    }
}

// A window closed beside others leaves the "&Window" popup at once.
TEST_F(DocumentWindowTest, AClosedWindowLeavesTheWindowMenu)
{
    std::filesystem::copy_file(work + "Factory.ldd", work + "Second.ldd");
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Factory.ldd"));
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Second.ldd"));
    ASSERT_EQ(windowEntries().size(), 2u);
    buttons.assign(2, ui::IDNO);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kClose));
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().size() == 1; }))
        << ::testing::PrintToString(boxes);
    EXPECT_EQ(windowEntries().size(), 1u);
}

// With ten windows the "&Window" popup numbers nine and offers "&More
// Windows...", whose list holds all ten: the one chosen comes to the front.
TEST_F(DocumentWindowTest, MoreWindowsReachesEveryWindowPastTheNinth)
{
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Factory.ldd"));
    CChildFrame* first = child();
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kNewWindow));
    ASSERT_EQ(frame().getChildren().size(), 10u);
    CChildFrame* tenth = child();
    ASSERT_NE(tenth, first);
    EXPECT_EQ(windowEntries().size(), 9u);
    EXPECT_EQ(shown(kMoreWindows).text, "&More Windows...");
    EXPECT_TRUE(shown(kMoreWindows).enabled);

    // Chosen by a double click, and by a line and OK.
    const struct {
        const char* name;
        int line;
        CChildFrame* front;
        bool doubleClick;
    } cases[] = {{"the first, by a double click", 0, first, true}, {"the tenth, by OK", 9, tenth, false}};
    CChildFrame* before = tenth;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> listed;
        int selected = -1;
        ui::test::ModalScript list([&](ui::Dialog& d) {
            auto& box = *d.getItemAs<ui::ListBox>(CWindowListDlg::kListId);
            for (int i = 0; i < box.getCount(); ++i)
                listed.push_back(box.getText(i));
            selected = box.getCurSel();
            const ui::Point at = box.getItemRect(c.line).center();
            if (c.doubleClick) {
                ui::test::click(box, at);
                ui::test::doubleClick(box, at);
            } else {
                ui::test::click(box, at);
                ui::test::click(*d.getItem(ui::IDOK));
            }
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kMoreWindows));
        EXPECT_EQ(list.runs(), 1);
        ASSERT_EQ(listed.size(), 10u);
        EXPECT_EQ(listed[0], first->getText());
        EXPECT_EQ(listed[9], tenth->getText());
        EXPECT_EQ(listed[static_cast<size_t>(selected)], before->getText()) << "the active one is selected";
        EXPECT_EQ(child(), c.front);
        before = c.front;
    }

    // Cancel changes nothing; with nine windows the entry goes.
    ui::test::ModalScript cancel([](ui::Dialog& d) { ui::test::click(*d.getItem(ui::IDCANCEL)); });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kMoreWindows));
    EXPECT_EQ(child(), tenth);
    ui::test::closeWindow(*tenth);
    ui::test::pump();
    EXPECT_EQ(windowEntries().size(), 9u);
    EXPECT_EQ(shown(kMoreWindows).id, 0);
}

// A file that a window shows already comes to the front when it is opened
// again, by its path spelt otherwise, through a link or a hard link, or from
// the recent files: no second document of it.
TEST_F(DocumentWindowTest, AFileShownAlreadyComesToTheFrontInsteadOfOpeningTwice)
{
    std::filesystem::copy_file(work + "Factory.ldd", work + "Other.ldd");
    std::filesystem::create_symlink(work + "Factory.ldd", work + "Link.ldd");
    std::filesystem::create_hard_link(work + "Factory.ldd", work + "Hard.ldd");
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Factory.ldd"));
    CChildFrame* factory = child();
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Other.ldd"));
    CChildFrame* other = child();
    ASSERT_EQ(windowEntries().size(), 2u);
    // The id of the first entry of the popups whose text holds the part.
    const auto entryNaming = [this](int first, int count, const std::string& part) {
        for (int popup = 0; popup < 10; ++popup)
            for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), popup))
                if (item.id >= first && item.id < first + count && item.text.find(part) != std::string::npos)
                    return item.id;
        return 0;
    };
    const auto fileOpen = [this](const std::string& path) {
        return [this, path] {
            answers.push_back(path);
            EXPECT_TRUE(ui::test::pickMenuItem(frame(), 57601));
        };
    };
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"its path", fileOpen(work + "Factory.ldd")},
        {"its path through the folder's own entry", fileOpen(work + "./Factory.ldd")},
        {"a link", fileOpen(work + "Link.ldd")},
        {"a hard link", fileOpen(work + "Hard.ldd")},
        {"the recent files",
         [&] {
             const int recent = entryNaming(57616, 6, "Factory.ldd");
             ASSERT_NE(recent, 0);
             EXPECT_TRUE(ui::test::pickMenuItem(frame(), recent));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int back = entryNaming(CMainFrame::kFirstWindowEntry, CMainFrame::kWindowEntries, other->getText());
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), back));
        ASSERT_EQ(child(), other);
        c.open();
        ui::test::pump();
        EXPECT_EQ(m_app->getDocTemplate()->getDocuments().size(), 2u);
        EXPECT_EQ(windowEntries().size(), 2u);
        EXPECT_EQ(child(), factory);
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
}

// A file that cannot be opened leaves the status bar telling of the
// document shown, not of the refused one.
TEST_F(DocumentWindowTest, ARefusedOpenLeavesTheStatusBarTellingOfTheDocumentShown)
{
    // The documents tell the program's status bar, not the fixture.
    ServiceDocEnvironment* fixture = ServiceDocEnvironment::install(nullptr);
    ASSERT_NO_FATAL_FAILURE(openDocument(work + "Factory.ldd"));
    const std::string kind = frame().getPaneText(CMainFrame::kPaneTreeMode);
    EXPECT_EQ(kind, "Parameterisation Tree");
    std::ofstream(work + "Broken.ddr", std::ios::binary) << "no document\r\n";
    answers.push_back(work + "Broken.ddr");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57601));
    ui::test::pump();
    EXPECT_FALSE(boxes.empty()) << "the refusal is told";
    EXPECT_EQ(m_app->getDocTemplate()->getDocuments().size(), 1u);
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneTreeMode), kind);
    ServiceDocEnvironment::install(fixture);
}

} // namespace
} // namespace devicedocsTest
