#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

using SetupModel = CommunicationSetupModel;

// P/Q/R, firmware P05: the electrical port on board 1 (RS232, with the
// handshake lines and DSR), the auxiliary port an M-Bus one.
const Identity kBoard1 = familyPQR({{20, 'M'}, {21, '1'}}, "P05");

// The optical port is IEC01, the electrical IEC02 with HDL02, the
// auxiliary IEC03 with HDL03.
constexpr const char* kOptical = "CFG01.InitialProtocols.0!IEC01!IEC02!IEC03!HDL02";
constexpr const char* kElectrical = "IEC02.Protocol.0!IEC02!IEC01!IEC03!HDL02!MCD03!CST01";
constexpr const char* kAux = "IEC03.Protocol.0!IEC03!IEC01!IEC02!HDL03";

class CommunicationSetupTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        // Lists long enough for the elements bound.
        setNumber("IEC02.Num.0.4", 0);
        setNumber("IEC03.Num.0.4", 0);
    }
    std::unique_ptr<SetupModel> group(const char* references, const std::string& type, const char* title = "Port")
    {
        return make<SetupModel>(references, ("TITLE=" + std::string(title) + "|TYPE=" + type).c_str());
    }
    // The electrical port at one speed, dlms, the unit's device 1.
    void consistentElectrical(int speed = 5)
    {
        setNumber("IEC02.Protocol.0", 0);
        for (const char* path : {"IEC02.StartBaudRate.0", "IEC02.MaxBaudRate.0", "HDL02.CommunicationSpeed.0"})
            setNumber(path, speed);
        setNumber("HDL02.TransmitBufferSize.0", 128);
        setNumber("CST01.ExternalDevice.0", 1);
    }
};

TEST_F(CommunicationSetupTest, TheTypePresetsItsProtocolOnPreparationOnly)
{
    struct Case {
        const char* type;
        Identity meter;
        int fixed;
        bool autoType;
    } const cases[] = {
        {"HDLC,OPTICAL", classic({}, "B30"), 0, false},
        // IEC is asked before AUTO.
        {"IEC,AUTO", classic({}, "B30"), 1, true},
        {"AUTO,ELECTRICAL", classic({}, "B30"), 2, true},
        {"NOAUTO", classic({}, "B30"), -1, false},
        {"OPTICAL,AUTOMATIC", classic({}, "B30"), -1, false},
        {"STOM", pair({{18, 'I'}}), 4, false},
        {"STOM", pair(), -1, false},
        {"ELECTRICAL", kBoard1, -1, false},
    };
    for (const Case& c : cases) {
        meter(c.meter);
        setNumber("CFG01.InitialProtocols.0", 3);
        const auto model = group(kOptical, c.type);
        EXPECT_EQ(model->getFixedProtocol(), c.fixed) << c.type;
        EXPECT_EQ(model->isProtocolFixed(), c.fixed >= 0) << c.type;
        EXPECT_EQ(model->isAutoType(), c.autoType) << c.type;
        EXPECT_EQ(valueOf("CFG01.InitialProtocols.0"), 3) << "built: " << c.type;
        model->prepare(false);
        EXPECT_EQ(valueOf("CFG01.InitialProtocols.0"), c.fixed >= 0 ? c.fixed : 3) << c.type;
    }
}

