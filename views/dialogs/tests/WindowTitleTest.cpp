/*
 * Checks how WindowTitle builds a caption from the application's title and a window's own title,
 * prefix or template caption, and how it treats the main window, absent windows and text outside
 * ASCII. Each test sets a title and reads the window's text back.
 */
#include <gtest/gtest.h>

#include "ui/Dialog.h"
#include "views/dialogs/WindowTitle.h"
#include "views/tests/ViewsFixture.h"

namespace {

using namespace ui;

using WindowTitleTest = ViewsFixture;

ui::DialogTemplate titled(int id, const char* caption)
{
    ui::DialogTemplate t;
    t.id = id;
    t.cx = 100;
    t.cy = 50;
    t.caption = caption;
    return t;
}

TEST_F(WindowTitleTest, CaptionsFollowTheTitleRule)
{
    struct Case {
        const char* templateCaption;
        const char* title;
        const char* prefix;
        const char* expected;
    };
    const Case cases[] = {
        {"Options", "", "", "Quorla - Options"},       // the template's caption
        {"", "", "", "Quorla"},                          // nothing of its own
        {"Options", "Trace", "", "Quorla - Trace"},      // a title wins
        {"Options", "Trace", "Tool", "Tool - Trace"},    // a prefix replaces the title
        {"", "", "Tool", "Tool"},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, because setTitle() falls back on the caption it finds; a
        // reused dialog would offer the previous result as its own.
        ui::Dialog dialog;
        ASSERT_TRUE(dialog.createFromTemplate(titled(0, c.templateCaption), false));
        WindowTitle::setTitle(&dialog, c.title, c.prefix);
        EXPECT_EQ(dialog.getText(), c.expected) << c.templateCaption << "/" << c.title << "/" << c.prefix;
    }
}

TEST_F(WindowTitleTest, MainWindowDoesNotReuseItsCaption)
{
    ui::Frame& main = mainFrame();
    // If this caption were taken up like a dialog's, the result would be "Quorla - Quorla -
    // old.prd".
    main.setText("Quorla - old.prd");
    WindowTitle::setTitle(&main, "", "");
    EXPECT_EQ(main.getText(), "Quorla");
}

TEST_F(WindowTitleTest, WindowlessWindowsAndTitlesById)
{
    // Neither a dialog without a window nor a null pointer may crash the call or bring a window
    // into being.
    ui::Dialog windowless;
    WindowTitle::setTitle(&windowless, "Trace", "");
    WindowTitle::setTitle(nullptr, "Trace", "");
    EXPECT_FALSE(windowless.hasWindow());

    ui::Dialog dialog;
    ASSERT_TRUE(dialog.createFromTemplate(titled(0, ""), false));
    WindowTitle::setTitleById(&dialog, 15800, "");
    EXPECT_EQ(dialog.getText(), "Quorla - Options");

    // Texts of the code page reach the window as they read.
    setApplicationTitle("Z\xE4hler");
    WindowTitle::setTitle(&dialog, "Men\xFC", "");
    EXPECT_EQ(dialog.getText(), "Z\xC3\xA4hler - Men\xC3\xBC");
}

} // namespace
