#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lpmconvertercat/converters/CaptureObjectsConv.h"
#include "lpmconvertercat/framework/ConverterKeywordTable.h"
#include "lpmconvertercat/converters/IECProfileBufferConv.h"
#include "lpmconvertercat/converters/LoadProfileBufferConv.h"
#include "lpmconvertercat/converters/LoadProfileHeaderConv.h"
#include "lpmconvertercat/converters/LoadProfileParamConv.h"
#include "lpmconvertercat/converters/RangeDescrR5Conv.h"
#include "lpmconvertercat/converters/RangeDescrR6Conv.h"
#include "lpmconvertercat/converters/RangeDescrW5Conv.h"
#include "lpmconvertercat/converters/ResetCaptureObjectsConv.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"
#include "lpmconvertercat/tests/ProfileTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

const ByteArray kClock{0, 0, 1, 0, 0, 0xFF};
const ByteArray kEnergy{1, 0, 1, 8, 0, 0xFF};
const ByteArray kMaximum{1, 0, 1, 6, 0, 0xFF};
// The first n elements of a structure as numbers.
std::vector<std::int64_t> fields(MorivaPart* structure, int n)
{
    std::vector<std::int64_t> out;
    auto* composite = dynamic_cast<MorivaComposite*>(structure);
    for (int i = 0; composite != nullptr && i < n; ++i) {
        auto* number = dynamic_cast<MorivaNumValue*>(composite->getElement(i));
        out.push_back(number != nullptr ? number->getValue64() : -1);
    }
    return out;
}

const ByteArray kStamp{0x07, 0xE0, 0x03, 0x1F, 0xFF, 0x17, 0x3B, 0x09, 0x00, 0x80, 0x00, 0x00};

class LoadProfileTest : public ProfileTest {
protected:
    void TearDown() override
    {
        CaptureObjectsConv::resetCache();
        CaptureObjectsConv::disarmCache();
        ProfileTest::TearDown();
    }
    // One "CaptureObjects" line with the five logical values given.
    bool captureLine(long double mode, const char* object, long double classId, long double attribute,
                     long double dataIndex = 0)
    {
        Built<CaptureObjectsConv> conv;
        own(conv);
        conv.left(new FakeStrategy(mode));
        conv.left(FakeStrategy::ofText(object));
        conv.left(new FakeStrategy(classId));
        conv.left(new FakeStrategy(attribute));
        conv.left(new FakeStrategy(dataIndex));
        conv.right(make("ATTRIBUTE:LDP01.CaptureObjects"));
        return conv.updatePhysicalPart();
    }
    void resetCaptureObjects()
    {
        ResetCaptureObjectsConv reset;
        EXPECT_TRUE(reset.updatePhysicalPart());
    }
    bool runHeader()
    {
        Built<LoadProfileHeaderConv> conv;
        own(conv);
        conv.left(logical("ATTRIBUTE:LDP01.ProfileData"));
        conv.left(logical("ATTRIBUTE:LDP01.CaptureObjects"));
        conv.right(make("ATTRIBUTE:LDP01.CaptureObjects"));
        return conv.updateLogicalPart();
    }
    bool runBuffer()
    {
        Built<LoadProfileBufferConv> conv;
        conv.left(logical("ATTRIBUTE:LDP01.ProfileData"));
        conv.right(make("ATTRIBUTE:LDP01.Buffer"));
        return conv.updateLogicalPart();
    }
    bool runSelection(int mode)
    {
        Built<LoadProfileParamConv> conv(mode);
        conv.left(logical("ATTRIBUTE:LDP01.ProfileData"));
        conv.left(logical("ATTRIBUTE:LDP01.CaptureObjects"));
        conv.right(make("ATTRIBUTE:LDP01.Buffer"));
        return conv.updatePhysicalPart();
    }
    void setSelection(int value) { member<MorivaUInt8>(profileData(), "Selection")->setValue(static_cast<std::uint8_t>(value)); }
    MorivaPart* detailedAccess() { return physicalAttribute("LDP01", "Buffer")->getSubPart("DetailedAccess"); }
    MorivaArray* captureObjects() { return physicalArray("LDP01", "CaptureObjects"); }
    // Clock, energy and maximum-demand capture time.
    void threeColumns()
    {
        resetCaptureObjects();
        ASSERT_TRUE(captureLine(0, "CLK01", 8, 2)) << trace->all();
        ASSERT_TRUE(captureLine(0, "ERT01", 3, 2)) << trace->all();
        ASSERT_TRUE(captureLine(0, "MDR01", 4, 5)) << trace->all();
    }
};