TEST_F(CommunicationSetupTest, TheOptionGroupsFollowFamilyPortAndProtocol)
{
    enum Ask { Start, Speed, Max };
    struct Case {
        const char* what;
        Identity meter;
        const char* references;
        const char* type;
        Ask ask;
        int protocol;
        int start;
        int group;
    } const cases[] = {
        // Codes 2400 to 38400.
        {"P/Q/R electrical, IEC maximum", kBoard1, kElectrical, "ELECTRICAL", Max, 1, 2, 23},
        {"P/Q/R electrical, dlms start", kBoard1, kElectrical, "ELECTRICAL", Start, 0, 0, 22},
        {"P/Q/R electrical, autodetect speed", kBoard1, kElectrical, "ELECTRICAL", Speed, 2, 0, 22},
        {"P/Q/R electrical, IEC start", kBoard1, kElectrical, "ELECTRICAL", Start, 1, 0, 21},
        {"DL/T645: 1200 only", kBoard1, kElectrical, "ELECTRICAL", Start, 3, 0, 14},
        {"autodetect starts at 300", kBoard1, kElectrical, "ELECTRICAL", Start, 2, 0, 0},
        {"P/Q/R optical, dlms start", kBoard1, kOptical, "OPTICAL", Start, 0, 0, 16},
        {"P/Q/R optical, IEC start", kBoard1, kOptical, "OPTICAL", Start, 1, 0, 0},
        {"P/Q/R optical, autodetect speed", kBoard1, kOptical, "OPTICAL", Speed, 2, 0, 17},
        {"P/Q/R optical, autodetect maximum", kBoard1, kOptical, "OPTICAL", Max, 2, 3, 4},
        {"T variant, IEC start", familyPQR({{21, '1'}}, "P05", 'Q'), kElectrical, "ELECTRICAL", Start, 1, 0, 15},
        {"T variant, IEC maximum", familyPQR({{21, '1'}}, "P05", 'Q'), kElectrical, "ELECTRICAL", Max, 1, 1, 16},
        {"classic optical: up to 9600", classic({}, "B30"), kOptical, "OPTICAL", Start, 0, 0, 1},
        {"classic optical, autodetect speed", classic({}, "B30"), kOptical, "OPTICAL", Speed, 2, 0, 3},
        {"classic auxiliary, dlms start", classic({}, "B30"), kAux, "AUX", Start, 0, 0, 6},
        {"configuration pair, dlms start", pair(), kAux, "AUX", Start, 0, 0, 10},
        {"subset IEC 60870", pair(), kAux, "AUX", Start, 4, 0, 6},
        {"no speed but for autodetect", kBoard1, kElectrical, "ELECTRICAL", Speed, 1, 0, 0},
    };
    for (const Case& c : cases) {
        meter(c.meter);
        const auto model = group(c.references, c.type);
        const int group = c.ask == Start ? model->getStartBaudRateGroup(c.protocol)
                          : c.ask == Speed ? model->getCommunicationSpeedGroup(c.protocol)
                                           : model->getMaxBaudRateGroup(c.start, c.protocol);
        EXPECT_EQ(group, c.group) << c.what;
    }
    // Group 23 holds the codes 2 to 6.
    meter(kBoard1);
    const auto model = group(kElectrical, "ELECTRICAL");
    EXPECT_EQ(model->getGroupSpec(SetupModel::BaudRates)->getGroupValues(23),
              (std::vector<CString>{"2", "3", "4", "5", "6"}));
    // Protocol 5 asks the current one.
    setNumber("IEC02.Protocol.0", 3);
    EXPECT_EQ(model->getStartBaudRateGroup(SetupModel::NotInUse), 14);
}

TEST_F(CommunicationSetupTest, TheValueTextCarriesTheLinesOnlyWhereTheyApply)
{
    meter(kBoard1);
    consistentElectrical();
    setNumber("IEC02.InterCharacterTimeout.0", 3);
    setNumber("MCD03.DTRLine.0", 1);
    setNumber("MCD03.CTSLine.0", 0);
    setNumber("MCD03.DSRLine.0", 1);
    setNumber("HDL02.DlmsResponseTime.0", 20);
    EXPECT_EQ(group(kElectrical, "ELECTRICAL")->getValueString(), "5|5|5|0|0|3|1|0|1|1|128|0|0|0");

    // Without the modem lines, and on a board without handshake lines.
    meter(familyPQR({{20, 'M'}, {21, '3'}}, "P05"));
    EXPECT_EQ(group("IEC02.Protocol.0!IEC02!HDL02", "ELECTRICAL")->getValueString(), "5|5|5|0|0|3|0|0|0|-1|128|0|0|0");
    EXPECT_EQ(group(kElectrical, "ELECTRICAL")->getValueString(), "5|5|5|0|0|3|0|0|0|-1|128|0|0|0");
}

