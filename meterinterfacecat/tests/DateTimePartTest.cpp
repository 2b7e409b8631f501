#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "base/StringList.h"
#include "base/tests/HintRecorder.h"
#include "meterinterfacecat/morivacat/DateTimeParts.h"
#include "meterinterfacecat/morivacat/DateTimePicker.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/tests/CompositeTestSupport.h"
#include "meterinterfacecat/tests/PartTestSupport.h"

namespace {

class FakePicker : public DateTimePicker {
public:
    COleDateTime getTime() const override
    {
        if (!checked) {
            COleDateTime none;
            none.SetStatus(COleDateTime::null);
            return none;
        }
        return value;
    }
    bool setTime(const COleDateTime& time) override
    {
        ++sets;
        if (time.GetStatus() != COleDateTime::valid)
            return false;
        value = time;
        checked = true;
        return true;
    }
    void setNone() override { checked = false; }

    COleDateTime value;
    bool checked = true;
    int sets = 0;
};

int field(const CString& text, int index)
{
    return StringList(text, "|", false).getIntAt(index);
}

} // namespace

class DateTimePartTest : public PartTest {
protected:
    using Members = std::vector<std::pair<const char*, MorivaTypeDescr*>>;

    MorivaStructure* named(bool withValidity, bool withSeason)
    {
        Members members = {{"Second", t.u8}, {"Minute", t.u8}, {"Hour", t.u8},
                           {"Day", t.u8},    {"Month", t.u8},  {"Year", t.u16}};
        if (withValidity) {
            members.emplace_back("ValidDate", t.u8);
            members.emplace_back("ValidTime", t.u8);
        }
        if (withSeason)
            members.emplace_back("Season", t.u8);
        m_parts.emplace_back(new MorivaStructure(t.structure("DateTime", members), nullptr));
        return m_parts.back().get();
    }

    static int get(MorivaPart* part, const char* name)
    {
        return static_cast<int>(dynamic_cast<MorivaNumValue&>(*part->findByPath(name)).getValue64());
    }

    TestTypes t;
    std::vector<std::unique_ptr<MorivaStructure>> m_parts;
};

TEST_F(DateTimePartTest, ValueTextRoundTripsThroughANamedPart)
{
    MorivaStructure* part = named(true, true);
    HintRecorder recorder;
    part->attach(&recorder, nullptr);
    setDateTimePartsFromText("9|8|7|5|3|2024|1|0|2", part, '|', false);
    EXPECT_EQ(get(part, "Year"), 2024);
    EXPECT_EQ(get(part, "Season"), 2);
    EXPECT_EQ(recorder.ids(), std::vector<int>{-1}) << "held, then released once";
    EXPECT_EQ(dateTimePartsToText(part, '|', false), "9|8|7|5|3|2024|1|0|2");
    EXPECT_EQ(dateTimePartsToText(part, ';', true), "9;8;7;5;3;2024;1;0");

    // Eight fields set the season to 0, unless the season is left alone.
    setDateTimePartsFromText("9|8|7|5|3|2024|1|0", part, '|', true);
    EXPECT_EQ(get(part, "Season"), 2);
    setDateTimePartsFromText("9|8|7|5|3|2024|1|0", part, '|', false);
    EXPECT_EQ(get(part, "Season"), 0);

    // Missing fields read as 0.
    setDateTimePartsFromText("1|2", part, '|', false);
    EXPECT_EQ(get(part, "Hour"), 0);
    EXPECT_EQ(get(part, "Year"), 0);
}

TEST_F(DateTimePartTest, ValidityIsDerivedWithoutItsChildren)
{
    MorivaStructure* part = named(false, false);
    setDateTimePartsFromText("0|0|0|0|0|0", part, '|', false);
    EXPECT_EQ(dateTimePartsToText(part, '|', true), "0|0|0|1|1|1|1|1") << "day, month and year 0 write 1";

    setDateTimePartsFromText("255|255|255|255|255|65535", part, '|', false);
    EXPECT_EQ(dateTimePartsToText(part, '|', false), "255|255|255|255|255|65535|0|0|0");

    setDateTimePartsFromText("255|3|255|1|1|2000", part, '|', false);
    EXPECT_EQ(field(dateTimePartsToText(part, '|', true), 7), 1) << "one time field set";
}

