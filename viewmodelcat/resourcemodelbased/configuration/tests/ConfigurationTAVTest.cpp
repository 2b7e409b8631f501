/*
 * Tests the configuration model that keeps a long designation, a bar-separated value text and many
 * single values of the description consistent, across firmware versions whose layouts differ in
 * length. The fixture registers each model it builds with the tree root, prepares it and can
 * settle it to a set of values that fit together, from which tests change single fields. Further
 * tests cover the tables of default values written per hardware variant, the print, and the
 * factory that reads models from records. Snapshots and host counters show that refused texts and
 * queries write nothing and that one apply is one change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Conversion.h"
#include "base/SaveStatusBar.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigDefault_TAV.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationBelmoraModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationCUModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationPlymaModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/tests/ConfigurationTestFixture.h"

namespace {

// CFG01 is the part the model cannot do without; LDP01 and LDP03 are the two load profiles that
// share the memory.
constexpr const char* kReferences = "CFG01!PRV01!DMM01!MMS01!CLK01!LDP01!LDP03";

// A letter-F meter of version 6: hardware variant M at 39, load profile 1
// at 100 % ("64"), losses "l" and reactive calculation "r" at 42 and 43.
constexpr const char* kVersion6 = "P3M41CPTSCMDO004170L44SVtsftIlrbGFhlcVaM64lr";
// The same options up to the letter-F position, as a version 4 meter has them.
constexpr const char* kVersion4 = "P3M41CPTSCMDO004170L44SVtsftIlrbGF";

// The helpers build on one another: model() registers and prepares, tav() sets up the meter first,
// settled() also applies consistent values. Tests choose the last one they can use without having
// their own settings overwritten.
class ConfigurationTAVTest : public ConfigurationTest {
protected:
    std::unique_ptr<ConfigurationTAVModel> model(const char* references = kReferences)
    {
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(references, false, false));
        auto m = std::make_unique<ConfigurationTAVModel>(info, "TITLE=Configuration", root.get());
        // The model is registered with the root before it is prepared. The root receives a plain
        // pointer while the caller owns the model.
        root->setConfigurationModel(m.get());
        m->prepare(true);
        return m;
    }
    // The meter with its defaults in place, prepared.
    std::unique_ptr<ConfigurationTAVModel> tav(const char* designation, const char* version)
    {
        meter(designation, version);
        setNumber("CFG01.NominalVoltage.0", 230);
        setNumber("CFG01.ActivePulseNbr.0", 10000);
        return model();
    }
    // The model's own text with a consistent meter's values: range 2, base
    // current 5 A, maximum current code 7, 230 V and the start current
    // that follows them.
    void settle(ConfigurationTAVModel& m)
    {
        // Editing the model's own text keeps the field count right for the layout in force. The
        // highest index used here is 17, which exists even in the shortest layout of 30 fields.
        std::vector<std::string> f = fieldsOf(m.getValueString());
        f[5] = "2";
        f[6] = "2";
        f[7] = "7";
        f[9] = "230";
        f[16] = "10";
        f[17] = "1";
        m.setValueString(joined(f).c_str());
        // The assertion leaves this helper alone; a test that calls it continues after a refusal,
        // with the failure recorded.
        ASSERT_FALSE(m.isValueTextRefused()) << joined(f);
    }
    std::unique_ptr<ConfigurationTAVModel> settled(const std::string& designation, const char* version)
    {
        auto m = tav(designation.c_str(), version);
        settle(*m);
        return m;
    }
    // Reads the stored designation, which is the result of an apply, not the text handed in.
    CString designation() { return text("CFG01.MeterConfiguration.0")->getValue(); }
    // The value text with field i replaced.
    static std::string with(const CString& text, std::size_t i, const std::string& value)
    {
        std::vector<std::string> f = fieldsOf(text);
        if (i >= f.size())
            f.resize(i + 1);
        f[i] = value;
        return joined(f);
    }
};

// Each edit of an entry is recorded in place of being written; a reference
// may be refused.
class RecordingDefaults : public ConfigDefault_TAV {
public:
    using ConfigDefault_TAV::ConfigDefault_TAV;
    std::vector<std::string> written;
    // The reference, without its value, for which writing is reported as failed.
    std::string refused;

protected:
    bool writeElement(DD_DefValueHandler&, ModelInfo&, const PartValueElement& element) override
    {
        written.push_back((element.getReference() + " " + element.getValue()).GetString());
        return element.getReference() != refused.c_str();
    }
};

TEST_F(ConfigurationTAVTest, ValueTextLayoutsRoundTrip)
{
    struct Case {
        const char* designation;
        const char* version;
        std::size_t fields;
    };
    // The field count depends on version and on the letter at position 33: 43 fields at version 6,
    // 34 at version 1 with F or X, 30 with T. Feeding a text back unchanged must leave the
    // description as it is.
    for (const Case& c : {Case{kVersion6, "P06", 43}, Case{kVersion4, "P01", 34},
                          Case{"P3M41CPTSCMDO004170L44SVtsftIlrbGX", "P01", 34},
                          Case{"Q3M41CPTSCMDO004170L44SVtsftIlrbGT", "Q03", 30}}) {
        SCOPED_TRACE(c.designation);
        const auto m = settled(c.designation, c.version);
        const CString text = m->getValueString();
        ASSERT_EQ(fieldsOf(text).size(), c.fields) << text;
        const std::string before = snapshot();
        m->setValueString(text);
        EXPECT_EQ(changesSince(before), "");
        EXPECT_EQ(m->getValueString(), text);
        EXPECT_FALSE(m->isValueTextRefused());
    }
}

TEST_F(ConfigurationTAVTest, ShortTextOrUnknownLetterChangesNothing)
{
    const auto m = settled(kVersion6, "P06");
    const CString good = m->getValueString();
    const std::vector<std::string> f = fieldsOf(good);
    // Dropping the last field gives 42 instead of 43, which is enough for a refusal.
    std::vector<std::string> shortText(f.begin(), f.end() - 1);
    // Besides the short text, these are unknown letters in fields 1, 20 and 38, an impossible
    // extension board, a negative memory share and an unknown hardware variant in the last field.
    for (const std::string& bad : {joined(shortText), with(good, 20, "x"), with(good, 1, "Q"), with(good, 38, "x"),
                                   with(good, 13, "777"), with(good, 39, "-1"), with(good, 42, "Q")}) {
        SCOPED_TRACE(bad);
        const std::string before = snapshot();
        const int prepares = host.prepares;
        m->setValueString(bad.c_str());
        EXPECT_EQ(changesSince(before), "");
        EXPECT_EQ(host.prepares, prepares) << "nothing to prepare again";
        // The refusal is remembered and makes checkRules answer false, although the stored values
        // are still the good ones. The next accepted text clears it.
        EXPECT_TRUE(m->isValueTextRefused());
        EXPECT_FALSE(m->checkRules());
    }
    m->setValueString(good);
    EXPECT_FALSE(m->isValueTextRefused());
}

TEST_F(ConfigurationTAVTest, StructureChangesApplyTheDefaults)
{
    // Version 4 to 5: the stored designation has no hardware variant.
    auto m = tav(kVersion4, "P04");
    EXPECT_EQ(m->getConfigDefault(), nullptr);
    // The 7 is a marker: if the table is written it becomes 100000, and if it is still 7 no
    // defaults were applied.
    setNumber("CFG01.TestMeterConstant.0", 7);
    // Seven fields are appended to the 34 of version 4, giving the 41 of version 5. The memory
    // share 100 and the variant M come last.
    m->setValueString(with(m->getValueString(), 0, "P05") + "|h|l|c|V|a|100|M");
    ASSERT_NE(m->getConfigDefault(), nullptr);
    EXPECT_FALSE(m->haveDefaultsFailed());
    EXPECT_EQ(valueOf("CFG01.TestMeterConstant.0"), 100000) << "the variant-M table was written";
    EXPECT_EQ(m->getConfigDefault()->getRememberedVariant(), "M");

    // Version 5 to 6 with the same variant: no defaults.
    setNumber("CFG01.TestMeterConstant.0", 7);
    std::vector<std::string> f = fieldsOf(m->getValueString());
    f[0] = "P06";
    // Version 6 puts the losses and reactive letters before the variant, which stays the last
    // field: 41 + 2 = 43.
    f.insert(f.end() - 1, {"l", "r"});
    m->setValueString(joined(f).c_str());
    EXPECT_FALSE(m->isValueTextRefused());
    EXPECT_EQ(text("CFG01.SoftwareVersion.0")->getValue(), "P06");
    EXPECT_EQ(valueOf("CFG01.TestMeterConstant.0"), 7);

    // Version 6 back to 4: applied, and nothing to write below version 5.
    f = fieldsOf(m->getValueString());
    // Cutting to 34 fields removes the variant together with the other late options, which is why
    // the remembered variant is empty afterwards.
    f.resize(34);
    f[0] = "P04";
    m->setValueString(joined(f).c_str());
    EXPECT_EQ(valueOf("CFG01.TestMeterConstant.0"), 7);
    EXPECT_EQ(m->getConfigDefault()->getRememberedVariant(), "");
    EXPECT_FALSE(m->haveDefaultsFailed());
}

TEST_F(ConfigurationTAVTest, DefaultsThatCannotBeWrittenLeaveTheModelInvalid)
{
    // Variant T writes objects the catalogue meter does not have.
    auto m = tav(kVersion4, "P04");
    m->setValueString(with(m->getValueString(), 0, "P05") + "|h|l|c|V|a|100|T");
    EXPECT_TRUE(m->haveDefaultsFailed());
    // A failed default write counts in the check as well, so the model does not pass as valid with
    // half a table in place.
    EXPECT_FALSE(m->checkRules());
}

TEST_F(ConfigurationTAVTest, NetworkAndExtensionBoardFields)
{
    struct Network {
        const char* version;
        const char* text;
        std::int64_t type;
        std::int64_t switchable;
    };
    // The type is the index in the list M, F, YM, YF, so "YF" gives 3. The same "F" gives a
    // switchable network at P05 but not at P04, because the version decides that part.
    for (const Network& n : {Network{"P06", "YF", 3, 1}, Network{"P05", "F", 1, 1}, Network{"P04", "F", 1, 0}}) {
        SCOPED_TRACE(std::string(n.version) + " " + n.text);
        const auto m = settled(std::string(n.version) == "P04" ? kVersion4 : kVersion6, n.version);
        m->setValueString(with(m->getValueString(), 2, n.text).c_str());
        EXPECT_EQ(valueOf("CFG01.NetworkType.0"), n.type);
        EXPECT_EQ(valueOf("CFG01.SwitchableNetworkType.0"), n.switchable);
    }
    struct Board {
        const char* version;
        const char* interfaceDigit;
        const char* board;
        std::int64_t expected;
    };
    // From version 6 an interface "4" searches the boards 9, 8, 12, 11 in
    // that order.
    for (const Board& b : {Board{"P06", "4", "020", 9}, Board{"P04", "4", "020", 9}, Board{"P06", "4", "041", 8},
                           Board{"P06", "4", "060", 12}, Board{"P06", "4", "240", 11}, Board{"P05", "4", "240", 2}}) {
        SCOPED_TRACE(std::string(b.version) + " " + b.board);
        const auto m = settled(std::string(b.version) == "P04" ? kVersion4 : kVersion6, b.version);
        m->setValueString(with(with(m->getValueString(), 8, b.interfaceDigit).c_str(), 13, b.board).c_str());
        EXPECT_EQ(valueOf("CFG01.ExtensionBoard.0"), b.expected);
    }
}

TEST_F(ConfigurationTAVTest, LoadProfileSharesAndAddresses)
{
    const auto m = settled(kVersion6, "P06");
    EXPECT_EQ(valueOf("LDP01.MemoryUsage.0"), 100) << "no second load profile";
    EXPECT_EQ(valueOf("LDP01.MemoryStartAddress.0"), 371364);
    struct Case {
        const char* share;
        std::int64_t second;
        const char* hex;
        std::int64_t address;
        std::int64_t prepared;
    };
    // A share of 0 for load profile 1 is prepared as an even split.
    for (const Case& c : {Case{"70", 30, "46", 1430544, 70}, Case{"50", 50, "32", 1132094, 50},
                          Case{"100", 0, "64", 1878346, 100}, Case{"0", 100, "00", 386096, 50}}) {
        SCOPED_TRACE(c.share);
        std::vector<std::string> f = fieldsOf(m->getValueString());
        // Field 35 switches the second load profile on. Without it the first one keeps the whole
        // memory, as checked above.
        f[35] = "L";
        f[39] = c.share;
        m->setValueString(joined(f).c_str());
        EXPECT_EQ(valueOf("LDP01.MemoryUsage.0"), stringToInt(c.share));
        EXPECT_EQ(valueOf("LDP03.MemoryUsage.0"), c.second);
        EXPECT_EQ(designation().Mid(40, 2), c.hex);
        EXPECT_EQ(valueOf("LDP01.MemoryStartAddress.0"), 371364);
        EXPECT_EQ(valueOf("LDP03.MemoryStartAddress.0"), c.address);
        // The preparation reads the shares back from the second address.
        setNumber("LDP01.MemoryUsage.0", 1);
        m->prepare(true);
        EXPECT_EQ(valueOf("LDP01.MemoryUsage.0"), c.prepared);
    }
    std::vector<std::string> f = fieldsOf(m->getValueString());
    f[39] = "101";
    m->setValueString(joined(f).c_str());
    EXPECT_TRUE(m->isValueTextRefused()) << "a share above 100";
    // The 50 is what the last preparation in the loop made of share 0; the refused 101 has not
    // replaced it.
    EXPECT_EQ(valueOf("LDP01.MemoryUsage.0"), 50);
}

TEST_F(ConfigurationTAVTest, DerivedValues)
{
    // 230 V and maximum current code 7: 230 x 40 x 1193.046471111111 + 0.5.
    settled(kVersion6, "P06");
    EXPECT_EQ(valueOf("CFG01.MaximumPower.0"), 10976028);

    // Position 3 tells a transformer-operated meter ("4") from a direct one.
    struct Start {
        char connection;
        std::int64_t accuracy;
        std::int64_t current;
        const char* text;
    };
    for (const Start& s : {Start{'4', 0, 1, "1.5"}, Start{'4', 0, 0, "1"}, Start{'3', 1, 2, "20"}}) {
        std::string designation = kVersion6;
        designation[3] = s.connection;
        // tav() is used rather than settled(), because settling would write base current code 2
        // and so undo the value a row is about.
        const auto m = tav(designation.c_str(), "P06");
        setNumber("CFG01.Class.0", s.accuracy);
        setNumber("CFG01.BasicCurrent.0", s.current);
        EXPECT_EQ(m->computeStartCurrentText(), s.text) << s.text;
    }
}

TEST_F(ConfigurationTAVTest, TheBuzzerFollowsTheNewDesignation)
{
    const auto m = settled("Q3M41CPZSCMDO004170L44SVtsftIlRbGT", "Q03");
    // The buzzer must follow the letter being written, not the one stored before. Starting from
    // "b", a model that read the old designation would give 0, 1, 0 where 1, 0, 1 is expected.
    for (const auto& [letter, buzzer] : {std::pair{"B", 1}, std::pair{"b", 0}, std::pair{"B", 1}}) {
        // Field 24 of the value text and position 31 of the designation hold the same letter.
        m->setValueString(with(m->getValueString(), 24, letter).c_str());
        EXPECT_EQ(designation().Mid(31, 1), letter);
        EXPECT_EQ(valueOf("CFG01.Buzzer.0"), buzzer) << letter;
    }
}

TEST_F(ConfigurationTAVTest, StartCurrentRangeOfALetterTTransformerMeter)
{
    const auto m = tav("Q3M41CPTSCMDO004170L44SVtsftIlrbGT", "Q03");
    setNumber("CFG01.ConnectionType.0", 1);
    setNumber("CFG01.NominalVoltageRange.0", 3);
    setNumber("CFG01.Class.0", 0);
    setNumber("CFG01.BasicCurrent.0", 1);
    EXPECT_EQ(m->getStartCurrentRangeIndex(), 5);
    // Both sides pass through toSpecText, so the comparison does not depend on how the numbers are
    // written in the specification.
    EXPECT_EQ(m->getRangeSpec(5)->toSpecText(), RangeSpec("REAL=1.0;20.0").toSpecText());
}

TEST_F(ConfigurationTAVTest, ConfigurationCharactersNeverGrowPastTheExpectedLength)
{
    const auto m = tav(kVersion4, "P05");
    CString text = kVersion4;
    // Version 5 expects 42 characters and the text has 34. Positions 34 to 39 are filled with
    // "hlcvaS", "X" goes to the requested position 40 and a blank fills position 41.
    m->setConfigurationCharacters(text, 40, "X", true);
    EXPECT_EQ(text, CString(kVersion4) + "hlcvaSX ");
    EXPECT_EQ(text.GetLength(), 42);
    // Position 5 already exists, so the character is replaced in place and the length stays.
    m->setConfigurationCharacters(text, 5, "A", true);
    EXPECT_EQ(text.GetLength(), 42);

    // With the version set back to 4 the same model expects 34 characters, so even a change at
    // position 5 cuts the 44-character text to that length.
    meter(kVersion6, "P04");
    CString longText = kVersion6;
    m->setConfigurationCharacters(longText, 5, "A", true);
    EXPECT_EQ(longText.GetLength(), 34);
}

TEST_F(ConfigurationTAVTest, HardwareVariantOfTheCheck)
{
    struct Case {
        const char* version;
        char variant;
        bool valid;
    };
    // Variant M is accepted by both versions; E needs version 6.
    for (const Case& c : {Case{"P06", 'M', true}, Case{"P05", 'M', true}, Case{"P05", 'E', false},
                          Case{"P06", 'E', true}}) {
        SCOPED_TRACE(std::string(c.version) + " " + c.variant);
        std::string designation = kVersion6;
        designation[39] = c.variant;
        const auto m = settled(designation, c.version);
        EXPECT_EQ(m->checkRules(), c.valid);
    }
}

TEST_F(ConfigurationTAVTest, TheCheckReportsWhatItWouldCorrect)
{
    // A direct-connected P06 meter carries no losses letter "L".
    std::string direct = kVersion6;
    direct[3] = '3';
    const auto m = settled(direct, "P06");
    // The starting point has to pass, so that the later failure can be blamed on the losses letter
    // alone.
    ASSERT_TRUE(m->checkRules());
    direct = direct.substr(0, 42) + "Lr";
    // The designation is written past the model, so the helper is refreshed by hand before the
    // check looks at it.
    text("CFG01.MeterConfiguration.0")->setValue(direct.c_str());
    dd->refreshHelper();
    const std::string before = snapshot();
    EXPECT_FALSE(m->checkRules());
    EXPECT_EQ(changesSince(before), "") << "the check only reports";
    // Preparation makes the correction the check had merely reported: "L" at position 42 becomes
    // "l", and the check passes again.
    m->prepare(true);
    EXPECT_EQ(designation().Mid(42, 1), "l");
    EXPECT_TRUE(m->checkRules());
}

TEST_F(ConfigurationTAVTest, OneApplyIsOneChangeOfTheTree)
{
    RecordingStatusBar bar;
    setStatusBarFinder([&bar] { return &bar; });
    const auto m = settled(kVersion6, "P06");
    // Settling has already applied a text of its own, so the counters start afresh to measure the
    // next apply alone.
    host = CountingChangeHost();
    m->setValueString(with(m->getValueString(), 1, "A").c_str());
    // The finder refers to the local bar, so it is removed as soon as the apply is over. Doing
    // this before the assertions keeps a failed one from leaving it installed.
    setStatusBarFinder(nullptr);
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(host.prepares, 1);
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(host.waits, 1);
    EXPECT_EQ(host.modified, 1);
    ASSERT_FALSE(bar.shown.empty());
    EXPECT_EQ(bar.shown.front(), m->getResourceText(14777).GetString());
    EXPECT_EQ(bar.current, "Ready");
    // The objects held during the apply must be released again, or later changes to them would not
    // get through to the tree.
    EXPECT_FALSE(anyHeld(*m->getModelInfo()));
    EXPECT_EQ(valueOf("CFG01.Measurement.0"), 1);
}

TEST_F(ConfigurationTAVTest, QueriesWriteNothing)
{
    ASSERT_TRUE(strings.isLoaded());
    const auto m = settled(kVersion6, "P06");
    const std::string before = snapshot();
    // Results are ignored on purpose. These calls are made for their side effects, of which there
    // must be none, even though some of them compute values that an apply would store.
    m->getValueString();
    m->checkRules();
    m->printText();
    m->getOneLineText();
    m->getStartCurrentRangeIndex();
    m->isMaximumCurrentConsistent();
    EXPECT_EQ(changesSince(before), "");
}

TEST_F(ConfigurationTAVTest, TablesSitWhereTheViewReadsThem)
{
    const auto m = tav(kVersion6, "P06");
    EXPECT_EQ(m->viewTypeCode(), 363);
    // Groups are found by index, so a new one in the middle would shift those after it. The null
    // answers at 21 and 8 mark the ends of the two tables.
    EXPECT_EQ(m->getGroupSpec(0)->getValuesText(), "C~A~C~A");
    EXPECT_EQ(m->getGroupSpec(1)->getValuesText(), "M~F~YM~YF");
    EXPECT_EQ(m->getGroupSpec(1)->indexOfValue("YF"), 3);
    EXPECT_EQ(m->getGroupSpec(1)->indexOfValue("X"), -1);
    EXPECT_NE(m->getGroupSpec(20), nullptr);
    EXPECT_EQ(m->getGroupSpec(21), nullptr);
    EXPECT_NE(m->getRangeSpec(7), nullptr);
    EXPECT_EQ(m->getRangeSpec(8), nullptr);
}

TEST_F(ConfigurationTAVTest, WithoutItsPartsTheModelIsUnavailable)
{
    meter(kVersion6, "P06");
    // The references leave out CFG01. Unlike reading and printing, which give empty texts, the
    // check has to answer something, and it answers false.
    const auto m = model("PRV01!DMM01");
    EXPECT_FALSE(m->evaluateAvailable());
    const std::string before = snapshot();
    m->setValueString(CString(kVersion6));
    m->prepare(true);
    EXPECT_EQ(m->getValueString(), "");
    EXPECT_EQ(m->printText(), "");
    EXPECT_FALSE(m->checkRules());
    EXPECT_EQ(changesSince(before), "");
}

TEST_F(ConfigurationTAVTest, Print)
{
    ASSERT_TRUE(strings.isLoaded());
    const auto m = settled(kVersion6, "P06");
    setNumber("LDP01.NumberOfDays.0", 90);
    setNumber("LDP03.NumberOfDays.0", 40);
    std::vector<std::string> f = fieldsOf(m->getValueString());
    // Counted from the end, this is field 39 of 43, the memory share of load profile 1. Together
    // with the "L" in field 35 it brings the memory section into the print.
    f[f.size() - 4] = "70";
    f[35] = "L";
    m->setValueString(joined(f).c_str());
    expectGolden(m->printText(), "configuration_tav.txt");

    const std::string printed = m->printText().GetString();
    EXPECT_NE(printed.find("Load Profile Memory Management"), std::string::npos);

    // Neither code has a text for this meter. The line keeps its label and an empty value, so the
    // print neither fails nor shows a bare number.
    setNumber("CFG01.BasicCurrent.0", 4);
    setNumber("PRV01.MaximumCurrent.0", 12);
    const std::string codes = m->printText().GetString();
    EXPECT_NE(codes.find("\tBase Current\t\t\t\n"), std::string::npos) << codes;
    EXPECT_NE(codes.find("\tMaximum Current\t\t\t\n"), std::string::npos) << codes;

    // The remark about the standard depends on the stored text being equal to the computed one,
    // which is why 999 loses it.
    text("CFG01.StartCurrentStr.0")->setValue(m->computeStartCurrentText());
    EXPECT_NE(std::string(m->printText().GetString()).find(" mA  (according to IEC standard)"), std::string::npos);
    text("CFG01.StartCurrentStr.0")->setValue("999");
    EXPECT_EQ(std::string(m->printText().GetString()).find("according to IEC standard"), std::string::npos);
}

TEST_F(ConfigurationTAVTest, PrintOfShortDesignationsAndQ01)
{
    ASSERT_TRUE(strings.isLoaded());
    // The designation ends after 17 characters, so the print meets positions that do not exist and
    // falls back to 0 inputs and 0 outputs.
    auto m = tav("P3M41CPTSCMDO0041", "P01");
    EXPECT_NE(std::string(m->printText().GetString()).find("0 inputs / 0 outputs"), std::string::npos);
    // The first model is destroyed before the second is built. A plain assignment would build and
    // register the new one first and run the old destructor afterwards.
    m.reset();
    m = tav("Q3M41CPTSCMDO004170L44SVtsftIlrbGT", "Q01");
    setNumber("CFG01.ElectricalInterface.0", 1);
    const std::string printed = m->printText().GetString();
    EXPECT_NE(printed.find("\tElectrical Interface\t\t\tRS485\n"), std::string::npos) << printed;
}

TEST_F(ConfigurationTAVTest, DefaultsByVariant)
{
    std::string variantK = kVersion6;
    variantK[39] = 'K';
    meter(variantK, "P05");
    // The variant is remembered at construction. The meter is changed to M after that, so apply
    // sees a move from K to M.
    RecordingDefaults defaults(dd->getHelper());
    EXPECT_EQ(defaults.getRememberedVariant(), "K");
    meter(kVersion6, "P05");
    EXPECT_TRUE(defaults.apply());
    // The 19 entries for MRT01 come first, 18 time stamps and one reset flag, followed by the 95
    // of the variant M table, so the last index is 113.
    ASSERT_EQ(defaults.written.size(), 19u + 95u);
    EXPECT_EQ(defaults.written[0], "MRT01,ResetTimeStamps,0 FFFFFF01FF000000008000FF");
    EXPECT_EQ(defaults.written[17], "MRT01,ResetTimeStamps,17 000000000000000000000000");
    EXPECT_EQ(defaults.written[18], "MRT01,PerformDemandReset,0 0");
    // The fixed indexes pin the order of writing as well as the content.
    EXPECT_EQ(defaults.written[19].rfind("CFG01,MeterConfiguration,0 ", 0), 0u);
    EXPECT_EQ(defaults.written[20], "CFG01,UserConfiguration,0 ");
    EXPECT_EQ(defaults.written[108], "CFG01,SwitchableNetworkType,0 0");
    EXPECT_EQ(defaults.written[109], "PRV01,PrimaryVoltage,0 380");
    EXPECT_EQ(defaults.written[113], "PRV01,SecondaryVoltage,0 380");
    EXPECT_EQ(defaults.getRememberedVariant(), "M");

    // Below version 5, and variants without a table, write nothing.
    for (const auto& [version, variant] : {std::pair{"P04", 'M'}, std::pair{"P05", 'S'}, std::pair{"P05", 'E'},
                                           std::pair{"P05", 'N'}}) {
        std::string designation = kVersion6;
        designation[39] = variant;
        meter(designation, version);
        // A new object per row remembers the row's own variant, so no entries for a change of
        // variant can slip in. Having nothing to write counts as success.
        RecordingDefaults none(dd->getHelper());
        EXPECT_TRUE(none.apply()) << version << variant;
        EXPECT_TRUE(none.written.empty()) << version << variant;
    }

    // A refused entry makes the answer false; the others are still written.
    meter(kVersion6, "P05");
    RecordingDefaults refusing(dd->getHelper());
    refusing.refused = "CFG01,Chassis,0";
    EXPECT_FALSE(refusing.apply());
    // The variant was M at construction and still is, so the 19 leading entries are absent. The 95
    // include the refused one, which shows that the loop does not stop there.
    EXPECT_EQ(refusing.written.size(), 95u);
}

TEST_F(ConfigurationTAVTest, TheVariantMTableIsConsistent)
{
    // The reference designation of variant M and the meter type written with it.
    meter(kVersion6, "P05");
    // The real class is used here, so the table is written into the description and its entries
    // can be compared with one another.
    ConfigDefault_TAV defaults(dd->getHelper());
    EXPECT_TRUE(defaults.apply());
    const CString reference = designation();
    // 42 is the length of a version 5 designation, so the table's reference text fits the version
    // it is meant for.
    EXPECT_EQ(reference.GetLength(), 42);
    EXPECT_EQ(text("CFG01.MeterType.0")->getValue(), dd->getHelper()->fields().getMeterTypeName());
    EXPECT_EQ(valueOf("CFG01.SoftwareVersionAsNumber.0"), 8005);
}

TEST_F(ConfigurationTAVTest, TheFactoryMakesTheConfigurationKinds)
{
    meter(kVersion6, "P06");
    // A record holds the kind, a number, the references and the specification. The factory returns
    // a bare pointer, which is wrapped at once so that the test owns the model.
    const auto read = [this](const char* record) {
        std::istringstream in(record);
        return std::unique_ptr<NodeModel>(createSecondGenModelFromStream(in, "", dd.get(), root.get()));
    };
    const auto tavModel = read("ConfigurationTAV 40 \"CFG01!PRV01!DMM01!MMS01!CLK01!LDP01!LDP03\" \"TITLE=C\"\r\n");
    ASSERT_NE(dynamic_cast<ConfigurationTAVModel*>(tavModel.get()), nullptr);
    // Reading the record is enough to register the model with the root. The next kinds replace
    // this entry in turn while the earlier models are still alive.
    EXPECT_EQ(root->getConfigurationModel(), tavModel.get());
    const auto belmora = read("ConfigurationBelmora 41 CFG01 \"TITLE=C\"\r\n");
    ASSERT_NE(dynamic_cast<ConfigurationBelmoraModel*>(belmora.get()), nullptr);
    EXPECT_EQ(root->getConfigurationModel(), belmora.get());
    const auto plyma = read("ConfigurationPlyma 42 \"CFG01!PRV01\" \"TITLE=C\"\r\n");
    ASSERT_NE(dynamic_cast<ConfigurationPlymaModel*>(plyma.get()), nullptr);
    EXPECT_EQ(root->getConfigurationModel(), plyma.get());
    const auto unit = read("ConfigurationCU 43 CFG02 \"TITLE=C\"\r\n");
    ASSERT_NE(dynamic_cast<ConfigurationCUModel*>(unit.get()), nullptr);
    // This kind joins the first prepare group instead of becoming the configuration model, and the
    // count of 1 shows that the three before it did not join.
    EXPECT_EQ(root->getPrepareGroupCount(1), 1);
    for (const char* kind : {"ConfigurationTAV", "ConfigurationBelmora", "ConfigurationPlyma", "ConfigurationCU"})
        EXPECT_TRUE(isSecondGenKindBuilt(kind)) << kind;
    // The models die at the end of this test but the root belongs to the fixture and outlives
    // them, so its pointer is cleared first.
    root->setConfigurationModel(nullptr);
}

} // namespace
