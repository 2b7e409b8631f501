#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "viewmodelcat/factory/FirstGenKinds.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/resourcemodelbased/communication/APNStructModel.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationTimeModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GPRSRandomizationModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GSMInstallationMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSAddressModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSQuantityModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PINModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PredefinedModemSettingsModel.h"
#include "viewmodelcat/resourcemodelbased/communication/SMSTestModel.h"
#include "viewmodelcat/resourcemodelbased/communication/SecondChannelMediumModel.h"
#include "viewmodelcat/resourcemodelbased/communication/ShortMessageModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

using CommunicationFactoryTest = MonitorModelTest;

TEST_F(CommunicationFactoryTest, TheFactoriesMakeTheModelsByTheirKinds)
{
    struct Case {
        const char* kind;
        const char* references;
        std::uint16_t viewType;
    } const cases[] = {
        {"MBUSConfiguration", "MUR01!MBD01!MBD02!MBD03!MBD04", MBUSConfigurationModel::kViewTypeCode},
        {"MBUSAddress", "MBD01!MBD02!MBD03!MBD04", MBUSAddressModel::kViewTypeCode},
        {"MBUSQuantity", "MUR01!MUR02!MUR03!MUR04", MBUSQuantityModel::kViewTypeCode},
        {"SecondChannelMedium", "SCM01.Channel.0!SCM01.Medium.0", SecondChannelMediumModel::kViewTypeCode},
        {"APNStruct", "TCP01.APN.0!TCP01.APNTimeout.0", APNStructModel::kViewTypeCode},
        {"GPRSRandomization", "MPS01.Randomization.0!MPS01.RandomizationOffset.0",
         GPRSRandomizationModel::kViewTypeCode},
        {"PredefinedModemSettings", "MPS01.PredefinedSetting.0", PredefinedModemSettingsModel::kViewTypeCode},
        {"ShortMessage", "SMS01!CFG02.Modemtype.0", ShortMessageModel::kViewTypeCode},
        {"SMSTest", "SMS01", SMSTestModel::kViewTypeCode},
    };
    for (const Case& c : cases) {
        std::istringstream in(std::string(c.kind) + " 5 " + c.references + " \"TITLE=x\"\r\n");
        std::unique_ptr<NodeModel> node(createSecondGenModelFromStream(in, "", dd.get(), nullptr));
        ASSERT_NE(node, nullptr) << c.kind;
        EXPECT_EQ(node->viewTypeCode(), c.viewType) << c.kind;
    }

    struct FirstGen {
        const char* kind;
        const char* references;
        std::uint16_t viewType;
    } const firstGen[] = {
        {"CommunicationTimeModel", "CTW01.StartTime.0!CTW01.EndTime.0", CommunicationTimeModel::kViewTypeCode},
        {"GSMInstallationMonitorModel", "GSM01.InstallationMonitor", GSMInstallationMonitorModel::kViewTypeCode},
        {"PINModel", "GSM01.Pin", PINModel::kViewTypeCode},
    };
    for (const FirstGen& c : firstGen) {
        ModelInfo info(dd.get());
        ASSERT_TRUE(info.setReferences(c.references, false, false));
        const CString kind = c.kind;
        const CString specification = "x";
        const std::vector<CString> extra;
        std::unique_ptr<NodeModel> node(createFirstGenModel({kind, info, specification, extra, dd.get()}));
        ASSERT_NE(node, nullptr) << c.kind;
        EXPECT_EQ(node->viewTypeCode(), c.viewType) << c.kind;
    }
}

} // namespace
