#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "meterinterfacecat/morivacat/MorivaAttributeFilter.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaService.h"
#include "meterinterfacecat/tests/ObjectTestSupport.h"

namespace {

WORD attributeValue(MorivaObject& object, int attribute)
{
    return dynamic_cast<MorivaUInt16&>(*object.getAttribute(attribute)->getValuePart()).getValue();
}

} // namespace

class MorivaObjectTest : public ObjectTest {
protected:
    // ENERGY: LogicalName 0x150, Value 0x158, Scaler 0x160, reset 0x168,
    // AttrVaaAccList 0x170.
    std::unique_ptr<MorivaObject> makeEnergy(WORD base = 0x0150)
    {
        addRegisterClass();
        std::unique_ptr<MorivaObject> object(MorivaFactory::createObjectAt(base, 3, 0, 0, false, 0));
        object->setName("ENERGY");
        EXPECT_FALSE(object->hasError());
        return object;
    }

    // The object's value flagged, with a selector of 2 as its detailed
    // access; null when the part is refused.
    static MorivaAttribute* flaggedWithSelector(MorivaObject& object)
    {
        MorivaAttribute* value = object.getAttribute(1);
        value->setFlagged(true);
        auto* selector = new MorivaUInt8;
        selector->setValue(2);
        return value->setSubPart(selector, "DetailedAccess") ? value : nullptr;
    }

    ScriptedExchange meter;
    TraceLines trace;
};

TEST_F(MorivaObjectTest, MembersComeFromTheClassAndAreNumbered)
{
    auto object = makeEnergy(0xFFF8);
    ASSERT_EQ(object->getMemberCount(), 5);
    ASSERT_EQ(object->getAttributeCount(), 4);
    EXPECT_EQ(object->getMember(1)->getShortName(), 0x0000); // 16-bit wrap
    EXPECT_EQ(object->getMember(2)->getShortName(), 0x0008);
    EXPECT_EQ(object->getAttribute(3)->getName(), "AttrVaaAccList");
    EXPECT_EQ(object->getAttributeName(2), "Scaler");
    EXPECT_EQ(object->getMember(3)->getObject(), object.get());

    MorivaMember* reset = object->findMember("RESET");
    ASSERT_NE(dynamic_cast<MorivaService*>(reset), nullptr);
    EXPECT_EQ(object->getMemberNumber(object->getMember(0), 0), 1);
    EXPECT_EQ(object->getMemberNumber(object->getMember(4), 0), 4);
    EXPECT_EQ(object->getMemberNumber(reset, 1), 1);
    MorivaAttribute foreign;
    EXPECT_EQ(object->getMemberNumber(&foreign, 0), -1);
    EXPECT_EQ(object->findAttribute("value"), nullptr); // exact name only

    EXPECT_EQ(object->findPart("1"), nullptr);
    EXPECT_EQ(object->findPart("1,0"), object->getAttribute(1)->getValuePart());
    EXPECT_EQ(object->findPart("9,0"), nullptr);
}

TEST_F(MorivaObjectTest, UndescribedClassReportsWhichDescriptionIsMissing)
{
    addClass(1, 0, "DataStruct", {{"LogicalName", t.oct}});
    MorivaObject object;
    object.setClassId(77);
    object.setName("X");
    object.buildMembers();
    EXPECT_EQ(object.getMemberCount(), 0);
    EXPECT_EQ(object.getErrorCode(), 27u);
    EXPECT_EQ(object.getDetailText(), "X");
}

TEST_F(MorivaObjectTest, ReadPutsEveryAnswerIntoItsAttribute)
{
    auto object = makeEnergy();
    meter.answerRead("01 00 09 02 AB CD");
    meter.answerRead("01 00 12 01 02");
    meter.answerRead("01 00 11 07");
    meter.answerRead("01 00 09 01 05");
    object->readFromMeter(meter, false, &trace.tracer, true);

    EXPECT_FALSE(object->hasError());
    EXPECT_EQ(meter.readNames, (std::vector<int>{0x150, 0x158, 0x160, 0x170}));
    EXPECT_EQ(object->getLogicalNameText(), "ABCD");
    EXPECT_EQ(attributeValue(*object, 1), 0x0102);
    EXPECT_TRUE(trace.has("Read object  ENERGY  (Object=0x0150, Class=3, SubType=0, Version=0, Vostel=false, "
                          "OwnClassVersion=0)"));
    EXPECT_TRUE(trace.has("dlms read 0x0158:  ENERGY.Value.0"));
    EXPECT_TRUE(trace.has("dlms read 0x158:  ENERGY. Value.0"));
}

