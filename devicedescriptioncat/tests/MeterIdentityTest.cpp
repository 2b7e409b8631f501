#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/StringList.h"

#include "devicedescriptioncat/DD_CUConfigAnalyzer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace {

using MeterIdentityTest = MeterTypeTest;
// Descriptions of the device-description tests' own small meter.
using MiniMeterTest = DDTest;
using Query = bool (DD_Helper::*)() const;

std::vector<bool> familyFlags(const DD_Helper& h)
{
    return {h.isClassicFamily(), h.hasUserConfiguration(), h.isFamilyI(),
            h.isFamilyPQR(),     h.isFamilyT(),            h.isFamilyM()};
}

TEST_F(MeterIdentityTest, TheDesignationsFirstLetterChoosesTheFamilyUnlessAUserConfigurationIsThere)
{
    struct Case {
        const char* designation;
        const char* user;
        MeterFamily family;
    };
    const Case cases[] = {
        {"0F3", "", MeterFamily::FamilyT},    {"T2M", "", MeterFamily::FamilyT},
        {"IPM", "", MeterFamily::FamilyI},    {"MXM", "", MeterFamily::FamilyM},
        {"P3A", "", MeterFamily::FamilyPQR},  {"Q3A", "", MeterFamily::FamilyPQR},
        {"R3A", "", MeterFamily::FamilyPQR},  {"Z", "", MeterFamily::Classic},
        {"B2M", "", MeterFamily::Classic},    {"T2M", "7", MeterFamily::ConfigurationPair},
    };
    for (const Case& c : cases) {
        DD_Helper& h = meter({c.designation, "X01", c.user});
        EXPECT_EQ(h.getMeterFamily(), c.family) << c.designation << "/" << c.user;
        const std::vector<bool> flags = familyFlags(h);
        EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1) << c.designation;
    }
}

TEST_F(MeterIdentityTest, WithoutIdentityPartsNothingIsKnown)
{
    DeviceDescription empty;
    DD_Helper h(&empty, true);
    EXPECT_EQ(h.getMeterFamily(), MeterFamily::None);
    EXPECT_EQ(h.getTypeDesignation(), "HabIchNicht");
    EXPECT_EQ(h.getSoftwareVersion(), "");
    EXPECT_EQ(h.getCuConfigurationId(), "");
    for (Query q : {&DD_Helper::hasDemand, &DD_Helper::hasTou, &DD_Helper::hasStoredValues,
                    &DD_Helper::hasInstantaneousValues, &DD_Helper::hasDemandMonitoring, &DD_Helper::hasControlTable,
                    &DD_Helper::hasPrimaryValues, &DD_Helper::hasReactive, &DD_Helper::hasRcr,
                    &DD_Helper::hasPowerFactor, &DD_Helper::hasUserConfigR17})
        EXPECT_FALSE((h.*q)());
    // "HabIchNicht" stands for the designation, so the classification finds
    // the classic family.
    h.classifyFamily(true);
    EXPECT_TRUE(h.isClassicFamily());

    // A first-generation description is classic whatever its designation.
    meter(familyPQR());
    dd->getHelper()->classifyFamily(false);
    EXPECT_TRUE(helper().isClassicFamily());
}

TEST_F(MiniMeterTest, ThePairNeedsAllThreeConfigurationParts)
{
    // The test meter's configuration object has no transmitting contacts and
    // no user configuration: the designation decides.
    auto mini = makeMini();
    static_cast<MorivaVisibleString*>(mini->findPart("CFG01.MeterConfiguration.0"))->setValue("Q3A40");
    DD_Helper h(mini.get(), true);
    EXPECT_TRUE(h.isFamilyPQR());
    EXPECT_FALSE(h.hasUserConfiguration());
    EXPECT_EQ(h.fields().getUserConfiguration(), "");
}

