/*
 * Checks the order in which a loaded tree rewrites its nodes after the meter identity changes. The
 * body text builds an energy register and the quantity it measures; their inputs are emptied and
 * watched by a recorder, and a second prepareModels must fill them again. The quantity's write has
 * to come first although the register stands first in the body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "base/Hint.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementTestFixture.h"

namespace {

// Notes which of the parts told their observers, in order.
class Recorder : public AdvObserver {
public:
    // A null hint and other hint ids are skipped. Repeats are kept, so a double write shows up as
    // an extra entry.
    void updateWithHint(AdvSubject* source, const Hint* hint) override
    {
        if (hint && hint->getId() == NodeModel::kHintValueChanged)
            order.push_back(source);
    }
    std::vector<AdvSubject*> order;
};

constexpr const char* kBody =
    "RootViewModel 65000 3 \"Meter\" \"\" \"\" \"0\"\r\n"
    "  EnergyRegister 10 ERG07 \"TITLE=Rate 1|TYPE=+AT1|MEASURED=MQT01\" \"\"\r\n"
    "  MeasuredQuantityTAV 11 MQT01!ERT01!CAD01!LAD01 \"TITLE=Active import\" \"\"\r\n";

class MeasurementNodesTest : public MeasurementTest {};

TEST_F(MeasurementNodesTest, ADesignationChangeRewritesTheQuantityBeforeItsRegisterOnceEach)
{
    meter(familyPQR({{5, 'C'}}, "P05"));
    setText("ERT01.DynamicName.0", "0101010800FF");
    setText("ERT01.IdString.0", "1.8.0");
    setText("ERG07.DynamicName.0", "0101010801FF");
    setText("ERG07.IdString.0", "1.8.1");
    setText("CTS01.DynamicName.0", "0000600301FF");
    auto root = load(kBody);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->getPrepareGroupCount(2), 1);
    EXPECT_EQ(root->getPrepareGroupCount(3), 1);
    root->prepareModels(false);
    root->child(1)->setValueString("1|9|0|4|0");

    // Emptied before the recorder is attached, so these writes stay out of its list and the later
    // rewrite is a real change of value.
    setText("ERT01.MeasuredQuantity1.0", "");
    setText("ERG07.MeasuredQuantity1.0", "");
    Recorder recorder;
    MorivaVisibleString* quantityInput = text("ERT01.MeasuredQuantity1.0");
    MorivaVisibleString* input = text("ERG07.MeasuredQuantity1.0");
    quantityInput->attach(&recorder, static_cast<InterThreadNotifyPost*>(nullptr));
    input->attach(&recorder, static_cast<InterThreadNotifyPost*>(nullptr));
    meter(familyPQR({{5, 'C'}, {7, 'M'}}, "P05"));
    root->prepareModels(false);
    // The recorder is destroyed at the end of this test, so the subjects must let go of it first.
    quantityInput->detach(&recorder);
    input->detach(&recorder);

    const std::vector<AdvSubject*> expected{quantityInput, input};
    EXPECT_EQ(recorder.order, expected);
    EXPECT_EQ(textOf("ERT01.MeasuredQuantity1.0"), "MQT01");
    EXPECT_EQ(root->child(0)->getValueString(), "MQT01|0|0|CTS01|1");
    for (int i = 0; i < root->childCount(); ++i)
        EXPECT_TRUE(root->child(i)->isValid()) << i;
}

} // namespace
