// The description's command queue against a scripted meter: what a write
// queue sends (calendar redirect, reset values) and how the answers land on
// the members, read errors, identity reads and the access rights.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/tests/TraceRecorder.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_ServiceTool.h"
#include "devicedescriptioncat/tests/MeterTestSupport.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_Enumerated.h"
#include "dlms/types/DLMS_OctetString.h"
#include "meterinterfacecat/morivacat/MorivaByRefList.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/DataProtection.h"
#include "platform/StringTable.h"

using namespace metertest;

namespace {

const std::string kSetDone = "C5 01 C1 00";

// The program's own string table, for the words a test reads, while it
// lives.
class ProgramTexts {
public:
    ProgramTexts()
    {
        CString error;
        EXPECT_TRUE(m_strings.load((std::string(QUORLA_SOURCE_DIR) + "/resources/quorla/strings.txt").c_str(), &error))
            << error.GetString();
        m_previous = platform::setProgramModule(&m_strings);
    }
    ~ProgramTexts() { platform::setProgramModule(m_previous); }
    ProgramTexts(const ProgramTexts&) = delete;
    ProgramTexts& operator=(const ProgramTexts&) = delete;

private:
    StringTable m_strings;
    HMODULE m_previous = nullptr;
};
const std::string kSetDenied = "C5 01 C1 03";
const std::string kActionDone = "C7 01 C1 00 00";

class MeterAccessTest : public MeterTest {
protected:
    void SetUp() override
    {
        MeterTest::SetUp();
        dd = makeCatalogueMeter();
    }
    MorivaMember* member(const char* object, const char* name) { return dd->findMember(object, name); }
    void touch(const char* object, const char* name)
    {
        MorivaMember* m = member(object, name);
        ASSERT_NE(m, nullptr) << object << "." << name;
        m->setTouched(true);
    }
    DWORD marks(const char* object, const char* name)
    {
        MorivaPart* value = member(object, name)->getValuePart();
        return value != nullptr ? value->getFlags() & 0xE0 : 0xFFFF;
    }
    ByteArray octetsOf(const DLMS_Command* command)
    {
        const DLMS_Data* data = command != nullptr ? command->getDataValue() : nullptr;
        const DLMS_OctetString* octets = data != nullptr ? data->asOctetString() : nullptr;
        return octets != nullptr ? octets->getBytes() : ByteArray();
    }
    int enumOf(const DLMS_Command* command)
    {
        const DLMS_Data* data = command != nullptr ? command->getDataValue() : nullptr;
        const DLMS_Enumerated* value = data != nullptr ? data->asEnumerated() : nullptr;
        return value != nullptr ? value->getValue() : -1;
    }

    std::unique_ptr<DeviceDescription> dd;
};

TEST_F(MeterAccessTest, WriteQueueRedirectsTheCalendarAndRepeatsTheResetPerValue)
{
    ScriptedMeter meter(false);
    touch("TOU01", "Day_profile_table_active");
    touch("CLR01", "reset");
    touch("LIM01", "MinOverThresholdDuration");
    // Three values, the first empty: the reset runs for the other two,
    // after every other command.
    dd->setResetValueList("|2|3");
    for (const std::string& answer : {kSetDone, kSetDenied, kSetDone, kActionDone, kActionDone})
        meter.answer(answer);
    TraceRecorder trace(*dd->getTracer());

    dd->writeToMeter(&meter.layer, 0, false);

    ASSERT_EQ(meter.layer.getResultCount(), 7); // a method call answers twice
    const DLMS_Command* calendar = meter.layer.getCommand(0);
    const DLMS_Command* limiter = meter.layer.getCommand(1);
    const DLMS_Command* activation = meter.layer.getCommand(2);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->getClassId(), 20);
    EXPECT_EQ(calendar->getAttributeId(), 9); // the passive day table
    EXPECT_FALSE(calendar->isRead());
    EXPECT_EQ(limiter->getClassId(), 71);
    EXPECT_EQ(activation->getAttributeId(), 10);
    EXPECT_EQ(octetsOf(activation), (ByteArray{0x07, 0xC6, 0x01, 0x01, 0xFF, 0, 0, 0, 0xFF, 0x80, 0x00, 0xFF}));
    for (int k : {3, 4}) {
        const DLMS_Command* reset = meter.layer.getCommand(k);
        EXPECT_EQ(reset->getClassId(), 10100);
        EXPECT_TRUE(reset->isService());
        EXPECT_EQ(enumOf(reset), k - 1);
    }
    EXPECT_TRUE(trace.has("Day_profile_table_passive.0 = "));
    EXPECT_TRUE(trace.has("End dlms command sending (5 commands)"));

