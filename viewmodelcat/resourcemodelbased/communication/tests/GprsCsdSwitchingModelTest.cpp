#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/communication/GprsCsdSwitchingModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

using Model = GprsCsdSwitchingModel;

// The modem part first, then the object of the commands.
constexpr const char* kSwitchingReferences = "CFG02.Modemtype.0!GCS01";

class GprsCsdSwitchingTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        meter(familyPQR({}, "P10"));
    }
    std::unique_ptr<Model> group() { return make<Model>(kSwitchingReferences, "TITLE=GPRS/CSD"); }
};

TEST_F(GprsCsdSwitchingTest, TheCommandBackIsShownWithItsControlCharacters)
{
    setText("GCS01.CSDToGPRSCommand.0", "ATH\r\nATD*99#\r");
    setText("GCS01.GPRSToCSDCommand.0", "AT<CR>+CGATT=0");
    setNumber("GCS01.Switching.0", Model::ByCommand);
    const auto model = group();
    const CString text = model->getValueString();
    EXPECT_EQ(text, "AT<CR>+CGATT=0|ATH<CR><LF>ATD*99#<CR>|1");
    model->setValueString(text);
    EXPECT_EQ(textOf("GCS01.CSDToGPRSCommand.0"), "ATH\r\nATD*99#\r");
    EXPECT_EQ(textOf("GCS01.GPRSToCSDCommand.0"), "AT<CR>+CGATT=0") << "the way there is kept as it is";

    // Only "0" chooses the reset, which empties the command back.
    struct Case {
        const char* field;
        int switching;
    } const cases[] = {{"0", Model::ByReset}, {"1", Model::ByCommand}, {"", Model::ByCommand}, {"x", Model::ByCommand}};
    for (const Case& c : cases) {
        model->setValueString(CString("ATD|ATH<CR>|") + c.field);
        EXPECT_EQ(valueOf("GCS01.Switching.0"), c.switching) << c.field;
        EXPECT_EQ(textOf("GCS01.CSDToGPRSCommand.0"), c.switching == Model::ByReset ? "" : "ATH\r") << c.field;
    }
}

TEST_F(GprsCsdSwitchingTest, TheResetEmptiesTheCommandBackOnPreparationNotOnTheCheck)
{
    setText("GCS01.CSDToGPRSCommand.0", "ATH\r");
    setNumber("GCS01.Switching.0", Model::ByReset);
    const auto model = group();
    EXPECT_TRUE(model->checkRules());
    EXPECT_EQ(textOf("GCS01.CSDToGPRSCommand.0"), "ATH\r");
    model->prepare(false);
    EXPECT_EQ(textOf("GCS01.CSDToGPRSCommand.0"), "");
}

TEST_F(GprsCsdSwitchingTest, OnPFirmwareTheGroupNeedsModem4)
{
    struct Case {
        Identity meter;
        int modem;
        bool available;
    } const cases[] = {
        {familyPQR({}, "P10"), 3, false},
        {familyPQR({}, "P10"), 4, true},
        {familyPQR({}, "P55"), 0, false},
        {familyPQR({}, "P03"), 3, true},
        {classic({}, "B30"), 3, true},
    };
    for (const Case& c : cases) {
        meter(c.meter);
        setNumber("CFG02.Modemtype.0", c.modem);
        EXPECT_EQ(group()->evaluateAvailable(), c.available) << c.meter.version << " " << c.modem;
    }
    setNumber("CFG02.Modemtype.0", 3);
    meter(familyPQR({}, "P10"));
    EXPECT_TRUE(make<Model>("GCS01", "TITLE=GPRS/CSD")->evaluateAvailable()) << "without the modem part";
}

TEST_F(GprsCsdSwitchingTest, ThePrintGivesBothWays)
{
    setText("GCS01.CSDToGPRSCommand.0", "ATH\r\n");
    setText("GCS01.GPRSToCSDCommand.0", "ATD");
    setNumber("GCS01.Switching.0", Model::ByCommand);
    expectGolden(group()->printText(), "gprs_csd_command.txt", "communication");
    setNumber("GCS01.Switching.0", Model::ByReset);
    const CString reset = group()->printText();
    EXPECT_TRUE(reset.str().ends_with("\n\t\tCSD to GPRS switching\twith reset")) << reset.str();
    EXPECT_EQ(group()->getOneLineText(), "GPRS/CSD");
}

} // namespace
