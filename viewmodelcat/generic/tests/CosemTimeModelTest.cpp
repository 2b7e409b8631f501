// The dates and times of the standard's classes in the tree of a meter's
// objects: shown and typed in their readable form where the class
// descriptions (or a profile's capture objects) say a value is one, kept as
// its octets; and the names the capture objects give a profile's values.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/generic/CosemTimeModel.h"
#include "viewmodelcat/generic/StringModels.h"
#include "viewmodelcat/tests/ViewModelTestSupport.h"

namespace {

ByteArray octets(const char* hex)
{
    ByteArray bytes;
    hexStringToByteArray(hex, bytes);
    return bytes;
}

constexpr const char* kNoon = "07E80601060C000000800000";
constexpr const char* kNoonText = "2024-06-01 12:00:00.00 (Saturday), deviation *, status 0x00";

class CosemTimeTreeTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // The shipped class descriptions, where the program finds them.
        const std::string data = path("data");
        std::filesystem::create_directories(data);
        std::filesystem::copy_file(std::string(QUORLA_APP_DIR) + "/ClassDescriptions.td", data + "/ClassDescriptions.td");
        setText("Path", "DataPath", data.c_str());
    }
    void TearDown() override
    {
        folders.clear();
        objects.clear();
        MorivaDescrManager::destroyInstance();
        SandboxTest::TearDown();
    }

    MorivaObject* object(WORD classId, WORD version)
    {
        const MorivaClassDescr* descr = MorivaDescrManager::findClassDescr(classId, 0, version, false);
        EXPECT_NE(descr, nullptr) << classId;
        objects.emplace_back(descr ? descr->createObject() : nullptr);
        return objects.back().get();
    }
    FolderModel& folderOf(MorivaObject* object)
    {
        folders.push_back(std::make_unique<FolderModel>(object, CString()));
        return *folders.back();
    }
    static MorivaPart* part(MorivaObject* object, const char* attribute)
    {
        MorivaAttribute* found = object->findAttribute(attribute);
        EXPECT_NE(found, nullptr) << attribute;
        return found ? found->getValuePart() : nullptr;
    }
    static void setOctets(MorivaPart* part, const char* hex)
    {
        auto* string = dynamic_cast<MorivaOctetString*>(part);
        ASSERT_NE(string, nullptr);
        string->setValue(octets(hex));
    }
    static void setNumber(MorivaPart* part, std::int64_t value)
    {
        auto* number = dynamic_cast<MorivaNumValue*>(part);
        ASSERT_NE(number, nullptr);
        number->setValue64(value);
    }
    // A new element of the array of the attribute.
    static MorivaPart* appended(MorivaObject* object, const char* attribute)
    {
        auto* array = dynamic_cast<MorivaArray*>(part(object, attribute));
        EXPECT_NE(array, nullptr) << attribute;
        if (!array)
            return nullptr;
        MorivaPart* element = array->createElement(array->getMember());
        array->appendElement(element);
        return element;
    }
    // The profile's capture objects: class, logical name, attribute, data
    // index.
    struct Capture {
        int classId;
        const char* name;
        int attribute;
        int dataIndex;
    };
    static void captureInto(MorivaObject* profile, std::initializer_list<Capture> captures)
    {
        for (const Capture& c : captures) {
            MorivaPart* capture = appended(profile, "CaptureObjects");
            ASSERT_NE(capture, nullptr);
            setNumber(capture->findByPath("class_id"), c.classId);
            setOctets(capture->findByPath("LogicalName"), c.name);
            setNumber(capture->findByPath("attribute_Index"), c.attribute);
            setNumber(capture->findByPath("data_index"), c.dataIndex);
        }
    }
    // The first node below the folder, depth first, that shows the part.
    static NodeModel* nodeOf(NodeModel* node, const MorivaPart* part)
    {
        for (int i = 0; node && part && i < node->childCount(); ++i) {
            NodeModel* c = node->child(i);
            ModelInfo bound;
            c->collectParts(bound);
            if (bound.getPartCount() == 1 && bound.getPart(0) == part)
                return c;
            if (NodeModel* below = nodeOf(c, part))
                return below;
        }
        return nullptr;
    }

    ProgramStrings strings;
    std::vector<std::unique_ptr<MorivaObject>> objects;
    std::vector<std::unique_ptr<FolderModel>> folders;
};

