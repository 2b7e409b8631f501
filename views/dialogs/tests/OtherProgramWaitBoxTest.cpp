// The box of a wait for another program's lock as the user sees it: its
// words take the lines they need, no more and no fewer, and what follows
// them comes right below.
#include <gtest/gtest.h>

#include <string>

#include "platform/OtherProgramWait.h"
#include "ui/Controls.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/OtherProgramWaitBox.h"
#include "views/tests/ViewsFixture.h"

namespace {

using OtherProgramWaitBoxTest = ViewsFixture;

TEST_F(OtherProgramWaitBoxTest, TheWordsTakeTheLinesTheyNeedAndTheRestFollowsThem)
{
    const std::string path = "/home/user/Documents/Meters/Factory.ldd";
    const std::string sentence = path + " is being written by another program at this moment.";
    // Six sentences of 91 characters, each with a trailing space, make 552 characters, so the box
    // is measured with a short text and with one that wraps over many more lines.
    std::string several;
    for (int i = 0; i < 6; ++i)
        several += sentence + " ";
    for (const std::string& what : {sentence, several}) {
        SCOPED_TRACE(what.size());
        int shown = 0;
        // The script has to exist before run(), which holds the test until the box closes. The
        // click on Cancel therefore comes last, after everything has been measured.
        ui::test::ModalScript user([&](ui::Dialog& box) {
            ++shown;
            auto& words = *box.getItemAs<ui::Static>(OtherProgramWaitBox::kWhatId);
            const ui::Rect at = words.getRect();
            const ui::Rect waited = box.getItem(OtherProgramWaitBox::kWaitedId)->getRect();
            const ui::Rect stop = box.getItem(ui::IDCANCEL)->getRect();
            EXPECT_EQ(ui::test::shownText(words), what);
            EXPECT_GE(at.height(), words.heightForText()) << "every line drawn";
            // Together with the check above, this leaves the height a play of one vertical dialog
            // unit, so a fixed height generous enough for the long text fails with the short one.
            EXPECT_LE(at.height(), words.heightForText() + ui::duToPixelsY(1)) << "no empty band below them";
            EXPECT_GT(waited.top, at.bottom);
            EXPECT_LE(waited.top, at.bottom + ui::duToPixelsY(4));
            EXPECT_GT(stop.top, waited.bottom);
            EXPECT_LE(box.getClientRect().bottom, stop.bottom + ui::duToPixelsY(8));
            ui::test::click(*box.getItem(ui::IDCANCEL));
        });
        // The callback keeps answering false, so the click is what ends the wait, and run() has to
        // report Stopped.
        OtherProgramWaitBox box(what, [] { return false; }, nullptr);
        EXPECT_EQ(box.run(), platform::WaitEnd::Stopped);
        EXPECT_EQ(shown, 1);
    }
}

} // namespace
