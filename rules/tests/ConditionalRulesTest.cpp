// Conditional rules over the catalogue description: their text form, their
// enumeration algorithms, what each class writes, and their lifetimes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "rules/ConditionalRules.h"
#include "rules/EnumAlgorithms.h"
#include "rules/tests/RuleTestSupport.h"

namespace {

using ruletest::modelBody;
using ruletest::readModel;
using ruletest::setValue;
using ruletest::valueOf;
using ruletest::writeModel;

const std::string kName1("\x01\x00\x01\x08\x00\xff", 6);

// One conditional rule's text as the rules write it; the algorithm and
// class keys follow.
std::string condText(const std::string& className, int number, bool update, const std::string& refs,
                     const std::string& updateRefs, const std::string& conditionRefs, const std::string& keys)
{
    return "\nclass " + className + " " + std::to_string(number) + " \n\tUpdateRule " + (update ? "1" : "0") +
           " \n\tObserver 1 \n\tPartRefs \"" + refs + "\" \n\tUpdate_PartRefs \"" + updateRefs +
           "\" \n\tConditionRule 0 \n\tCondition_PartRefs \"" + conditionRefs + "\" \n" + keys;
}

const char* const kCondition = "HDL01,CommSpeed,0";
const char* const kConditionKey = "\tCondition_ValidRange \"1..3;7\" \n";
const char* const kName = "IDN01,LogicalName,0";
const char* const kByte = "CFG01,TransmittingContacts,0";

class HintCounter : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint*) override { ++count; }
    int count = 0;
};

class ConditionalRulesTest : public ruletest::CatalogueRuleTest {
protected:
    Rule* bind(const std::string& text)
    {
        m_model = std::make_unique<RuleModel>();
        readModel(*m_model, modelBody({text}));
        EXPECT_TRUE(m_model->getReadErrors().empty());
        m_rules.removeAll();
        m_model->instantiateRules("Param21", description.get(), m_rules);
        return m_rules.getCount() == 1 ? dynamic_cast<Rule*>(m_rules.getAt(0)) : nullptr;
    }

    std::unique_ptr<RuleModel> m_model;
    RuleList m_rules;
};

const std::vector<std::string>& conditionalTexts()
{
    static const std::vector<std::string> texts = {
        condText("CondUpdateLNRule_CopyUInt8", 1, true, kByte, kName, kCondition,
                 std::string(kConditionKey) + "\tUpdate_LogicalNameFieldNumber 5 \n"),
        condText("CondUpdateRule_EnumCondSetInt", 2, true, "", "CFG01,ActivePulseNbr,0", kCondition,
                 std::string(kConditionKey) + "\tUpdate_IntValue 18446744073709551615 \n"),
        condText("CondUpdateLNRule_SetMeasInfo", 3, true, "DSC01,ControlState,0;DSC01,ControlMode,0;CLK01,ClockBase,0",
                 kName, "", "\tUpdate_LogicalNameFieldNumber 4 \n\tCheck_Enum1Map \"0;100\" \n"
                            "\tCheck_Enum23Map \"0;1;2;3;4;5;6;7;8;9;10;11\" \n\tCheck_Enum3Size 4 \n"),
        condText("CondUpdateLNRule_CopyEnum", 4, true, "DSC01,ControlState,0", kName, kCondition,
                 std::string(kConditionKey) + "\tUpdate_LogicalNameFieldNumber 3 \n\tCheck_EnumMap \"0;5;9\" \n"),
        condText("CondUpdateLNRule_SetUInt8", 5, true, "", std::string(kName) + ";" + kByte, kCondition,
                 std::string(kConditionKey) + "\tUpdate_LogicalNameFieldNumber 3 \n\tUpdate_UInt8Value 7 \n"),
        condText("CondUpdateRule_EnumCondHandleTwoEnums", 6, false, "DSC01,ControlState,0;DSC01,ControlMode,0", "",
                 kCondition,
                 std::string(kConditionKey) + "\tCheck_Range1 \"0;1\" \n\tCheck_Range2 \"0;1..2\" \n"
                                              "\tLink \"0-1;1-0\" \n"),
        condText("CondUpdateRule_EnumCondHandleTwoEnums", 7, true, "DSC01,ControlState,0", "DSC01,ControlMode,0",
                 "", "\tCheck_Range1 \"0;1\" \n\tUpdate_Range2 \"2;0\" \n\tLink \"0-0;1-1\" \n"),
    };
    return texts;
}

