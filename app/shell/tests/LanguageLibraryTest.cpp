// The language library the start loads: refused when missing, unreadable
// or made for another version (the program's own texts stay), else the
// source of every text. Help requests by kind find their pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/LanguageHandler.h"
#include "app/shell/MainFrm.h"
#include "app/shell/Quorla.h"
#include "app/shell/SplashWnd.h"
#include "app/shell/tests/ShellFixture.h"
#include "base/ResourceMgmt.h"
#include "platform/Module.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "ui/HelpWindow.h"
#include "ui/testing/UiTest.h"

namespace {

// Puts the program's own string table in place for each test and leaves the resource module unset,
// so that each test starts without a language library.
class LanguageLibraryTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(m_strings.load((std::string(QUORLA_APP_DIR) + "/Quorla.str").c_str()));
        m_previousProgram = platform::setProgramModule(&m_strings);
        m_previousResources = platform::setResourceModule(nullptr);
    }
    // Puts the former modules back while m_strings still exists; otherwise the platform would keep
    // pointing at a destroyed table.
    void TearDown() override
    {
        platform::setResourceModule(m_previousResources);
        platform::setProgramModule(m_previousProgram);
        ShellFixture::TearDown();
    }
    static std::string versionText(DWORD major, DWORD minor, const char* rest = "")
    {
        return std::to_string(major) + "." + std::to_string(minor) + rest;
    }
    static CString text(UINT id)
    {
        CString out;
        ResourceMgmt::loadString(out, id);
        return out;
    }

    StringTable m_strings;
    HMODULE m_previousProgram = nullptr;
    HMODULE m_previousResources = nullptr;
};

TEST_F(LanguageLibraryTest, ARefusedLibraryTellsWhyAndLeavesTheProgramsTexts)
{
    // The cases are built from the running version, so they need no change when it does. With 3.1,
    // "next minor" says 3.2 and "other major" says 4.1.
    const platform::ProgramVersion v = platform::programVersion();
    struct Case {
        const char* name;
        std::string content; // empty: no file
        std::string message;
        unsigned icon;
    } cases[] = {
        {"missing", "", "The resource file could not be found. No resource dll loaded!", ui::MB_ICONINFORMATION},
        {"malformed", "15794 Auskunft\r\n", "A required resource could not be loaded!", ui::MB_ICONEXCLAMATION},
        {"no version", "15794 \"Auskunft\"\r\n", "Version mismatch. No resource dll loaded!", ui::MB_ICONINFORMATION},
        {"next minor", "15709 \"" + versionText(v.major, v.minor + 1) + "\"\r\n15794 \"Auskunft\"\r\n",
         "Version mismatch. No resource dll loaded!", ui::MB_ICONINFORMATION},
        {"other major", "15709 \"" + versionText(v.major + 1, v.minor) + "\"\r\n15794 \"Auskunft\"\r\n",
         "Version mismatch. No resource dll loaded!", ui::MB_ICONINFORMATION},
        {"no number", "15709 \"release\"\r\n15794 \"Auskunft\"\r\n", "Version mismatch. No resource dll loaded!",
         ui::MB_ICONINFORMATION},
    };
    for (const Case& c : cases) {
        // Each case has a folder of its own, so the "missing" one cannot find a file written by
        // another. Entry 15709 carries the version a library was made for, and the malformed file
        // lacks the quotes around its text.
        const std::string path = tempPath(std::string(c.name) + "/Quorla.str");
        if (!c.content.empty())
            writeFile(path, c.content);
        ui::test::MessageBoxScript boxes({ui::IDOK});
        EXPECT_FALSE(QorObject::loadLanguageLibrary(path.c_str())) << c.name;
        // Stops the test unless there is exactly one box, as the next lines read the first
        // request.
        ASSERT_EQ(boxes.requests().size(), 1u) << c.name;
        EXPECT_EQ(boxes.requests()[0].text, c.message) << c.name;
        // The type also holds the button bits; the mask leaves only the icon.
        EXPECT_EQ(boxes.requests()[0].type & ui::MB_ICONMASK, c.icon) << c.name;
        // After a refusal, texts must come from the program's table again: 15794 reads
        // "Information", not the "Auskunft" of the refused file.
        EXPECT_EQ(platform::resourceModule(), platform::programModule()) << c.name;
        EXPECT_EQ(text(15794), "Information") << c.name;
    }
}

