#include <gtest/gtest.h>

#include <memory>

#include "base/tests/HintRecorder.h"
#include "meterinterfacecat/morivacat/MeterInterfaceMgmt.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaByRefList.h"
#include "meterinterfacecat/morivacat/MorivaDDDStringConstants.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/tests/ObjectTestSupport.h"

class FactoryTest : public ObjectTest {};

TEST_F(FactoryTest, UndescribedClassGivesANamedPlaceholder)
{
    std::unique_ptr<MorivaObject> object(MorivaFactory::createObject(3, 0, 0, false, 0));
    EXPECT_EQ(object->getName(), "UNKNOWN-CLASS:ClassId=3 Version=0 SubType=0 OwnClass=0 Vostel=false");
    EXPECT_EQ(object->getErrorCode(), 25u);
    EXPECT_EQ(object->getMemberCount(), 0);

    // 16-bit values are written as signed numbers.
    std::unique_ptr<MorivaObject> high(MorivaFactory::createObject(0xFFFF, 2, 0x8000, true, 1));
    EXPECT_EQ(high->getName(), "UNKNOWN-CLASS:ClassId=-1 Version=-32768 SubType=2 OwnClass=1 Vostel=true");
}

TEST_F(FactoryTest, DescribedClassIsBuiltAtItsShortNameBase)
{
    addRegisterClass();
    const MorivaClassKey key(3, 0, 0, false, 0);
    EXPECT_TRUE(MorivaFactory::classExists(key));
    EXPECT_FALSE(MorivaFactory::classExists(MorivaClassKey(3, 0, 0, true, 0)));
    std::unique_ptr<MorivaObject> object(MorivaFactory::createObjectForKey(0x0A00, key));
    EXPECT_FALSE(object->hasError());
    EXPECT_EQ(object->getClassId(), 3);
    EXPECT_EQ(object->getMemberCount(), 5);
    EXPECT_EQ(object->getMember(4)->getShortName(), 0x0A20);

    std::unique_ptr<MorivaObject> plain(MorivaFactory::createObjectForShortName(0x40, 3));
    EXPECT_EQ(plain->getMemberCount(), 0);
    EXPECT_EQ(plain->getShortName(), 0x40);
    EXPECT_EQ(plain->getName(), "none");
}

TEST_F(FactoryTest, ReadObjectFromMeterAsksTheClassSlotAndStaysPlain)
{
    ScriptedExchange meter;
    meter.answerRead("01 00 11 03");
    std::unique_ptr<MorivaObject> object(MorivaFactory::readObjectFromMeter(0x100, meter));
    EXPECT_EQ(meter.readNames, std::vector<int>{0x108});
    EXPECT_EQ(object->getShortName(), 0x100);
    EXPECT_EQ(object->getMemberCount(), 0);
}

TEST(ElementNames, OlderNamesAreRenamed)
{
    const struct {
        const char* before;
        const char* after;
    } plain[] = {
        {"ID1.1 and ID1.12", "ID11 and ID112"},
        {"NumberOfDigits(incl.Fraction)", "NumberOfDigits(inclFraction)"},
        {"Max.BaudRate L1..L3", "MaxBaudRate L1L3"},
        {"Article-No(ASN)Incl.Index", "Article-No(ASN)InclIndex"},
        {"ID2.2 ID1.9", "ID22 ID1.9"},
    };
    for (const auto& c : plain) {
        CString text = c.before;
        MorivaDDDStringConstants::normaliseElementNames(text);
        EXPECT_EQ(text, c.after) << c.before;
    }
    CString hex = "4944312E314944322E324944312E39";
    MorivaDDDStringConstants::normaliseHexElementNames(hex);
    EXPECT_EQ(hex, "49443131494432324944312E39");
    CString dotted = "CFG.01.2";
    MorivaDDDStringConstants::removeDots(dotted);
    EXPECT_EQ(dotted, "CFG012");
}

TEST(ByRefList, DestroyingTheListKeepsTheNodes)
{
    auto node = std::make_unique<DescriptionComponent>();
    {
        MorivaByRefList list;
        list.getList().add(node.get());
        std::unique_ptr<TNewListIterator<DescriptionComponent>> it(list.createNewIterator());
        EXPECT_NE(it, nullptr);
    }
    node->setName("still here");
    EXPECT_EQ(node->getName(), "still here");
}

TEST_F(FactoryTest, MeterInterfaceSettingsLoadWithDefaultsAndRoundTrip)
{
    MeterInterfaceMgmt settings(5);
    EXPECT_EQ(settings.getMode(), 5u);
    EXPECT_TRUE(settings.isFlush());
    settings.load();
    EXPECT_FALSE(settings.isTraceOn());
    EXPECT_FALSE(settings.isFlush()); // an absent value reads as 0
    EXPECT_EQ(settings.getTraceFileName(), "MorivaCat_Trace.TXT");

    settings.setTraceOn(true);
    settings.setFlush(true);
    settings.setTraceFileName("trace.txt");
    settings.save();
    EXPECT_EQ(CAppRegistry().readNumber("MeterInterface", "MorivaTrace", 7), 1u);
    MeterInterfaceMgmt other;
    other.load();
    EXPECT_TRUE(other.isTraceOn());
    EXPECT_TRUE(other.isFlush());
    EXPECT_EQ(other.getTraceFileName(), "trace.txt");
}

TEST_F(FactoryTest, StopNotifyHoldsWhatAModelInfoCollectedUntilItEnds)
{
    addRegisterClass();
    std::unique_ptr<MorivaObject> object(MorivaFactory::createObjectAt(0x100, 3, 0, 0, false, 0));
    MorivaAttribute* attribute = object->getAttribute(1);
    auto& value = dynamic_cast<MorivaUInt16&>(*attribute->getValuePart());
    HintRecorder partSeen, objectSeen;
    value.attach(&partSeen, nullptr);
    static_cast<DescriptionComponent*>(object.get())->attach(&objectSeen, nullptr);
    ModelInfo info;
    info.addPart(&value, false);
    info.addAttribute(attribute);
    info.addObject(object.get());
    {
        ModelInfoStopNotify hold(info);
        value.setValue(9);
        EXPECT_TRUE(partSeen.events.empty());
        EXPECT_TRUE(objectSeen.events.empty());
    }
    EXPECT_FALSE(partSeen.events.empty());
    EXPECT_FALSE(objectSeen.events.empty());
    value.detach(&partSeen);
    static_cast<DescriptionComponent*>(object.get())->detach(&objectSeen);
}