TEST_F(MorivaObjectTest, SelectiveReadSendsOnlyMarkedAttributes)
{
    auto object = makeEnergy();
    object->getAttribute(2)->setFlagged(true);
    object->getAttribute(1)->setTouched(true);
    meter.answerRead("01 00 11 07");
    object->readFromMeter(meter, true, nullptr, true);
    EXPECT_EQ(meter.readNames, std::vector<int>{0x160});

    meter.readNames.clear();
    object->getAttribute(2)->clearFlagged();
    object->readFromMeter(meter, true, nullptr, true);
    EXPECT_TRUE(meter.readNames.empty());
    EXPECT_FALSE(object->hasError());
}

TEST_F(MorivaObjectTest, OddShortNameBaseSendsNothingButStillResetsAndTraces)
{
    auto object = makeEnergy(0x0151);
    object->setError(9);
    object->readFromMeter(meter, false, &trace.tracer, true);
    object->getAttribute(1)->setFlagged(true);
    object->storeToMeter(meter, &trace.tracer, false, true);
    EXPECT_TRUE(meter.readNames.empty());
    EXPECT_TRUE(meter.writeNames.empty());
    EXPECT_FALSE(object->hasError());
    EXPECT_TRUE(trace.has("Read object  ENERGY  (Object=0x0151"));
    EXPECT_TRUE(trace.has("Write object  ENERGY  (Object=0x151"));
}

TEST_F(MorivaObjectTest, AnswerCountMismatchIsError8AndKeepsTheValue)
{
    auto object = makeEnergy(0x8000);
    dynamic_cast<MorivaUInt16&>(*object->getAttribute(1)->getValuePart()).setValue(42);
    object->getAttribute(1)->setFlagged(true);
    meter.answerRead("00");
    object->readFromMeter(meter, true, &trace.tracer, true);
    EXPECT_EQ(object->getErrorCode(), 8u);
    EXPECT_EQ(object->getDetailText(), "8000"); // the base: nothing was matched yet
    EXPECT_EQ(attributeValue(*object, 1), 42);
    EXPECT_TRUE(trace.has("the number of returned values (0) does not match the number of commands (1)!"));
    EXPECT_TRUE(trace.has("(Object=0x8000,"));
}