TEST_F(LoadProfileTest, AProfileGoesFromCaptureObjectsToTheReadSelection)
{
    physical->setFirmwareVersion("B08");
    threeColumns();
    ASSERT_EQ(captureObjects()->getElementCount(), 3);
    EXPECT_EQ(hex(member<MorivaOctetString>(captureObjects()->getElement(2), "LogicalName")->getValue()), "0100010600FF");
    EXPECT_EQ(member<MorivaInt8>(captureObjects()->getElement(2), "attribute_Index")->getValue(), 5);

    ASSERT_TRUE(runHeader()) << trace->all();
    ASSERT_EQ(header()->getElementCount(), 3);
    EXPECT_EQ(hex(member<MorivaOctetString>(header()->getElement(1), "LogicalName")->getValue()), "0100010800FF");
    EXPECT_EQ(member<MorivaUInt8>(header()->getElement(2), "AttributeIndex")->getValue(), 5);
    for (int c = 0; c < 3; ++c) {
        auto* type = member<MorivaAny>(header()->getElement(c), "Datatype");
        auto* held = dynamic_cast<MorivaInt64*>(type->getValuePart());
        ASSERT_NE(held, nullptr) << "column " << c;
        EXPECT_EQ(held->getValue(), 10);
    }
    EXPECT_EQ(std::string(member<MorivaVisibleString>(profileData(), "DLMSDeviceID")->getValue()), "PR") << trace->all();
    EXPECT_EQ(dynamic_cast<MorivaArray*>(logicalAttribute("LDP01", "CaptureObjects")->getValuePart())->getElementCount(), 3);

    MorivaArray* rows = physicalArray("LDP01", "Buffer");
    const ByteArray clock{0x07, 0xE0, 0x06, 0x01, 0xFF, 0x0C, 0x1E, 0x05, 0x00, 0x80, 0x00, 0x00};
    row(rows, {octetCell(clock), numberCell(1234), octetCell(kStamp)});
    row(rows, {octetCell(clock), numberCell(1240), octetCell(kStamp)});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(runBuffer()) << trace->all();
        ASSERT_EQ(data()->getElementCount(), 2) << "a second conversion gives the rows again";
        auto* first = dynamic_cast<MorivaStructure*>(dynamic_cast<MorivaAny*>(data()->getElement(0))->getValuePart());
        ASSERT_NE(first, nullptr);
        // Through DLMS data the structure keeps its element order, not its
        // names: year, month, day, hour, minute, second first.
        EXPECT_EQ(fields(first->getElement(0), 6), (std::vector<std::int64_t>{2016, 6, 1, 12, 30, 5}));
        EXPECT_EQ(dynamic_cast<MorivaUInt32*>(first->getElement(1))->getValue(), 1234u);
        EXPECT_EQ(std::string(dynamic_cast<MorivaVisibleString*>(first->getElement(2))->getValue()), "31.03.2016 23:59:09");
    }
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(member<MorivaBool>(header()->getElement(c), "Active")->getValue(), 1);
    EXPECT_EQ(rows->getElementCount(), 2) << "the physical buffer stays as read";

    setSelection(0);
    MorivaAttribute* bufferAttribute = physicalAttribute("LDP01", "Buffer");
    unmark(bufferAttribute->getValuePart());
    ASSERT_TRUE(runSelection(0)) << trace->all();
    MorivaPart* range = detailedAccess();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(hex(member<MorivaOctetString>(range, "FromValue")->getValue()), "07D00101FF000000008000FF");
    EXPECT_EQ(hex(member<MorivaOctetString>(range, "ToValue")->getValue()), "08340101FF000000008000FF");
    EXPECT_EQ(hex(member<MorivaOctetString>(range, "RestrictingObject.LogicalName")->getValue()), "0000010000FF");
    EXPECT_EQ(member<MorivaArray>(range, "SelectedValues")->getElementCount(), 0) << "all columns";
    EXPECT_TRUE(marked(bufferAttribute->getValuePart()));
    EXPECT_TRUE(trace->has("LoadProfileParamConv: executed successfully"));
}

