#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "lpmconvertercat/converters/SETConv.h"
#include "lpmconvertercat/framework/ConverterGroupTable.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "lpmconvertercat/framework/FP_Group.h"
#include "lpmconvertercat/strategies/AccessKeywordTable.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace {

using DefinitionTest = ConverterTest;

bool accessKeywordsBuilt()
{
    MorivaConvInfo info;
    std::unique_ptr<ElementAccessStrategy> probe(createAccessStrategy("CONST:1", info, true));
    return probe != nullptr;
}

TEST_F(DefinitionTest, GroupOptionsGiveGroupPhaseAndTransferOption)
{
    struct Case {
        const char* token;
        bool restricted;
        bool ok;
        const char* group;
        int phase;
        int option;
    };
    const std::vector<Case> cases{
        {"FP_A2_10", false, true, "A2", 10, 0},
        {"FP_A2_10_LoadOnly", false, true, "A2", 10, 4},
        {"FP_A2_10_LoadOnly", true, true, "A2", 10, 2},
        {"FP_A2_10_saveonly", false, true, "A2", 10, 3},
        {"FP_A2_10_SaveOnly", true, true, "A2", 10, 1},
        {"FP_A2_3_WriteAlways", false, true, "A2", 3, 5},
        {"FP_A2_3_WriteAlways", true, false, "A2", 3, 0},
        {"FP_A2", false, false, "", 0, 0},
        {"FP_A2_x", false, false, "A2", 0, 0},
        {"FP_A2_1_2_3", false, false, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        CString group;
        std::uint8_t phase = 9;
        std::uint8_t option = 9;
        EXPECT_EQ(MorivaConverter::parseGroupOption(c.token, group, phase, option, c.restricted), c.ok);
        if (c.ok) {
            EXPECT_EQ(group, c.group);
            EXPECT_EQ(phase, c.phase);
            EXPECT_EQ(option, c.option);
        }
    }
}

TEST_F(DefinitionTest, DefinitionsThatFailBeforeTheirCommandAreTraced)
{
    struct Case {
        const char* definition;
        const char* trace;
    };
    const std::vector<Case> cases{
        {" x SET CONST:1 vs. NUM:A.B.0", "couldn't get converter number out of this: x"},
        {" 3 set CONST:1 vs. NUM:A.B.0", "Not implemented converter: set"},
        {" 3 NoSuchConv CONST:1 vs. NUM:A.B.0", "Not implemented converter: NoSuchConv"},
        {" 3 SET FP_A CONST:1 vs. NUM:A.B.0", "MorivaConverter syntax error"},
    };
    DDConverterBase set;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        std::unique_ptr<MorivaConverter> converter(MorivaConverter::create(c.definition, &set, 4));
        EXPECT_EQ(converter, nullptr);
        EXPECT_TRUE(lines->has(c.trace));
    }
}

TEST_F(DefinitionTest, GroupTableDeclaresOnceAndKeepsTheOrderOfAdding)
{
    ConverterGroupTable table;
    EXPECT_FALSE(table.defineGroups("A|B#old|A"));
    EXPECT_TRUE(lines->has("ConverterGroupTable: Already a Group <A> defined"));
    EXPECT_TRUE(table.isDefined("b"));
    EXPECT_TRUE(table.isDefined("*"));
    EXPECT_FALSE(table.isDefined("old"));
    SETConv first;
    SETConv second;
    EXPECT_TRUE(table.addConverter("a", &first));
    EXPECT_TRUE(table.addConverter("A", &second));
    EXPECT_EQ(first.getGroupName(), "a");
    ASSERT_NE(table.getConverters("A"), nullptr);
    EXPECT_EQ(*table.getConverters("A"), (std::vector<MorivaConverter*>{&first, &second}));
    EXPECT_FALSE(table.addConverter("C", &first));
    EXPECT_EQ(table.getConverters("C"), nullptr);

    ConverterGroupTable star;
    EXPECT_FALSE(star.defineGroups("*"));
    EXPECT_TRUE(lines->has("ConverterGroupTable: Already a Group <*> defined"));
}

// Also for a file named by a path whose folder's name is no plain ASCII:
// the lines are counted in the file the name stands for.
TEST_F(DefinitionTest, BadLinesAreErrorThreeWithTheirLineNumbers)
{
    std::filesystem::create_directory(dataFolder + "Z\u00e4hler");
    for (const std::string& file : {std::string("Bad"), dataFolder + "Z\xe4hler/Bad"}) {
        SCOPED_TRACE(file);
        // The definitions ending on lines 7, 8 and 11 fail before their command.
        writeConverterFile(file == "Bad" ? "Bad.lpc" : "Z\u00e4hler/Bad.lpc",
                           "Begin_Additional_Declaration\r\nDEFINE_GROUPS \"A|B\"\r\nEnd_Additional_Declaration\r\n",
                           "x SET CONST:1 vs. NUM:A.B.0 end\r\n"
                           "2 NOSUCH CONST:1 vs. NUM:A.B.0 end\r\n"
                           "// a comment line\r\n"
                           "3 SET FP_A CONST:1\r\n vs. NUM:A.B.0 end\r\n"
                           "end end\r\n");
        DDConverter set;
        EXPECT_TRUE(set.readDefinitionFile(CString(file)));
        EXPECT_EQ(set.getErrorCode(), DDConverterBase::ERR_INSTANTIATE);
        EXPECT_EQ(set.getFailedCount(), 3u);
        const std::string detail = set.getDetailText().GetString();
        EXPECT_NE(detail.find("Line Number(s): 7,8,11"), std::string::npos) << detail;
        EXPECT_TRUE(set.getGroupTable().isDefined("B"));
        EXPECT_TRUE(lines->has("***** 3 converters failed to instanciate *****"));
    }
}

