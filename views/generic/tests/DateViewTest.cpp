/*
 * Checks the date and time view in its Gregorian and Jalali forms: layout by keywords, wildcards,
 * missing dates and times, and the reset button. The value text holds seconds, minutes, hours,
 * day, month and year, then flags for date valid, time valid and season. A field of 255, or 65535
 * for the year, is unspecified. The tests set a text and compare what the pickers show and what
 * the view reads back, which may differ from the text given. Gregorian views sit on a model built
 * from a record, Jalali ones on a model this class creates itself.
 */
#include <gtest/gtest.h>

#include "views/generic/DateView.h"

#include <ctime>

#include "base/CAppRegistry.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "ui/DateField.h"
#include "viewmodelcat/generic/DateModel.h"
#include "views/controls/CalendarPicker.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/tests/ElementViewFixture.h"

namespace {

class DateViewTest : public ElementViewFixture {
protected:
    void TearDown() override
    {
        // The model was made on a part obtained from the base fixture, so it goes before that
        // fixture is torn down.
        m_jalaliModel.reset();
        ElementViewFixture::TearDown();
    }
    DateView& gregorian(const std::string& keywords)
    {
        // "When" becomes the row label; the keywords after it choose the controls.
        build({viewRecord("DateModel", 10, "EMV01.DateTime", "Stamp|When|" + keywords)});
        return show<DateView>(10);
    }
    // A Jalali date model: no description, the settings say Jalali.
    DateView& jalali(const char* spec)
    {
        build({viewRecord("DateModel", 10, "EMV01.DateTime", "Stamp|When|Date")});
        // The setting is written before the model is constructed. The check after it confirms that
        // it took effect, as the Jalali tests would otherwise run against the other calendar.
        EXPECT_TRUE(CAppRegistry().writeNumber("ZuraViv", "CalendarBase", 1));
        m_jalaliModel = std::make_unique<DateModel>(part<MorivaStructure>("EMV01.DateTime.0"), spec, nullptr);
        EXPECT_FALSE(m_jalaliModel->useGregorianCalendar(false));
        auto* v = new DateView(m_jalaliModel.get(), &m_pane);
        adopt(v);
        v->moveTo(10, 10);
        // This view does not come from show, so placing, updating and pumping are done here.
        v->update(nullptr, nullptr);
        ui::test::pump();
        return *v;
    }
    std::unique_ptr<DateModel> m_jalaliModel;
};

int thisYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    // tm_year counts from 1900.
    return parts.tm_year + 1900;
}

} // namespace

TEST_F(DateViewTest, KeywordsPlaceTheControlsInTheRow)
{
    DateView& view = gregorian("Time|Date|DayList");
    ASSERT_NE(view.timePicker(), nullptr);
    ASSERT_NE(view.datePicker(), nullptr);
    ASSERT_NE(view.dayList(), nullptr);
    EXPECT_EQ(view.everyMonthBox(), nullptr);
    EXPECT_EQ(view.seasonBox(), nullptr);
    // Columns 100, 140, 160 and gap 10 of the date shape, from x 100.
    EXPECT_EQ(view.timePicker()->getRect(), (ui::Rect{100, 20, 204, 45}));
    EXPECT_EQ(view.datePicker()->getRect(), (ui::Rect{214, 20, 358, 45}));
    // The date picker ends at 214 + 144 = 358 and the gap of 10 follows, so the list starts at
    // 368.
    EXPECT_EQ(view.dayList()->getRect().left, 214 + 144 + 10);
    EXPECT_EQ(view.dayList()->getCount(), 4);
    EXPECT_EQ(ui::test::shownText(*view.rowLabel()), "When");
    EXPECT_EQ(view.getViewWidth(), 700);
}

