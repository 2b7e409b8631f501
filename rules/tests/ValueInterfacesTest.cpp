// Main rules that see texts and byte strings as numbers and numbers as text,
// over the catalogue description.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "rules/MainRules.h"
#include "rules/ValueInterfaces.h"
#include "rules/tests/RuleTestSupport.h"

namespace {

using ruletest::key;
using ruletest::modelBody;
using ruletest::readModel;
using ruletest::setValue;
using ruletest::valueOf;

const char* const kNumeric = "CFG01,TransmittingContacts,0";
const char* const kText = "IDN01,VisibleValue,0";
const char* const kOctets = "IDN03,OctetValue,0";

// One main rule with the number 1.
std::string rule(const std::string& className, const std::string& keys)
{
    return ruletest::mainText(className, 1, keys);
}

class ValueInterfacesTest : public ruletest::CatalogueRuleTest {
protected:
    void TearDown() override
    {
        m_rules.removeAll();
        CatalogueRuleTest::TearDown();
    }
    MainRuleState* bind(const std::string& text)
    {
        m_rules.removeAll();
        m_model = std::make_unique<RuleModel>();
        readModel(*m_model, modelBody({text}));
        EXPECT_TRUE(m_model->getReadErrors().empty());
        m_model->instantiateRules("Param21", description.get(), m_rules);
        return m_rules.getCount() == 1 ? dynamic_cast<MainRuleState*>(m_rules.getAt(0)) : nullptr;
    }
    // The adapter a range test binds for one coded reference.
    MorivaPart* adapterFor(const std::string& reference)
    {
        MainRuleState* state = bind(rule("NumVal_TestRange", key("TestPartIDs", reference) + key("Range", "0..9")));
        if (state == nullptr || !state->isActive() || state->getTestParts().size() != 1)
            return nullptr;
        return state->getTestParts()[0];
    }
    bool listedAt(const char* reference, const Rule* rule)
    {
        for (int i = 0; i < part(reference)->getRuleCount(); ++i)
            if (part(reference)->getRule(i) == rule)
                return true;
        return false;
    }

    std::unique_ptr<RuleModel> m_model;
    RuleList m_rules;
};

TEST_F(ValueInterfacesTest, NumbersAreReadAndWrittenThroughTheirViews)
{
    const std::string bytes123("\x01\x02\x03", 3);
    const struct {
        std::string code;
        const char* target;
        std::string before;
        bool write;
        std::int64_t number; // written, or expected when reading
        std::string after;
    } cases[] = {
        {"{NUM}", kText, "42", false, 42, "42"},
        {"{NUM}", kText, "4.7", false, 4, "4.7"},
        {"{NUM}", kText, "abc", false, -1, "abc"}, // neither an integer nor a floating-point number
        {"{NUM}", kText, "12x", false, -1, "12x"},
        {"{NUM}", kText, "", false, -1, ""},
        {"{NUM:1}", kText, "a7c", false, 7, "a7c"},
        {"{NUM:5}", kText, "abc", false, -1, "abc"},
        {"{NUM:5}", kText, "abc", true, 9, "abc  9"},
        {"{NUM:1}", kText, "abc", true, 7, "a7c"},
        {"{NUM:1}", kText, "abc", true, 72, "a7c"}, // only the first digit lands
        {"{NUM}", kText, "abc", true, -15, "-15"},
        {"{NUM}", kOctets, "12", false, 12, "12"},
        {"{NUM:1}", kOctets, "\x01\xFF", false, 255, "\x01\xFF"},
        {"{NUM:3}", kOctets, "\x01\xFF", false, -1, "\x01\xFF"},
        {"{NUM}", kOctets, "xyz", true, 7, "7"},
        {"{NUM:2}", kOctets, bytes123, true, 7, std::string("\x01\x02\x07", 3)},
        {"{NUM:4}", kOctets, bytes123, true, 0x141, std::string("\x01\x02\x03\x00\x41", 5)},
        {"{LEN}", kText, "abcdef", false, 6, "abcdef"},
        {"{LEN}", kText, "abcdef", true, 2, "ab"},
        {"{LEN}", kText, "abcdef", true, 10, "abcdef"},
        {"{LEN}", kText, "abcdef", true, -1, "abcdef"},
        {"{LEN}", kOctets, bytes123, false, 3, bytes123},
        {"{LEN}", kOctets, bytes123, true, 1, "\x01"},
        {"{LEN}", kOctets, bytes123, true, -5, bytes123},
    };
    for (const auto& c : cases) {
        const std::string what = c.code + " " + c.target + " '" + c.before + "'";
        setValue(part(c.target), c.before);
        auto* adapter = dynamic_cast<MorivaNumValue*>(adapterFor(c.code + c.target));
        ASSERT_NE(adapter, nullptr) << what;
        EXPECT_NE(static_cast<MorivaPart*>(adapter), part(c.target)) << what;
        if (c.write)
            adapter->setValue64(c.number);
        else
            EXPECT_EQ(adapter->getValue64(), c.number) << what;
        EXPECT_EQ(valueOf(part(c.target)), c.after) << what;
    }
}

TEST_F(ValueInterfacesTest, CodesThatDoNotFitLeaveTheStateInactive)
{
    const std::string cases[] = {
        std::string("{NUM:x}") + kText, std::string("{NUM:-1}") + kText, std::string("{NUM}") + kNumeric,
        std::string("{STR}") + kNumeric,  std::string("{LEN}") + kNumeric,  std::string("{SUM}") + kText,
    };
    for (const std::string& reference : cases) {
        MainRuleState* state = bind(rule("NumVal_TestRange", key("TestPartIDs", reference) + key("Range", "1")));
        ASSERT_NE(state, nullptr) << reference;
        EXPECT_FALSE(state->isActive()) << reference;
    }
    // A text rule takes only "STR", and only over a number.
    for (const std::string& reference : {std::string("{STR}") + kText, std::string("{NUM}") + kText}) {
        MainRuleState* state = bind(rule("Str_TestContent", key("TestPartIDs", reference) + key("String", "\"1\"")));
        ASSERT_NE(state, nullptr) << reference;
        EXPECT_FALSE(state->isActive()) << reference;
    }
}

TEST_F(ValueInterfacesTest, TestOverAnAdapterFollowsItsTarget)
{
    setValue(part(kText), "ab");
    MainRuleState* state =
        bind(rule("NumVal_TestRange", key("TestPartIDs", std::string("{LEN}") + kText) + key("Range", "0..3")));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isActive());
    EXPECT_TRUE(state->checkPart(part(kText)));
    setValue(part(kText), "abcdef");
    EXPECT_FALSE(state->checkPart(part(kText)));
    setValue(part(kText), "abc");
    EXPECT_TRUE(state->checkPart(part(kText)));
}