    // The answers went to their own members: the denial to the limiter.
    EXPECT_EQ(dd->getErrorCode(), DDError::kNoAccessOnSecurityLevel);
    EXPECT_EQ(marks("TOU01", "Day_profile_table_active"), MorivaPartFlags::P_WRITE_DONE);
    EXPECT_EQ(marks("LIM01", "MinOverThresholdDuration"), MorivaPartFlags::P_ERROR);
    EXPECT_NE(member("LIM01", "MinOverThresholdDuration")->getStatusText().Find("ReadAccess Error  at = 0x"), -1);
}

// The whole calendar written: each attribute goes in once. The active set
// goes to the passive one, which is activated at once, after it; what the
// tree holds for the passive set and the activation time is not written,
// and each says so. An activation the meter refuses is told on each active
// attribute written to the passive set.
TEST_F(MeterAccessTest, AWholeCalendarGoesInOnceEachAttributeAndTellsWhatTookThePassivesPlace)
{
    const ProgramTexts texts;
    const char* const kSets[] = {"Calendar_name", "Season_profile", "Week_profile_table", "Day_profile_table"};
    for (const bool activated : {true, false}) {
        SCOPED_TRACE(activated ? "activated" : "activation refused");
        ScriptedMeter meter(false);
        dd->clearTouched();
        for (const char* set : kSets)
            for (const char* which : {"_active", "_passive"})
                touch("TOU01", (std::string(set) + which).c_str());
        touch("TOU01", "activate_passive_calendar_time");
        for (int i = 0; i < 4; ++i)
            meter.answer(kSetDone);
        meter.answer(activated ? kSetDone : kSetDenied);

        dd->writeToMeter(&meter.layer, 0, false);

        std::vector<int> attributes;
        for (int k = 0; meter.layer.getCommand(k) != nullptr; ++k)
            attributes.push_back(meter.layer.getCommand(k)->getAttributeId());
        EXPECT_EQ(attributes, (std::vector<int>{6, 7, 8, 9, 10}));
        EXPECT_EQ(octetsOf(meter.layer.getCommand(4)),
                  (ByteArray{0x07, 0xC6, 0x01, 0x01, 0xFF, 0, 0, 0, 0xFF, 0x80, 0x00, 0xFF}));
        EXPECT_EQ(meter.stack->sent.size(), 5u);
        for (const char* set : kSets) {
            const std::string active = std::string(set) + "_active";
            const std::string passive = std::string(set) + "_passive";
            EXPECT_EQ(member("TOU01", passive.c_str())->getOutcomeText(),
                      passive + ": not sent, " + active + " was sent to it in its place");
            EXPECT_EQ(marks("TOU01", passive.c_str()), MorivaPartFlags::P_ERROR);
            EXPECT_EQ(marks("TOU01", active.c_str()),
                      activated ? MorivaPartFlags::P_WRITE_DONE : MorivaPartFlags::P_ERROR);
            EXPECT_EQ(member("TOU01", active.c_str())->getOutcomeText(),
                      activated ? std::string()
                                : active + ": written to the passive calendar, which the meter did not activate: No "
                                           "read or write access on current security level");
        }
        // The activation time the list holds is the one written, or the one
        // the meter refused.
        MorivaMember* activation = member("TOU01", "activate_passive_calendar_time");
        EXPECT_EQ(activation->getOutcomeText(),
                  activated ? std::string("activate_passive_calendar_time: written with the time that activates the "
                                          "passive calendar at once, in place of the tree's")
                            : std::string());
        EXPECT_EQ(marks("TOU01", "activate_passive_calendar_time"),
                  activated ? MorivaPartFlags::P_WRITE_DONE : MorivaPartFlags::P_ERROR);
        if (activated) {
            const std::unique_ptr<DLMS_Data> held(activation->toDlmsData());
            ASSERT_NE(held, nullptr);
            ASSERT_NE(held->asOctetString(), nullptr);
            EXPECT_EQ(held->asOctetString()->getBytes(),
                      (ByteArray{0x07, 0xC6, 0x01, 0x01, 0xFF, 0, 0, 0, 0xFF, 0x80, 0x00, 0xFF}));
        }
    }
}

