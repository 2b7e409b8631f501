// The load-profile view driven as a user drives it: the choice of what the
// next read fetches, the grid, and what reaches the model.
#include <gtest/gtest.h>

#include "views/profiles/LoadProfileView.h"

#include "base/JalaliCalendar.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "views/controls/FieldNote.h"
#include "views/editors/IDStringEntryDlg.h"
#include "views/profiles/tests/ProfileViewFixture.h"

namespace {

class LoadProfileViewTest : public ProfileViewFixture {
protected:
    void clearDays(LoadProfileView& v)
    {
        ui::test::key(*v.daysEdit(), ui::VK_END);
        for (int i = 0; i < 4; ++i)
            ui::test::key(*v.daysEdit(), ui::VK_BACK);
    }
    // The check box of a Gregorian date field sits at its left end.
    static void tick(ui::DateField& field) { ui::test::click(field, {6, field.getClientRect().height() / 2}); }
};

} // namespace

TEST_F(LoadProfileViewTest, ShowsTheProfileAndTheChoiceOfTheLastRead)
{
    standardProfile();
    LoadProfileView& v = showLoadProfile();
    ASSERT_TRUE(v.isGregorian());
    EXPECT_FALSE(v.isBlockVariant());
    EXPECT_EQ(v.blockEdit(), nullptr);
    EXPECT_EQ(v.radio(0)->getText(), "Read complete profile");
    EXPECT_EQ(v.radio(1)->getCheck(), ui::BST_CHECKED);
    // 8 March 00:00:01 to noon of 14 March: six whole days, the seventh begun.
    EXPECT_EQ(ui::test::shownText(*v.daysEdit()), "7");
    EXPECT_FALSE(v.daysEdit()->isReadOnly());
    // Pickers of the other choices show no value.
    EXPECT_FALSE(v.singleDate()->hasValue());
    EXPECT_FALSE(v.fromDate()->hasValue());
    EXPECT_FALSE(v.untilTime()->hasValue());

    const ui::GridModel& g = v.grid()->model();
    ASSERT_EQ(g.rowCount(), 4);
    ASSERT_EQ(g.colCount(), 6);
    EXPECT_EQ(g.text(0, 0), "Time");
    EXPECT_EQ(g.text(0, 1), "EdisStatus0");
    EXPECT_EQ(g.text(1, 0), "13.03.2024 10:00:00");
    EXPECT_EQ(g.text(1, 1), "1");
    EXPECT_EQ(g.text(3, 4), "-5");
    EXPECT_EQ(g.fixedRows(), 1);
    // Widths by the kind of the column: clock, bit columns, numbers.
    EXPECT_EQ(g.colWidth(0), 140);
    EXPECT_EQ(g.colWidth(1), 20);
    EXPECT_EQ(g.colWidth(4), 70);
    // Active headers carry the active colour; the inactive energy column
    // its grey, the bit columns of the status group the first group shade.
    EXPECT_EQ(g.cell(0, 0).background, ProfileView::kActiveColour);
    EXPECT_EQ(g.cell(0, 5).background, (ui::Color{192, 192, 192, 255}));
    EXPECT_EQ(v.headerShade(2), 140);
    EXPECT_FALSE(v.noticeLine()->isVisible());
    EXPECT_FALSE(v.isModified()) << v.getValueString() << "\n" << v.getOriginalValue();
    // Data rows do not make a change; the header row does.
    v.grid()->model().setText(2, 4, "99");
    EXPECT_FALSE(v.isModified());
    v.grid()->model().setText(0, 4, "P-");
    EXPECT_TRUE(v.isModified());
}

