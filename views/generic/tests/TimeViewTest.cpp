/*
 * Checks the view that shows a number as a time of day, counted in seconds or in minutes as the
 * last field of its specification says. The tests go both ways: a number set in the node or the
 * view must appear in the picker, and a key pressed in the picker must come back to the node as a
 * number. They also fix the upper bound, 86399 seconds or 1439 minutes, beyond which a number set
 * in the view is ignored.
 */
#include <gtest/gtest.h>

#include "views/generic/TimeView.h"

#include "ui/DateField.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/tests/ElementViewFixture.h"
#include "views/tests/GroupViewFixture.h"

namespace {

class TimeViewTest : public ElementViewFixture {
protected:
    // The specification and the node's value must be set before the update, which is what the
    // tests rely on to find the picker filled.
    TimeView& timeView(FakeNode& n, const char* spec)
    {
        n.setSpecRange(spec, 1, 3);
        auto* v = new TimeView(&n, &m_pane);
        adopt(v);
        v->moveTo(10, 10);
        v->update(nullptr, nullptr);
        ui::test::pump();
        return *v;
    }
};

} // namespace

TEST_F(TimeViewTest, SecondsOfTheDayAndTheBoundsOfTheDay)
{
    FakeNode n(15);
    // 3661 is 1 * 3600 + 1 * 60 + 1, so each field of the picker shows 01.
    n.value = "3661";
    TimeView& view = timeView(n, "T|HH:mm:ss|Start|Sec");
    EXPECT_TRUE(view.withSeconds());
    EXPECT_EQ(ui::test::shownText(*view.picker()), "01:01:01");
    EXPECT_EQ(ui::test::shownText(*view.label()), "Start");
    EXPECT_EQ(view.picker()->getRect(), (ui::Rect{180, 20, 280, 43}));
    EXPECT_EQ(view.getValueString(), "3661");

    // The last second of the day, 23 * 3600 + 59 * 60 + 59; the next number up is refused below.
    view.setValueString("86399");
    EXPECT_EQ(ui::test::shownText(*view.picker()), "23:59:59");
    // Beyond the day: nothing, not even the reference.
    view.setValueString("86400");
    EXPECT_EQ(view.getOriginalValue(), "86399");
    EXPECT_EQ(ui::test::shownText(*view.picker()), "23:59:59");
}

// A number the meter holds beyond the day is shown as no time and sent as
// held, never as a time made of the picker's empty fields.
TEST_F(TimeViewTest, ANumberBeyondTheDayIsKept)
{
    FakeNode n(15);
    n.value = "90000";
    TimeView& view = timeView(n, "T|HH:mm:ss|Start|Sec");
    EXPECT_EQ(view.getValueString(), "90000");
    EXPECT_FALSE(view.isModified());
    // A time the user picks is one of the day.
    view.picker()->setFocus();
    ui::test::key(*view.picker(), ui::VK_UP);
    ui::test::pump();
    // Just the bound is checked, not which time the step gives.
    EXPECT_LT(std::stoul(n.value.GetString()), 86400u) << n.value.GetString();
}

TEST_F(TimeViewTest, MinutesWithoutSeconds)
{
    FakeNode n(15);
    // In minutes the day ends at 23 * 60 + 59 = 1439, so 1440 is the first number refused.
    n.value = "1439";
    TimeView& view = timeView(n, "T|HH:mm|End|Min");
    EXPECT_FALSE(view.withSeconds());
    EXPECT_EQ(ui::test::shownText(*view.picker()), "23:59");
    EXPECT_EQ(view.getValueString(), "1439");
    view.setValueString("1440");
    EXPECT_EQ(view.getOriginalValue(), "1439");
    view.setValueString("61");
    EXPECT_EQ(ui::test::shownText(*view.picker()), "01:01");
}

TEST_F(TimeViewTest, StepByTheUserReachesTheModel)
{
    FakeNode n(15);
    n.value = "3661";
    TimeView& view = timeView(n, "T|HH:mm:ss|Start|Sec");
    view.picker()->setFocus();
    // The step acts on the hours: 3661 + 3600 = 7261.
    ui::test::key(*view.picker(), ui::VK_UP);
    ui::test::pump();
    EXPECT_EQ(n.value, "7261");
    EXPECT_EQ(ui::test::shownText(*view.picker()), "02:01:01");

    // The way back: a value set in the node shows in the picker after the pump.
    n.setValueString("0");
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(*view.picker()), "00:00:00");
}
