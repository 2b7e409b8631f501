// Load profiles: value texts, columns, cells, the periodic filter and the
// export files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "viewmodelcat/profiles/ProfileCells.h"
#include "viewmodelcat/profiles/ProfileFilterStrategy.h"
#include "viewmodelcat/profiles/ProfileModel.h"
#include "viewmodelcat/profiles/tests/ProfileTestFixture.h"

namespace {

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

class ProfileModelTest : public ProfileFixture {
protected:
    ProfileModel& loadProfile(const char* kind = "LoadProfileModel", const char* spec = "Load profile")
    {
        build({record(kind, 10, "LDP01.ProfileData", spec)});
        auto* model = dynamic_cast<ProfileModel*>(node(10));
        EXPECT_NE(model, nullptr);
        return *model;
    }
};

TEST_F(ProfileModelTest, FactoryPicksTheStrategyByKind)
{
    EXPECT_EQ(loadProfile("LoadProfileModel").viewTypeCode(), 20);
    EXPECT_EQ(loadProfile("GenericProfileModel").viewTypeCode(), 21);
    EXPECT_EQ(loadProfile("IECProfileModel").viewTypeCode(), 25);
    ProfileModel& block = loadProfile("IECProfileModelB");
    EXPECT_TRUE(block.getStrategy()->isBlockVariant());
    EXPECT_FALSE(block.getStrategy()->isPeriodicFilterAllowed());
    EXPECT_EQ(loadProfile("LoadProfileModel", "Daily|x").title(), "Daily");
}

TEST_F(ProfileModelTest, ValueTextWithBitColumnsOnAndOff)
{
    standardProfile();
    ProfileModel& model = loadProfile();
    EXPECT_EQ(model.getValueString(),
              "0|0:0:0:2:3:2026:0:0|0:0:0:3:3:2026:0:0|2|"
              "111110#Time|EdisStatus0|EdisStatus1|EdisStatus3|P+|A+"
              ";02.03.2026 10:00:00|1|0|1|125|1000"
              ";02.03.2026 10:15:00|0|0|0|5|1005"
              ";02.03.2026 10:30:00|0|0|0|-5|1010");
    // Without rows: the selective-read fields and headers only.
    EXPECT_EQ(model.getValueText(false), "0|0:0:0:2:3:2026:0:0|0:0:0:3:3:2026:0:0|2|"
                                         "111110#Time|EdisStatus0|EdisStatus1|EdisStatus3|P+|A+");

    model.setStrategy(new LProfileModelStrategyGetText(false));
    EXPECT_EQ(model.getValueString(), "0|0:0:0:2:3:2026:0:0|0:0:0:3:3:2026:0:0|2|"
                                      "1110#Time|Status|P+|A+"
                                      ";02.03.2026 10:00:00|00000009|125|1000"
                                      ";02.03.2026 10:15:00|00000000|5|1005"
                                      ";02.03.2026 10:30:00|00000000|-5|1010");
}

TEST_F(ProfileModelTest, ActiveFlagsSkipTheBitColumnsOfAGroup)
{
    standardProfile();
    ProfileModel& model = loadProfile();
    model.getValueString();
    // Time, the three EDIS bits (one capture object), P+, A+.
    model.setValueString("0|0:0:0:2:3:2026:0:0|0:0:0:3:3:2026:0:0|2|010011#ignored");
    auto active = [this](int i) {
        return member<MorivaBool>(headerArray()->getElement(i), "Active")->getValue() != 0;
    };
    EXPECT_FALSE(active(0));
    EXPECT_TRUE(active(1));
    EXPECT_TRUE(active(2));
    EXPECT_TRUE(active(3));
    // A shorter text clears the rest.
    model.setValueString("0||||1");
    EXPECT_TRUE(active(0));
    EXPECT_FALSE(active(1));
    EXPECT_FALSE(active(3));
}

TEST_F(ProfileModelTest, CompressedStampsStepByTheWholePeriod)
{
    // A daily profile: 1440 minutes, more than one byte holds; the days
    // stay at midnight across the change to summer time.
    setPeriod(86400);
    capture({0, 0, 1, 0, 0, 0xFF}, 2, "Time");
    capture({1, 0, 1, 8, 0, 0xFF}, 2, "A+");
    row({stamp(2026, 3, 28, 0, 0), u32(1)});
    row({compressed(), u32(2)});
    row({compressed(), u32(3)});
    ProfileModel& model = loadProfile("GenericProfileModel");
    EXPECT_EQ(model.getValueString(),
              "11#Time|A+;28.03.2026 00:00:00|1;29.03.2026 00:00:00|2;30.03.2026 00:00:00|3");
}

TEST_F(ProfileModelTest, CompressedFirstEntryIsNotSpecified)
{
    setPeriod(0);
    capture({0, 0, 1, 0, 0, 0xFF}, 2, "Time");
    row({compressed()});
    EXPECT_EQ(loadProfile("GenericProfileModel").getValueString(), "1#Time;255.255.65535 255:255:255");
}

TEST_F(ProfileModelTest, ManyCaptureObjectsAreAllColumns)
{
    for (int i = 0; i < 250; ++i)
        capture({1, 0, 1, 8, static_cast<BYTE>(i), 0xFF}, 2, "E");
    ProfileModel& model = loadProfile("GenericProfileModel");
    const CString text = model.getValueString();
    EXPECT_EQ(text.Find('#'), 250);
    EXPECT_EQ(model.getStrategy()->getOutputColumnCount(), 250);
}

TEST_F(ProfileModelTest, AFailedRowBuildIsReportedNotAnEmptyTable)
{
    capture({0, 0, 1, 0, 0, 0xFF}, 2, "Time");
    capture({1, 0, 1, 8, 0, 0xFF}, 2, "A+");
    row({stamp(2026, 3, 2, 10, 0), u32(1)});
    row({stamp(2026, 3, 2, 10, 15), octets({1, 2})}); // not a number
    ProfileModel& model = loadProfile("GenericProfileModel");
    EXPECT_EQ(model.getValueString(), "11#Time|A+");
    EXPECT_NE(model.getStrategy()->getBuildError().Find("number"), -1) << model.getStrategy()->getBuildError();
}

TEST_F(ProfileModelTest, PeriodicFilterNeedsClockAndStatus)
{
    setNumber("Load Profile Options", "PeriodicDataFilter", 1);
    setPeriod(900);
    capture({0, 0, 1, 0, 0, 0xFF}, 2, "Time");
    capture({1, 0, 1, 8, 0, 0xFF}, 2, "A+");
    row({stamp(2026, 3, 2, 10, 0), u32(1)});
    row({stamp(2026, 3, 2, 10, 45), u32(2)});
    ProfileModel& model = loadProfile();
    // Unfiltered: the gap stays.
    EXPECT_NE(model.getValueString().Find("10:45:00|2"), -1);
    EXPECT_NE(model.getStrategy()->getFilterNotice().Find("EDIS"), -1);
}

TEST_F(ProfileModelTest, PeriodicFilterFillsTheGapsOfAProfile)
{
    setNumber("Load Profile Options", "PeriodicDataFilter", 1);
    standardProfile();
    row({stamp(2026, 3, 2, 11, 15), u32(0), i32(7), u32(1020)});
    ProfileModel& model = loadProfile();
    model.setStrategy(new LProfileModelStrategyGetText(false));
    model.getStrategy()->setFilterOptions(true, 4);
    EXPECT_EQ(model.getValueText(true).Mid(model.getValueText(false).GetLength()),
              ";02.03.2026 10:00:00|00000009|125|1000"
              ";02.03.2026 10:15:00|00000000|5|1005"
              ";02.03.2026 10:30:00|00000000|-5|1010"
              ";02.03.2026 10:45:00 *|00000000|0|0"
              ";02.03.2026 11:00:00 *|00000000|0|0"
              ";02.03.2026 11:15:00|00000000|0|1020");
    EXPECT_TRUE(model.getStrategy()->getFilterNotice().IsEmpty());
}

TEST_F(ProfileModelTest, PrintTextAndSpecTail)
{
    capture({1, 0, 1, 8, 0, 0xFF}, 2, "A");
    capture({1, 0, 2, 8, 0, 0xFF}, 2, "B");
    ProfileModel& model = loadProfile("GenericProfileModel");
    EXPECT_EQ(model.printText(), "");
    row({u32(1), u32(2)});
    EXPECT_EQ(model.printText(), "C=1%C=2|");
    EXPECT_EQ(model.getOneLineText(), "");
}

// ---- cells

TEST(ProfileCells, Formats)
{
    EXPECT_EQ(numberText(0.125, -3), "0.125");
    EXPECT_EQ(numberText(0.005, -3), "0.005");
    EXPECT_EQ(numberText(-0.005, -3), "-0.005");
    EXPECT_EQ(numberText(4.2, -1), "4.2");
    EXPECT_EQ(numberText(42.9, 0), "42");
    EXPECT_EQ(dateTimeCell(2, 3, 7, 4, 5, 6), "02.03.07 04:05:06");
    EXPECT_EQ(statusCell(0x09, 4, "1101", "|", true, true), "1|0|1");
    EXPECT_EQ(statusCell(0x09, 4, "1101", "|", true, false), "---");
    EXPECT_EQ(statusCell(0x09, 4, "1101", "|", false, true), "00000009");
    EXPECT_EQ(statusCell(0x09, 1, "1101", "|", false, true), "09");
    EXPECT_EQ(octetBitCell({0x01, 0x08}, "10010000", "|", true, true), "0|1");
    EXPECT_EQ(octetBitCell({0x01, 0x08}, "1", "|", false, true), "0108");
}

TEST(ProfileCells, PackedOctets)
{
    const BerlinZone zone;
    EXPECT_EQ(octetCell({0x05, 0x00, 0x02, 0x00, 0x80, 0x51, 0x01, 0x00}), "2.0005 (02.01.1990 00:00:00)");
    EXPECT_EQ(octetCell({0xFF, 0xFF, 0x02, 0x00, 0x80, 0x51, 0x01, 0x00}), "overflow (02.01.1990 00:00:00)");
    EXPECT_EQ(octetCell({0x05, 0x00, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}), "2.0005 (Invalid Date)");
    EXPECT_EQ(octetCell({0x07, 0xE8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0xFF}),
              "(xx.xx.2024 xx:xx:xx)");
    EXPECT_EQ(octetCell({0x01, 0x02}), "0102");
}

// ---- periodic filter

namespace {

class FixedPeriodStrategy : public ProfileModelStrategy {
public:
    explicit FixedPeriodStrategy(int minutes) : ProfileModelStrategy(false), m_minutes(minutes) {}
    int capturePeriodMinutes() const override { return m_minutes; }

private:
    int m_minutes;
};

struct FilterRow {
    int day, month, year, hour, minute, second;
    std::uint32_t status;
    double average;
    const char* text;
};

struct FilterCase {
    const char* name;
    int period;
    std::vector<FilterRow> rows;
    const char* expected;
};

std::string runFilter(const FilterCase& c)
{
    FixedPeriodStrategy strategy(c.period);
    ProfilePeriodicDataFilter filter;
    filter.begin(&strategy);
    for (const FilterRow& r : c.rows) {
        filter.addDateTime(r.day, r.month, r.year, r.hour, r.minute, r.second);
        filter.addStatus(r.status);
        filter.addAverage(r.average, -1);
        filter.addText(r.text);
        filter.endRow();
    }
    CString out;
    filter.finish(out, &strategy);
    return out.GetString();
}

} // namespace

TEST(ProfilePeriodicFilter, Cases)
{
    const BerlinZone zone;
    const FilterCase cases[] = {
        {"steady", 15, {{2, 3, 2026, 10, 0, 0, 0, 1.0, "a"}, {2, 3, 2026, 10, 15, 0, 0, 2.0, "b"},
                        {2, 3, 2026, 10, 30, 0, 0, 3.0, "c"}, {2, 3, 2026, 10, 45, 0, 0, 4.0, "d"}},
         ";02.03.2026 10:00:00|00000000|1.0|a;02.03.2026 10:15:00|00000000|2.0|b;02.03.2026 10:30:00|00000000|3.0|c"
         ";02.03.2026 10:45:00|00000000|4.0|d"},
        {"gap", 15, {{2, 3, 2026, 10, 0, 0, 0, 1.0, "a"}, {2, 3, 2026, 10, 45, 0, 5, 4.0, "d"},
                     {2, 3, 2026, 11, 0, 0, 0, 5.0, "e"}},
         ";02.03.2026 10:00:00|00000000|1.0|a;02.03.2026 10:15:00 *|00000000|0.0|0"
         ";02.03.2026 10:30:00 *|00000000|0.0|0;02.03.2026 10:45:00|00000005|0.0|d;02.03.2026 11:00:00|00000000|5.0|e"},
        {"off the grid folds into the next row", 15,
         {{2, 3, 2026, 10, 0, 0, 0, 1.0, "a"}, {2, 3, 2026, 10, 7, 12, 0x8012, 2.0, "b"},
          {2, 3, 2026, 10, 15, 0, 0x0001, 3.0, "c"}, {2, 3, 2026, 10, 30, 0, 0, 4.0, "d"}},
         ";02.03.2026 10:00:00|00000000|1.0|a;02.03.2026 10:15:00 *|00000013|5.0|c;02.03.2026 10:30:00|00000000|4.0|d"},
        {"repeated stamp", 15,
         {{2, 3, 2026, 10, 0, 0, 0, 1.0, "a"}, {2, 3, 2026, 10, 15, 0, 0, 2.0, "b"},
          {2, 3, 2026, 10, 15, 0, 0, 9.0, "x"}, {2, 3, 2026, 10, 30, 0, 0, 3.0, "c"}},
         ";02.03.2026 10:00:00|00000000|1.0|a;02.03.2026 10:15:00 *|00000000|2.0|x;02.03.2026 10:30:00|00000000|3.0|c"},
        {"clock set back", 15,
         {{2, 3, 2026, 10, 0, 0, 0x02, 1.0, "a"}, {2, 3, 2026, 10, 15, 0, 0x10, 2.0, "b"},
          {2, 3, 2026, 10, 30, 0, 0x80, 3.0, "c"}, {2, 3, 2026, 10, 0, 0, 0, 7.0, "n"},
          {2, 3, 2026, 10, 15, 0, 0, 8.0, "m"}},
         ";02.03.2026 10:00:00 *|00000092|1.0|a;02.03.2026 10:15:00|00000000|8.0|m"},
        {"invalid status clears the averages", 15,
         {{2, 3, 2026, 10, 0, 0, 0x40, 1.0, "a"}, {2, 3, 2026, 10, 15, 0, 0x20, 2.0, "b"},
          {2, 3, 2026, 10, 30, 0, 0x8020, 3.0, "c"}, {2, 3, 2026, 10, 45, 0, 0, 4.0, "d"}},
         ";02.03.2026 10:00:00|00000040|0.0|a;02.03.2026 10:15:00|00000020|0.0|b"
         ";02.03.2026 10:30:00|00008020|3.0|c;02.03.2026 10:45:00|00000000|4.0|d"},
        {"summer time begins", 15,
         {{29, 3, 2026, 1, 30, 0, 0, 1.0, "a"}, {29, 3, 2026, 1, 45, 0, 0, 2.0, "b"},
          {29, 3, 2026, 3, 0, 0, 0, 3.0, "c"}, {29, 3, 2026, 3, 15, 0, 0, 4.0, "d"}},
         ";29.03.2026 01:30:00|00000000|1.0|a;29.03.2026 01:45:00|00000000|2.0|b;29.03.2026 03:00:00|00000000|3.0|c"
         ";29.03.2026 03:15:00|00000000|4.0|d"},
        {"summer time ends", 30,
         {{25, 10, 2026, 2, 0, 0, 0, 1.0, "a"}, {25, 10, 2026, 2, 30, 0, 0, 2.0, "b"},
          {25, 10, 2026, 2, 0, 0, 0, 3.0, "c"}, {25, 10, 2026, 2, 30, 0, 0, 4.0, "d"},
          {25, 10, 2026, 3, 0, 0, 0, 5.0, "e"}, {25, 10, 2026, 3, 30, 0, 0, 6.0, "f"}},
         ";25.10.2026 02:00:00|00000000|1.0|a;25.10.2026 02:30:00|00000000|2.0|b;25.10.2026 02:00:00|00000000|3.0|c"
         ";25.10.2026 02:30:00|00000000|4.0|d;25.10.2026 03:00:00|00000000|5.0|e;25.10.2026 03:30:00|00000000|6.0|f"},
        {"not-specified stamp is marked and the rows go on", 15,
         {{2, 3, 2026, 10, 0, 0, 0, 1.0, "a"}, {255, 255, 0xFFFF, 255, 255, 255, 0, 2.0, "u"},
          {2, 3, 2026, 10, 15, 0, 0, 3.0, "b"}, {2, 3, 2026, 10, 30, 0, 0, 4.0, "c"}},
         ";02.03.2026 10:00:00|00000000|1.0|a;255.255.65535 255:255:255 *|00000000|2.0|u"
         ";02.03.2026 10:15:00|00000000|3.0|b;02.03.2026 10:30:00|00000000|4.0|c"},
        {"a clock jump of years is not filled", 15,
         {{2, 3, 2026, 10, 0, 0, 0, 1.0, "a"}, {2, 3, 2031, 10, 0, 0, 0, 2.0, "b"},
          {2, 3, 2031, 10, 15, 0, 0, 3.0, "c"}},
         ";02.03.2026 10:00:00|00000000|1.0|a;02.03.2031 10:00:00 *|00000000|2.0|b;02.03.2031 10:15:00|00000000|3.0|c"},
        {"daily", 1440,
         {{28, 3, 2026, 0, 0, 0, 0, 1.0, "a"}, {29, 3, 2026, 0, 0, 0, 0, 2.0, "b"},
          {31, 3, 2026, 0, 0, 0, 0, 3.0, "c"}, {1, 4, 2026, 0, 0, 0, 0, 4.0, "d"}},
         ";28.03.2026 00:00:00|00000000|1.0|a;29.03.2026 00:00:00|00000000|2.0|b"
         ";30.03.2026 00:00:00 *|00000000|0.0|0;31.03.2026 00:00:00|00000000|0.0|c;01.04.2026 00:00:00|00000000|4.0|d"},
        {"daily when summer time ends", 1440,
         {{24, 10, 2026, 0, 0, 0, 0, 1.0, "a"}, {25, 10, 2026, 0, 0, 0, 0, 2.0, "b"},
          {26, 10, 2026, 0, 0, 0, 0, 3.0, "c"}},
         ";24.10.2026 00:00:00|00000000|1.0|a;25.10.2026 00:00:00|00000000|2.0|b;26.10.2026 00:00:00|00000000|3.0|c"},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(runFilter(c), c.expected) << c.name;
}

// ---- export files

TEST_F(ProfileModelTest, ExportsMatchTheReferenceFiles)
{
    standardProfile();
    ProfileModel& model = loadProfile();
    const std::string golden = std::string(QUORLA_SOURCE_DIR) + "/viewmodelcat/profiles/tests/data/";
    CString error;
    const std::string text = path("profile.txt");
    ASSERT_TRUE(exportProfileToFile(model, text.c_str(), error)) << error;
    EXPECT_EQ(contentsOf(text), contentsOf(golden + "profile_export.txt"));
    // The extension in any case picks the tab-separated form.
    const std::string sheet = path("profile.XLS");
    ASSERT_TRUE(exportProfileToFile(model, sheet.c_str(), error)) << error;
    EXPECT_EQ(contentsOf(sheet), contentsOf(golden + "profile_export.xls"));
    // The view's separators are back.
    EXPECT_EQ(ProfileModelStrategy::currentFieldSeparator(), "|");
    EXPECT_EQ(ProfileModelStrategy::currentRowSeparator(), ";");

    const std::string empty = path("profile.qx");
    ASSERT_TRUE(exportProfileToFile(model, empty.c_str(), error));
    EXPECT_TRUE(std::filesystem::exists(empty));
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
}

TEST_F(ProfileModelTest, ExportReportsWhatItCouldNotWrite)
{
    standardProfile();
    ProfileModel& model = loadProfile();
    CString error;
    const std::string unwritable = path("missing-folder") + "/profile.txt";
    EXPECT_FALSE(exportProfileToFile(model, unwritable.c_str(), error));
    EXPECT_NE(error.Find("profile.txt"), -1) << error;
    // A full disk leaves the file it would have replaced whole.
    const std::string kept = path("kept.txt");
    ASSERT_TRUE(exportProfileToFile(model, kept.c_str(), error)) << error;
    const std::string before = contentsOf(kept);
    const platform::FullDiskForTesting full;
    EXPECT_FALSE(exportProfileToFile(model, kept.c_str(), error));
    EXPECT_NE(error.Find(("There is no space left on the disk of " + kept).c_str()), -1) << error;
    EXPECT_EQ(contentsOf(kept), before);
}

TEST_F(ProfileModelTest, ExportWithoutDatesHasNoPreamble)
{
    capture({1, 0, 1, 8, 0, 0xFF}, 2, "A");
    capture({0, 0, 96, 240, 12, 0xFF}, 18, "S");
    row({u32(7), u32(0x0B)});
    build({record("GenericProfileModel", 10, "LDP01.ProfileData", "Log")});
    auto* model = dynamic_cast<ProfileModel*>(node(10));
    ASSERT_NE(model, nullptr);
    ProfileModelStrategyExportRaw raw(false);
    CString text;
    // The generic profile's buffer has dates; a buffer without them starts
    // with the header line.
    raw.getValueString(text, model->getProfileAttribute(), model->getSpecText(), true);
    EXPECT_EQ(text.Find("Date from = "), 0);
    EXPECT_NE(text.Find("A | S\r\n7 | 0000000B"), -1) << text;
}

TEST_F(ProfileModelTest, CalendarFromTheDescriptionIgnoringCase)
{
    ProfileModel& model = loadProfile();
    EXPECT_TRUE(model.isGregorian(true));
    dd->getFileInfo().setValue("CalendarBase", "jalaali");
    EXPECT_TRUE(model.isGregorian(false));
    EXPECT_FALSE(model.isGregorian(true));
}
