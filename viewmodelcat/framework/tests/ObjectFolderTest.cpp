// An object's folder when a read replaces the parts its attribute models
// show: the models of that attribute are built anew (after the run, when a
// run holds the models), and a read that keeps the parts keeps the models.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "base/SubjectWatch.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/tests/ElementModelFixture.h"

namespace {

std::unique_ptr<DLMS_Data> structureOf(std::initializer_list<BYTE> values)
{
    auto data = std::make_unique<DLMS_Data>(DLMS_DataTag::kStructure);
    for (BYTE value : values)
        data->asStructure()->addElement(createUnsigned8Data(value));
    return data;
}

class ObjectFolderTest : public ElementModelTest {
protected:
    void SetUp() override
    {
        ElementModelTest::SetUp();
        build({record("FolderModel", 10, "EMV01", "Values")});
        folder = dynamic_cast<FolderModel*>(node(10));
        ASSERT_NE(folder, nullptr);
        MorivaObject* object = folder->getBoundObject();
        for (int i = 0; object && i < object->getAttributeCount(); ++i)
            if (object->getAttributeName(i) == "AnyValue")
                index = i;
        ASSERT_GE(index, 0);
        any = dynamic_cast<MorivaAny*>(object->getAttribute(index)->getValuePart());
        ASSERT_NE(any, nullptr);
        any->setFromDlmsData(structureOf({1, 2}).get());
    }
    NodeModel* anyModel() const { return folder->child(index); }

    FolderModel* folder = nullptr;
    MorivaAny* any = nullptr;
    int index = -1;
};

} // namespace

TEST_F(ObjectFolderTest, AReplacedValueGetsNewModelsAndAnEqualOneKeepsThem)
{
    ASSERT_EQ(anyModel()->childCount(), 2);
    const SubjectWatch<NodeModel> old(anyModel());
    const SubjectWatch<NodeModel> oldElement(anyModel()->child(0));

    any->setFromDlmsData(structureOf({3, 4, 5}).get());
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(oldElement.get(), nullptr);
    ASSERT_EQ(anyModel()->childCount(), 3);
    EXPECT_EQ(anyModel()->child(2)->getValueString(), "5");
    EXPECT_FALSE(folder->hasLostParts());

    // A single value of the kind held stays in its part.
    any->setFromDlmsData(std::unique_ptr<DLMS_Data>(createUnsigned8Data(7)).get());
    const SubjectWatch<NodeModel> single(anyModel());
    any->setFromDlmsData(std::unique_ptr<DLMS_Data>(createUnsigned8Data(8)).get());
    EXPECT_EQ(single.get(), anyModel());
    EXPECT_EQ(anyModel()->getValueString(), "8");
}

TEST_F(ObjectFolderTest, DuringARunTheModelsAreBuiltAnewWhenItEnds)
{
    const SubjectWatch<NodeModel> old(anyModel());
    modelRunHold::beginRun();
    any->setFromDlmsData(structureOf({3, 4, 5}).get());
    // The run's worker owns the tree: the folder waits for the run's end.
    EXPECT_EQ(old.get(), anyModel());
    EXPECT_TRUE(anyModel()->hasLostParts());
    any->setFromDlmsData(structureOf({6}).get());
    modelRunHold::endRun();
    EXPECT_EQ(old.get(), nullptr);
    ASSERT_EQ(anyModel()->childCount(), 1);
    EXPECT_EQ(anyModel()->child(0)->getValueString(), "6");
}

// Null-data leaves the any-value holding nothing: its node shows the title
// without a value, and a value that comes later gets the model of its kind,
// in a run or outside one.
TEST_F(ObjectFolderTest, AnEmptyAnyValueShowsNoValueUntilOneComes)
{
    const std::unique_ptr<DLMS_Data> none(new DLMS_Data(DLMS_DataTag::kNull));
    for (const bool inRun : {false, true}) {
        SCOPED_TRACE(inRun ? "in a run" : "outside a run");
        any->setFromDlmsData(none.get());
        ASSERT_EQ(any->getValuePart(), nullptr);
        EXPECT_EQ(anyModel()->title(), "AnyValue");
        EXPECT_EQ(anyModel()->getValueString(), "");
        EXPECT_EQ(anyModel()->childCount(), 0);
        EXPECT_TRUE(anyModel()->isReadOnly(true, -1, -1, false)) << "no text gives it a kind";

        if (inRun)
            modelRunHold::beginRun();
        any->setFromDlmsData(std::unique_ptr<DLMS_Data>(createUnsigned8Data(7)).get());
        if (inRun)
            modelRunHold::endRun();
        EXPECT_EQ(anyModel()->getValueString(), "7");
        EXPECT_FALSE(folder->hasLostParts());
    }
}