TEST_F(LoadProfileTest, EntryModesAppendPadOrDoNothing)
{
    struct Case {
        long double mode;
        int before; // entries made by a first line of mode 0
        int after;
    };
    const Case cases[] = {{1, 0, 0}, {-1, 0, 0}, {0.5, 0, 0}, {5, 2, 5}, {5, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.mode));
        resetCaptureObjects();
        for (int i = 0; i < c.before; ++i)
            ASSERT_TRUE(captureLine(0, "ERT01", 3, 2));
        EXPECT_TRUE(captureLine(c.mode, "ERT01", 3, 2, 7));
        ASSERT_EQ(captureObjects()->getElementCount(), c.after);
        if (c.after > c.before) {
            MorivaPart* padded = captureObjects()->getElement(c.after - 1);
            EXPECT_EQ(hex(member<MorivaOctetString>(padded, "LogicalName")->getValue()), "000000000000");
            EXPECT_EQ(member<MorivaUInt16>(padded, "data_index")->getValue(), 7);
        }
    }
    // A first line after a reset empties the array even when it appends
    // nothing.
    captureObjects()->deleteAllChildren();
    capture(captureObjects(), 3, kEnergy, 2);
    resetCaptureObjects();
    EXPECT_TRUE(captureLine(1, "ERT01", 3, 2));
    EXPECT_EQ(captureObjects()->getElementCount(), 0);
}

TEST_F(LoadProfileTest, AnUnchangedListIsNotMarkedForWriting)
{
    threeColumns();
    MorivaAttribute* attribute = physicalAttribute("LDP01", "CaptureObjects");
    EXPECT_TRUE(attribute->isTouched());
    threeColumns();
    EXPECT_FALSE(attribute->isTouched()) << "the same three entries as before";
    resetCaptureObjects();
    ASSERT_TRUE(captureLine(0, "ERT01", 3, 2));
    EXPECT_TRUE(attribute->isTouched());
    EXPECT_TRUE(attribute->getValuePart()->hasFlagsDeep(MorivaPartFlags::P_MODIFIED));
}

TEST_F(LoadProfileTest, CaptureObjectFailures)
{
    Built<CaptureObjectsConv> four;
    for (int i = 0; i < 4; ++i)
        four.left(new FakeStrategy(0));
    four.right(make("ATTRIBUTE:LDP01.CaptureObjects"));
    EXPECT_FALSE(four.updatePhysicalPart());
    EXPECT_TRUE(trace->has("CaptureObjects: error: not found 5 logical part strategies and/or 1 physical part strategy."));

    resetCaptureObjects();
    EXPECT_TRUE(captureLine(0, "XYZ99", 3, 2)) << "an unknown object appends nothing";
    EXPECT_EQ(captureObjects()->getElementCount(), 0);

    Built<CaptureObjectsConv> unreadable;
    own(unreadable);
    unreadable.left(new FakeStrategy(0))->readable = false;
    for (int i = 0; i < 4; ++i)
        unreadable.left(i == 0 ? FakeStrategy::ofText("ERT01") : new FakeStrategy(1));
    unreadable.right(make("ATTRIBUTE:LDP01.CaptureObjects"));
    EXPECT_FALSE(unreadable.updatePhysicalPart());
    EXPECT_TRUE(trace->has("CaptureObjects: getting of logical or physical elements failed"));
}

