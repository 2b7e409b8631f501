// Main rules over the catalogue description: their text form, the states
// they bind per description, the numeric, operator, switch and view-setting
// algorithms, and formulas.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/StreamReader.h"
#include "base/tests/HintRecorder.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "rules/MainAlgorithms.h"
#include "rules/MainRules.h"
#include "rules/tests/RuleTestSupport.h"

namespace {

using ruletest::modelBody;
using ruletest::readModel;
using ruletest::setValue;
using ruletest::valueOf;
using ruletest::key;
using ruletest::mainText;
using ruletest::writeModel;

// Numbers of the catalogue description.
const char* const kA = "CFG01,TransmittingContacts,0";
// Like the other reference constants, it names one part as three comma-separated fields. These
// four parts take numbers, and every test picks its condition, switch, tested and updated parts
// from them.
const char* const kB = "DMC01,ActivationDelay,0";
const char* const kC = "CFG01,LEDPulseLength,0";
const char* const kD = "CFG01,ActivePulseNbr,0";

// Each test builds a rule from text, binds it to the description of the base fixture and then
// drives it only by writing values into the parts. That way the tests cover the notifications as
// well as the judging.
class MainRulesTest : public ruletest::CatalogueRuleTest {
protected:
    // Replaces the model with a fresh one holding just this rule. The expectation on read errors
    // also covers unusable rule texts: a bad key value is not a read error, it only shows later
    // when the rule is written or bound.
    void read(const std::string& text)
    {
        m_model = std::make_unique<RuleModel>();
        readModel(*m_model, modelBody({text}));
        EXPECT_TRUE(m_model->getReadErrors().empty());
    }
    // Takes the whole path in one step, from text to model to bound state. An observing rule is
    // already evaluated when this returns, so values that the first evaluation should see must be
    // set before the call.
    MainRuleState* bind(const std::string& text)
    {
        read(text);
        return bindAgain(*description, m_rules);
    }
    // Binds the current model once more, to any description and into any list. Null means that the
    // model did not yield exactly one rule or that the rule is no MainRuleState, which is why
    // callers assert on the result first.
    MainRuleState* bindAgain(DeviceDescription& target, RuleList& rules)
    {
        // Emptying the list first makes the count below speak for the new state alone. It also
        // ends the life of states returned earlier for the same list, so their pointers must not
        // be used after this call.
        rules.removeAll();
        // The name must be the one the description was created from; the fixture uses Param21
        // throughout.
        m_model->instantiateRules("Param21", &target, rules);
        return rules.getCount() == 1 ? dynamic_cast<MainRuleState*>(rules.getAt(0)) : nullptr;
    }
    // Writes through the part, so bound rules that observe it run before this returns. Tests rely
    // on that and check results on the very next line.
    void set(const char* reference, const std::string& value) { setValue(part(reference), value); }
    std::string value(const char* reference) { return valueOf(part(reference)); }