// Each attribute and structure member that the class descriptions type as
// a date-time, a date or a time; the logical name beside them stays an
// octet string.
TEST_F(CosemTimeTreeTest, TheClassesTimesShowAsDatesAndTimes)
{
    MorivaObject* clock = object(8, 0);
    ASSERT_NE(clock, nullptr);
    setOctets(part(clock, "LogicalName"), "0000010000FF");
    setOctets(part(clock, "Time"), kNoon);
    setOctets(part(clock, "DaylightSavingsBegin"), "FFFF03FE0702000000800000");

    MorivaObject* days = object(11, 0);
    MorivaPart* day = appended(days, "Entries");
    ASSERT_NE(day, nullptr);
    setOctets(day->findByPath("Date"), "FFFF0C19FF");

    MorivaObject* schedule = object(22, 0);
    MorivaPart* execution = appended(schedule, "ExecutionTime");
    ASSERT_NE(execution, nullptr);
    setOctets(execution->findByPath("time"), "061E00FF");
    setOctets(execution->findByPath("date"), "FFFFFFFFFF");

    MorivaObject* calendar = object(20, 0);
    MorivaPart* season = appended(calendar, "Season_profile_active");
    ASSERT_NE(season, nullptr);
    setOctets(season->findByPath("season_start"), "FFFF0301FF000000FF8000FF");

    const struct {
        MorivaObject* object;
        MorivaPart* part;
        const char* text;
    } cases[] = {
        {clock, part(clock, "Time"), kNoonText},
        {clock, part(clock, "DaylightSavingsBegin"), "*-03-last 02:00:00.00 (Sunday), deviation *, status 0x00"},
        // Not read yet.
        {clock, part(clock, "DaylightSavingsEnd"), ""},
        {days, day->findByPath("Date"), "*-12-25"},
        {schedule, execution->findByPath("time"), "06:30:00"},
        {schedule, execution->findByPath("date"), "*-*-*"},
        {calendar, season->findByPath("season_start"), "*-03-01 00:00:00, deviation *, status *"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* model = dynamic_cast<CosemTimeModel*>(nodeOf(&folderOf(c.object), c.part));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getValueString(), CString(c.text));
        EXPECT_EQ(model->printText(), "\t" + CString(c.text));
    }
    NodeModel* name = nodeOf(&folderOf(clock), part(clock, "LogicalName"));
    EXPECT_NE(dynamic_cast<OctetStringModel*>(name), nullptr);
    EXPECT_EQ(name->getValueString(), "0000010000FF");
}

// A profile's rows carry no types: the columns whose capture objects are
// the times of the standard's classes show as date-times, the others as
// they were.
TEST_F(CosemTimeTreeTest, AProfilesCaptureTimesShowAsDateTimes)
{
    MorivaObject* profile = object(7, 1);
    ASSERT_NE(profile, nullptr);
    ASSERT_NO_FATAL_FAILURE(captureInto(profile, {
        {8, "0000010000FF", 2, 0}, // the clock's time
        {3, "0100010800FF", 2, 0}, // a register's value
        {4, "0100010600FF", 5, 0}, // an extended register's capture time
        {4, "0100010600FF", 5, 1}, // part of it: not a date-time of its own
        {8, "0000010000FF", 3, 0}, // the clock's time zone
    }));
    const auto octetCell = [](const char* hex) {
        auto* cell = new MorivaOctetString;
        cell->setValue(octets(hex));
        return cell;
    };
    for (int r = 0; r < 2; ++r) {
        auto* row = dynamic_cast<MorivaAny*>(appended(profile, "Buffer"));
        ASSERT_NE(row, nullptr);
        auto* cells = new MorivaStructure;
        cells->addChild(octetCell(kNoon));
        auto* value = new MorivaUInt32;
        value->setValue(113993);
        cells->addChild(value);
        cells->addChild(octetCell("07E80601060B2D0000800000"));
        cells->addChild(octetCell("07E80601060B2D0000800000"));
        cells->addChild(new MorivaInt16);
        row->setValuePart(cells);
    }
    NodeModel* buffer = folderOf(profile).child(1);
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->childCount(), 2);
    NodeModel* row = buffer->child(1);
    ASSERT_EQ(row->childCount(), 5);
    EXPECT_NE(dynamic_cast<CosemTimeModel*>(row->child(0)), nullptr);
    EXPECT_EQ(row->child(0)->getValueString(), kNoonText);
    EXPECT_EQ(row->child(1)->getValueString(), "113993");
    EXPECT_EQ(row->child(2)->getValueString(), "2024-06-01 11:45:00.00 (Saturday), deviation *, status 0x00");
    EXPECT_EQ(row->child(3)->getValueString(), "07E80601060B2D0000800000");
    EXPECT_EQ(row->child(4)->getValueString(), "0");
}

