/*
 * Builds small meter descriptions, changes their objects by path, and compares what DD_Families
 * and the catalogue fields of DeviceDescription make of them. The first tests call static table
 * lookups that need no meter, while the later ones set an identity with meter() and ask the helper
 * it returns. Object values written by path and the identity texts together decide each answer, so
 * the order of writing, refreshing and asking matters. The last four tests run
 * updateCatalogueFields and read the stored texts back, first for second generation meters and
 * then for descriptions made from a logical model, where registry entries can decide the family.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/CAppRegistry.h"
#include "dbinterfacecat/TableRequest.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {

using FamiliesTest = MeterTypeTest;
using FirstGenerationTest = DDTest;

// Name and index must form a round trip, because requests arrive with a name and descriptions
// store the number. Both lookups report a miss by value: an empty text for a bad index and -1 for
// an unknown name.
TEST_F(FamiliesTest, TheFamilyTable)
{
    for (int i = 0; i < DD_Families::kFamilyTableSize; ++i) {
        const CString name = DD_Families::getFamilyName(i);
        EXPECT_FALSE(name.IsEmpty()) << i;
        // Names stay within 12 characters; only entry 10, "Communication Unit", takes 18. A longer
        // new name fails here.
        EXPECT_LE(name.GetLength(), i == 10 ? 18 : 12) << i;
        EXPECT_EQ(DD_Families::findFamilyIndex(name), i) << name.GetString();
    }
    EXPECT_EQ(DD_Families::getFamilyName(10), "Communication Unit");
    // Index 11 already gives the empty text. As the loop above demands a name for each index below
    // kFamilyTableSize, that size cannot go beyond 11.
    EXPECT_EQ(DD_Families::getFamilyName(11), "");
    EXPECT_EQ(DD_Families::getFamilyName(-1), "");
    EXPECT_EQ(DD_Families::findFamilyIndex("Communication Unit"), 10);
    EXPECT_EQ(DD_Families::findFamilyIndex(""), -1);
    // The search respects case: "Tav" is family 3 below, but "tav" is not found.
    EXPECT_EQ(DD_Families::findFamilyIndex("tav"), -1);

    // Database requests know the names once descriptions exist.
    EXPECT_EQ(DeviceDescRequest::findFamilyCode("Tav"), 3);
    // The request turns the name into its index while parsing, so meterFamily holds 4 for "Kelban"
    // and not the text.
    DeviceDescRequest request;
    request.parse("MeterFamily=Kelban");
    EXPECT_EQ(request.meterFamily, 4);
}

// The flag chooses which of the two version texts counts. With it set, the meter's own version is
// ignored: "P05" gives 3 without the flag but -1 with it, and "D72" as the unit's version gives
// 10.
TEST_F(FamiliesTest, FamiliesOfSoftwareVersions)
{
    struct Case {
        const char* version;
        const char* cuVersion;
        bool unit;
        int family;
    };
    // Several letters can share a family: P and R both give 3, F and G both give 6. The letter is
    // compared with case, so "p05" gives -1, as do an unknown letter and an empty version.
    const Case cases[] = {
        {"B20", "", false, 0}, {"C06", "", false, 1}, {"H03", "", false, 2}, {"P05", "", false, 3},
        {"R03", "", false, 3}, {"Q01", "", false, 4}, {"I05", "", false, 5}, {"F03", "", false, 6},
        {"G01", "", false, 6}, {"M13", "", false, 7}, {"A01", "", false, 8}, {"T23", "", false, 9},
        {"p05", "", false, -1}, {"X01", "", false, -1}, {"", "", false, -1}, {"", "D72", true, 10},
        {"P05", "", true, -1}, {"P05", "E72", true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DD_Families::getFamilyIndexFromVersion(c.version, c.cuVersion, c.unit), c.family)
            << c.version << "/" << c.cuVersion;
}

// A generation code is found by position in a list chosen by the family, so inserting or
// reordering entries would rename the generations of stored meters. A position or family without
// an entry gives an empty text.
TEST_F(FamiliesTest, FirmwareGenerations)
{
    struct Case {
        int entry;
        int family;
        const char* code;
    };
    // The code's letter need not be that of the family: family 1 has "B20" at entry 12, although
    // the version B20 itself belongs to family 0. For family 10 this lookup ends after entry 3,
    // while the unit's own lookup further down still knows number 4 as "Z45".
    const Case cases[] = {
        {0, 0, "Bxx/Cxx"}, {1, 0, "B07"}, {3, 1, "C06"},  {12, 1, "B20"}, {13, 1, ""},   {1, 2, ""},
        {0, 6, "Fxx/Gxx"}, {5, 6, "F05"}, {6, 6, ""},     {0, 10, "Z44"}, {1, 10, "R41"}, {3, 10, "D43"},
        {4, 10, ""},       {-1, 0, ""},   {0, 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DD_Families::getFirmwareGenerationCode(c.entry, c.family), c.code) << c.entry << "/" << c.family;

    // The unit's generation by its number; the order is the table's.
    const char* codes[] = {"Z44", "R41", "D42", "D43", "Z45", "D50", "D90", "Z51", "D60", "Z91", "D71", "D72", "D82"};
    DD_Helper& h = meter(familyPQR());
    // One helper serves the whole loop with no refreshHelper call in between, so the new number
    // has to show in the next answer.
    for (int number = 0; number <= 12; ++number) {
        setNumber("CFG02.FirmwareVersion.0", number);
        EXPECT_EQ(h.families().getCuFirmwareVersionCode(), codes[number]) << number;
    }
    // The first number past the list gives a visible text here, unlike the empty text of
    // getFirmwareGenerationCode. Callers cannot use IsEmpty to detect it.
    setNumber("CFG02.FirmwareVersion.0", 13);
    EXPECT_EQ(h.families().getCuFirmwareVersionCode(), "Missing Definition");
}

// The same code means different currents in different families: code 1 is 1.5 A in families 3 and
// 4 but 2 A in family 2. The family must therefore be known before a code is turned into amperes.
TEST_F(FamiliesTest, BasicCurrentTable)
{
    struct Case {
        int code;
        int family;
        float amperes;
        const char* text;
    };
    // A code without a current gives 0 amperes, but the text differs: families 7 and 9 leave it
    // empty, while code 11 of family 0 and code -1 of family 3 say "0 A". A percentage appears in
    // the text only, so code 10 of family 4 gives 5 and "5 A (400%)". Family -1 still gets an
    // answer for code 0.
    const Case cases[] = {
        {1, 3, 1.5F, "1.5 A"}, {1, 4, 1.5F, "1.5 A"}, {1, 2, 2, "2 A"},          {4, 7, 0, ""},
        {3, 7, 40, "40 A"},    {11, 0, 0, "0 A"},     {2, 9, 0, ""},             {10, 4, 5, "5 A (400%)"},
        {0, -1, 1, "1 A (200%)"}, {9, 5, 0.3F, "0.3 A"}, {-1, 3, 0, "0 A"},      {3, 3, 1, "1 A (1000%)"},
    };
    for (const Case& c : cases) {
        // Both outputs start with values that no row expects, so a lookup that returns early
        // without writing them fails the row.
        float amperes = -1;
        CString text = "x";
        DD_Families::getBasicCurrentByCode(c.code, c.family, amperes, text);
        // The comparison is exact, so 0.3 A has to come back as the very float 0.3F and not as a
        // rounded result close to it.
        EXPECT_EQ(amperes, c.amperes) << c.code << "/" << c.family;
        EXPECT_EQ(text, c.text) << c.code << "/" << c.family;
    }
    // This text is a bare number without "A", and here only family 9 has codes: code 1 gives "10"
    // there and an empty text in family 3.
    EXPECT_EQ(DD_Families::getNominalCurrentCodeText(1, 9), "10");
    EXPECT_EQ(DD_Families::getNominalCurrentCodeText(3, 9), "40");
    EXPECT_EQ(DD_Families::getNominalCurrentCodeText(4, 9), "");
    EXPECT_EQ(DD_Families::getNominalCurrentCodeText(1, 3), "");
}

// Three settings act together: the article definition, the configuration id and the unit's texts.
// The test changes one at a time on the same helper.
TEST_F(FamiliesTest, TextsOfTheCommunicationUnit)
{
    setText("CFG02.ExtendedFirmwareVersion.0", "V1.23 build");
    setText("CFG02.DefValTypeOnFacePlate.0", "CUG2 E40");
    setNumber("DMM01.ArticleDefinition.0", 1);
    DD_Helper& cu = meter(classic());
    EXPECT_EQ(cu.families().getCuExtendedFirmwareVersion(), ""); // no "D" configuration
    setText("CFG02.ConfigurationId.0", "D2R1");
    // The helper is refreshed after each change of the configuration id and before it is asked
    // again. The reference cu is used across these calls, so a refresh has to keep the same helper
    // object alive.
    dd->refreshHelper();
    EXPECT_TRUE(cu.isCuConfigD());
    EXPECT_FALSE(cu.families().cuConfigurationHasT());
    // Both ids contain a T, but only the one that starts with "D" counts. The letter T matters
    // only within a "D" configuration.
    for (const char* id : {"D2R1xxT", "E2R1xxT"}) {
        setText("CFG02.ConfigurationId.0", id);
        dd->refreshHelper();
        EXPECT_EQ(cu.families().cuConfigurationHasT(), id[0] == 'D') << id;
    }
    setText("CFG02.ConfigurationId.0", "D2R1");
    dd->refreshHelper();
    EXPECT_EQ(cu.families().getCuExtendedFirmwareVersion(), "V1.23 build");
    // The field is the pair of digits after the dot: "V1.23 build" gives "23" from characters 3
    // and 4, counted from 0. "V1" ends before them and gives an empty text.
    EXPECT_EQ(cu.families().getCuExtendedFirmwareVersionField(), "23");
    setText("CFG02.ExtendedFirmwareVersion.0", "V1");
    EXPECT_EQ(cu.families().getCuExtendedFirmwareVersionField(), "");
    EXPECT_EQ(cu.families().getFacePlateDefaultValueType(), "CUG2 E40");
    EXPECT_TRUE(cu.families().isCuKind1To3());
    EXPECT_FALSE(cu.families().isCuKind4());
    EXPECT_TRUE(cu.parameters().evaluateFeatureExpression("GSMGPRS"));
    setText("CFG02.DefValTypeOnFacePlate.0", "CUE4");
    EXPECT_TRUE(cu.families().isCuKind4());
    // Without a digit after "CUG" neither kind applies, so the two predicates are not opposites of
    // each other.
    setText("CFG02.DefValTypeOnFacePlate.0", "CUG");
    EXPECT_FALSE(cu.families().isCuKind1To3());
    EXPECT_FALSE(cu.families().isCuKind4());

    // The face plate object still holds "CUG"; the article definition of 0 alone hides it.
    setNumber("DMM01.ArticleDefinition.0", 0);
    EXPECT_EQ(cu.families().getFacePlateDefaultValueType(), "");

    // The face plate's texts, element 21 of the list; looking grows nothing.
    auto* strings = dynamic_cast<MorivaArray*>(dd->findAttribute("PIS01", "String")->getValuePart());
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(cu.families().getPisString21(), "");
    // The count is checked after the read, since a getter that extended the list to reach element
    // 21 would change the description merely by being asked.
    EXPECT_EQ(strings->getValueCount(), 0);
    setText("PIS01.String.0.21", "Label 21");
    EXPECT_EQ(cu.families().getPisString21(), "Label 21");
}

// The name is a variant, an underscore and the software version. For P and R meters the variant is
// character 39 of the designation, followed by F for three-wire: {2, 'F'} and {39, 'E'} with P05
// give "EF_P05". Pair meters use "C" and the class digit, and only class 7 adds the F.
TEST_F(FamiliesTest, TheConfigurationsDefaultValueFile)
{
    struct Case {
        const char* what;
        Identity meter;
        const char* name;
    };
    // A designation of 39 characters ends at index 38, so it has no variant letter and the name
    // starts with the underscore. That differs from a blank letter at index 39, which gives no
    // name at all.
    const Case cases[] = {
        {"pair class 7, three-wire", pair({{0, '7'}}, "H03", "QJRF0205"), "C7F_H03"},
        {"pair class 7, four-wire", pair({{0, '7'}}, "H03", "QJRM0205"), "C7_H03"},
        {"pair class 4, three-wire", pair({}, "H03", "QJRF0205"), "C4_H03"},
        {"P05 variant E, four-wire", familyPQR({{2, 'M'}, {39, 'E'}}), "E_P05"},
        {"P05 variant E, three-wire", familyPQR({{2, 'F'}, {39, 'E'}}), "EF_P05"},
        {"R05", familyPQR({{2, 'M'}, {39, 'K'}}, "R05", 'R'), "K_R05"},
        {"P50 of 39 characters", {textWith('P', {{2, 'M'}}, 39), "P50", ""}, "_P50"},
        {"P04: none", familyPQR({{2, 'M'}, {39, 'E'}}, "P04"), ""},
        {"classic: none", classic(), ""},
        // Texts that could leave the data folder never become a name.
        {"a blank variant letter", familyPQR({{2, 'M'}, {39, ' '}}), ""},
        {"a version with a path", pair({{0, '7'}}, "H03/../x", "QJRF0205"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meter(c.meter).families().getConfigDefaultsFileName(), c.name) << c.what;

    // The catalogue's own file gives the identity texts.
    meter(classic());
    EXPECT_TRUE(helper().families().applyDefaultValues("Param21"));
    // Reading the version back shows that the values reached the objects, which the returned true
    // alone would not.
    EXPECT_EQ(text("CFG01.SoftwareVersion.0"), "P05");
}

// These answers combine the designation with objects of the description, so each check needs both
// sides prepared.
TEST_F(FamiliesTest, NumberedObjectsOfAFeature)
{
    setText("DMT01.DynamicName.0", "0101012300FF");
    EXPECT_TRUE(meter(classic({{10, 'M'}})).families().hasDemandMonitorObjects());
    // The object named above still exists; without 'M' at position 10 it does not count.
    EXPECT_FALSE(meter(classic()).families().hasDemandMonitorObjects());

    // The catalogue has the loss quantity MQT16 and the loss registers
    // ERT15 and ERT16; an active quantity exists, and so does a register
    // with its logical name.
    setNumber("MQT16.State.0", 1);
    setText("ERT15.DynamicName.0", "0101530809FF");
    setText("ERT16.DynamicName.0", "0101530812FF");
    // The position of the option depends on the family: 'S' at 29 for the classic meter, 'L' at 42
    // for the P/Q/R meter.
    EXPECT_TRUE(meter(classic({{3, '4'}, {29, 'S'}})).families().hasLossesEnabled());
    EXPECT_TRUE(meter(familyPQR({{42, 'L'}}, "P06")).families().hasLossesEnabled());
    EXPECT_FALSE(meter(pair()).families().hasLossesEnabled());
    // The helper now describes the pair meter, for which losses are not enabled. The code list and
    // the switching below work from the registers and do not ask hasLossesEnabled.
    EXPECT_EQ(helper().families().getLossRegisterCodeList(), "FEFF410042009703FFFF");

    // Switching off comes first, so that the 1 expected at the end must have been written by
    // activateLossRegisters.
    helper().families().deactivateLossRegisters();
    EXPECT_EQ(number("ERT15.State.0"), 0);
    EXPECT_EQ(number("ERT16.State.0"), 0);
    helper().families().activateLossRegisters();
    EXPECT_EQ(number("ERT15.State.0"), 1);
    EXPECT_EQ(number("ERT16.State.0"), 1);
}

// All three sources start switched on. SIS02 is the clock's synchronisation source and has to
// survive, while SIS03 is the one whose use changes from step to step.
TEST_F(FamiliesTest, UnusedSignalSourcesAreSwitchedOff)
{
    for (const char* source : {"SIS01.State.0", "SIS02.State.0", "SIS03.State.0"})
        setNumber(source, 1);
    setNumber("IHU01.ControlSignalforStrongDCFieldDetection.0", 1);
    setText("CLK01.SynchronisationSource.0", "SIS02");
    DD_Helper& h = meter(classic());

    // Without the event text nothing is known to be unused.
    h.families().deactivateUnusedSignalSources();
    EXPECT_EQ(number("SIS03.State.0"), 1);

    // The event text lifts the first condition, so from here on only the input SIT01 keeps SIS03
    // switched on.
    setText("EVT01.String.0.0", "SIS13");
    setText("SIT01.InputSignal.0", "SIS03");
    h.families().deactivateUnusedSignalSources();
    EXPECT_EQ(number("SIS03.State.0"), 1); // an input takes it

    meter(familyPQR());
    // The input moves to SIS05, which leaves SIS03 without a user. Only the family now prevents it
    // from being switched off.
    setText("SIT01.InputSignal.0", "SIS05");
    helper().families().deactivateUnusedSignalSources();
    EXPECT_EQ(number("SIS03.State.0"), 1); // classic meters only

    // The objects are unchanged since the last call; the classic identity alone makes SIS03 go to
    // 0.
    meter(classic()).families().deactivateUnusedSignalSources();
    EXPECT_EQ(number("SIS01.State.0"), 1);
    EXPECT_EQ(number("SIS02.State.0"), 1);
    EXPECT_EQ(number("SIS03.State.0"), 0);
}

// ---- the catalogue fields of a stored description

TEST_F(FamiliesTest, CatalogueFieldsOfASecondGenerationMeter)
{
    // A fresh description replaces the one of the fixture, so the expected texts come from its own
    // objects and not from earlier edits.
    dd = makeMeter(true);
    dd->updateCatalogueFields();
    EXPECT_EQ(dd->getCatalogueType(), 0);
    EXPECT_EQ(dd->getSoftwareText(), "P05");
    EXPECT_EQ(dd->getFamilyIndex(), 3);
    EXPECT_EQ(dd->getCountryCode(), 49);
    EXPECT_EQ(dd->getCuSoftwareText(), "");
    EXPECT_FALSE(dd->getMeterTypeText().IsEmpty());
    EXPECT_EQ(dd->getMeterTypeText(), helper().fields().getMeterTypeName());
    EXPECT_EQ(dd->getVoltageText(), "230 V");
    EXPECT_EQ(dd->getCurrentText(), "5 A");
    EXPECT_EQ(dd->getFacePlateText(), "");
    EXPECT_EQ(dd->getLabelText(), "");

    // An article of a communication unit is listed by the unit's version.
    dd->setArticle(true);
    setText("CFG01.MeterConfiguration.0", textWith('B'));
    setText("CFG02.SoftwareVersion.0", "D72");
    setText("CFG02.DefValTypeOnFacePlate.0", "E40  ");
    setText("PIS01.String.0.21", "Label");
    setNumber("DMM01.ArticleDefinition.0", 1);
    // The texts were written straight into the objects, so the helper is refreshed before the
    // catalogue fields are derived from it.
    dd->refreshHelper();
    dd->updateCatalogueFields();
    EXPECT_EQ(dd->getCatalogueType(), 1);
    EXPECT_EQ(dd->getSoftwareText(), "");
    EXPECT_EQ(dd->getCuSoftwareText(), "D72");
    EXPECT_EQ(dd->getFamilyIndex(), 10);
    EXPECT_EQ(dd->getMeterTypeText(), "");
    EXPECT_EQ(dd->getVoltageText(), "");
    EXPECT_EQ(dd->getCurrentText(), "");
    // The trailing blanks of "E40  " are removed before the text is stored.
    EXPECT_EQ(dd->getFacePlateText(), "E40");
    EXPECT_EQ(dd->getLabelText(), "Label");
}

// Pair meters hold voltage and current in hundredths, and the text always shows two decimals here:
// 23000 becomes "230.00 V".
TEST_F(FamiliesTest, CatalogueFieldsOfTheQjAndBelmoraFamilies)
{
    struct Case {
        std::int64_t nominal;
        const char* voltage;
    };
    meter(pair());
    setNumber("PRV01.SecondaryCurrent.0", 500);
    // The small values test the zero padding: 5 must become "0.05 V" and not "0.5 V". The current
    // stays the same through the loop, as it comes from another object.
    for (const Case& c : {Case{23000, "230.00 V"}, Case{50, "0.50 V"}, Case{5, "0.05 V"}}) {
        setNumber("CFG01.NominalVoltage.0", c.nominal);
        dd->updateCatalogueFields();
        EXPECT_EQ(dd->getFamilyIndex(), 2);
        EXPECT_EQ(dd->getVoltageText(), c.voltage) << c.nominal;
        EXPECT_EQ(dd->getCurrentText(), "5.00 A");
    }
    setNumber("PRV01.SecondaryCurrent.0", 5);
    dd->updateCatalogueFields();
    EXPECT_EQ(dd->getCurrentText(), "0.05 A");

    meter(familyT());
    setNumber("CFG01.NominalVoltage.0", 230);
    dd->updateCatalogueFields();
    EXPECT_EQ(dd->getFamilyIndex(), 9);
    // For the T family the voltage text stays empty although the object holds 230.
    EXPECT_EQ(dd->getVoltageText(), "");
}

// This description gives no family by itself, so the result is -1 until the registry names its
// model. The entry for family 8 is a list split at semicolons, and "Mini" is found as its second
// item.
TEST_F(FirstGenerationTest, TheLogicalModelNamesTheCatalogueFamily)
{
    auto dd = makeMini();
    dd->updateCatalogueFields();
    EXPECT_EQ(dd->getFamilyIndex(), -1);
    EXPECT_EQ(dd->getSoftwareText(), "");

    // Configured model names: one of family code 6, several of code 8.
    CAppRegistry().writeString("MeterType", "Family8Models", "NVA100;Mini");
    dd->updateCatalogueFields();
    EXPECT_EQ(dd->getFamilyIndex(), 8);
    EXPECT_EQ(dd->getSoftwareText(), "Axx");
    // The model now stands in both entries and the result is 6, so the single name of family 6
    // takes precedence over the list of family 8.
    CAppRegistry().writeString("MeterType", "Family6Model", "Mini");
    dd->updateCatalogueFields();
    EXPECT_EQ(dd->getFamilyIndex(), 6);
    EXPECT_EQ(dd->getSoftwareText(), "");
}

TEST_F(FirstGenerationTest, CatalogueFieldsFromTheFirstGenerationObjects)
{
    copyFixture("Gen1.lmo");
    DeviceDescription dd;
    ASSERT_TRUE(dd.createFromLogicalModel("Gen1", false)) << dd.getErrorText().GetString();
    // A wrong path or another value type makes the cast give null. The ASSERT then leaves only
    // this lambda: the failure is recorded and the test goes on with the next step.
    const auto setNumber = [&dd](const char* path, std::int64_t value) {
        auto* part = dynamic_cast<MorivaNumValue*>(dd.findPart(path));
        ASSERT_NE(part, nullptr) << path;
        part->setValue64(value);
    };
    // Texts are stored in two value types, so the visible string is tried first and the octet
    // string second. The octets are built without the closing zero of the C string.
    const auto setText = [&dd](const char* path, const char* value) {
        if (auto* text = dynamic_cast<MorivaVisibleString*>(dd.findPart(path)))
            text->setValue(value);
        else if (auto* octets = dynamic_cast<MorivaOctetString*>(dd.findPart(path)))
            octets->setValue(ByteArray(value, value + std::strlen(value)));
        else
            FAIL() << path;
    };
    setNumber("ArticleSpecification.ArticleDefinition.0", 0);
    setNumber("LogicalRubbish.Enums.0.23", 12); // the classic generation B20
    setNumber("LogicalRubbish.Enums.0.70", 3);  // the unit's generation D43
    setText("LogicalRubbish.VisibleStrings.0.69", "E40  ");
    setText("LogicalRubbish.VisibleStrings.0.5", "Label 5");
    // The octets name B14 while enumeration 23 stands for B20. The result "B20" below shows that
    // the enumeration has priority.
    setText("NonDSW_NonMeterParameter1.octet_list.0.29", "B14");
    setText("Inscriptions.MeterType.0", "NMD410");
    setText("AdditionalLabel4.LabelID.0", "LBL4");

    dd.updateCatalogueFields();
    EXPECT_EQ(dd.getSoftwareText(), "B20");
    EXPECT_EQ(dd.getCuSoftwareText(), "D43");
    EXPECT_EQ(dd.getFamilyIndex(), 0);
    EXPECT_EQ(dd.getMeterTypeText(), "NMD410");
    EXPECT_EQ(dd.getFacePlateText(), "E40");
    EXPECT_EQ(dd.getLabelText(), "LBL4");
    EXPECT_EQ(dd.getVoltageText(), "");

    // Family code 6 takes its label from the texts; an article of kind 1
    // is a communication unit and lists no meter type.
    CAppRegistry().writeString("MeterType", "Family6Model", "Gen1");
    setNumber("ArticleSpecification.ArticleDefinition.0", 1);
    dd.updateCatalogueFields();
    EXPECT_EQ(dd.getLabelText(), "Label 5");
    EXPECT_EQ(dd.getFamilyIndex(), 6);
    EXPECT_EQ(dd.getMeterTypeText(), "");
    // The octets still hold "B14" at this point, yet they do not replace an entry that the
    // family's list lacks.
    EXPECT_EQ(dd.getSoftwareText(), ""); // no F/G generation 12

    // Without the firmware entry the octets name the software.
    DeviceDescription older;
    ASSERT_TRUE(older.createFromLogicalModel("Gen1", false));
    auto* octets = dynamic_cast<MorivaOctetString*>(older.findPart("NonDSW_NonMeterParameter1.octet_list.0.29"));
    ASSERT_NE(octets, nullptr);
    octets->setValue({'B', '1', '4'});
    // The entry still names "Gen1" from the step above. It has to be emptied, or this description
    // would be family 6 again and not take family 0 from "B14".
    CAppRegistry().writeString("MeterType", "Family6Model", "");
    older.updateCatalogueFields();
    EXPECT_EQ(older.getSoftwareText(), "B14");
    EXPECT_EQ(older.getFamilyIndex(), 0);
}

} // namespace
