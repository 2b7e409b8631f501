// Each classic class bound to the catalogue description and driven by value
// changes of its parts: a table of cases per class. A case sets parts in
// order (each set notifies the bound rule) and is run twice: as a check rule
// (the validity it ends with) and as an update rule (the values it leaves).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/StringList.h"
#include "rules/DeviceRules.h"
#include "rules/InscriptionRules.h"
#include "rules/tests/RuleTestSupport.h"

namespace {

using ruletest::modelBody;
using ruletest::readModel;
using ruletest::ruleText;
using ruletest::setValue;
using ruletest::valueOf;

struct Step {
    int ref;
    std::string value;
};

struct Case {
    std::string label;
    std::vector<Step> sets;
    bool valid;                 // as a check rule
    std::vector<Step> after;    // as an update rule; nothing to look at when empty
    int updateValid = -1;       // as an update rule: 0 or 1, -1 not looked at
};

class ClassicRulesTest : public ruletest::CatalogueRuleTest {
protected:
    // Binds a one-rule model's instance to the description.
    Rule* bindRule(const std::string& className, const std::string& refs, const std::string& keys, bool update)
    {
        m_model = std::make_unique<RuleModel>();
        readModel(*m_model, modelBody({ruleText(className, 1, update, true, refs, keys)}));
        EXPECT_EQ(m_model->getRuleCount(), 1) << className;
        m_bound.removeAll();
        m_model->instantiateRules("Param21", description.get(), m_bound);
        EXPECT_EQ(m_bound.getCount(), 1);
        return m_bound.getCount() == 1 ? dynamic_cast<Rule*>(m_bound.getAt(0)) : nullptr;
    }

    void unbindAll()
    {
        for (int i = 0; i < m_bound.getCount(); ++i)
            dynamic_cast<Rule*>(m_bound.getAt(i))->unbind(description.get());
        m_bound.removeAll();
    }

    std::vector<MorivaPart*> parts(const std::string& refs) const
    {
        std::vector<MorivaPart*> result;
        StringList fields(refs.c_str(), ";", true);
        for (int i = 0; i < fields.getCount(); ++i)
            result.push_back(part(fields.getAt(i).GetString()));
        return result;
    }

    void resetParts(const std::vector<MorivaPart*>& list)
    {
        for (MorivaPart* p : list)
            p->resetValue();
    }

    void runCases(const std::string& className, const std::string& refs, const std::string& keys,
                  const std::vector<Case>& cases, bool asUpdate = true)
    {
        const std::vector<MorivaPart*> list = parts(refs);
        for (const Case& c : cases) {
            SCOPED_TRACE(className + ": " + c.label);
            resetParts(list);
            Rule* rule = bindRule(className, refs, keys, false);
            ASSERT_NE(rule, nullptr);
            ASSERT_GT(rule->getPartCount(), 0) << "not bound";
            for (const Step& s : c.sets)
                setValue(list[static_cast<size_t>(s.ref)], s.value);
            EXPECT_EQ(rule->isValid(), c.valid) << "as a check rule";
            unbindAll();

            if (!asUpdate)
                continue;
            resetParts(list);
            rule = bindRule(className, refs, keys, true);
            ASSERT_NE(rule, nullptr);
            for (const Step& s : c.sets)
                setValue(list[static_cast<size_t>(s.ref)], s.value);
            for (const Step& s : c.after)
                EXPECT_EQ(valueOf(list[static_cast<size_t>(s.ref)]), s.value) << "part " << s.ref;
            if (c.updateValid >= 0) {
                EXPECT_EQ(rule->isValid(), c.updateValid == 1) << "as an update rule";
            }
            unbindAll();
        }
    }