TEST_F(ValueInterfacesTest, UpdateWritesThroughAnIndex)
{
    setValue(part(kText), "abc");
    MainRuleState* state =
        bind(rule("NumVal_Set", key("UpdatePartIDs", std::string("{NUM:1}") + kText) + key("SetRange", "7")));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isActive());
    EXPECT_EQ(valueOf(part(kText)), "a7c");
}

TEST_F(ValueInterfacesTest, NumberIsTestedAsText)
{
    setValue(part(kNumeric), "255");
    MainRuleState* state =
        bind(rule("Str_TestContent", key("TestPartIDs", std::string("{STR}") + kNumeric) + key("String", "\"255\"")));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isActive());
    auto* adapter = dynamic_cast<NumValAsStringInterface*>(state->getTestParts().at(0));
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->getValue(), "255");
    EXPECT_TRUE(state->checkPart(part(kNumeric)));
    setValue(part(kNumeric), "25");
    EXPECT_FALSE(state->checkPart(part(kNumeric)));

    // A written text stays the adapter's until a number is asked for.
    adapter->MorivaVisibleString::setValue("99");
    EXPECT_EQ(valueOf(part(kNumeric)), "25");
    adapter->setTextAsNumber("17");
    EXPECT_EQ(valueOf(part(kNumeric)), "17");
    EXPECT_EQ(adapter->getValue(), "17");
}

TEST_F(ValueInterfacesTest, UnbindingAndDeletingLeaveNoStateAtTheTargets)
{
    MainRuleState* state = bind(rule("NumVal_CopySource", key("CondPartID", std::string("{LEN}") + kOctets) +
                                                                  key("TestPartIDs", std::string("{NUM}") + kText) +
                                                                  key("UpdatePartIDs", kNumeric) +
                                                                  key("CondRange", "0..255")));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isActive());
    for (const char* reference : {kOctets, kText, kNumeric})
        EXPECT_TRUE(listedAt(reference, state)) << reference;
    state->unbind(description.get());
    for (const char* reference : {kOctets, kText, kNumeric})
        EXPECT_FALSE(listedAt(reference, state)) << reference;

    state = bind(rule("NumVal_TestRange", key("TestPartIDs", std::string("{LEN}") + kText) + key("Range", "1")));
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(listedAt(kText, state));
    // Deleting the state takes it out too; changing the part then reaches no
    // deleted rule.
    m_rules.removeAll();
    for (int i = 0; i < part(kText)->getRuleCount(); ++i)
        EXPECT_EQ(dynamic_cast<MainRuleState*>(part(kText)->getRule(i)), nullptr);
    setValue(part(kText), "changed");
}

} // namespace