TEST_F(LoadProfileViewTest, ReadLastSendsTheDaysTyped)
{
    standardProfile();
    member<MorivaUInt8>(buffer(), "Selection")->setValue(1);
    LoadProfileView& v = showLoadProfile();
    EXPECT_EQ(v.radio(0)->getCheck(), ui::BST_CHECKED);
    EXPECT_TRUE(v.daysEdit()->isReadOnly());

    ui::test::click(*v.radio(1));
    ui::test::pump();
    EXPECT_EQ(v.radio(1)->getCheck(), ui::BST_CHECKED);
    EXPECT_TRUE(v.daysEdit()->hasFocus());
    EXPECT_EQ(selection(), 2u);

    clearDays(v);
    ui::test::type(*v.daysEdit(), "3");
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(*v.daysEdit()), "3");
    // Tomorrow minus three days: the last three days up to today.
    EXPECT_EQ(from(), "1:0:0:12:3:2024:1:1");
    EXPECT_EQ(until(), "0:0:0:15:3:2024:1:1");

    // Other keys act as in any edit: the caret moves, nothing is typed.
    ui::test::key(*v.daysEdit(), ui::VK_LEFT);
    ui::test::type(*v.daysEdit(), "1");
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(*v.daysEdit()), "13");
    EXPECT_EQ(from(), "1:0:0:2:3:2024:1:1");
    // Letters are no days.
    ui::test::type(*v.daysEdit(), "x");
    EXPECT_EQ(ui::test::shownText(*v.daysEdit()), "13");
}

// The days are judged whole when their field is left: a number pasted
// beyond the range's three digits, or none at all, is refused beside the
// field with the range, in place of being cut to three digits; the field
// shows the days taken last and the read asks for them meanwhile.
TEST_F(LoadProfileViewTest, DaysPastedBeyondTheRangeAreRefusedBesideTheField)
{
    standardProfile();
    LoadProfileView& v = showLoadProfile();
    ASSERT_EQ(ui::test::shownText(*v.daysEdit()), "7");
    const struct {
        const char* pasted;
        const char* words; // null: taken
        const char* shown; // afterwards
        const char* from;
    } cases[] = {
        {"1234", "\"1234\" is not taken: enter a whole number from 1 to 999.", "7", "1:0:0:8:3:2024:1:1"},
        {"0", "\"0\" is not taken: enter a whole number from 1 to 999.", "7", "1:0:0:8:3:2024:1:1"},
        {"", "A number is needed: enter a whole number from 1 to 999.", "7", "1:0:0:8:3:2024:1:1"},
        {"999", nullptr, "999", "1:0:0:20:6:2021:1:1"},
        {"0012", nullptr, "12", "1:0:0:3:3:2024:1:1"},
        {"1000", "\"1000\" is not taken: enter a whole number from 1 to 999.", "12", "1:0:0:3:3:2024:1:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        const int writes = m_pane.writes;
        pasteOver(*v.daysEdit(), c.pasted);
        ui::test::pump();
        EXPECT_EQ(ui::test::shownText(*v.daysEdit()), c.pasted) << "the field holds what was pasted whole";
        if (c.words)
            EXPECT_EQ(m_pane.writes, writes) << "refused days are nothing to write";
        focusAway();
        EXPECT_EQ(ui::test::shownText(*v.daysEdit()), c.shown);
        EXPECT_EQ(from(), c.from);
        if (!c.words) {
            EXPECT_TRUE(v.daysNote() == nullptr || !v.daysNote()->isVisible());
            continue;
        }
        ASSERT_NE(v.daysNote(), nullptr);
        EXPECT_TRUE(v.daysNote()->isVisible());
        EXPECT_EQ(ui::test::shownText(*v.daysNote()), c.words);
    }
}

TEST_F(LoadProfileViewTest, TypingSevenAsksForAWeekAndKeypadCodesAreDigits)
{
    standardProfile();
    LoadProfileView& v = showLoadProfile();
    ui::test::click(*v.daysEdit());
    clearDays(v);
    ui::test::type(*v.daysEdit(), "7");
    ui::test::pump();
    EXPECT_EQ(from(), "1:0:0:8:3:2024:1:1");
    EXPECT_EQ(m_pane.views.size(), 1u);
    const int writes = m_pane.writes;

    // The key code of keypad 5 enters "5" and tells the pane.
    clearDays(v);
    ui::KeyEvent keypad;
    keypad.key = 101;
    v.daysEdit()->onKey(keypad);
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(*v.daysEdit()), "5");
    EXPECT_GT(m_pane.writes, writes);
    EXPECT_EQ(from(), "1:0:0:10:3:2024:1:1");
}

