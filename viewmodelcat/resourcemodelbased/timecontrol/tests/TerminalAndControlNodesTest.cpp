#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

class TerminalAndControlNodesTest : public MonitorModelTest {};

constexpr const char* kTimeControlBody =
    "RootViewModel 65000 6 \"Meter\" \"\" \"\" \"0\"\r\n"
    "  Terminal 10 TRM25!POP04!SOT04!SIT04 \"TITLE=Terminal |TYPE=T1-8|OUTPUTSIGNALS=SIS01,SIS02\" \"\"\r\n"
    "  ExternalInput 11 MQE09!ERT09!ERC01!MQE10 \"TITLE=S0 Input 1\" \"\"\r\n"
    "  ControlMatrix 12 CTS02.Matrix.0!CTS02.Mode.0 \"TITLE=Signal 2|TYPE=AND\" \"\"\r\n"
    "  RefEnum 13 ARW01.ControlSignalStatic.0 \"TITLE=Static Signal|ENUM=SIS\" \"\"\r\n"
    "  ActiveControlSources 14 ACS01.ActiveControlSource.0 \"TITLE=Active Control Sources\" \"\"\r\n"
    "  TerminalTestModeConfig 15 TTM01 \"TITLE=Test Mode\" \"\"\r\n";

TEST_F(TerminalAndControlNodesTest, TheNodesBuildTheirModelsAndASecondPreparationWritesNothing)
{
    meter(familyPQR({{7, 'T'}, {9, 'C'}, {14, '2'}, {15, '4'}, {20, 'T'}}));
    setNumber("POP04.State.0", 1);
    setNumber("POP04.PortConfiguration.0", 1);
    setText("POP04.MeasuredQuantity1.0", "MQT01");
    setNumber("POP04.PulseConstant.0", 500);
    setText("ERT09.DynamicName.0", "010A010800FF");
    setNumber("MQE09.State.0", 1);
    setNumber("MQE09.Unit.0", 30);
    auto root = load(kTimeControlBody);
    ASSERT_EQ(root->childCount(), 6);
    const int codes[] = {323, 310, 325, 324, 340, 369};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(isErrorFolder(root->child(i))) << i;
        EXPECT_EQ(root->child(i)->viewTypeCode(), codes[i]) << i;
    }
    EXPECT_EQ(root->getPrepareGroupCount(2), 2);
    EXPECT_EQ(root->getPrepareGroupCount(3), 1);
    EXPECT_EQ(root->getPrepareGroupCount(4), 2);
    EXPECT_EQ(root->child(0)->getValueString(), "OUT~0~MQT01|500~|");

    root->prepareModels(true);
    std::vector<AdvSubject*> parts;
    for (const char* path : {"POP04.PulseConstant.0", "POP04.TypeOfSummation.0", "SOT04.SignalPolarity.0",
                             "MQE09.Scale.0", "ERT09.Scaler.0", "MQE09.S0ScaleFactor1.0", "CTS02.Matrix.0",
                             "CTS02.Mode.0", "TTM01.Mode.0"})
        parts.push_back(number(path));
    for (const char* path : {"POP04.PulseConstantReal.0", "MQE09.B40Weight.0", "MQE09.Weight.0",
                             "ERT09.DynamicName.0", "ARW01.ControlSignalStatic.0", "SOT04.ControlSignal.0"})
        parts.push_back(text(path));
    EXPECT_EQ(notificationsDuring(parts, [&] { root->prepareModels(true); }), 0);
}

TEST_F(TerminalAndControlNodesTest, NodesOfObjectsWithoutTheirPartsBuildInertModels)
{
    meter(familyPQR({{14, '2'}, {15, '4'}}));
    // Objects and parts of other kinds: each resolves, none is what the
    // model needs.
    constexpr const char* kOthers =
        "RootViewModel 65000 6 \"Meter\" \"\" \"\" \"0\"\r\n"
        "  Terminal 10 CFG01 \"TITLE=Terminal |TYPE=T1-8\" \"\"\r\n"
        "  ExternalInput 11 MQE01!ERT01 \"TITLE=S0 Input\" \"\"\r\n"
        "  ControlMatrix 12 CTS01.DynamicName.0 \"TITLE=Signal|TYPE=AND\" \"\"\r\n"
        "  RefEnum 13 ARW01.State.0 \"TITLE=Static Signal\" \"\"\r\n"
        "  ActiveControlSources 14 ACS01.LogicalName.0 \"TITLE=Sources\" \"\"\r\n"
        "  TerminalTestModeConfig 15 CFG01 \"TITLE=Test Mode\" \"\"\r\n";
    auto root = load(kOthers);
    ASSERT_EQ(root->childCount(), 6);
    root->prepareModels(true);
    for (int i = 0; i < root->childCount(); ++i) {
        NodeModel* node = root->child(i);
        EXPECT_FALSE(isErrorFolder(node)) << i;
        const CString before = node->getValueString();
        for (const char* text : {"OUT~0~MQT01|5~|", "1|30|9|0|4|10|5|30|1|x|0|0", "1111|1", "SIS01", "1|1|1", "1"})
            node->setValueString(text);
        EXPECT_EQ(node->getValueString(), before) << i;
        (void)node->printText();
        (void)node->getOneLineText();
    }
    EXPECT_FALSE(root->child(0)->isAvailable());
    EXPECT_FALSE(root->child(1)->isAvailable());
}

} // namespace
