#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "base/StreamReader.h"
#include "dbinterfacecat/DBInterfaceMgmt.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaAttributeFilter.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaService.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

using DeviceDescriptionTest = DDTest;

MorivaPart* valueOf(DeviceDescription& dd, int object, int attribute)
{
    MorivaAttribute* found = dd.getAttribute(object, attribute);
    return found != nullptr ? found->getValuePart() : nullptr;
}

TEST_F(DeviceDescriptionTest, NamesFindTheirObjectsIgnoringCaseAndSuffix)
{
    auto dd = makeMini();
    ASSERT_EQ(dd->getObjectCount(), 5);
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"ERG01", 1}, {"erg01", 1}, {"1", 1}, {"4", 4}, {"IDN02", 4}, {"NOPE", -1}, {"5", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(dd->getObjectIndex(c.name), c.index) << c.name;
        EXPECT_EQ(dd->hasObject(c.name), c.index >= 0) << c.name;
        EXPECT_EQ(dd->findObjectByName(c.name), dd->getObject(c.index)) << c.name;
    }
    EXPECT_EQ(dd->findObjectByName("ERG01-SV"), dd->getObject(1));
    EXPECT_EQ(dd->findObjectByName("erg02-anything"), dd->getObject(2));
    EXPECT_EQ(dd->getObject(-1), nullptr);
    EXPECT_EQ(dd->getObject(5), nullptr);
    EXPECT_EQ(dd->getAttribute(1, -1), nullptr);
    EXPECT_EQ(dd->getAttribute(1, 3), nullptr);

    EXPECT_EQ(dd->findAttribute("erg01", "VALUE"), dd->getAttribute(1, 1));
    EXPECT_TRUE(dd->hasAttribute("CFG01", "Window"));
    EXPECT_FALSE(dd->hasAttribute("ERG01", "reset"));
    EXPECT_NE(dynamic_cast<MorivaService*>(dd->findMember("ERG01", "Reset")), nullptr);
    EXPECT_EQ(dd->findMember("ERG01", "Value"), dd->getAttribute(1, 1));
    EXPECT_TRUE(dd->hasPart("ERG01", "ScalerUnit", 2));
    EXPECT_FALSE(dd->hasPart("ERG01", "ScalerUnit", 3));
    EXPECT_FALSE(dd->hasPart("ERG09", "ScalerUnit", 0));

    EXPECT_TRUE(isObjectInDescription("ERG01.Value.0", dd.get()));
    EXPECT_FALSE(isObjectInDescription("ERG09.Value", dd.get()));
    EXPECT_FALSE(isObjectInDescription("ERG01", nullptr));

    EXPECT_EQ(dd->parseObjectIndex(" 2 "), 2);
    EXPECT_EQ(dd->parseObjectIndex("IDN01"), 3);
    EXPECT_EQ(dd->parseObjectIndex("idn01"), -1);
}