TEST_F(LoadProfileViewTest, RangePickersSelectTheRangeAndKeepTheirValues)
{
    standardProfile();
    LoadProfileView& v = showLoadProfile();
    // Ticking the from date of the range picks the range; all four
    // pickers get their values.
    tick(*v.fromDate());
    ui::test::pump();
    EXPECT_EQ(v.radio(3)->getCheck(), ui::BST_CHECKED);
    EXPECT_TRUE(v.fromDate()->hasValue());
    EXPECT_TRUE(v.untilDate()->hasValue());
    EXPECT_TRUE(v.fromTime()->hasValue());
    EXPECT_FALSE(v.singleDate()->hasValue());
    EXPECT_TRUE(v.daysEdit()->isReadOnly());
    EXPECT_EQ(selection(), 4u);
    // The range pickers were given the model's dates.
    EXPECT_EQ(from(), "1:0:0:8:3:2024:1:1");
    EXPECT_EQ(until(), "0:0:0:15:3:2024:1:1");

    // One hour later on the from time (the hour field has the caret).
    ui::test::click(*v.fromTime(), {30, 10});
    ui::test::key(*v.fromTime(), ui::VK_HOME);
    ui::test::key(*v.fromTime(), ui::VK_UP);
    ui::test::pump();
    EXPECT_EQ(from(), "1:0:1:8:3:2024:1:1");

    // Back to a single start date: the range pickers lose their values,
    // and get them back when the range is chosen again.
    tick(*v.singleDate());
    ui::test::pump();
    EXPECT_EQ(v.radio(2)->getCheck(), ui::BST_CHECKED);
    EXPECT_EQ(selection(), 3u);
    EXPECT_FALSE(v.fromDate()->hasValue());
    EXPECT_EQ(from(), "1:0:0:8:3:2024:1:1");
    // The range pickers follow the start date the model was given.
    ui::test::click(*v.radio(3));
    ui::test::pump();
    EXPECT_TRUE(v.fromTime()->hasValue());
    EXPECT_EQ(v.fromTime()->getValue().second, 1);
    EXPECT_EQ(from(), "1:0:0:8:3:2024:1:1");
}

