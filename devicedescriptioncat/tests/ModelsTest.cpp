#include <gtest/gtest.h>

#include <filesystem>

#include "base/tests/TraceRecorder.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"

namespace {

using ModelsTest = DDTest;

TEST_F(ModelsTest, AModelThatCannotBeFoundLeavesTheObjects)
{
    auto dd = makeMini();
    for (const char* name : {"Broken", "Gone", "../Mini"}) {
        EXPECT_FALSE(dd->createFromLogicalModel(name, false)) << name;
        EXPECT_EQ(dd->getErrorCode(), DDError::kLogicalModelNotFound) << name;
        EXPECT_EQ(dd->getDetailText(), name);
        EXPECT_EQ(dd->getObjectCount(), 5);
        EXPECT_EQ(dd->getLogicalModelId(), "Mini");
    }
}

TEST_F(ModelsTest, WithoutTypeDescriptionTheClassesAreReportedMissing)
{
    std::filesystem::remove(dataFolder + "ClassDescriptions.td");
    resetCaches();
    DeviceDescription dd;
    EXPECT_FALSE(dd.createFromLogicalModel("Mini", false));
    EXPECT_EQ(dd.getErrorCode(), DDError::kClassDescriptionNotFound);
    EXPECT_EQ(dd.getCategory(), DDError::kCategory);
    EXPECT_EQ(dd.getObjectCount(), 0);
}

TEST_F(ModelsTest, BuildingTwiceGivesTheSameObjects)
{
    auto dd = makeMini();
    ASSERT_TRUE(dd->createFromLogicalModel("Mini", false));
    EXPECT_FALSE(dd->hasError());
    ASSERT_EQ(dd->getObjectCount(), 5);
    EXPECT_EQ(dd->getObject(0)->getName(), "CFG01");
    EXPECT_EQ(dd->getObject(0)->getObjectNumber(), 1);
    EXPECT_TRUE(dd->getObject(0)->isVostel());
    EXPECT_EQ(dd->getObject(4)->getName(), "IDN02");
    EXPECT_EQ(dd->getObject(4)->getClassId(), 1);
    EXPECT_EQ(dd->getObjectIndex("4"), 4);
    EXPECT_EQ(dd->getLogicalModelId(), "Mini");
    EXPECT_NE(dd->getLogicalModel(), nullptr);
    EXPECT_EQ(dd->getPhysicalModel(), nullptr);
}

TEST_F(ModelsTest, APhysicalModelGivesTheShortNames)
{
    DeviceDescription dd;
    TraceRecorder trace(*dd.getTracer());
    EXPECT_FALSE(dd.createFromPhysicalModel("Gone"));
    EXPECT_EQ(dd.getErrorCode(), DDError::kPhysicalModelNotFound);
    EXPECT_TRUE(trace.has("Create DeviceDescription failed: the physical model is missing!"));

    ASSERT_TRUE(dd.createFromPhysicalModel("Mini"));
    EXPECT_FALSE(dd.hasError());
    ASSERT_EQ(dd.getObjectCount(), 3);
    EXPECT_EQ(dd.getPhysicalModelName(), "Mini");
    EXPECT_EQ(dd.getLogicalModel(), nullptr);
    EXPECT_EQ(dd.findObjectByName("CFG01")->getShortName(), 0xFFF8);
    EXPECT_EQ(dd.findObjectByName("IDN01")->getShortName(), 300);
    EXPECT_EQ(dd.findObjectByShortName(0x1A2B), dd.findObjectByName("ERG01"));
    // Members count on from the base address.
    EXPECT_EQ(dd.findMember("ERG01", "Value")->getShortName(), 0x1A2B + 8);
}

TEST_F(ModelsTest, ValuesAreAssignedOnlyBetweenDescriptionsOfOneModel)
{
    auto source = makeMini();
    fillValues(*source);
    auto target = makeMini();
    target->assignValues(source.get());
    EXPECT_TRUE(target->isEqual(source.get()));

    DeviceDescription physical;
    ASSERT_TRUE(physical.createFromPhysicalModel("Mini"));
    TraceRecorder trace(*physical.getTracer());
    physical.assignValues(source.get());
    EXPECT_TRUE(trace.has("DeviceDescription assignement failed: the LogicalModelIDs are different!"));
    EXPECT_FALSE(physical.hasError());
    EXPECT_FALSE(physical.isEqual(source.get()));

    auto shorter = makeMini();
    shorter->addObject(MorivaFactory::createObject(1, 0, 0, false, 0));
    TraceRecorder counts(*shorter->getTracer());
    shorter->resetError();
    shorter->assignValues(source.get());
    EXPECT_TRUE(counts.has("DeviceDescription assignement failed: number of objects are different!"));
    EXPECT_FALSE(shorter->hasError());
    EXPECT_EQ(static_cast<MorivaNumValue*>(shorter->findPart("ERG01.Value.0"))->getValue64(), 0);
}

TEST_F(ModelsTest, DefaultsOfTheModelNameAreAppliedWhenAskedFor)
{
    auto source = makeMini();
    fillValues(*source, false);
    ASSERT_TRUE(DD_DefValueHandler(source.get(), (dataFolder + "Mini").c_str(), false).save());

    auto plain = makeMini();
    EXPECT_FALSE(plain->isEqual(source.get()));
    DeviceDescription withDefaults;
    ASSERT_TRUE(withDefaults.createFromLogicalModel("Mini", true));
    EXPECT_TRUE(withDefaults.isEqual(source.get()));
    DeviceDescription byName;
    ASSERT_TRUE(byName.createFromLogicalModel("Mini", false));
    EXPECT_TRUE(byName.applyDefaultValues("Mini"));
    EXPECT_TRUE(byName.isEqual(source.get()));
}

} // namespace
