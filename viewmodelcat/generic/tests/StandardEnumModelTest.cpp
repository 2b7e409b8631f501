// The enumerations of the standard classes with the texts of their values,
// as the program's string table carries them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "viewmodelcat/framework/VisualisationInfo.h"
#include "viewmodelcat/generic/EnumModels.h"
#include "viewmodelcat/tests/ViewModelTestSupport.h"

namespace {

// Tries readEntry on a table of good and refused entries, judged by the number of values, then on
// two good ones whose values and texts are looked at singly. An entry needs a name with something
// before its dot, and values from 0 to 255 that each have a text.
TEST(StandardEnumModel, AnEntryIsANameAndValuesWithTexts)
{
    // values counts what is there after the bits are expanded, not the fields of the entry. In the
    // case with eight, the plain values 0 and 1 each meet the four sets of the bits 4 and 8, so 2
    // * 4 = 8.
    struct Case {
        const char* entry;
        bool read;
        int values;
    } cases[] = {
        {"Clock.ClockBase|0=not defined|5=radio controlled", true, 2},
        {"Owner.Member|1=a = b; c", true, 1},
        {"Owner.Member||1=a||2=b|", true, 2},
        {"NoDot|0=a", false, 0},
        {".Member|0=a", false, 0},
        {"Owner.Member", false, 0},
        {"Owner.Member|0=", false, 0},
        {"Owner.Member|=a", false, 0},
        {"Owner.Member|x=a", false, 0},
        {"Owner.Member|-1=a", false, 0},
        {"Owner.Member|256=a", false, 0},
        {"Owner.Member|0a", false, 0},
        // Bits: the named values with every set of them.
        {"Owner.Member|0=none|1=on|+4=x|+8=y", true, 8},
        {"Owner.Member|+4=x", false, 0},
        {"Owner.Member|0=a|+3=b", false, 0},
        {"Owner.Member|0=a|+0=b", false, 0},
        {"Owner.Member|1=a|+1=b", false, 0},
        {"Owner.Member|0=a|+4=b|+4=c", false, 0},
        {"Owner.Member|0=a|+256=b", false, 0},
    };
    // name and texts are made anew for each case, so the untouched marker and the count of 0 show
    // that a refused entry leaves nothing behind, even when its first value was good, as in
    // 0=a|+3=b.
    for (const Case& c : cases) {
        CString name = "before";
        VisualisationInfo texts;
        EXPECT_EQ(StandardEnumModel::readEntry(c.entry, name, texts), c.read) << c.entry;
        EXPECT_EQ(texts.getValueCount(), c.values) << c.entry;
        if (!c.read)
            EXPECT_EQ(name, "before") << c.entry;
    }
    CString name;
    VisualisationInfo texts;
    // Only the first equals sign divides the value from its text. valueAt takes a position, here 1
    // for the second value, while getText takes the value itself.
    ASSERT_TRUE(StandardEnumModel::readEntry("Owner.Member|1=a = b; c|7=seven", name, texts));
    EXPECT_EQ(name, "Owner.Member");
    EXPECT_EQ(texts.valueAt(1), 7);
    EXPECT_EQ(texts.getTextMap().getText(1), "a = b; c");

    // name and texts still hold the entry before, so this also shows that a new reading replaces
    // the old one: 7 is gone. The values come out ascending, but the bit texts keep the order of
    // the entry: +8 stands before +4, so 12 reads "none, y, x".
    ASSERT_TRUE(StandardEnumModel::readEntry("Owner.Member|0=none|1=on|+8=y|+4=x", name, texts));
    std::vector<std::string> named;
    for (int i = 0; i < texts.getValueCount(); ++i)
        named.push_back(std::to_string(texts.valueAt(i)) + "=" + texts.getTextMap().getText(texts.valueAt(i)).GetString());
    EXPECT_EQ(named, (std::vector<std::string>{"0=none", "1=on", "4=none, x", "5=on, x", "8=none, y", "9=on, y",
                                               "12=none, y, x", "13=on, y, x"}));
}

// Every enumeration member of a class or structure of the shipped class
// descriptions has texts for its values.
TEST(StandardEnumModel, EveryEnumerationOfTheShippedClassesHasItsTexts)
{
    ProgramStrings strings;
    ASSERT_TRUE(strings.isLoaded());
    std::ifstream in(std::string(QUORLA_APP_DIR) + "/ClassDescriptions.td");
    ASSERT_TRUE(in) << "the installed class descriptions";
    std::string line;
    std::string owner;
    int enumerations = 0;
    while (std::getline(in, line)) {
        // The three words are new for each line, so a short or blank line leaves the missing ones
        // empty.
        std::istringstream words(line);
        std::string first, second, third;
        words >> first >> second >> third;
        if (first == "Class") {
            owner = second;
        } else if (first == "Type") {
            // For a Struct the name is the third word. Another Type empties owner, so its quoted
            // lines are not taken for members of the class above.
            owner = second == "Struct" ? third : std::string();
        } else if (!owner.empty() && first.size() > 2 && first.front() == '"'
                   && (second == "enum" || second == "ClockBaseEnum" || second == "sort_enum")) {
            const std::string member = first.substr(1, first.size() - 2);
            ++enumerations;
            // The pointer is null where no texts are known, so it is tested before the count is
            // asked for.
            const VisualisationInfo* texts = StandardEnumModel::textsOf(owner.c_str(), member.c_str());
            EXPECT_TRUE(texts && texts->getValueCount() > 0) << owner << "." << member;
        }
    }
    // Without a lower bound the test would pass on a file in which no line matched.
    EXPECT_GT(enumerations, 30);
    EXPECT_EQ(StandardEnumModel::textsOf("Clock", "TimeZone"), nullptr);
    EXPECT_EQ(StandardEnumModel::textsOf("", "ClockBase"), nullptr);
}

// The model works on the part itself: a value set on the part shows in the model, and a text set
// on the model changes the part.
TEST(StandardEnumModel, TheValueShowsItsTextAndATextChoosesItsValue)
{
    ProgramStrings strings;
    const VisualisationInfo* texts = StandardEnumModel::textsOf("Clock", "ClockBase");
    ASSERT_NE(texts, nullptr);
    MorivaClockBaseENUM part;
    part.setValue64(1);
    StandardEnumModel model(&part, "ClockBase", *texts);
    EXPECT_EQ(model.getValueString(), "internal crystal");
    ASSERT_EQ(model.getValueCount(), 6);
    EXPECT_EQ(model.getValueText(4), "GPS");
    EXPECT_EQ(model.getValueAt(4), 4);
    // Position 6 is one past the last of the six values and gives an empty text.
    EXPECT_EQ(model.getValueText(6), "");
    model.setValueString("radio controlled");
    EXPECT_EQ(part.getValue64(), 5);
    // A text that differs in case must not move the part away from 5.
    model.setValueString("Radio controlled");
    EXPECT_EQ(part.getValue64(), 5);
    // A value the standard does not name shows as the plain enumeration.
    part.setValue64(9);
    EXPECT_EQ(model.getValueString(), "!!VALUE :9");
    EXPECT_EQ(model.viewTypeCode(), 3);
}

// 0, the value Remove Values leaves, is no value where no text names it;
// a value the meter gave without a text still shows as the plain one.
TEST(StandardEnumModel, ZeroWithoutATextShowsAsNoValue)
{
    ProgramStrings strings;
    const VisualisationInfo* sortTexts = StandardEnumModel::textsOf("ProfileGeneric", "SortMethod");
    const VisualisationInfo* clockTexts = StandardEnumModel::textsOf("Clock", "ClockBase");
    ASSERT_NE(sortTexts, nullptr);
    ASSERT_NE(clockTexts, nullptr);
    // The models below are given the addresses of these parts, so the parts are declared first and
    // outlive them.
    MorivaEnum sort;
    MorivaClockBaseENUM clock;
    MorivaUnitENUM unit;
    MorivaEnum plain;
    StandardEnumModel sortModel(&sort, "SortMethod", *sortTexts);
    StandardEnumModel clockModel(&clock, "ClockBase", *clockTexts);
    UnitEnumModel unitModel(&unit, "Unit");
    MorivaEnumModel plainModel(&plain, "Plain");
    // The rows refer to the parts and models and several share one part. Each sets its value
    // before it reads, so their order does not matter.
    const struct {
        const char* name;
        MorivaNumValue& part;
        NodeModel& model;
        std::int64_t value;
        const char* shown;
    } cases[] = {
        {"sort method 0", sort, sortModel, 0, ""},
        {"sort method 9", sort, sortModel, 9, "!!VALUE :9"},
        {"clock base 0, which has a text", clock, clockModel, 0, "not defined"},
        {"unit 0", unit, unitModel, 0, ""},
        {"unit 200", unit, unitModel, 200, "!!VALUE :200"},
        {"plain 0", plain, plainModel, 0, ""},
        {"plain 3", plain, plainModel, 3, "!!VALUE :3"},
    };
    for (const auto& c : cases) {
        c.part.setValue64(c.value);
        EXPECT_EQ(c.model.getValueString(), c.shown) << c.name;
    }
}

} // namespace