TEST_F(DateTimePartTest, PickersFromText)
{
    FakePicker date;
    FakePicker time;
    EXPECT_FALSE(setDateTimePickersFromText("9|8|7|5|3|2024|1|1", &date, &time, '|'));
    EXPECT_EQ(date.value.GetYear(), 2024);
    EXPECT_EQ(date.value.GetDay(), 5);
    EXPECT_EQ(date.value.GetHour(), 0);
    EXPECT_EQ(time.value.GetYear(), 1899);
    EXPECT_EQ(time.value.GetMinute(), 8);
    EXPECT_TRUE(time.checked);
    EXPECT_EQ(dateTimePickersToText(&date, &time, '|'), "9|8|7|5|3|2024|1|1");

    // The same time is not set again.
    const int sets = time.sets;
    setDateTimePickersFromText("9|8|7|5|3|2024|1|1", &date, &time, '|');
    EXPECT_EQ(time.sets, sets);

    // A year above 3000 takes the current year.
    setDateTimePickersFromText("0|0|0|1|6|4000|1|1", &date, nullptr, '|');
    EXPECT_EQ(date.value.GetYear(), currentOleDateTime().GetYear());

    // 75 minutes: minute 0 and no time shown.
    setDateTimePickersFromText("0|75|10|1|1|2020|1|1", nullptr, &time, '|');
    EXPECT_EQ(time.value.GetMinute(), 0);
    EXPECT_EQ(time.value.GetHour(), 10);
    EXPECT_FALSE(time.checked);

    // validDate 0 leaves the date picker unchecked.
    EXPECT_TRUE(setDateTimePickersFromText("0|0|0|1|6|2020|0|1", &date, nullptr, '|'));
    EXPECT_FALSE(date.checked);
    EXPECT_EQ(dateTimePickersToText(&date, nullptr, '|'), "0|0|0|0|0|0|0|0");
}

TEST_F(DateTimePartTest, PickersToTextWithoutPickers)
{
    EXPECT_EQ(dateTimePickersToText(nullptr, nullptr, '|'), "0|0|0|255|255|65535|1|0");
}

TEST_F(DateTimePartTest, DisplayText)
{
    EXPECT_EQ(formatDateTimeDisplay(5, 3, 2024, 7, 8, 9, ".", ":"), "05.03.2024 07:08:09");
    EXPECT_EQ(formatDateTimeDisplay(15, 12, 7, 23, 59, 0, "/", "-"), "15/12/07 23-59-00");
    EXPECT_EQ(dateTimeStructureDisplayText(nullptr, ".", ":"), "date not valid");

    TestTypes& types = t;
    MorivaStructure indexed(types.structure("Indexed", {{"y", types.u16}, {"mo", types.u8}, {"d", types.u8},
                                                        {"h", types.u8},  {"mi", types.u8}, {"s", types.u8}}),
                            nullptr);
    dynamic_cast<MorivaUInt16&>(*indexed.getElement(0)).setValue(2024);
    dynamic_cast<MorivaUInt8&>(*indexed.getElement(1)).setValue(3);
    dynamic_cast<MorivaUInt8&>(*indexed.getElement(2)).setValue(5);
    dynamic_cast<MorivaUInt8&>(*indexed.getElement(5)).setValue(30);
    EXPECT_EQ(dateTimeStructureDisplayText(&indexed, ".", ":"), "05.03.2024 00:00:30");
}

TEST_F(DateTimePartTest, CurrentTime)
{
    EXPECT_EQ(currentDateTimeText(false, false, '|'), "255|255|255|255|255|65535|0|0|0");
    const COleDateTime now = currentOleDateTime();
    ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
    const CString text = currentDateTimeText(true, true, '|');
    EXPECT_GE(field(text, 5), now.GetYear());
    EXPECT_EQ(field(text, 6), 1);
    EXPECT_EQ(field(text, 7), 1);
    EXPECT_EQ(StringList(text, "|", false).getCount(), 9);
}