// A profile's rows are its entries by number, and their values are named
// after the capture objects: class, logical name and attribute, with the
// data index of a part of one; a row that lacks a value (the meter's
// null-data leaves none) cannot tell which is whose and names none. Both
// are rows of simple values, as the capture objects' entries are, whose
// values their members name.
TEST_F(CosemTimeTreeTest, AProfilesEntriesNameTheirValuesByTheirColumns)
{
    MorivaObject* profile = object(7, 1);
    ASSERT_NE(profile, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        captureInto(profile, {{8, "0000010000FF", 2, 0}, {3, "0100010800FF", 2, 0}, {4, "0100010600FF", 5, 1}}));
    for (int cells : {3, 2}) {
        auto* row = dynamic_cast<MorivaAny*>(appended(profile, "Buffer"));
        ASSERT_NE(row, nullptr);
        auto* structure = new MorivaStructure;
        for (int i = 0; i < cells; ++i)
            structure->addChild(new MorivaUInt32);
        row->setValuePart(structure);
    }
    FolderModel& folder = folderOf(profile);
    const auto titles = [](const NodeModel* node) {
        std::vector<std::string> out;
        for (int i = 0; i < node->childCount(); ++i)
            out.push_back(node->child(i)->title().GetString());
        return out;
    };
    NodeModel* buffer = folder.child(1);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(titles(buffer), (std::vector<std::string>{"Entry 1", "Entry 2"}));
    EXPECT_EQ(titles(buffer->child(0)), (std::vector<std::string>{"Clock 0.0.1.0.0.255 Time",
                                                                  "Register 1.0.1.8.0.255 Value",
                                                                  "ExtendedRegister 1.0.1.6.0.255 CaptureTime [1]"}));
    EXPECT_EQ(titles(buffer->child(1)), (std::vector<std::string>{"", ""}));
    NodeModel* columns = folder.child(2);
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(titles(columns->child(0)),
              (std::vector<std::string>{"class_id", "LogicalName", "attribute_Index", "data_index"}));
    for (const NodeModel* row : {buffer->child(0), buffer->child(1), columns->child(2)})
        EXPECT_EQ(row->viewTypeCode(), FolderModel::kArrayRowViewCode);
    EXPECT_EQ(folder.viewTypeCode(), 1);
}