    // Members are destroyed in reverse order, so the states in m_rules go before the model that
    // made them.
    std::unique_ptr<RuleModel> m_model;
    RuleList m_rules;
};

TEST_F(MainRulesTest, UsableTextsAreWrittenBackAsRead)
{
    const std::string refs = std::string(kA) + ";" + kB;
    // Between them the texts use each optional key at least once: condition, operator, switch,
    // links, hidden setting, formula and forced range. One has the observer flag off, and the last
    // has no keys at all, which SetView accepts.
    const std::vector<std::string> texts = {
        mainText("NumVal_TestRange", 1, key("TestPartIDs", kA) + key("Range", "0..9;20")),
        mainText("NumVal_TestRange", 2,
                 key("CondPartID", kC) + key("TestPartIDs", refs) + key("CondRange", "1..5") + key("Range", "3") +
                     key("Operator", "All")),
        mainText("NumVal_TestRange", 3,
                 key("SwitchPartID", kC) + key("TestPartIDs", refs) + key("Range", "0..9") +
                     key("SwitchLink", "1=0;2=1")),
        mainText("NumVal_TestDependency", 4,
                 key("TestPartIDs", refs) + key("FirstRange", "0..9;10..19") + key("SecRange", "1;2") +
                     key("Link", "0=0;1=1") + key("SetHidden", "MX")),
        mainText("NumVal_ForceInRange", 5, key("UpdatePartIDs", kB) + key("ForcedRange", "0..100"), false),
        mainText("NumVal_Set", 6, key("UpdatePartIDs", kB) + key("SetRange", "7") + key("SetHidden", "1")),
        mainText("NumVal_CopySource", 7,
                 key("TestPartIDs", refs) + key("UpdatePartIDs", kC) + key("CopyLink", "1=10;2=20") +
                     key("Formula", "(#0*2)+#1")),
        mainText("NumVal_SourceDependentSet", 8, key("TestPartIDs", kA) + key("UpdatePartIDs", kC)),
        mainText("SetView", 9, ""),
    };
    // Each text goes alone through reading and writing, so a difference in key order, spacing or
    // count shows up under the text that caused it.
    for (const std::string& text : texts) {
        read(text);
        EXPECT_EQ(writeModel(*m_model), modelBody({text})) << text;
    }
}

TEST_F(MainRulesTest, UnusableTextsAreDroppedOnWritingAndNeverActive)
{
    const std::string refs = std::string(kA) + ";" + kB;
    // Every text breaks one requirement. In the link case FirstRange 1;2 has the indexes 0 and 1,
    // so the link 2=0 points past it; in the last case a condition part is named without a
    // CondRange to judge it by.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"observer flag 2", "\nclass NumVal_TestRange 1 \n\tAsObserver\t2 \n" + key("TestPartIDs", kA) +
                                key("Range", "0..9")},
        {"no test", mainText("NumVal_TestRange", 1, key("TestPartIDs", kA))},
        {"range that does not parse", mainText("NumVal_TestRange", 1, key("TestPartIDs", kA) + key("Range", "00"))},
        {"operator x", mainText("NumVal_TestRange", 1, key("TestPartIDs", refs) + key("Range", "1") +
                                                           key("Operator", "x"))},
        {"switch with operator", mainText("NumVal_TestRange", 1,
                                          key("SwitchPartID", kC) + key("TestPartIDs", refs) + key("Range", "1") +
                                              key("Operator", "O") + key("SwitchLink", "1=0"))},
        {"switch without links",
         mainText("NumVal_TestRange", 1, key("SwitchPartID", kC) + key("TestPartIDs", refs) + key("Range", "1"))},
        {"dependency over one part", mainText("NumVal_TestDependency", 1, key("TestPartIDs", kA) +
                                                                              key("FirstRange", "1") +
                                                                              key("SecRange", "1") + key("Link", "0=0"))},
        {"link past the ranges",
         mainText("NumVal_TestDependency", 1, key("TestPartIDs", refs) + key("FirstRange", "1;2") +
                                                  key("SecRange", "1") + key("Link", "0=0;2=0"))},
        {"hidden 01", mainText("NumVal_Set", 1, key("UpdatePartIDs", kB) + key("SetRange", "7") +
                                                   key("SetHidden", "01"))},
        {"formula starting with *",
         mainText("NumVal_CopySource", 1, key("TestPartIDs", kA) + key("UpdatePartIDs", kB) + key("Formula", "*2"))},
        {"missing condition", mainText("SetView", 1, key("CondPartID", kA) + key("UpdatePartIDs", kB))},
    };
    for (const auto& c : cases) {
        read(c.text);
        // The dropped rule is not counted either.
        EXPECT_EQ(writeModel(*m_model), "RuleDefCount 0 \n") << c.what;
        // An unusable rule still yields a state when bound. It is therefore not enough to test for
        // null: whoever uses a state has to ask isActive().
        MainRuleState* state = bindAgain(*description, m_rules);
        ASSERT_NE(state, nullptr) << c.what;
        EXPECT_FALSE(state->isActive()) << c.what;
        // An inactive state objects to nothing. A rule that cannot be used must not make a part
        // look invalid.
        EXPECT_TRUE(state->checkPart(part(kA))) << c.what;
    }
}

TEST_F(MainRulesTest, WrittenCountMatchesTheRulesWritten)
{
    // The two texts differ in the Range key alone; without any range to test against, the second
    // is unusable.
    const std::string usable = mainText("NumVal_TestRange", 1, key("TestPartIDs", kA) + key("Range", "0..9"));
    const std::string unusable = mainText("NumVal_TestRange", 2, key("TestPartIDs", kA));
    m_model = std::make_unique<RuleModel>();
    // The usable rule stands between two unusable ones, so a count taken from the rules read would
    // say 3 and a writer that stopped at the first bad rule would write none.
    readModel(*m_model, modelBody({unusable, usable, unusable}));
    const std::string written = writeModel(*m_model);
    EXPECT_EQ(written, modelBody({usable}));
    // What was written reads back whole.
    RuleModel again;
    // A count that was too high would make the reader look for rules that are not there, which
    // would surface here as read errors.
    readModel(again, written);
    EXPECT_TRUE(again.getReadErrors().empty());
    EXPECT_EQ(again.getRuleCount(), 1);
}

