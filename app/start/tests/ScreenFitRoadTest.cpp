// The windows a user meets on the way to a meter's tree, on whatever screen
// the program runs (the screens of cmake/screens/ among them): the main
// window, the communication centre with its buttons, Advanced with the note
// of a refused field, and the status bar below the tree, each on the
// screen, whole, and covering nothing the user needs next.
#include <gtest/gtest.h>

#include <string>

#include "app/options/CProtocolsPropertyPage.h"
#include "app/start/tests/StandardMeterRoadSupport.h"

namespace devicedocsTest {
namespace {

using P = CProtocolsPropertyPage;

class ScreenFitRoadTest : public StandardMeterRoadTest {
protected:
    static void expectOnTheScreen(const ui::Window& window, const char* what)
    {
        SCOPED_TRACE(what);
        const ui::test::ShownOnScreen shown = ui::test::shownOnScreen(window);
        ASSERT_TRUE(shown.open);
        EXPECT_GE(shown.frame.left, shown.screenArea.left);
        EXPECT_GE(shown.frame.top, shown.screenArea.top);
        EXPECT_LE(shown.frame.right, shown.screenArea.right);
        EXPECT_LE(shown.frame.bottom, shown.screenArea.bottom) << shown.frame.bottom - shown.screenArea.bottom;
    }
    // The button's middle lies on the screen, where a click reaches it.
    static void expectInReach(const ui::Window& dialog, int id)
    {
        const ui::Window* button = dialog.getItem(id);
        ASSERT_NE(button, nullptr) << id;
        const ui::Rect at = button->getScreenRect();
        const ui::Rect area = ui::test::shownOnScreen(dialog).screenArea;
        const ui::Point middle{(at.left + at.right) / 2, (at.top + at.bottom) / 2};
        EXPECT_TRUE(middle.x >= area.left && middle.x < area.right && middle.y >= area.top && middle.y < area.bottom)
            << id << " at " << middle.x << "," << middle.y;
    }
    static bool overlap(const ui::Rect& a, const ui::Rect& b)
    {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
};

TEST_P(ScreenFitRoadTest, EveryWindowOnTheWayToTheTreeFitsTheScreenAndANoteCoversNoRow)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    expectOnTheScreen(frame(), "the main window");

    ui::test::ModalScript centre([&](ui::Dialog& d) {
        expectOnTheScreen(d, "the communication centre");
        for (const int id : {static_cast<int>(C::ID_CONNECT), static_cast<int>(C::ID_DISCONNECT), static_cast<int>(ui::IDCANCEL),
                             static_cast<int>(C::ID_ADVANCED)})
            expectInReach(d, id);
        ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "Protocols", [&](PersistentPropertyPage& page) {
            ui::Window& sheet = *page.getTopLevel();
            expectOnTheScreen(sheet, "Advanced");
            expectInReach(sheet, ui::IDOK);
            // A delay refused as the user goes on to the next row, the
            // timeout: the note stands between them, over neither.
            ui::Window& delay = *page.getItem(P::ID_INITIAL_DELAY);
            ui::Window& timeout = *page.getItem(P::ID_TIMEOUT);
            delay.setFocus();
            ui::test::key(delay, 'A', ui::MOD_CONTROL);
            ui::test::type(delay, "-5");
            ui::test::click(timeout);
            ui::test::pump();
            const ui::Window* note = page.getItem(PersistentPropertyPage::kNoteId);
            ASSERT_TRUE(note && note->isVisible());
            EXPECT_NE(ui::test::shownText(*note).find("0 to 2147483647"), std::string::npos);
            EXPECT_FALSE(overlap(note->getRect(), timeout.getRect()));
            EXPECT_FALSE(overlap(note->getRect(), delay.getRect()));
            EXPECT_GT(timeout.getRect().top, note->getRect().bottom);
            expectOnTheScreen(sheet, "Advanced with the note");
            expectInReach(sheet, ui::IDOK);
            delay.setFocus();
            ui::test::key(delay, 'A', ui::MOD_CONTROL);
            ui::test::type(delay, "4000");
            ui::test::click(timeout);
            ui::test::pump();
            EXPECT_FALSE(note->isVisible());
            EXPECT_GT(timeout.getRect().top, delay.getRect().bottom);
        }));
        fillInTheCentre(d, kWriterLevel);
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    ASSERT_EQ(centre.runs(), 1);
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
        << ::testing::PrintToString(boxes);
    expectOnTheScreen(frame(), "the main window with the tree");
    for (int pane = 0; pane < frame().getPaneCount(); ++pane) {
        const ui::test::ShownPane shown = ui::test::shownPane(frame(), pane);
        EXPECT_TRUE(shown.whole()) << "pane " << pane << " \"" << shown.text << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Meters, ScreenFitRoadTest, ::testing::Values(kWrapperRoad), roadCaseName);

} // namespace
} // namespace devicedocsTest