TEST_F(MeterIdentityTest, GroupsAndIndexes)
{
    ObjectGroup* registers = helper().getObjectGroup("ert");
    ASSERT_NE(registers, nullptr);
    EXPECT_EQ(registers->getObjectNames(false), "ERT01,ERT02,ERT03,ERT04,ERT15,ERT16,ERT09,ERT10");
    EXPECT_EQ(helper().getObjectGroup("ER"), nullptr);
    EXPECT_EQ(helper().getObjectGroup("ERTX"), nullptr);
    EXPECT_EQ(helper().getObjectGroup("XYZ"), nullptr);

    struct Case {
        const char* name;
        int index;
    };
    for (const Case& c : {Case{"CAD12", 12}, Case{"CAD12-SV", 12}, Case{"CAD", -1}, Case{"CA", -1},
                          Case{"CAD300", 44}, Case{"CADX1", 0}})
        EXPECT_EQ(DD_Helper::getObjectIndex(c.name), c.index) << c.name;

    const CString list = helper().getObjectIndexList();
    EXPECT_EQ(list.Left(5), "|1|2|");
    EXPECT_EQ(list.Right(7), "|98|99|");
    EXPECT_LT(list.Find("|0|"), 0);
    EXPECT_LT(list.Find("|100|"), 0);
    EXPECT_EQ(StringList(list, "|", true).getCount(), 99);
}