TEST_F(MainRulesTest, RangeWithAPointIsASpan)
{
    // Files write "1.5" for the numbers 1 to 5.
    MainRuleState* state = bind(mainText("NumVal_TestRange", 1, key("TestPartIDs", kA) + key("Range", "1.5")));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isActive());
    // The values 0 and 6 lie just outside the span, 1 and 5 are its included ends. Inside the loop
    // the name value hides the fixture's method of the same name, so a part cannot be read back
    // with value() here.
    for (const auto& [value, holds] : {std::pair{"0", false}, {"1", true}, {"3", true}, {"5", true}, {"6", false}}) {
        set(kA, value);
        EXPECT_EQ(state->checkPart(part(kA)), holds) << value;
    }
}

TEST_F(MainRulesTest, ReferencesThatDoNotFitMakeTheStateInactive)
{
    const char* const text = "IDN02,VisibleValue,0";
    // The range is good in all four, so it is the reference alone that disables the state. This
    // can only be found out at binding, when the part and its type are known.
    const std::string cases[] = {
        key("TestPartIDs", "NoSuch,Part,0") + key("Range", "1"),
        key("TestPartIDs", text) + key("Range", "1"),         // a text without a code
        key("TestPartIDs", std::string("{XY}") + kA) + key("Range", "1"), // an unknown code
        key("TestPartIDs", std::string("{LEN}") + kA) + key("Range", "1"), // a length of a number
    };
    for (const std::string& keys : cases) {
        MainRuleState* state = bind(mainText("NumVal_TestRange", 1, keys));
        ASSERT_NE(state, nullptr) << keys;
        EXPECT_FALSE(state->isActive()) << keys;
    }
}

TEST_F(MainRulesTest, TestRangeJudgesAndShowsItsRanges)
{
    set(kA, "5");
    // The part already holds 5, so the evaluation at binding succeeds and leaves the range text
    // that is checked below.
    MainRuleState* state = bind(mainText("NumVal_TestRange", 1, key("TestPartIDs", kA) + key("Range", "0..9;20")));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isActive());
    EXPECT_TRUE(state->checkPart(part(kA)));
    EXPECT_EQ(part(kA)->getRangeText(), "0..9;20");

    HintRecorder recorder;
    // Attached after binding, so the recorder misses the hints of the first evaluation and counts
    // only what later changes cause.
    part(kA)->attach(&recorder);
    set(kA, "15");
    // 15 falls into the gap between the span 0..9 and the single value 20.
    EXPECT_FALSE(state->checkPart(part(kA)));
    // The range text belongs to a passing result. When the test fails it is taken back, not left
    // over from the last success.
    EXPECT_EQ(part(kA)->getRangeText(), "");
    // The part that changed is not told: it asks its rules itself.
    EXPECT_EQ(recorder.count(HINT_RULE_STATE), 0);
    set(kA, "20");
    EXPECT_TRUE(state->checkPart(part(kA)));
    EXPECT_EQ(recorder.count(HINT_RULE_STATE), 0);
    // The recorder is a local while the part lives on in the description, so it has to be detached
    // before the test ends.
    part(kA)->detach(&recorder);
}

TEST_F(MainRulesTest, AllOperatorTellsEveryTestedPartAndHoldsOnlyWhenAllPass)
{
    // The order of the references fixes the index of each part, but with an operator the result
    // belongs to the group and every tested part gets the same answer.
    const std::string refs = std::string(kA) + ";" + kB + ";" + kD;
    set(kA, "1");
    set(kB, "2");
    set(kD, "3");
    MainRuleState* state =
        bind(mainText("NumVal_TestRange", 1, key("TestPartIDs", refs) + key("Range", "0..9") + key("Operator", "All")));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isActive());
    // All is turned into a number at binding: three tested parts, so three successes are required.
    EXPECT_EQ(state->getRequiredCount(), 3);
    EXPECT_TRUE(state->checkPart(part(kB)));

    HintRecorder a, b, d;
    part(kA)->attach(&a);
    part(kB)->attach(&b);
    part(kD)->attach(&d);
    set(kB, "50");
    // The value of this part is 1 and within the range. It is refused because only two of the
    // three required parts pass now that the second holds 50.
    EXPECT_FALSE(state->checkPart(part(kA)));
    // Phase one tells each part except the one that changed; no view code.
    EXPECT_EQ(a.count(HINT_RULE_STATE), 1);
    EXPECT_EQ(b.count(HINT_RULE_STATE), 0);
    EXPECT_EQ(d.count(HINT_RULE_STATE), 1);
    // The rule has no SetHidden key, so a flip of its result must not touch the view of the parts.
    EXPECT_EQ(a.count(HINT_VIEW_STATE), 0);
    set(kB, "4");
    // With 4 all three pass again, and a part other than the changed one sees the recovery.
    EXPECT_TRUE(state->checkPart(part(kD)));
    for (HintRecorder* r : {&a, &b, &d})
        part(r == &a ? kA : r == &b ? kB : kD)->detach(r);
}