// A value that the tree does not hold (the meter sent null-data, or it was
// never read) is not written: the queue goes on, and the member says so.
TEST_F(MeterAccessTest, AValueTheTreeDoesNotHoldIsNotWritten)
{
    const ProgramTexts texts;
    ScriptedMeter meter(false);
    const DLMS_Data nothing(DLMS_DataTag::kNull);
    member("IDN03", "Value")->setFromDlmsData(&nothing);
    touch("IDN03", "Value");
    touch("LIM01", "MinOverThresholdDuration");
    meter.answer(kSetDone);
    dd->writeToMeter(&meter.layer, 0, false);
    EXPECT_EQ(meter.stack->sent.size(), 1u);
    EXPECT_EQ(marks("IDN03", "Value"), MorivaPartFlags::P_ERROR);
    EXPECT_EQ(member("IDN03", "Value")->getOutcomeText(), "Value: not written, the tree holds no value for it");
    EXPECT_EQ(marks("LIM01", "MinOverThresholdDuration"), MorivaPartFlags::P_WRITE_DONE);
}

// A write that no request the meter takes can carry (a SET longer than the
// PDU, and no blocks granted) is left out: its member failed and tells the
// size, the description names it, and the writes after it go.
TEST_F(MeterAccessTest, AWriteNoRequestCanCarryIsLeftOutAndNamed)
{
    const ProgramTexts texts;

    constexpr WORD kPduSize = 30;
    ScriptedMeter meter(false);
    // GET, SET, selective access and ACTION, blocks for GET only.
    meter.layer.setProtocolState(DLMS_Interface::STATE_CREATED);
    meter.stack->answers.push_back(testing_support::acceptingAare("00 10 1D"));
    meter.layer.connect();
    ASSERT_TRUE(meter.layer.isInitiated()) << meter.layer.getErrorCode();
    meter.layer.setNegotiatedPduSize(kPduSize);
    meter.stack->sent.clear();
    // The calendar's name, longer than the PDU takes.
    auto* name = dynamic_cast<MorivaOctetString*>(member("TOU01", "Calendar_name_active")->getValuePart());
    ASSERT_NE(name, nullptr);
    name->setValue(ByteArray(40, 0x43));
    touch("TOU01", "Calendar_name_active");
    touch("LIM01", "MinOverThresholdDuration");
    meter.answer(kSetDone);
    meter.answer(kSetDone);

    dd->writeToMeter(&meter.layer, 0, false);

    EXPECT_FALSE(meter.layer.hasError()) << meter.layer.getErrorCode();
    // The limiter and the calendar's activation time went; nothing longer
    // than the PDU.
    ASSERT_EQ(meter.stack->sent.size(), 2u);
    for (const ByteArray& request : meter.stack->sent)
        EXPECT_LE(request.size(), kPduSize);
    MorivaMember* calendar = member("TOU01", "Calendar_name_active");
    EXPECT_TRUE(calendar->wasLeftOut());
    EXPECT_GT(calendar->getLeftOutNeeded(), kPduSize);
    EXPECT_EQ(calendar->getLeftOutLimit(), kPduSize);
    EXPECT_EQ(marks("TOU01", "Calendar_name_active"), MorivaPartFlags::P_ERROR);
    EXPECT_EQ(marks("LIM01", "MinOverThresholdDuration"), MorivaPartFlags::P_WRITE_DONE);
    EXPECT_EQ(dd->getErrorCode(), DDError::kWriteFailed);
    const std::string told = dd->getDetailText().GetString();
    EXPECT_NE(told.find("TOU01.Calendar_name_active: not sent, its request would take " +
                        std::to_string(calendar->getLeftOutNeeded()) + " octets, more than the 30 the meter takes"),
              std::string::npos)
        << told;
}

