// What the start uses: the command line, the file type, the splash.
#include <gtest/gtest.h>

#include "app/shell/CommandLine.h"
#include "app/shell/SplashWnd.h"
#include "app/shell/tests/ShellFixture.h"
#include "ui/testing/UiTest.h"

namespace {

// The splash window, its switch and its timeout are static state that would outlast a test.
// TearDown puts all three back, whichever of them the test has touched.
class StartTest : public ShellFixture {
protected:
    void TearDown() override
    {
        // Closed while the fixture still stands, as the splash was opened on its main frame.
        closeSplash();
        setSplashEnabled(false);
        CSplashWnd::setTimeoutForTesting(0);
        ShellFixture::TearDown();
    }
    // Each call parses into a new object, so no file name is carried over from an earlier list. It
    // also checks that the splash flag is set for each list, with or without "-splash".
    CString parsed(std::vector<std::string> args)
    {
        CCustomCommandLineInfo info;
        info.parse(args);
        EXPECT_TRUE(info.m_bShowSplash);
        return info.m_strFileName;
    }
};

TEST_F(StartTest, TheDocumentIsTheLastExistingFileThatIsNoSwitch)
{
    const std::string doc = tempPath("meter one.prd");
    const std::string other = tempPath("second.prd");
    writeFile(doc, "x");
    writeFile(other, "y");
    writeFile(tempPath("-dash.prd"), "z");
    EXPECT_EQ(parsed({}), "");
    EXPECT_EQ(parsed({"-splash", doc}), doc.c_str());
    EXPECT_EQ(parsed({doc, other}), other.c_str());
    // A name that does not exist leaves the earlier find alone, so the last argument does not
    // simply win.
    EXPECT_EQ(parsed({doc, tempPath("missing.prd")}), doc.c_str());
    EXPECT_EQ(parsed({doc, "-x"}), doc.c_str());
    EXPECT_EQ(parsed({m_root}), ""); // a folder is no document
    // The argc/argv form has the program's own path in front, and the count of 3 includes it.
    const char* argv[] = {"/opt/quorla/Quorla", "-v", doc.c_str()};
    CCustomCommandLineInfo info;
    info.parse(3, argv);
    EXPECT_EQ(info.m_strFileName, doc.c_str());
}

TEST_F(StartTest, TheFileTypeIsADesktopEntryWithAnEscapedExecLine)
{
    const std::string home = tempPath("xdg");
    // The folder name holds a double quote, a dollar sign and a backquote, which a desktop entry
    // must escape with a backslash inside a quoted Exec argument. The %f for the file stays
    // outside the quotes.
    CRegisterFileExtension reg("/opt/my \"tools\"/$HOME/Quor`la", home);
    EXPECT_EQ(reg.getOpenCommand(), "\"/opt/my \\\"tools\\\"/\\$HOME/Quor\\`la\" %f");
    // Given in capitals, the extension still ends up in lower case in the file names, the MIME
    // type and the glob pattern.
    EXPECT_TRUE(reg.registerIfNeeded("PRD"));
    const std::string entry = readFile(home + "/applications/quorla-prd.desktop");
    EXPECT_NE(entry.find("Exec=\"/opt/my \\\"tools\\\"/\\$HOME/Quor\\`la\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=application/x-quorla-prd;\n"), std::string::npos);
    EXPECT_NE(readFile(home + "/mime/packages/quorla-prd.xml").find("<glob pattern=\"*.prd\"/>"), std::string::npos);
    int major = -1, minor = -1;
    ASSERT_TRUE(reg.getRegisteredVersion("prd", major, minor));
    EXPECT_EQ(major, reg.getMajor());

    // A registration of a lower major version stays; equal or higher is replaced.
    struct Case {
        int registeredMajor;
        bool written;
    } cases[] = {{reg.getMajor() - 1, false}, {reg.getMajor(), true}, {reg.getMajor() + 5, true}};
    for (const Case& c : cases) {
        // Each case starts from a hand-written entry with a recognisable "Exec=old". If that text
        // is gone afterwards, the entry was rewritten, and this must agree with what
        // registerIfNeeded returned.
        writeFile(home + "/applications/quorla-prd.desktop",
                  "[Desktop Entry]\nExec=old %f\nX-Quorla-Version=" + std::to_string(c.registeredMajor) + ".3\n");
        EXPECT_EQ(reg.registerIfNeeded("prd"), c.written) << c.registeredMajor;
        EXPECT_EQ(readFile(home + "/applications/quorla-prd.desktop").find("Exec=old") == std::string::npos, c.written);
    }
    // The extension becomes part of file names such as quorla-prd.desktop, so one that contains a
    // path is refused.
    EXPECT_FALSE(reg.registerExtension("../x"));
}

TEST_F(StartTest, TheSplashClosesOnAKeyOrItsTimer)
{
    // The splash takes its size from this picture, hence the width of 120 expected below.
    ui::registerImage(20059, ui::Image::blank(120, 60, {10, 20, 30}));
    showSplash(&mainFrame(), 20059); // not enabled: nothing
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    setSplashEnabled(true);
    showSplash(&mainFrame(), 20059);
    CSplashWnd* splash = CSplashWnd::current();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getClientRect().width(), 120);
    // A second request while one is shown keeps the same window instead of opening another.
    showSplash(&mainFrame(), 20059);
    EXPECT_EQ(CSplashWnd::current(), splash);
    ui::test::key(*splash, 'A');
    ASSERT_TRUE(ui::test::waitUntil([] { return CSplashWnd::current() == nullptr; }));

    // The short timeout is set before the splash is shown. The wait has a far larger limit, so a
    // slow machine does not fail the test.
    CSplashWnd::setTimeoutForTesting(30);
    showSplash(&mainFrame(), 20059);
    ASSERT_NE(CSplashWnd::current(), nullptr);
    EXPECT_TRUE(ui::test::waitUntil([] { return CSplashWnd::current() == nullptr; }, 3000));

    // The application's filter swallows the first press while one is shown.
    CSplashWnd::setTimeoutForTesting(0);
    showSplash(&mainFrame(), 20059);
    // Other input is passed on and leaves the splash up, which is why the button press after it
    // still finds one to dismiss. Once it is gone, a key press gives false and goes its normal
    // way.
    EXPECT_FALSE(dismissSplashOnInput(SplashInput::Other));
    EXPECT_TRUE(dismissSplashOnInput(SplashInput::ButtonDown));
    ASSERT_TRUE(ui::test::waitUntil([] { return CSplashWnd::current() == nullptr; }));
    EXPECT_FALSE(dismissSplashOnInput(SplashInput::KeyDown));

    // Without its picture no splash is made.
    showSplash(&mainFrame(), 4242);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
}

} // namespace