TEST_F(MainRulesTest, OperatorCountsSuccesses)
{
    const std::string refs = std::string(kA) + ";" + kB + ";" + kD;
    // The first part always ends at 1 and passes, so the count starts at one success. O needs one,
    // which 50 and 60 in the others cannot spoil; 2 needs one more, which 5 supplies; All needs
    // three and fails with 5 and 60.
    const struct {
        const char* op;
        const char* b;
        const char* d;
        bool holds;
    } cases[] = {
        {"O", "50", "60", true}, {"O", "5", "60", true}, {"2", "50", "60", false},
        {"2", "5", "60", true},  {"All", "5", "60", false},
    };
    for (const auto& c : cases) {
        set(kA, "50");
        set(kB, c.b);
        set(kD, c.d);
        set(kA, "1");
        // Binding comes after the values are set, so the answer rests on the evaluation at binding
        // and not on a later notification.
        MainRuleState* state = bind(
            mainText("NumVal_TestRange", 1, key("TestPartIDs", refs) + key("Range", "0..9") + key("Operator", c.op)));
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->checkPart(part(kA)), c.holds) << c.op << " " << c.b << " " << c.d;
    }
}

TEST_F(MainRulesTest, SwitchSelectsTheJudgedPart)
{
    // The right side of a SwitchLink pair is an index into this list: 1=0 selects the first part
    // when the switch holds 1, and 2=1 selects the second when it holds 2.
    const std::string refs = std::string(kA) + ";" + kB;
    set(kC, "1");
    set(kA, "50");
    set(kB, "5");
    MainRuleState* state = bind(mainText("NumVal_TestRange", 1,
                                         key("SwitchPartID", kC) + key("TestPartIDs", refs) + key("Range", "0..9") +
                                             key("SwitchLink", "1=0;2=1")));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isActive());
    // The switch already held 1 before binding, so the selection is made at once and does not wait
    // for a change.
    EXPECT_EQ(state->getCurrentIndex(), 0);
    // The selected part holds 50, outside 0..9.
    EXPECT_FALSE(state->checkPart(part(kA)));
    EXPECT_TRUE(state->checkPart(part(kB))); // not selected, not judged

    set(kC, "2");
    // Changing the switch part is enough to move the selection; neither tested part was written.
    EXPECT_EQ(state->getCurrentIndex(), 1);
    EXPECT_TRUE(state->checkPart(part(kB)));
    // This part still holds the 50 that was refused a moment ago. It passes now because the
    // selection has moved away from it.
    EXPECT_TRUE(state->checkPart(part(kA)));

    // A value no link maps leaves the selection.
    set(kC, "3");
    // There is no link for 3, so the second part stays the judged one. Falling back to no
    // selection would silently stop the test.
    EXPECT_EQ(state->getCurrentIndex(), 1);
    // Only the low byte of the last value counts.
    set(kC, "2");
    EXPECT_EQ(state->getLastSwitchValue(), 2);
}

TEST_F(MainRulesTest, ConditionSwitchesTheTestOffAndWithdrawsItsMessage)
{
    set(kC, "1");
    set(kA, "5");
    // CondPartID decides whether the test applies at all, and CondRange holds the values for which
    // it does: here the test is on while the condition part holds 1.
    MainRuleState* state = bind(mainText(
        "NumVal_TestRange", 1, key("CondPartID", kC) + key("TestPartIDs", kA) + key("CondRange", "1") + key("Range", "0..9")));
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->isEnabled());
    EXPECT_EQ(part(kA)->getRangeText(), "0..9");
    set(kA, "50");
    // This failure is the starting point for what follows: the condition must be able to clear it
    // without the tested part changing.
    EXPECT_FALSE(state->checkPart(part(kA)));

    set(kC, "2");
    // 2 lies outside CondRange, which switches the state off but leaves it bound and active, so
    // that it can come back.
    EXPECT_FALSE(state->isEnabled());
    EXPECT_TRUE(state->checkPart(part(kA)));
    set(kA, "5");
    // 5 would pass the range, yet no range text may appear while the test is off.
    EXPECT_EQ(part(kA)->getRangeText(), "");
    set(kA, "60");
    EXPECT_TRUE(state->checkPart(part(kA)));
    set(kC, "1");
    // The 60 was written while the test was off. Switching it on judges the value present now, so
    // the part fails without being written again.
    EXPECT_FALSE(state->checkPart(part(kA)));
}