TEST_F(LoadProfileTest, DeviceIdByFirmwareVersionAndProfile)
{
    struct Case {
        const char* version;
        const char* object;
        const char* kind;
    };
    const Case cases[] = {
        {"B08", "EVL01", "BR"},      {"B09", "EVL01", "BR & PR"}, {"C06", "LDP01", "PR"},
        {"C07", "LDP01", "BR & PR"}, {"A01", "LDP01", "BR & PR"}, {"", "LDP01", "BR & PR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.object);
        physical->setFirmwareVersion(c.version);
        Built<LoadProfileHeaderConv> conv;
        own(conv);
        conv.left(logical("ATTRIBUTE:LDP01.ProfileData"));
        conv.right(make((std::string("ATTRIBUTE:") + c.object + ".CaptureObjects").c_str()));
        conv.detectDeviceId();
        EXPECT_EQ(std::string(member<MorivaVisibleString>(profileData(), "DLMSDeviceID")->getValue()), c.kind);
    }
    // The second load profile is a load profile too.
    name(physical, "LDP02", {1, 0, 99, 2, 0, 0xFF});
    physical->setFirmwareVersion("C06");
    Built<LoadProfileHeaderConv> second;
    own(second);
    second.left(logical("ATTRIBUTE:LDP01.ProfileData"));
    second.right(make("ATTRIBUTE:LDP02.CaptureObjects"));
    second.detectDeviceId();
    EXPECT_TRUE(trace->has("LoadProfileHeaderConv: detected profile: Load Profile 2"));
    EXPECT_EQ(std::string(member<MorivaVisibleString>(profileData(), "DLMSDeviceID")->getValue()), "PR");
}

TEST_F(LoadProfileTest, AnEmptyCaptureListKeepsTheHeader)
{
    threeColumns();
    ASSERT_TRUE(runHeader());
    captureObjects()->deleteAllChildren();
    EXPECT_TRUE(runHeader());
    EXPECT_EQ(header()->getElementCount(), 3);
    EXPECT_EQ(dynamic_cast<MorivaArray*>(logicalAttribute("LDP01", "CaptureObjects")->getValuePart())->getElementCount(), 0);
}

TEST_F(LoadProfileTest, AShortTimeStampFailsTheBufferConversionWithATrace)
{
    threeColumns();
    ASSERT_TRUE(runHeader());
    row(physicalArray("LDP01", "Buffer"), {octetCell({0x07, 0xE0, 0x03}), numberCell(1), octetCell(kStamp)});
    EXPECT_FALSE(runBuffer());
    EXPECT_TRUE(trace->has("LoadProfileBufferConv: time stamp of row 0, column 0 has 3 octets (8 needed)"));
    EXPECT_EQ(data()->getElementCount(), 0);

    EXPECT_EQ(LoadProfileBufferConv::makeLogicalUtc({1, 2, 3}), nullptr);
    EXPECT_EQ(std::string(LoadProfileBufferConv::formatDateTime({0, 5, 1, 2, 0xFF, 3, 4, 5})), "02.01.05 03:04:05");
}

TEST_F(LoadProfileTest, BufferConversionNeedsBothSides)
{
    Built<LoadProfileBufferConv> conv;
    EXPECT_FALSE(conv.updateLogicalPart());
    EXPECT_TRUE(trace->has("LoadProfileBufferConv: couldn't access the physical buffer. (One strategy required.)"));
    conv.right(make("ATTRIBUTE:LDP01.Buffer"));
    EXPECT_FALSE(conv.updateLogicalPart());
    EXPECT_TRUE(trace->has("LoadProfileBufferConv: couldn't access the logical buffer. (One strategy required.)"));
}

TEST_F(LoadProfileTest, SelectionKindsOfTheDlmsRead)
{
    threeColumns();
    ASSERT_TRUE(runHeader());
    MorivaAttribute* bufferAttribute = physicalAttribute("LDP01", "Buffer");

    setSelection(3);
    MorivaStructure* from = member<MorivaStructure>(profileData(), "DateTimeFrom");
    member<MorivaUInt16>(from, "Year")->setValue(2016);
    member<MorivaUInt8>(from, "Month")->setValue(6);
    member<MorivaUInt8>(from, "Day")->setValue(1);
    member<MorivaUInt8>(from, "Hour")->setValue(12);
    member<MorivaUInt8>(from, "Minute")->setValue(30);
    ASSERT_TRUE(runSelection(0));
    EXPECT_EQ(hex(member<MorivaOctetString>(detailedAccess(), "FromValue")->getValue()), "07E00601FF0C1E00008000FF");

    // Cosem mode below 2 leaves the detailed access alone.
    for (int value : {0, 1}) {
        setSelection(value);
        trace->clear();
        EXPECT_TRUE(runSelection(1));
        EXPECT_NE(detailedAccess(), nullptr);
        EXPECT_TRUE(trace->has("Reading of the whole profile from a Cosem-type register"));
    }
    setSelection(1);
    unmark(bufferAttribute->getValuePart());
    EXPECT_TRUE(runSelection(0));
    EXPECT_EQ(detailedAccess(), nullptr) << "the whole buffer";
    EXPECT_TRUE(marked(bufferAttribute->getValuePart()));

    // A header shorter than the capture list keeps the last capture objects.
    header()->deleteElement(2);
    header()->deleteElement(1);
    setSelection(2);
    ASSERT_TRUE(runSelection(0));
    EXPECT_EQ(member<MorivaArray>(detailedAccess(), "SelectedValues")->getElementCount(), 2);
}

TEST_F(LoadProfileTest, AnEmptyCaptureListIsNotGrownByTheSelection)
{
    auto* logicalList = dynamic_cast<MorivaArray*>(logicalAttribute("LDP01", "CaptureObjects")->getValuePart());
    logicalList->deleteAllChildren();
    setSelection(0);
    ASSERT_TRUE(runSelection(0)) << trace->all();
    EXPECT_EQ(logicalList->getElementCount(), 0);
    ASSERT_NE(detailedAccess(), nullptr);
    EXPECT_EQ(member<MorivaUInt16>(detailedAccess(), "RestrictingObject.class_id")->getValue(), 0);

    Built<LoadProfileParamConv> unbound(0);
    unbound.left(logical("ATTRIBUTE:LDP01.ProfileData"));
    EXPECT_FALSE(unbound.updatePhysicalPart());
    EXPECT_TRUE(trace->has("LoadProfileParamConv: couldn't sucessfully access logical and/or physical data"));
}

// The IEC side: the profile read command R5 of the catalogue's IEC object.
class IecProfileTest : public LoadProfileTest {
protected:
    MorivaStructure* command(const char* name)
    {
        return dynamic_cast<MorivaStructure*>(physicalAttribute("IEC01", name)->getValuePart());
    }
    void answerRow(MorivaArray* answer, std::initializer_list<const char*> texts)
    {
        MorivaPart* row = answer->createElement(answer->getMember());
        auto* cells = dynamic_cast<MorivaArray*>(row);
        for (const char* text : texts) {
            auto* cell = dynamic_cast<MorivaVisibleString*>(cells->createElement(cells->getMember()));
            cell->setValue(text);
            cells->appendElement(cell);
        }
        answer->appendElement(row);
    }
    bool convert(const char* physicalPart = "PART:IEC01.ReadR5Profile.0")
    {
        Built<IECProfileBufferConv> conv;
        conv.left(logical("PART:LDP01.ProfileData.0"));
        conv.right(make(physicalPart));
        return conv.updateLogicalPart();
    }
    template <class C>
    bool range(const char* physicalPart)
    {
        Built<C> conv;
        conv.left(logical("PART:LDP01.ProfileData.0"));
        conv.right(make(physicalPart));
        return conv.updatePhysicalPart();
    }
};

TEST_F(IecProfileTest, AnswerRowsBecomeDataWithTimeStampStructures)
{
    MorivaStructure* r5 = command("ReadR5Profile");
    auto* names = member<MorivaArray>(r5, "Header");
    for (const char* text : {"1.8.0", "2.8.0", "3.8.0"}) {
        auto* name = dynamic_cast<MorivaVisibleString*>(names->createElement(names->getMember()));
        name->setValue(text);
        names->appendElement(name);
    }
    member<MorivaUInt32>(r5, "CapturePeriod")->setValue(900);
    auto* answer = member<MorivaArray>(r5, "Answer");
    answerRow(answer, {"01603311545", "1", "2", "3"});
    answerRow(answer, {"1960331154530", "4", "5", "6"});
    answerRow(answer, {"09503311545", "7", "8", "9"});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(convert()) << trace->all();
        ASSERT_EQ(data()->getElementCount(), 3) << "a second conversion does not empty the rows";
    }
    ASSERT_EQ(header()->getElementCount(), 3);
    EXPECT_EQ(std::string(member<MorivaVisibleString>(header()->getElement(1), "VisibleName")->getValue()), "2.8.0");
    EXPECT_EQ(hex(member<MorivaOctetString>(header()->getElement(0), "LogicalName")->getValue()), "0000010000FF");
    EXPECT_EQ(member<MorivaUInt32>(profileData(), "CapturePeriod")->getValue(), 900u);

    struct Stamp {
        int year, month, day, hour, minute, second, status;
    };
    const Stamp stamps[] = {{2016, 3, 31, 15, 45, 0, 0}, {1996, 3, 31, 15, 45, 30, 0x80}, {2095, 3, 31, 15, 45, 0, 0}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        auto* cells = dynamic_cast<MorivaStructure*>(dynamic_cast<MorivaAny*>(data()->getElement(r))->getValuePart());
        ASSERT_NE(cells, nullptr);
        ASSERT_EQ(cells->getElementCount(), 4);
        const Stamp& s = stamps[r];
        // Year … second, the two validity flags, the clock status.
        EXPECT_EQ(fields(cells->getElement(0), 9),
                  (std::vector<std::int64_t>{s.year, s.month, s.day, s.hour, s.minute, s.second, 1, 1, s.status}));
        EXPECT_EQ(std::string(dynamic_cast<MorivaVisibleString*>(cells->getElement(3))->getValue()),
                  std::to_string(3 * r + 3));
    }
}

