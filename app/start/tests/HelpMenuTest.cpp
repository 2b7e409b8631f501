// The Help menu of the program as it is installed: Release Notes shows the
// notes shipped beside it, Help shows the shipped start page in the
// program's help window, and every help topic the program shows there (F1
// in the main window, the communication centre and the trace window, the
// Help button and F1 of each page of the settings sheets) has a page of its
// own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/options/CQorOptions.h"
#include "app/shell/QorTracer.h"
#include "app/shell/DesktopOpener.h"
#include "ui/HelpWindow.h"
#include "app/shell/ViewReadMe.h"
#include "app/start/tests/ProgramRoadSupport.h"
#include "platform/Module.h"

namespace devicedocsTest {
namespace {

namespace fs = std::filesystem;

constexpr int kHelp = 57667;
constexpr int kReleaseNotes = 50041;
constexpr int kOptions = 50009;
constexpr int kTracerSettings = 50042;
constexpr int kShowTracer = 50011;

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class HelpMenuTest : public ProgramWindowsTest {
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        platform::setModuleFolderForTesting(QUORLA_APP_DIR);
        m_previousOpener = setDesktopOpener([this](const std::string& target) { opened.push_back(target); });
    }
    void TearDown() override
    {
        if (ui::HelpWindow* help = ui::HelpWindow::current())
            help->close();
        setDesktopOpener(m_previousOpener);
        ProgramWindowsTest::TearDown();
        platform::setModuleFolderForTesting("");
    }

    // The page the help window shows, empty without one.
    static std::string shownHelp()
    {
        ui::HelpWindow* help = ui::HelpWindow::current();
        return help ? help->page() : std::string();
    }
    // The sheet's pages in turn, each with its Help button: the page the
    // help window showed then, with the sheet's page; the help window can
    // be read meanwhile (its link back to the contents is followed), and is
    // closed again. F1 on the page's first control shows the same page.
    void askEveryPageForHelp(ui::Dialog& sheet, std::vector<std::pair<std::string, std::string>>& asked)
    {
        ui::Window& tabs = *sheet.getItem(ui::PropertySheet::kTabId);
        auto& options = static_cast<CQorOptions&>(sheet);
        for (int i = 0; i < options.getPageCount(); ++i) {
            ui::test::click(tabs, ui::test::tabCentre(tabs, i));
            ui::test::click(*sheet.getItem(ui::IDHELP));
            const std::string tab = sheet.getText() + ", tab " + std::to_string(i);
            asked.emplace_back(tab, shownHelp());
            EXPECT_TRUE(ui::test::clickHelpLink("Contents")) << tab;
            EXPECT_EQ(shownHelp(), (pages() / "index.html").string()) << tab;
            ui::test::keyToHelp(ui::VK_ESCAPE);
            EXPECT_EQ(ui::HelpWindow::current(), nullptr) << tab;

            ASSERT_NO_FATAL_FAILURE(pressF1On(*firstControlOf(*options.getPage(i)))) << tab;
            EXPECT_EQ(shownHelp(), asked.back().second) << tab;
            ui::test::keyToHelp(ui::VK_ESCAPE);
        }
        ui::test::click(*sheet.getItem(ui::IDCANCEL));
    }
    // F1 where the user is, with the focus there.
    static void pressF1On(ui::Window& control)
    {
        control.setFocus();
        ui::test::key(control, ui::VK_F1);
        ui::test::pump();
        ASSERT_NE(ui::HelpWindow::current(), nullptr);
    }
    static ui::Window* firstControlOf(ui::Window& page)
    {
        for (ui::Window* c : page.getChildren())
            if (c->isVisible() && c->getClassName() != "Static")
                return c;
        return &page;
    }
    static fs::path pages() { return fs::path(QUORLA_APP_DIR) / "Quorla.help"; }