    std::unique_ptr<RuleModel> m_model;
    RuleList m_bound;
};

const char* const kNumber = "DMC01,ActivationDelay,0";
const char* const kText1 = "IDN01,VisibleValue,0";
const char* const kText2 = "IDN02,VisibleValue,0";
const char* const kOctets1 = "IDN01,OctetValue,0";
const char* const kOctets2 = "IDN02,OctetValue,0";
const char* const kOctets3 = "IDN03,OctetValue,0";
const char* const kEnum1 = "HDL01,CommSpeed,0";
const char* const kEnum2 = "DSC01,ControlState,0";
const char* const kEnum3 = "DSC01,ControlMode,0";

std::string refs(std::initializer_list<const char*> list)
{
    std::string text;
    for (const char* r : list)
        text += (text.empty() ? "" : ";") + std::string(r);
    return text;
}

TEST_F(ClassicRulesTest, RangeRule)
{
    runCases("RangeRule", kNumber, "\tRange \"0..9\" \n",
             {{"low bound", {{0, "0"}}, true, {}},
              {"high bound", {{0, "9"}}, true, {}},
              {"above", {{0, "10"}}, false, {{0, "10"}}}},
             false);
    runCases("RangeRule", kNumber, "\tRange \"\" \n", {{"no ranges", {{0, "10"}}, true, {}}}, false);
    runCases("RangeRule", kNumber, "\tRange \"1.5\" \n",
             {{"1.5 is 1 to 5", {{0, "3"}}, true, {}}, {"outside", {{0, "6"}}, false, {}}}, false);
    runCases("RangeRule", kText1, "\tRange \"12;0\" \n",
             {{"leading number", {{0, "12abc"}}, true, {}},
              {"no number is 0", {{0, "abc"}}, true, {}},
              {"other number", {{0, "13"}}, false, {}}},
             false);
}

TEST_F(ClassicRulesTest, StringFormatRule)
{
    const std::string both = refs({kText1, kText2});
    runCases("StringFormatRule", both, "\tEmptyAllowed 0 \n",
             {{"letters are free", {{0, "12 AB"}, {1, "12 XY"}}, true, {}},
              {"digit differs", {{0, "12 AB"}, {1, "13 AB"}}, false, {}},
              {"blank differs", {{0, "1 2"}, {1, "1x2"}}, false, {}},
              {"empty value", {{0, "12"}}, false, {}},
              {"empty template", {{1, "1"}}, false, {}},
              {"both empty", {}, true, {}}},
             false);
    runCases("StringFormatRule", both, "\tEmptyAllowed 1 \n",
             {{"empty value allowed", {{0, "12"}}, true, {}}}, false);
}

TEST_F(ClassicRulesTest, MaxDifferenceRule)
{
    runCases("MaxDifferenceRule", "CFG01,TransmittingContacts,0", "\tMaxDifference 5 \n",
             {{"0x25 within 5", {{0, "37"}}, true, {}}}, false);
    runCases("MaxDifferenceRule", "CFG01,TransmittingContacts,0", "\tMaxDifference -4 \n",
             {{"0x25 beyond 4", {{0, "37"}}, false, {}}, {"0x24", {{0, "36"}}, true, {}}}, false);
}

TEST_F(ClassicRulesTest, MinMaxSizeRule)
{
    const std::vector<Case> cases = {
        {"two", {{0, "ab"}}, true, {}},       {"four", {{0, "abcd"}}, true, {}},
        {"one", {{0, "a"}}, false, {}},       {"five", {{0, "abcde"}}, false, {}},
        {"empty", {{0, "x"}, {0, ""}}, false, {}},
    };
    runCases("MinMaxSizeRule", kText1, "\tMinSize 2 \n\tMaxSize 4 \n\tEmptyAllowed 0 \n", cases, false);
    runCases("MinMaxSizeRule", kOctets1, "\tMinSize 2 \n\tMaxSize 4 \n\tEmptyAllowed 0 \n", cases, false);
    runCases("MinMaxSizeRule", kText1, "\tMinSize 2 \n\tMaxSize 4 \n\tEmptyAllowed 1 \n",
             {{"empty allowed", {{0, "x"}, {0, ""}}, true, {}}}, false);
}

TEST_F(ClassicRulesTest, CharSetRule)
{
    const std::vector<Case> digits = {
        {"digits", {{0, "0815"}}, true, {}},
        {"empty", {}, true, {}},
        {"blank", {{0, "08 15"}}, false, {}},
    };
    runCases("CharSetRule", kText1, "\tCharSet (0..9) \n", digits, false);
    runCases("CharSetRule", kText1, "\tCharSet (9..0) \n", digits, false);
    runCases("CharSetRule", kOctets1, "\tCharSet (0..9) \n", digits, false);
    runCases("CharSetRule", kText1, "\tCharSet (0..9;;;) \n", {{"semicolon", {{0, "1;2"}}, true, {}}}, false);
}

TEST_F(ClassicRulesTest, EnumDependenciesRule)
{
    const std::string both = refs({kEnum2, kEnum3});
    runCases("EnumDependenciesRule", both, "\tRange1 \"0;1..3\" \n\tRange2 \"5;7..9\" \n\tLink \"0-1;1-0\" \n",
             {{"(0, 8)", {{1, "8"}}, true, {}},
              {"(2, 5)", {{0, "2"}, {1, "5"}}, true, {}},
              {"(0, 5)", {{1, "5"}}, false, {}},
              {"(4, 8)", {{0, "4"}, {1, "8"}}, false, {}}},
             false);
    runCases("EnumDependenciesRule", both, "\tRange1 \"0;1..3\" \n\tRange2 \"5;7..9\" \n\tLink \"2-0\" \n",
             {{"link past the ranges", {{1, "5"}}, false, {}}}, false);
}

TEST_F(ClassicRulesTest, IdentifierRules)
{
    // target, source, mode
    runCases("UpdateRule_IDDependency", refs({kOctets1, kText2, kEnum1}), "",
             {{"copies the source", {{1, "123"}, {2, "1"}}, false, {{0, "123"}}, 1},
              {"mode 0 empties", {{1, "x"}, {0, "123"}}, false, {{0, ""}}, 1},
              {"blank source", {{2, "1"}, {1, "   "}}, false, {{0, ""}}, 0},
              {"mode 0 and empty", {{1, "x"}}, true, {{0, ""}}}});
    // switch, text
    runCases("UpdateRule_TInputs2", refs({kEnum1, kOctets1}), "\tDefaultText \"0000\" \n",
             {{"switch 0 writes the default", {}, true, {{1, "0000"}}},
              {"switch 2 leaves it", {{0, "2"}, {1, "abc"}}, true, {{1, "abc"}}},
              {"switch 1 empties", {{0, "1"}, {1, "abc"}}, false, {{1, ""}}}});
    // switch, value
    runCases("UpdateRule_TInputs1", refs({kEnum1, "CFG01,LEDPulseLength,0"}), "",
             {{"low byte 0", {{0, "1"}, {1, "256"}}, true, {{1, "256"}}},
              {"low byte set", {{0, "1"}, {1, "3"}}, false, {{1, "0"}}},
              {"other switch", {{1, "3"}}, true, {{1, "3"}}}});
    runCases("UpdateRule_SetEqual", refs({kOctets1, kOctets2}), "",
             {{"equal up to the zero byte", {{0, std::string("AB\0C", 4)}, {1, std::string("AB\0D", 4)}}, true,
               {{1, std::string("AB\0D", 4)}}},
              {"different", {{0, "x"}, {1, "y"}}, false, {{1, "x"}}}});
    runCases("UpdateRule_SetEqual", refs({kText1, kText2}), "",
             {{"texts", {{0, "a"}, {1, "b"}}, false, {{1, "a"}}}});
    runCases("UpdateRule_SetEqual", refs({kEnum1, kEnum2}), "", {{"enumerations", {{0, "3"}}, false, {{1, "3"}}}});
    runCases("UpdateRule_SetEqual", refs({"CFG01,Frequency,0", "CFG01,ActivePulseNbr,0"}), "",
             {{"numbers", {{0, "7"}}, false, {{1, "7"}}}});
    runCases("UpdateRule_SetEqual", refs({kOctets1, kText2}), "",
             {{"other kinds", {{0, "x"}}, true, {{1, ""}}}});
    // mode, identifier
    runCases("UpdateRule_IDInc", refs({kEnum1, kOctets1}), "\tIncDefault 1 \n",
             {{"mode 0 wants the default", {{1, "01"}}, false, {{1, "1"}}},
              {"other mode, any identifier", {{0, "3"}, {1, "7"}}, true, {{1, "7"}}}});
    runCases("UpdateRule_IDInc", refs({kEnum1, kOctets1}), "\tIncDefault 300 \n",
             {{"all 32 bits", {}, false, {{1, "300"}}}, {"300 is valid", {{1, "300"}}, true, {{1, "300"}}}});
    // selector, value
    runCases("UpdateRule_SetEmpty", refs({kEnum1, kOctets1}), "\tRange \"0;5..9\" \n\tEmptyAllowed 0 \n",
             {{"listed wants empty", {{0, "6"}, {1, "x"}}, false, {{1, ""}}, 1},
              {"not listed wants a value", {{0, "2"}}, false, {{1, ""}}, 0},
              {"not listed with a value", {{0, "2"}, {1, "x"}}, true, {{1, "x"}}, 1}});
}

TEST_F(ClassicRulesTest, DeviceRules)
{
    // number, text
    runCases("UpdateRule_IECIdentification", refs({"CFG01,Frequency,0", kText1}), "",
             {{"code compared", {{1, "ABC3XYZ"}, {0, "51"}}, true, {}},
              {"digit is not the code", {{1, "ABC3XYZ"}, {0, "3"}}, false, {}},
              {"too short", {{1, "ABC"}}, false, {{0, "0"}, {1, "ABC"}}, 0},
              {"the number wins", {{0, "52"}, {1, "ABC3"}}, false, {{0, "52"}, {1, "ABC4"}}, 1},
              {"both reset", {{0, "52"}, {1, "ABC9"}}, false, {{0, "48"}, {1, "ABC0"}}, 1}});
    // dependent, selector
    runCases("UpdateRule_Nippers", refs({kEnum2, kEnum3}), "",
             {{"4 passes, update makes 1", {{0, "4"}}, true, {{0, "1"}}},
              {"selector 7 takes any", {{1, "7"}, {0, "9"}}, true, {{0, "9"}}},
              {"selector 3", {{1, "3"}, {0, "1"}}, false, {{0, "3"}}},
              {"selector 2", {{1, "2"}, {0, "4"}}, false, {{0, "1"}}}});
    const char* value = "MMS01,RelaisPulseDuration,0";
    runCases("UpdateRule_Phases", value, "",
             {{"0x06", {{0, "6"}}, true, {{0, "6"}}},
              {"0x0E", {{0, "14"}}, false, {{0, "10"}}},
              {"0x34", {{0, "52"}}, false, {{0, "48"}}},
              {"0x01", {{0, "1"}}, true, {{0, "1"}}},
              {"0x0D", {{0, "13"}}, true, {{0, "13"}}},
              {"bits above 7 stay", {{0, "308"}}, false, {{0, "304"}}}});
    // voltage, current, length, constant
    const std::string impulse = refs({kEnum2, kEnum3, "CFG01,LEDPulseLength,0", "CFG01,TestMeterConstant,0"});
    runCases("UpdateRule_ImpulseLength", impulse, "",
             {{"26 allowed", {{3, "1000"}, {0, "1"}, {1, "4"}, {2, "26"}}, true, {{2, "26"}}, 1},
              {"27 too long", {{3, "1000"}, {0, "1"}, {1, "4"}, {2, "27"}}, false, {{2, "26"}}, 1},
              {"no meter constant", {{2, "5"}}, false, {{2, "5"}}, 0},
              {"voltage past the table", {{3, "1000"}, {0, "3"}, {2, "5"}}, false, {{2, "5"}}, 0}});
    const std::string signal = refs({"CFG01,TransmittingContacts,0", "CFG01,Frequency,0", "CFG01,ActivePulseNbr,0"});
    runCases("UpdateRule_TariffSignal", signal, "\tBitNumber 2 \n",
             {{"bit set", {{2, "4"}}, false, {}},
              {"bit clear", {{2, "3"}}, true, {}},
              {"first number set", {{0, "1"}, {2, "4"}}, true, {}}},
             false);
    runCases("UpdateRule_TariffSignal", signal, "\tBitNumber 40 \n", {{"no bit", {{2, "4"}}, true, {}}}, false);
}

TEST_F(ClassicRulesTest, InscriptionTimeOutputAndRegisterUnitRules)
{
    runCases("UpdateRule_HelpClampInscription", refs({kEnum1, kOctets1}), "\tDefValue \"CLAMP\" \n",
             {{"present wants an inscription", {}, false, {{1, "CLAMP"}}},
              {"absent wants none", {{0, "1"}, {1, "x"}}, false, {{1, ""}}},
              {"other selector", {{0, "2"}, {1, "x"}}, true, {{1, "x"}}}});
    runCases("UpdateRule_Timeoutput", refs({kEnum1, "CFG01,LEDPulseLength,0"}), "",
             {{"mode 5 forces 5000", {{0, "5"}, {1, "300"}}, false, {{1, "5000"}}},
              {"mode 4 any time", {{0, "4"}, {1, "300"}}, true, {{1, "300"}}}});
    const std::string units = refs({"ERT01,ScalerUnit,1", "ERT02,ScalerUnit,1", "ERT03,ScalerUnit,1",
                                    "ERT04,ScalerUnit,1", "ERG01,ScalerUnit,1", "ERG02,ScalerUnit,1",
                                    "ERG03,ScalerUnit,1", "ERG04,ScalerUnit,1"});
    runCases("UpdateRule_ERegUnit", units, "",
             {{"selected source", {{2, "30"}, {7, "2"}}, false, {{6, "30"}}},
              {"fixed selector", {{7, "6"}}, false, {{6, "3"}}},
              {"selector 7", {{7, "7"}, {6, "9"}}, true, {{6, "9"}}},
              {"source changes after the switch", {{7, "1"}, {1, "27"}, {6, "4"}}, false, {{6, "27"}}}});
    const std::string noEnum = refs({"ERT01,ScalerUnit,1", "ERT02,ScalerUnit,1", "CFG01,Frequency,0",
                                     "ERT04,ScalerUnit,1", "ERG01,ScalerUnit,1", "ERG02,ScalerUnit,1",
                                     "ERG03,ScalerUnit,1", "ERG04,ScalerUnit,1"});
    runCases("UpdateRule_ERegUnit", noEnum, "", {{"five sources", {{7, "6"}}, true, {{6, "0"}}}});
    Rule* rule = bindRule("UpdateRule_ERegUnit", noEnum, "", true);
    EXPECT_EQ(dynamic_cast<UpdateRule_ERegUnit&>(*rule).getSourceCount(), 5);
    unbindAll();
}

TEST_F(ClassicRulesTest, RatioRule)
{
    // number, selector, target
    const std::string mode1 = refs({"CFG01,ActivePulseNbr,0", kEnum1, kOctets1});
    runCases("UpdateRule_Ratio", mode1, "",
             {{"1000 by 5", {{0, "1000"}, {1, "2"}}, false, {{2, "200.000000"}}, 1},
              {"whole numbers", {{0, "7"}, {1, "1"}}, false, {{2, "3.000000"}}},
              {"within the tolerance", {{2, "200.0000004"}, {0, "1000"}, {1, "2"}}, true, {{2, "200.000000"}}},
              {"outside", {{2, "200.01"}, {0, "1000"}, {1, "2"}}, false, {{2, "200.000000"}}}});
    // target, selector, divisor text
    runCases("UpdateRule_Ratio", refs({kOctets1, kEnum1, kOctets2}), "",
             {{"base by divisor", {{1, "1"}, {2, "4"}}, false, {{0, "250.000000"}}},
              {"divisor 0", {{1, "1"}, {0, "5"}}, false, {{0, "5"}}, 0}});
    // factor, factor, target
    runCases("UpdateRule_Ratio", refs({kOctets1, kOctets2, kOctets3}), "",
             {{"product", {{0, "2.5"}, {1, "4"}}, false, {{2, "10.000000"}}},
              {"rounded to whole", {{0, "9.9999996"}, {1, "1"}}, false, {{2, "10.000000"}}}});
    // numerator, kind, denominator, kind, target
    const std::string mode2 = refs({"CFG01,ActivePulseNbr,0", kEnum2, "CFG01,TestMeterConstant,0", kEnum3, kOctets1});
    runCases("UpdateRule_Ratio", mode2, "",
             {{"equal kinds", {{0, "100"}, {2, "10"}}, false, {{4, "10.000000"}}},
              {"times root 3", {{0, "100"}, {2, "10"}, {3, "1"}}, false, {{4, "17.320508"}}},
              {"by root 3", {{0, "100"}, {2, "10"}, {1, "1"}}, false, {{4, "5.773503"}}},
              {"zero denominator", {{0, "100"}}, false, {{4, ""}}, 0}});
    Rule* rule = bindRule("UpdateRule_Ratio", mode2, "", true);
    EXPECT_TRUE(rule->hasError());
    rule->resetError();
    EXPECT_FALSE(rule->hasError());
    unbindAll();
}

} // namespace