TEST_F(IecProfileTest, WithoutCapturePeriodTheRowsAreNotConverted)
{
    row(data(), {numberCell(1)});
    // The plain R5 command has neither header texts nor a capture period.
    EXPECT_FALSE(convert("PART:IEC01.ReadR5.0"));
    EXPECT_TRUE(trace->has("IECProfileBufferConv: unable to convert CapturePeriod"));
    EXPECT_EQ(data()->getElementCount(), 1) << "the rows stay as they were";
}

TEST_F(IecProfileTest, RangeDescriptorsOfR5AndR6)
{
    threeColumns();
    ASSERT_TRUE(runHeader());
    const char* ids[] = {"C.1.0", "1.8.0", "1.6.0"};
    for (int c = 0; c < 3; ++c)
        member<MorivaVisibleString>(header()->getElement(c), "IdString")->setValue(ids[c]);
    MorivaStructure* r5 = member<MorivaStructure>(command("ReadR5Profile"), "Data");

    setSelection(1);
    ASSERT_TRUE(range<RangeDescrR5Conv>("PART:IEC01.ReadR5Profile.0.Data")) << trace->all();
    EXPECT_TRUE(member<MorivaOctetString>(r5, "FromValue")->getValue().empty());
    auto* selected = member<MorivaArray>(r5, "SelectedValues");
    ASSERT_EQ(selected->getElementCount(), 3);
    EXPECT_EQ(std::string(dynamic_cast<MorivaVisibleString*>(selected->getElement(2))->getValue()), "1.6.0");
    EXPECT_TRUE(trace->has("RangeDescrR5Conv executed successfully"));

    setSelection(2);
    ASSERT_TRUE(range<RangeDescrR5Conv>("PART:IEC01.ReadR5Profile.0.Data"));
    EXPECT_EQ(hex(member<MorivaOctetString>(r5, "FromValue")->getValue()), "00000000FF000000008000FF")
        << "the members are there and hold 0";

    MorivaStructure* r6 = member<MorivaStructure>(command("ReadR6Profile"), "Data");
    member<MorivaUInt32>(profileData(), "BlockSize")->setValue(100);
    ASSERT_TRUE(range<RangeDescrR6Conv>("PART:IEC01.ReadR6Profile.0.Data")) << trace->all();
    EXPECT_EQ(member<MorivaUInt32>(r6, "NumberOfEntries")->getValue(), 100u);
    EXPECT_TRUE(trace->has("RangeDescrR6Conv: executed successfully"));

    // A structure without "SelectedValues": from and to are still written.
    MorivaStructure* w5 = member<MorivaStructure>(command("WriteW5Profile"), "Data");
    member<MorivaOctetString>(w5, "FromValue")->setValue({9});
    EXPECT_FALSE(range<RangeDescrR5Conv>("PART:IEC01.WriteW5Profile.0.Data"));
    EXPECT_TRUE(trace->has("RangeDescrR5Conv: execution failed during set SelectedValues"));
    EXPECT_EQ(member<MorivaOctetString>(w5, "FromValue")->getValue().size(), 12u);
    EXPECT_FALSE(range<RangeDescrR6Conv>("PART:IEC01.WriteW5Profile.0.Data"));
    EXPECT_TRUE(trace->has("RangeDescrR6Conv: execution failed during set Number of Entries"));
}