// What a user types is taken as the octets it stands for; a text that is
// none is refused in words and changes nothing.
TEST_F(CosemTimeTreeTest, ATypedTimeIsTakenOrRefusedInWords)
{
    MorivaOctetString part;
    part.setValue(octets(kNoon));
    CosemTimeModel model(&part, "Time", cosemTime::Kind::DateTime);
    EXPECT_FALSE(model.showsBlanksAsDots());
    EXPECT_EQ(model.getExportText(), kNoon);

    const CString typed = "2024-06-01 13:30:00 (Saturday), deviation -60 min, status 0x80";
    EXPECT_EQ(model.refusalOfTyped(typed), "");
    model.setValueString(typed);
    EXPECT_EQ(byteArrayToHexString(part.getValue()), "07E80601060D1E00FFFFC480");

    const struct {
        cosemTime::Kind kind;
        const char* text;
        const char* told;
    } refused[] = {
        {cosemTime::Kind::DateTime, "2024-13-01 12:00:00",
         "The date and time is not taken: the month is 1 to 12, dstbegin or dstend.\n\nIt is typed as in "
         "\"2026-12-31 04:17:43.52 (Thursday), deviation +60 min, status 0x00\", with * for a field that is not "
         "specified."},
        {cosemTime::Kind::DateTime, "2024-06-02 12:00:00 (Saturday)",
         "The date and time is not taken: that date is a Sunday.\n\nIt is typed as in \"2026-12-31 04:17:43.52 "
         "(Thursday), deviation +60 min, status 0x00\", with * for a field that is not specified."},
        {cosemTime::Kind::Date, "2023-02-29",
         "The date is not taken: that month has no such day.\n\nIt is typed as in \"2026-12-31 (Thursday)\", with * "
         "for a field that is not specified."},
        {cosemTime::Kind::Time, "noon",
         "The time is not taken: it does not follow the form.\n\nIt is typed as in \"04:17:43.52\", with * for a "
         "field that is not specified."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        MorivaOctetString kept;
        kept.setValue(octets("0102"));
        CosemTimeModel other(&kept, "", c.kind);
        EXPECT_EQ(other.refusalOfTyped(c.text), CString(c.told));
        other.setValueString(c.text);
        EXPECT_EQ(kept.getValue(), octets("0102"));
    }
    // An emptied field empties the value, as for any octet string.
    EXPECT_EQ(model.refusalOfTyped("  "), "");
    model.setValueString("");
    EXPECT_TRUE(part.getValue().empty());
    EXPECT_EQ(model.getValueString(), "");
}

// In a Jalali document a date is typed in the Jalali calendar: the daylight
// saving end such a meter keeps reads back as shown, and a refusal's
// example is a Jalali date. The document's description tells the calendar,
// and without one the setting does (1 Jalali, any other value Gregorian).
TEST_F(CosemTimeTreeTest, ADateOfAJalaliDocumentIsTypedInItsCalendar)
{
    constexpr const char* kJalaliEnd = "FFFF061FFF0000FFFF8000FF";
    const CString shown = "*-06-31 00:00:*, deviation *, status *";
    DeviceDescription description;
    description.getFileInfo().setValue("CalendarBase", "Jalaali");
    MorivaOctetString part;
    MorivaOctetString date;
    part.setValue(octets(kJalaliEnd));
    RootViewModel root(&description, "root", false);
    auto* model = new CosemTimeModel(&part, "DaylightSavingsEnd", cosemTime::Kind::DateTime);
    root.appendChild(model);
    EXPECT_EQ(model->calendar(), cosemTime::Calendar::Jalali);
    EXPECT_EQ(model->getValueString(), shown);
    EXPECT_EQ(model->refusalOfTyped(shown), "");
    part.setValue(octets("0102"));
    model->setValueString(shown);
    EXPECT_EQ(byteArrayToHexString(part.getValue()), kJalaliEnd);
    model->setValueString("1403-12-30 12:00:00 (Thursday)");
    EXPECT_EQ(byteArrayToHexString(part.getValue()), "057B0C1E040C0000FF8000FF");

    const CString refusal = model->refusalOfTyped("1402-12-30 12:00:00");
    EXPECT_NE(refusal.Find("that month has no such day"), -1) << refusal;
    const CString example = "1405-06-31 04:17:43.52 (Tuesday), deviation +60 min, status 0x00";
    EXPECT_NE(refusal.Find(example), -1) << refusal;
    ByteArray back;
    EXPECT_EQ(cosemTime::fromText(cosemTime::Kind::DateTime, example, back, cosemTime::Calendar::Jalali),
              cosemTime::Fault::None);
    auto* dateModel = new CosemTimeModel(&date, "", cosemTime::Kind::Date);
    root.appendChild(dateModel);
    EXPECT_NE(dateModel->refusalOfTyped("1402-07-31").Find("\"1405-06-31 (Tuesday)\""), -1);

    // A Gregorian document refuses the day.
    description.getFileInfo().setValue("CalendarBase", "Gregorian");
    EXPECT_EQ(model->calendar(), cosemTime::Calendar::Gregorian);
    EXPECT_NE(model->refusalOfTyped(shown).Find("that month has no such day"), -1);

    // Outside any document the setting decides.
    MorivaOctetString loose;
    CosemTimeModel alone(&loose, "", cosemTime::Kind::DateTime);
    for (const auto& [base, calendar] : {std::pair{1u, cosemTime::Calendar::Jalali},
                                         std::pair{0u, cosemTime::Calendar::Gregorian},
                                         std::pair{2u, cosemTime::Calendar::Gregorian}}) {
        SandboxTest::setNumber("ZuraViv", "CalendarBase", base);
        EXPECT_EQ(alone.calendar(), calendar) << base;
    }
}

} // namespace
