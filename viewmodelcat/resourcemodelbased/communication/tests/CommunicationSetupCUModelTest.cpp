#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupCUModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

using SetupCuModel = CommunicationSetupCUModel;

constexpr const char* kPort1 = "CST01.InternalProtocol.0!CST01!MCD03";
constexpr const char* kPort2 = "CST02.InternalProtocol.0!CST02";

// A classic meter whose article carries a unit of software D72.
class CommunicationSetupCUTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        setText("CFG02.SoftwareVersion.0", "D72");
        setText("CFG02.ConfigurationId.0", "D2R1");
        setNumber("DMM01.ArticleDefinition.0", 1);
        // The modem speed's list element.
        setNumber("CST01.Num.0.3", 0);
        meter(classic({}, "B30"));
    }
    void TearDown() override
    {
        SetupCuModel::setVersionThresholds({});
        MonitorModelTest::TearDown();
    }
    std::unique_ptr<SetupCuModel> port(const char* references, int hardwareId)
    {
        setNumber("CFG02.HardwareId.0", hardwareId);
        return make<SetupCuModel>(references, "TITLE=Port");
    }
    // A port at one rate, the protocol given.
    void rates(const char* setup, int protocol, int rate)
    {
        const std::string s = setup;
        setNumber(s + ".InternalProtocol.0", protocol);
        for (const char* member : {".StartBaudRate.0", ".MaxBaudRate.0", ".CommunicationSpeed.0"})
            setNumber(s + member, rate);
    }
};

TEST_F(CommunicationSetupCUTest, HardwareId18FixesPort1WhenStored)
{
    rates("CST01", 0, 2);
    setNumber("CST01.IECIntercharacterTimeout.0", 3);
    setNumber("CST01.IECPortSetup.0", 1);
    setText("CFG02.ConfigurationId.0", "D2R1MDT");
    const auto model = port(kPort1, 18);
    model->checkRules();
    EXPECT_EQ(valueOf("CST01.InternalProtocol.0"), 0) << "the check only answers";
    model->prepare(false);
    EXPECT_EQ(valueOf("CST01.InternalProtocol.0"), 1);
    EXPECT_EQ(valueOf("CST01.StartBaudRate.0"), 5);
    EXPECT_EQ(valueOf("CST01.MaxBaudRate.0"), 5);
    EXPECT_EQ(valueOf("CST01.IECIntercharacterTimeout.0"), 0);
    EXPECT_EQ(valueOf("CST01.IECPortSetup.0"), 0);
    EXPECT_EQ(valueOf("MCD03.DTRLine.0"), 1);
    EXPECT_EQ(valueOf("MCD03.CTSLine.0"), 1);
    EXPECT_EQ(valueOf("CST01.DLMSIntercharacterTimeout.0"), 150);
}

TEST_F(CommunicationSetupCUTest, AnUnavailablePortIsZeroedAndSwitchedOff)
{
    struct Case {
        const char* references;
        const char* setup;
        int hardwareId;
        int device;
        int protocol;
    } const cases[] = {
        // 10 and 14 have port 1 only, 3 port 2 only.
        {kPort2, "CST02", 10, 0, 3},
        {kPort2, "CST02", 14, 0, 3},
        {kPort1, "CST01", 3, 0, 1},
        // 4 and 0: port 1 lacks an external device.
        {kPort1, "CST01", 4, 0, 1},
        {kPort1, "CST01", 0, 0, 1},
    };
    for (const Case& c : cases) {
        rates(c.setup, 0, 4);
        setNumber(std::string(c.setup) + ".ExternalDevice.0", c.device);
        setNumber(std::string(c.setup) + ".Parity.0", 0);
        const auto model = port(c.references, c.hardwareId);
        EXPECT_FALSE(model->isAvailable()) << c.hardwareId;
        EXPECT_TRUE(model->checkRules()) << c.hardwareId;
        model->prepare(false);
        const std::string s = c.setup;
        EXPECT_EQ(valueOf(s + ".InternalProtocol.0"), c.protocol) << c.hardwareId;
        EXPECT_EQ(valueOf(s + ".StartBaudRate.0") + valueOf(s + ".MaxBaudRate.0") + valueOf(s + ".CommunicationSpeed.0"),
                  0)
            << c.hardwareId;
        if (s == "CST01")
            EXPECT_EQ(valueOf("CST01.Parity.0"), 1) << c.hardwareId;
    }
    // With an external device port 1 of unit 0 is in use.
    setNumber("CST01.ExternalDevice.0", 1);
    EXPECT_TRUE(port(kPort1, 0)->isAvailable());
}