TEST_F(IecProfileTest, ThePasswordGoesIntoTheWriteCommand)
{
    Built<RangeDescrW5Conv> conv;
    conv.left(logical("PART:IEC01.WriteW5.0.Data"));
    conv.right(make("PART:IEC01.WriteW5Profile.0.Data"));
    auto* source = dynamic_cast<MorivaVisibleString*>(left->findPart("IEC01.WriteW5.0.Data.Password"));
    ASSERT_NE(source, nullptr);
    source->setValue("00000000");
    EXPECT_TRUE(conv.updatePhysicalPart()) << trace->all();
    EXPECT_EQ(std::string(dynamic_cast<MorivaVisibleString*>(physical->findPart("IEC01.WriteW5Profile.0.Data.Password"))->getValue()),
              "00000000");
    Built<RangeDescrW5Conv> wrong;
    wrong.left(logical("PART:LDP01.ProfileData.0"));
    wrong.right(make("PART:IEC01.WriteW5Profile.0.Data"));
    EXPECT_FALSE(wrong.updatePhysicalPart());
    EXPECT_TRUE(trace->has("RangeDescrW5Conv: execution failed during set Password"));
}

TEST(ProfileConverterKeywords, EachKeywordMakesItsClass)
{
    auto mode = [](const char* keyword) {
        auto made = ConverterKeywordTable::create(keyword);
        if (auto* param = dynamic_cast<LoadProfileParamConv*>(made.get()))
            return param->isCosemMode() ? 1 : 0;
        if (auto* buffer = dynamic_cast<LoadProfileBufferConv*>(made.get()))
            return buffer->getMode();
        return -1;
    };
    EXPECT_EQ(mode("LOAD_PROFILE_PARAMETER"), 0);
    EXPECT_EQ(mode("COSEM_PROFILE_PARAMETER"), 1);
    EXPECT_EQ(mode("LOAD_PROFILE_BUFFER"), 0);
    EXPECT_EQ(mode("PROFILE_BUFFER"), 1);
    EXPECT_NE(dynamic_cast<CaptureObjectsConv*>(ConverterKeywordTable::create("CaptureObjects").get()), nullptr);
    EXPECT_NE(dynamic_cast<ResetCaptureObjectsConv*>(ConverterKeywordTable::create("ResetCaptureObjects").get()), nullptr);
    EXPECT_NE(dynamic_cast<LoadProfileHeaderConv*>(ConverterKeywordTable::create("LOAD_PROFILE_HEADER").get()), nullptr);
    EXPECT_NE(dynamic_cast<IECProfileBufferConv*>(ConverterKeywordTable::create("IECProfileBufferConv").get()), nullptr);
    EXPECT_NE(dynamic_cast<RangeDescrR6Conv*>(ConverterKeywordTable::create("RangeDescrR6Conv").get()), nullptr);
}

} // namespace
