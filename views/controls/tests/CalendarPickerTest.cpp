/*
 * Drives the calendar pickers in Jalali and Gregorian mode with keys and mouse clicks, then
 * compares the date they report, the text they show and some of their pixels. The pickers live in
 * the fixture's host dialog, which picker() creates unless the test has already called host() with
 * its own items. The key tests share one path: set a date, focus the Jalali edit, send keys with
 * act() and read the result through dateOf(). A fresh picker starts on its day field, so the key
 * strings count their moves from there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ui/testing/UiTest.h"
#include "views/controls/CalendarPicker.h"
#include "views/tests/ControlsFixture.h"

namespace {

constexpr int kPickerId = 900;

// A date as plain numbers, so that results no calendar holds can be compared too, such as {-1,
// 255, 255} of a picker without a date.
struct Ymd {
    int y, m, d;
    friend bool operator==(const Ymd&, const Ymd&) = default;
};

// Lets a failed EXPECT_EQ print 1379-1-31 instead of raw bytes. It has to stay in the namespace of
// Ymd, where the test library looks it up by its argument.
std::ostream& operator<<(std::ostream& os, const Ymd& v)
{
    return os << v.y << "-" << v.m << "-" << v.d;
}

// One row of the key table: the keys go to a new picker holding start, so no row depends on the
// one before it.
struct KeyCase {
    const char* what;
    Ymd start;
    // Digits after an arrow key need a literal of their own, as in "\x03" "12": a hex escape takes
    // in all hex digits that follow, so "\x0312" would be a single character.
    const char* keys; // ControlsFixture::act: "\x02" Left, "\x03" Right, "\x05" Up, "\x06" Down
    Ymd expected;
    const char* shown; // format 4, null: not checked
};

// Format 4 ("dd.mm.yyyy"), the full range; the day field is selected first.
const KeyCase kKeyCases[] = {
    {"3 then 1 in Farvardin", {1379, 1, 1}, "31", {1379, 1, 31}, "31.01.1379"},
    {"3 then 1 in Mehr keeps the 1", {1379, 7, 1}, "31", {1379, 7, 1}, "01.07.1379"},
    {"up on 31 Shahrivar wraps", {1379, 6, 31}, "\x05", {1379, 6, 1}, nullptr},
    {"down on 1 Esfand of a common year", {1376, 12, 1}, "\x06", {1376, 12, 29}, nullptr},
    {"down on 1 Esfand of a leap year", {1379, 12, 1}, "\x06", {1379, 12, 30}, nullptr},
    {"next month clamps the day", {1379, 6, 31}, "\x03\x05", {1379, 7, 30}, "30.07.1379"},
    {"month wraps after Esfand", {1379, 12, 15}, "\x03\x05", {1379, 1, 15}, nullptr},
    {"month typed", {1380, 5, 5}, "\x03" "12", {1380, 12, 5}, nullptr},
    {"month 13 is the 3", {1380, 5, 5}, "\x03" "13", {1380, 3, 5}, nullptr},
    {"year typed", {1380, 5, 5}, "\x03\x03" "1390", {1390, 5, 5}, "05.05.1390"},
    {"year past the range restores", {1380, 5, 5}, "\x03\x03" "1504", {1380, 5, 5}, "05.05.1380"},
    {"a leading zero of the year is ignored", {1380, 5, 5}, "\x03\x03" "01391", {1391, 5, 5}, nullptr},
    {"year up stops at the end", {1503, 5, 5}, "\x03\x03\x05", {1503, 5, 5}, nullptr},
    {"year down into a common Esfand", {1379, 12, 30}, "\x03\x03\x06", {1378, 12, 29}, nullptr},
    {"right from the year wraps to the day", {1380, 5, 5}, "\x03\x03\x03" "7", {1380, 5, 7}, nullptr},
    {"left from the day goes to the year", {1380, 5, 5}, "\x02\x05", {1381, 5, 5}, nullptr},
    {"down below the first day", {1375, 1, 1}, "\x06", {1375, 1, 31}, nullptr},
};

class CalendarPickerTest : public ControlsFixture {
protected:
    // The caller owns the picker, which is a child of m_host, so it has to go before the host
    // does; a local of the test body does. A test that needs other controls in the dialog calls
    // host() first, and the picker then joins that dialog.
    std::unique_ptr<CCalendarPicker> picker(int mode, int format, ui::Rect rect = ui::Rect::fromSize(10, 10, 260, 24))
    {
        if (!m_host.hasWindow())
            host({}, 300, 200);
        auto p = std::make_unique<CCalendarPicker>(mode, format);
        EXPECT_TRUE(p->Create(ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP, rect, &m_host, kPickerId));
        ui::test::pump(); // laid out, as before a user's first click
        return p;
    }
    // The year is -1 where the Jalali format in use has none, and an unset date gives 255 for
    // month and day.
    static Ymd dateOf(const CCalendarPicker& p)
    {
        Ymd v{};
        p.getDate(v.y, v.m, v.d);
        return v;
    }
};

// The table pins the month lengths (31 days up to Shahrivar, 30 from Mehr, Esfand 29 or 30) and
// what becomes of a day its new month lacks. From 31.06.1379, Right and Up lead to month 7, which
// has 30 days, so the day becomes 30.
TEST_F(CalendarPickerTest, JalaliKeysStepAndTypeTheFields)
{
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.what);
        auto p = picker(CCalendarPicker::Jalali, 4);
        ASSERT_TRUE(p->setDate(c.start.y, c.start.m, c.start.d));
        CPCalPicker& edit = p->jalaliEdit();
        // The arrow keys and digits act on the selected field of the focused edit, so the focus
        // has to come before act().
        edit.setFocus();
        act(edit, c.keys);
        EXPECT_EQ(dateOf(*p), c.expected);
        if (c.shown) {
            EXPECT_EQ(ui::test::shownText(edit), c.shown);
        }
    }
}

// Stepping and typing treat the range differently: a step that would leave it wraps within the
// month or year, while a typed day beyond it is moved to the bound.
TEST_F(CalendarPickerTest, JalaliRangeBoundsTheSteps)
{
    auto p = picker(CCalendarPicker::Jalali, 4);
    const COleDateTime lo = JalaliCalendar(1379, 1, 10, 0, 0, 0, -1).toOleDateTime();
    const COleDateTime hi = JalaliCalendar(1379, 2, 20, 0, 0, 0, -1).toOleDateTime();
    ASSERT_TRUE(p->setRange(&lo, &hi));
    // The bounds read back as year, month and day run together with leading zeros, so 10.01.1379
    // is "13790110".
    EXPECT_EQ(p->jalaliEdit().minText(), "13790110");
    EXPECT_EQ(p->jalaliEdit().maxText(), "13790220");
    CPCalPicker& edit = p->jalaliEdit();
    edit.setFocus();
    p->setDate(1379, 1, 10);
    act(edit, "\x06"); // below the range's first day: the month's last
    EXPECT_EQ(dateOf(*p), (Ymd{1379, 1, 31}));
    p->setDate(1379, 2, 20);
    act(edit, "\x05"); // past the range's last day: the month's first
    EXPECT_EQ(dateOf(*p), (Ymd{1379, 2, 1}));
    act(edit, "25"); // typed past the range: moved to its end
    EXPECT_EQ(dateOf(*p), (Ymd{1379, 2, 20}));
    act(edit, "\x03\x05"); // no month after the range's last
    EXPECT_EQ(dateOf(*p), (Ymd{1379, 1, 20}));

    // A range that ends before it starts is refused; none resets it.
    EXPECT_FALSE(p->setRange(&hi, &lo));
    // With both bounds null the range is again the full one, 01.01.1375 to 29.12.1503, on which
    // the year cases of the key table rely.
    EXPECT_TRUE(p->setRange(nullptr, nullptr));
    EXPECT_EQ(edit.minText(), "13750101");
    EXPECT_EQ(edit.maxText(), "15031229");
}

TEST_F(CalendarPickerTest, JalaliFormatsShowTheirFields)
{
    auto p = picker(CCalendarPicker::Jalali, 1);
    ASSERT_TRUE(p->setDate(1379, 1, 1)); // 20 March 2000, a Monday
    CPCalPicker& edit = p->jalaliEdit();
    EXPECT_EQ(ui::test::shownText(edit), "  DoShanbe'    , 1.   Farvardin    1379");
    edit.setFocus();
    act(edit, "\x03\x05"); // the month field of format 1
    // Farvardin has 31 days, three more than four weeks, so the weekday moves from Monday to
    // Thursday, which the text below shows as PanjShanbe'.
    EXPECT_EQ(dateOf(*p), (Ymd{1379, 2, 1}));
    EXPECT_EQ(ui::test::shownText(edit), " PanjShanbe'   , 1.  Ordibehesht   1379");
    int start = 0;
    int end = 0;
    // The month name is padded with blanks in the text, but the selection covers the name alone.
    edit.getSel(start, end);
    EXPECT_EQ(ui::test::shownText(edit).substr(static_cast<size_t>(start), static_cast<size_t>(end - start)),
              "Ordibehesht");

    p->setFormat(3);
    // Format 3 has no year, so the date reports -1 for it while day and month stay.
    EXPECT_EQ(dateOf(*p), (Ymd{-1, 2, 1}));
    p->setFormat(7);
    EXPECT_EQ(ui::test::shownText(edit), "01.02.XXXX");
    // 1400 is a common year whose Esfand ends on the 29th; the 30th is accepted because format 7
    // shows no year.
    EXPECT_TRUE(p->setDate(1400, 12, 30)) << "a day and month of any year";
    EXPECT_EQ(ui::test::shownText(edit), "30.12.XXXX");

    // Not set: the first digit switches to the format to restore, and the
    // picker adopts it.
    p->setRestoreFormat(2);
    p->setFormat(6);
    EXPECT_EQ(ui::test::shownText(edit), "00.00.0000");
    // In Jalali mode, format 6 drops the date itself, not only its text.
    EXPECT_EQ(dateOf(*p), (Ymd{-1, 255, 255}));
    edit.setFocus();
    act(edit, "5");
    // The edit changes its format on its own when the digit arrives, so both it and the picker are
    // asked.
    EXPECT_EQ(edit.getFormat(), 2);
    EXPECT_EQ(p->getFormat(), 2);
    EXPECT_EQ(dateOf(*p).d, 5);
}

TEST_F(CalendarPickerTest, SpinAndFocusReachTheOwner)
{
    // The extra edit gives Tab a place to move the focus to. It has to be hosted before picker()
    // is called, which would otherwise create an empty dialog.
    host({{ui::ItemKind::Edit, 950, "", 7, 60, 60, 12, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP}}, 300, 200);
    auto p = picker(CCalendarPicker::Jalali, 4);
    ASSERT_TRUE(p->hasSpinButton());
    p->setDate(1380, 5, 5);
    CPCalPicker& edit = p->jalaliEdit();
    edit.setFocus();
    ui::Window* spin = p->getItem(CCalendarPicker::kSpinId);
    ASSERT_NE(spin, nullptr);
    const ui::Rect r = spin->getClientRect();
    // A quarter of the way down is the upper button, which steps up, and three quarters is the
    // lower one: 5 becomes 6, then two clicks down give 4.
    ui::test::click(*spin, {r.width() / 2, r.height() / 4});
    EXPECT_EQ(dateOf(*p), (Ymd{1380, 5, 6}));
    ui::test::click(*spin, {r.width() / 2, r.height() * 3 / 4});
    ui::test::click(*spin, {r.width() / 2, r.height() * 3 / 4});
    EXPECT_EQ(dateOf(*p), (Ymd{1380, 5, 4}));
    EXPECT_TRUE(edit.hasFocus());
    EXPECT_GT(m_host.count(kPickerId, ui::DTN_DATETIMECHANGE), 0);
    EXPECT_GT(m_host.count(kPickerId, ui::NM_SETFOCUS), 0);
    ui::test::key(edit, ui::VK_TAB);
    EXPECT_FALSE(edit.hasFocus());
    // Exactly one loss is counted, the one by Tab, so the clicks on the spin button before it
    // reported none.
    EXPECT_EQ(m_host.count(kPickerId, ui::NM_KILLFOCUS), 1);
    EXPECT_EQ(m_host.count(CCalendarPicker::kJalaliId, ui::NM_KILLFOCUS), 0) << "only under the picker's id";
}

TEST_F(CalendarPickerTest, GregorianFormatsOneToSeven)
{
    auto p = picker(CCalendarPicker::Gregorian, 1);
    EXPECT_FALSE(p->hasSpinButton());
    ASSERT_TRUE(p->setDate(2024, 3, 5));
    // Indexed by format number; formats start at 1, so entry 0 is a filler.
    const char* const shown[] = {
        nullptr,
        "Tuesday,05. March 2024",
        "05. March 2024",
        "05. March",
        "05.03.2024",
        "    ",
        "00.00.0000",
        "05.03.XXXX",
    };
    // Formats 5 and 6 show no date but keep it here, since format 7 after them still shows 05.03.
    for (int f = 1; f <= 7; ++f) {
        SCOPED_TRACE(f);
        p->setFormat(f);
        EXPECT_EQ(ui::test::shownText(p->gregorianField()), shown[f]);
    }
    // Out of what a Gregorian date can be: refused, the date stays.
    EXPECT_FALSE(p->setDate(2023, 2, 31));
    // The last day before 1970 is refused, just like a day or month that does not exist.
    EXPECT_FALSE(p->setDate(1969, 12, 31));
    EXPECT_FALSE(p->setDate(2024, 13, 1));
    // Format 7 is still set, yet the year reads 2024: the Gregorian picker reports the year even
    // where its text hides it.
    EXPECT_EQ(dateOf(*p), (Ymd{2024, 3, 5}));
    SYSTEMTIME st;
    p->getTime(st);
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 5);
}

// Esfand runs to 30 in this picker: Up leads from 29 to 30 and only then wraps to 1.
TEST_F(CalendarPickerTest, MonthDayPickerOffersTheLeapDay)
{
    host({}, 300, 200);
    MonthDayCtrl2 md(CCalendarPicker::Jalali);
    ASSERT_TRUE(md.Create(ui::WS_CHILD | ui::WS_VISIBLE, ui::Rect::fromSize(10, 10, 200, 24), &m_host, 901));
    EXPECT_EQ(md.getFormat(), 3);
    EXPECT_EQ(dateOf(md), (Ymd{-1, 1, 1}));
    md.setDate(1379, 12, 29);
    CPCalPicker& edit = md.jalaliEdit();
    edit.setFocus();
    act(edit, "\x05");
    EXPECT_EQ(dateOf(md), (Ymd{-1, 12, 30}));
    act(edit, "\x05");
    EXPECT_EQ(dateOf(md), (Ymd{-1, 12, 1}));

    md.setValid(false);
    EXPECT_EQ(ui::test::pixelAt(md, {0, 10}).toRgb(), ui::RGB(255, 0, 0));
    md.setStatusCheck(true);
    // Called for its effect, not its result: with the status check on, the picker marked invalid
    // above ends up valid.
    md.getTime();
    EXPECT_TRUE(md.isValid());

    MonthDayCtrl2 gd(CCalendarPicker::Gregorian);
    ASSERT_TRUE(gd.Create(ui::WS_CHILD | ui::WS_VISIBLE, ui::Rect::fromSize(10, 50, 200, 24), &m_host, 902));
    EXPECT_TRUE(gd.setDate(COleDateTime(2000, 2, 29, 0, 0, 0)));
    // The Gregorian picker gives back the year it was set with, unlike the Jalali one above, which
    // reports -1.
    EXPECT_EQ(dateOf(gd), (Ymd{2000, 2, 29}));
}

TEST_F(CalendarPickerTest, StatusPickerFramesAnInvalidDate)
{
    host({}, 300, 200);
    StatusDateTime2 sd(CCalendarPicker::Gregorian);
    ASSERT_TRUE(sd.Create(ui::WS_CHILD | ui::WS_VISIBLE, ui::Rect::fromSize(20, 20, 200, 24), &m_host, 903));
    EXPECT_EQ(sd.getFormat(), 4);
    sd.setMode(CCalendarPicker::Gregorian, false);
    EXPECT_EQ(dateOf(sd), (Ymd{2000, 1, 1}));
    sd.setValid(false);
    // The frame lies outside the picker, which starts at x 20, so the dialog is grabbed and looked
    // at two pixels further left.
    const ui::Image page = m_host.grab();
    EXPECT_EQ(page.pixel(18, 30).toRgb(), ui::RGB(255, 0, 0));
    sd.setValid(true);
    EXPECT_NE(m_host.grab().pixel(18, 30).toRgb(), ui::RGB(255, 0, 0));
    sd.disableDate();
    EXPECT_FALSE(sd.isEnabled());
    // Disabling switches to the blank format 5, and enabling has to bring back format 4 from
    // before.
    EXPECT_EQ(sd.getFormat(), 5);
    sd.enableDate();
    EXPECT_TRUE(sd.isEnabled());
    EXPECT_EQ(sd.getFormat(), 4);
}

// Fixed dates keep the picture the same on any day. The pickers are held in locals until the
// comparison, as a destroyed one would be missing from it.
TEST_F(CalendarPickerTest, PickersPicture)
{
    host({}, 200, 90);
    auto jalali = picker(CCalendarPicker::Jalali, 1, ui::Rect::fromSize(10, 10, 270, 24));
    jalali->setDate(1379, 1, 1);
    auto gregorian = picker(CCalendarPicker::Gregorian, 1, ui::Rect::fromSize(10, 44, 270, 24));
    gregorian->setDate(2024, 3, 5);
    MonthDayCtrl2 md(CCalendarPicker::Jalali);
    ASSERT_TRUE(md.Create(ui::WS_CHILD | ui::WS_VISIBLE, ui::Rect::fromSize(10, 78, 160, 24), &m_host, 904));
    md.setDate(1379, 12, 30);
    ui::test::expectMatchesReference(m_host, "calendar_pickers");
}

} // namespace