TEST_F(CommunicationSetupCUTest, TheCheckCorrectsParityAndRatesAndAnswersForThem)
{
    // Unit 30 on port 1: parity kind 7 wants 2 or 3; a plain protocol
    // becomes IEC without a "D" at character 5.
    rates("CST01", 1, 4);
    setNumber("CST01.MaxBaudRate.0", 3);
    setNumber("CST01.Parity.0", 0);
    auto model = port(kPort1, 30);
    EXPECT_EQ(model->getParityKind(), 7);
    EXPECT_TRUE(model->checkRules());
    model->prepare(false);
    EXPECT_EQ(valueOf("CST01.Parity.0"), 2);
    EXPECT_EQ(valueOf("CST01.CommunicationSpeed.0"), 3) << "IEC: the speed follows the maximum";
    EXPECT_EQ(valueOf("CST01.DLMSIntercharacterTimeout.0"), 300);
    EXPECT_EQ(valueOf("MCD03.DTRLine.0"), 1) << "no 'M' at character 4";

    // A rate outside the port's group fails.
    setNumber("CST01.StartBaudRate.0", 6);
    EXPECT_FALSE(model->checkRules()) << "unit 30 port 1 goes up to 9600";
    setNumber("CST01.StartBaudRate.0", 4);
    // The off protocol of port 1 fails.
    setNumber("CST01.InternalProtocol.0", 4);
    EXPECT_FALSE(model->checkRules());

    // A "D" unit without protocols keeps dlms, and a port-1 3 becomes dlms.
    setNumber("CST01.ExternalDevice.0", 1);
    setText("CFG02.ConfigurationId.0", "D2R10D");
    rates("CST01", 3, 4);
    model = port(kPort1, 1);
    model->prepare(false);
    EXPECT_EQ(valueOf("CST01.InternalProtocol.0"), 0);
    EXPECT_EQ(valueOf("CST01.Parity.0"), 1) << "parity kind 0";
    EXPECT_EQ(valueOf("MCD03.CTSLine.0"), 1);
}

TEST_F(CommunicationSetupCUTest, Port1WithAnExternalModemCarriesTheModemSpeed)
{
    setNumber("CST01.ExternalDevice.0", 2);
    setNumber("CST01.Num.0.3", 7);
    rates("CST01", 1, 4);
    // Unit 10 is of set A: no modem speed.
    auto model = port(kPort1, 10);
    EXPECT_FALSE(model->usesModemSpeed());
    EXPECT_EQ(model->getSpeedLabelText(), 14653u);
    EXPECT_EQ(model->getValueString(), "1|4|4|4|0|0|0|0|0|0|0|0");

    model = port(kPort1, 11);
    EXPECT_TRUE(model->usesModemSpeed());
    EXPECT_EQ(model->getSpeedLabelText(), 15261u);
    EXPECT_EQ(model->getValueString(), "1|4|4|7|0|0|0|0|0|0|0|0");
    model->setValueString("1|3|5|2|1|30|1|0|2|0|1|1");
    EXPECT_EQ(valueOf("CST01.StartBaudRate.0"), 3);
    EXPECT_EQ(valueOf("CST01.MaxBaudRate.0"), 3);
    EXPECT_EQ(valueOf("CST01.CommunicationSpeed.0"), 3);
    EXPECT_EQ(valueOf("CST01.Num.0.3"), 2);
    EXPECT_EQ(valueOf("CST01.DLMSResponseTime.0"), 30);
    EXPECT_EQ(valueOf("CST01.IECPortSetup.0"), 1);
    EXPECT_EQ(valueOf("MCD03.DTRLine.0"), 0) << "unit 11 keeps its lines off";

    // Missing fields write 0; port 2 has no modem speed.
    setNumber("CST02.ExternalDevice.0", 2);
    model = port(kPort2, 11);
    EXPECT_FALSE(model->usesModemSpeed());
    model->setValueString("2|4|4|4");
    EXPECT_EQ(valueOf("CST02.CommunicationSpeed.0"), 4);
    EXPECT_EQ(valueOf("CST02.DLMSResponseTime.0"), 0);
}

