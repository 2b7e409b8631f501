#include <gtest/gtest.h>

#include <vector>

#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

constexpr const char* kCommunicationBody =
    "RootViewModel 65000 7 \"Meter\" \"\" \"\" \"0\"\r\n"
    "  CommunicationSetup 10 IEC02.Protocol.0!IEC02!IEC01!IEC03!HDL02!MCD03!CST01 "
    "\"TITLE=Electrical Interface|TYPE=ELECTRICAL\" \"\"\r\n"
    "  CommunicationSetupCU 11 CST01.InternalProtocol.0!CST01!MCD03 \"TITLE=Port 1\" \"\"\r\n"
    "  IDFormat 12 IDN04 \"TITLE=Device ID|TYPE=ID2_1\" \"\"\r\n"
    "  GprsCsdSwitching 13 CFG02.Modemtype.0!GCS01 \"TITLE=GPRS/CSD\" \"\"\r\n"
    "  TerminalFunctionality 14 TFN01 \"TITLE=Terminal\" \"\"\r\n"
    "  PassWordInhibition 15 PWI01 \"TITLE=Password Inhibition\" \"\"\r\n"
    "  FormatedCommand 16 FCP01 \"TITLE=Formatted Commands\" \"\"\r\n";

class CommunicationNodesTest : public MonitorModelTest {
protected:
    // Every member of the objects the nodes edit.
    std::vector<AdvSubject*> partsOf(std::initializer_list<const char*> objects)
    {
        std::vector<AdvSubject*> parts;
        for (const char* name : objects) {
            MorivaObject* object = dd->findObjectByName(name);
            EXPECT_NE(object, nullptr) << name;
            for (int i = 0; object && i < object->getAttributeCount(); ++i)
                if (MorivaPart* part = object->getAttribute(i)->getValuePart())
                    parts.push_back(part);
        }
        return parts;
    }
};

TEST_F(CommunicationNodesTest, TheNodesBuildWithoutWritingAndASecondPreparationIsQuiet)
{
    meter(familyPQR({{20, 'M'}, {21, '4'}}, "P05"));
    setNumber("IEC02.Num.0.4", 0);
    setNumber("CST01.Num.0.3", 0);
    setNumber("TFN01.Num.0.0", 1);
    // dlms with rates the speed will set, attempts without the state.
    setNumber("IEC02.Protocol.0", 0);
    setNumber("IEC02.StartBaudRate.0", 2);
    setNumber("HDL02.CommunicationSpeed.0", 4);
    setNumber("HDL02.TransmitBufferSize.0", 128);
    setNumber("CST01.ExternalDevice.0", 1);
    setNumber("PWI01.NumberOfAttempts.0", 3);
    setNumber("PWI01.RecoverDuration.0", 2);
    setNumber("PWI01.State.0", 0);

    const std::vector<AdvSubject*> parts =
        partsOf({"IEC01", "IEC02", "IEC03", "HDL02", "MCD03", "CST01", "CST02", "IDN04", "GCS01", "TFN01", "PWI01",
                 "FCP01"});
    std::unique_ptr<RootViewModel> root;
    EXPECT_EQ(notificationsDuring(parts, [&] { root = load(kCommunicationBody); }), 0) << "building writes nothing";
    ASSERT_EQ(root->childCount(), 7);
    const int codes[] = {350, 394, 351, 385, 345, 371, 389};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(isErrorFolder(root->child(i))) << i;
        EXPECT_EQ(root->child(i)->viewTypeCode(), codes[i]) << i;
    }
    EXPECT_EQ(root->getPrepareGroupCount(2), 2);
    EXPECT_EQ(root->getPrepareGroupCount(3), 1);

    root->prepareModels(true);
    EXPECT_EQ(valueOf("IEC02.StartBaudRate.0"), 4);
    EXPECT_EQ(valueOf("TFN01.Function.0"), 4);
    EXPECT_EQ(valueOf("PWI01.State.0"), 1);
    EXPECT_EQ(notificationsDuring(parts, [&] { root->prepareModels(true); }), 0)
        << "a second preparation writes nothing";
}

} // namespace