TEST_F(DeviceDescriptionTest, PathsNameParts)
{
    auto dd = makeMini();
    MorivaPart* value = valueOf(*dd, 1, 1);
    MorivaPart* scalerUnit = valueOf(*dd, 1, 2);
    ASSERT_NE(scalerUnit, nullptr);
    MorivaPart* unit = scalerUnit->findByPath("1");
    MorivaPart* window = valueOf(*dd, 0, 6);
    ASSERT_NE(window, nullptr);
    MorivaPart* limits = window->findByPath("1");
    MorivaPart* limitScaler = window->findByPath("1.0");
    ASSERT_NE(limitScaler, nullptr);

    struct Case {
        const char* path;
        MorivaPart* expected;
    };
    const Case cases[] = {
        {"ERG01.Value", value},
        {"ERG01,Value", value},
        {"erg01,value", value},
        {"1,1", value},
        {"1,1,-1", value},
        {"1,2,1", unit},
        {"1,2,-1", scalerUnit},
        {"ERG01,ScalerUnit,1", unit},
        {"ERG01.ScalerUnit.1", unit},
        {"ERG01,ScalerUnit,0.1", unit},
        {"CFG01.MeterConfiguration.0", valueOf(*dd, 0, 1)},
        {"CFG01,Window,ignored,1", limits},
        {"CFG01,Window,,,1,0", window->findByPath("0")},
        {"CFG01,Window,x,1,0", limitScaler},
        {"CFG01.Window.x.1.0", limitScaler},
        {"ERG01,Value,x,0", nullptr},
        {"ERG01", nullptr},
        {"", nullptr},
        {"9,1", nullptr},
        {"1,9", nullptr},
        {"1,1,9", nullptr},
        {"NOPE,Value", nullptr},
        {"ERG01,Nope,0", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dd->findPart(c.path), c.expected) << c.path;
}

TEST_F(DeviceDescriptionTest, NodesAreFoundByAddressAndPlace)
{
    auto dd = makeMini();
    dd->getObject(2)->setShortName(0x2A40);
    static_cast<MorivaOctetString*>(valueOf(*dd, 3, 0))->setValue({0, 0, 96, 1, 0, 255});
    EXPECT_EQ(dd->findObjectByShortName(0x2A40), dd->getObject(2));
    EXPECT_EQ(dd->findObjectByShortName(0x1234), nullptr);
    EXPECT_EQ(dd->findObjectByLogicalName("0000600100FF"), dd->getObject(3));
    EXPECT_EQ(dd->findObjectByLogicalName("0000600100ff"), nullptr);

    int object = -1, attribute = -1, leaf = -1;
    EXPECT_TRUE(dd->locateObject(dd->getObject(4), object));
    EXPECT_EQ(object, 4);
    EXPECT_TRUE(dd->locateAttribute(dd->getAttribute(1, 2), object, attribute));
    EXPECT_EQ(object, 1);
    EXPECT_EQ(attribute, 2);
    EXPECT_TRUE(dd->locatePart(valueOf(*dd, 0, 6)->findByPath("1.1"), object, attribute, leaf));
    EXPECT_EQ(object, 0);
    EXPECT_EQ(attribute, 6);
    EXPECT_EQ(leaf, 2);
    MorivaUInt8 stranger;
    EXPECT_FALSE(dd->locatePart(&stranger, object, attribute, leaf));
    EXPECT_FALSE(dd->locateObject(nullptr, object));
}

TEST_F(DeviceDescriptionTest, ASecondObjectOfOneNameKeepsTheFirstFindable)
{
    auto dd = makeMini();
    MorivaObject* first = dd->getObject(1);
    MorivaObject* second = MorivaFactory::createObject(3, 0, 0, false, 0);
    second->setName("ERG01");
    EXPECT_EQ(dd->addObject(second), 0);
    EXPECT_EQ(dd->getObjectCount(), 6);
    EXPECT_EQ(dd->getErrorCode(), DDError::kInvalidFileFormat);
    EXPECT_EQ(dd->getDetailText(), "ERG01");
    EXPECT_EQ(dd->findObjectByName("ERG01"), first);
    EXPECT_EQ(dd->findObjectByName("5"), nullptr);
    EXPECT_EQ(dd->findAttribute("ERG01", "Value"), second->getAttribute(1));
    EXPECT_EQ(dd->findMember("ERG01", "reset"), second->findMember("reset"));
}

TEST_F(DeviceDescriptionTest, FlagsOverAllObjects)
{
    auto dd = makeMini();
    EXPECT_FALSE(dd->isTouched());
    dd->findPart("ERG02,ScalerUnit,0")->setTouched(true);
    EXPECT_TRUE(dd->isTouched());
    dd->clearTouched();
    EXPECT_FALSE(dd->isTouched());

    dd->setFlagsOnAllObjects(MorivaPartFlags::P_FLAG | MorivaPartFlags::L_MARKED);
    EXPECT_TRUE(dd->hasFlagsOnAnyObject(MorivaPartFlags::P_FLAG | MorivaPartFlags::L_MARKED));
    dd->clearFlagged();
    EXPECT_FALSE(dd->hasFlagsOnAnyObject(MorivaPartFlags::P_FLAG));
    EXPECT_TRUE(dd->findPart("CFG01,Window,x,1,1")->isFieldParam());
    dd->clearFieldParam();
    EXPECT_FALSE(dd->hasFlagsOnAnyObject(MorivaPartFlags::L_MARKED));
    dd->clearFlagsOnAllObjects(MorivaPartFlags::P_ALL, false);
}

TEST_F(DeviceDescriptionTest, ResetValuesSkipsTheAttributesOfTheFilter)
{
    auto dd = makeMini();
    auto* value = static_cast<MorivaInt32*>(dd->findPart("ERG01,Value,0"));
    auto* logicalName = static_cast<MorivaOctetString*>(dd->findPart("ERG01,LogicalName,0"));
    value->setValue(77);
    logicalName->setValue({1, 2});
    const MorivaAttributeFilter filter("LogicalName");
    EXPECT_TRUE(dd->resetValues(&filter));
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_EQ(logicalName->getValue().size(), 2u);
    EXPECT_TRUE(dd->resetValues(nullptr));
    EXPECT_TRUE(logicalName->getValue().empty());
}

TEST_F(DeviceDescriptionTest, ViewMaskLayersGrowOnDemand)
{
    DeviceDescription dd;
    EXPECT_EQ(dd.getViewMaskCount(), 0);
    EXPECT_TRUE(dd.setViewMaskName("Device", 5));
    EXPECT_EQ(dd.getViewMaskCount(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dd.getViewMaskNameAt(i), "");
    EXPECT_EQ(dd.getDeviceTypeViewMaskName(), "Device");
    dd.setViewMaskName("Article", 2);
    EXPECT_EQ(dd.getViewMaskCount(), 6);
    EXPECT_EQ(dd.getArticleViewMaskName(), "Article");
    CString name = "untouched";
    EXPECT_FALSE(dd.getViewMaskName(name, 6));
    EXPECT_EQ(name, "untouched");
    EXPECT_EQ(dd.getViewMaskNameAt(-1), "");
}

TEST_F(DeviceDescriptionTest, DescriptiveAttributes)
{
    DeviceDescription dd;
    EXPECT_TRUE(dd.isConsistent());
    EXPECT_EQ(dd.getType(), -1);
    EXPECT_EQ(dd.getPhysicalModelName(), "Initial value");
    EXPECT_NE(dd.getCreationTime(), 0);
    EXPECT_EQ(dd.getAssociationShortName(), 0xFA00);
    EXPECT_EQ(dd.getSectionName(), "DeviceDescr");

    struct Case {
        const char* given;
        const char* stored;
    };
    for (const Case& c : {Case{"ppara", "Ppara"}, Case{"RPARA", "Rpara"}, Case{"Xpara", "Xpara"}, Case{"", ""}}) {
        dd.setTreeType(c.given);
        EXPECT_EQ(dd.getTreeType(), c.stored) << c.given;
    }

    dd.setModelsConsistent(false);
    dd.setRulesConsistent(true);
    EXPECT_FALSE(dd.isConsistent());
    dd.setModelsConsistent(true);
    EXPECT_TRUE(dd.isConsistent());
}

// A rule whose answer the test sets; counts evaluations and resets.
class ScriptedRule : public RuleBase {
public:
    explicit ScriptedRule(bool holds, int* order, int number) : m_holds(holds), m_order(order), m_number(number) {}
    bool checkPart(MorivaPart*) override { return m_holds; }
    int getPartCount() const override { return 0; }
    MorivaPart* getPart(int) const override { return nullptr; }
    bool isEnabled() const override { return true; }
    bool evaluateForObserver(AdvObserver*) override
    {
        *m_order = *m_order * 10 + m_number;
        return m_holds;
    }
    void publish() override { ++published; }
    void resetError() override { ++resets; }
    int published = 0;
    int resets = 0;

private:
    bool m_holds;
    int* m_order;
    int m_number;
};

TEST_F(DeviceDescriptionTest, RulesRunInOrderUntilOneFails)
{
    DeviceDescription dd;
    EXPECT_TRUE(dd.checkRules());
    int order = 0;
    auto* first = new ScriptedRule(true, &order, 1);
    auto* second = new ScriptedRule(false, &order, 2);
    auto* third = new ScriptedRule(true, &order, 3);
    dd.getRuleList().add(first);
    dd.getRuleList().add(second);
    dd.getRuleList().add(third);
    EXPECT_FALSE(dd.checkRules());
    EXPECT_EQ(order, 12);
    EXPECT_FALSE(dd.isConsistent());
    EXPECT_EQ(second->published, 1);
    EXPECT_EQ(third->published, 0);

    dd.setError(DDError::kWrongData);
    dd.resetError();
    EXPECT_FALSE(dd.hasError());
    EXPECT_EQ(first->resets + second->resets + third->resets, 3);
}

class CountingObserver : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint*) override { ++count; }
    int count = 0;
};

