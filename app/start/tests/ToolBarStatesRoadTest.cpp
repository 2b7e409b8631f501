// The tool bar as the user sees it through the states of a document of a
// standard meter: each button follows its command's rule, also behind the
// centre of a new document, which shows that document's state and not the
// one of the window before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/start/tests/StandardMeterRoadSupport.h"

namespace devicedocsTest {
namespace {

enum : int {
    kPrint = 57608,
    kPreview = 57609,
    kFolderUp = 48030,
    kSend = 48010,
    kLoad = 48007,
    kDisconnect = 48069,
    kTracer = 50011,
    kAbout = 57664,
};

using ToolBarStatesRoadTest = StandardMeterRoadTest;

// The buttons shown enabled.
std::vector<int> enabledButtons(ui::Window& frame)
{
    std::vector<int> out;
    for (const ui::test::ShownMenuItem& b : ui::test::shownToolBar(frame))
        if (b.enabled)
            out.push_back(b.id);
    return out;
}

TEST_P(ToolBarStatesRoadTest, EachButtonFollowsItsRuleInEveryStateOfADocument)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    const std::vector<int> always{kNew, kOpen, kTracer, kAbout};
    const std::vector<int> tree{kNew, kOpen, kSave, kPrint, kPreview, kFolderUp};
    const auto with = [](std::vector<int> ids, std::initializer_list<int> more) {
        ids.insert(ids.end(), more);
        std::vector<int> ordered;
        for (int id : std::initializer_list<int>{kNew, kOpen, kSave, kPrint, kPreview, kFolderUp, kSend, kLoad,
                                                 kDisconnect, kTracer, kAbout})
            if (std::find(ids.begin(), ids.end(), id) != ids.end())
                ordered.push_back(id);
        return ordered;
    };
    EXPECT_EQ(enabledButtons(frame()), always) << "no document";

    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000));
    boxes.clear();
    EXPECT_EQ(enabledButtons(frame()), with(tree, {kDisconnect, kTracer, kAbout})) << "a line, nothing marked";

    clickItem(objectItem("0000010000FF"));
    ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
    ui::test::pump();
    EXPECT_EQ(enabledButtons(frame()), with(tree, {kSend, kLoad, kDisconnect, kTracer, kAbout})) << "marked";

    ASSERT_TRUE(ui::test::clickToolBarButton(frame(), kDisconnect));
    ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().openLines == 0; }, 10000));
    EXPECT_EQ(enabledButtons(frame()), with(tree, {kSend, kLoad, kTracer, kAbout})) << "marked, no line";

    // File → New over the marked document: behind the centre the new,
    // empty document's own state.
    std::vector<int> behindTheCentre;
    CChildFrame* const earlier = child();
    ui::test::ModalScript centre([&](ui::Dialog& d) {
        behindTheCentre = enabledButtons(frame());
        fillInTheCentre(d, kWriterLevel);
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kNew));
    EXPECT_EQ(centre.runs(), 1);
    EXPECT_EQ(behindTheCentre, with(always, {kPrint, kPreview, kFolderUp})) << "a new, empty document";
    ASSERT_TRUE(ui::test::waitUntil(
        [&] { return m_app->getDocTemplate()->getDocuments().size() == 2 && showsTheNewTree(earlier); },
        30000));
    ui::test::pump();
    EXPECT_EQ(enabledButtons(frame()), with(tree, {kDisconnect, kTracer, kAbout})) << "the new document, read";
}

INSTANTIATE_TEST_SUITE_P(Meters, ToolBarStatesRoadTest, ::testing::Values(kWrapperRoad), roadCaseName);

} // namespace
} // namespace devicedocsTest
