#include <gtest/gtest.h>

#include <memory>

#include "devicedescriptioncat/DD_LoopVisitor.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"

namespace {

using VisitorsTest = DDTest;

class CountingVisitor : public DD_LoopVisitor {
public:
    void beginDescription(DeviceDescription*) override { ++begins; }
    void endDescription(DeviceDescription*) override { ++ends; }
    bool visitObject(MorivaObject* object, int index) override
    {
        ++objects;
        return DD_LoopVisitor::visitObject(object, index);
    }
    bool visitAttribute(MorivaAttribute* attribute, int index) override
    {
        ++attributes;
        return DD_LoopVisitor::visitAttribute(attribute, index);
    }
    int begins = 0, ends = 0, objects = 0, attributes = 0;
};

TEST_F(VisitorsTest, TheDescriptionFramesTheWalk)
{
    auto dd = makeMini();
    CountingVisitor all;
    dd->accept(&all);
    EXPECT_EQ(all.begins, 1);
    EXPECT_EQ(all.ends, 1);
    EXPECT_EQ(all.objects, 5);
    EXPECT_EQ(all.attributes, 9 + 3 + 3 + 2 + 2);

    CountingVisitor none;
    none.clearOptions(MorivaLoopVisitor::kObjects);
    dd->accept(&none);
    EXPECT_EQ(none.begins, 1);
    EXPECT_EQ(none.ends, 1);
    EXPECT_EQ(none.objects, 0);
}

TEST_F(VisitorsTest, ACopyCarriesTheObjectsAndTheirTouchedMarksOnly)
{
    auto dd = makeMini();
    fillValues(*dd);
    dd->getObject(1)->setShortName(0x1A00);
    dd->findPart("ERG01,ScalerUnit,1")->setTouched(true);
    DD_VCopy visitor;
    dd->accept(&visitor);
    std::unique_ptr<DeviceDescription> copy(visitor.getCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(visitor.getCopy(), nullptr);
    ASSERT_EQ(copy->getObjectCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(copy->getObject(i)->getName(), dd->getObject(i)->getName());
        EXPECT_EQ(copy->getObject(i)->getClassId(), dd->getObject(i)->getClassId());
        EXPECT_EQ(copy->getObject(i)->getObjectNumber(), dd->getObject(i)->getObjectNumber());
    }
    EXPECT_EQ(copy->getObject(1)->getShortName(), 0x1A00);
    EXPECT_TRUE(copy->getAttribute(1, 2)->isTouched());
    EXPECT_FALSE(copy->getAttribute(1, 1)->isTouched());
    EXPECT_FALSE(copy->getObject(2)->isTouched());
    EXPECT_EQ(static_cast<MorivaNumValue*>(copy->findPart("ERG01.Value.0"))->getValue64(), 0);
}

TEST_F(VisitorsTest, LogicalNamesOfTouchedObjectsAreFlagged)
{
    for (bool logicalNamesOnly : {false, true}) {
        auto dd = makeMini();
        dd->findAttribute("IDN01", "Value")->setTouched(true);
        dd->findAttribute("ERG01", "Value")->setTouched(true);
        DD_VMarkLN_CV visitor;
        visitor.setLogicalNamesOnly(logicalNamesOnly);
        dd->accept(&visitor);
        EXPECT_TRUE(dd->findAttribute("IDN01", "LogicalName")->isFlagged());
        EXPECT_TRUE(dd->findAttribute("ERG01", "LogicalName")->isFlagged());
        EXPECT_FALSE(dd->findAttribute("ERG02", "LogicalName")->isFlagged());
        EXPECT_FALSE(dd->findAttribute("ERG01", "Value")->isFlagged());
        EXPECT_EQ(dd->findAttribute("IDN01", "Value")->isFlagged(), !logicalNamesOnly);
    }
}

TEST_F(VisitorsTest, ValuesMoveByObjectAndAttributeName)
{
    auto source = makeMini();
    fillValues(*source);
    DeviceDescription target;
    ASSERT_TRUE(target.createFromPhysicalModel("Mini"));
    DD_Copy_Values visitor(source.get());
    target.accept(&visitor);
    EXPECT_EQ(static_cast<MorivaNumValue*>(target.findPart("ERG01.Value.0"))->getValue64(), -123456);
    EXPECT_EQ(static_cast<MorivaVisibleString*>(target.findPart("CFG01.MeterConfiguration.0"))->getValue(),
              "ZMD 402 CT");
    EXPECT_EQ(static_cast<MorivaNumValue*>(target.findPart("CFG01,Window,x,1,0"))->getValue64(), -3);
    EXPECT_EQ(target.findAttribute("CFG01", "Thresholds")->getValuePart()->getValueCount(), 3);
}

TEST_F(VisitorsTest, FlaggedAttributesAndPartsAreCollected)
{
    auto dd = makeMini();
    MorivaPart* unit = dd->findPart("ERG02,ScalerUnit,1");
    unit->setFlagged(true);
    ModelInfo collected(dd.get());
    DD_FlagedToModelinfo visitor(&collected, MorivaPartFlags::P_FLAG);
    dd->accept(&visitor);
    ASSERT_EQ(collected.getAttributeCount(), 1);
    EXPECT_EQ(collected.getAttribute(0), dd->findAttribute("ERG02", "ScalerUnit"));
    bool found = false;
    for (int i = 0; i < collected.getPartCount(); ++i)
        found = found || collected.getPart(i) == unit;
    EXPECT_TRUE(found);
    EXPECT_FALSE(unit->isTouched());
}

} // namespace
