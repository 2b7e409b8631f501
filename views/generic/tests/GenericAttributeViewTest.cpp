#include <gtest/gtest.h>

#include "views/generic/GenericAttributeView.h"

#include "views/generic/ElementViews.h"

#include "base/Hint.h"
#include "viewmodelcat/generic/FirstGenModels.h"
#include "views/controls/ParsedEdit.h"
#include "views/factory/ViewFactory.h"
#include "views/generic/TextView.h"
#include "views/tests/ElementViewFixture.h"
#include "views/tests/GroupViewFixture.h"

namespace {

// A member view of a fixed height, 43 as a one-line element.
class FixedView : public GroupView {
public:
    FixedView(NodeModel* m, ui::Window* parent, int height) : m_height(height)
    {
        setModel(m);
        createView(parent, 1, ui::Rect::fromSize(0, 0, 700, height));
    }
    int getHeight() const override { return m_height; }
    CString getValueString() const override { return shown; }
    void setValueString(const CString& t) override
    {
        GroupView::setValueString(t);
        shown = t;
    }
    CString shown;
    int m_height;
};

class Group : public GroupViewModelBase {
public:
    Group() { releaseNotifications(); }
    void rebuilt() { notify(this, &hint); }
    Hint hint{8};
};

class GenericAttributeViewTest : public ElementViewFixture {
protected:
    void SetUp() override
    {
        ElementViewFixture::SetUp();
        registerViewClass("SeparatorView", [](const ViewArgs& a) -> GroupView* {
            return new FixedView(a.model, a.parent, a.model->getValueString() == "tall" ? 83 : 43);
        });
    }
    void TearDown() override
    {
        // The real views again for the tests after this one.
        registerElementViews();
        ElementViewFixture::TearDown();
    }
    FakeNode* member(Group& g, const char* value)
    {
        auto* n = new FakeNode(11);
        n->value = value;
        g.addMember(n);
        return n;
    }
    GenericAttributeView& view(Group& g)
    {
        auto* v = new GenericAttributeView(&g, &m_pane, &createGroupView);
        adopt(v);
        v->moveTo(10, 10);
        v->update(nullptr, nullptr);
        ui::test::pump();
        return *v;
    }
};

} // namespace

TEST_F(GenericAttributeViewTest, MembersStackAtTwentySeventyThreeAndOneHundredTwentySix)
{
    Group g;
    member(g, "a");
    member(g, "b");
    member(g, "tall");
    GenericAttributeView& v = view(g);
    ASSERT_EQ(v.getChildCount(), 3);
    EXPECT_EQ(v.memberView(0)->getRect().topLeft(), (ui::Point{40, 20}));
    EXPECT_EQ(v.memberView(1)->getRect().topLeft(), (ui::Point{40, 73}));
    EXPECT_EQ(v.memberView(2)->getRect().topLeft(), (ui::Point{40, 126}));
    EXPECT_EQ(v.getRect().width(), 800);
    EXPECT_EQ(v.getRect().height(), 219);
    EXPECT_EQ(v.getValueString(), "a\xA7" "b\xA7" "tall");
    EXPECT_FALSE(v.isModified());

    // Fewer fields than members: the rest get an empty text.
    v.setValueString("x");
    EXPECT_EQ(v.getValueString(), "x\xA7\xA7");
}

TEST_F(GenericAttributeViewTest, NoMembersGiveAnEmptyFrame)
{
    Group g;
    GenericAttributeView& v = view(g);
    EXPECT_EQ(v.getRect().width(), 800);
    EXPECT_EQ(v.getRect().height(), 60);
    EXPECT_TRUE(v.drawsFrame());
    EXPECT_EQ(v.getValueString(), "");
}

TEST_F(GenericAttributeViewTest, MemberViewsAreMadeAgainWhenTheModelRebuildsItsMembers)
{
    Group g;
    member(g, "a");
    GenericAttributeView& v = view(g);
    ASSERT_EQ(v.getChildCount(), 1);

    g.removeAllMembers();
    member(g, "p");
    member(g, "q");
    g.rebuilt();
    ui::test::pump();
    ASSERT_EQ(v.getChildCount(), 2);
    EXPECT_EQ(v.memberView(1)->getModel(), g.getMember(1));
    EXPECT_EQ(v.getValueString(), "p\xA7q");
    EXPECT_EQ(v.getRect().width(), 800);
    EXPECT_EQ(v.getRect().height(), 126);
}

TEST_F(GenericAttributeViewTest, TypedMemberChangeIsWrittenThroughTheGroup)
{
    Group g;
    FakeNode* first = member(g, "a");
    first->setSpecRange("", 1, 1);
    auto* text = new FakeNode(4);
    text->value = "12";
    g.addMember(text);
    GenericAttributeView& v = view(g);
    auto* box = dynamic_cast<TextView*>(v.memberView(1));
    ASSERT_NE(box, nullptr);
    ui::test::click(*box->edit());
    box->edit()->setText("");
    act(*box->edit(), "34");
    EXPECT_TRUE(v.isModified());
    focusAway();
    EXPECT_EQ(text->value, "34");
    EXPECT_EQ(first->value, "a");
}
