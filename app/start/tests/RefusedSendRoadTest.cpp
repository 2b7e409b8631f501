// A Send that the meter's association view refuses whole: the public client
// may only read, the user marks the whole tree and sends it. The box names
// each attribute not written, and however many lines that takes it fits the
// screen, its OK within reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/start/tests/StandardMeterRoadSupport.h"
#include "ui/GuiThread.h"

namespace devicedocsTest {
namespace {

using RefusedSendRoadTest = StandardMeterRoadTest;

TEST_P(RefusedSendRoadTest, TheBoxOfEveryAttributeNotWrittenFitsTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument(kPublicLevel));

    // The report is shown by the program's own box, as the screen shows it.
    std::string told;
    ui::test::ShownBox shown;
    bool clicked = false;
    const ui::MessageBoxSink recording = ui::setMessageBoxSink({});
    ui::setMessageBoxSink([&](const ui::MessageBoxRequest& request) {
        told = request.text;
        const ui::MessageBoxSink self = ui::setMessageBoxSink({});
        ui::GuiThread::post([&] {
            shown = ui::test::shownMessageBox();
            clicked = ui::test::clickMessageBoxButton("OK");
        });
        ui::MessageBoxRequest bounded = request;
        bounded.timeoutMs = 10000; // a box whose OK cannot be reached still ends
        const int answer = ui::messageBox(bounded);
        ui::setMessageBoxSink(self);
        return answer;
    });
    clickItem(treeCtrl()->getRoot());
    ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
    ui::test::pump();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kSendMarked));
    ASSERT_TRUE(ui::test::waitUntil([&] { return !told.empty() && !modelRunHold::isRunActive(); }, 60000));
    ui::setMessageBoxSink(recording);

    const std::string title = "Nothing was written.\n";
    ASSERT_EQ(told.rfind(title, 0), 0u) << told;
    int lines = 0;
    for (char c : told)
        lines += c == '\n';
    EXPECT_GE(lines, 40) << told;
    ASSERT_TRUE(shown.open);
    EXPECT_TRUE(clicked) << "OK within reach";
    EXPECT_TRUE(shown.scrolled) << "the whole report can be read";
    EXPECT_GE(shown.frame.top, shown.screenArea.top);
    EXPECT_LE(shown.frame.bottom, shown.screenArea.bottom) << shown.frame.bottom - shown.frame.top;
    EXPECT_GE(shown.frame.left, shown.screenArea.left);
    EXPECT_LE(shown.frame.right, shown.screenArea.right);
}

INSTANTIATE_TEST_SUITE_P(Meters, RefusedSendRoadTest, ::testing::Values(kWrapperRoad), roadCaseName);

} // namespace
} // namespace devicedocsTest