TEST_F(MainRulesTest, UnobservedStateIsEvaluatedWhenAsked)
{
    set(kA, "5");
    // The last argument turns the observer flag off, so the changes below do not run the rule;
    // checkPart has to evaluate by itself.
    MainRuleState* state =
        bind(mainText("NumVal_TestRange", 1, key("TestPartIDs", kA) + key("Range", "0..9"), false));
    ASSERT_NE(state, nullptr);
    set(kA, "50");
    // Returning the result from an earlier evaluation would be wrong here, as the part held 5 when
    // the rule was bound.
    EXPECT_FALSE(state->checkPart(part(kA)));
    set(kA, "6");
    EXPECT_TRUE(state->checkPart(part(kA)));
}

TEST_F(MainRulesTest, UpdatesWriteTheirParts)
{
    // The source part always holds 2. A CopyLink of 1=10;2=20 therefore writes 20, while the class
    // without links passes the 2 on as it is. Forcing into 10..100 takes 250 down to 100 and
    // leaves 50 alone.
    const struct {
        std::string text;
        const char* before;
        const char* after;
    } cases[] = {
        {mainText("NumVal_ForceInRange", 1, key("UpdatePartIDs", kB) + key("ForcedRange", "10..100")), "250", "100"},
        {mainText("NumVal_ForceInRange", 1, key("UpdatePartIDs", kB) + key("ForcedRange", "10..100")), "5", "10"},
        {mainText("NumVal_ForceInRange", 1, key("UpdatePartIDs", kB) + key("ForcedRange", "10..100")), "50", "50"},
        {mainText("NumVal_Reset", 1, key("UpdatePartIDs", kB) + key("SetRange", "7")), "50", "7"},
        {mainText("NumVal_CopySource", 1, key("TestPartIDs", kA) + key("UpdatePartIDs", kB) +
                                              key("CopyLink", "1=10;2=20")), "0", "20"},
        {mainText("NumVal_SourceDependentSet", 1, key("TestPartIDs", kA) + key("UpdatePartIDs", kB)), "0", "2"},
    };
    for (const auto& c : cases) {
        set(kA, "2");
        set(kB, c.before);
        MainRuleState* state = bind(c.text);
        ASSERT_NE(state, nullptr);
        EXPECT_TRUE(state->isActive()) << c.text;
        // Nothing is written between binding and this line, so an observing update rule has to do
        // its work as part of being bound.
        EXPECT_EQ(value(kB), c.after) << c.text;
    }
}

TEST_F(MainRulesTest, ForceInRangeFollowsItsUpdateParts)
{
    set(kB, "50");
    bind(mainText("NumVal_ForceInRange", 1, key("UpdatePartIDs", kB) + key("ForcedRange", "10..100")));
    set(kB, "150");
    // The rule names no tested part, so it must watch the part it updates. The 50 present at
    // binding was inside the range; 150 is cut back to the upper end as soon as it is written.
    EXPECT_EQ(value(kB), "100");
}

TEST_F(MainRulesTest, CopyFollowsItsSourceThroughTheLinks)
{
    set(kA, "1");
    bind(mainText("NumVal_CopySource", 1, key("TestPartIDs", kA) + key("UpdatePartIDs", std::string(kB) + ";" + kC) +
                                              key("CopyLink", "1=10;2=20")));
    // The source holds 1, which the link 1=10 turns into 10, and every update part receives the
    // same result.
    EXPECT_EQ(value(kB), "10");
    EXPECT_EQ(value(kC), "10");
    set(kA, "3");
    // No link starts from 3, so the value is copied unchanged. The links translate values; they do
    // not filter them.
    EXPECT_EQ(value(kB), "3");
    EXPECT_EQ(value(kC), "3");
}

TEST_F(MainRulesTest, ViewSettingMarksTheUpdatePartsWhileTheConditionHolds)
{
    set(kC, "1");
    HintRecorder recorder;
    part(kB)->attach(&recorder);
    // SetView has neither test nor value to write. The condition alone decides which view code the
    // state holds.
    MainRuleState* state = bind(mainText("SetView", 1, key("CondPartID", kC) + key("UpdatePartIDs", kB) +
                                                            key("CondRange", "1") + key("SetHidden", "1")));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isActive());
    // SetHidden 1 gives the hidden code, already at binding because the condition part holds 1.
    EXPECT_EQ(state->getViewCode(), kViewHidden);
    set(kC, "2");
    // When the condition ends, the state does not turn to a visible code; it withdraws its own
    // setting.
    EXPECT_EQ(state->getViewCode(), kViewWithdraw);
    part(kB)->detach(&recorder);
}