TEST_F(MeterAccessTest, ActivationTimeFollowsTheCalendarVariant)
{
    ScriptedMeter meter(false);
    touch("TOU01", "Season_profile_active");
    dd->setCalendarActivationVariant(0);
    meter.answer(kSetDone);
    meter.answer(kSetDone);
    dd->writeToMeter(&meter.layer, 0, false);
    EXPECT_FALSE(dd->hasError()) << dd->getErrorText().GetString();
    ASSERT_EQ(meter.layer.getResultCount(), 2);
    EXPECT_EQ(meter.layer.getCommand(0)->getAttributeId(), 7);
    EXPECT_EQ(octetsOf(meter.layer.getCommand(1)),
              (ByteArray{0x05, 0x62, 0x0A, 0x0B, 0xFF, 0, 0, 0, 0xFF, 0x80, 0x00, 0xFF}));
}

TEST_F(MeterAccessTest, ResetValuesReplaceTheMethodParameter)
{
    struct Case {
        const char* list;
        std::vector<int> sent;
    };
    const Case cases[] = {{"7", {7}}, {"1|4", {1, 4}}, {"|2|3", {2, 3}}, {"5||6", {5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        ScriptedMeter meter(false);
        dd->clearTouched();
        touch("CLR01", "reset");
        dd->setResetValueList(c.list);
        for (std::size_t i = 0; i < c.sent.size(); ++i)
            meter.answer(kActionDone);
        dd->writeToMeter(&meter.layer, 0, false);
        EXPECT_FALSE(dd->hasError()) << dd->getErrorText().GetString();
        std::vector<int> sent;
        for (int k = 0; meter.layer.getCommand(k) != nullptr; ++k)
            sent.push_back(enumOf(meter.layer.getCommand(k)));
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(MeterAccessTest, DeniedLogicalNameIsDisabledWithoutError)
{
    ScriptedMeter meter(false);
    touch("IDN01", "LogicalName");
    touch("IDN01", "VisibleValue");
    meter.answer("C4 01 C1 01 03");                   // read-write-denied
    meter.answer("C4 01 C1 00 0A 03 41 42 43"); // "ABC"
    dd->readMarkedMembers(&meter.layer); // nothing marked for reading back
    EXPECT_EQ(meter.stack->sent.size(), 0u);

    std::unique_ptr<MorivaByRefList> members(dd->collectMembers(0, MorivaPartFlags::P_ASWDEFINED, 0));
    ASSERT_EQ(members->getList().getCount(), 2);
    TraceRecorder trace(*dd->getTracer());
    dd->sendCommandQueue(&meter.layer, members.get(), true);

    EXPECT_FALSE(dd->hasError()) << dd->getErrorText().GetString();
    auto* name = static_cast<MorivaOctetString*>(member("IDN01", "LogicalName")->getValuePart());
    EXPECT_EQ(name->getValue(), (ByteArray{0, 0, 0x7F, 0, 0, 0}));
    EXPECT_EQ(marks("IDN01", "LogicalName"), MorivaPartFlags::P_READ_DONE);
    EXPECT_EQ(marks("IDN01", "VisibleValue"), MorivaPartFlags::P_READ_DONE);
    EXPECT_EQ(member("IDN01", "VisibleValue")->getValuePart()->getTextValue(0).Find("ABC") >= 0, true);
    EXPECT_TRUE(trace.has("access error on LN of object  IDN01  (error ignored and LN set disabled - 00007F000000)!"));
}

// Two results for one read tell nothing of the attribute: it keeps its
// value, and says that no result of its own came back.
TEST_F(MeterAccessTest, AnAnswerOfTwoResultsForOneReadStoresNothingAndSaysSo)
{
    const ProgramTexts texts;
    ScriptedMeter meter(false);
    touch("IDN02", "Value");
    const CString before = member("IDN02", "Value")->getValuePart()->getTextValue(0);
    meter.answer("C4 03 C1 02 00 11 05 01 03"); // two results for one read
    std::unique_ptr<MorivaByRefList> members(dd->collectMembers(0, MorivaPartFlags::P_ASWDEFINED, 0));
    dd->sendCommandQueue(&meter.layer, members.get(), true);
    EXPECT_EQ(dd->getErrorCode(), DDError::kReadFailed);
    EXPECT_EQ(marks("IDN02", "Value"), MorivaPartFlags::P_ERROR);
    EXPECT_EQ(member("IDN02", "Value")->getValuePart()->getTextValue(0), before);
    EXPECT_EQ(member("IDN02", "Value")->getOutcomeText(),
              "Value: not read, no result of its own came back: The meter's answer holds 2 results where the request "
              "asked for 1.");
}

TEST_F(MeterAccessTest, WritesOfSecretsAreMaskedInTheTrace)
{
    ScriptedMeter meter(false);
    auto* password = dynamic_cast<MorivaOctetString*>(dd->findPart("ULV01.Password.0"));
    ASSERT_NE(password, nullptr);
    password->setValue({'S', 'e', 's', 'a', 'm', '1', '2', '3'});
    touch("ULV01", "Password");
    touch("CFG01", "SoftwareVersion");
    meter.answer(kSetDone);
    meter.answer(kSetDone);
    TraceRecorder trace(*dd->getTracer());
    dd->writeToMeter(&meter.layer, 0, false);
    EXPECT_TRUE(trace.has(std::string(":  ULV01.Password.0 = ") + platform::MASKED_SECRET_TEXT));
    EXPECT_TRUE(trace.has(":  CFG01.SoftwareVersion.0 = "));
    for (const std::string& line : trace.lines()) {
        EXPECT_EQ(line.find("Sesam123"), std::string::npos) << line;
        EXPECT_EQ(line.find("53 65 73 61"), std::string::npos) << line;
        EXPECT_EQ(line.find("53657361"), std::string::npos) << line;
    }
    // The line's trace hides it too: only the description knows it for one.
    ASSERT_FALSE(meter.stack->lineTrace.empty());
    for (const std::string& line : meter.stack->lineTrace)
        EXPECT_EQ(line.find("53657361"), std::string::npos) << line;
}

// By short names, before any object list is read, the line's traces know
// the description's objects: what the description calls secret is hidden,
// written or read, and its other values show.
TEST_F(MeterAccessTest, ShortNameTracesHideTheDescriptionsSecretsAndShowTheRest)
{
    ScriptedMeter meter(true);
    meter.layer.getDLMSMgmt().setConfIgnore(true);
    auto* password = dynamic_cast<MorivaOctetString*>(dd->findPart("ULV01.Password.0"));
    auto* version = dynamic_cast<MorivaVisibleString*>(dd->findPart("CFG01.SoftwareVersion.0"));
    ASSERT_NE(password, nullptr);
    ASSERT_NE(version, nullptr);
    password->setValue({'S', 'e', 's', 'a', 'm', '1', '2', '3'});
    version->setValue("Q07");
    for (const char* object : {"CFG01", "ULV01"}) {
        dd->clearTouched();
        touch(object, object == std::string("CFG01") ? "SoftwareVersion" : "Password");
        meter.answer("0D 01 00");
        dd->writeToMeter(&meter.layer, 0, false);
    }
    ASSERT_EQ(meter.stack->lineTrace.size(), 2u);
    EXPECT_NE(meter.stack->lineTrace[0].find("513037"), std::string::npos) << meter.stack->lineTrace[0];
    EXPECT_EQ(meter.stack->lineTrace[1].find("53657361"), std::string::npos) << meter.stack->lineTrace[1];

    // A read of the password on a line of its own, after an object list
    // that tells only the maker's class of its object: the answer, in the
    // layer's own trace.
    ScriptedMeter reader(true);
    reader.layer.getDLMSMgmt().setConfIgnore(true);
    member("ULV01", "Password")->getObject()->setShortName(0x2E80);
    reader.stack->answers.push_back(snObjectList({"02 04 10 2E 80 12 27 2E 11 00 09 06 00 00 00 00 00 00"}));
    reader.layer.clearCommands();
    reader.layer.addShortNameCommand(0xFA08, 0, nullptr, true, false);
    reader.layer.executeCommands();
    ASSERT_FALSE(reader.layer.hasError());
    TraceRecorder line(*reader.layer.getTracer());
    reader.layer.getTracer()->enable();
    reader.layer.getTracer()->setLevel(0);
    dd->clearTouched();
    touch("ULV01", "Password");
    reader.stack->answers.push_back(readAnswer("09 08 47 65 68 65 69 6D 31 32"));
    dd->readFromMeter(&reader.layer, true, false);
    EXPECT_EQ(password->getValue(), (ByteArray{'G', 'e', 'h', 'e', 'i', 'm', '1', '2'}));
    EXPECT_TRUE(line.has("R<- ")) << line.all();
    EXPECT_EQ(line.all().find("47656865"), std::string::npos) << line.all();
}

TEST_F(MeterAccessTest, IdentityReadsKeepWhatTheLayerHolds)
{
    ScriptedMeter meter(true);
    // Short-name identity reads: the logical device name at 0xFD00.
    meter.stack->answers.push_back(readAnswer("0A 04 4C 44 4E 31"));
    EXPECT_EQ(dd->readDeviceId(&meter.layer), "LDN1");
    EXPECT_EQ(dd->getDeviceId(), "LDN1");
    EXPECT_EQ(dd->readDeviceId(nullptr), "LDN1");
    dd->setFirmwareVersion("P05");
    EXPECT_EQ(dd->readFirmwareVersion(nullptr), "P05");
}

TEST_F(MeterAccessTest, NameFromTheMeterMustBeAFileNameText)
{
    struct Case {
        std::string name;
        bool taken;
    };
    const Case cases[] = {{"LDN1", true},    {"GRX.0001-a_b", true}, {"", false},
                          {"../etc", false}, {"a/b", false},         {".hidden", false},
                          {"name.", false},  {"two words", false},   {std::string(64, 'x'), true},
                          {std::string(65, 'x'), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceDescription description;
        description.setName("Before");
        EXPECT_EQ(description.setNameFromMeter(c.name.c_str()), c.taken);
        EXPECT_EQ(description.getName(), c.taken ? CString(c.name.c_str()) : CString("Before"));
        EXPECT_EQ(description.hasError(), !c.taken);
    }
}

TEST_F(MeterAccessTest, AccessRightsWithoutSecurityObjectAreError5)
{
    WORD read = 1;
    WORD write = 1;
    dd->setFirmwareVersion("P01");
    EXPECT_FALSE(dd->getMinimalAccessRights(read, write, nullptr, 0xFFFF));
    EXPECT_EQ(dd->getErrorCode(), DDError::kSecurityAccessNotFound);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(write, 0);
    // Mode 3 needs no security object; nothing touched leaves every right.
    dd->setFirmwareVersion("G01");
    EXPECT_TRUE(dd->getMinimalAccessRights(read, write, nullptr, 0x0001));
    EXPECT_FALSE(dd->hasError());
    EXPECT_EQ(read, 0xFFFF);
    EXPECT_EQ(write, 0xFFFF);
}

TEST_F(MeterAccessTest, ReadWithoutReadConformanceIsError2)
{
    ScriptedMeter meter(false); // associated, no conformance negotiated
    dd->readFromMeter(&meter.layer, false, false);
    EXPECT_EQ(dd->getErrorCode(), DDError::kServiceNotSupported);
    EXPECT_TRUE(meter.stack->sent.empty());
}

// The service check reads back the logical names of the objects with
// touched attributes and reports every one the meter no longer carries.
TEST_F(MeterAccessTest, ServiceCheckComparesTheLogicalNamesOfTheObjectsInUse)
{
    // The mismatch text comes from the program's string table.
    const ProgramTexts texts;

    dd->findObjectByName("TOU01")->setShortName(0x2000);
    dd->findObjectByName("LIM01")->setShortName(0x3000);
    MorivaAttribute* calendarName = dd->findObjectByName("TOU01")->getAttribute(0);
    MorivaAttribute* limiterName = dd->findObjectByName("LIM01")->getAttribute(0);
    calendarName->setStatusText("from before");

    // Nothing touched: nothing is read, nothing reported.
    {
        ScriptedMeter meter(true);
        DD_ServiceTool().verifyLogicalNames(dd.get(), &meter.layer);
        EXPECT_TRUE(meter.stack->sent.empty());
        EXPECT_FALSE(dd->hasError());
        EXPECT_EQ(calendarName->getStatusText(), "from before");
    }

    touch("TOU01", "Day_profile_table_active");
    touch("LIM01", "MinOverThresholdDuration");
    // The calendar still carries 0.0.13.0.0.255; the limiter answers with
    // 0.0.17.0.1.255 instead of 0.0.17.0.0.255.
    {
        ScriptedMeter meter(true);
        meter.stack->answers.push_back(readAnswer("09 06 00 00 0D 00 00 FF"));
        meter.stack->answers.push_back(readAnswer("09 06 00 00 11 00 01 FF"));
        DD_ServiceTool().verifyLogicalNames(dd.get(), &meter.layer);
        EXPECT_EQ(meter.readAddresses(), (std::vector<WORD>{0x2000, 0x3000}));
        EXPECT_EQ(dd->getErrorCode(), DDError::kLogicalNameMismatch);
        EXPECT_EQ(calendarName->getStatusText(), "");
        const CString text = limiterName->getStatusText();
        EXPECT_EQ(text.Find("Logical name does not match.  Probably device has been changed.  "), 0)
            << text.GetString();
        EXPECT_LT(text.Find('\n'), 0); // line ends become blanks
        EXPECT_GE(text.Find("0-0:17.0.0*255  <--> 0-0:17.0.1*255"), 0) << text.GetString();
        EXPECT_GE(dd->getDetailText().Find("0-0:17.0.1*255"), 0) << dd->getDetailText().GetString();
        // The description keeps its own names.
        EXPECT_EQ(static_cast<MorivaOctetString*>(limiterName->getValuePart())->getValue(),
                  (ByteArray{0x00, 0x00, 0x11, 0x00, 0x00, 0xFF}));
    }

    // A failed read passes on its error and compares nothing.
    {
        dd->resetError();
        limiterName->setStatusText("from before");
        ScriptedMeter meter(true);
        meter.stack->failNextExchange = true;
        DD_ServiceTool().verifyLogicalNames(dd.get(), &meter.layer);
        EXPECT_TRUE(dd->hasError());
        EXPECT_NE(dd->getErrorCode(), DDError::kLogicalNameMismatch);
        EXPECT_EQ(limiterName->getStatusText(), "from before");
    }
}

// A whole read tells which object of how many comes next and ends where
// the caller says; the objects it did not reach can then be removed.
TEST_F(MeterAccessTest, WholeReadTellsEachObjectAndEndsWhereTheCallerSays)
{
    ScriptedMeter meter(true);
    // Reads are taken as granted.
    meter.layer.getDLMSMgmt().setConfIgnore(true);
    const int count = dd->getObjectCount();
    ASSERT_GT(count, 2);
    std::vector<std::pair<int, int>> told;
    CString firstName;
    dd->readFromMeter(&meter.layer, false, false, [&](int index, int total, const MorivaObject& object) {
        told.emplace_back(index, total);
        if (index == 0)
            firstName = object.getName();
        return false;
    });
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, count}}));
    EXPECT_EQ(firstName, dd->getObject(0)->getName());
    EXPECT_TRUE(meter.stack->sent.empty());
    EXPECT_FALSE(dd->hasError());

    const CString kept = dd->getObject(0)->getName();
    const CString removed = dd->getObject(1)->getName();
    dd->removeObjectsFrom(1);
    EXPECT_EQ(dd->getObjectCount(), 1);
    EXPECT_NE(dd->findObjectByName(kept), nullptr);
    EXPECT_EQ(dd->findObjectByName(removed), nullptr);
    dd->removeObjectsFrom(5);
    EXPECT_EQ(dd->getObjectCount(), 1);
}

// Objects whose members name their access lists in "AttrVaaAccList"; in
// the third firmware generation the list number carries the rights.
class AccessListTest : public DDTest {
};

TEST_F(AccessListTest, GenerationGRightsAreTheAndOfEveryListInAnyOrder)
{
    // List 0x3B: read 0x8009, write 0x0009; list 0x98: read 0x8000, write
    // 0x8001. Whichever comes first, only what both allow remains.
    for (const ByteArray& table : {ByteArray{0, 0x3B, 0x98, 0}, ByteArray{0, 0x98, 0x3B, 0}}) {
        DeviceDescription fresh;
        MorivaObject* object = MorivaFactory::createObject(9200, 0, 0, true, 0);
        object->setName("ACC01");
        static_cast<MorivaOctetString*>(object->findAttribute("AttrVaaAccList")->getValuePart())->setValue(table);
        object->findAttribute("ValueA")->setTouched(true);
        object->findAttribute("ValueB")->setTouched(true);
        fresh.addObject(object);
        fresh.setFirmwareVersion("G01");
        WORD read = 0;
        WORD write = 0;
        EXPECT_TRUE(fresh.getMinimalAccessRights(read, write, nullptr, 0x0001)) << fresh.getErrorText().GetString();
        EXPECT_EQ(read, 0x8000);
        EXPECT_EQ(write, 0x0001);
        EXPECT_FALSE(fresh.getMinimalAccessRights(read, write, nullptr, 0x8000));
    }
}

// The other generations read the words of the lists from the meter's
// "SecurityAccess" object and move their bits into the common layout.
TEST_F(AccessListTest, OtherGenerationsTakeTheWordsOfTheirListsFromTheMeter)
{
    struct Case {
        const char* version; // "P05" in octets
        const char* octets;
        WORD read;
        WORD write;
        bool levelAllowed; // the level 0x8000 may write
    };
    // List 1: read 0x00FF, write 0x00B1; list 2: read 0x00F0, write 0x00F3.
    const Case cases[] = {
        {"P05", "50 30 35", 0xC410, 0x8411, true},  // bits 5, 6, 7 to 10, 14, 15
        {"I01", "49 30 31", 0x80D0, 0x8051, true},  // bits 5, 6, 7 to 6, 7, 15
        {"T01", "54 30 31", 0xC120, 0x8121, true},  // bits 3..7 to 4, 5, 8, 14, 15
        {"B01", "42 30 31", 0x00F0, 0x00B1, false}, // the words as they are
    };
    const std::string list1 = "02 02 12 00 FF 12 00 B1";
    const std::string list2 = "02 02 12 00 F0 12 00 F3";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        DeviceDescription fresh;
        MorivaObject* listed = MorivaFactory::createObjectAt(0x2000, 9200, 0, 0, true, 0);
        listed->setName("ACC01");
        listed->findAttribute("ValueA")->setTouched(true);
        listed->findAttribute("ValueB")->setTouched(true);
        fresh.addObject(listed);
        MorivaObject* security = MorivaFactory::createObjectAt(0x3000, 10166, 0, 0, true, 0);
        ASSERT_FALSE(security->hasError());
        security->setName("SecurityAccess");
        fresh.addObject(security);

        ScriptedMeter meter(true);
        meter.layer.getDLMSMgmt().setConfIgnore(true);
        meter.stack->answers.push_back(readAnswer(std::string("0A 03 ") + c.octets)); // firmware version
        meter.stack->answers.push_back(readAnswer("09 04 00 01 02 00"));             // ACC01's lists: 1, 2
        meter.stack->answers.push_back(readAnswer(list1));
        meter.stack->answers.push_back(readAnswer(list2));
        WORD read = 0;
        WORD write = 0;
        EXPECT_EQ(fresh.getMinimalAccessRights(read, write, &meter.layer, 0x8000), c.levelAllowed);
        EXPECT_FALSE(fresh.hasError()) << fresh.getErrorText().GetString();
        EXPECT_EQ(read, c.read) << std::hex << read;
        EXPECT_EQ(write, c.write) << std::hex << write;
        EXPECT_EQ(meter.readAddresses(), (std::vector<WORD>{0xFF08, 0x2018, 0x3010, 0x3018}));
        EXPECT_EQ(listed->findMember("ValueA")->getAccessListNumber(), 1);
        EXPECT_EQ(listed->findMember("ValueB")->getAccessListNumber(), 2);
    }
}

} // namespace
