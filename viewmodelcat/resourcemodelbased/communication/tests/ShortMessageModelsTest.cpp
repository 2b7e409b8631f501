/*
 * Checks the set-up of short messages and the model that sends a test message. Tests store or
 * apply the AT strings, in which control characters are written as escapes such as <0D>, and
 * compare the derived fields, the checks and the prints. Number and text are always taken from the
 * calling string, so it is the single source for both. What the meter can do decides which message
 * format and delimiter survive, and the modem type takes part in the initialisation string.
 */
#include <gtest/gtest.h>

#include <string>

#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/resourcemodelbased/communication/SMSTestModel.h"
#include "viewmodelcat/resourcemodelbased/communication/ShortMessageModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

// P10 with the short-message system (character 22 'S').
const Identity kP10 = familyPQR({{22, 'S'}}, "P10");

class ShortMessageModelsTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        meter(kP10);
    }
    std::unique_ptr<ShortMessageModel> message()
    {
        // The modem type belongs to the parts of the model because the standard initialisation
        // string depends on it.
        return make<ShortMessageModel>("SMS01!CFG02.Modemtype.0", "TITLE=Short Message");
    }
    std::unique_ptr<SMSTestModel> test() { return make<SMSTestModel>("SMS01", "TITLE=SMS Test"); }
};

TEST_F(ShortMessageModelsTest, CallingStringsSplitIntoNumberAndText)
{
    // The number runs from "+CMGS=" to <0D> and the text from there to <1A>. Without the plus sign
    // or without <0D> both are empty; without <1A> the number is still found but the text is not.
    struct Case {
        const char* calling;
        const char* number;
        const char* text;
    } const cases[] = {
        {"+CMGS=0123456<0D>Alarm<1A>", "0123456", "Alarm"},
        {"+CMGS=<0D><1A>", "", ""},
        {"CMGS=0123<0D>Alarm<1A>", "", ""},
        {"+CMGS=0123", "", ""},
        {"+CMGS=0123<0D>Alarm", "0123", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortMessageModel::extractPhoneNumber(c.calling), c.number) << c.calling;
        EXPECT_EQ(ShortMessageModel::extractMessageText(c.calling), c.text) << c.calling;
    }
    // Z, E0 and +CMGF=1 have 1 + 2 + 7 = 10 characters, and the three escapes add one apiece,
    // which makes 13.
    EXPECT_EQ(ShortMessageModel::escapedLength("Z<0D>E0<0D>+CMGF=1<0D>"), 13);
}

TEST_F(ShortMessageModelsTest, ValueTextExchangesTheSetUpAndDerivesNumberTextAndChainInit)
{
    setNumber("CFG02.Modemtype.0", 0);
    const auto model = message();
    EXPECT_EQ(model->viewTypeCode(), 337);
    ASSERT_EQ(model->getStandardInitialString(), ShortMessageModel::kPlainInitialString);
    // The x and y are ignored in favour of number and text from the calling string. The chain
    // field comes back as 1 although 0 was passed, and the delimiter is dropped because this meter
    // has no extended alarms.
    model->applyValueString("+CMGF=1<0D>|+CMGS=0123456<0D>Alarm<1A>|2|30|x|y|0|0|/");
    EXPECT_EQ(model->getValueString(), "+CMGF=1<0D>|+CMGS=0123456<0D>Alarm<1A>|2|30|0123456|Alarm|1|0|");
    // One blank at the end of the initialisation string is enough to turn the chain field to 0,
    // although 1 was passed.
    model->applyValueString("+CMGF=1<0D> |+CMGS=<0D><1A>|2|30|||1|0|/");
    EXPECT_EQ(model->getValueString(), "+CMGF=1<0D> |+CMGS=<0D><1A>|2|30|||0|0|");
}