TEST_F(CommunicationSetupTest, AnEditedTextIsWrittenByPosition)
{
    meter(kBoard1);
    consistentElectrical(3);
    auto model = group(kElectrical, "ELECTRICAL");
    // dlms at 19200: start and maximum follow the speed whatever the text
    // says; the external device is another group's.
    model->setValueString("1|2|5|0|0|4|0|1|0|4|200|1|1|9");
    EXPECT_EQ(valueOf("IEC02.StartBaudRate.0"), 5);
    EXPECT_EQ(valueOf("IEC02.MaxBaudRate.0"), 5);
    EXPECT_EQ(valueOf("HDL02.CommunicationSpeed.0"), 5);
    EXPECT_EQ(valueOf("IEC02.InterCharacterTimeout.0"), 4);
    EXPECT_EQ(valueOf("HDL02.TransmitBufferSize.0"), 200);
    EXPECT_EQ(valueOf("CST01.ExternalDevice.0"), 1);
    // Protection from P06 on, the response time from B32 on.
    EXPECT_EQ(valueOf("CST01.IECPortSetup.0"), 0);
    EXPECT_EQ(valueOf("HDL02.DlmsResponseTime.0"), 0);

    // An empty field is a field: the later ones keep their places.
    model->setValueString("1|1|1|1||2|0|1|0|1|150|0|0|0");
    EXPECT_EQ(valueOf("IEC02.Protocol.0"), 1);
    EXPECT_EQ(valueOf("IEC02.InterCharacterTimeout.0"), 2);
    EXPECT_EQ(valueOf("HDL02.TransmitBufferSize.0"), 150);

    // Fewer than six fields change nothing; the fields a text lacks keep
    // their parts.
    model->setValueString("2|2|2|2|0");
    EXPECT_EQ(valueOf("IEC02.Protocol.0"), 1);
    model->setValueString("1|1|1|1|0|2");
    EXPECT_EQ(valueOf("HDL02.TransmitBufferSize.0"), 150);

    // A classic meter before B20 keeps its time-out.
    meter(classic({}, "B14"));
    model = group(kElectrical, "INTEGRATED");
    model->setValueString("1|1|1|1|0|5|0|0|0|0|150|0|0|0");
    EXPECT_EQ(valueOf("IEC02.InterCharacterTimeout.0"), 2);
}

TEST_F(CommunicationSetupTest, TheExternalDeviceSetsTheHandshakeLinesWhenStored)
{
    struct Case {
        int device;
        int dtr, cts, dsr;
    } const cases[] = {{4, 0, 1, 0}, {5, 0, 1, 0}, {2, 1, 1, 1}, {3, 1, 1, 1}, {1, 1, 0, 1}};
    for (const Case& c : cases) {
        meter(kBoard1);
        consistentElectrical();
        setNumber("CST01.ExternalDevice.0", c.device);
        setNumber("MCD03.DTRLine.0", 1);
        setNumber("MCD03.CTSLine.0", 0);
        setNumber("MCD03.DSRLine.0", 1);
        const auto model = group(kElectrical, "ELECTRICAL");
        EXPECT_EQ(model->areLinesSetByExternalDevice(), c.device >= 2) << c.device;
        EXPECT_TRUE(model->checkRules()) << c.device;
        EXPECT_EQ(valueOf("MCD03.DTRLine.0"), 1) << "the check only answers";
        model->prepare(true);
        EXPECT_EQ(valueOf("MCD03.DTRLine.0"), c.dtr) << c.device;
        EXPECT_EQ(valueOf("MCD03.CTSLine.0"), c.cts) << c.device;
        EXPECT_EQ(valueOf("MCD03.DSRLine.0"), c.dsr) << c.device;
    }
    // Without handshake lines the named lines are off, and must be.
    meter(familyPQR({{20, 'M'}, {21, '3'}}, "P05"));
    consistentElectrical();
    setNumber("MCD03.CTSLine.0", 1);
    const auto model = group(kElectrical, "ELECTRICAL");
    EXPECT_TRUE(model->checkRules());
    EXPECT_EQ(valueOf("MCD03.CTSLine.0"), 1);
    model->prepare(false);
    EXPECT_EQ(valueOf("MCD03.CTSLine.0"), 0);
}

TEST_F(CommunicationSetupTest, AFullPreparationBringsTheBufferIntoItsRange)
{
    struct Case {
        const char* what;
        Identity meter;
        const char* references;
        int size;
        int frame;
        int expected;
    } const cases[] = {
        {"family I", familyI(), kOptical, 300, 0, 128},
        {"family I, in range", familyI(), kOptical, 100, 0, 100},
        {"classic", classic({}, "B30"), kOptical, 300, 0, 248},
        {"classic, too small", classic({}, "B30"), kOptical, 20, 0, 248},
        {"pair before H01: the frame length", pair({}, "H00"), kOptical, 300, 100, 100},
        {"pair before H01: a frame outside", pair({}, "H00"), kOptical, 300, 30, 62},
        {"pair from H01 on", pair({}, "H03"), kOptical, 300, 100, 248},
        {"pair without the HDL02 frame", pair({}, "H00"), "CFG01.InitialProtocols.0!IEC01!HDL03", 300, 100, 248},
    };
    for (const Case& c : cases) {
        meter(c.meter);
        setNumber("HDL02.TransmitBufferSize.0", c.size);
        setNumber("HDL03.TransmitBufferSize.0", c.size);
        setNumber("CST02.MaxFrameLength.0", c.frame);
        const auto model = group(c.references, "OPTICAL");
        model->prepare(false);
        EXPECT_EQ(valueOf("HDL02.TransmitBufferSize.0") + valueOf("HDL03.TransmitBufferSize.0"), 2 * c.size)
            << "only the full preparation: " << c.what;
        model->prepare(true);
        const bool first = std::string(c.references).find("HDL02") != std::string::npos;
        EXPECT_EQ(valueOf(first ? "HDL02.TransmitBufferSize.0" : "HDL03.TransmitBufferSize.0"), c.expected) << c.what;
    }
}