TEST_F(DefinitionTest, AMissingFileIsErrorTwo)
{
    DDConverter set;
    EXPECT_FALSE(set.readDefinitionFile("Missing"));
    EXPECT_EQ(set.getErrorCode(), DDConverterBase::ERR_LOAD_FILE);
    DDConverter unsafe;
    EXPECT_FALSE(unsafe.readDefinitionFile("../Missing"));
    EXPECT_EQ(unsafe.getErrorCode(), DDConverterBase::ERR_LOAD_FILE);
}

TEST_F(DefinitionTest, ASampleFileLoadsGroupsOptionsAvailabilityAndReportsItsBadLine)
{
    if (!accessKeywordsBuilt())
        GTEST_SKIP() << "the access keywords are not part of this build yet";
    writeConverterFile("Sample_Param21.lpc",
                       "Begin_Additional_Declaration\r\n"
                       "DEFINE_GROUPS \"A|B\"\r\n"
                       "FP_Group_Info \"A#|A1#B|B\"\r\n"
                       "End_Additional_Declaration\r\n",
                       "1 SET FP_A_3 CONST:1 vs. NUM:CFG01.Frequency.0 end\r\n"
                       "2 MULT FP_B_4_WriteOnly AVAILABLE_TAV CONST:2 ; CONST:3\r\n vs. NUM:CFG01.Frequency.0 end\r\n"
                       "3 SET CONST:1 vs. NUM:NOSUCH.Part.0 end\r\n"
                       "4 SET AVAILABLE$CFG01 CONST:4 vs. NUM:CFG01.Frequency.0 end\r\n");
    auto logical = makeCatalogueMeter();
    DDConverter set;
    set.setLogicalDescription(logical.get());
    EXPECT_TRUE(set.readFieldParamDefinition("Sample", "Param21", "", 0));
    ASSERT_NE(set.getPhysicalDescription(), nullptr);
    EXPECT_EQ(set.getErrorCode(), DDConverterBase::ERR_INSTANTIATE);
    const std::string detail = set.getDetailText().GetString();
    EXPECT_NE(detail.find("Line Number(s): 11"), std::string::npos) << detail;
    EXPECT_EQ(set.getFailedCount(), 1u);
    ASSERT_GE(set.getConverterCount(), 1);
    MorivaConverter& first = *set.getConverter(0);
    EXPECT_EQ(first.getGroupName(), "A");
    EXPECT_EQ(first.getInfo().getPhase(), 3);
    EXPECT_EQ(first.getInfo().getLineNumber(), 8);
    EXPECT_EQ(set.getFieldParamGroupText("A1"), "A1|B");
    // A failed update would replace the instantiation's error.
    set.updatePhysicalDD();
    EXPECT_EQ(set.getErrorCode(), DDConverterBase::ERR_INSTANTIATE) << set.getDetailText().GetString();
    auto* frequency = dynamic_cast<MorivaNumValue*>(set.getPhysicalDescription()->findPart("CFG01.Frequency.0"));
    ASSERT_NE(frequency, nullptr);
    EXPECT_NE(frequency->getValue64(), 0);
    EXPECT_TRUE(frequency->isTouched());
}

TEST_F(DefinitionTest, AvailabilityFollowsTheFeaturesOfTheMeter)
{
    auto logical = makeCatalogueMeter();
    DD_Helper* helper = logical->getHelper();
    MorivaConvInfo info;
    info.setNumber(5);
    EXPECT_TRUE(DDConverterBase::isAvailable("", helper, &info, nullptr));
    EXPECT_TRUE(DDConverterBase::isAvailable("SomethingElse", helper, &info, nullptr));
    const bool esp24 = helper->getDesignationDigit14() == 2 && helper->getDesignationDigit15() == 4;
    EXPECT_EQ(DDConverterBase::isAvailable("TavESP24", helper, &info, nullptr), esp24);
    EXPECT_EQ(DDConverterBase::isAvailable("tavnotesp24", helper, &info, nullptr), !esp24);
    EXPECT_EQ(DDConverterBase::isAvailable("LoadProfile", helper, &info, nullptr),
              helper->designation().hasLoadProfile());
    EXPECT_EQ(DDConverterBase::isAvailable("$CFG01", helper, &info, nullptr),
              helper->objects().isObjectAvailable("CFG01"));
    if (!esp24) {
        EXPECT_TRUE(lines->has("AVAILABLE: Converter 5 not instanciated"));
    }
}

} // namespace