TEST_F(LanguageLibraryTest, ALibraryOfTheSameMajorAndMinorGivesItsTexts)
{
    const platform::ProgramVersion v = platform::programVersion();
    const std::string path = tempPath("de/Quorla.str");
    // The ".97.3" after major and minor must not matter; only the first two numbers have to agree.
    writeFile(path, "15709 \"" + versionText(v.major, v.minor, ".97.3") + "\"\r\n15794 \"Auskunft\"\r\n");
    // No answers are prepared, because a library that fits loads without a message.
    ui::test::MessageBoxScript boxes({});
    EXPECT_TRUE(QorObject::loadLanguageLibrary(path.c_str()));
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_EQ(text(15794), "Auskunft");
    // What the library lacks still comes from the program's own table.
    EXPECT_EQ(text(15793), "Error");

    // The library shipped for each language is one of this version.
    EXPECT_TRUE(QorObject::loadLanguageLibrary(QUORLA_APP_DIR "/en/Quorla.str"));
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_EQ(text(15794), "Information");

    // In a folder whose name is no plain ASCII, named in the code page as
    // the program names its paths.
    const std::string beyond = tempPath("Spr\xC3\xA4" "che/Quorla.str");
    // The folder name above is UTF-8, cut into two literals because the escape \xA4 would
    // otherwise take the "c" of "che" as a further hex digit.
    writeFile(beyond, "15709 \"" + versionText(v.major, v.minor) + "\"\r\n15794 \"Auskunft\"\r\n");
    // The file was written under its UTF-8 path, while the loader is given the same path in the
    // code page.
    EXPECT_TRUE(QorObject::loadLanguageLibrary(platform::fromFileSystemPath(beyond)));
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_EQ(text(15794), "Auskunft");
}

TEST_F(LanguageLibraryTest, TheStartGoesOnWhenTheSelectedLanguageHasNoLibrary)
{
    // No language selected: nothing to load, nothing to say.
    {
        ui::test::MessageBoxScript boxes({});
        EXPECT_TRUE(QorObject::loadLanguageDll());
        EXPECT_TRUE(boxes.requests().empty());
    }
    // Stored before the application is made, since initInstance() finds the selected language in
    // the settings.
    LanguageHandler::setLanguage("zq", true); // no such folder beside the program
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    ui::test::MessageBoxScript boxes({ui::IDOK});
    {
        Quorla app;
        app.setEndLoopOnClose(false);
        // Drops whatever the start wants to run later, so no delayed call can arrive after the
        // application is gone.
        app.setSingleShot([](int, std::function<void()>) {});
        ASSERT_TRUE(app.initInstance({}));
        ui::test::pump();
        // One message, and the start still succeeds with a visible main window and the program's
        // own texts.
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "The resource file could not be found. No resource dll loaded!");
        EXPECT_TRUE(app.getBaseMainFrame()->isVisible());
        EXPECT_EQ(platform::resourceModule(), platform::programModule());
        // The splash window is closed while the application still exists; it ends with this block.
        closeSplash();
    }
    LanguageHandler::getInstance()->deleteInstance();
}

TEST_F(LanguageLibraryTest, HelpRequestsShowTheTopicOrTheStartPage)
{
    write("Path", "DataPath", CString(tempPath("data").c_str()));
    writeFile(tempPath("data/Quorla.help/index.html"), "<html></html>");
    writeFile(tempPath("data/Quorla.help/4711.html"), "<html></html>");
    const std::string start = tempPath("data/Quorla.help/index.html");
    // Only command 1 looks at the topic: 4711 then opens 4711.html, while with 3 or 0 the same
    // number leads to the start page.
    struct Case {
        DWORD data;
        UINT command;
        std::string page;
    } cases[] = {
        {4711, 1, tempPath("data/Quorla.help/4711.html")},
        {4712, 1, start}, // a topic without its page
        {4711, 3, start},
        {4711, 0, start},
    };
    for (const Case& c : cases) {
        QorObject::winHelp(c.data, c.command);
        ui::HelpWindow* help = ui::HelpWindow::current();
        ASSERT_NE(help, nullptr) << c.data << " " << c.command;
        EXPECT_EQ(help->page(), c.page) << c.data << " " << c.command;
        // Closed and pumped so that the next case does not find this window, still on its old
        // page.
        help->close();
        ui::test::pump();
    }
}

} // namespace