TEST_F(ShortMessageModelsTest, CheckCountsEscapesAsOneCharacter)
{
    const auto model = message();
    // 62 characters with two escapes of four: 56 counted.
    const std::string digits(46, '9');
    // 6 for "+CMGS=", 46 digits, 2 letters and two escapes of 4 characters make 62.
    const std::string calling = "+CMGS=" + digits + "<0D>ab<1A>";
    ASSERT_EQ(calling.size(), 62u);
    // The first string passes with 56 counted characters; five more make 61, which is refused.
    // Five repetitions, an interval of 0 and an interval of 256 fail with a string that is
    // otherwise accepted.
    struct Case {
        std::string calling;
        int repetitions;
        int interval;
        bool passes;
    } const cases[] = {
        {calling, 0, 1, true},
        {calling + "12345", 4, 255, false},
        {calling, 5, 1, false},
        {calling, 0, 0, false},
        {calling, 0, 256, false},
    };
    for (const Case& c : cases) {
        model->applyValueString(("+CMGF=1<0D>|" + c.calling + "|" + std::to_string(c.repetitions) + "|" +
                                 std::to_string(c.interval) + "|||0|0|")
                                    .c_str());
        EXPECT_EQ(model->checkRules(), c.passes) << c.calling << " " << c.repetitions << " " << c.interval;
    }
    // The escaped start counts 13, as in the splitting test, and 28 more make 41.
    model->applyValueString(("Z<0D>E0<0D>+CMGF=1<0D>" + std::string(28, 'x') + "|+CMGS=<0D><1A>|0|1|||0|0|").c_str());
    EXPECT_FALSE(model->checkRules()) << "41 counted characters";
}

TEST_F(ShortMessageModelsTest, MessageFormatIsKeptToWhatTheMeterTakes)
{
    // Without extended alarms the delimiter goes and the check passes.
    const auto plain = message();
    plain->applyValueString("+CMGF=1<0D>|+CMGS=<0D><1A>|0|1|||0|2|////");
    EXPECT_EQ(valueOf("SMS01.MessageType.0"), 0);
    EXPECT_EQ(textOf("SMS01.MessageDelimiter.0"), "");
    EXPECT_TRUE(plain->checkRules());

    // Extended alarms (character 34 'A'), no communication board: type 2 becomes 0.
    meter(classic({{22, 'S'}, {34, 'A'}}, "B30"));
    const auto extended = message();
    // Stored directly in the parts, the values escape the correction that applying a value text
    // makes, so check and preparation can be seen separately.
    setNumber("SMS01.MessageType.0", 2);
    setText("SMS01.MessageDelimiter.0", "////");
    EXPECT_FALSE(extended->checkRules()) << "a delimiter of four characters";
    setText("SMS01.MessageDelimiter.0", "/");
    EXPECT_TRUE(extended->checkRules());
    // The check accepted type 2 just before; only the preparation lowers it.
    extended->onPrepare(true);
    EXPECT_EQ(valueOf("SMS01.MessageType.0"), 0);
    setNumber("SMS01.MessageType.0", 1);
    const CString print = extended->printText();
    EXPECT_NE(print.Find("\tMessage Format\tFix Message Format\n\tFix Message Delimiter\t/\n"), -1)
        << print.GetString();
}

TEST_F(ShortMessageModelsTest, ChainedInitialisationFollowsTheModem)
{
    setNumber("CFG02.Modemtype.0", 0);
    const auto model = message();
    // The chain must be on before the modem changes, which the assertion below makes sure of.
    model->applyValueString("+CMGF=1<0D>|+CMGS=<0D><1A>|0|1|||1|0|");
    ASSERT_EQ(valueOf("SMS01.ChainInit.0"), 1);
    setNumber("CFG02.Modemtype.0", 4);
    EXPECT_EQ(textOf("SMS01.InitialString.0"), "+CMGF=1<0D>");
    EXPECT_EQ(model->getStandardInitialString(), "+CMGF=1<0D>");

    // This meter has no extended alarms, so the lines for message format and delimiter are absent.
    const CString print = model->printText();
    EXPECT_EQ(print, "Short Message\t\n\tCalling AT Message String\t+CMGS=<0D><1A>\n"
                     "\tAT Initialisation String\t+CMGF=1<0D>\n\tNumber of SMS per Alert\t0 Repetitions\n"
                     "\tTime between Messages\t1 Minutes");
}