TEST_F(DateViewTest, WildcardsShowInTheFormatAndReadBack)
{
    DateView& view = gregorian("Time|Date|DayList|EveryMonth|EveryYear|Season");
    NodeModel& model = *node(10);
    // Day 254 is shown as last, 253 as second last and 255 as XX; month 255 and year 65535 appear
    // as X too. The text read back equals the one given, so a wildcard must not be replaced by
    // whatever date the picker holds beneath its format.
    struct Case {
        const char* value;
        const char* shown;
        const char* back;
    } cases[] = {
        {"30|20|10|5|3|2024|1|1|0", "05 . 03 . 2024", "30|20|10|5|3|2024|1|1|0"},
        {"30|20|10|254|3|2024|1|1|0", "last . 03 . 2024", "30|20|10|254|3|2024|1|1|0"},
        {"30|20|10|253|255|2024|1|1|1", "2nd last . XX . 2024", "30|20|10|253|255|2024|1|1|1"},
        {"0|0|0|255|255|65535|1|1|0", "XX . XX . XXXX", "0|0|0|255|255|65535|1|1|0"},
    };
    for (const Case& c : cases) {
        model.setValueString(c.value);
        ui::test::pump();
        EXPECT_EQ(ui::test::shownText(*view.datePicker()), c.shown) << c.value;
        EXPECT_EQ(view.getValueString(), c.back) << c.value;
        // Showing a value from the model must not look like an edit by the user.
        EXPECT_FALSE(view.isModified()) << c.value;
    }
    EXPECT_EQ(view.seasonBox()->getCheck(), 0);

    // Picking "every day" in the list reaches the model by the posted command.
    model.setValueString("30|20|10|5|3|2024|1|1|0");
    ui::test::pump();
    // With day 5 the list stands on its plain entry, and one step down reaches "every day": the
    // day becomes 255 while month and year stay.
    view.dayList()->setFocus();
    ui::test::key(*view.dayList(), ui::VK_DOWN);
    ui::test::pump();
    EXPECT_EQ(model.getValueString(), "30|20|10|255|3|2024|1|1|0");
    EXPECT_EQ(ui::test::shownText(*view.datePicker()), "XX . 03 . 2024");

    ui::test::click(*view.seasonBox(), ui::Point{6, 10});
    ui::test::pump();
    EXPECT_EQ(model.getValueString(), "30|20|10|255|3|2024|1|1|1");
}

TEST_F(DateViewTest, NoneShowsZerosAndTickingBackPutsTodayIn)
{
    DateView& view = gregorian("Time|Date");
    NodeModel& model = *node(10);
    model.setValueString("30|20|10|5|3|2024|0|1|0");
    ui::test::pump();
    EXPECT_FALSE(view.datePicker()->hasValue());
    // With date valid 0 the day, month and year given are dropped for 255, 255 and 65535, while
    // the time is kept.
    EXPECT_EQ(view.getValueString(), "30|20|10|255|255|65535|0|1|0");

    // The user ticks the picker's box.
    ui::test::click(*view.datePicker(), ui::Point{6, 12});
    ui::test::pump();
    EXPECT_TRUE(view.dateValid());
    EXPECT_EQ(view.datePicker()->getValue().year, thisYear());
    // Today's date changes from run to run, so the length of the shown text is compared here and
    // the flags alone in the model's text.
    EXPECT_EQ(ui::test::shownText(*view.datePicker()).size(), std::string("05 . 03 . 2024").size());
    EXPECT_TRUE(model.getValueString().Find("|1|1|0") > 0) << model.getValueString().GetString();

    // Time valid 0: the time reads back unspecified.
    model.setValueString("30|20|10|5|3|2024|1|0|0");
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(*view.timePicker()), "00:00:00");
    EXPECT_EQ(view.getValueString(), "255|255|255|5|3|2024|1|0|0");
    // An impossible date leaves the picker in its none state.
    model.setValueString("0|0|0|31|2|2024|1|1|0");
    ui::test::pump();
    EXPECT_FALSE(view.datePicker()->hasValue());
}