    // What went to the desktop's opener.
    std::vector<std::string> opened;

private:
    DesktopOpener m_previousOpener;
};

TEST_F(HelpMenuTest, ReleaseNotesShowTheNotesShippedWithTheProgram)
{
    start();
    const std::string shipped = fileText(fs::path(QUORLA_APP_DIR) / "Quorla_ReadMe.txt");
    ASSERT_NE(shipped.find("Release Notes"), std::string::npos);
    std::string shown;
    ui::test::ModalScript notes([&](ui::Dialog& d) {
        shown = d.getItem(CViewReadMe::IDC_TEXT)->getText();
        ui::test::key(d, ui::VK_ESCAPE);
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kReleaseNotes));
    EXPECT_EQ(notes.runs(), 1);
    // The edit shows the lines; their ends are its own.
    std::string lines = std::regex_replace(shipped, std::regex("\r\n"), "\n");
    EXPECT_EQ(std::regex_replace(shown, std::regex("\r\n"), "\n"), lines);
}

TEST_F(HelpMenuTest, HelpShowsTheShippedPagesAndEveryTopicTheProgramShowsHasOne)
{
    start();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kHelp));
    EXPECT_EQ(shownHelp(), (pages() / "index.html").string());
    EXPECT_NE(ui::HelpWindow::current()->text().find("First steps"), std::string::npos);

    // The start page leads to pages that are there, each of which shows.
    const std::string index = fileText(pages() / "index.html");
    const std::regex link("<a href=\"([^\"#]+)\">([^<]+)</a>");
    std::set<std::string> linked;
    for (std::sregex_iterator it(index.begin(), index.end(), link), end; it != end; ++it) {
        const std::string target = (*it)[1].str();
        if (!linked.insert(target).second)
            continue;
        SCOPED_TRACE(target);
        EXPECT_TRUE(fs::exists(pages() / target));
        ASSERT_TRUE(ui::test::clickHelpLink((*it)[2].str()));
        EXPECT_EQ(shownHelp(), (pages() / target).string());
        ASSERT_TRUE(ui::test::clickHelpButton("&Back"));
        EXPECT_EQ(shownHelp(), (pages() / "index.html").string());
    }
    EXPECT_GT(linked.size(), 5u);
    ui::HelpWindow::current()->close();
    ui::test::pump();

    // F1 in the main window, back in front (which the offscreen platform
    // leaves to the program).
    frame().activate();
    ui::test::pump();
    ui::test::key(frame(), ui::VK_F1);
    ui::test::pump();
    EXPECT_EQ(shownHelp(), (pages() / "151082.html").string());
    ui::HelpWindow::current()->close();
    ui::test::pump();

    // The pages of the three sheets: the options, the tracer settings, and
    // the communication settings behind Advanced... of the centre.
    std::vector<std::pair<std::string, std::string>> asked;
    {
        ui::test::ModalScript sheet([&](ui::Dialog& d) { askEveryPageForHelp(d, asked); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kOptions));
    }
    {
        ui::test::ModalScript sheet([&](ui::Dialog& d) { askEveryPageForHelp(d, asked); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kTracerSettings));
    }
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            // The centre's own page, from any of its fields.
            for (int field : {CSessionConnectorDlg::ID_PROFILES, CSessionConnectorDlg::ID_ACCESS_LEVEL}) {
                ASSERT_NO_FATAL_FAILURE(pressF1On(*d.getItem(field)));
                asked.emplace_back(d.getText(), shownHelp());
                EXPECT_NE(ui::HelpWindow::current()->text().find("Start Protocol"), std::string::npos);
                ui::test::keyToHelp(ui::VK_ESCAPE);
            }
            EXPECT_EQ(asked.back().second, asked[asked.size() - 2].second);
            asked.pop_back();
            EXPECT_TRUE(d.isVisible()) << "F1 leaves the centre open";
            ui::test::ModalScript sheet([&](ui::Dialog& s) { askEveryPageForHelp(s, asked); });
            ui::test::click(*d.getItem(CSessionConnectorDlg::ID_ADVANCED));
            EXPECT_EQ(sheet.runs(), 1);
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        EXPECT_EQ(centre.runs(), 1);
    }
    // The trace window's own page, from one of its level boxes.
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kShowTracer));
    {
        ui::Window* tracer = NonModalDialogManager::getInstance()->findDialog(QorTracer::kTemplateId, false);
        ASSERT_NE(tracer, nullptr);
        ASSERT_NO_FATAL_FAILURE(pressF1On(*tracer->getItem(QorTracer::IDC_HDLC_LEVEL)));
        asked.emplace_back(tracer->getText(), shownHelp());
        EXPECT_NE(ui::HelpWindow::current()->text().find("level boxes"), std::string::npos);
        ui::test::keyToHelp(ui::VK_ESCAPE);
    }
    EXPECT_GE(asked.size(), 10u);
    std::set<std::string> topics;
    for (const auto& [tab, page] : asked) {
        topics.insert(page);
        EXPECT_EQ(fs::path(page).parent_path(), pages()) << tab << ": " << page;
        EXPECT_TRUE(fs::exists(page)) << tab << ": " << page;
    }
    // Each page its own topic.
    EXPECT_EQ(topics.size(), asked.size());
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_TRUE(opened.empty()) << ::testing::PrintToString(opened);
}

} // namespace
} // namespace devicedocsTest