TEST_F(ConditionalRulesTest, EveryClassReadsAndWritesItsTextBackByteForByte)
{
    const std::string body = modelBody(conditionalTexts());
    RuleModel model;
    readModel(model, body);
    EXPECT_EQ(model.getRuleCount(), static_cast<int>(conditionalTexts().size()));
    EXPECT_TRUE(model.getReadErrors().empty());
    EXPECT_EQ(writeModel(model), body);
    // Clones carry everything: their text is the template's.
    for (int i = 0; i < model.getRuleCount(); ++i) {
        std::unique_ptr<RuleBase> clone(model.getRule(i)->createInstance());
        ASSERT_NE(clone, nullptr);
        clone->setNumber(model.getRule(i)->getNumber());
        std::ostringstream a;
        std::ostringstream b;
        model.getRule(i)->writeText(a, 0);
        clone->writeText(b, 0);
        EXPECT_EQ(b.str(), a.str());
    }
    // The key of an enumeration range is compared without case.
    RuleModel lower;
    readModel(lower, modelBody({condText("CondUpdateRule_EnumCondSetInt", 1, true, "", "", kCondition,
                                         "\tcondition_validrange \"1\" \n\tUpdate_IntValue 5 \n")}));
    auto& rule = dynamic_cast<ConditionalUpdateRule&>(*lower.getRule(0));
    EXPECT_EQ(dynamic_cast<Check_Enum&>(*rule.getConditionAlgorithm()).getRangeText(), "1");
}

TEST_F(ConditionalRulesTest, TheConditionDecidesWhetherTheRuleWrites)
{
    Rule* rule = bind(conditionalTexts()[4]); // SetUInt8: field 3 becomes 7
    ASSERT_NE(rule, nullptr);
    MorivaPart* name = part(kName);
    MorivaPart* byte = part(kByte);
    MorivaPart* condition = part(kCondition);
    const struct {
        const char* condition;
        bool writes;
    } cases[] = {{"0", false}, {"5", false}, {"1", true}, {"2", true}, {"3", true}, {"7", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        setValue(condition, "0");
        setValue(name, kName1);
        setValue(byte, "0");
        setValue(condition, c.condition);
        EXPECT_EQ(valueOf(name), c.writes ? std::string("\x01\x00\x07\x08\x00\xff", 6) : kName1);
        EXPECT_EQ(valueOf(byte), c.writes ? "7" : "0");
        EXPECT_TRUE(rule->isValid());
    }
    // Nothing changes, nothing is written again.
    HintCounter counter;
    name->attach(&counter, nullptr);
    rule->update();
    EXPECT_EQ(counter.count, 0);
    name->detach(&counter);
}

TEST_F(ConditionalRulesTest, ValuesOfTheLogicalNameClasses)
{
    Rule* copyEnum = bind(conditionalTexts()[3]); // map 0;5;9 into field 3
    ASSERT_NE(copyEnum, nullptr);
    setValue(part(kName), kName1);
    setValue(part(kCondition), "1");
    for (const auto& [enumValue, byteValue] : std::vector<std::pair<const char*, char>>{{"2", 9}, {"3", 0}, {"1", 5}}) {
        SCOPED_TRACE(enumValue);
        setValue(part("DSC01,ControlState,0"), enumValue);
        EXPECT_EQ(valueOf(part(kName))[2], byteValue);
    }

    bind(conditionalTexts()[2]); // no condition: map1[e1] + map23[4 * e2 + e3] into field 4
    setValue(part("DSC01,ControlState,0"), "1");
    setValue(part("DSC01,ControlMode,0"), "2");
    setValue(part("CLK01,ClockBase,0"), "3");
    EXPECT_EQ(static_cast<unsigned char>(valueOf(part(kName))[3]), 111);

    bind(conditionalTexts()[0]); // the 8-bit source into field 5 only
    setValue(part(kByte), "42");
    EXPECT_EQ(valueOf(part(kName))[4], 42);
    EXPECT_EQ(valueOf(part(kByte)), "42");

    bind(conditionalTexts()[1]); // a fixed number
    EXPECT_EQ(valueOf(part("CFG01,ActivePulseNbr,0")), "4294967295");
    setValue(part(kCondition), "0");
    setValue(part("CFG01,ActivePulseNbr,0"), "5");
    EXPECT_EQ(valueOf(part("CFG01,ActivePulseNbr,0")), "5");
    m_rules.removeAll();
}

TEST_F(ConditionalRulesTest, AlgorithmsWorkOnTheListAndResultOfTheirRole)
{
    // A classic rule over one enumeration: having no condition or update
    // parts, it shows its own parts in every role.
    m_model = std::make_unique<RuleModel>();
    readModel(*m_model, modelBody({ruletest::ruleText("UpdateRule_Phases", 1, false, false, "DSC01,ControlState,0")}));
    m_model->instantiateRules("Param21", description.get(), m_rules);
    ASSERT_EQ(m_rules.getCount(), 1);
    Rule& rule = dynamic_cast<Rule&>(*m_rules.getAt(0));
    EXPECT_EQ(CheckAlgorithm::getRolePrefix(7), "Check_");
    EXPECT_EQ(CheckAlgorithm::getRolePrefix(kRoleCondition), "Condition_");
    EXPECT_EQ(CheckAlgorithm::getRolePrefix(kRoleUpdate), "Update_");

    const struct {
        const char* ranges;
        const char* value;
        bool result;
    } cases[] = {{"1..3;7", "1", true}, {"1..3;7", "3", true}, {"1..3;7", "7", true},
                 {"1..3;7", "0", false}, {"1..3;7", "5", false}, {"5..2", "4", true}, {"5..2", "6", false}};
    for (int role : {int{kRoleCheck}, 7, int{kRoleCondition}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(role) + ": " + c.ranges + " " + c.value);
            Check_Enum algorithm;
            StreamReader reader{CString(std::string("Check_ValidRange \"") + c.ranges + "\"")};
            algorithm.readParameters(reader, kRoleCheck);
            algorithm.bind(rule, role);
            setValue(part("DSC01,ControlState,0"), c.value);
            rule.setValid(true);
            EXPECT_FALSE(rule.hasError());
            EXPECT_EQ(algorithm.evaluateForRule(rule), c.result);
            // Only the check role records the result as the validity.
            EXPECT_EQ(rule.isValid(), role == kRoleCheck ? c.result : true);
        }
    }
}

