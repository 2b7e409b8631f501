// Pictures of the communication set-up and test forms, compared with the
// committed ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "viewmodelcat/framework/ComSpec.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupCUModel.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/communication/SMSTestModel.h"
#include "views/forms/communication/CommunicationSetupCUView.h"
#include "views/forms/communication/CommunicationSetupView.h"
#include "views/forms/communication/MBUSConfigurationView.h"
#include "views/forms/communication/SMSTestView.h"
#include "views/forms/tests/ScriptedModel.h"

namespace {

// Answers each run with the status the test sets, after the test's look.
class AnsweringDocument : public FormDocument {
public:
    bool executeCommunication(ComSpec& /*job*/) override
    {
        if (during)
            during();
        return true;
    }
    std::function<void()> during;
};

class CommunicationFormPicturesTest : public ScriptedFormTest {};

TEST_F(CommunicationFormPicturesTest, SmsTestBeforeDuringAndAfterASend)
{
    auto m = scripted<SMSTestModel>("SMS01", "TITLE=SMS Test", "+CMGS=0123<0D>abc<1A>|-1||1");
    auto v = form<SMSTestView>(*m);
    ASSERT_TRUE(v);
    ui::test::expectMatchesReference(*v, "sms_test_view_idle");

    AnsweringDocument document;
    document.during = [&] {
        ui::test::pump();
        ui::test::expectMatchesReference(*v, "sms_test_view_processing");
        m->shown = "+CMGS=0123<0D>abc<1A>|1||1";
    };
    pane.document = &document;
    clickOn(*v->getContentDialog()->getItem(SMSTestView::kSendId));
    pane.document = nullptr;
    ASSERT_EQ(v->getState(), SMSTestView::Successful);
    ui::test::expectMatchesReference(*v, "sms_test_view_successful");
}

TEST_F(CommunicationFormPicturesTest, CommunicationUnitPortWithModesProtectionAndParity)
{
    meter(classic({}, "B30"));
    CommunicationSetupCUModel::setVersionThresholds({"D40", "D50", "D60", "D92"});
    text("CFG02.SoftwareVersion.0")->setValue("D72");
    text("CFG02.ConfigurationId.0")->setValue("D2R1");
    number("DMM01.ArticleDefinition.0")->setValue64(1);
    number("CST01.Num.0.3")->setValue64(0);
    number("CST01.ExternalDevice.0")->setValue64(1);
    number("CST01.InternalProtocol.0")->setValue64(1);
    number("CFG02.HardwareId.0")->setValue64(19);
    auto m = scripted<CommunicationSetupCUModel>("CST01.InternalProtocol.0!CST01!MCD03", "TITLE=Port",
                                                 "1|1|4|4|2|20|1|0|1|1|0|0");
    auto v = form<CommunicationSetupCUView>(*m);
    CommunicationSetupCUModel::setVersionThresholds({});
    ASSERT_TRUE(v);
    ui::test::expectMatchesReference(*v, "communication_setup_cu_view");
}

TEST_F(CommunicationFormPicturesTest, MeterInterfaceWithLinesAndProtection)
{
    meter(familyPQR({{20, 'M'}, {21, '1'}}, "P06"));
    number("IEC02.Num.0.4")->setValue64(0);
    // The port as the meter holds what the form shows: HDLC at 9600 Baud
    // with a transmit buffer of 128 bytes.
    number("IEC02.StartBaudRate.0")->setValue64(4);
    number("IEC02.MaxBaudRate.0")->setValue64(4);
    number("HDL02.CommunicationSpeed.0")->setValue64(4);
    number("HDL02.TransmitBufferSize.0")->setValue64(128);
    auto m = scripted<CommunicationSetupModel>("IEC02.Protocol.0!IEC02!IEC01!IEC03!HDL02!MCD03!CST01",
                                               "TITLE=Port|TYPE=ELECTRICAL", "4|4|4|0|0|1|1|0|1|1|128|1|0|20");
    auto v = form<CommunicationSetupView>(*m);
    ASSERT_TRUE(v);
    ui::test::expectMatchesReference(*v, "communication_setup_view");
}

TEST_F(CommunicationFormPicturesTest, MBusChannelOfAPreset)
{
    meter(familyT({}, "T24"));
    auto m = scripted<MBUSConfigurationModel>("MUR01!MBD01!MBD02!MBD03!MBD04", "TITLE=M-Bus 1",
                                              "7|14|0701110800FF|1|0|0|1|GCdNF000|12|19|-3|5");
    auto v = form<MBUSConfigurationView>(*m);
    ASSERT_TRUE(v);
    ui::test::expectMatchesReference(*v, "mbus_configuration_view");
}

} // namespace
