// Logical names read for display: parsing (hex and OBIS text), the OBIS
// text, units, scalers, the setters, and the descriptions built from the
// program's string table.
#include <gtest/gtest.h>

#include <string>

#include "dlms/types/LogicalNameAnalyser.h"
#include "platform/StringTable.h"

namespace {

// Opens the groups for the tests that check the side effects on them.
class InspectedAnalyser : public LogicalNameAnalyser {
public:
    using LogicalNameAnalyser::LogicalNameAnalyser;
    int c() const { return groupC; }
    int d() const { return groupD; }
};

const StringTable& programTexts()
{
    static const StringTable table = [] {
        StringTable t;
        CString error;
        const std::string path = std::string(QUORLA_SOURCE_DIR) + "/resources/quorla/strings.txt";
        EXPECT_TRUE(t.load(path.c_str(), &error)) << error.GetString();
        return t;
    }();
    return table;
}

HMODULE programModule()
{
    return const_cast<StringTable*>(&programTexts());
}

TEST(LogicalNameAnalyser, ParsesHexObisAndOctets)
{
    const struct {
        const char* text;
        const char* held;
        bool valid;
    } cases[] = {
        {"0100010800FF", "0100010800FF", true},
        {"1-0:2.8.1*255", "0100020801FF", true},
        {"1.8.0", "0101010800FF", true},
        {"0-0:C.1.0*255", "0000600100FF", true},
        {"0-0:F.F.0", "0000610000FF", true}, // letters stand for C only
        {"1-0:1.8", "01000108FFFF", true},
        {"1-0:1.8.1", "0100010801FF", true},
        {"0-1:24.2.1*255", "0001180201FF", true},
        // Another length stays as it is, unparsed.
        {"0100", "0100", false},
        {"", "", false},
        {"0100010800FF00", "0100010800FF00", false},
    };
    for (const auto& c : cases) {
        const LogicalNameAnalyser analyser{CString(c.text)};
        EXPECT_EQ(analyser.getLogicalName(), c.held) << c.text;
        EXPECT_EQ(analyser.isValid(), c.valid) << c.text;
    }

    EXPECT_EQ(LogicalNameAnalyser().getLogicalName(), "0101010800FF");
    EXPECT_EQ(LogicalNameAnalyser(ByteArray{1, 0, 1, 8, 0, 255}).getLogicalName(), "0100010800FF");
    EXPECT_FALSE(LogicalNameAnalyser(ByteArray{1, 0, 1, 8, 0}).isValid());
    EXPECT_FALSE(LogicalNameAnalyser(ByteArray{}).isValid());

    const LogicalNameAnalyser original{CString("0100020801FF")};
    EXPECT_EQ(LogicalNameAnalyser(original).getLogicalName(), "0100020801FF");
}

TEST(LogicalNameAnalyser, RejectsCharactersThatAreNotUpperHex)
{
    LogicalNameAnalyser analyser;
    EXPECT_FALSE(analyser.setLogicalName("010001080a0f"));
    EXPECT_EQ(analyser.getLogicalName(), "010001080000");
    EXPECT_EQ(analyser.getObisText(), "1-0:1.8.0*0");

    EXPECT_TRUE(analyser.setLogicalName("0100010800FF"));
    // Another length changes nothing.
    EXPECT_FALSE(analyser.setLogicalName("0100"));
    EXPECT_FALSE(analyser.setLogicalName("0100010800FF0"));
    EXPECT_EQ(analyser.getLogicalName(), "0100010800FF");
    // A zero octet inside a pasted text is one more wrong character.
    EXPECT_FALSE(analyser.setLogicalName(CString("01\0" "001080", 9) + "0FF"));
    EXPECT_EQ(analyser.getLogicalName(), "0100010800FF");

    LogicalNameAnalyser copy;
    EXPECT_TRUE(copy.assign(analyser));
    EXPECT_EQ(copy.getLogicalName(), analyser.getLogicalName());
}

TEST(LogicalNameAnalyser, GroupAccessOnValidAndInvalidNames)
{
    LogicalNameAnalyser analyser{CString("0102030405FF")};
    EXPECT_EQ(analyser.getB(), 2);
    EXPECT_EQ(analyser.getE(), 5);

    const LogicalNameAnalyser shortName{CString("0107")};
    EXPECT_EQ(shortName.getB(), 7);
    EXPECT_EQ(shortName.getE(), 255);
    EXPECT_EQ(LogicalNameAnalyser(CString("01")).getB(), 0);
    EXPECT_EQ(LogicalNameAnalyser(CString("0x07")).getB(), 0);

    analyser.setB(9);
    analyser.setE(0x10);
    EXPECT_EQ(analyser.getLogicalName(), "0109030410FF");

    LogicalNameAnalyser invalid{CString("0100")};
    invalid.setB(1);
    invalid.setE(1);
    EXPECT_EQ(invalid.getLogicalName(), "0100");
    EXPECT_FALSE(invalid.setMeasurementCode(8));
    EXPECT_FALSE(invalid.setCFromBlock(0, 1));
}

TEST(LogicalNameAnalyser, MeasurementCodesAndBlocks)
{
    LogicalNameAnalyser analyser{CString("0000000000FF")};
    EXPECT_TRUE(analyser.setMeasurementCode(8));
    EXPECT_EQ(analyser.getLogicalName(), "0100000800FF");
    EXPECT_TRUE(analyser.setMeasurementCode(105));
    EXPECT_EQ(analyser.getLogicalName(), "0000050000FF");
    for (int code : {-1, 36, 99, 143, 1000}) {
        EXPECT_FALSE(analyser.setMeasurementCode(code)) << code;
        EXPECT_EQ(analyser.getLogicalName(), "0000050000FF") << code;
    }

    const struct {
        int block;
        int index;
        bool ok;
        const char* held;
    } blocks[] = {
        {0, 99, true, "0000630000FF"}, {4, 7, true, "0000070000FF"},  {1, 20, true, "0000280000FF"},
        {3, 1, true, "00003D0000FF"},  {2, 21, false, "0000050000FF"}, {5, 0, false, "0000050000FF"},
        {0, 100, false, "0000050000FF"}, {-1, 0, false, "0000050000FF"}, {0, -1, false, "0000050000FF"},
    };
    for (const auto& b : blocks) {
        LogicalNameAnalyser a{CString("0000050000FF")};
        EXPECT_EQ(a.setCFromBlock(b.block, b.index), b.ok) << b.block << "/" << b.index;
        EXPECT_EQ(a.getLogicalName(), b.held) << b.block << "/" << b.index;
    }

    // A quantity code with block and index: C from the block, E and B set.
    LogicalNameAnalyser codes{CString("0100010800FF")};
    EXPECT_TRUE(codes.setCodes(120, 3, 2, 1, 5));
    EXPECT_EQ(codes.getLogicalName(), "0002190003FF");
    EXPECT_FALSE(codes.setCodes(101, 1, 0, 2, 30));
    EXPECT_EQ(codes.getLogicalName(), "0000010001FF");
    // A bad code still sets E and B.
    EXPECT_FALSE(codes.setCodes(50, 7, 4, 0, 0));
    EXPECT_EQ(codes.getLogicalName(), "0004010007FF");
}

TEST(LogicalNameAnalyser, ObisText)
{
    const struct {
        const char* name;
        int attribute;
        bool plusOne;
        bool letters;
        const char* text;
    } cases[] = {
        {"0101010800FF", -1, false, false, "1-1:1.8.0*255"},
        {"0100010800FF", -1, false, false, "1-0:1.8.0*255"},
        {"0100010800FF", 11, false, false, "1-0:1.5.0*255"},
        {"0100010800FF", -1, true, false, "1-0:1.9.0*255"},
        {"0000600100FF", -1, false, true, "0-0:C.1.0*255"},
        {"0000600100FF", -1, false, false, "0-0:96.1.0*255"},
        {"0000630100FF", -1, false, true, "0-0:P.1.0*255"},
        {"01000108FF01", -1, false, false, "1-0:1.8"},
        {"0100010801FF", -1, false, false, "1-0:1.8.1*255"},
        {"010001080100", -1, false, false, "1-0:1.8.1*0"},
        {"0100010400FF", 2, false, false, "1-0:1.4.0*255"},
        {"0100010400FF", 3, false, false, "1-0:1.5.0*255"},
        {"0100010500FF", 2, false, false, "1-0:1.4.0*255"},
        {"0100010400FF", 18, false, false, "1-0:1.5.0*255"},
        {"0100010400FF", -2, false, false, "1-0:1.43.0*255"},
        {"0100010400FF", 11, false, false, "1-0:1.5.0*255"},
        {"0100010400FF", -2, true, false, "1-0:1.44.0*255"},
        // Not a quantity, not electricity, or the coded frequency average.
        {"01000D0400FF", 2, false, false, "1-0:13.4.0*255"},
        {"0000010400FF", 3, false, false, "0-0:1.4.0*255"},
        {"0100810500FF", -2, false, false, "1-0:129.5.0*255"},
        {"0100810501FF", -2, false, false, "1-0:129.43.1*255"},
        {"0100", -1, false, false, ""},
    };
    for (const auto& c : cases) {
        const LogicalNameAnalyser analyser{CString(c.name)};
        EXPECT_EQ(analyser.getObisText(c.attribute, c.plusOne, c.letters), c.text)
            << c.name << " " << c.attribute;
    }
}

TEST(LogicalNameAnalyser, UnitTexts)
{
    const LogicalNameAnalyser analyser;
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {1, "a"},         {9, "C"},         {13, "m\xB3"},  {14, "m\xB3"},   {16, "m\xB3/h"}, {18, "m\xB3/d"},
        {27, "W"},        {30, "Wh"},       {32, "varh"},   {35, "V"},       {44, "Hz"},      {46, "imp/varh"},
        {48, "V\xB2h"},   {49, "A\xB2h"},   {53, "1/(V\xB2h)"}, {54, "1/(A\xB2h)"}, {56, "%"}, {57, "Ah"},
        {55, ""},         {58, ""},         {255, ""},      {0, "?"},        {59, "?"},       {60, "?"},
        {254, "?"},       {-1, "?"},        {1000, "?"},
        // Where the tool's other users spell their own way.
        {10, "currency"}, {19, "l"},        {29, "var"},    {38, "ohm"},     {39, "ohmm"},    {45, "imp/Wh"},
        {47, "imp/VAh"},  {50, "kg/s"},     {15, "m\xB3/h"}, {17, "m\xB3/d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(analyser.getUnitText(c.code), c.text) << c.code;
}

TEST(LogicalNameAnalyser, QuantityUnitAndScaler)
{
    const struct {
        const char* obis;
        const char* unit;
        int scaler;
    } cases[] = {
        {"1-0:41.7.0", "W", 254},   {"1-0:41.8.0", "Wh", 255},  {"1-0:1.6.0", "W", 255},
        {"1-0:3.8.0", "varh", 255}, {"1-0:130.8.0", "varh", 255}, {"0-0:130.7.0", "var", 0},
        {"1-0:9.29.0", "VAh", 255}, {"1-0:0.9.0", "VAh", 0},    {"1-0:0.7.0", "", 0},
        {"1-0:11.8.0", "Ah", 255},  {"1-0:31.7.0", "A", 254},   {"1-0:72.7.0", "V", 254},
        {"1-0:14.7.0", "Hz", 254},  {"1-0:13.7.0", "", 254},    {"1-0:84.7.0", "", 254},
        {"0-0:91.7.0", "A", 0},     {"1-0:92.7.0", "V", 254},   {"1-0:81.7.0", "", 254},
        {"1-1:1.9.0", "Wh", 255},   {"1-0:1.9.0", "Wh", 0},     {"1-1:61.9.0", "Wh", 255},
        {"1-0:1.10.0", "W", 0},     {"0-0:1.0.0", "", 0},
    };
    for (const auto& c : cases) {
        InspectedAnalyser analyser{CString(c.obis)};
        EXPECT_EQ(analyser.getDefaultScaler(), c.scaler) << c.obis;
        EXPECT_EQ(analyser.getQuantityUnitText(), c.unit) << c.obis;
    }

    // The quantity is reduced in the group, not in the name.
    InspectedAnalyser phase{CString("1-0:41.7.0")};
    phase.getQuantityUnitText();
    EXPECT_EQ(phase.c(), 1);
    EXPECT_EQ(phase.getObisText(), "1-0:41.7.0*255");

    const LogicalNameAnalyser invalid{CString("01005B")};
    EXPECT_EQ(invalid.getDefaultScaler(), 0);
    EXPECT_EQ(InspectedAnalyser(CString("01005B")).getQuantityUnitText(), "");
}

TEST(LogicalNameAnalyser, ObisTextConversionSurvivesOddInput)
{
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"1-0:1.8.0*255", "0100010800FF"},
        {"0x10-0:1.8.0", "1000010800FF"},
        {"300-0:1.8.0", "2C00010800FF"}, // groups are octets
        {".", "01010000FFFF"},
        {"...", "01010000FFFF"},
        {"L", "01016200FFFF"},
        {"1-0:1.8.5*7*9", "01000108FFFF"}, // neither E nor E*F,
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogicalNameAnalyser::obisTextToLogicalName(c.text), c.name) << c.text;
}