TEST_F(DateViewTest, TimeWithoutSecondsReadsSeconds255)
{
    DateView& view = gregorian("TimeWithoutSec");
    NodeModel& model = *node(10);
    model.setValueString("30|20|10|255|255|65535|0|1|0");
    ui::test::pump();
    // No control shows seconds, so the 30 given reads back as 255.
    EXPECT_EQ(view.getValueString(), "255|20|10|255|255|65535|0|1|0");

    // The user steps the hour; the change goes out posted.
    view.timePicker()->setFocus();
    // The step acts on the hour, 10 to 11; the minutes stay, and the model now gets the seconds as
    // 255 too.
    ui::test::key(*view.timePicker(), ui::VK_UP);
    ui::test::pump();
    EXPECT_EQ(model.getValueString(), "255|20|11|255|255|65535|0|1|0");
}

TEST_F(DateViewTest, ResetZeroesTimeAndClearsTheWildcards)
{
    DateView& view = gregorian("Time|Date|DayList|EveryMonth|Reset");
    NodeModel& model = *node(10);
    // Day and month start as wildcards so that the reset has something to clear: 254 and 255 both
    // become 1, the time becomes zero, and the year 2024 is kept.
    model.setValueString("30|20|10|254|255|2024|1|1|0");
    ui::test::pump();
    ui::test::click(*view.resetButton());
    ui::test::pump();
    EXPECT_EQ(view.dayList()->getCurSel(), 0);
    EXPECT_EQ(view.everyMonthBox()->getCheck(), 0);
    EXPECT_EQ(model.getValueString(), "0|0|0|1|1|2024|1|1|0");
}

TEST_F(DateViewTest, JalaliYearlyDatesAndTheTimeWithoutInitInvalid)
{
    DateView& view = jalali("Jal|When|Time|Date|EveryYear");
    ASSERT_TRUE(view.isJalali());
    // Day 21 and month 3 without a year put the picker into display mode 3.
    view.setValueString("255|255|255|21|3|65535|1|0|0");
    EXPECT_EQ(view.jalaliPicker()->getDisplayMode(), 3);
    int y = 0, m = 0, d = 0;
    view.jalaliPicker()->getDate(y, m, d);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(d, 21);
    // The calendar holds a concrete year, here 1416, though the year reads back as 65535.
    EXPECT_EQ(view.jalaliPicker()->jalaliEdit().calendar().getYear(), 1416);
    // Without InitInvalid an unspecified time is midnight and valid.
    EXPECT_EQ(view.getValueString(), "0|0|0|21|3|65535|1|1|0");

    // Date valid 0 wins over the full date 5, 1, 1400: the picker goes to display mode 6 and the
    // date fields read back unspecified.
    view.setValueString("0|0|0|5|1|1400|0|1|0");
    EXPECT_EQ(view.jalaliPicker()->getDisplayMode(), 6);
    EXPECT_EQ(view.getValueString(), "0|0|0|255|255|65535|0|1|0");
}

TEST_F(DateViewTest, JalaliFullDateAndInitInvalid)
{
    DateView& view = jalali("Jal|When|Time|Date|InitInvalid");
    // A date with its year uses display mode 4 and reads back unchanged in all nine fields.
    view.setValueString("10|20|8|5|1|1400|1|1|0");
    EXPECT_EQ(view.jalaliPicker()->getDisplayMode(), 4);
    EXPECT_EQ(ui::test::shownText(view.jalaliPicker()->jalaliEdit()), "05.01.1400");
    EXPECT_EQ(view.getValueString(), "10|20|8|5|1|1400|1|1|0");

    // No date and no time: the time stays invalid.
    view.setValueString("255|255|255|255|255|65535|0|0|0");
    EXPECT_EQ(ui::test::shownText(*view.timePicker()), "00:00:00");
    // The picker shows midnight, yet with InitInvalid the time fields stay at 255 and the flag at
    // 0; in the test above, without that keyword, an unspecified time came back as 0|0|0 and
    // valid.
    EXPECT_EQ(view.getValueString(), "255|255|255|255|255|65535|0|0|0");
}
