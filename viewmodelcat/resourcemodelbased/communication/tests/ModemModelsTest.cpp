/*
 * Checks the models for the APN initialisation strings, the GPRS randomization and the predefined
 * modem settings. A test first describes the meter and its communication unit, since the limits
 * and offers follow from configuration, version and hardware, and then builds a model and sends
 * value texts through it. The APN texts pass through a hex form on their way to the parts, so
 * tests look at both the stored digits and the text read back. Values outside the limits are still
 * stored; the rule check is what refuses them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/ToolKind.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/communication/APNStructModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GPRSRandomizationModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PredefinedModemSettingsModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

class ModemModelsTest : public MonitorModelTest {
protected:
    // A meter with a GPRS communication unit of the configuration and version.
    void unit(const char* configuration, const char* version)
    {
        // The unit is described completely before the meter is set, and tests build their models
        // after both.
        setNumber("DMM01.ArticleDefinition.0", 1);
        setText("CFG02.DefValTypeOnFacePlate.0", "CUG2 E40");
        setText("CFG02.ConfigurationId.0", configuration);
        setText("CFG02.SoftwareVersion.0", version);
        meter(classic({}, "B30"));
    }
    std::unique_ptr<APNStructModel> apn()
    {
        // The value text carries the first four parts as request, timeout, response and delay. The
        // fifth, InitStringDelay, is not in it and serves as the fallback when the delay is empty
        // or 0.
        auto model = make<APNStructModel>(
            "TCP01.APN.0!TCP01.APNTimeout.0!TCP01.APNResponse.0!TCP01.APNDelay.0!TCP01.InitStringDelay.0",
            "TITLE=APN");
        model->onPrepare(true);
        return model;
    }
    std::unique_ptr<GPRSRandomizationModel> randomization()
    {
        return make<GPRSRandomizationModel>("MPS01.Randomization.0!MPS01.RandomizationOffset.0",
                                            "TITLE=Randomization");
    }
    std::unique_ptr<PredefinedModemSettingsModel> settings()
    {
        // The empty name between the commas takes no number: Standard is 0, GPRS 1 and Radio 2, as
        // the selection test expects.
        return make<PredefinedModemSettingsModel>("MPS01.PredefinedSetting.0!CFG02.HardwareId.0",
                                                  "TITLE=Modem|ENUMVALUES=Standard,GPRS,,Radio");
    }
};

TEST_F(ModemModelsTest, ApnTextsAreHeldAsHexDigitsOfUnsignedBytes)
{
    unit("D2R1", "D85");
    const auto model = apn();
    EXPECT_EQ(model->viewTypeCode(), 401);
    model->applyValueString("AT\xE9|35||");
    // The last character must be treated as an unsigned byte to give E9; sign extension would
    // produce more digits.
    EXPECT_EQ(textOf("TCP01.APN.0"), "4154E9");
    // The timeout is stored as text too: the characters 3 and 5 become 33 and 35, not the number
    // 35.
    EXPECT_EQ(textOf("TCP01.APNTimeout.0"), "3335");
    EXPECT_EQ(model->getValueString(), "AT\xE9|35||");
    // A digit that is not hexadecimal, an odd number of digits or no digits at all reads back as
    // an empty request.
    for (const char* held : {"41G4", "415", ""}) {
        setText("TCP01.APN.0", held);
        EXPECT_EQ(model->getValueString().Left(1), "|") << held;
    }
    // A 00 byte ends the text, so the FF behind it does not appear.
    setText("TCP01.APN.0", "4100FF");
    EXPECT_EQ(model->getValueString().Left(2), "A|");

    // The request stays, while timeout, response and delay become 0, OK and 0.
    model->setStandardReply();
    EXPECT_EQ(model->getValueString(), "A|0|OK|0");
}

TEST_F(ModemModelsTest, DurationsShowSecondsOrTheDefaults)
{
    unit("D2R1", "D85");
    setNumber("TCP01.InitStringDelay.0", 20);
    const auto model = apn();
    // Kind 0 is the timeout and kind 1 the delay, both in steps of 100 ms, so 35 is 3.5 s. An
    // empty or zero timeout shows the default of 120 s; a zero delay shows the stored 20 as 2.0 s.
    // Another kind gives an empty text.
    struct Case {
        int kind;
        const char* value;
        bool shortForm;
        const char* text;
    } const cases[] = {
        {0, "", false, "[ms x100] = 120 s (firmware default)"},
        {0, "0", false, "[ms x100] = 120 s (firmware default)"},
        {0, "35", false, "[ms x100] = 3.5 s "},
        {0, "x", true, "? s "},
        {1, "0", true, "2.0 s (delay between initialisation strings defined in 17688)"},
        {1, "655", true, "65.5 s "},
        {2, "5", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model->formatDuration(c.kind, c.value, c.shortForm), c.text) << c.kind << " " << c.value;
}

TEST_F(ModemModelsTest, RequestLengthFollowsTheUnit)
{
    // CString takes the character first and the count second, the reverse of std::string. Sixty
    // blanks lie above the limit of 57 and below 97 and 98, so one request separates the units.
    const CString sixty(' ', 60);
    struct Case {
        const char* configuration;
        const char* version;
        int maximum;
        bool sixtyPass;
    } const cases[] = {{"E2R1", "D75", 57, false}, {"D2R1", "D75", 97, true}, {"D2R1", "D85", 98, true},
                       {"D2R1", "D71", 57, false}};
    for (const Case& c : cases) {
        unit(c.configuration, c.version);
        const auto model = apn();
        EXPECT_EQ(model->getMaxRequestLength(), c.maximum) << c.configuration << c.version;
        EXPECT_EQ(model->getRangeSpec(APNStructModel::RequestLength)->getTextMax(), c.maximum);
        model->applyValueString(sixty + "|1|" + CString('R', 30) + "|1");
        // Below D81 the response is not checked.
        EXPECT_EQ(model->checkRules(), c.sixtyPass && c.maximum == 97) << c.configuration << c.version;
        // With the short response the request length alone decides.
        model->applyValueString(sixty + "|1|OK|1");
        EXPECT_EQ(model->checkRules(), c.sixtyPass) << c.configuration << c.version;
    }
    unit("D2R1", "D85");
    const auto model = apn();
    model->applyValueString("AT|10000|OK|1");
    EXPECT_FALSE(model->checkRules());
    model->applyValueString("AT|35|OK|");
    EXPECT_EQ(model->printText(), "APN\n\tRequest\tAT\n\tTimeout\t3.5 s \n\tResponse\tOK\n"
                                  "\tDelay until next command\t0.0 s (delay between initialisation strings defined in "
                                  "17688)\n");
    // The model built earlier notices the new face plate type: it is no longer available, and its
    // check then passes.
    setText("CFG02.DefValTypeOnFacePlate.0", "CUE4");
    EXPECT_FALSE(model->isAvailable());
    EXPECT_TRUE(model->checkRules());
}

TEST_F(ModemModelsTest, ApnDefaultsAreWrittenOnlyByTheDatabaseTool)
{
    unit("D2R1", "D85");
    const auto model = apn();
    model->applyValueString("AT|1|OK|1");
    ToolKindScope kind(ToolKind::ThisProgram);
    model->writeDefaultValues(false);
    // The digits 4154 are the stored form of "AT", so the call has left the request alone.
    EXPECT_EQ(textOf("TCP01.APN.0"), "4154");
    setToolKind(ToolKind::DatabaseEdition);
    model->writeDefaultValues(false);
    EXPECT_EQ(textOf("TCP01.APN.0"), "");
    EXPECT_EQ(textOf("TCP01.APNDelay.0"), "");
}

TEST_F(ModemModelsTest, RandomizationOffsetLiesBetweenAMinuteAndAnHour)
{
    unit("D2R1", "D85");
    const auto model = randomization();
    EXPECT_EQ(model->viewTypeCode(), 400);
    // Switched off, an offset one second below the minimum is not looked at.
    setNumber("MPS01.Randomization.0", 0);
    setNumber("MPS01.RandomizationOffset.0", 59);
    EXPECT_FALSE(model->isAvailable());
    EXPECT_TRUE(model->checkRules());
    EXPECT_EQ(model->getOneLineText(), "Randomization = disabled");

    setNumber("MPS01.Randomization.0", 1);
    // Both limits are included. The first pair spells out its type, and the whole braced list
    // takes its type from it.
    for (const auto& [offset, passes] : {std::pair{"59", false}, {"60", true}, {"3600", true}, {"3601", false}}) {
        model->applyValueString(offset);
        EXPECT_EQ(model->checkRules(), passes) << offset;
    }
    EXPECT_EQ(model->getOneLineText(), "Randomization [s] = 3601");
    EXPECT_EQ(model->printText(), "Randomization\n\tMaximum randomization offset [s]\t3601\n");

    // A nonzero state counts as switched on: the defaults bring 5 back to 1 but keep the offset,
    // even though 3601 is beyond the limit.
    setNumber("MPS01.Randomization.0", 5);
    model->writeDefaultValues(true);
    EXPECT_EQ(valueOf("MPS01.Randomization.0"), 1);
    EXPECT_EQ(valueOf("MPS01.RandomizationOffset.0"), 3601);
    // Starting from 0, the same call switches randomization on and sets the offset to the maximum
    // of 3600.
    setNumber("MPS01.Randomization.0", 0);
    model->writeDefaultValues(true);
    EXPECT_EQ(valueOf("MPS01.RandomizationOffset.0"), 3600);
    model->writeDefaultValues(false);
    EXPECT_EQ(valueOf("MPS01.Randomization.0"), 0);
}

TEST_F(ModemModelsTest, OfferedSettingsFollowFirmwareBoardAndHardware)
{
    // Both conditions are needed here: P03 offers nothing even with hardware 3, and P10 offers
    // nothing with hardware 0.
    struct Case {
        const char* version;
        int hardware;
        int group;
    } const cases[] = {{"P03", 3, 0}, {"P10", 3, 2}, {"P10", 2, 2}, {"P10", 0, 0}, {"P50", 3, 2}};
    for (const Case& c : cases) {
        meter(familyPQR({}, c.version));
        setNumber("CFG02.HardwareId.0", c.hardware);
        EXPECT_EQ(settings()->getOfferedGroup(), c.group) << c.version << " " << c.hardware;
    }
    // Board 4 at character 21 of the designation.
    meter(familyPQR({{21, '4'}}, "P10"));
    // With hardware 0 the board alone has to bring the offer, as P10 with hardware 0 gave none
    // above.
    setNumber("CFG02.HardwareId.0", 0);
    EXPECT_EQ(settings()->getOfferedGroup(), 2);
}

TEST_F(ModemModelsTest, SelectionIsExchangedNamedAndKeptToTheHardware)
{
    meter(familyPQR({}, "P10"));
    setNumber("CFG02.HardwareId.0", 0);
    const auto model = settings();
    EXPECT_EQ(model->viewTypeCode(), 398);
    EXPECT_EQ(model->getValueString(), "0|-1");
    // The missing second field is read as 0 and replaces the -1.
    model->applyValueString("2");
    EXPECT_EQ(model->getValueString(), "2|0");
    EXPECT_EQ(model->getOneLineText(), "Modem = Radio");
    EXPECT_EQ(model->printText(), "Modem\tRadio");
    // A selection beyond the names is kept and exchanged as it is; its name is empty.
    model->applyValueString("7|3");
    EXPECT_EQ(model->getValueString(), "7|3");
    EXPECT_EQ(model->getOneLineText(), "Modem = ");

    // The selection 7 does not survive the new hardware and becomes 1 without another preparation.
    setNumber("CFG02.HardwareId.0", 4);
    EXPECT_TRUE(model->checkRules());
    EXPECT_EQ(valueOf("MPS01.PredefinedSetting.0"), 1) << "a change of the hardware keeps the selection to it";
    setNumber("MPS01.PredefinedSetting.0", 0);
    model->onPrepare(true);
    EXPECT_EQ(valueOf("MPS01.PredefinedSetting.0"), 1);
}

TEST_F(ModemModelsTest, DefaultFilesAreTakenByBareNameFromTheDataFolder)
{
    meter(familyPQR({}, "P10"));
    const auto model = settings();
    // An empty name means there is nothing to load and is no error; an empty result stands for
    // success.
    EXPECT_EQ(model->loadDefaultFile(""), "");
    const std::string folder = std::filesystem::path(m_data).generic_string();
    EXPECT_EQ(model->loadDefaultFile("Missing"),
              ("Default values not set!\n\nMissing or corrupt file [" + folder + "/Missing.def]\n\n").c_str());
    // A name with a path in it is not resolved: the message repeats it as given, without the data
    // folder or the .def ending that "Missing" received.
    for (const char* name : {"../x", "sub/x", "sub\\x", "/tmp/x.def"})
        EXPECT_EQ(model->loadDefaultFile(name),
                  CString("Default values not set!\n\nMissing or corrupt file [") + name + "]\n\n")
            << name;
    // The name passed below has no ending, so the copy must be called Modem.def. A failed copy
    // throws and ends the test here.
    std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/Param21.def",
                               m_data + "/Modem.def");
    EXPECT_EQ(model->loadDefaultFile("Modem"), "");
}

} // namespace