TEST_F(MainRulesTest, TwoDescriptionsKeepTheirOwnResults)
{
    const std::string refs = std::string(kA) + ";" + kB;
    set(kA, "1");
    set(kB, "2");
    // Both states come from one model read here, so anything a state kept in the shared rule would
    // show up in the other one.
    MainRuleState* first =
        bind(mainText("NumVal_TestRange", 1, key("TestPartIDs", refs) + key("Range", "0..9") + key("Operator", "All")));
    ASSERT_NE(first, nullptr);
    DeviceDescription other;
    ASSERT_TRUE(other.createFromLogicalModel("Param21", false));
    setValue(other.findPart(kA), "1");
    setValue(other.findPart(kB), "2");
    // A list of its own is needed because bindAgain empties the list it is given, which would
    // delete the first state. Declared after the other description, it is also destroyed before
    // it.
    RuleList otherRules;
    MainRuleState* second = bindAgain(other, otherRules);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);

    setValue(part(kA), "50");
    EXPECT_FALSE(first->checkPart(part(kA)));
    // The same reference leads to a different part in each description; the one here still holds
    // 1.
    EXPECT_TRUE(second->checkPart(other.findPart(kA)));
    setValue(other.findPart(kB), "70");
    // Failing the second state through its second part, while the first state fails through its
    // first, keeps the two causes apart.
    EXPECT_FALSE(second->checkPart(other.findPart(kA)));
    setValue(part(kA), "3");
    EXPECT_TRUE(first->checkPart(part(kA)));
    // The recovery of the first state must not carry over: the other description still holds 70.
    EXPECT_FALSE(second->checkPart(other.findPart(kA)));
    // Binding a second time must neither add to nor reset the number of required parts of the
    // first state.
    EXPECT_EQ(first->getRequiredCount(), 2);
    EXPECT_EQ(second->getRequiredCount(), 2);
    // Takes the state out while the parts of the other description still exist.
    otherRules.removeAll();
}

TEST_F(MainRulesTest, UnbindingTakesTheStateOutOfEveryPart)
{
    // Condition, tested and updated part are three different parts, so the test covers all three
    // ways in which a state enters a part.
    MainRuleState* state = bind(mainText("NumVal_CopySource", 1,
                                         key("CondPartID", kC) + key("TestPartIDs", kA) + key("UpdatePartIDs", kB) +
                                             key("CondRange", "0..255")));
    ASSERT_NE(state, nullptr);
    // Confirms first that the state really is listed in each part; otherwise the check after
    // unbinding would pass for nothing.
    for (const char* reference : {kA, kB, kC}) {
        bool listed = false;
        for (int i = 0; i < part(reference)->getRuleCount(); ++i)
            listed = listed || part(reference)->getRule(i) == state;
        EXPECT_TRUE(listed) << reference;
    }
    // The state is unbound but not yet deleted, so its pointer can still be compared with the
    // entries of the parts.
    state->unbind(description.get());
    for (const char* reference : {kA, kB, kC})
        for (int i = 0; i < part(reference)->getRuleCount(); ++i)
            EXPECT_NE(part(reference)->getRule(i), state) << reference;
    // Only now is the state deleted. The two writes that follow would call into it if any part
    // still held it.
    m_rules.removeAll();
    set(kA, "9");
    set(kC, "3");
}

// --- formulas

class FormulaTest : public ::testing::Test {
protected:
    // Parses a formula and evaluates it without a model or a description. Argument i becomes test
    // part i, which the text reaches as #i. A text that does not parse gives -12345, a value none
    // of the cases expects from a calculation.
    double run(const std::string& text, const std::vector<std::int64_t>& arguments = {})
    {
        // The formula is read as a keyed line, with the tab after the key and the blank before the
        // line end that the rule texts use.
        StreamReader reader{CString(("Formula\t" + text + " \n").c_str())};
        std::unique_ptr<Check_Formula> formula(Check_Formula::create(reader, CString(), m_template));
        if (formula == nullptr)
            return -12345;
        MainRuleState state(m_template, 0);
        for (std::int64_t v : arguments) {
            // The state takes ownership and hands back a plain pointer, which the list of test
            // parts then only refers to.
            MorivaPart* p = state.adoptPart(std::unique_ptr<MorivaPart>(MorivaInt64::create()));
            dynamic_cast<MorivaNumValue*>(p)->setValue64(v);
            state.getTestParts().push_back(p);
        }
        // The placeholder of the result.
        state.getTestParts().push_back(state.adoptPart(std::unique_ptr<MorivaPart>(MorivaInt64::create())));
        // getMax() is the highest argument index, or -1 when the text uses none. With #0 and #1 it
        // is 1, so two arguments and one result part make 3. The check catches a case whose
        // argument list does not match its text.
        EXPECT_EQ(formula->getMax() + 2, static_cast<int>(state.getTestParts().size())) << text;
        formula->evaluate(state);
        m_active = state.isActive();
        // The result is stored just behind the last argument, at index getMax() + 1; for a formula
        // without arguments that is index 0.
        auto* result = dynamic_cast<MorivaNumValue*>(state.getTestParts()[static_cast<size_t>(formula->getMax() + 1)]);
        return static_cast<double>(result->getValue64());
    }