TEST_F(ConditionalRulesTest, TwoEnumerationsChecked)
{
    setValue(part(kCondition), "1");
    Rule* rule = bind(conditionalTexts()[5]);
    ASSERT_NE(rule, nullptr);
    const struct {
        const char* first;
        const char* second;
        bool valid;
    } cases[] = {{"0", "2", true}, {"1", "0", true}, {"0", "0", false}, {"1", "1", false}, {"0", "1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "," + c.second);
        setValue(part("DSC01,ControlState,0"), c.first);
        setValue(part("DSC01,ControlMode,0"), c.second);
        EXPECT_EQ(rule->isValid(), c.valid);
        EXPECT_EQ(part("DSC01,ControlMode,0")->checkRules(), c.valid);
    }
    // A condition that does not hold makes the rule valid.
    setValue(part(kCondition), "0");
    EXPECT_TRUE(rule->isValid());

    // A link past the second ranges answers true without recording.
    setValue(part(kCondition), "1");
    rule = bind(condText("CondUpdateRule_EnumCondHandleTwoEnums", 8, false, "DSC01,ControlState,0;DSC01,ControlMode,0",
                         "", "", "\tCheck_Range1 \"0;1\" \n\tCheck_Range2 \"5;6\" \n\tLink \"0-5\" \n"));
    EXPECT_TRUE(rule->isValid());
    EXPECT_FALSE(rule->hasError());
}

TEST_F(ConditionalRulesTest, TwoEnumerationsUpdated)
{
    Rule* rule = bind(conditionalTexts()[6]); // links 0-0 and 1-1 over ranges 2 and 0
    ASSERT_NE(rule, nullptr);
    MorivaPart* first = part("DSC01,ControlState,0");
    MorivaPart* second = part("DSC01,ControlMode,0");
    setValue(first, "1");
    EXPECT_EQ(valueOf(second), "1");
    setValue(first, "0");
    EXPECT_EQ(valueOf(second), "0");
    setValue(first, "5"); // no link
    setValue(second, "3");
    EXPECT_EQ(valueOf(second), "3");
}

TEST_F(ConditionalRulesTest, PartPositionsAreBoundedByTheRolesList)
{
    // Without own parts the condition still binds.
    Rule* rule = bind(conditionalTexts()[1]);
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(rule->hasError());
    auto* condition = dynamic_cast<ConditionalUpdateRule&>(*rule).getConditionAlgorithm();
    EXPECT_EQ(static_cast<MorivaPart*>(dynamic_cast<Check_Enum&>(*condition).getPart()), part(kCondition));
    setValue(part(kCondition), "0");
    setValue(part("CFG01,ActivePulseNbr,0"), "5");
    rule->update();
    EXPECT_EQ(valueOf(part("CFG01,ActivePulseNbr,0")), "5");
    setValue(part(kCondition), "2");
    EXPECT_EQ(valueOf(part("CFG01,ActivePulseNbr,0")), "4294967295");

    // One own part for two enumerations: an error, and no test.
    rule = bind(condText("CondUpdateRule_EnumCondHandleTwoEnums", 9, false, "DSC01,ControlState,0", "", "",
                         "\tCheck_Range1 \"0\" \n\tCheck_Range2 \"0\" \n\tLink \"0-0\" \n"));
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->hasError());
    setValue(part("DSC01,ControlState,0"), "4");
    EXPECT_TRUE(rule->isValid());
    description->getRuleList().add(m_rules.getAt(0));
    m_rules.removeAt(0);
    description->resetError();
    EXPECT_FALSE(rule->hasError());
}

