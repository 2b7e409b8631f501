#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "viewmodelcat/resourcemodelbased/communication/CommunicationTimeModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

// Year, month, day of month, day of week, hour and minute; seconds 0.
std::string at(const char* date, int hour, int minute)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%02X%02X00008000FF", date, hour, minute);
    return text;
}

class CommunicationTimeModelTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        std::setlocale(LC_TIME, "C");
    }
    std::unique_ptr<CommunicationTimeModel> window(const char* specification = "Window")
    {
        return make<CommunicationTimeModel>("CTW01.StartTime.0!CTW01.EndTime.0", specification);
    }
    void times(const std::string& start, const std::string& end)
    {
        setText("CTW01.StartTime.0", start.c_str());
        setText("CTW01.EndTime.0", end.c_str());
    }
    std::string stored() { return textOf("CTW01.StartTime.0") + "|" + textOf("CTW01.EndTime.0"); }
};

TEST_F(CommunicationTimeModelTest, ABrokenWindowReadsAsTheDefaultAndIsStoredOnPreparation)
{
    times("FFFF", "");
    const auto model = window();
    EXPECT_EQ(model->viewTypeCode(), 301);
    EXPECT_EQ(model->getValueString(), CommunicationTimeModel::kDefaultPattern);
    EXPECT_EQ(stored(), "FFFF|") << "reading writes nothing";
    EXPECT_TRUE(model->isEnabled());
    EXPECT_EQ(stored(), "FFFF|");
    model->prepare(true);
    EXPECT_EQ(stored(), CommunicationTimeModel::kDefaultPattern);
    EXPECT_EQ(model->printText(), "Window\n\tCommunication Time\n\t\tStart Time\t00:00\n\t\tEnd Time\t00:00\n"
                                  "\t\tDuration\t00 h 00 m\n\tRecurrence Pattern\t\tdaily");
    EXPECT_EQ(model->getOneLineText(), "Start Time: 00:00 - End Time: 00:00 - daily");
}

TEST_F(CommunicationTimeModelTest, UnitsTurnDefaultOrTcpWindowsInactive)
{
    struct Case {
        const char* specification;
        const char* configuration;
        const char* version;
        bool inactive;
    } const cases[] = {
        {"Window", "D2R1", "D85", true},         {"Window", "D2R1", "D75", false},
        {"Window|TYPE=tcp", "D2R1xxT", "D75", false}, {"Window|TYPE=tcp", "D2R1xxS", "D75", true},
        {"TYPE=TCP|Window", "E2R1xxT", "D75", true},
    };
    for (const Case& c : cases) {
        setText("CFG02.ConfigurationId.0", c.configuration);
        setText("CFG02.SoftwareVersion.0", c.version);
        meter(classic());
        times(at("FFFFFFFFFF", 0, 0), at("FFFFFFFFFF", 0, 0));
        const auto model = window(c.specification);
        EXPECT_EQ(model->title(), "Window");
        EXPECT_EQ(model->isTcpWindow(), CString(c.specification).Find("TYPE") >= 0);
        model->prepare(true);
        EXPECT_EQ(stored(), c.inactive ? CommunicationTimeModel::kInactivePattern
                                       : CommunicationTimeModel::kDefaultPattern)
            << c.specification << " " << c.configuration << " " << c.version;
    }
}

TEST_F(CommunicationTimeModelTest, DurationSpansMidnightAndOutOfRangeTimesGiveNone)
{
    struct Case {
        int startHour, startMinute, endHour, endMinute;
        const char* duration;
    } const cases[] = {
        {22, 0, 2, 0, "04 h 00 m"}, {8, 30, 17, 0, "08 h 30 m"}, {12, 0, 12, 0, "00 h 00 m"},
        {24, 0, 2, 0, ""},          {8, 60, 9, 0, ""},           {8, 0, 0xFF, 0, ""},
    };
    for (const Case& c : cases) {
        times(at("FFFFFFFFFF", c.startHour, c.startMinute), at("FFFFFFFFFF", c.endHour, c.endMinute));
        const CString print = window()->printText();
        EXPECT_NE(print.Find(CString("\t\tDuration\t") + c.duration + "\n"), -1) << print.GetString();
    }
}

TEST_F(CommunicationTimeModelTest, RecurrenceFollowsTheStartsDayFields)
{
    struct Case {
        const char* date;
        const char* printed;
        const char* oneLine;
    } const cases[] = {
        {"FFFFFFFEFF", "\n\t\tMonthly Day:\tLast of every month", "Monthly Day: Last"},
        {"FFFFFFFDFF", "\n\t\tMonthly Day:\t2nd last of every month", "Monthly Day: 2nd last"},
        {"FFFFFF01FF", "\n\t\tMonthly Day:\tfirst of every month", "Monthly Day: first"},
        {"FFFFFF0FFF", "\n\t\tMonthly Day:\t15 of every month", "Monthly Day: 15"},
        {"FFFFFFFF03", "\n\t\tweekly\tevery week on: Wednesday", "weekly every week on: Wednesday"},
        {"FFFFFF0F07", "\n\t\tweekly\tevery week on: Sunday", "weekly every week on: Sunday"},
    };
    for (const Case& c : cases) {
        times(at(c.date, 22, 0), at("FFFFFFFFFF", 2, 0));
        const auto model = window();
        const CString print = model->printText();
        EXPECT_EQ(print.Mid(print.Find("Recurrence Pattern") + 18), c.printed) << c.date;
        EXPECT_EQ(model->getOneLineText(), CString("Start Time: 22:00 - End Time: 02:00 - ") + c.oneLine) << c.date;
    }
}

} // namespace