TEST_F(CommunicationSetupCUTest, TheVersionThresholdsDecideTheLaterRules)
{
    struct Case {
        const char* what;
        const char* references;
        int hardwareId;
        int (*ask)(const SetupCuModel&);
        int before;
        int after;
    } const cases[] = {
        {"time-out with A", kPort1, 0, [](const SetupCuModel& m) { return int(m.hasInterCharacterTimeout(1)); }, 0, 1},
        {"response delay with A", kPort1, 0, [](const SetupCuModel& m) { return int(m.hasResponseDelay(0)); }, 0, 1},
        {"M-Bus kind of 8 with B", kPort2, 8, [](const SetupCuModel& m) { return m.getMBusModeKind(); }, 2, 3},
        {"protection of 21 with C", kPort1, 21, [](const SetupCuModel& m) { return m.getAccessProtectionKind(); }, 2, 1},
        {"protection of 0 with A", kPort1, 0, [](const SetupCuModel& m) { return m.getAccessProtectionKind(); }, 0, 2},
        // D lies at 92: a unit of 72 does not reach it.
        {"protection of 30 with D", kPort2, 30, [](const SetupCuModel& m) { return m.getAccessProtectionKind(); }, 2, 2},
    };
    for (const Case& c : cases) {
        SetupCuModel::setVersionThresholds({});
        EXPECT_EQ(c.ask(*port(c.references, c.hardwareId)), c.before) << c.what;
        SetupCuModel::setVersionThresholds({"D40", "D50", "D60", "D92"});
        EXPECT_EQ(c.ask(*port(c.references, c.hardwareId)), c.after) << c.what;
    }
    setText("CFG02.SoftwareVersion.0", "D93");
    EXPECT_EQ(port(kPort2, 30)->getAccessProtectionKind(), 1);
    EXPECT_FALSE(port(kPort1, 0)->isThresholdReached(SetupCuModel::A)) << "93 is of the later line";
}

TEST_F(CommunicationSetupCUTest, AChangedExternalDeviceIsCorrectedOnceThePortIsPrepared)
{
    rates("CST01", 1, 4);
    setNumber("CST01.ExternalDevice.0", 1);
    const auto model = port(kPort1, 0);
    setNumber("CST01.ExternalDevice.0", 0);
    EXPECT_EQ(valueOf("CST01.InternalProtocol.0"), 1);
    EXPECT_EQ(valueOf("CST01.StartBaudRate.0"), 4) << "not prepared yet";
    model->prepare(false);
    setNumber("CST01.ExternalDevice.0", 1);
    setNumber("CST01.StartBaudRate.0", 3);
    setNumber("CST01.ExternalDevice.0", 2);
    EXPECT_EQ(valueOf("CST01.MaxBaudRate.0"), 3) << "the rates follow the start rate";
    EXPECT_EQ(valueOf("CST01.CommunicationSpeed.0"), 3);
}

TEST_F(CommunicationSetupCUTest, TheOneLineTextNamesTheUnitKindOfThePort)
{
    struct Case {
        const char* references;
        int hardwareId;
        const char* text;
    } const cases[] = {
        {kPort1, 0, "Port: RS232 (optional: support of external modem)"},
        {kPort1, 9, "Port: internal Modem"},
        {kPort1, 13, "Port: internal GSM Modem"},
        {kPort1, 19, "Port: M-Bus"},
        {kPort1, 27, "Port: Ethernet"},
        {kPort1, 30, "Port: RS485"},
        {kPort2, 0, "Port: CS"},
        {kPort2, 22, "Port: CS // RS232"},
        {kPort2, 23, "Port: CS // RS485"},
        {kPort2, 11, "Port"},
    };
    for (const Case& c : cases) {
        const auto model = port(c.references, c.hardwareId);
        EXPECT_EQ(model->getOneLineText(), c.text) << c.hardwareId;
        EXPECT_EQ(model->getLabelText(), c.text) << c.hardwareId;
    }
}

TEST_F(CommunicationSetupCUTest, ThePrintFollowsTheUnitsKinds)
{
    SetupCuModel::setVersionThresholds({"D40", "D50", "D60", "D92"});
    // Unit 0 with "M" at character 4: handshake lines, protection of the
    // IEC address only.
    setText("CFG02.ConfigurationId.0", "D2R1M");
    rates("CST01", 1, 4);
    setNumber("CST01.StartBaudRate.0", 1);
    setNumber("CST01.IECIntercharacterTimeout.0", 4);
    setNumber("CST01.IECPortSetup.0", 1);
    setNumber("CST01.ExternalDevice.0", 1);
    setNumber("MCD03.CTSLine.0", 1);
    expectGolden(port(kPort1, 0)->printText(), "setup_cu_iec.txt", "communication");

    // Unit 19: M-Bus slave 9 bit, parity, dlms with its response delay.
    rates("CST01", 0, 3);
    setNumber("CST01.OperatingMode.0", 1);
    setNumber("CST01.Parity.0", 0);
    setNumber("CST01.DLMSResponseTime.0", 40);
    expectGolden(port(kPort1, 19)->printText(), "setup_cu_mbus.txt", "communication");
}

} // namespace