// Which family has which basic feature, and the character that tells.
TEST_F(MeterIdentityTest, BasicFeaturesByFamily)
{
    struct Row {
        const char* what;
        Identity meter;
        Query query;
        bool expected;
    };
    const std::string short17(17, 'x');
    const Row rows[] = {
        {"classic demand: 'P' at 6", classic({{6, 'P'}}), &DD_Helper::hasDemand, true},
        {"I demand", familyI({{6, 'P'}}), &DD_Helper::hasDemand, true},
        {"P/Q/R demand", familyPQR({{6, 'P'}}), &DD_Helper::hasDemand, true},
        {"pair demand unless 'p' at 17", pair({{17, 'x'}}), &DD_Helper::hasDemand, true},
        {"pair without demand", pair({{17, 'p'}}), &DD_Helper::hasDemand, false},
        {"pair demand needs 18 characters", {"QJRM0205", "H03", short17}, &DD_Helper::hasDemand, false},
        {"T never has demand", familyT({{6, 'P'}}), &DD_Helper::hasDemand, false},
        {"M never has demand", familyM({{6, 'P'}}), &DD_Helper::hasDemand, false},

        {"classic TOU: 'T' at 7", classic({{7, 'T'}}), &DD_Helper::hasTou, true},
        {"classic TOU: 'X' at 7", classic({{7, 'X'}}), &DD_Helper::hasTou, true},
        {"classic: 'Z' is no TOU", classic({{7, 'Z'}}), &DD_Helper::hasTou, false},
        {"I TOU: 'Z' at 7", familyI({{7, 'Z'}}), &DD_Helper::hasTou, true},
        {"P/Q/R TOU: 'X' at 7", familyPQR({{7, 'X'}}), &DD_Helper::hasTou, true},
        {"pair TOU: 'T' at 11", pair({{11, 'T'}}), &DD_Helper::hasTou, true},
        {"T always has TOU", familyT(), &DD_Helper::hasTou, true},
        {"M has no TOU", familyM({{7, 'T'}}), &DD_Helper::hasTou, false},

        {"classic stored values: 'S' at 8", classic({{8, 'S'}}), &DD_Helper::hasStoredValues, true},
        {"pair stored values: 'P' at 3", pair({{3, 'P'}}), &DD_Helper::hasStoredValues, true},
        {"T has no stored values", familyT({{8, 'S'}}), &DD_Helper::hasStoredValues, false},

        {"classic instantaneous: 'D' at 11", classic({{11, 'D'}}), &DD_Helper::hasInstantaneousValues, true},
        {"I has no instantaneous", familyI({{11, 'D'}}), &DD_Helper::hasInstantaneousValues, false},
        {"P/Q/R instantaneous", familyPQR({{11, 'D'}}), &DD_Helper::hasInstantaneousValues, true},
        {"pair instantaneous: 'D' at 5", pair({{5, 'D'}}), &DD_Helper::hasInstantaneousValues, true},
        {"T always instantaneous", familyT(), &DD_Helper::hasInstantaneousValues, true},

        {"classic demand monitoring: 'M' at 10", classic({{10, 'M'}}), &DD_Helper::hasDemandMonitoring, true},
        {"I has no demand monitoring", familyI({{10, 'M'}}), &DD_Helper::hasDemandMonitoring, false},
        {"P/Q/R demand monitoring", familyPQR({{10, 'M'}}), &DD_Helper::hasDemandMonitoring, true},

        {"classic control table: 'C' at 9", classic({{9, 'C'}}), &DD_Helper::hasControlTable, true},
        {"pair control table: 'C' at 2", pair({{2, 'C'}}), &DD_Helper::hasControlTable, true},
        {"T control table", familyT(), &DD_Helper::hasControlTable, true},
        {"T control table not on a T?0 version", familyT({}, "T20"), &DD_Helper::hasControlTable, false},

        {"classic primary values: '4' at 3", classic({{3, '4'}}), &DD_Helper::hasPrimaryValues, true},
        {"classic primary values: '5' at 3", classic({{3, '5'}}), &DD_Helper::hasPrimaryValues, true},
        {"I primary values: '2' at 3", familyI({{3, '2'}}), &DD_Helper::hasPrimaryValues, true},
        {"I: '4' is none", familyI({{3, '4'}}), &DD_Helper::hasPrimaryValues, false},
        {"P/Q/R: '5' is none", familyPQR({{3, '5'}}), &DD_Helper::hasPrimaryValues, false},
        {"pair primary values unless 'E' at 10", pair(), &DD_Helper::hasPrimaryValues, true},
        {"pair without primary values", pair({}, "H03", "QJRM020500E"), &DD_Helper::hasPrimaryValues, false},
        {"pair: a designation of 10 characters", pair({}, "H03", "QJRM020500"), &DD_Helper::hasPrimaryValues,
         false},

        {"classic reactive: 'C' at 5", classic({{5, 'C'}}), &DD_Helper::hasReactive, true},
        {"I is never reactive", familyI({{5, 'C'}}), &DD_Helper::hasReactive, false},
        {"pair is always reactive", pair(), &DD_Helper::hasReactive, true},

        {"classic RCR: '3' at 16", classic({{16, '3'}}), &DD_Helper::hasRcr, true},
        {"I RCR", familyI({{16, '3'}}), &DD_Helper::hasRcr, true},
        {"P/Q/R has no RCR", familyPQR({{16, '3'}}), &DD_Helper::hasRcr, false},

        {"classic power factor: 'O' at 12", classic({{12, 'O'}}), &DD_Helper::hasPowerFactor, true},
        {"P/Q/R power factor", familyPQR({{12, 'O'}}), &DD_Helper::hasPowerFactor, true},
        {"P/Q/R computing reactive energy has none", familyPQR({{12, 'O'}, {43, 'R'}}, "P06"),
         &DD_Helper::hasPowerFactor, false},
        {"pair power factor: 'P' at 17", pair({{17, 'P'}}), &DD_Helper::hasPowerFactor, true},
        {"I has no power factor", familyI({{12, 'O'}}), &DD_Helper::hasPowerFactor, false},

        {"pair: 'R' at 17", pair({{17, 'R'}}), &DD_Helper::hasUserConfigR17, true},
        {"classic never", classic({{17, 'R'}}), &DD_Helper::hasUserConfigR17, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ((meter(row.meter).*row.query)(), row.expected) << row.what;

    DD_Helper& m = meter(familyM({{3, '4'}, {5, 'C'}, {6, 'P'}, {7, 'T'}, {8, 'S'}, {9, 'C'}, {10, 'M'}, {11, 'D'}}));
    for (Query q : {&DD_Helper::hasDemand, &DD_Helper::hasTou, &DD_Helper::hasStoredValues,
                    &DD_Helper::hasInstantaneousValues, &DD_Helper::hasDemandMonitoring, &DD_Helper::hasControlTable,
                    &DD_Helper::hasPrimaryValues, &DD_Helper::hasReactive})
        EXPECT_FALSE((m.*q)());
}

TEST_F(MeterIdentityTest, DesignationDigits14And15)
{
    DD_Helper& h = meter(classic({{14, '7'}, {15, 'x'}}));
    EXPECT_EQ(h.getDesignationDigit14(), 7);
    EXPECT_EQ(h.getDesignationDigit15(), 0);
    meter({"B23456789012345", "B20", ""});
    EXPECT_EQ(helper().getDesignationDigit14(), 5);
    EXPECT_EQ(helper().getDesignationDigit15(), 0);
}

// ---- the communication unit's configuration

class CuConfigurationTest : public MeterTypeTest {
protected:
    void SetUp() override
    {
        MeterTypeTest::SetUp();
        setText("CFG02.ConfigurationId.0", "D2R1MDT");
        setText("CFG02.SoftwareVersion.0", "D72");
        setText("CFG02.DefValTypeOnFacePlate.0", "CUG2 modem");
        setNumber("CFG02.HardwareId.0", 19);
        setNumber("CFG02.FirmwareVersion.0", 11);
        setNumber("CFG02.CommunicationProtocols.0", 3);
        // A classic article of kind 1 carries a CU.
        setNumber("DMM01.ArticleDefinition.0", 1);
        meter(classic());
    }
    DD_CUConfigAnalyzer& analyzer()
    {
        DD_CUConfigAnalyzer* found = helper().getCuConfigAnalyzer();
        EXPECT_NE(found, nullptr);
        return *found;
    }
};

TEST_F(CuConfigurationTest, TheAnalyserReadsTheSixParts)
{
    DD_CUConfigAnalyzer& cu = analyzer();
    EXPECT_TRUE(cu.getCuState());
    EXPECT_EQ(cu.getConfigurationId(), "D2R1MDT");
    EXPECT_EQ(cu.getFacePlateType(), "CUG2 modem");
    EXPECT_EQ(cu.getHardwareIdValue(), 19);
    EXPECT_EQ(cu.getFirmwareVersion(), 11);
    EXPECT_TRUE(cu.hasCommunicationProtocols());
    EXPECT_TRUE(cu.isHardwareId19());
    EXPECT_FALSE(cu.isHardwareId30());
    EXPECT_TRUE(cu.isConfigIdM4());
    EXPECT_TRUE(cu.isConfigIdD5());
    EXPECT_TRUE(cu.isConfigIdT6(-1));
    EXPECT_TRUE(cu.isConfigIdT6(1));
    EXPECT_FALSE(cu.isConfigIdT6(0));
    EXPECT_TRUE(helper().isCuConfigD());
    EXPECT_TRUE(helper().configuration().isCuTypeT());
    EXPECT_TRUE(helper().configuration().isCuConfigT6());
    EXPECT_EQ(helper().getCuConfigurationId(), "D2R1MDT");
    EXPECT_EQ(helper().families().getCuType(), "CUG2 modem");
    EXPECT_EQ(helper().families().getCuHardwareId(), 19);
}

TEST_F(CuConfigurationTest, VersionLinesOfTheUnit)
{
    struct Case {
        const char* own;
        const char* required;
        bool exact;
        bool expected;
    };
    const Case cases[] = {
        {"D25", "D20", false, true},  {"D91", "D20", false, false}, {"D95", "D92", false, true},
        {"D91", "D92", false, false}, {"D19", "D20", false, false}, {"D20", "D20", true, true},
        {"D25", "D20", true, false},  {"D2", "D20", false, false},  {"D25", "E20", false, false},
        {"d25", "D20", false, false},
    };
    for (const Case& c : cases) {
        setText("CFG02.SoftwareVersion.0", c.own);
        EXPECT_EQ(analyzer().isCuVersionD(c.required, c.exact), c.expected) << c.own << " " << c.required;
    }
}

TEST_F(CuConfigurationTest, KindsByHardwareId)
{
    struct Case {
        int id;
        int table1;
        int table2;
        bool inGroup;
    };
    const Case cases[] = {
        {0, 1, 7, false},  {1, 1, 7, false}, {2, 0, 0, false}, {3, 0, 7, false},  {5, 1, 2, false},
        {9, 3, 2, true},   {10, 3, 0, true}, {11, 0, 0, false}, {13, 4, 2, true},  {15, 4, 1, true},
        {17, 4, 1, true},  {19, 5, 0, false}, {22, 4, 8, true},  {23, 4, 9, true},  {24, 3, 0, true},
        {25, 0, 8, true},  {26, 0, 9, true},  {28, 6, 8, false}, {29, 6, 9, false}, {30, 2, 2, false},
        {31, 0, 0, false}, {33, 4, 8, true},  {37, 4, 9, true},  {38, 0, 2, false}, {39, 1, 2, false},
        {40, 10, 2, false}, {41, 0, 0, false}, {-1, 0, 0, false},
    };
    for (const Case& c : cases) {
        setNumber("CFG02.HardwareId.0", c.id);
        EXPECT_EQ(analyzer().getCuKind(1), c.table1) << c.id;
        EXPECT_EQ(analyzer().getCuKind(2), c.table2) << c.id;
        EXPECT_EQ(analyzer().isHardwareIdInGroup(), c.inGroup) << c.id;
    }
    EXPECT_EQ(analyzer().getCuKind(3), 0);
}

TEST_F(CuConfigurationTest, WithoutACuEveryAnswerIsThatOfMissingParts)
{
    // The article now names a base meter: the analyser hears of it and
    // drops its parts.
    DD_CUConfigAnalyzer& cu = analyzer();
    setNumber("DMM01.ArticleDefinition.0", 0);
    EXPECT_FALSE(cu.getCuState());
    EXPECT_EQ(cu.getConfigurationId(), "");
    EXPECT_EQ(cu.getFacePlateType(), "");
    EXPECT_EQ(cu.getHardwareIdValue(), 0);
    EXPECT_EQ(cu.getFirmwareVersion(), -1);
    EXPECT_FALSE(cu.hasCommunicationProtocols());
    EXPECT_EQ(cu.getCuKind(1), 1);
    EXPECT_EQ(cu.getCuKind(2), 7);
    EXPECT_FALSE(cu.isCuVersionD("D20", false));

    setNumber("DMM01.ArticleDefinition.0", 2);
    EXPECT_TRUE(cu.getCuState());
    EXPECT_EQ(cu.getConfigurationId(), "D2R1MDT");
}

TEST_F(CuConfigurationTest, ASubjectIsWatchedOnlyWhenOneIsGiven)
{
    // No subject: nothing to attach to, and article changes go unheard.
    DD_CUConfigAnalyzer detached(&helper(), nullptr, false);
    EXPECT_EQ(detached.getSubjectCount(), 0);
    setNumber("DMM01.ArticleDefinition.0", 0);
    EXPECT_TRUE(detached.getCuState());
    EXPECT_EQ(detached.getConfigurationId(), "D2R1MDT");

    auto* article = dynamic_cast<MorivaNumValue*>(dd->findPart("DMM01.ArticleDefinition.0"));
    DD_CUConfigAnalyzer notAttached(&helper(), article, true);
    EXPECT_EQ(notAttached.getSubjectCount(), 0);
    DD_CUConfigAnalyzer attached(&helper(), article, false);
    EXPECT_EQ(attached.getSubjectCount(), 1);
    EXPECT_FALSE(attached.getCuState());

    DD_CUConfigAnalyzer withoutHelper(nullptr, nullptr, false);
    EXPECT_EQ(withoutHelper.getConfigurationId(), "");
}

TEST_F(MiniMeterTest, FirstGenerationDescriptionsHaveNoAnalyser)
{
    auto mini = makeMini();
    DD_Helper h(mini.get(), false);
    EXPECT_EQ(h.getCuConfigAnalyzer(), nullptr);
    EXPECT_FALSE(h.isCuConfigD());
    EXPECT_EQ(h.families().getCuType(), "");
    EXPECT_EQ(h.families().getCuHardwareId(), 0);
}

} // namespace
