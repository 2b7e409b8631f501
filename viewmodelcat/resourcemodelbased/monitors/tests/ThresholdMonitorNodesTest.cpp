/*
 * Loads a tree text with eight threshold monitor nodes and checks that they become models with the
 * expected view type codes and not error folders. It then prepares the tree twice and counts the
 * notifications of the second pass, which has to be zero because a prepared tree must not write
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

class ThresholdMonitorNodesTest : public MonitorModelTest {};

// The order matters: the table of codes and the index of the voltage monitor in the test both
// count these nodes from 0.
constexpr const char* kThresholdBody =
    "RootViewModel 65000 8 \"Meter\" \"\" \"\" \"0\"\r\n"
    "  MissingCurrent 10 IMC83!IMC84!IMC85!IVG01!PRV01.PrimaryCurrent.0 \"TITLE=Missing Current\" \"\"\r\n"
    "  MissingVoltage 11 IMC83!IMC84!IMC85!IVG01!CFG01!CFG01.NominalVoltage.0 \"TITLE=Missing Voltage\" \"\"\r\n"
    "  CurrentMonitorQJ 12 IMC83!IMC84!IMC85!PRV01.PrimaryCurrent.0 \"TITLE=Current Monitor\" \"\"\r\n"
    "  VoltageMonitor 13 IMC04!IMC05!IMC06!IMC07!IMC08!IMC09!DEL01!DEL02!DEL03!DEL04!DEL05!DEL06!EVL01!"
    "CFG01.NominalVoltage.0 \"TITLE=Voltage Monitor\" \"\"\r\n"
    "  VoltageMonitorEx 14 IMC10!IMC11!IMC12!IMC13!IMC14!IMC15!CFG01.NominalVoltage.0 \"TITLE=Voltage\" \"\"\r\n"
    "  CurrentMonitor 15 IMC04!IMC05!IMC06!IMC07!IMC08!IMC09!PRV01 \"TITLE=Overcurrent\" \"\"\r\n"
    "  VoltageQualityMonitor 16 VQM05!VQM06!VQM07!VQM08!DEL09 \"TITLE=Voltage Quality\" \"\"\r\n"
    "  UnbalanceMonitor 17 IMC40!IMC41 \"TITLE=Unbalance\" \"\"\r\n";

TEST_F(ThresholdMonitorNodesTest, TheNodesBuildTheirModelsAndASecondPreparationWritesNothing)
{
    meter(classic({{2, 'M'}, {11, 'D'}, {29, 'H'}, {33, 'N'}}, "B32"));
    setNumber("CFG01.NominalVoltage.0", 230);
    // The voltage monitor shows a single delay and a single log setting for its six objects, so
    // all six get the same ones.
    for (const char* name : {"IMC04", "IMC05", "IMC06", "IMC07", "IMC08", "IMC09"}) {
        setNumber(std::string(name) + ".ActivationDelay.0", 10);
        setNumber(std::string(name) + ".LogDestination.0", 1);
    }
    // In hundredths of a volt these are 110 % and 90 % of 230 V, which the model reads back as the
    // 110 and 90 in its text.
    setNumber("IMC04.Threshold.0", 25300);
    setNumber("IMC07.Threshold.0", 20700);
    auto root = load(kThresholdBody);
    ASSERT_EQ(root->childCount(), 8);
    const int codes[] = {334, 335, 344, 312, 404, 315, 366, 396};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(isErrorFolder(root->child(i))) << i;
        EXPECT_EQ(root->child(i)->viewTypeCode(), codes[i]) << i;
    }

    root->prepareModels(true);
    EXPECT_EQ(root->child(3)->getValueString(), "230|230|110|90|10|1");
    // Attached only after the first preparation, so the writes of that pass are not counted.
    NotificationCounter counter;
    std::vector<AdvSubject*> parts;
    for (const char* log : {"DEL01", "DEL02", "DEL06"})
        parts.push_back(listOf(log));
    for (const char* name : {"IMC04", "IMC07", "IMC83", "IMC10", "IMC40", "VQM05"})
        for (const char* attribute : {".Threshold.0", ".ClearThreshold.0", ".ActivationDelay.0", ".LogDestination.0"})
            parts.push_back(number(std::string(name) + attribute));
    for (AdvSubject* part : parts)
        part->attach(&counter, static_cast<InterThreadNotifyPost*>(nullptr));
    root->prepareModels(true);
    EXPECT_EQ(counter.count, 0);
    // The counter is a local object that goes away before the tree does, so the attributes must
    // let go of it first.
    for (AdvSubject* part : parts)
        part->detach(&counter);
}

} // namespace