TEST_F(ShortMessageModelsTest, TestDelaysComeFromTheSettingsFromATenthOfASecondToAMinute)
{
    // With nothing in the settings the delays are 5.5 seconds and 1 second.
    const auto defaults = test();
    EXPECT_EQ(defaults->viewTypeCode(), 353);
    EXPECT_EQ(defaults->getInitialStatusDelay(), 5500u);
    EXPECT_EQ(defaults->getStatusDelay(), 1000u);
    // Values are brought into the range from 100 to 60000 milliseconds. 0xFFFFFFFF ends at the
    // lower limit, as -1 would, and not at the upper one.
    struct Case {
        DWORD stored;
        DWORD used;
    } const cases[] = {{2000, 2000}, {60000, 60000}, {99999999, 60000}, {0xFFFFFFFF, 100}, {0, 100}, {99, 100}};
    for (const Case& c : cases) {
        // The qualified call writes to the settings; the setNumber used elsewhere in this fixture
        // stores a part. The model is built afterwards so that it finds the new values.
        SandboxTest::setNumber(SMSTestModel::kSettingsSection, "InitialDelayStatusRead", c.stored);
        SandboxTest::setNumber(SMSTestModel::kSettingsSection, "DelayStatusRead", c.stored);
        const auto model = test();
        EXPECT_EQ(model->getInitialStatusDelay(), c.used) << c.stored;
        EXPECT_EQ(model->getStatusDelay(), c.used) << c.stored;
    }
}

TEST_F(ShortMessageModelsTest, TestStringStatusAndPrint)
{
    setText("SMS01.CallingString.0", "+CMGS=1<0D>a<1A>");
    setNumber("SMS01.ChainInit.0", 1);
    setNumber("SMS01.Status.0", -1);
    const auto model = test();
    // A text with four fields changes the test string alone, so the status stays -1 and the chain
    // 1.
    model->applyValueString("+CMGS=2<0D>b<1A>|0|1|9");
    EXPECT_EQ(model->getValueString(), "+CMGS=2<0D>b<1A>|-1|+CMGS=1<0D>a<1A>|1") << "four fields: the text alone";
    // With three fields the order is test string, chain, status, but the text read back has test
    // string, status, calling string, chain. So 0 and 1 go in and come back as 1 in second place
    // and 0 in last.
    model->applyValueString("+CMGS=3<0D>c<1A>|0|1");
    EXPECT_EQ(model->getValueString(), "+CMGS=3<0D>c<1A>|1|+CMGS=1<0D>a<1A>|0");
    EXPECT_EQ(model->printText(), "SMS Test\nTest AT String\t+CMGS=3<0D>c<1A>\nSMS Status\tSMS Transmission successful\n");
    model->applyValueString("+CMGS=3<0D>c<1A>|0|4");
    EXPECT_NE(model->printText().Find("SMS Transmission failed!"), -1);
    // With an empty test string the print shows the calling string instead, and a status of -1
    // leaves out the status line.
    model->applyValueString("|0|-1");
    EXPECT_EQ(model->printText(), "SMS Test\nTest AT String\t+CMGS=1<0D>a<1A>\n");
    model->applyValueString("+CMGS=3<0D>c<1A>|0|-1");
    EXPECT_EQ(model->printText(), "SMS Test\nTest AT String\t+CMGS=3<0D>c<1A>\n");

    // The test's parts are not offered for collection, although the model reads and writes them.
    ModelInfo collected(dd.get());
    model->collectParts(collected);
    EXPECT_EQ(collected.getPartCount(), 0);
}

TEST_F(ShortMessageModelsTest, TreeImageFollowsTheTestPartsStates)
{
    const auto model = test();
    MorivaPart* testString = dd->findPart("SMS01.TestString.0");
    MorivaPart* status = dd->findPart("SMS01.Status.0");
    // Neither part has been given a state yet, which shows as image 6.
    EXPECT_EQ(model->getImageIndex(), 6);
    testString->setOwnFlags(MorivaPartFlags::L_STATE_CONFIRMED, false);
    status->setOwnFlags(MorivaPartFlags::L_STATE_CONFIRMED, false);
    EXPECT_EQ(model->getImageIndex(), 4);
    // One unconfirmed part outweighs a confirmed one.
    status->setOwnFlags(MorivaPartFlags::L_STATE_UNCONFIRMED, false);
    EXPECT_EQ(model->getImageIndex(), 7);
    // A failure outweighs the rest: the image becomes 5 while the status part is still
    // unconfirmed.
    testString->setOwnFlags(MorivaPartFlags::L_STATE_FAILED, false);
    EXPECT_EQ(model->getImageIndex(), 5);
}

} // namespace
