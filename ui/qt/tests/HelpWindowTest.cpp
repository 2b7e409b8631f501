/*
 * Builds a small tree of help pages in the temporary directory, opens the help window on it and
 * follows links, buttons and keys as a reader would. Files lie both inside the help folder and
 * beside it, so a test can tell a page that may be shown from one that must be refused. Web
 * addresses come back through a callback into a list of the fixture. There is one help window at a
 * time, which the tests share with the helpers that click and read it, and it is closed before the
 * files are removed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "ui/Dialog.h"
#include "ui/HelpWindow.h"
#include "ui/testing/UiTest.h"

namespace {

using namespace ui;
namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed when the statement ends and is
// complete before a window reads it.
void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The body goes in unescaped, so callers can pass markup. Each page asks for both style sheets,
// the allowed one and the one outside.
std::string page(const std::string& title, const std::string& body)
{
    return "<html><head><title>" + title + "</title>"
           "<link rel=\"stylesheet\" type=\"text/css\" href=\"pages.css\">"
           "<link rel=\"stylesheet\" type=\"text/css\" href=\"../outside.css\">"
           "</head><body>" + body + "</body></html>";
}

// A folder of help pages and, beside it, what no link of theirs may show.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs in parallel apart. Tests of one process share the path,
        // so whatever is left there is removed first.
        root = fs::temp_directory_path() / ("quorla-help-" + std::to_string(::getpid()));
        fs::remove_all(root);
        folder = root / "help";
        std::string filler;
        for (int i = 0; i < 120; ++i)
            filler += "<p>Line " + std::to_string(i) + "</p>";
        // One link for each case the window must tell apart. The tests pick a link by its text, so
        // the texts must stay distinct.
        writeFile(folder / "index.html",
                  page("Start - Help", "<h1>Start</h1><h2>Topics</h2>"
                                       "<p><a href=\"first.html\">First</a> <a href=\"first.html#part\">Part</a> "
                                       "<a href=\"../outside.html\">Outside</a> <a href=\"way-out.html\">Way out</a> "
                                       "<a href=\"missing.html\">Missing</a> <a href=\"pages.css\">Sheet</a> "
                                       "<a href=\"mailto:someone@example.invalid\">Mail</a> "
                                       "<a href=\"https://example.invalid/page?a=1\">Web</a></p>"));
        // The link back stands above the 120 filler lines, near the top, while the anchor comes
        // after them, far down the page.
        writeFile(folder / "first.html", page("First - Help", "<p>First page</p><p><a href=\"index.html\">Contents</a></p>"
                                                                  + filler + "<p><a name=\"part\"></a>The part</p>"));
        // Green headings inside, red ones from outside.
        writeFile(folder / "pages.css", "h2 { color: #00ff00; }\n");
        writeFile(root / "outside.css", "h1 { color: #ff0000; }\n");
        writeFile(root / "outside.html", page("Secret", "<p>Secret</p>"));
        // The link's own path lies in the folder and only its target is outside, so comparing path
        // texts alone would let it through.
        fs::create_symlink(root / "outside.html", folder / "way-out.html");
    }
    void TearDown() override
    {
        // A test may end with the window open, also after a failed assertion. Left alone, it would
        // carry its page and history into the next test and keep a callback into a destroyed
        // fixture.
        if (HelpWindow* w = HelpWindow::current())
            w->close();
        test::pump();
        fs::remove_all(root);
    }

    HelpWindow* show(const std::string& name)
    {
        return HelpWindow::show(folder.string(), (folder / "index.html").string(), (folder / name).string(),
                                [this](const std::string& url) { web.push_back(url); });
    }
    // False also when the bar has no such button, so only a true result proves that it is there.
    // The label is compared whole, with its ampersand.
    static bool enabled(const std::string& button)
    {
        for (const test::ShownMenuItem& item : test::shownHelpBar())
            if (item.text == button)
                return item.enabled;
        return false;
    }
    // The test is a plain function pointer, so a lambda passed here can capture nothing.
    static int pixelsOf(const Image& picture, bool (*like)(Color))
    {
        int n = 0;
        for (int y = 0; y < picture.size().cy; ++y)
            for (int x = 0; x < picture.size().cx; ++x)
                n += like(picture.pixel(x, y));
        return n;
    }

    fs::path root;
    fs::path folder;
    std::vector<std::string> web;
};

TEST_F(HelpWindowTest, LinksLeadFromPageToPageAndBackForwardAndContentsRetraceThem)
{
    HelpWindow* help = show("index.html");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->title(), "Start - Help");
    EXPECT_NE(help->text().find("Topics"), std::string::npos);
    EXPECT_FALSE(enabled("&Back"));
    EXPECT_FALSE(enabled("&Forward"));

    ASSERT_TRUE(test::pointAtHelpLink("First"));
    // Pointing is enough to show the link's target in the line; the page changes only with the
    // click.
    EXPECT_EQ(help->lineText(), (folder / "first.html").string());
    ASSERT_TRUE(test::clickHelpLink("First"));
    EXPECT_EQ(help->page(), (folder / "first.html").string());
    EXPECT_EQ(help->title(), "First - Help");
    EXPECT_NE(help->text().find("First page"), std::string::npos);
    EXPECT_TRUE(enabled("&Back"));
    EXPECT_FALSE(enabled("&Forward"));

    ASSERT_TRUE(test::clickHelpButton("&Back"));
    EXPECT_EQ(help->page(), (folder / "index.html").string());
    EXPECT_TRUE(enabled("&Forward"));
    // The history is now index, first, with index shown: Alt+Right leads to first and Alt+Left
    // back to index.
    test::keyToHelp(VK_RIGHT, MOD_ALT);
    EXPECT_EQ(help->page(), (folder / "first.html").string());
    test::keyToHelp(VK_LEFT, MOD_ALT);
    EXPECT_EQ(help->page(), (folder / "index.html").string());

    // An anchor of another page, then Contents.
    ASSERT_TRUE(test::clickHelpLink("Part"));
    EXPECT_EQ(help->page(), (folder / "first.html").string() + "#part");
    ASSERT_TRUE(test::clickHelpButton("&Contents"));
    EXPECT_EQ(help->page(), (folder / "index.html").string());

    // Asked again, the one window shows the page and keeps its way back.
    EXPECT_EQ(show("first.html"), help);
    EXPECT_EQ(help->page(), (folder / "first.html").string());
    ASSERT_TRUE(test::clickHelpButton("&Back"));
    EXPECT_EQ(help->page(), (folder / "index.html").string());

    test::keyToHelp(VK_ESCAPE);
    // The old pointer is not used after this; help is assigned again below.
    EXPECT_EQ(HelpWindow::current(), nullptr);
    EXPECT_TRUE(test::shownHelpBar().empty());
    EXPECT_TRUE(web.empty());

    // Asked for once it is closed, a new one opens.
    help = show("first.html");
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(test::shownHelpBar().empty());
    // The history went with the closed window, so the new one has no page to go back to.
    EXPECT_FALSE(enabled("&Back"));
}

TEST_F(HelpWindowTest, NothingOutsideTheFolderIsShownOrLoaded)
{
    HelpWindow* help = show("index.html");
    ASSERT_NE(help, nullptr);
    const std::string refused = "The help window opens no link outside the help pages: ";
    // Refusals name the resolved path, so "../outside.html" appears as the file beside the folder,
    // but the symbolic link under its own name. The style sheet lies inside and may be loaded by a
    // page, yet is refused as a link target.
    const struct {
        const char* link;
        std::string line;
    } cases[] = {
        {"Outside", refused + (root / "outside.html").string()},
        {"Way out", refused + (folder / "way-out.html").string()},
        {"Sheet", refused + (folder / "pages.css").string()},
        {"Mail", refused + "mailto:someone@example.invalid"},
        {"Missing", "There is no such help page: " + (folder / "missing.html").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        ASSERT_TRUE(test::clickHelpLink(c.link));
        // Staying on the index also keeps the next case's link there to click.
        EXPECT_EQ(help->page(), (folder / "index.html").string());
        EXPECT_EQ(help->lineText(), c.line);
    }
    // A web address goes to the caller, whole.
    ASSERT_TRUE(test::clickHelpLink("Web"));
    // Exactly one entry: none of the links refused above, the mail address included, reached the
    // callback.
    EXPECT_EQ(web, std::vector<std::string>{"https://example.invalid/page?a=1"});
    EXPECT_EQ(help->page(), (folder / "index.html").string());
    // The message left by the "Missing" case is gone.
    EXPECT_EQ(help->lineText(), "");

    // The folder's own style sheet is taken, the one beside it is not.
    const Image shown = test::helpPagePicture();
    // An empty picture has no red pixels either and would pass the second count below for nothing.
    ASSERT_FALSE(shown.isEmpty());
    // Pure #00ff00 passes these bounds, while a smoothed edge such as (128, 255, 128) does not, so
    // only full strokes count.
    EXPECT_GT(pixelsOf(shown, [](Color c) { return c.g > 200 && c.r < 80 && c.b < 80; }), 0);
    EXPECT_EQ(pixelsOf(shown, [](Color c) { return c.r > 200 && c.g < 80 && c.b < 80; }), 0);

    // Nor is a page outside the folder shown when asked for.
    EXPECT_EQ(HelpWindow::show(folder.string(), (folder / "index.html").string(), (root / "outside.html").string()),
              nullptr);
    EXPECT_EQ(HelpWindow::show(folder.string(), (folder / "index.html").string(), (folder / "way-out.html").string()),
              nullptr);
    EXPECT_EQ(help->page(), (folder / "index.html").string());
}

TEST_F(HelpWindowTest, AskedForFromAModalDialogItCanBeReadWhileTheDialogRunsAndStaysAfterIt)
{
    DialogTemplate t;
    t.id = 7190;
    t.cx = 120;
    t.cy = 40;
    t.caption = "Settings";
    t.items = {{ItemKind::Button, IDOK, "OK", 60, 20, 50, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON}};
    registerDialogTemplate(t);
    Dialog dialog(t.id);
    // Set up before doModal, since that call returns only when the dialog ends. The script runs
    // inside the dialog's loop, and its last click on OK ends it.
    test::ModalScript script([&](Dialog& d) {
        HelpWindow* help = show("index.html");
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(test::clickHelpLink("First"));
        EXPECT_EQ(help->page(), (folder / "first.html").string());
        test::click(*d.getItem(IDOK));
    });
    EXPECT_EQ(dialog.doModal(), IDOK);
    EXPECT_EQ(script.runs(), 1);
    HelpWindow* help = HelpWindow::current();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(test::shownHelpBar().empty()) << "still shown";
    // Following a link shows that the window still takes input once the modal loop is gone, not
    // merely that it is visible.
    ASSERT_TRUE(test::clickHelpLink("Contents"));
    EXPECT_EQ(help->page(), (folder / "index.html").string());
}

} // namespace
