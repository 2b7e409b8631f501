#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rules/CheckRules.h"
#include "rules/DeviceRules.h"
#include "rules/IdentifierRules.h"
#include "rules/RatioRule.h"
#include "rules/RuleFactory.h"
#include "rules/tests/RuleTestSupport.h"

namespace {

using ruletest::modelBody;
using ruletest::readModel;
using ruletest::ruleText;
using ruletest::writeModel;

class RuleTextTest : public ::testing::Test {
protected:
    void SetUp() override { RuleFactory::install(); }
    void TearDown() override { RuleFactoryBase::setMaker(nullptr); }

    static Rule* rule(const RuleModel& model, int i) { return dynamic_cast<Rule*>(model.getRule(i)); }
};

TEST_F(RuleTextTest, EveryClassicClassReadsAndWritesItsTextBackByteForByte)
{
    const std::string body = ruletest::classicModelBody();
    RuleModel model;
    readModel(model, body);
    ASSERT_EQ(model.getRuleCount(), static_cast<int>(ruletest::classicRules().size()));
    EXPECT_TRUE(model.getReadErrors().empty());
    for (int i = 0; i < model.getRuleCount(); ++i) {
        SCOPED_TRACE(ruletest::classicRules()[static_cast<size_t>(i)].className);
        ASSERT_NE(rule(model, i), nullptr);
        EXPECT_EQ(rule(model, i)->getClassName(), ruletest::classicRules()[static_cast<size_t>(i)].className);
        EXPECT_EQ(rule(model, i)->getNumber(), i + 1);
        EXPECT_EQ(rule(model, i)->isUpdateRule(), (i + 1) % 2 == 0);
        EXPECT_EQ(rule(model, i)->isObserver(), (i + 1) % 3 != 0);
    }
    EXPECT_EQ(writeModel(model), body);

    // The written text reads again into the same model.
    RuleModel again;
    readModel(again, writeModel(model));
    EXPECT_EQ(writeModel(again), body);
}

TEST_F(RuleTextTest, KeysAreTakenByPositionAndNumbersUnchecked)
{
    RuleModel model;
    readModel(model, modelBody({
                         ruleText("MaxDifferenceRule", 1, false, true, "a", "\tAnyKey -3 \n"),
                         ruleText("UpdateRule_TariffSignal", 2, false, true, "a", "\tBitNumber x \n"),
                         ruleText("UpdateRule_TariffSignal", 3, false, true, "a", "\tBitNumber 40 \n"),
                         ruleText("UpdateRule_IDInc", 4, true, true, "a", "\tIncDefault 300 \n"),
                         "class RangeRule 5 UpdateRule 7 Observer x PartRefs \"a;;b;\" Range \"1\" ",
                     }));
    ASSERT_EQ(model.getRuleCount(), 5);
    EXPECT_EQ(dynamic_cast<MaxDifferenceRule&>(*model.getRule(0)).getMaxDifference(), 3u);
    EXPECT_EQ(dynamic_cast<UpdateRule_TariffSignal&>(*model.getRule(1)).getBitMask(), 1u);
    EXPECT_EQ(dynamic_cast<UpdateRule_TariffSignal&>(*model.getRule(2)).getBitMask(), 0u);
    // The clone keeps all 32 bits of the default.
    std::unique_ptr<RuleBase> clone(model.getRule(3)->createInstance());
    EXPECT_EQ(dynamic_cast<UpdateRule_IDInc&>(*clone).getIncDefault(), 300u);
    Rule* range = rule(model, 4);
    EXPECT_TRUE(range->isUpdateRule());
    EXPECT_FALSE(range->isObserver());
    EXPECT_EQ(range->getPartRefs(), (std::vector<CString>{"a", "b"}));
    EXPECT_EQ(range->getPartRef(2), "");
    EXPECT_EQ(range->getDescription(), "5\tclass RangeRule\ta;b");
}

TEST_F(RuleTextTest, ClonesCarryTheirTemplateAndCheckRulesAlwaysCheck)
{
    RuleModel model;
    readModel(model, modelBody({
                         ruleText("RangeRule", 1, true, true, "", "\tRange \"1\" \n"),
                         ruleText("RangeRule", 2, true, false, "x", "\tRange \"1\" \n"),
                         ruleText("UpdateRule_Phases", 3, true, false, "x"),
                         ruleText("UpdateRule_Ratio", 4, true, true, "a;b"),
                         ruleText("UpdateRule_Ratio", 5, true, true, "a;b;c;d;e"),
                         ruleText("EnumDependenciesRule", 6, false, true, "a", "\tRange1 \"\" \n\tRange2 \"\" \n\tLink \"\" \n"),
                     }));
    ASSERT_EQ(model.getRuleCount(), 6);
    // No references: never bound.
    EXPECT_EQ(model.getRule(0)->createInstance(), nullptr);
    std::unique_ptr<RuleBase> check(model.getRule(1)->createInstance());
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(dynamic_cast<Rule&>(*check).isUpdateRule());
    EXPECT_EQ(dynamic_cast<Rule&>(*check).getPartRefs(), (std::vector<CString>{"x"}));
    std::unique_ptr<RuleBase> update(model.getRule(2)->createInstance());
    EXPECT_TRUE(dynamic_cast<Rule&>(*update).isUpdateRule());
    EXPECT_EQ(model.getRule(3)->createInstance(), nullptr);
    std::unique_ptr<RuleBase> ratio(model.getRule(4)->createInstance());
    EXPECT_EQ(dynamic_cast<UpdateRule_Ratio&>(*ratio).getMode(), 2);
    EXPECT_EQ(model.getRule(5)->createInstance(), nullptr);
}

TEST_F(RuleTextTest, FactoryFindsClassLinesAndReportsWhatItCannotMake)
{
    const struct {
        const char* label;
        std::string body;
        std::vector<std::string> classes;
        std::vector<std::string> errors;
    } cases[] = {
        {"class names ignore case", modelBody({ruleText("rangerule", 1, false, true, "a", "\tRange \"1\" \n")}),
         {"RangeRule"}, {}},
        {"stray words before a class line", "RuleDefCount 1 // note\n some words class RangeRule 1 a 0 b 1 c \"x\" d \"1\"",
         {"RangeRule"}, {}},
        {"Class is no class line",
         "RuleDefCount 2 \nClass RangeRule 1 \n" + ruleText("MinMaxSizeRule", 2, false, true, "a",
                                                           "\tMinSize 1 \n\tMaxSize 2 \n\tEmptyAllowed 0 \n"),
         {"MinMaxSizeRule"}, {}},
        {"unknown first rule", modelBody({ruleText("NoSuchRule", 1, false, true, "a", "\tKey \"v\" \n"),
                                          ruleText("RangeRule", 2, false, true, "a", "\tRange \"1\" \n")}),
         {"RangeRule"}, {"Unknown rule class <NoSuchRule> in line 2"}},
        {"abstract classes make nothing", modelBody({ruleText("MainRule", 1, false, true, "a"),
                                                     ruleText("Rule", 2, false, true, "a")}),
         {}, {"Unknown rule class <MainRule> in line 2", "Unknown rule class <Rule> in line 6"}},
        {"end of text", "RuleDefCount 3 class RangeRule 1 a 0 b 1 c \"x\" d \"1\" ", {"RangeRule"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RuleModel model;
        readModel(model, c.body);
        std::vector<std::string> classes;
        for (int i = 0; i < model.getRuleCount(); ++i)
            classes.emplace_back(rule(model, i)->getClassName());
        EXPECT_EQ(classes, c.classes);
        std::vector<std::string> errors;
        for (const CString& error : model.getReadErrors())
            errors.emplace_back(error.GetString());
        EXPECT_EQ(errors, c.errors);
    }
}

TEST_F(RuleTextTest, ListTextsParseAsTheFilesRelyOn)
{
    auto ranges = [](const char* text) {
        std::ostringstream out;
        for (const Range& r : ruleText::parseRanges(text)) {
            r.write(out);
            out << ' ';
        }
        return out.str();
    };
    EXPECT_EQ(ranges("1..5;7;-3..-1"), "1..5 7 -3..-1 ");
    EXPECT_EQ(ranges("5..1;;1..2..3"), "1..5 ");
    EXPECT_EQ(ranges("1.5"), "1..5 ");
    EXPECT_EQ(ranges("x"), "0 ");
    EXPECT_EQ(ranges(""), "");

    const std::vector<UINT8Range> bytes = ruleText::parseByteRanges("90..65;300;7");
    ASSERT_EQ(bytes.size(), 3u);
    std::ostringstream out;
    bytes[0].write(out);
    EXPECT_EQ(out.str(), "A..Z");
    EXPECT_EQ(bytes[1].getLow(), 44); // the low 8 bits count
    EXPECT_TRUE(bytes[2].contains(7));
    EXPECT_FALSE(bytes[2].contains(8));
    UINT8Range one;
    one.init(65, 65);
    std::ostringstream single;
    one.write(single);
    EXPECT_EQ(single.str(), "A");

    const std::vector<RangesLink> links = ruleText::parseLinks("0-1;2;3-4-5");
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[1].getFirst(), 2);
    EXPECT_EQ(links[1].getSecond(), 2);
    EXPECT_EQ(links[2].getSecond(), 4);

    const struct {
        const char* definition;
        const char* set;
        const char* used;
    } sets[] = {
        {"0..9", "0123456789", "0..9"},
        {"9..0", "0123456789", "9..0"},
        {"0..9;;;-", ";0123456789-", "0..9;-"},
        {"0..9;;;", ";0123456789", "0..9;"},
        {"x;_", "x_", "x;_"},
        {"", "", ""},
    };
    for (const auto& s : sets) {
        SCOPED_TRACE(s.definition);
        CString used;
        EXPECT_EQ(ruleText::parseCharSet(s.definition, used), s.set);
        EXPECT_EQ(used, s.used);
    }
    std::ostringstream range;
    Range(1.5, 1.5).write(range);
    EXPECT_EQ(range.str(), "1.5");
}

} // namespace