TEST_F(MorivaObjectTest, AccessResultsMapToErrorCodes)
{
    const struct {
        const char* answer;
        DWORD code;
    } cases[] = {{"01 01 03", 18}, {"01 01 0A", 2}, {"01 01 01", 16}, {"01 01 0D", 23}, {"01 01 0B", 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        auto object = makeEnergy();
        object->getAttribute(1)->setFlagged(true);
        meter.answerRead(c.answer);
        object->readFromMeterQueued(meter, true, &trace.tracer, true);
        EXPECT_EQ(object->getErrorCode(), c.code);
        EXPECT_EQ(object->getDetailText(), "Short name 0x158");
        EXPECT_FALSE(object->getAttribute(1)->isFlagged());
        EXPECT_EQ(object->getAttribute(1)->getStatusText(), " Read access error at 0x158 Value");
        // The attribute itself tells how its read went.
        EXPECT_TRUE(object->getAttribute(1)->hasFlagsDeep(MorivaPart::P_ERROR));
        EXPECT_FALSE(object->getAttribute(1)->hasFlagsDeep(MorivaPart::P_READ_DONE));
        EXPECT_EQ(object->getAttribute(1)->getExchangeResult(), octets(c.answer).back());
        MorivaDescrManager::destroyInstance();
    }
}

TEST_F(MorivaObjectTest, NoAnswerIsError4WithTheInterfaceErrorAsCause)
{
    auto object = makeEnergy();
    object->setFlagged(true);
    meter.setError(4, 0, "timeout");
    object->readFromMeter(meter, false, &trace.tracer, true);
    EXPECT_EQ(object->getErrorCode(), 4u);
    EXPECT_EQ(object->getErrorCount(), 2);
    EXPECT_FALSE(object->isFlagged());
    EXPECT_EQ(trace.count("Execute dlms read command queue failed!"), 4); // every attribute was tried
}

TEST_F(MorivaObjectTest, WrongDataTypeIsError3ExceptForAVisibleIdString)
{
    addClass(1, 0, "DataStruct", {{"LogicalName", t.oct}, {"IdString", t.oct}, {"Value", t.u16}});
    std::unique_ptr<MorivaObject> object(MorivaFactory::createObjectAt(0x200, 1, 0, 0, false, 0));
    object->setFlagged(true);
    meter.answerRead("01 00 09 01 01");
    meter.answerRead("01 00 0A 03 41 42 43");
    meter.answerRead("01 00 0A 01 41");
    object->readFromMeter(meter, false, nullptr, true);

    const auto& id = dynamic_cast<MorivaOctetString&>(*object->getAttribute(1)->getValuePart());
    EXPECT_EQ(id.getValue(), octets("414243"));
    EXPECT_FALSE(id.hasFlagsDeep(MorivaPart::L_UNDEFINED));
    EXPECT_TRUE(object->getAttribute(1)->isFlagged());
    EXPECT_FALSE(object->getAttribute(2)->isFlagged());
    EXPECT_EQ(object->getErrorCode(), 3u);
    EXPECT_EQ(object->getDetailText(), "210");
}

TEST_F(MorivaObjectTest, QueuedReadUsesDetailedAccessOnce)
{
    auto object = makeEnergy();
    MorivaAttribute* value = flaggedWithSelector(*object);
    ASSERT_NE(value, nullptr);
    meter.answerRead("01 00 12 00 09");
    meter.answerRead("01 00 12 00 0A");
    object->readFromMeterQueued(meter, true, &trace.tracer, true);
    object->readFromMeterQueued(meter, true, &trace.tracer, true);
    EXPECT_EQ(meter.parametrised, (std::vector<bool>{true, false}));
    EXPECT_FALSE(value->hasDetailedAccess());
    EXPECT_EQ(attributeValue(*object, 1), 10);
    EXPECT_EQ(trace.count("Execute dlms read command queue"), 2);
}

// A read with parameters is measured as the line carries it: a request
// of the PDU's size goes, one octet longer is left out with its size and
// the meter is not asked; the line stays.
TEST_F(MorivaObjectTest, AQueuedReadLongerThanThePduIsLeftOutWithItsSize)
{
    // Tag, count, parameterized access, name, selector, an unsigned.
    constexpr WORD kRequest = 8;
    for (const WORD pduSize : {kRequest, static_cast<WORD>(kRequest - 1)}) {
        SCOPED_TRACE(pduSize);
        auto object = makeEnergy();
        MorivaAttribute* value = flaggedWithSelector(*object);
        ASSERT_NE(value, nullptr);
        meter.pduSize = pduSize;
        meter.readNames.clear();
        meter.answerRead("01 00 12 00 09");
        object->readFromMeterQueued(meter, true, &trace.tracer, true);
        const bool fits = pduSize == kRequest;
        EXPECT_EQ(meter.readNames.size(), fits ? 1u : 0u);
        EXPECT_EQ(value->wasLeftOut(), !fits);
        EXPECT_EQ(value->getLeftOutNeeded(), fits ? 0u : kRequest);
        EXPECT_EQ(value->getLeftOutLimit(), fits ? 0u : pduSize);
        EXPECT_EQ(value->hasFlagsDeep(MorivaPart::P_ERROR), !fits);
        EXPECT_EQ(value->hasFlagsDeep(MorivaPart::P_READ_DONE), fits);
        EXPECT_EQ(object->hasError(), !fits);
        meter.answers.clear();
        MorivaDescrManager::destroyInstance();
    }
}

TEST_F(MorivaObjectTest, WriteOutcomesMarkTheMembers)
{
    const struct {
        const char* name;
        const char* answer;
        bool failAfter;
        DWORD code;
        bool done;
        bool error;
    } cases[] = {
        {"confirmed", "01 00", false, 0, true, false},
        {"denied", "01 01 03", false, 18, false, true},
        {"confirmed, then the line broke", "01 00", true, 9, true, true},
        {"empty answer", "00", false, 8, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = makeEnergy();
        ScriptedExchange line;
        MorivaAttribute* value = object->getAttribute(1);
        value->setTouched(true);
        line.answerWrite(c.answer, c.failAfter);
        object->storeToMeter(line, &trace.tracer, true, false);
        EXPECT_EQ(line.writeNames, std::vector<int>{0x158});
        EXPECT_EQ(object->getErrorCode(), c.code);
        EXPECT_EQ(value->getValuePart()->hasOwnFlags(MorivaPart::P_WRITE_DONE), c.done);
        EXPECT_EQ(value->getValuePart()->hasOwnFlags(MorivaPart::P_ERROR), c.error);
        MorivaDescrManager::destroyInstance();
    }
    EXPECT_TRUE(trace.has("Write object  ENERGY  (Object=0x150, "));
    EXPECT_TRUE(trace.has("Add dlms command: write  ENERGY.Value.0  at 0x0158"));
    EXPECT_TRUE(trace.has("write access not allowed at 0x158(access list 255)!"));
}

// A write is measured as the line carries it: a request of the PDU's size
// goes, one octet longer is not sent and the member is left out.
TEST_F(MorivaObjectTest, AWriteLongerThanThePduIsLeftOutWithItsSize)
{
    // Tag, count, variable name, count, a long-unsigned.
    constexpr WORD kRequest = 9;
    for (const WORD pduSize : {kRequest, static_cast<WORD>(kRequest - 1)}) {
        SCOPED_TRACE(pduSize);
        auto object = makeEnergy();
        MorivaAttribute* value = object->getAttribute(1);
        ScriptedExchange line;
        line.pduSize = pduSize;
        line.answerWrite("01 00");
        const bool fits = pduSize == kRequest;
        EXPECT_EQ(value->writeToMeter(line),
                  fits ? MorivaMember::WriteOutcome::Written : MorivaMember::WriteOutcome::NotBuilt);
        EXPECT_EQ(line.writeNames.size(), fits ? 1u : 0u);
        EXPECT_EQ(value->getLeftOutNeeded(), fits ? 0u : kRequest);
        EXPECT_EQ(value->getLeftOutLimit(), fits ? 0u : pduSize);
        MorivaDescrManager::destroyInstance();
    }
}

TEST_F(MorivaObjectTest, AnAttributeWriteTellsWhetherTheMeterConfirmedIt)
{
    const struct {
        const char* name;
        const char* answer; // null: no answer at all
        bool written;
        const char* status;
    } cases[] = {
        {"confirmed", "01 00", true, ""},
        {"denied", "01 01 03", false, "Write access error at 0x158 Value\t\t AccListNr:255 "},
        {"empty answer", "00", false, " Write not confirmed at 0x158"},
        {"no answer", nullptr, false, "Error MorivaObject::StoreToMeter pObject == NULL 158"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = makeEnergy();
        ScriptedExchange line;
        if (c.answer)
            line.answerWrite(c.answer);
        else
            line.answerNothing();
        MorivaAttribute* value = object->getAttribute(1);
        EXPECT_EQ(value->storeToMeter(line), c.written);
        EXPECT_EQ(line.writeNames, std::vector<int>{0x158});
        EXPECT_EQ(value->getValuePart()->hasOwnFlags(MorivaPart::P_WRITE_DONE), c.written);
        EXPECT_EQ(value->getValuePart()->hasOwnFlags(MorivaPart::P_ERROR), !c.written);
        EXPECT_EQ(value->getStatusText(), c.status);
        MorivaDescrManager::destroyInstance();
    }
}

TEST_F(MorivaObjectTest, NoWriteAnswerIsError5AndWritesGoOn)
{
    auto object = makeEnergy();
    object->getAttribute(1)->setFlagged(true);
    object->getAttribute(2)->setFlagged(true);
    meter.answerNothing();
    meter.answerWrite("01 00");
    object->storeToMeter(meter, nullptr, false, true);
    EXPECT_EQ(meter.writeNames, (std::vector<int>{0x158, 0x160}));
    EXPECT_EQ(object->getErrorCode(), 5u);
    EXPECT_EQ(object->getAttribute(1)->getStatusText(), "Error MorivaObject::StoreToMeter pObject == NULL 158");
    EXPECT_TRUE(object->getAttribute(2)->getValuePart()->hasOwnFlags(MorivaPart::P_WRITE_DONE));
}

TEST_F(MorivaObjectTest, RequestsTheSizeLimitRefusesAreNotSent)
{
    auto object = makeEnergy();
    auto& name = dynamic_cast<MorivaOctetString&>(*object->getAttribute(0)->getValuePart());
    name.setValue(ByteArray(40, 0x11));
    object->getAttribute(0)->setFlagged(true);
    object->getAttribute(1)->setFlagged(true);
    meter.pduSize = 12;
    meter.answerWrite("01 00");
    object->storeToMeter(meter, &trace.tracer, false, true);
    EXPECT_EQ(meter.writeNames, std::vector<int>{0x158}); // the long name stayed here
    EXPECT_EQ(object->getErrorCode(), 10u);
    EXPECT_TRUE(object->getAttribute(0)->getValuePart()->hasOwnFlags(MorivaPart::P_ERROR));
    EXPECT_TRUE(object->getAttribute(1)->getValuePart()->hasOwnFlags(MorivaPart::P_WRITE_DONE));

    meter.pduSize = 1;
    object->readFromMeter(meter, false, &trace.tracer, true);
    EXPECT_TRUE(meter.readNames.empty());
    EXPECT_EQ(object->getErrorCode(), 4u);
}

TEST_F(MorivaObjectTest, AccessRightsAreTakenOnlyFromCoveredNumbers)
{
    auto object = makeEnergy();
    object->getMember(0)->setAccessListNumber(1);
    object->getMember(1)->setAccessListNumber(200); // a meter's table may say anything
    const std::vector<WORD> read{0x0, 0x3, 0x7};
    const std::vector<WORD> write{0x0, 0x1, 0x3};
    EXPECT_FALSE(object->applyAccessRights(read, write));
    EXPECT_EQ(object->getMember(0)->getReadAccess(), 0x3);
    EXPECT_EQ(object->getMember(0)->getWriteAccess(), 0x1);
    EXPECT_EQ(object->getMember(1)->getReadAccess(), 0);
    EXPECT_EQ(object->getErrorCode(), 12u);

    object->resetError();
    object->getMember(1)->setAccessListNumber(2);
    EXPECT_FALSE(object->applyAccessRights(read, std::vector<WORD>{0, 1})); // shorter write table
    EXPECT_EQ(object->getMember(1)->getReadAccess(), 0);
    EXPECT_TRUE(object->applyAccessRights(read, write));
    EXPECT_EQ(object->getMember(1)->getReadAccess(), 0x7);
}

TEST_F(MorivaObjectTest, ComparisonAssignmentAndReset)
{
    auto a = makeEnergy();
    std::unique_ptr<MorivaObject> b(MorivaFactory::createObjectAt(0x200, 3, 0, 0, false, 0));
    EXPECT_TRUE(a->isEqual(b.get()));
    dynamic_cast<MorivaUInt16&>(*b->getAttribute(1)->getValuePart()).setValue(5);
    EXPECT_FALSE(a->isEqual(b.get()));
    EXPECT_EQ(a->getFirstDifferenceIndex(), 1);
    EXPECT_EQ(a->getOtherDifferingAttribute(), b->getAttribute(1));
    a->assignValues(b.get());
    EXPECT_TRUE(a->isEqual(b.get()));
    EXPECT_EQ(a->getFirstDifferenceIndex(), -1);

    const MorivaAttributeFilter all("LogicalName|Value|Scaler|AttrVaaAccList");
    EXPECT_TRUE(a->resetValues(&all));
    EXPECT_EQ(attributeValue(*a, 1), 5);
    a->resetValues(nullptr);
    EXPECT_EQ(attributeValue(*a, 1), 0);
}

TEST_F(MorivaObjectTest, RulesAreAskedInOrderUntilTheFirstRefusal)
{
    auto object = makeEnergy();
    EXPECT_TRUE(object->checkRules());
    FakeRule yes(true), no(false), unasked(true);
    object->addRule(&yes);
    object->addRule(&no);
    object->addRule(&unasked);
    EXPECT_FALSE(object->checkRules());
    EXPECT_EQ(unasked.asked, 0);
}
