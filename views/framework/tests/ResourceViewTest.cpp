/*
 * Checks how ResourceView turns a dialog template into an editable group and back into text, made
 * of id and value pairs. Each test sets up a fake model, builds a view on it and works the
 * controls or loads a text, then looks at the composed text, the notifications the host recorded,
 * or the geometry. The model is passed by pointer and must outlive the view. The hooks for
 * switching a group are global and are cleared after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ui/Services.h"
#include "views/framework/ResourceView.h"
#include "views/tests/GroupViewFixture.h"

using namespace ui;

namespace {

class ResourceViewTest : public GroupViewFixture {
protected:
    // The check box test installs a hook that captures a local variable by reference, so leaving
    // it in place would let a later test call into a dead stack frame.
    void TearDown() override
    {
        groupSwitchHooks() = {};
        GroupViewFixture::TearDown();
    }
    std::unique_ptr<ResourceView> makeView(FakeResourceModel& m, bool withCheckBox = false)
    {
        auto view = std::make_unique<ResourceView>(&m, &pane(), withCheckBox);
        place(view);
        return view;
    }
    // Dereferenced without a check, so this and box() only suit views whose template holds edit
    // 1001 and button 1002.
    Edit& edit(ResourceView& v) { return *v.getContentDialog()->getItemAs<Edit>(1001); }
    Button& box(ResourceView& v) { return *v.getContentDialog()->getItemAs<Button>(1002); }
};

TEST_F(ResourceViewTest, ComposesLoadsAndIgnoresUnknownIds)
{
    FakeResourceModel m(300, kLimitTemplate);
    auto view = makeView(m);
    act(edit(*view), "12");
    test::click(box(*view), {6, 6});
    EXPECT_EQ(view->getValueString(), "1001|12|1002|1|1003|Limit|");

    const int before = m_host.count(ResourceView::kViewId, 0);
    // Loading a partial text changes only the ids it names: 1003 keeps "Limit" and still appears
    // in the composed text.
    view->setValueString("1001|15|1002|0|");
    EXPECT_EQ(test::shownText(edit(*view)), "15");
    EXPECT_EQ(box(*view).getCheck(), BST_UNCHECKED);
    EXPECT_EQ(m_host.count(ResourceView::kViewId, 0), before) << "loading is no user change";

    view->setValueString("9999|x|");
    EXPECT_EQ(view->getValueString(), "1001|15|1002|0|1003|Limit|");

    // A separator inside a value keeps the fields after it in place.
    view->setValueString("1001|a\\|b|1002|1|");
    EXPECT_EQ(test::shownText(edit(*view)), "a|b");
    EXPECT_EQ(box(*view).getCheck(), BST_CHECKED);
    EXPECT_EQ(view->getValueString(), "1001|a\\|b|1002|1|1003|Limit|");
}

TEST_F(ResourceViewTest, TypingAndClickingNotifyWithTheViewsId)
{
    FakeResourceModel m(300, kLimitTemplate);
    auto view = makeView(m);
    m_host.seen.clear();
    act(edit(*view), "4");
    ASSERT_EQ(m_host.seen.size(), 1u);
    EXPECT_EQ(m_host.seen[0].id, ResourceView::kViewId);
    EXPECT_EQ(m_host.seen[0].code, 0);
    EXPECT_EQ(m_host.seen[0].source, view.get());
    test::click(box(*view), {6, 6});
    EXPECT_EQ(m_host.count(ResourceView::kViewId, 0), 2);
    EXPECT_TRUE(view->isModified());
}

TEST_F(ResourceViewTest, AccessMaskDisablesByTemplateOrder)
{
    FakeResourceModel m(300, kLimitTemplate);
    // Bit 0 stands for the first control of the template, so the edit is locked and the check box
    // after it stays usable.
    mask(m, 0, 0x1);
    auto view = makeView(m);
    EXPECT_FALSE(edit(*view).isEnabled());
    EXPECT_TRUE(box(*view).isEnabled());

    view->setAllReadOnly();
    EXPECT_FALSE(box(*view).isEnabled());
    EXPECT_TRUE(view->getContentDialog()->getItem(1003)->isEnabled()) << "static texts stay";
}

TEST_F(ResourceViewTest, RulesNokCaptionAndRedFrame)
{
    FakeResourceModel m(300, kLimitTemplate, "Limits");
    m.enabled = false;
    auto view = makeView(m);
    EXPECT_EQ(view->getText(), "Limits ***Rules NOK");
    const Rect r = view->getClientRect();
    // One point close to the left edge and one close to the right edge, to show that the frame
    // runs down both sides.
    EXPECT_EQ(test::pixelAt(*view, {2, r.bottom - 10}), Color::fromRgb(RGB(255, 0, 0)));
    EXPECT_EQ(test::pixelAt(*view, {r.right - 4, 30}), Color::fromRgb(RGB(255, 0, 0)));
}

TEST_F(ResourceViewTest, LooksAsTheReference)
{
    FakeResourceModel m(300, kLimitTemplate, "Limits");
    m.enabled = false;
    auto view = makeView(m, true);
    view->setValueString("1001|12|1002|1|");
    test::expectMatchesReference(*view, "resource-view-rules-nok");
}

TEST_F(ResourceViewTest, WidensToTheCommonWidthAndStretchesRegisteredControls)
{
    // Tail "1001|1003": 1001 moves, 1003 stretches.
    FakeResourceModel m(300, kLimitTemplate, "Limits|1001|1003");
    auto view = makeView(m);
    // The view is widened by whatever its dialog lacks to the common width, and registered
    // controls take up that same amount.
    const int increase = ViewDecl::kDefaultViewWidth - view->getDialogWidth();
    EXPECT_EQ(view->getWidthIncrease(), increase);
    EXPECT_EQ(view->getRect().width(), ViewDecl::kDefaultViewWidth);
    const Rect editRect = edit(*view).getRect();
    EXPECT_EQ(editRect.left, duToPixelsX(7) + increase);
    const Rect label = view->getContentDialog()->getItem(1003)->getRect();
    // Both edges are converted and then subtracted, because converting the width of 60 alone could
    // round differently by a pixel.
    EXPECT_EQ(label.width(), duToPixelsX(80 + 60) - duToPixelsX(80) + increase);
    EXPECT_EQ(view->getHeight(), view->getContentDialog()->getClientRect().height() + 30);

    // The 50 comes on top of the common width, and the moving edit shifts by 50 from where the
    // first widening left it.
    view->relayout(50, 0);
    EXPECT_EQ(view->getRect().width(), ViewDecl::kDefaultViewWidth + 50);
    EXPECT_EQ(edit(*view).getRect().left, editRect.left + 50);
}

TEST_F(ResourceViewTest, GroupCheckBoxAsksBeforeSwitchingOff)
{
    FakeResourceModel m(300, kLimitTemplate, "Limits");
    int changed = 0;
    // Counts every report of a changed document: one for the click answered No, one for Yes and
    // one for switching on again, three in all.
    groupSwitchHooks().documentChanged = [&] { ++changed; };
    auto view = makeView(m, true);
    Button* check = view->getGroupCheckBox();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->getId(), ResourceView::kGroupCheckId);
    EXPECT_EQ(check->getCheck(), BST_CHECKED);
    {
        // The block ends the life of this script, so the No answer can't carry over to the next
        // click.
        test::MessageBoxScript answers({IDNO});
        test::click(*check);
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(answers.requests()[0].type & MB_TYPEMASK, MB_YESNO);
    }
    EXPECT_EQ(check->getCheck(), BST_CHECKED);
    EXPECT_EQ(m.defaultsOff, 0);
    EXPECT_EQ(changed, 1) << "the document is marked modified also on No";
    {
        test::MessageBoxScript answers({IDYES});
        test::click(*check);
    }
    EXPECT_EQ(check->getCheck(), BST_UNCHECKED);
    EXPECT_EQ(m.defaultsOff, 1);
    test::click(*check); // switching on asks nothing
    EXPECT_EQ(check->getCheck(), BST_CHECKED);
    EXPECT_EQ(m.defaultsOn, 1);
    EXPECT_EQ(changed, 3);
}

TEST_F(ResourceViewTest, MissingTemplateLeavesAnEmptyView)
{
    // No template has this id. Every call below must cope with a null content dialog, and the
    // height falls back to 400.
    FakeResourceModel m(300, 6999);
    auto view = std::make_unique<ResourceView>(&m, &pane(), false);
    EXPECT_EQ(view->getContentDialog(), nullptr);
    view->setValueString("1|x|");
    EXPECT_EQ(view->getValueString(), "");
    EXPECT_EQ(view->getHeight(), 400);
    EXPECT_TRUE(view->resetControls());
}

} // namespace