    NumVal_TestRange m_template;
    bool m_active = true;
};

TEST_F(FormulaTest, ChainsAssociateToTheRightWithoutPrecedence)
{
    // The right side is always worked out first: 2*3+4 is 2*(3+4) = 14, and 10-4-3 is 10-(4-3) =
    // 9. Parentheses are the only way to get 10 from the first. Zero divided by zero counts as 1,
    // and abc parses and yields 0.
    const struct {
        const char* text;
        std::vector<std::int64_t> arguments;
        double result;
    } cases[] = {
        {"#0+#1", {3, 4}, 7},
        {"2*3+4", {}, 14},
        {"(2*3)+4", {}, 10},
        {"10-4-3", {}, 9},
        {"-5+#0", {5}, 0},
        {"#0*-5", {2}, 10},
        {"#0/0", {0}, 1},
        {"#0/0", {3}, -1}, // MAX in an unsigned result part: all bits set
        {"(#0*2)+#1", {3, 1}, 7},
        {"#0*(1+2)", {2}, 6},
        {"7", {}, 7},
        {"abc", {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.text, c.arguments), c.result) << c.text;
}

TEST_F(FormulaTest, TextsThatDoNotParseClearTheRule)
{
    // The texts fail by starting with an operator that needs a left side, by an unclosed
    // parenthesis, by a parenthesis with no operator before it, and by being empty.
    for (const char* text : {"*2", "/2", "(2*3", "2(3)", ""}) {
        // A failed parse clears this flag in the template that all the passes share. Without
        // setting it again, the second text would find it cleared already and prove nothing.
        m_template.setConfigValid(true);
        EXPECT_EQ(run(text), -12345) << text;
        EXPECT_FALSE(m_template.isConfigValid()) << text;
    }
}

TEST_F(MainRulesTest, FormulaResultIsCopiedAndResultsSaturate)
{
    set(kA, "3");
    set(kD, "4");
    MainRuleState* state = bind(mainText("NumVal_CopySource", 1,
                                         key("TestPartIDs", std::string(kA) + ";" + kD) + key("UpdatePartIDs", kB) +
                                             key("Formula", "#0*2+#1")));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isActive());
    // The chain runs from the right here too: 3*(2+4) = 18, where the usual precedence would give
    // 10.
    EXPECT_EQ(value(kB), "18");
    set(kD, "1");
    // A change in any argument part recalculates the copy: 3*(2+1) = 9.
    EXPECT_EQ(value(kB), "9");
    // An argument past the test parts leaves the state inactive.
    MainRuleState* past = bind(mainText("NumVal_CopySource", 1,
                                        key("TestPartIDs", std::string(kA) + ";" + kD) + key("UpdatePartIDs", kB) +
                                            key("Formula", "#2")));
    // The bind above emptied the rule list, so the earlier state pointer is no longer valid from
    // here on. Two test parts give the indexes 0 and 1, and #2 would need a third.
    ASSERT_NE(past, nullptr);
    EXPECT_FALSE(past->isActive());
}

// --- texts

const char* const kTextA = "IDN01,VisibleValue,0";
const char* const kTextB = "IDN02,VisibleValue,0";
const char* const kOctetsA = "IDN03,OctetValue,0";

TEST_F(MainRulesTest, TextRulesWriteBackAsRead)
{
    const std::string refs = std::string(kTextA) + ";" + kTextB;
    // Empty FirstString and SecString values are part of the text and must be written back as
    // well, not dropped as if the key were absent.
    const std::vector<std::string> texts = {
        mainText("Str_TestContent", 1, key("TestPartIDs", kTextA) + key("Range", "2..3") + key("String", "\"--AB\"")),
        mainText("Str_TestEquality", 2,
                 key("TestPartIDs", refs) + key("FirstRange", "0..1") + key("FirstString", "\"\"") +
                     key("SecRange", "4..5") + key("SecString", "\"\"") + key("Link", "0=0")),
        mainText("Str_Set", 3, key("UpdatePartIDs", kOctetsA) + key("SetString", "\"AB\"") + key("SetHidden", "0")),
        mainText("Str_CopySource", 4, key("TestPartIDs", kTextA) + key("UpdatePartIDs", kTextB) +
                                          key("FirstString", "\"\"") + key("SecString", "\"\"")),
    };
    for (const std::string& text : texts) {
        read(text);
        EXPECT_EQ(writeModel(*m_model), modelBody({text})) << text;
    }
    // Spans of different lengths are refused.
    read(mainText("Str_TestEquality", 2, key("TestPartIDs", refs) + key("FirstRange", "0..1") +
                                             key("SecRange", "4..6") + key("Link", "0=0")));
    // Positions 0..1 are two characters and 4..6 are three, so they cannot be compared one to one.
    // Every written rule begins with the word class, so its absence shows that none was written.
    EXPECT_EQ(writeModel(*m_model).find("class"), std::string::npos);
}