TEST_F(CommunicationSetupTest, TheCheckAnswersWhatTheCorrectedGroupGives)
{
    meter(kBoard1);
    consistentElectrical();
    auto model = group(kElectrical, "ELECTRICAL");
    ASSERT_TRUE(model->checkRules());

    // Devices 4 and 5 lower the buffer limit to 200.
    setNumber("HDL02.TransmitBufferSize.0", 220);
    EXPECT_TRUE(model->checkRules());
    setNumber("CST01.ExternalDevice.0", 4);
    EXPECT_FALSE(model->checkRules());
    EXPECT_EQ(model->getRangeSpec(model->getTransmitBufferRange())->getIntMax(), 200);
    setNumber("HDL02.TransmitBufferSize.0", 200);
    EXPECT_TRUE(model->checkRules());
    setNumber("CST01.ExternalDevice.0", 1);

    // A dlms group's rates follow its speed: answered, then stored.
    setNumber("IEC02.StartBaudRate.0", 2);
    setNumber("IEC02.MaxBaudRate.0", 3);
    setNumber("HDL02.CommunicationSpeed.0", 4);
    EXPECT_TRUE(model->checkRules());
    EXPECT_EQ(valueOf("IEC02.StartBaudRate.0"), 2);
    model->prepare(false);
    EXPECT_EQ(valueOf("IEC02.StartBaudRate.0"), 4);
    EXPECT_EQ(valueOf("IEC02.MaxBaudRate.0"), 4);

    // An IEC group whose speed differs from its maximum fails.
    setNumber("IEC02.Protocol.0", 1);
    setNumber("IEC02.MaxBaudRate.0", 5);
    EXPECT_FALSE(model->checkRules());
    setNumber("HDL02.CommunicationSpeed.0", 5);
    EXPECT_TRUE(model->checkRules());

    // The type fixes the protocol; DL/T645 is for the T variant only.
    model = group(kElectrical, "ELECTRICAL,HDLC");
    EXPECT_FALSE(model->checkRules());
    setNumber("IEC02.Protocol.0", 3);
    EXPECT_FALSE(group(kElectrical, "ELECTRICAL")->checkRules());
    setNumber("IEC02.Protocol.0", 7);
    EXPECT_FALSE(group(kElectrical, "ELECTRICAL")->checkRules());

    // A group the meter does not use passes and is marked unused.
    setNumber("IEC02.Protocol.0", 0);
    setNumber("CST01.ExternalDevice.0", 0);
    model = group(kElectrical, "ELECTRICAL");
    EXPECT_FALSE(model->isAvailable());
    EXPECT_TRUE(model->checkRules());
    EXPECT_EQ(valueOf("IEC02.Protocol.0"), 0);
    model->prepare(false);
    EXPECT_EQ(valueOf("IEC02.Protocol.0"), SetupModel::NotInUse);
}

