#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"

namespace {

// P/Q/R digits 14 and 15 of the type designation.
Identity pqr(const char* digits, std::initializer_list<std::pair<int, char>> more = {}, const char* version = "P05")
{
    Identity identity = familyPQR(more, version);
    identity.designation[14] = digits[0];
    identity.designation[15] = digits[1];
    return identity;
}

class TerminalTest : public MonitorModelTest {
protected:
    std::unique_ptr<TerminalModel> terminal(const char* objects, const char* keyword, const char* more = "")
    {
        return make<TerminalModel>(objects, (std::string("TITLE=Terminal |TYPE=") + keyword + more).c_str());
    }
    void board(int value) { setNumber("CFG01.ExtensionBoard.0", value); }
    // A pulse output that is on the meter and pulses the quantity.
    void pulseOutput(const char* object, const char* quantity, int constant)
    {
        const std::string p = object;
        setNumber(p + ".State.0", 1);
        setNumber(p + ".PortConfiguration.0", 1);
        setText(p + ".MeasuredQuantity1.0", quantity);
        setNumber(p + ".PulseConstant.0", constant);
    }
};

TEST_F(TerminalTest, TheKindFollowsTheFamilyListsOfTheMeter)
{
    struct Case {
        const char* what;
        Identity meter;
        int board;
        const char* keyword;
        const char* kind;
    } const cases[] = {
        {"classic 02", classic({{15, '2'}}), 0, "T1-1", "AUX1a"},
        {"classic 02", classic({{15, '2'}}), 0, "T1-6", "AUX2b"},
        {"classic 02", classic({{15, '2'}}), 0, "T1-5", "AUX2a"},
        {"classic 02", classic({{15, '2'}}), 0, "T1-8", "COM"},
        {"classic 02", classic({{15, '2'}}), 0, "T0-12", "OUT"},
        {"classic 02", classic({{15, '2'}}), 0, "T0-8", "IN"},
        {"I board 5", familyI({{15, '2'}, {21, '5'}}), 0, "T0-12", "COM"},
        {"I board 5", familyI({{15, '2'}, {21, '5'}}), 0, "T0-13", "MBUS"},
        {"I board 5", familyI({{15, '2'}, {21, '5'}}), 0, "T0-9", ""},
        // The I family's ground terminal, whose number the meter keeps.
        {"I board 5", familyI({{15, '2'}, {21, '5'}}), 0, "T0-7", "GND"},
        {"PQR 24 board 11", pqr("24"), 11, "T1-10", ""},
        {"PQR 24 board 11", pqr("24"), 11, "T1-4", "COM"},
        {"PQR 24 board 11", pqr("24"), 11, "T1-2", "IN"},
        {"PQR 24", pqr("24"), 0, "T1-10", "COM"},
        {"PQR 24", pqr("24"), 0, "T1-4", ""},
        {"P05 04 char 16", pqr("04", {{16, '1'}}), 0, "T1-1", "COM"},
        {"P05 04 char 16", pqr("04", {{16, '1'}}), 0, "T1-2", "SOT"},
        {"P04 04 char 16", pqr("04", {{16, '1'}}, "P04"), 0, "T1-2", ""},
        // T1-1 is not found inside T1-11.
        {"PQR 26", pqr("26"), 0, "T1-11", "OUT"},
        {"PQR 26", pqr("26"), 0, "T1-1", "COM"},
        {"PQR M-Bus", pqr("24", {{20, 'M'}}), 0, "T1-14", "MBUS"},
    };
    for (const Case& c : cases) {
        meter(c.meter);
        board(c.board);
        const auto model = terminal("TRM07", c.keyword);
        EXPECT_EQ(model->getTerminalKind(), c.kind) << c.what << " " << c.keyword;
        EXPECT_EQ(model->getTerminalKind(c.keyword), c.kind) << c.what << " " << c.keyword;
    }
}

TEST_F(TerminalTest, TheConfigurationPairsContactsFollowTheirNumber)
{
    struct Case {
        int contacts;
        const char* keyword;
        const char* kind;
        const char* quantity;
    } const cases[] = {
        {1, "QJ-5", "PUL", "MQT02"}, {1, "QJ-4", "", ""},         {2, "QJ-9", "PUL", "MQT02"},
        {3, "QJ-2", "PUL", "MQT01"}, {3, "QJ-5", "OUT", "MQT01,MQT02"}, {0, "QJ-2", "", ""},
    };
    for (const Case& c : cases) {
        meter(pair());
        setNumber("CFG01.TransmittingContacts.0", c.contacts);
        dd->refreshHelper();
        const auto model = terminal("TRM25!POP04", c.keyword, "|MEASURED=MQT01,MQT02");
        EXPECT_EQ(model->getTerminalKind(), c.kind) << c.contacts << " " << c.keyword;
        EXPECT_EQ(model->getContactQuantity(), c.quantity) << c.contacts << " " << c.keyword;
        EXPECT_TRUE(model->isTransmittingContact());
    }
}

TEST_F(TerminalTest, TheExtensionBoardChoosesTheObjectsOfAPqrTerminal)
{
    struct Case {
        int board;
        const char* terminal;
        const char* pulse;
        const char* output;
        const char* input;
    } const cases[] = {
        {12, "TRM24", "", "", "SIT03"},       {10, "TRM24", "POP06", "SOT06", "SIT03"},
        {0, "TRM24", "POP03", "SOT03", "SIT03"}, {0, "TRM25", "POP04", "SOT04", "SIT04"},
        {12, "TRM25", "POP06", "SOT06", "SIT04"}, {0, "TRM21", "", "", ""},
    };
    meter(pqr("24"));
    for (const Case& c : cases) {
        board(c.board);
        const auto model = terminal(c.terminal, "T1-8");
        EXPECT_EQ(model->getPulseOutputName(), c.pulse) << c.board << " " << c.terminal;
        EXPECT_EQ(model->getStaticOutputName(), c.output) << c.board << " " << c.terminal;
        EXPECT_EQ(model->getInputName(), c.input) << c.board << " " << c.terminal;
    }
}

TEST_F(TerminalTest, TheBoardsOutputsAreSwitchedOffWhenTheModelIsPrepared)
{
    meter(pqr("24"));
    board(12);
    setNumber("SOT01.State.0", 1);
    setNumber("SIT02.State.0", 1);
    const auto model = terminal("TRM24", "T1-2");
    // Construction writes nothing.
    EXPECT_EQ(valueOf("SOT01.State.0"), 1);
    model->prepare(true);
    EXPECT_EQ(valueOf("SOT01.State.0"), 0);
    EXPECT_EQ(valueOf("SIT02.State.0"), 0);
}

TEST_F(TerminalTest, TheClassicCodeChoosesTheObjectsAndSwitchesOffTheOthers)
{
    // Digits 14 to 17 "3260": designation code index 26.
    meter(classic({{14, '3'}, {15, '2'}, {16, '6'}, {17, '0'}}));
    ASSERT_EQ(dd->getHelper()->fields().getDesignationCodeIndex(false), 26);
    for (const char* output : {"SOT03", "SOT04", "SOT05", "SOT06"}) {
        setText(std::string(output) + ".DynamicName.0", "0000600000FF");
        setNumber(std::string(output) + ".State.0", 1);
    }
    const auto model = terminal("TRM21", "T1-1");
    EXPECT_EQ(model->getPulseOutputName(), "POP07");
    EXPECT_EQ(model->getStaticOutputName(), "SOT07");
    EXPECT_EQ(model->getInputName(), "");
    EXPECT_EQ(textOf("SOT03.DynamicName.0"), "0000600000FF");
    model->prepare(true);
    // A static output has no logical name on this meter: only its state
    // changes.
    for (const char* output : {"SOT03", "SOT04", "SOT05", "SOT06"}) {
        EXPECT_EQ(valueOf(std::string(output) + ".State.0"), 0) << output;
        EXPECT_EQ(textOf(std::string(output) + ".DynamicName.0"), "0000600000FF") << output;
    }
}

TEST_F(TerminalTest, ValueTextsRoundTrip)
{
    struct Case {
        const char* what;
        Identity meter;
        const char* objects;
        const char* keyword;
        const char* text;
    } const cases[] = {
        {"input", pqr("24"), "TRM22", "T1-2", "IN~SIS03|0|2~X1|15"},
        {"input with delay", pqr("24"), "TRM22", "T1-2", "IN~SIS05|1|3~|"},
        {"pulse output", pqr("24"), "TRM25", "T1-8", "OUT~0~MQT01|1000~S0|20"},
        {"static output", pqr("04", {{16, '1'}}), "TRM24", "T1-2", "SOT~1~NTU01|0~|"},
        {"common", pqr("24"), "TRM24", "T1-1", "COM~~|"},
        {"ground", familyI({{15, '2'}}), "TRM07", "T0-7", "GND~12~X|Y"},
    };
    for (const Case& c : cases) {
        meter(c.meter);
        board(0);
        setText("SIT01.InputSignal.0", "SIS01");
        setNumber("MQT01.State.0", 1);
        pulseOutput("POP04", "MQT01", 5);
        const auto model = terminal(c.objects, c.keyword, "|INPUTSIGNALS=SIS01,SIS02,SIS03,SIS05");
        model->prepare(true);
        model->applyValueString(c.text);
        EXPECT_EQ(model->getValueString(), c.text) << c.what;
    }
    EXPECT_EQ(valueOf("SIT01.ActivationDelay.0"), 150) << "three seconds in steps of 20 ms";
}

TEST_F(TerminalTest, TheUserTextsKeepTheSeparatorsTheyHold)
{
    meter(pqr("24"));
    const auto model = terminal("TRM24", "T1-1");
    setText("TRM24.Designation.0", "a|b~c");
    setText("TRM24.ConnectionDiagram.0", "d\\e~");
    const CString text = model->getValueString();
    setText("TRM24.Designation.0", "");
    setText("TRM24.ConnectionDiagram.0", "");
    model->applyValueString(text);
    EXPECT_EQ(textOf("TRM24.Designation.0"), "a|b~c");
    EXPECT_EQ(textOf("TRM24.ConnectionDiagram.0"), "d\\e~");
    EXPECT_EQ(model->getKindPart(), "COM~");
}

TEST_F(TerminalTest, AnInputTakesItsSignalAndReleasesTheOneBefore)
{
    meter(pqr("24"));
    setText("SIT01.InputSignal.0", "SIS02");
    setNumber("SIS02.State.0", 1);
    setNumber("SIS02.ControlTableInput.0", 4);
    const auto model = terminal("TRM22!SIS02", "T1-2", "|INPUTSIGNALS=SIS01,SIS02,SIS03,SIS05");
    model->prepare(true);
    model->applyValueString("IN~SIS05|1|3~|");
    EXPECT_EQ(valueOf("SIT01.SignalPolarity.0"), 1);
    EXPECT_EQ(valueOf("SIT01.ActivationDelay.0"), 150);
    EXPECT_EQ(textOf("SIT01.InputSignal.0"), "SIS05");
    EXPECT_EQ(valueOf("SIS05.State.0"), 1);
    EXPECT_EQ(valueOf("SIS02.State.0"), 0);
    EXPECT_EQ(valueOf("SIS02.ControlTableInput.0"), 0);
    EXPECT_EQ(model->getSignalName(), "SIS05");

    // A signal that names no object is kept as text and joins no path.
    model->applyValueString("IN~SIS05.State.0|0|0~|");
    EXPECT_EQ(model->getSignalName(), "");
    EXPECT_EQ(textOf("SIT01.InputSignal.0"), "SIS05.State.0");
}

TEST_F(TerminalTest, AppliedPulseConstantsFollowTheContact)
{
    // A transmitting contact never takes 0; an ordinary output does.
    meter(pair({}, "H03"));
    setNumber("CFG01.TransmittingContacts.0", 3);
    dd->refreshHelper();
    pulseOutput("POP04", "MQT01", 5);
    auto contact = terminal("TRM25!POP04", "QJ-5", "|MEASURED=MQT01,MQT02");
    contact->prepare(true);
    ASSERT_EQ(contact->getKindPart().Left(6), "OUT~0~");
    contact->applyValueString("OUT~0~MQT01|0~A|B");
    EXPECT_EQ(valueOf("POP04.PulseConstant.0"), 1);
    EXPECT_EQ(textOf("TRM25.Designation.0"), "A");
    EXPECT_EQ(textOf("TRM25.ConnectionDiagram.0"), "B");

    meter(pqr("24"));
    board(0);
    pulseOutput("POP04", "MQT01", 5);
    auto ordinary = terminal("TRM25", "T1-8");
    ordinary->prepare(true);
    ordinary->applyValueString("OUT~0~MQT01|0~A|B");
    EXPECT_EQ(valueOf("POP04.PulseConstant.0"), 0);
}

TEST_F(TerminalTest, ANewChildCodeOnlySwitchesTheObjects)
{
    meter(pqr("24"));
    board(0);
    setText("SOT04.ControlSignal.0", "SIS01");
    setNumber("POP04.PulseConstant.0", 65535);
    setText("POP04.MeasuredQuantity1.0", "MQT03");
    const auto model = terminal("TRM25", "T1-8", "|OUTPUTSIGNALS=SIS01,SIS02|MEASURED=MQT01,MQT02");
    model->prepare(true);
    ASSERT_EQ(model->getKindPart(), "OUT~1~SIS01|0");
    model->applyValueString("OUT~0~MQT02|700~|");
    EXPECT_EQ(valueOf("POP04.State.0"), 1);
    EXPECT_EQ(valueOf("POP04.PortConfiguration.0"), 1);
    EXPECT_EQ(valueOf("POP04.PulseConstant.0"), 1) << "the default, not the text's 700";
    EXPECT_EQ(textOf("SOT04.ControlSignal.0"), TerminalModel::kNotUsed);
    EXPECT_FALSE(dd->getHelper()->objects().isObjectAvailable("SOT04"));
}

TEST_F(TerminalTest, EnablingWritesDefaultsOnlyOverTheDisabledValues)
{
    meter(pqr("24"));
    board(0);
    const auto model = terminal("TRM25", "T1-8", "|INPUTSIGNALS=SIS03,SIS05|OUTPUTSIGNALS=SIS01,SIS02");
    struct Case {
        std::int64_t constant;
        std::int64_t enabled;
    } const cases[] = {{500, 500}, {65535, 1}};
    for (const Case& c : cases) {
        setNumber("POP04.PulseConstant.0", c.constant);
        model->writePulseOutputDefaults(true, true);
        EXPECT_EQ(valueOf("POP04.PulseConstant.0"), c.enabled) << c.constant;
    }
    model->writePulseOutputDefaults(false, true);
    EXPECT_EQ(valueOf("POP04.PulseConstant.0"), 65535);
    EXPECT_EQ(valueOf("POP04.State.0"), 0);

    // The input's signal: the list's first only over the unused signal.
    setText("SIT04.InputSignal.0", TerminalModel::kNotUsed);
    model->writeInputDefaults(true);
    EXPECT_EQ(textOf("SIT04.InputSignal.0"), "SIS03");
    setText("SIT04.InputSignal.0", "SIS05");
    model->writeInputDefaults(true);
    EXPECT_EQ(textOf("SIT04.InputSignal.0"), "SIS05");

    // Disabling the static output: the unused signal, inactive.
    setText("SOT04.ControlSignal.0", "SIS02");
    model->writeStaticOutputDefaults(false);
    EXPECT_EQ(textOf("SOT04.ControlSignal.0"), TerminalModel::kNotUsed);
    EXPECT_FALSE(dd->getHelper()->objects().isObjectAvailable("SOT04"));
}

TEST_F(TerminalTest, SupplyConnectionsAndUnlistedTerminalsAreNeverAvailable)
{
    meter(classic({{15, '2'}}));
    for (const char* keyword : {"T1-5", "T1-1", "T0-99"}) {
        const auto model = terminal("TRM07", keyword);
        EXPECT_FALSE(model->evaluateAvailable()) << keyword;
        EXPECT_FALSE(model->isAvailable()) << keyword;
        EXPECT_EQ(model->getOneLineText(), std::string(keyword) + " Disabled") << keyword;
    }
    EXPECT_TRUE(terminal("TRM07", "T1-8")->isAvailable());
}

TEST_F(TerminalTest, TheRelayPulseBoundsThePulseFrequency)
{
    struct Case {
        const char* what;
        bool contact;
        int duration;
        int processing;
        double frequency;
    } const cases[] = {
        // The pulse and its pause, the pause at most 80 ms.
        {"100 ms", false, 100, 1, static_cast<float>(1000.0 / 180)},
        {"40 ms", false, 40, 1, 12.5},
        {"no pulse", false, 0, 1, 0},
        // A transmitting contact by table, twice as fast for reactive energy.
        {"contact 40 ms var", true, 40, 2, 22},
        {"contact 40 ms W", true, 40, 1, 11},
        {"contact 20 ms", true, 20, 1, 24},
        {"contact 80 ms", true, 80, 1, 6},
        {"contact 100 ms", true, 100, 1, 50},
    };
    for (const Case& c : cases) {
        if (c.contact) {
            meter(pair({}, "H03"));
            setNumber("CFG01.TransmittingContacts.0", 3);
            dd->refreshHelper();
        } else {
            meter(pqr("24"));
        }
        setNumber("MMS01.RelaisPulseDuration.0", c.duration);
        setNumber("MQT03.Processing.0", c.processing);
        setText("POP04.MeasuredQuantity1.0", "MQT03");
        const auto model = terminal("TRM25!POP04", c.contact ? "QJ-2" : "T1-8");
        EXPECT_EQ(model->getRelayPulseDuration(), c.duration) << c.what;
        EXPECT_DOUBLE_EQ(model->getMaxPulseFrequency(), c.frequency) << c.what;
    }
}

TEST_F(TerminalTest, TheLargestPulseConstantFollowsThePrimaryPower)
{
    // 1.1 * 3 * 230 V * 100 A * 2: 151800 W.
    const auto power = [this](const Identity& identity) {
        meter(identity);
        setNumber("CFG01.NominalVoltage.0", 230);
        setNumber("PRV01.VoltageRatio.0", 65536);
        setNumber("PRV01.CurrentRatio.0", 2 * 65536);
        setNumber("PRV01.MaximumCurrent.0", 10);
        setNumber("CFG01.BasicCurrent.0", 4);
        setNumber("MMS01.RelaisPulseDuration.0", 100);
        setNumber("MQT01.Phase.0", 4);
        setText("POP04.MeasuredQuantity1.0", "MQT01");
    };
    power(pqr("24", {{2, 'M'}}));
    std::uint64_t basic = 0;
    ASSERT_EQ(dd->getHelper()->ratings().getMaxPrimaryPower(basic), 151800u);
    struct Case {
        int scaler;
        std::int64_t constant;
        double real;
    } const cases[] = {
        // 1000 / 180 imp/s * 10800000 / (3 phases * 151800 W), times 1000
        // with the measurement scaler 1: past 65535 before H01.
        {0, 131, 131.7523},
        {1, 65535, 65535},
    };
    for (const Case& c : cases) {
        setNumber("PRV01.MeasurementScaler.0", c.scaler);
        const auto model = terminal("TRM25", "T1-8");
        EXPECT_EQ(model->computePulseConstant(), c.constant) << c.scaler;
        EXPECT_NEAR(model->computePulseConstantReal(), c.real, 1e-4) << c.scaler;
        EXPECT_EQ(valueOf("PRV01.MaxPrimaryPower.0"), 0) << "the questions write nothing";
    }
    // The frequency of a constant is the other way round.
    setNumber("PRV01.MeasurementScaler.0", 0);
    const auto model = terminal("TRM25", "T1-8");
    EXPECT_NEAR(model->getPulseFrequency(131.7523f), 1000.0 / 180, 1e-5);
    EXPECT_EQ(model->getPulseFrequency(0), 0);
    // Without power there is no constant, not a division by 0.
    setNumber("PRV01.VoltageRatio.0", 0);
    EXPECT_EQ(model->computePulseConstant(), 0);
    EXPECT_EQ(model->computePulseConstantReal(), 0);
    EXPECT_EQ(model->getPulseFrequency(1000), 0);
}

TEST_F(TerminalTest, TheTextsNameTheTerminalAndWhatItDoes)
{
    struct Case {
        const char* what;
        Identity meter;
        const char* keyword;
        const char* line;
    } const cases[] = {
        {"unlisted", pqr("24"), "T1-4", "T1-4 Disabled"},
        {"common", pqr("24", {{20, 'C'}}), "T1-1", "T1-1 Common"},
        {"CS+", pqr("24", {{20, 'C'}}), "T1-13", "T1-13 CS+"},
        {"CS-", pqr("24", {{20, 'C'}}), "T1-14", "T1-14 CS-"},
        {"M-Bus", pqr("24", {{20, 'M'}}), "T1-14", "T1-14 M-Bus"},
        {"RS485", pqr("24", {{20, '4'}}), "T1-15", "T1-15 RS485 (B)"},
        {"I ground", familyI({{15, '2'}}), "T0-7", "T0-7 Common"},
        {"I M-Bus common", familyI({{15, '2'}, {21, '5'}}), "T0-12", "T0-12 Common M-Bus"},
    };
    for (const Case& c : cases) {
        meter(c.meter);
        EXPECT_EQ(terminal("TRM24", c.keyword)->getOneLineText(), c.line) << c.what;
    }
}

TEST_F(TerminalTest, TheTextsOfTheOutputsShowTheirSetting)
{
    meter(pqr("24"));
    setNumber("MQT01.Processing.0", 1);
    pulseOutput("POP04", "MQT01", 1000);
    const auto model = terminal("TRM25", "T1-8");
    const CString line = model->getOneLineText();
    EXPECT_EQ(line.Left(18), "T1-8 Pulse Output ");
    EXPECT_EQ(line.Right(14), "; 1000 imp/kWh") << line.GetString();
    EXPECT_EQ(model->getCaptionText(), "Terminal T1-8 Pulse Output");

    // The reset signal's output tells how the contact resets.
    setNumber("POP04.State.0", 0);
    setText("SOT04.ControlSignal.0", "ERL01");
    for (int polarity : {0, 1}) {
        setNumber("SOT04.SignalPolarity.0", polarity);
        const CString text = model->printText();
        EXPECT_EQ(text.Left(18), "T1-8 Static Output") << text.GetString();
        const CString reset = polarity == 0 ? ";open to reset(min. 99% closed)" : ";close to reset(min. 99% open)";
        EXPECT_EQ(text.Right(reset.GetLength()), reset) << text.GetString();
    }
}

TEST_F(TerminalTest, TheContactsAreLabelledAsOnTheMeter)
{
    struct Case {
        int contacts;
        const char* keyword;
        const char* label;
    } const cases[] = {{1, "QJ-5", "T3-4..6"}, {1, "QJ-11", "T3-10..12"}, {2, "QJ-5", "T3-5"}, {3, "QJ-12", "T3-12"}};
    for (const Case& c : cases) {
        meter(pair());
        setNumber("CFG01.TransmittingContacts.0", c.contacts);
        dd->refreshHelper();
        EXPECT_EQ(terminal("TRM25!POP04", c.keyword)->getTerminalLabel(), c.label) << c.keyword;
    }
    meter(pqr("24"));
    EXPECT_EQ(terminal("TRM25!POP04", "T1-8")->getTerminalLabel(), "T1-8");
}

TEST_F(TerminalTest, AModelWithoutItsObjectsOrPartsIsInert)
{
    meter(pqr("24"));
    board(0);
    const auto drive = [](TerminalModel& model, const char* what) {
        model.prepare(true);
        for (const char* text : {"IN~SIS01|1|3~a|b", "OUT~0~MQT01|5~|", "OUT~2~MQT01|1~|", "OUT~3~|", "GND~7~|", "~", ""})
            model.applyValueString(text);
        model.writeDefaults();
        model.writeDefaultsSoft();
        EXPECT_EQ(model.computePulseConstant(), 0) << what;
        EXPECT_TRUE(model.checkRules()) << what;
    };
    // No objects at all.
    ModelInfo none(dd.get());
    TerminalModel empty(none, "TITLE=Terminal|TYPE=T1-8");
    drive(empty, "no objects");
    EXPECT_EQ(empty.getValueString(), "~~|");
    EXPECT_FALSE(empty.isAvailable());

    // TRM22's pulse output POP01 is of the class without constants.
    const auto model = terminal("TRM22", "T1-8");
    ASSERT_EQ(model->getPulseOutputName(), "POP01");
    drive(*model, "pulse output without constants");
    EXPECT_EQ(model->getOneLineText(), "T1-8 Disabled");
}

TEST_F(TerminalTest, TheCheckFlagsSharedOrMissingSignals)
{
    meter(pqr("24"));
    board(0);
    setNumber("SIS05.State.0", 1);
    setText("SIT01.InputSignal.0", "SIS05");
    const auto input = terminal("TRM22", "T1-2", "|INPUTSIGNALS=SIS03,SIS05");
    struct Case {
        const char* other;
        const char* own;
        bool ok;
    } const cases[] = {
        {"SIS02", "SIS05", true},
        {"SIS05", "SIS05", false},
        // SIS03 is no signal of a P/Q/R meter.
        {"SIS02", "SIS03", false},
    };
    for (const Case& c : cases) {
        setText("SIT02.InputSignal.0", c.other);
        setText("SIT01.InputSignal.0", c.own);
        EXPECT_EQ(input->checkRules(), c.ok) << c.other << " " << c.own;
    }

    const auto output = terminal("TRM25", "T1-8", "|OUTPUTSIGNALS=SIS01,SIS02");
    for (const char* signal : {"SIS01", "SIS05", ""}) {
        setText("SOT04.ControlSignal.0", signal);
        EXPECT_EQ(output->checkRules(), std::string(signal) == "SIS01") << signal;
    }
}

TEST_F(TerminalTest, TheClassicActivationDelayIsRepairedWhenPrepared)
{
    meter(classic({{15, '2'}}));
    setNumber("SIT01.ActivationDelay.0", 0);
    setNumber("SIT02.ActivationDelay.0", 100);
    const auto model = terminal("TRM24", "T0-8");
    EXPECT_EQ(valueOf("SIT01.ActivationDelay.0"), 0) << "construction writes nothing";
    model->prepare(true);
    EXPECT_EQ(valueOf("SIT01.ActivationDelay.0"), 10);
    EXPECT_EQ(valueOf("SIT02.ActivationDelay.0"), 100);
}

} // namespace