TEST_F(ConditionalRulesTest, StateAndFieldHintsEvaluateLikeAValueChange)
{
    setValue(part(kCondition), "1");
    Rule* rule = bind(conditionalTexts()[5]);
    ASSERT_NE(rule, nullptr);
    MorivaPart* first = part("DSC01,ControlState,0");
    setValue(first, "0");
    setValue(part("DSC01,ControlMode,0"), "2");
    ASSERT_TRUE(rule->isValid());
    for (int id : {HINT_RULE_STATE, HINT_FIELD_PARAM}) {
        SCOPED_TRACE(id);
        // Changed while the part holds its notifications: the rule has not
        // heard of it.
        first->holdNotifications();
        setValue(first, "5");
        EXPECT_TRUE(rule->isValid());
        const Hint hint(id);
        rule->updateWithHint(first, &hint);
        EXPECT_FALSE(rule->isValid());
        first->releaseNotifications(nullptr, nullptr);
        setValue(first, "0");
        EXPECT_TRUE(rule->isValid());
    }
}

TEST_F(ConditionalRulesTest, RulesLeaveTheirPartsAndOutliveThem)
{
    const std::vector<std::string> references = {kName, kByte, kCondition, "DSC01,ControlState,0",
                                                 "DSC01,ControlMode,0", "CLK01,ClockBase,0", "CFG01,ActivePulseNbr,0"};
    auto changeAll = [&] {
        for (const std::string& r : references)
            setValue(part(r), "1");
        for (const std::string& r : references)
            setValue(part(r), "2");
    };
    m_model = std::make_unique<RuleModel>();
    readModel(*m_model, modelBody(conditionalTexts()));
    m_model->instantiateRules("Param21", description.get(), m_rules);
    ASSERT_EQ(m_rules.getCount(), static_cast<int>(conditionalTexts().size()));
    changeAll();
    for (int i = 0; i < m_rules.getCount(); i += 2)
        dynamic_cast<Rule*>(m_rules.getAt(i))->unbind(description.get());
    m_rules.removeAll();
    for (const std::string& r : references)
        EXPECT_EQ(part(r)->getRuleCount(), 0);
    changeAll();

    m_model->instantiateRules("Param21", description.get(), m_rules);
    ASSERT_TRUE(description->createFromLogicalModel("Param21", false));
    for (int i = 0; i < m_rules.getCount(); ++i) {
        auto& rule = dynamic_cast<ConditionalUpdateRule&>(*m_rules.getAt(i));
        rule.update();
        rule.acceptsNow();
        for (int k = 0; k < rule.getUpdatePartCount(); ++k)
            EXPECT_EQ(rule.getUpdatePart(k), nullptr);
    }
    m_rules.removeAll();
    changeAll();
}

} // namespace