class LogicalNameDescriptionTest : public ::testing::Test {
protected:
    static CString built(const char* obis, int attribute = -1)
    {
        LogicalNameAnalyser analyser{CString(obis)};
        analyser.setResourceModule(programModule());
        return analyser.buildDescription(attribute);
    }
    static CString compact(const char* obis, int attribute = -1)
    {
        LogicalNameAnalyser analyser{CString(obis)};
        analyser.setResourceModule(programModule());
        return analyser.getCompactDescription(attribute);
    }
};

TEST_F(LogicalNameDescriptionTest, BuiltDescriptions)
{
    const struct {
        const char* obis;
        int attribute;
        const char* text;
    } cases[] = {
        // Abstract objects.
        {"0-0:1.0.0", -1, "Clock"},
        {"0-0:42.0.0", -1, "COSEM Logical Device Name"},
        {"0-0:50.0.0", -1, "reserved code"},
        {"0-0:2.1.0", -1, "Auto Dial"},
        {"0-1:24.2.1", -1, "M-Bus Value Ch 1"},
        {"0-0:24.9.0", -1, "M-Bus Port Setup"},
        {"0-2:22.0.0", -1, "HDLC Setup Ch 2"},
        {"0-0:25.4.0", -1, "GPRS Setup"},
        {"0-0:99.98.0", -1, "Event Log"},
        {"0-0:99.98.1", -1, "Disconnector Event Log"},
        {"0-0:99.1.0", -1, "Data Profile"},
        {"0-0:255.37.0", -1, "Electricity Disconnector"},
        {"0-0:240.5.3", -1, "Pulse Output 3"},
        {"0-0:240.5.19", -1, "Pulse Output"},
        {"0-1:240.49.0", -1, "M-Bus Function Library Ch 1"},
        {"0-0:240.30.2", -1, "Number of changed Parameters"},
        {"0-0:240.60.0", -1, "IEC Master Port Setup"},
        {"0-0:249.30.17", -1, "Not in Operation Minute Counter"},
        // Service entries.
        {"0-0:96.1.0", -1, "Device ID 1 (Manufacturer Serial Number)"},
        {"0-1:96.1.2", -1, "Device ID 3 Ch 1 (Utility Serial Number 3)"},
        {"0-2:96.1.9", -1, "Device ID 10 Ch 2 (Manufacturer Serial Number of OCR)"},
        {"0-0:96.1.3", -1, "Identification Number 2.4"},
        {"0-0:96.1.11", -1, "Identification Number 2"},
        {"0-0:96.2.1", -1, "Date of last configuration program change"},
        {"0-0:96.2.13", -1, "Activation of passive Time of Use Tables"},
        {"0-0:96.7.1", -1, "Number of Power Failure Events,L1"},
        {"0-0:96.7.9", -1, "Number of Long Power Failures,any Phase"},
        {"0-0:96.7.20", -1, "Time Threshold for Long Power Failure"},
        {"0-0:96.7.21", -1, "Number of Power Failures"},
        {"0-0:96.8.1", -1, "Operating time,rate 1"},
        {"0-0:96.10.2", -1, "Profile State 2"},
        {"0-1:96.5.0", -1, "Internal Operating Status Ch 1"},
        {"0-1:96.90.1", -1, "IEC Device Address M-Bus Device Ch 1"},
        {"0-0:96.90.3", -1, "Manufacturer specific"},
        {"0-0:96.240.12", -1, "Event Number"},
        {"0-0:96.240.12", 12, "Event Status"},
        {"0-0:96.240.12", 19, "Status"},
        {"0-0:96.240.14", -1, "Terminal {CS / S0+}"},
        {"0-0:96.240.40", -1, "Maximum Demand Supervision"},
        {"0-0:96.200.0", -1, "Not defined"},
        {"0-1:97.97.0", -1, "Error object Ch 1"},
        {"0-0:97.98.0", -1, "Alarm object"},
        // Other media.
        {"7-0:0.0.0", -1, "Gas related object"},
        {"9-0:0.0.0", -1, "undefined object"},
        // Electricity.
        {"1-0:1.8.1", -1, "Energy,+A, ,rate 1"},
        {"1-0:21.7.0", -1, ",Active Power +A,L1"},
        {"1-0:1.4.0", 2, "Current Average Demand,+A, "},
        {"1-0:1.4.0", -2, "Average Demand,+A, "},
        {"1-0:31.8.1", -1, "Ampere Hour,L1,rate 1"},
        {"1-0:9.7.0", -1, "Apparent Power QI+QIV"},
        {"1-0:13.5.0", -1, "Last Average Power Factor"},
        {"1-0:12.7.127", -1, "Relative THD,Voltage, "},
        {"1-0:1.7.126", -1, "THD,Active Power +A, "},
        {"1-0:32.255.128", -1, "Voltage without Current (200ms average),L1"},
        {"1-0:1.200.0", -1, "reserved code,+A, "},
        {"1-0:31.39.128", -1, "Missing Current (200ms average),L1"},
        {"1-0:81.7.40", -1, ",Angle U(L1) to I(L1)"},
        {"1-0:82.8.1", -1, ",Terminal Cover Counter"},
        {"1-2:82.8.0", -1, "Counter S0 Input 1"},
        {"1-0:83.8.33", -1, "OLA,L1"},
        {"1-0:83.8.20", -1, "I\xB2 (Cu), "},
        {"1-4:31.7.0", -1, ",Current,L1 primary"},
        {"1-0:91.7.0", -1, ",Neutral Current"},
        {"1-0:0.0.0", -1, "Identification Number 1.1"},
        {"1-1:0.2.0", -1, "Software ID Ch 1"},
        {"1-0:0.9.8", -1, "Output Pulse Duration"},
        {"1-0:0.240.3", -1, "Last TOU Activation"},
        {"1-0:0.0.255", -1, "Identification Number 1"},
        {"1-0:96.1.0", -1, "Device ID 1 (Manufacturer Serial Number)"},
        {"1-0:99.1.0", -1, "Load Profile 1"},
        {"1-0:98.1.0", -1, "Electricity List"},
        {"1-0:128.9.1", -1, "Energy,|AL1|+|AL2|+|AL3|,rate 1"},
        {"1-0:129.8.0", -1, "Energy,+A + -THD"},
        {"1-0:130.8.1", -1, "Energy,reactive QI+QII+QIII+QIV,rate 1"},
        {"1-0:130.7.0", -1, ",Reactive Power QI+QII+QIII+QIV"},
        {"1-0:131.0.0", -1, "Billing Period Average,reactive (+R)-(-R), "},
        {"1-0:132.8.0", -1, "Energy,+R"},
        {"1-0:174.8.0", -1, "Energy,+Si,L2"},
        {"1-0:154.2.0", -1, "Cumulative Maximum Demand,+VA,L1"},
        {"1-0:154.43.0", -1, "Average Demand,+VA"},
        {"1-0:200.39.0", -1, "No Voltage and no Current on L1"},
        {"1-0:150.7.0", -1, ",Reactive Power QI+QII+QIII+QIV L1"},
        {"1-0:140.8.0", -1, "Manufacturer specific"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(built(c.obis, c.attribute), c.text) << c.obis << " attribute " << c.attribute;
}

TEST_F(LogicalNameDescriptionTest, RulesThatFindNothingGiveTheFixedText)
{
    for (const char* obis : {
             "0-0:0.0.0",     // the abstract table has no text for C 0
             "0-0:2.3.0",     // modem entries end at D 2
             "0-0:25.5.0",    // five communication set-ups only
             "0-0:97.1.0",    // not an error or alarm object
             "1-0:13.99.0",   // not a power-factor processing
             "1-0:83.8.100",  // the loss table ends at E 99
             "1-0:83.8.1",    // no loss quantity for E 1
             "1-0:129.6.0",   // the coded frequency or the THD energy only
             "1-0:130.200.0", // no processing text beyond D 43
             "1-0:133.7.0",   // reactive sums take energies only
             "1-0:201.38.0",  // no-voltage objects are D 39
         })
        EXPECT_EQ(built(obis), LogicalNameAnalyser::NO_DESCRIPTION) << obis;
}

TEST_F(LogicalNameDescriptionTest, CompactAndOtherForms)
{
    EXPECT_EQ(compact("1-0:1.8.1"), "Energy +A rate 1");
    EXPECT_EQ(compact("1-0:21.7.0"), "Active Power +A L1");
    EXPECT_EQ(compact("1-0:131.0.0"), "Billing Period Average reactive (+R)-(-R)");
    EXPECT_EQ(compact("0-0:96.7.1"), "Number of Power Failure Events L1");
    EXPECT_EQ(compact("1-0:13.99.0"), LogicalNameAnalyser::NO_DESCRIPTION);

    LogicalNameAnalyser analyser{CString("1-0:1.8.1")};
    analyser.setResourceModule(programModule());
    EXPECT_EQ(analyser.getDefaultDescription(), "Energy");
    EXPECT_EQ(analyser.getDescription(true), "Energy,+A, ");
    EXPECT_EQ(analyser.describeWithChannel(), "Energy,+A, ,rate 1channel, 0100010801FF");

    LogicalNameAnalyser invalid{CString("0100")};
    invalid.setResourceModule(programModule());
    EXPECT_EQ(invalid.getDescription(true), "Not defined");
    EXPECT_EQ(invalid.buildDescription(), "Not defined");
}

TEST_F(LogicalNameDescriptionTest, ElectricityRulesKeepTheAdjustedD)
{
    InspectedAnalyser analyser{CString("1-0:1.5.0")};
    analyser.setResourceModule(programModule());
    EXPECT_EQ(analyser.buildDescription(-2), "Average Demand,+A, ");
    EXPECT_EQ(analyser.d(), 43);
    // The name and its OBIS text keep the parsed D.
    EXPECT_EQ(analyser.getObisText(), "1-0:1.5.0*255");
}

TEST_F(LogicalNameDescriptionTest, ChannelFlagDoesNotCarryOver)
{
    // M-Bus device with B 0 asks for the channel but shows none ...
    LogicalNameAnalyser analyser{CString("0-0:24.1.0")};
    analyser.setResourceModule(programModule());
    EXPECT_EQ(analyser.getDescription(true), "M-Bus Device");
    // ... and the clock of channel 1 that follows does not get it.
    ASSERT_TRUE(analyser.setLogicalName("0001010000FF"));
    EXPECT_EQ(analyser.getDescription(true), "Clock");
}

TEST_F(LogicalNameDescriptionTest, MissingTextsFailTheDescription)
{
    StringTable empty;
    LogicalNameAnalyser analyser{CString("1-0:1.8.1")};
    analyser.setResourceModule(&empty);
    EXPECT_EQ(analyser.buildDescription(), LogicalNameAnalyser::NO_DESCRIPTION);
    EXPECT_EQ(analyser.getCompactDescription(), LogicalNameAnalyser::NO_DESCRIPTION);

    // Only the format, without the texts the rules join to it.
    StringTable partial;
    ASSERT_TRUE(partial.parse("19076 \"Energy\"\n"));
    analyser.setResourceModule(&partial);
    EXPECT_EQ(analyser.getDefaultDescription(), "Energy");
    EXPECT_EQ(analyser.buildDescription(), LogicalNameAnalyser::NO_DESCRIPTION);
}

TEST_F(LogicalNameDescriptionTest, TranslatedFormatsCannotReachPrintf)
{
    StringTable hostile;
    ASSERT_TRUE(hostile.parse("19310 \"%s %n %i%% %i %i %i\"\n"));
    LogicalNameAnalyser analyser{CString("0-1:96.1.2")};
    analyser.setResourceModule(&hostile);
    EXPECT_EQ(analyser.getDefaultDescription(), "%s %n %i%% %i %i %i");
}

TEST_F(LogicalNameDescriptionTest, WithoutModuleUsesTheProgramTexts)
{
    HMODULE previousProgram = platform::setProgramModule(programModule());
    HMODULE previousResource = platform::setResourceModule(nullptr);
    const LogicalNameAnalyser clock{CString("0-0:1.0.0")};
    EXPECT_EQ(LogicalNameAnalyser(clock).getDefaultDescription(), "Clock");
    platform::setResourceModule(previousResource);
    platform::setProgramModule(previousProgram);
}

} // namespace