TEST_F(DeviceDescriptionTest, RuleInterfacePartsStayFindableWhenTheObjectsChange)
{
    auto dd = makeMini();
    CountingObserver observer;
    MorivaAttribute* part = dd->addRuleInterfacePart("Tariffs", &observer);
    EXPECT_EQ(dd->findAttribute("RuleInterfacePart", "tariffs"), part);
    static_cast<MorivaNumValue*>(part->getValuePart())->setValue64(1);
    EXPECT_GT(observer.count, 0);

    dd->rebuildIndex();
    EXPECT_EQ(dd->findAttribute("RuleInterfacePart", "Tariffs"), part);
    EXPECT_EQ(dd->findAttribute("ERG01", "Value"), dd->getAttribute(1, 1));
    ASSERT_TRUE(dd->createFromLogicalModel("Mini", false));
    EXPECT_EQ(dd->findAttribute("RuleInterfacePart", "Tariffs"), part);
}

TEST_F(DeviceDescriptionTest, ReplacingTheObjectsLeavesNothingPointingAtTheOldOnes)
{
    // Without a logical model a body brings exactly its own objects.
    auto dd = std::make_unique<DeviceDescription>();
    ASSERT_TRUE(dd->createFromPhysicalModel("Mini"));
    ASSERT_EQ(dd->findObjectByName("ERG01"), dd->getObject(1));
    static_cast<MorivaVisibleString*>(dd->findPart("CFG01.SoftwareVersion.0"))->setValue("P01");
    EXPECT_EQ(dd->getHelper()->getSoftwareVersion(), "P01");

    // A body of other objects: a register and a data object of other names.
    DeviceDescription other;
    MorivaObject* reg = MorivaFactory::createObject(3, 0, 0, false, 0);
    reg->setName("ERG77");
    other.addObject(reg);
    MorivaObject* configuration = MorivaFactory::createObject(9000, 0, 0, true, 0);
    configuration->setName("CFG01");
    other.addObject(configuration);
    std::stringstream body;
    other.writeToStream(body);

    dd->readFromStream(body, true);
    ASSERT_FALSE(dd->hasError()) << dd->getErrorText().GetString();
    ASSERT_EQ(dd->getObjectCount(), 2);
    EXPECT_EQ(dd->findAttribute("ERG01", "Value"), nullptr);
    EXPECT_EQ(dd->findMember("ERG01", "reset"), nullptr);
    EXPECT_EQ(dd->findObjectByName("ERG01"), nullptr);
    EXPECT_EQ(dd->findObjectByName("2"), nullptr);
    EXPECT_EQ(dd->findPart("ERG01.Value"), nullptr);
    EXPECT_EQ(dd->findAttribute("ERG77", "Value"), dd->getAttribute(0, 1));
    EXPECT_EQ(dd->getHelper()->getSoftwareVersion(), "");

    // Building again from the model replaces them once more.
    ASSERT_TRUE(dd->createFromLogicalModel("Mini", false));
    EXPECT_FALSE(dd->hasError());
    EXPECT_EQ(dd->findAttribute("ERG77", "Value"), nullptr);
    EXPECT_EQ(dd->findObjectByName("ERG01"), dd->getObject(1));
    EXPECT_EQ(dd->getHelper()->getDeviceDescription(), dd.get());
    EXPECT_EQ(dd->getHelper()->getSoftwareVersion(), "");

    // With the logical model the body's foreign object goes and the model's
    // entries are made anew.
    static_cast<MorivaNumValue*>(dd->findPart("ERG01.Value.0"))->setValue64(55);
    body.clear();
    body.seekg(0);
    dd->readFromStream(body, true);
    EXPECT_FALSE(dd->hasError());
    EXPECT_EQ(dd->getObjectCount(), 5);
    EXPECT_EQ(dd->findObjectByName("ERG77"), nullptr);
    EXPECT_EQ(static_cast<MorivaNumValue*>(dd->findPart("ERG01.Value.0"))->getValue64(), 0);
    EXPECT_EQ(dd->findAttribute("ERG01", "Value"), dd->findObjectByName("ERG01")->getAttribute(1));
}

TEST_F(DeviceDescriptionTest, TheDatabaseOfThePlaceholderBackEndRefusesQuietly)
{
    {
        DeviceDescription withoutFactory;
        EXPECT_FALSE(withoutFactory.store(false));
        EXPECT_FALSE(withoutFactory.load(false));
    }
    createPersistenceFactory();
    {
        auto dd = makeMini();
        EXPECT_NE(dd->getDataInterface(), nullptr);
        EXPECT_FALSE(dd->store(false));
        EXPECT_FALSE(dd->load(true));
        EXPECT_FALSE(dd->open(false));
        EXPECT_FALSE(dd->close());
        EXPECT_FALSE(dd->setDataSetLockLevel(4));
        EXPECT_FALSE(dd->unlock());
        EXPECT_FALSE(dd->deleteDataSet(0));
        EXPECT_FALSE(dd->hasError());
        EXPECT_FALSE(DBInterfaceMgmt::getInstance()->hasError());
    }
    releasePersistence();
}

} // namespace
