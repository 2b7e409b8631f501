/*
 * Checks the tariff calendar, an XML text held in one attribute of the meter, from its defaults to
 * its printed form. Most tests store a text directly in the attribute and then let a TOUModel
 * prepare, check, print or compare it. Preparing may rewrite the text, by masking script bits the
 * meter family cannot switch or, through the factory's model, by putting in a default calendar
 * when the calendar base or hardware variant changes. Larger results are compared with golden
 * files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/XMLHelper.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TOUCalendarText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TOUModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/tests/TimeControlFixture.h"

namespace {

constexpr const char* kCalendarPath = "TOU01.XMLData.0";

// Two seasons on two week profiles, two day profiles (one script in hex),
// a special day of every year and one of a single year, a name with the
// characters XML escapes, a set activation time and an emergency script.
constexpr const char* kFixtureCalendar =
    "<TOU><ACTIVE_SEASON_TABLE><SEASON START_DATE='01.01 - 31.03' WEEK_TABLE='00'/>"
    "<SEASON START_DATE='01.04 - 31.12' WEEK_TABLE='01'/></ACTIVE_SEASON_TABLE>"
    "<PASSIVE_SEASON_TABLE><SEASON START_DATE='01.01 - 31.12' WEEK_TABLE='00'/></PASSIVE_SEASON_TABLE>"
    "<ACTIVE_WEEK_TABLE><WEEK NAME='00' MO='1' TU='1' WD='1' TH='1' FR='1' SA='2' SU='2'/>"
    "<WEEK NAME='01' MO='2' TU='2' WD='2' TH='2' FR='2' SA='1' SU='1'/></ACTIVE_WEEK_TABLE>"
    "<PASSIVE_WEEK_TABLE><WEEK NAME='00' MO='1' TU='1' WD='1' TH='1' FR='1' SA='1' SU='1'/></PASSIVE_WEEK_TABLE>"
    "<ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='1'/><TIME_SPAN FROM='06:00' SCRIPT='0x42'/></DAY>"
    "<DAY ID='2'><TIME_SPAN FROM='00:00' SCRIPT='32768'/></DAY></ACTIVE_DAY_TABLE>"
    "<PASSIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='3'/></DAY></PASSIVE_DAY_TABLE>"
    "<SPECIAL_DAY_TABLE><SPEC_DAY DATE='FFFF0C19FFFFFFFFFF8000FF' DAY_TABLE='2'/>"
    "<SPEC_DAY DATE='07E60101FFFFFFFFFF8000FF' DAY_TABLE='2'/></SPECIAL_DAY_TABLE>"
    "<CALENDAR_NAME_ACTIVE>Winter &amp; "
    "Summer</CALENDAR_NAME_ACTIVE><CALENDAR_NAME_PASSIVE>Next</CALENDAR_NAME_PASSIVE>"
    "<ACTIVATION_TIME>07E70401FF000000008000FF</ACTIVATION_TIME><EMERGENCY_SCRIPT>5</EMERGENCY_SCRIPT></TOU>";

// A calendar whose every script is the given value, in both day tables.
std::string calendarWithScripts(const char* script, const char* name = "---")
{
    return std::string("<TOU><ACTIVE_SEASON_TABLE/><PASSIVE_SEASON_TABLE/><ACTIVE_WEEK_TABLE/><PASSIVE_WEEK_TABLE/>"
                       "<ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='") +
           script + "'/><TIME_SPAN FROM='12:00' SCRIPT='" + script +
           "'/></DAY></ACTIVE_DAY_TABLE><PASSIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='" + script +
           "'/></DAY></PASSIVE_DAY_TABLE><SPECIAL_DAY_TABLE/><CALENDAR_NAME_ACTIVE>" + name +
           "</CALENDAR_NAME_ACTIVE><CALENDAR_NAME_PASSIVE>---</CALENDAR_NAME_PASSIVE>"
           "<ACTIVATION_TIME>FFFFFFFFFFFFFFFFFF8000FF</ACTIVATION_TIME><EMERGENCY_SCRIPT></EMERGENCY_SCRIPT></TOU>";
}

// Collects the scripts in document order, the active table before the passive one, as the texts
// stand and without converting hex. A text that does not load gives an empty list, which then
// fails the comparison.
std::vector<std::string> scriptsOf(const CString& calendar)
{
    XmlDocument document;
    std::vector<std::string> scripts;
    if (XMLHelper::loadFromText(document, calendar) != XMLHelper::XML_OK)
        return scripts;
    for (const XmlNode& node : document.getDocumentNode().selectNodes("//TIME_SPAN/@SCRIPT"))
        scripts.push_back(node.getNodeValue().GetString());
    return scripts;
}

class TOUModelTest : public TimeControlTest {
protected:
    std::unique_ptr<TOUModel> tou() { return make<TOUModel>("TOU01", "TITLE=Tariff"); }
    // Writes past the model, so a test can place any text in the meter, even one that is no
    // calendar.
    void store(const std::string& calendar) { setPartText(kCalendarPath, calendar.c_str()); }
};

TEST_F(TOUModelTest, TheDefaultCalendarFollowsTheCalendarBaseAndTheHardwareVariant)
{
    pqrMeter("P05", 'G');
    // The model lives only for this call, and the result is read from the meter. Each variant thus
    // gets a new model made after the meter was changed.
    tou()->writeDefaultCalendar();
    expectGolden(textOf(kCalendarPath).c_str(), "tou_default_gregorian.xml");
    pqrMeter("P05", 'J');
    tou()->writeDefaultCalendar();
    expectGolden(textOf(kCalendarPath).c_str(), "tou_default_jalali.xml");
    pqrMeter("P50", 'G', 'T');
    tou()->writeDefaultCalendar();
    expectGolden(textOf(kCalendarPath).c_str(), "tou_default_variant_t.xml");
}

TEST_F(TOUModelTest, PreparationMasksTheScriptsTheFamilyCannotSwitch)
{
    familyTMeter("T21");
    store(calendarWithScripts("255"));
    const auto model = tou();
    model->prepare(true);
    // The mask for T21 is 0xA1, which is 161, and 255 cut down to it leaves exactly that. Changed
    // scripts are written in decimal, in the active and the passive table alike.
    EXPECT_EQ(scriptsOf(model->getValueString()), (std::vector<std::string> {"161", "161", "161"}));
    expectGolden(model->getValueString(), "tou_masked_t21.xml");

    // Within the mask the stored text stays byte for byte.
    const std::string inMask = calendarWithScripts("0x21");
    store(inMask);
    model->prepare(true);
    EXPECT_EQ(textOf(kCalendarPath), inMask);
}

// One meter and the script bits it can switch. The hardware variant is used only when the family
// is not T.
struct MaskCase {
    const char* what;
    char family;
    const char* version;
    char hardwareVariant;
    std::uint32_t mask;
};

TEST_F(TOUModelTest, EachFamilyKeepsItsOwnScriptBits)
{
    const MaskCase cases[] = {
        {"T family, Tx0", 'T', "T10", '0', 0x0021},         {"T family, T23+", 'T', "T23", '0', 0x00AF},
        {"T family, other", 'T', "T21", '0', 0x00A1},       {"F, P05+", 'P', "P05", '0', 0xF7DF},
        {"F, hardware variant T", 'P', "P50", 'T', 0x00FF}, {"F, other", 'P', "P50", '0', 0xF3CF},
    };
    for (const MaskCase& c : cases) {
        if (c.family == 'T')
            familyTMeter(c.version);
        else
            pqrMeter(c.version, 'G', c.hardwareVariant);
        // All sixteen low bits are set, so what is left after the preparation is the mask itself,
        // for example 175 for 0x00AF.
        store(calendarWithScripts("65535"));
        const auto model = tou();
        // Only the low sixteen bits are compared; what the mask holds above them is left open.
        EXPECT_EQ(model->scriptMask() & 0xFFFF, c.mask) << c.what;
        model->prepare(true);
        const std::string kept = std::to_string(c.mask);
        EXPECT_EQ(scriptsOf(model->getValueString()), (std::vector<std::string> {kept, kept, kept})) << c.what;
    }
    // Families that switch every bit keep the text as it is.
    classicMeter();
    store(calendarWithScripts("65535"));
    tou()->prepare(true);
    EXPECT_EQ(textOf(kCalendarPath), calendarWithScripts("65535"));
}

TEST_F(TOUModelTest, TheTFamilyNamesItsCalendarsByNumber)
{
    familyTMeter("T23");
    const auto model = tou();
    // Accepted are the placeholder of three dashes and the numbers 0 to 255, with both ends tried
    // here. The names refused below are one past each end and a text that is no number.
    for (const char* name : {"---", "0", "255"}) {
        store(calendarWithScripts("1", name));
        EXPECT_TRUE(model->checkRules()) << name;
    }
    for (const char* name : {"256", "-1", "abc"}) {
        store(calendarWithScripts("1", name));
        EXPECT_FALSE(model->checkRules()) << name;
    }
    // A calendar without the name elements has nothing to check.
    store("<TOU><ACTIVE_DAY_TABLE/></TOU>");
    EXPECT_TRUE(model->checkRules());
}

TEST_F(TOUModelTest, VariantTSwitchesOneTariffSignalAtATime)
{
    pqrMeter("P50", 'G', 'T');
    const auto model = tou();
    // No bit or a single one of the low eight passes. Of the scripts refused below, 3 and 0x81 set
    // two bits, and 256 sets a single bit that lies above those eight.
    for (const char* script : {"0", "1", "8", "128"}) {
        // The model is not prepared after this, so the check sees the script as stored and not one
        // already cut down by the mask.
        store(calendarWithScripts(script));
        EXPECT_TRUE(model->checkRules()) << script;
    }
    for (const char* script : {"3", "256", "0x81"}) {
        store(calendarWithScripts(script));
        EXPECT_FALSE(model->checkRules()) << script;
    }
}

TEST_F(TOUModelTest, TheDetailTextShowsEveryTableInColumns)
{
    classicMeter();
    store(kFixtureCalendar);
    const auto model = tou();
    // The golden file holds the whole text, so a change to any table, heading or column shows up
    // as a difference.
    expectGolden(model->printText(), "tou_detail.txt");
    const PrintShape& shape = model->getPrintShape();
    EXPECT_EQ(shape.getKind(), 7);
    EXPECT_EQ(shape.getText(), "WWWWWWWWWWWWWWWWWWW");
    // One width for each of the 19 columns; a column added to the text needs its width here too.
    EXPECT_EQ(splitKeepingEmpty(shape.getColumnWidths(), '|').size(), 19u);
}

TEST_F(TOUModelTest, ASpecialDayOfEveryYearShowsNoYear)
{
    familyTMeter("T21");
    store(kFixtureCalendar);
    const std::string text = tou()->printText().GetString();
    // The stored date has the year FFFF, month 0C and day 19 in hex, hence 25.12. without a year.
    // The other has the year 07E6, which is 2022, and is printed in full.
    EXPECT_NE(text.find("\t25.12.\t2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t01.01.2022\t2\n"), std::string::npos) << text;
    // The T family's three columns.
    EXPECT_NE(text.find("\t\tE1\tK1\tS\n"), std::string::npos) << text;
}

// Texts from files, the clipboard and the meter: each loads or is left as
// it is, and none throws.
TEST_F(TOUModelTest, BadCalendarTextsFailCleanly)
{
    familyTMeter("T21");
    const auto model = tou();

    // A quote in a name survives the masking.
    store(calendarWithScripts("255", "Say \"hi\" &amp; 'bye'"));
    model->prepare(true);
    XmlDocument document;
    // Has to stop the test on failure, since the name is read from this document and the first
    // script is taken from the same text below.
    ASSERT_EQ(XMLHelper::loadFromText(document, model->getValueString()), XMLHelper::XML_OK);
    CString name;
    ASSERT_TRUE(touCalendar::calendarName(document, true, name));
    EXPECT_EQ(name, "Say \"hi\" & 'bye'");
    EXPECT_EQ(scriptsOf(model->getValueString()).front(), "161");

    // In turn: a document type that declares an entity, an entity that is never declared, elements
    // left open, and plain text. For each the stored text must stay as it is, the check must fail
    // and the printout must be empty.
    const std::string bad[] = {
        "<!DOCTYPE TOU [<!ENTITY x 'SCRIPT'>]>" + calendarWithScripts("255"),
        "<TOU><CALENDAR_NAME_ACTIVE>&x;</CALENDAR_NAME_ACTIVE></TOU>",
        "<TOU><ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='255'/></DAY>",
        "not a calendar",
    };
    for (const std::string& text : bad) {
        store(text);
        EXPECT_NO_THROW(model->prepare(true)) << text;
        EXPECT_EQ(textOf(kCalendarPath), text);
        EXPECT_FALSE(model->checkRules()) << text;
        EXPECT_EQ(model->printText(), "") << text;
    }

    // Without an activation time the whole texts are compared.
    EXPECT_EQ(touCalendar::withoutActivationClock("<TOU/>"), "<TOU/>");
    // The value ends after the year, so there is no time of day to take out and the text comes
    // back unchanged.
    EXPECT_EQ(touCalendar::withoutActivationClock("<ACTIVATION_TIME>07E7</ACTIVATION_TIME>"),
              "<ACTIVATION_TIME>07E7</ACTIVATION_TIME>");
    // Shows that missing tables are no error: the text loads, its name 1 is a valid number, and
    // there is still something to print.
    store("<TOU><CALENDAR_NAME_ACTIVE>1</CALENDAR_NAME_ACTIVE></TOU>");
    EXPECT_TRUE(model->checkRules());
    EXPECT_NE(model->printText(), "");
}

TEST_F(TOUModelTest, CalendarsDifferingInTheActivationTimeOfDayCompareEqual)
{
    familyTMeter("T23");
    // A second meter of its own is needed, because the comparison is between models bound to two
    // different devices.
    auto other = std::make_unique<DeviceDescription>();
    ASSERT_TRUE(other->createFromLogicalModel("Param21", false));
    for (const auto& [path, value] : {std::pair {"CFG01.MeterConfiguration.0", designation('T')},
                                      std::pair {"CFG01.SoftwareVersion.0", std::string("T23")}})
        dynamic_cast<MorivaVisibleString*>(other->findPart(path))->setValue(value.c_str());
    // Follows the two configuration texts, so that the helper works with the T family and its
    // version before the model is made.
    other->refreshHelper();
    ModelInfo info(other.get());
    ASSERT_TRUE(info.setReferences("TOU01", false, false));
    TOUModel theirs(info, "TITLE=Tariff");
    const auto mine = tou();
    auto* their = dynamic_cast<MorivaVisibleString*>(other->findPart(kCalendarPath));

    const std::string base = calendarWithScripts("1");
    const auto withActivation = [&base](const char* time) {
        std::string text = base;
        // Swaps the unset time for another of the same 24 characters. If the search text no longer
        // matched the one in calendarWithScripts, replace would throw for the missing position.
        text.replace(text.find("FFFFFFFFFFFFFFFFFF8000FF"), 24, time);
        return text;
    };
    store(withActivation("07E70401FF000000008000FF"));
    // The same date, 1 April 2023, but with the weekday 06 instead of open and the hour 17 in hex,
    // which is 23. Neither may make the calendars differ; the next day, 02, does.
    their->setValue(withActivation("07E7040106170000008000FF").c_str());
    ASSERT_TRUE(mine->isAvailable());
    ASSERT_TRUE(theirs.isAvailable());
    EXPECT_TRUE(mine->isEqualTo(&theirs));
    their->setValue(withActivation("07E70402FF000000008000FF").c_str());
    EXPECT_FALSE(mine->isEqualTo(&theirs));
}

TEST_F(TOUModelTest, TheFactoryPreparesTheCalendarAfterTheConfigurationAndFollowsTheCalendarBase)
{
    pqrMeter("P05", 'G');
    ModelInfo info(dd.get());
    ASSERT_TRUE(info.setReferences("TOU01", false, false));
    const std::unique_ptr<Res2ndGenModel> model(createSecondGenModel("TOU", info, "TITLE=Tariff", root.get()));
    ASSERT_NE(dynamic_cast<TOUModel*>(model.get()), nullptr);
    // The model must be entered once in group 2, the group that places its preparation after the
    // configuration's.
    EXPECT_EQ(root->getPrepareGroupCount(2), 1);
    EXPECT_EQ(model->viewTypeCode(), 307);
    store(kFixtureCalendar);

    // The calendar base stays: the calendar stays.
    root->prepareModels(true);
    EXPECT_EQ(textOf(kCalendarPath), kFixtureCalendar);

    pqrMeter("P05", 'J');
    root->prepareModels(false);
    // The calendar stored by the test is replaced as a whole. The first argument is false for base
    // J, the second is true only for hardware variant T.
    EXPECT_EQ(textOf(kCalendarPath), touCalendar::defaultCalendar(false, false).GetString());

    // A meter that becomes hardware variant T gets its default week.
    pqrMeter("P05", 'J', 'T');
    root->prepareModels(false);
    EXPECT_EQ(textOf(kCalendarPath), touCalendar::defaultCalendar(false, true).GetString());
}

TEST_F(TOUModelTest, WithoutTheCalendarAttributeTheModelIsInert)
{
    familyTMeter("T21");
    // This object has no calendar attribute, so the text set next has nowhere to go and reads back
    // empty. The check passes because there is nothing to judge, unlike a stored text that does
    // not load.
    const auto model = make<TOUModel>("CLK01");
    model->setValueString(kFixtureCalendar);
    EXPECT_EQ(model->getValueString(), "");
    EXPECT_NO_THROW(model->prepare(true));
    EXPECT_TRUE(model->checkRules());
    EXPECT_EQ(model->printText(), "");
    const auto unbound = makeUnbound<TOUModel>();
    EXPECT_EQ(unbound->getValueString(), "");
    // Two models without an object count as equal.
    EXPECT_TRUE(unbound->isEqualTo(makeUnbound<TOUModel>().get()));
}

} // namespace