TEST_F(LoadProfileViewTest, ApplyingTheViewKeepsEveryActiveFlag)
{
    standardProfile();
    LoadProfileView& v = showLoadProfile();
    const bool before[4] = {isActive(0), isActive(1), isActive(2), isActive(3)};
    ASSERT_FALSE(before[3]);
    ui::test::click(*v.radio(0));
    ui::test::pump();
    ASSERT_GT(m_pane.writes, 0);
    EXPECT_EQ(selection(), 1u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(isActive(i), before[i]) << i;
    // The same after the grid was built anew from a second read.
    row({stamp(2024, 3, 13, 10, 45), number<MorivaUInt32>(0u), number<MorivaInt32>(1), number<MorivaUInt32>(1011u)});
    dataArray()->notify();
    ui::test::pump();
    ASSERT_EQ(v.grid()->model().rowCount(), 5);
    ui::test::click(*v.radio(1));
    ui::test::pump();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(isActive(i), before[i]) << i;
}

TEST_F(LoadProfileViewTest, VariantRulesFromFirmwareDeviceIdAndBlockKind)
{
    struct Case {
        const char* kind;
        const char* firmware;
        const char* deviceId;
        bool middleShown;
        bool middleEnabled;
        bool firstEnabled;
        bool block;
    };
    const Case cases[] = {
        {"LoadProfileModel", "", "", true, true, true, false},
        {"LoadProfileModel", "I03", "", false, true, true, false},
        {"LoadProfileModel", "", "BR", true, false, true, false},
        {"LoadProfileModel", "", "PR", true, true, false, false},
        {"IECProfileModelB", "", "", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.firmware + " " + c.deviceId);
        standardProfile();
        dd->setFirmwareVersion(c.firmware);
        member<MorivaVisibleString>(buffer(), "DLMSDeviceID")->setValue(c.deviceId);
        member<MorivaUInt32>(buffer(), "BlockSize")->setValue(64);
        LoadProfileView& v = showLoadProfile(c.kind);
        EXPECT_EQ(v.isBlockVariant(), c.block);
        EXPECT_EQ(v.getChild(2)->isVisible(), c.middleShown);
        EXPECT_EQ(v.getChild(12)->isVisible(), c.middleShown);
        EXPECT_EQ(v.getChild(8)->isEnabled(), c.middleEnabled);
        EXPECT_EQ(v.radio(0)->isEnabled(), c.firstEnabled);
        const bool onlyFirst = !c.middleShown || !c.middleEnabled;
        EXPECT_EQ(v.radio(0)->getCheck() == ui::BST_CHECKED, onlyFirst);
        EXPECT_EQ(v.radio(1)->getCheck() == ui::BST_CHECKED, !onlyFirst);
        if (c.block) {
            ASSERT_NE(v.blockEdit(), nullptr);
            EXPECT_EQ(ui::test::shownText(*v.blockEdit()), "64");
            ui::test::click(*v.blockEdit());
            ui::test::key(*v.blockEdit(), ui::VK_END);
            ui::test::type(*v.blockEdit(), "0");
            ui::test::click(*v.radio(0));
            ui::test::pump();
            EXPECT_EQ(member<MorivaUInt32>(buffer(), "BlockSize")->getValue(), 640u);
        }
        m_pane.views.clear();
        m_views.clear();
        headerArray()->resetValue();
        dataArray()->resetValue();
        dd->setFirmwareVersion("");
    }
}

TEST_F(LoadProfileViewTest, JalaliReadLastEndsToday)
{
    standardProfile();
    dd->getFileInfo().setValue("CalendarBase", "Jalaali");
    build({viewRecord("LoadProfileModel", 10, "LDP01.ProfileData", "Load profile")});
    auto* model = dynamic_cast<ProfileModel*>(node(10));
    ASSERT_NE(model, nullptr);
    ASSERT_FALSE(model->isGregorian(true));
    LoadProfileView& v = show<LoadProfileView>(10);
    ASSERT_FALSE(v.isGregorian());
    ASSERT_NE(v.jalaliSingle(), nullptr);

    ui::test::click(*v.daysEdit());
    clearDays(v);
    ui::test::type(*v.daysEdit(), "7");
    ui::test::pump();
    // 14 March 2024 is 24 Esfand 1402: seven days from 18 Esfand.
    JalaliCalendar today;
    today.setFromOleDate(COleDateTime(2024, 3, 14, 0, 0, 0).m_dt, COleDateTime::valid);
    ASSERT_EQ(today.getDay(), 24);
    EXPECT_EQ(selection(), 2u);
    EXPECT_EQ(from(), "1:0:0:18:12:1402:1:1");
    EXPECT_EQ(until(), "0:0:0:25:12:1402:1:1");
    EXPECT_EQ(ui::test::shownText(*v.daysEdit()), "7");
}

TEST_F(LoadProfileViewTest, AFailedRowBuildIsShownNotAnEmptyProfile)
{
    standardProfile();
    row({stamp(2024, 3, 13, 10, 45), number<MorivaUInt32>(0u), octets({1, 2}), number<MorivaUInt32>(1u)});
    LoadProfileView& v = showLoadProfile();
    EXPECT_EQ(v.grid()->model().rowCount(), 1);
    ASSERT_TRUE(v.noticeLine()->isVisible());
    EXPECT_NE(v.noticeLine()->getText().find("could not be built"), std::string::npos) << v.noticeLine()->getText();
}

TEST_F(LoadProfileViewTest, LongFillShowsProgressAndCanBeCancelled)
{
    member<MorivaUInt32>(buffer(), "CapturePeriod")->setValue(900);
    capture({0, 0, 1, 0, 0, 0xFF}, 2, "Time");
    capture({1, 0, 1, 8, 0, 0xFF}, 2, "A+");
    {
        // As a read fills a buffer: one pass of the array's flags, not one a row.
        const MorivaArray::AppendBatch batch(*dataArray());
        for (int i = 0; i < 2600; ++i)
            row({stamp(2024, 1 + i / 2400, 1 + i / 96 % 25, i / 4 % 24, i % 4 * 15), number<MorivaUInt32>(static_cast<std::uint32_t>(i))});
    }
    bool shown = false;
    pressCancelWhenAsked(shown);
    LoadProfileView& v = showLoadProfile();
    EXPECT_TRUE(shown);
    EXPECT_EQ(StatusDialog::getInstance(false, false), nullptr);
    EXPECT_EQ(v.grid()->model().rowCount(), 1000);
    ASSERT_TRUE(v.noticeLine()->isVisible());
    EXPECT_EQ(v.noticeLine()->getText(), "Cancelled: 999 of 2600 profile entries shown.");
}

// In the IEC profile's view (code 25) a click on a column header opens the
// column operations for the captured value under it, also on the bit
// columns of a status value.
TEST_F(LoadProfileViewTest, AHeaderClickRenamesOrInsertsTheCapturedValue)
{
    standardProfile();
    LoadProfileView& v = showLoadProfile("IECProfileModel");
    ASSERT_EQ(v.viewTypeCode(), LoadProfileGridCtrl::kLoadProfileViewCode);
    LoadProfileGridCtrl& grid = *v.grid();
    const auto clickHeader = [&grid](int col) {
        ui::test::click(grid, grid.getCellRect(0, col).center());
        ui::test::pump();
    };
    const auto name = [this](int entry, const char* part) {
        return member<MorivaVisibleString>(headerArray()->getElement(entry), part)->getValue();
    };
    std::string offered;
    {
        ui::test::ModalScript script([&offered](ui::Dialog& d) {
            EXPECT_EQ(d.getText(), "Load Profile Column Operations");
            ui::Window& edit = *d.getItem(IDStringEntryDlg::kEditId);
            offered = ui::test::shownText(edit);
            edit.setFocus();
            ui::test::key(edit, 'A', ui::MOD_CONTROL);
            ui::test::type(edit, "1.5.0");
            ui::test::click(*d.getItem(IDStringEntryDlg::kSetNameId));
        });
        clickHeader(4);
        EXPECT_EQ(script.runs(), 1);
    }
    EXPECT_EQ(offered, "P+");
    EXPECT_EQ(name(2, "VisibleName"), "1.5.0");
    EXPECT_EQ(name(2, "IdString"), "1.5.0");
    EXPECT_EQ(dataArray()->getValueCount(), 3) << "renaming keeps the entries";

    // The second bit of the status value: inserting asks first, as the
    // profile holds entries, and then discards them.
    std::vector<std::string> asked;
    {
        ui::test::ModalScript script(
            [&asked, &offered](ui::Dialog& d) {
                asked.push_back(d.getText());
                if (d.getTemplateId() == IDStringEntryDlg::kTemplateId) {
                    offered = ui::test::shownText(*d.getItem(IDStringEntryDlg::kEditId));
                    ui::test::click(*d.getItem(IDStringEntryDlg::kInsertId));
                } else {
                    ui::test::click(*d.getItem(ui::IDOK));
                }
            },
            2);
        clickHeader(2);
        EXPECT_EQ(script.runs(), 2);
    }
    EXPECT_EQ(offered, "Status");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "Warning");
    ASSERT_EQ(headerArray()->getValueCount(), 5);
    EXPECT_EQ(name(1, "VisibleName"), "New_Column");
    EXPECT_EQ(name(2, "VisibleName"), "Status");
    EXPECT_EQ(dataArray()->getValueCount(), 0);
}

TEST_F(LoadProfileViewTest, GridPicture)
{
    standardProfile();
    LoadProfileView& v = showLoadProfile();
    v.grid()->resize({420, 200});
    ui::test::pump();
    ui::test::expectMatchesReference(*v.grid(), "load_profile_grid");
}
