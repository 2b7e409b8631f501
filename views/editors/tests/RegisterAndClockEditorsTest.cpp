/*
 * Drives four value editors in a test host window: each text goes in through setValueText and is
 * compared with what getValueText composes and what the controls show. The register editors join
 * six fields with bars and pad the missing ones, while the manual clock splits a 12-octet
 * hexadecimal date-time between a date field and a time field and composes it again. Each test has
 * make create its editors in the host before it sets a text.
 */
#include <gtest/gtest.h>

#include "ui/DateField.h"
#include "ui/testing/UiTest.h"
#include "views/editors/DtsDateTimeManualSubDlg.h"
#include "views/editors/RegisterValueData.h"
#include "views/editors/RegisterValueDemand.h"
#include "views/editors/RegisterValueExtended.h"
#include "views/tests/ControlsFixture.h"

using namespace ui;

namespace {

class RegisterAndClockEditorsTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        host({}, 300, 200);
    }
    void make(SubDlgView& editor)
    {
        // A failed creation leaves make here, so show is not called on an editor without a window.
        ASSERT_TRUE(editor.createIn(&m_host));
        editor.show();
        test::pump();
    }
    static DateField& field(DtsDateTimeManualSubDlg& e, int id) { return *e.getItemAs<DateField>(id); }
};

TEST_F(RegisterAndClockEditorsTest, RegisterEditorsComposeWhatTheyShow)
{
    RegisterValueData plain;
    RegisterValueExtended extended;
    RegisterValueDemand demand;
    make(plain);
    make(extended);
    make(demand);
    struct Case {
        // A reference: cases that name the same editor share one object, so each text must replace
        // all that the one before it left.
        SubDlgView& editor;
        const char* text;
        // Six fields take five bars, so "5 kW|01.02.2024" comes back with four bars after the
        // date.
        const char* composed;
        int labelId;
        const char* shown;
    } cases[] = {
        {plain, "12.3 kW|||||", "12.3 kW|||||", RegisterValueData::kValueId, "12.3 kW"},
        {plain, "", "|||||", RegisterValueData::kValueId, ""},
        // The value's row is contiguous: a leading empty field does not hide it.
        {plain, "|7 kWh||||", "7 kWh|||||", RegisterValueData::kValueId, "7 kWh"},
        {extended, "5 kW|01.02.2024", "5 kW|01.02.2024||||", RegisterValueExtended::kCaptureTimeId, "01.02.2024"},
        {extended, "|01.02.2024||||", "|01.02.2024||||", RegisterValueExtended::kCaptureTimeId, "01.02.2024"},
        {demand, "1|2|3|4|5|6", "1|2|3|4|5|6", RegisterValueDemand::kLastAverageId, "3"},
        {demand, "1||3|||6", "1||3|||6", RegisterValueDemand::kSubintervalsId, "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.editor.setValueText(c.text);
        EXPECT_EQ(c.editor.getValueText(), c.composed);
        EXPECT_EQ(c.editor.getItemText(c.labelId), c.shown);
    }
}

TEST_F(RegisterAndClockEditorsTest, TheManualClockTakesTheDateFromOneFieldAndTheTimeFromTheOther)
{
    DtsDateTimeManualSubDlg e;
    make(e);
    struct Case {
        const char* text;
        const char* composed;
    } cases[] = {
        {"07E80305020E1E00FF8000FF", "07E80305020E1E00FF8000FF"},
        // Day of week recomputed; hundredths, deviation and status unspecified.
        {"07E80305FF0E1E0000800000", "07E80305020E1E00FF8000FF"},
        {"07EF0C1F0317253BFF8000FF", "07EF0C1F0317253BFF8000FF"},
        {"08330101FF000000FF8000FF", "0833010104000000FF8000FF"},
    };
    // Two digits make an octet: 07E8 03 05 02 0E 1E 00 reads 2024, March, 5, weekday 2 (Tuesday),
    // 14:30:00. In the last case 1 January 2099 comes with weekday FF and gets 04, a Thursday.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        e.setValueText(c.text);
        EXPECT_EQ(e.getValueText(), c.composed);
    }
    e.setValueText("07E80305020E1E00FF8000FF");
    // The time parts are zero here because 14:30 is held by the time field alone.
    EXPECT_EQ(field(e, DtsDateTimeManualSubDlg::kDateId).getValue(), (DateTime {2024, 3, 5, 0, 0, 0}));
    EXPECT_EQ(field(e, DtsDateTimeManualSubDlg::kTimeId).getValue().hour, 14);
    EXPECT_EQ(field(e, DtsDateTimeManualSubDlg::kTimeId).getValue().minute, 30);
}

TEST_F(RegisterAndClockEditorsTest, AnUnspecifiedDateShowsAsNoDateAndTheRangeEndsIn2099)
{
    DtsDateTimeManualSubDlg e;
    make(e);
    // A date of all FF, a text that stops after the year, and 31 December 1999, a year below the
    // range.
    for (const char* text : {"FFFFFFFFFF0E1E00FF8000FF", "07E8", "07CF0C1F05000000FF8000FF"}) {
        SCOPED_TRACE(text);
        e.setValueText(text);
        EXPECT_FALSE(field(e, DtsDateTimeManualSubDlg::kDateId).hasValue());
        // Year, month, day and weekday are five octets, so ten digits.
        EXPECT_EQ(e.getValueText().Left(10), "FFFFFFFFFF");
    }
    DateField& date = field(e, DtsDateTimeManualSubDlg::kDateId);
    // The last text left the field without a date, so it gets one back before values are set.
    date.setHasValue(true);
    EXPECT_TRUE(date.setValue({2099, 12, 31, 0, 0, 0}));
    EXPECT_EQ(date.getValue().year, 2099);
    date.setValue({1999, 12, 31, 0, 0, 0});
    // Holds both if 1999 is refused and 2099 stays, and if the date is moved up into the range.
    EXPECT_GE(date.getValue().year, 2000);
}

} // namespace
