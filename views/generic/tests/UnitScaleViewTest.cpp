/*
 * Checks a display of unit and scaler read from a value of three fields: the exponent of ten, the
 * unit's number and the unit's name. The view shows them in controls of its own and also writes
 * them into the node's title, while it gives back no value itself. The fixture supplies the
 * captions and places each view at 10, 10.
 */
#include <gtest/gtest.h>

#include "views/generic/UnitScaleView.h"

#include "ui/Text.h"
#include "views/tests/ElementViewFixture.h"
#include "views/tests/GroupViewFixture.h"

namespace {

class UnitScaleViewTest : public ElementViewFixture {
protected:
    void SetUp() override
    {
        ElementViewFixture::SetUp();
        // The table holds the bare words; the colon seen in "Unit:" and "Scaler:" is added by the
        // view.
        ASSERT_TRUE(m_texts.parse("27714 \"Scaler\"\n27715 \"Unit\"\n"));
    }
    UnitScaleView& view(FakeNode& n)
    {
        auto* v = new UnitScaleView(&n, &m_pane);
        adopt(v);
        v->moveTo(10, 10);
        v->update(nullptr, nullptr);
        ui::test::pump();
        return *v;
    }
    static std::string text(const UnitScaleView& v, int i) { return ui::test::shownText(*v.control(i)); }
};

} // namespace

TEST_F(UnitScaleViewTest, UnitAndScalerSpelledOutAndWrittenIntoTheTitle)
{
    struct Case {
        const char* value;
        const char* unit;
        const char* scale;
        const char* title;
    };
    // The first field is an exponent: -3 gives 0.001 and 2 gives 100. An exponent of 0, or a field
    // that is no number, gives no factor in either the control or the title.
    const Case cases[] = {
        {"-3|30|energy", "energy [Wh]", "x 0.001", "Energy [Wh x 0.001]"},
        {"2|30|energy", "energy [Wh]", "x 100", "Energy [Wh x 100]"},
        {"0|30|energy", "energy [Wh]", "", "Energy [Wh]"},
        {"x|30|energy", "energy [Wh]", "", "Energy [Wh]"},
    };
    for (const Case& c : cases) {
        FakeNode n(22);
        // A title that already carries unit and scale does not pile up.
        n.setTitle("Energy [Wh x 10]");
        n.value = c.value;
        UnitScaleView& v = view(n);
        EXPECT_EQ(v.baseTitle(), "Energy");
        EXPECT_EQ(text(v, 0), "Unit:");
        EXPECT_EQ(text(v, 1), "30");
        EXPECT_EQ(text(v, 2), c.unit) << c.value;
        EXPECT_EQ(text(v, 3), "Scaler:");
        EXPECT_EQ(text(v, 5), c.scale) << c.value;
        EXPECT_EQ(n.title(), c.title) << c.value;
        // The value is empty although the node holds one, so this view has nothing to write back.
        EXPECT_EQ(v.getValueString(), "");
        EXPECT_FALSE(v.isModified());
        // Both lists are emptied before this round's node goes out of scope, as the view was made
        // on it.
        m_pane.views.clear();
        m_views.clear();
    }
}

TEST_F(UnitScaleViewTest, ControlsSitBesideTheViewAndMoveWithIt)
{
    FakeNode n(22);
    n.value = "-1|27|power";
    UnitScaleView& v = view(n);
    EXPECT_EQ(v.getRect().height(), 83);
    // The controls are children of the pane, not of the view, so their rectangles are in the
    // pane's coordinates and include the view's position.
    EXPECT_EQ(v.control(1)->getParent(), &m_pane);
    EXPECT_EQ(v.control(1)->getRect(), (ui::Rect{10 + 95, 10 + 20, 10 + 130, 10 + 43}));
    v.moveTo(10, 100);
    // Being no children of the view, the controls must be moved along with it: the top goes to 100
    // + 48.
    EXPECT_EQ(v.control(4)->getRect(), (ui::Rect{10 + 95, 100 + 48, 10 + 130, 100 + 71}));
}
