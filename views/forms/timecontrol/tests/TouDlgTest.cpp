/*
 * Tests the tariff calendar form: clicking signals, typing switching times, and copying and
 * pasting whole calendars as XML text. A test makes a model with a default calendar, opens the
 * form on it and clears what the pane has heard, so told() counts just the changes that follow.
 * The clipboard is replaced by a sink owned by the fixture, and message boxes are answered from a
 * script that also records their texts. An edit in the tables goes straight to the model, whereas
 * a paste changes the form alone and marks it as modified. The tests therefore compare both the
 * form's text and the model's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/Services.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TOUCalendarText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TOUModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/forms/timecontrol/TouDlg.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

// A calendar of the given number of active seasons, one a day from 1 January.
std::string withSeasons(int count)
{
    // With a count of 3 the ranges are 01.01 - 01.01, 02.01 - 02.01 and 03.01 - 31.12: the last
    // season fills the rest of the year. As the start days all lie in January, the count may be at
    // most 31.
    std::string seasons;
    for (int i = 1; i <= count; ++i) {
        char range[32];
        if (i < count)
            std::snprintf(range, sizeof range, "%02d.01 - %02d.01", i, i);
        else
            std::snprintf(range, sizeof range, "%02d.01 - 31.12", i);
        char week[8];
        // Weeks are named by two hex digits from 00 on, so the twentieth season refers to week 13.
        std::snprintf(week, sizeof week, "%02X", i - 1);
        seasons += std::string("<SEASON START_DATE='") + range + "' WEEK_TABLE='" + week + "'/>";
    }
    std::string weeks;
    // Makes one week for each season under the same hex names, so no season refers to a missing
    // week.
    for (int i = 0; i < count; ++i) {
        char week[8];
        std::snprintf(week, sizeof week, "%02X", i);
        weeks += std::string("<WEEK NAME='") + week + "' MO='1' TU='1' WD='1' TH='1' FR='1' SA='1' SU='1'/>";
    }
    // All weeks point to the one day table with ID 1, so a large count exceeds limits for seasons
    // and weeks but not for day tables.
    return "<TOU><ACTIVE_SEASON_TABLE>" + seasons + "</ACTIVE_SEASON_TABLE><PASSIVE_SEASON_TABLE/><ACTIVE_WEEK_TABLE>" +
           weeks +
           "</ACTIVE_WEEK_TABLE><PASSIVE_WEEK_TABLE/><ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' "
           "SCRIPT='1'/></DAY></ACTIVE_DAY_TABLE><PASSIVE_DAY_TABLE/><SPECIAL_DAY_TABLE/><CALENDAR_NAME_ACTIVE>"
           "</CALENDAR_NAME_ACTIVE><CALENDAR_NAME_PASSIVE></CALENDAR_NAME_PASSIVE><ACTIVATION_TIME>"
           "FFFFFFFFFFFFFFFFFF8000FF</ACTIVATION_TIME><EMERGENCY_SCRIPT></EMERGENCY_SCRIPT></TOU>";
}

class TouDlgTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The sink that was active is kept, so that TearDown() can put it back before this
        // fixture's clipboard is destroyed.
        m_previousClipboard = setClipboardSink(&clipboard);
    }
    void TearDown() override
    {
        setClipboardSink(m_previousClipboard);
        FormFixture::TearDown();
    }
    // calendar 'G' or 'J'
    std::unique_ptr<TOUModel> tariff(char calendar)
    {
        // The calendar letter goes to position 32 of the identity and decides which calendars the
        // form accepts when pasting.
        meter(familyPQR({{7, 'T'}, {32, calendar}}));
        auto m = make<TOUModel>("TOU01", "TITLE=Tariff|TYPE=190");
        // The meter needs a calendar of its own before prepare() so that the form has tables to
        // show.
        m->writeDefaultCalendar();
        m->prepare(true);
        return m;
    }
    // The form as the pane shows it, with what its opening reported heard.
    std::unique_ptr<TouDlg> open(TOUModel& m)
    {
        auto v = form<TouDlg>(m);
        test::pump();
        // Opening may report to the pane by itself; clearing this afterwards makes told() start at
        // 0.
        pane.seen.clear();
        return v;
    }
    // How often the form reported a changed value to the pane.
    std::size_t told(const TouDlg& v) const
    {
        // Matches on the source, so reports from other windows are left out.
        return std::count_if(pane.seen.begin(), pane.seen.end(), [&](const Notification& n) { return n.source == &v; });
    }
    static Window& item(TouDlg& v, int id) { return *v.getContentDialog()->getItem(id); }
    static void press(TouDlg& v, int id)
    {
        test::click(item(v, id), {4, 4});
        test::pump();
    }
    static Grid& seasonList(TouDlg& v) { return *v.getSeasonTablesDlg().getItemAs<Grid>(SeasonTablesDlg::kListId); }
    static Grid& dayList(TouDlg& v) { return *v.getDayTableDlg().getItemAs<Grid>(DayTableDlg::kListId); }
    static void clickCell(Grid& grid, int row, int col)
    {
        const Rect r = grid.getCellRect(row, col);
        // An empty rectangle means the cell cannot be clicked. The failed ASSERT leaves just this
        // helper and the test goes on, so the message names the cell.
        ASSERT_FALSE(r.isEmpty()) << row << "," << col;
        test::click(grid, {r.left + r.width() / 2, r.top + r.height() / 2});
        test::pump();
    }

    ClipboardSink clipboard;

private:
    ClipboardSink* m_previousClipboard = nullptr;
};

TEST_F(TouDlgTest, ASignalClickedInADayTableReachesTheModelOnce)
{
    auto m = tariff('G');
    auto v = open(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getValueString(), m->getValueString()) << "opening changes nothing";
    const CString before = m->getValueString();
    // Row 0 is the header, so row 1 is the first switching time of the day table.
    clickCell(dayList(*v), 1, 2);
    EXPECT_EQ(told(*v), 1u);
    EXPECT_NE(m->getValueString(), before);
    EXPECT_EQ(m->getValueString(), v->getValueString());
    // The mark naming the calendar base belongs to the copied text, not to what the model stores.
    EXPECT_EQ(std::string(m->getValueString().GetString()).find("CalendarBase"), std::string::npos)
        << "the model's text has no calendar mark";
}

TEST_F(TouDlgTest, CopyThenPasteBetweenTwoMetersForms)
{
    struct Case {
        char from, to;
        const char* refusal; // null: pasted
    } const cases[] = {
        {'G', 'G', nullptr},
        {'J', 'J', nullptr},
        {'J', 'G', "Calendar base not compatible"},
        {'G', 'J', "Calendar base not compatible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.from) + " to " + c.to);
        CString copied;
        {
            // The source lives in its own block: its form and model are gone before the second
            // meter is set up, and just the clipboard and the copied text remain.
            auto source = tariff(c.from);
            auto v = open(*source);
            ASSERT_TRUE(v);
            // A second signal at midnight makes the copy differ.
            clickCell(dayList(*v), 1, 2);
            copied = source->getValueString();
            press(*v, TouDlg::kCopyId);
            // A 'G' calendar is copied without a mark and a 'J' calendar with one, which is how a
            // paste can tell them apart.
            EXPECT_EQ(clipboard.text.find("CalendarBase") != std::string::npos, c.from == 'J');
        }
        auto target = tariff(c.to);
        auto v = open(*target);
        ASSERT_TRUE(v);
        const CString before = target->getValueString();
        // Were both calendars equal, neither a refused nor a completed paste could be seen.
        ASSERT_NE(before, copied);
        // The first answer agrees to overwriting; a refusal brings a second box that has to be
        // closed as well.
        test::MessageBoxScript boxes(c.refusal ? std::vector<int>{MessageBoxA::AnswerOk, MessageBoxA::AnswerOk}
                                               : std::vector<int>{MessageBoxA::AnswerOk});
        press(*v, TouDlg::kPasteId);
        ASSERT_GE(boxes.requests().size(), 1u);
        EXPECT_NE(boxes.requests()[0].text.find("overwrites the current TOU"), std::string::npos);
        if (c.refusal) {
            ASSERT_EQ(boxes.requests().size(), 2u);
            EXPECT_NE(boxes.requests()[1].text.find(c.refusal), std::string::npos);
            EXPECT_EQ(target->getValueString(), before);
            EXPECT_EQ(v->getValueString(), before) << "the tables are unchanged";
            EXPECT_TRUE(told(*v) == 0);
        } else {
            EXPECT_EQ(boxes.requests().size(), 1u) << "it fits exactly";
            // The x is the second midnight signal set in the source form, now in the target's
            // table.
            EXPECT_EQ(dayList(*v).model().text(1, 2), "x");
            EXPECT_EQ(told(*v), 0u) << "the paste itself reports nothing";
            // After a paste the form is ahead of the model: its text is the copied one, while the
            // model keeps its own until the pane takes the form's.
            EXPECT_EQ(target->getValueString(), before);
            EXPECT_EQ(v->getValueString(), copied);
            EXPECT_TRUE(v->isModified()) << "the pane takes it with the form's text";
        }
    }
}

TEST_F(TouDlgTest, RefusedPastesChangeNothing)
{
    auto m = tariff('G');
    auto v = open(*m);
    ASSERT_TRUE(v);
    const CString before = m->getValueString();
    struct Case {
        const char* what;
        bool hasText;
        std::string text;
        // As many answers as boxes expected; the loop checks that the two numbers agree.
        std::vector<int> answers;
        const char* last; // the last box's text
    } const cases[] = {
        {"an empty clipboard", false, "", {MessageBoxA::AnswerOk, MessageBoxA::AnswerOk}, "Data not valid"},
        {"garbage", true, "<TOU><unclosed>", {MessageBoxA::AnswerOk, MessageBoxA::AnswerOk}, "Data not valid"},
        {"an entity", true, "<!DOCTYPE TOU [<!ENTITY x 'y'>]><TOU>&x;</TOU>",
         {MessageBoxA::AnswerOk, MessageBoxA::AnswerOk}, "Data not valid"},
        {"the first question cancelled", true, withSeasons(2), {MessageBoxA::AnswerCancel}, "overwrites"},
        {"too many seasons, cancelled", true, withSeasons(20), {MessageBoxA::AnswerOk, MessageBoxA::AnswerCancel},
         "Seasons: "},
    };
    // All cases run on one open form. As each must leave it unchanged, the text read at the start
    // stays valid for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clipboard.hasText = c.hasText;
        clipboard.text = c.text;
        test::MessageBoxScript boxes(c.answers);
        press(*v, TouDlg::kPasteId);
        ASSERT_EQ(boxes.requests().size(), c.answers.size());
        EXPECT_NE(boxes.requests().back().text.find(c.last), std::string::npos) << boxes.requests().back().text;
        EXPECT_EQ(m->getValueString(), before);
        EXPECT_EQ(v->getValueString(), before);
        EXPECT_TRUE(told(*v) == 0);
    }
}

TEST_F(TouDlgTest, AnOversizedPasteShowsTheCountsAndLoadsTrimmedAfterOk)
{
    auto m = tariff('G');
    auto v = open(*m);
    ASSERT_TRUE(v);
    clipboard.hasText = true;
    clipboard.text = withSeasons(20);
    const int limit = v->getTOUData().getSeasonLimit();
    // The test makes sense only if 20 seasons are too many for this meter.
    ASSERT_GT(20, limit);
    test::MessageBoxScript boxes({MessageBoxA::AnswerOk, MessageBoxA::AnswerOk});
    press(*v, TouDlg::kPasteId);
    ASSERT_EQ(boxes.requests().size(), 2u);
    // The box states how many seasons are too many, not how many there are: a limit of 12 would
    // give 8. The line break at the end keeps 8 from matching 80.
    EXPECT_NE(boxes.requests()[1].text.find("Seasons: " + std::to_string(20 - limit) + "\n"), std::string::npos)
        << boxes.requests()[1].text;
    EXPECT_NE(boxes.requests()[1].text.find("DayTables: 0"), std::string::npos);
    EXPECT_EQ(v->getSeasonTablesDlg().getSeasonTable(true).count, limit);
    // One row more than seasons, for the header.
    EXPECT_EQ(seasonList(*v).model().rowCount(), limit + 1);
    EXPECT_EQ(told(*v), 0u);
    EXPECT_TRUE(v->isModified());
}

TEST_F(TouDlgTest, AReadOnlyFormCopiesButDoesNotPaste)
{
    auto m = tariff('G');
    auto v = open(*m);
    ASSERT_TRUE(v);
    v->setAllReadOnly();
    test::pump();
    EXPECT_FALSE(item(*v, TouDlg::kPasteId).isEnabled());
    ASSERT_TRUE(item(*v, TouDlg::kCopyId).isEnabled());
    // Emptied first, so that the text found below can come from this copy alone.
    clipboard = {};
    press(*v, TouDlg::kCopyId);
    EXPECT_TRUE(clipboard.hasText);
    EXPECT_NE(clipboard.text.find("<TOU"), std::string::npos);
    // No answers are scripted: pressing the disabled button must not even ask whether to
    // overwrite.
    test::MessageBoxScript none({});
    press(*v, TouDlg::kPasteId);
    EXPECT_TRUE(none.requests().empty());
}

TEST_F(TouDlgTest, TheSameTextTwiceDoesNotReloadTheTables)
{
    auto m = tariff('G');
    auto v = open(*m);
    ASSERT_TRUE(v);
    const CString two = withSeasons(2).c_str();
    v->setValueString(two);
    // Two seasons and the header.
    ASSERT_EQ(seasonList(*v).model().rowCount(), 3);
    // Selecting the second season leaves a trace that a reload would wipe out, since loading sets
    // the selection back to 0.
    clickCell(seasonList(*v), 2, 0);
    SeasonTableData& seasons = v->getSeasonTablesDlg().getSeasonTable(true);
    ASSERT_EQ(seasons.selected, 1);
    // Hands the form its own current text, which must be recognised as nothing new.
    v->setValueString(v->getValueString());
    EXPECT_EQ(seasons.selected, 1) << "no reload";
    v->setValueString(withSeasons(3).c_str());
    EXPECT_EQ(seasons.count, 3);
    EXPECT_EQ(seasons.selected, 0) << "a new text loads";
}

TEST_F(TouDlgTest, EnterCommitsTheSwitchingTimeBeingTyped)
{
    auto m = tariff('G');
    auto v = open(*m);
    ASSERT_TRUE(v);
    DayTableDlg& days = v->getDayTableDlg();
    // Has to be in place before the add button is clicked, because the dialog it opens is modal
    // and is closed by this handler.
    test::ModalScript ok([](Dialog& d) { test::click(*d.getItem(IDOK), {4, 4}); });
    test::click(*days.getItem(DayTableDlg::kAddId), {4, 4});
    test::pump();
    Grid& list = dayList(*v);
    // The header, the midnight entry and the one just added, which is selected next by its row
    // number 2.
    ASSERT_EQ(list.model().rowCount(), 3);
    clickCell(list, 2, 0);
    auto& time = *days.getItemAs<ComboBox>(DayTableDlg::kTimeId);
    // Adding the row may have been reported already; from here on just the typed time counts.
    pane.seen.clear();
    test::click(time, {4, 4});
    test::key(time, 'A', MOD_CONTROL);
    // Typed without a colon over the selected old time; the form is expected to turn 0730 into
    // 07:30.
    test::type(time, "0730");
    test::key(time, VK_RETURN);
    test::pump();
    EXPECT_TRUE(days.isVisible()) << "Enter is the form's, the dialog stays";
    EXPECT_NE(std::string(m->getValueString().GetString()).find("FROM='07:30'"), std::string::npos)
        << m->getValueString().GetString();
    // Taking the value on Enter must not report it a second time.
    EXPECT_EQ(told(*v), 1u);
}

} // namespace