TEST_F(CommunicationSetupTest, APortAbove19200LimitsTheOthers)
{
    struct Case {
        int optical, electrical, aux;
        bool opticalPasses;
        bool electricalPasses;
    } const cases[] = {
        {6, 5, 0, false, false},
        {5, 5, 0, true, true},
        {6, 4, 4, true, true},
        // Each group judges the others by its own port's rate.
        {7, 4, 5, false, true},
        {4, 7, 4, true, true},
        {4, 6, 5, true, false},
    };
    for (const Case& c : cases) {
        meter(kBoard1);
        setNumber("IEC01.MaxBaudRate.0", c.optical);
        setNumber("IEC02.MaxBaudRate.0", c.electrical);
        setNumber("IEC03.MaxBaudRate.0", c.aux);
        EXPECT_EQ(group(kOptical, "OPTICAL")->checkPortBaudRates(), c.opticalPasses) << c.optical << c.electrical;
        EXPECT_EQ(group(kElectrical, "ELECTRICAL")->checkPortBaudRates(), c.electricalPasses)
            << c.optical << c.electrical;
    }
    // Other families have no such limits.
    meter(classic({}, "B30"));
    EXPECT_TRUE(group(kOptical, "OPTICAL")->checkPortBaudRates());

    // The optical group's check fails with the others too fast.
    meter(kBoard1);
    setNumber("CFG01.InitialProtocols.0", 0);
    for (const char* path : {"IEC01.StartBaudRate.0", "HDL02.CommunicationSpeed.0"})
        setNumber(path, 6);
    setNumber("IEC01.MaxBaudRate.0", 6);
    setNumber("IEC02.MaxBaudRate.0", 5);
    setNumber("IEC03.MaxBaudRate.0", 0);
    EXPECT_FALSE(group(kOptical, "OPTICAL")->checkRules());
    setNumber("IEC02.MaxBaudRate.0", 4);
    EXPECT_TRUE(group(kOptical, "OPTICAL")->checkRules());
}

TEST_F(CommunicationSetupTest, TheOneLineTextNamesTheInterface)
{
    struct Case {
        Identity meter;
        const char* references;
        const char* type;
        const char* text;
    } const cases[] = {
        {kBoard1, kAux, "AUX", "Port 2 (M-Bus)"},
        {kBoard1, kElectrical, "ELECTRICAL", "Port 1 (RS232)"},
        {kBoard1, kOptical, "OPTICAL", "Port"},
        {familyPQR({{21, '2'}}, "Q01", 'Q'), kElectrical, "INTEGRATED", "Port (Base Meter: RS232, Infrared)"},
        // Before P05 the auxiliary port of an F variant is the electrical
        // group with the active interface 1.
        {familyPQR({{20, 'C'}, {21, '0'}}, "P03"), kAux, "ELECTRICAL", "Port (Extension Board: CS)"},
        {familyPQR({{20, '4'}, {21, '0'}}, "Q01", 'Q'), kAux, "ELECTRICAL", "Port (Base Meter/Extension Board: RS485)"},
        {familyI({{20, '5'}, {21, '5'}}), kElectrical, "INTEGRATED", "Port (M-Bus)"},
        {familyI({{20, '3'}, {21, '3'}}), kElectrical, "INTEGRATED", "Port (CS)"},
        {familyT({{6, 'B'}}), kElectrical, "INTEGRATED", "Port (RS485)"},
        {classic({}, "B30"), kElectrical, "INTEGRATED", "Port"},
    };
    setNumber("IEC03.ActiveInterface.0", 1);
    for (const Case& c : cases) {
        meter(c.meter);
        const auto model = group(c.references, c.type);
        EXPECT_EQ(model->getOneLineText(), c.text) << c.text;
        EXPECT_EQ(model->getLabelText(), c.text) << "the label is the one-line text";
    }
}

TEST_F(CommunicationSetupTest, ThePrintListsProtocolRatesLinesAndProtection)
{
    // P06 on board 1: handshake lines with DSR, the protection parts.
    meter(familyPQR({{20, 'M'}, {21, '1'}}, "P06"));
    consistentElectrical(4);
    setNumber("IEC02.Protocol.0", 1);
    setNumber("IEC02.StartBaudRate.0", 0);
    setNumber("IEC02.InterCharacterTimeout.0", 5);
    setNumber("MCD03.DTRLine.0", 1);
    setNumber("MCD03.DSRLine.0", 1);
    setNumber("CST01.IECPortSetup.0", 1);
    expectGolden(group(kElectrical, "ELECTRICAL", "Electrical Interface")->printText(), "setup_iec.txt",
                 "communication");

    // Autodetect on the dlms + IEC firmware of the pair.
    meter(pair({}, "H03"));
    setNumber("CFG01.InitialProtocols.0", 2);
    setNumber("HDL02.CommunicationSpeed.0", 4);
    setNumber("HDL02.TransmitBufferSize.0", 128);
    setNumber("IEC01.InterCharacterTimeout.0", 1);
    expectGolden(group(kOptical, "OPTICAL", "Optical Interface")->printText(), "setup_autodetect.txt",
                 "communication");
}

} // namespace