TEST_F(MainRulesTest, TextTestsCompareAtTheirPositions)
{
    // The string is laid over the text from position 0 and the range picks the positions that
    // count. In --AB the dashes only fill positions 0 and 1; plain AB has nothing at 2..3 and
    // fails. A text too short for the range fails, extra characters behind it do not matter, and
    // without a range the whole text must match.
    const struct {
        const char* keys;
        const char* text;
        bool holds;
    } cases[] = {
        {"\tRange\t2..3 \n\tString\t\"--AB\" \n", "xxAByy", true},
        {"\tRange\t2..3 \n\tString\t\"--AB\" \n", "xxABC", true},
        {"\tRange\t2..3 \n\tString\t\"--AB\" \n", "xxA", false},
        {"\tRange\t2..3 \n\tString\t\"AB\" \n", "xxAByy", false},
        {"\tString\t\"AB\" \n", "AB", true},
        {"\tString\t\"AB\" \n", "ABC", false},
    };
    for (const auto& c : cases) {
        set(kTextA, c.text);
        MainRuleState* state = bind(mainText("Str_TestContent", 1, key("TestPartIDs", kTextA) + c.keys));
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(state->isActive()) << c.keys;
        EXPECT_EQ(state->checkPart(part(kTextA)), c.holds) << c.keys << c.text;
    }
}

TEST_F(MainRulesTest, TextUpdatesMergeTheirSpans)
{
    // Only the positions in the range are replaced. Writing 2..3 into x fills the missing position
    // 1 with a blank, giving x AB; a string shorter than its range blanks the rest, so wxyz!
    // becomes AB, two blanks and the untouched exclamation mark. Without a range the whole text is
    // replaced.
    const struct {
        std::string text;
        const char* before;
        const char* after;
    } cases[] = {
        {mainText("Str_Reset", 1, key("UpdatePartIDs", kTextB) + key("SetRange", "2..3") + key("SetString", "\"--AB\"")),
         "x", "x AB"},
        {mainText("Str_Reset", 1, key("UpdatePartIDs", kTextB) + key("SetString", "\"NEW\"")), "old text", "NEW"},
        {mainText("Str_Reset", 1, key("UpdatePartIDs", kTextB) + key("SetRange", "0..3") + key("SetString", "\"AB\"")),
         "wxyz!", "AB  !"},
        {mainText("Str_CopySource", 1, key("TestPartIDs", kTextA) + key("UpdatePartIDs", kTextB) +
                                           key("FirstRange", "0..1") + key("SecRange", "4..5") + key("Link", "0=0")),
         "xxxxzz", "xxxxAB"},
    };
    for (const auto& c : cases) {
        set(kTextA, "ABcd");
        set(kTextB, c.before);
        MainRuleState* state = bind(c.text);
        ASSERT_NE(state, nullptr);
        EXPECT_TRUE(state->isActive()) << c.text;
        EXPECT_EQ(value(kTextB), c.after) << c.text;
    }
    set(kOctetsA, "1234");
    bind(mainText("Str_Reset", 1, key("UpdatePartIDs", kOctetsA) + key("SetRange", "1..2") + key("SetString", "\"xAB\"")));
    // Octet values follow the same positions: the x at position 0 lies outside 1..2 and is not
    // written, so 1 and 4 stay.
    EXPECT_EQ(value(kOctetsA), "1AB4");
}

TEST_F(MainRulesTest, TextEqualityComparesLinkedSpans)
{
    const std::string refs = std::string(kTextA) + ";" + kTextB;
    set(kTextA, "ABcd");
    set(kTextB, "xxxxAB");
    // The link 0=0 pairs the first span of one text with the first span of the other. The spans
    // may lie at different positions, here 0..1 and 4..5, as long as their lengths agree.
    MainRuleState* state = bind(mainText("Str_TestEquality", 1, key("TestPartIDs", refs) + key("FirstRange", "0..1") +
                                                                    key("SecRange", "4..5") + key("Link", "0=0")));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isActive());
    EXPECT_TRUE(state->checkPart(part(kTextB)));
    set(kTextB, "xxxxAC");
    // Only position 5 changed, and it lies inside the compared span. The characters outside the
    // spans differ from the start and never mattered.
    EXPECT_FALSE(state->checkPart(part(kTextB)));
}

} // namespace
