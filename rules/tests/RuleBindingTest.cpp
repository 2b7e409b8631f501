// How bound rules meet their parts and the description: notifications,
// state pushes, answers to parts that ask, and their lifetimes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/StringList.h"
#include "base/tests/HintRecorder.h"
#include "rules/RuleKind.h"
#include "rules/tests/RuleTestSupport.h"

namespace {

using ruletest::modelBody;
using ruletest::readModel;
using ruletest::ruleText;
using ruletest::setValue;
using ruletest::valueOf;

// Counts its evaluations; writes its second part while it checks.
class CountingRule : public RuleKind<CountingRule> {
public:
    static constexpr const char* kClassName = "CountingRule";
    static constexpr int kPartCount = 2;

    // The model of the other rules is not involved here, but the base class still needs a way to
    // make a further instance.
    RuleBase* createInstance() override { return makeClone(); }
    // Returns the validity it already has, so the rule never flips and never pushes a state of its
    // own that would disturb the counts.
    bool check() override
    {
        ++checks;
        // The written part is one the rule itself is bound to, so this write comes back as a
        // notification in the middle of the evaluation. Were it not ignored, each check would
        // start the next one without end. The count was raised before, so the part shows the
        // number of the current check.
        setValue(getPart(1), std::to_string(checks));
        return isValid();
    }
    void onStateFieldChanged() override { ++stateHooks; }

    int checks = 0;
    int stateHooks = 0;
};

class RuleBindingTest : public ruletest::CatalogueRuleTest {
protected:
    // The target may be a list of the test or the one inside the description; only with the latter
    // do the description's own checkRules and resetError reach the rules.
    void bind(const std::string& body, RuleList& target)
    {
        m_model = std::make_unique<RuleModel>();
        readModel(*m_model, body);
        m_model->instantiateRules("Param21", description.get(), target);
    }

    // Every part that a classic rule names.
    std::vector<MorivaPart*> classicParts() const
    {
        // Several rules may name the same part. The set keeps each once, ordered by address, so
        // the order of the result carries no meaning.
        std::set<MorivaPart*> unique;
        for (const ruletest::ClassicRule& rule : ruletest::classicRules()) {
            StringList fields(rule.refs.c_str(), ";", true);
            for (int i = 0; i < fields.getCount(); ++i)
                unique.insert(part(fields.getAt(i).GetString()));
        }
        return std::vector<MorivaPart*>(unique.begin(), unique.end());
    }

    // New values for every part, twice, so that every rule runs.
    static void changeAll(const std::vector<MorivaPart*>& parts)
    {
        // Writing a value that is already there sends no hint. With two different values at least
        // the second is a real change, whatever the part held before.
        for (const char* value : {"7", "12"})
            for (MorivaPart* p : parts)
                setValue(p, value);
    }

    std::unique_ptr<RuleModel> m_model;
};

TEST_F(RuleBindingTest, PartsHearEachChangeTwiceAndEachFlipOfTheRuleOnce)
{
    RuleList rules;
    bind(modelBody({ruleText("StringFormatRule", 1, false, true, "IDN01,VisibleValue,0;IDN02,VisibleValue,0",
                             "\tEmptyAllowed 0 \n")}),
         rules);
    ASSERT_EQ(rules.getCount(), 1);
    MorivaPart* templ = part("IDN01,VisibleValue,0");
    MorivaPart* value = part("IDN02,VisibleValue,0");
    // Both parts are set before the recorders are attached, so the steps start from a valid rule
    // and empty records.
    setValue(templ, "1A");
    setValue(value, "1A");
    HintRecorder atTemplate;
    HintRecorder atValue;
    templ->attach(&atTemplate, nullptr);
    value->attach(&atValue, nullptr);

    // 2A breaks the rule and the template part hears the flip. 3A is still wrong, so there is no
    // flip; 3A again is no change, so nobody hears anything. 1x passes against the template 1A
    // although the texts differ, so the rule stays valid and silent.
    const struct {
        const char* value;
        std::vector<int> atValue;
        std::vector<int> atTemplate;
        bool valid;
    } steps[] = {
        {"2A", {HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER}, {HINT_RULE_STATE}, false},
        {"3A", {HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER}, {}, false},
        {"3A", {}, {}, false},
        {"1A", {HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER}, {HINT_RULE_STATE}, true},
        {"1x", {HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER}, {}, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.value);
        setValue(value, s.value);
        // The changed part is still notifying when the rule pushes its
        // state, so only the rule's other part hears the push.
        EXPECT_EQ(atValue.take(), s.atValue);
        EXPECT_EQ(atTemplate.take(), s.atTemplate);
        EXPECT_EQ(dynamic_cast<Rule&>(*rules.getAt(0)).isValid(), s.valid);
        // This is the only rule at the part, so the answer of the part must equal the state of the
        // rule.
        EXPECT_EQ(value->checkRules(), s.valid);
    }
    dynamic_cast<Rule&>(*rules.getAt(0)).unbind(description.get());
    setValue(value, "99");
    // If the rule were still bound, it would be evaluated on this write and a flip would arrive at
    // the template part as a hint.
    EXPECT_EQ(atTemplate.take(), std::vector<int>{});
    // The recorders are locals and the parts outlive them, so both are detached by hand.
    templ->detach(&atTemplate);
    value->detach(&atValue);
}

TEST_F(RuleBindingTest, EachHintButTheStateAndFieldHintsEvaluatesOnceAndOwnWritesAreIgnored)
{
    MorivaPart* watched = part("DMC01,ActivationDelay,0");
    MorivaPart* written = part("IDN01,VisibleValue,0");
    // The first change of a part also sends a hint about its modified mark. Using it up before
    // binding keeps the later count at two hints per write.
    setValue(watched, "1"); // marked modified from now on
    CountingRule rule;
    rule.addPartRef("DMC01,ActivationDelay,0");
    rule.addPartRef("IDN01,VisibleValue,0");
    rule.setObserver(true);
    // Binding an observing rule evaluates it once.
    rule.bind(description.get());
    EXPECT_EQ(rule.checks, 1);
    EXPECT_EQ(valueOf(written), "1");
    // The first write marked the written part modified: its state hint
    // reached the rule while it was busy, which runs the state hook only.
    EXPECT_EQ(rule.stateHooks, 1);

    setValue(watched, "2"); // HINT_VALUE_CHANGED and HINT_VALUE_CHANGED_AFTER
    // One evaluation for each of the two hints: 1 + 2 = 3. The hook count stays at 1 because the
    // written part was already marked as modified.
    EXPECT_EQ(rule.checks, 3);
    EXPECT_EQ(valueOf(written), "3");
    // The numbers are running totals, so the order of the rows matters. The state and field hints
    // change nothing, the flags hint adds to both counts, and so does a missing hint, written here
    // as id 0.
    const struct {
        int id;
        int checks;
        int stateHooks;
    } hints[] = {
        {HINT_RULE_STATE, 3, 1},  {HINT_FIELD_PARAM, 3, 1}, {HINT_VIEW_STATE, 4, 1},
        {HINT_STATE_FLAGS, 5, 2}, {0, 6, 2},
    };
    for (const auto& h : hints) {
        SCOPED_TRACE(h.id);
        const Hint hint(h.id);
        rule.updateWithHint(watched, h.id != 0 ? &hint : nullptr);
        EXPECT_EQ(rule.checks, h.checks);
        EXPECT_EQ(rule.stateHooks, h.stateHooks);
    }
    rule.unbind(description.get());
    EXPECT_EQ(watched->getRuleCount(), 0);
    setValue(watched, "3");
    // Still 6: after unbinding, a change of the watched part no longer reaches the rule.
    EXPECT_EQ(rule.checks, 6);
}

TEST_F(RuleBindingTest, ARuleThatDoesNotObserveIsEvaluatedWhenAsked)
{
    RuleList rules;
    // Neither rule observes. The second is an update rule that reads the first part it names and
    // writes the second.
    bind(modelBody({ruleText("RangeRule", 1, false, false, "DMC01,ActivationDelay,0", "\tRange \"0..9\" \n"),
                    ruleText("UpdateRule_Timeoutput", 2, true, false, "HDL01,CommSpeed,0;CFG01,LEDPulseLength,0")}),
         rules);
    ASSERT_EQ(rules.getCount(), 2);
    MorivaPart* delay = part("DMC01,ActivationDelay,0");
    setValue(delay, "10");
    EXPECT_TRUE(dynamic_cast<Rule&>(*rules.getAt(0)).isValid()); // not evaluated yet
    // 10 lies outside 0..9, but the rule only finds out when the part asks it. The state read
    // directly above was still the initial one.
    EXPECT_FALSE(delay->checkRules());
    setValue(delay, "3");
    EXPECT_TRUE(delay->checkRules());

    // An update rule asked updates first, then checks.
    MorivaPart* mode = part("HDL01,CommSpeed,0");
    MorivaPart* time = part("CFG01,LEDPulseLength,0");
    setValue(mode, "5");
    // Writing the source does not touch the target yet; the update waits until a part asks.
    EXPECT_EQ(valueOf(time), "0");
    EXPECT_TRUE(time->checkRules());
    // Asking the target was enough to turn the source value 5 into 5000, so checkRules can change
    // the value of the very part it is called on.
    EXPECT_EQ(valueOf(time), "5000");
}

TEST_F(RuleBindingTest, TheDescriptionEvaluatesItsRulesAndResetsTheirErrors)
{
    // Using the description's own list lets resetError and checkRules below work on these rules.
    RuleList& rules = description->getRuleList();
    bind(ruletest::classicModelBody(), rules);
    ASSERT_EQ(rules.getCount(), static_cast<int>(ruletest::classicRules().size()));
    for (int i = 0; i < rules.getCount(); ++i) {
        SCOPED_TRACE(i);
        // Numbers start at 1 and follow the order of the list, so rule 12 is found at index 11.
        EXPECT_EQ(rules.getAt(i)->getNumber(), i + 1);
        EXPECT_GT(rules.getAt(i)->getPartCount(), 0) << "bound";
    }
    // Rule 20 is an observing ratio rule that writes its target.
    setValue(part("CFG01,ActivePulseNbr,0"), "1000");
    setValue(part("HDL01,CommSpeed,0"), "2");
    EXPECT_EQ(valueOf(part("IDN03,LogicalName,0")), "200.000000");

    // An impulse rule without a meter constant holds an error until reset.
    auto& impulse = dynamic_cast<Rule&>(*rules.getAt(11));
    setValue(part("CFG01,TestMeterConstant,0"), "0");
    // Called with no part, the rule is evaluated directly, whether or not a notification has
    // already run it.
    EXPECT_FALSE(impulse.evaluateForObserver(nullptr));
    EXPECT_TRUE(impulse.hasError());
    description->resetError();
    // The reset clears the error without evaluating: the constant is still 0, and another
    // evaluation would raise the error again.
    EXPECT_FALSE(impulse.hasError());
    setValue(part("CFG01,TestMeterConstant,0"), "1000");
    EXPECT_TRUE(impulse.evaluateForObserver(nullptr));
    // Runs all the classic rules once over whatever values the parts hold; the result depends on
    // those values and is not judged.
    description->checkRules();
}

TEST_F(RuleBindingTest, TheCatalogueRuleModelLoadsAndJudgesItsDescription)
{
    RuleModel model;
    ASSERT_TRUE(model.load(RuleObjectInfo("Param21")));
    ASSERT_EQ(model.getRuleCount(), 4);
    EXPECT_TRUE(model.getReadErrors().empty());
    RuleList& rules = description->getRuleList();
    model.instantiateRules("Param21", description.get(), rules);
    ASSERT_EQ(rules.getCount(), 4);

    MorivaPart* period = part("ITP01,CapturePeriod,0");
    setValue(period, "30");
    EXPECT_FALSE(period->checkRules());
    setValue(period, "900");
    EXPECT_TRUE(period->checkRules());
    // These values satisfy the text rules first, so that the failure checked next can only come
    // from the delay.
    setValue(part("CFG01,SoftwareVersion,0"), "P05");
    setValue(part("IDN01,VisibleValue,0"), "AB12");
    MorivaPart* delay = part("DMC01,ActivationDelay,0"); // asked, not observing
    setValue(delay, "4000");
    // The description asks every rule, including those that do not observe, so it notices the 4000
    // that no notification reported.
    EXPECT_FALSE(description->checkRules());
    setValue(delay, "10");
    EXPECT_TRUE(description->checkRules());
    setValue(part("IDN01,VisibleValue,0"), "ab");
    EXPECT_FALSE(description->checkRules());
}

TEST_F(RuleBindingTest, UnboundAndDeletedRulesLeaveNothingBehindInTheirParts)
{
    // Collected before binding, so the same pointers serve to compare the parts before and after
    // the rules are gone.
    const std::vector<MorivaPart*> parts = classicParts();
    RuleList rules;
    bind(ruletest::classicModelBody(), rules);
    ASSERT_EQ(rules.getCount(), static_cast<int>(ruletest::classicRules().size()));
    changeAll(parts);
    // Half unbound before they go, half deleted while bound.
    for (int i = 0; i < rules.getCount(); i += 2)
        dynamic_cast<Rule*>(rules.getAt(i))->unbind(description.get());
    // Deletes the rules at odd indexes while they are still bound, so their destruction has to
    // take them out of their parts.
    rules.removeAll();
    for (MorivaPart* p : parts)
        EXPECT_EQ(p->getRuleCount(), 0);
    // A part that still held a deleted rule would call it during these writes.
    changeAll(parts);
    for (MorivaPart* p : parts)
        EXPECT_TRUE(p->checkRules());

    // The register-unit rule switched its part list before it went: it
    // left exactly the parts it had entered.
    bind(modelBody({ruleText("UpdateRule_ERegUnit", 1, true, true, ruletest::classicRules().back().refs)}), rules);
    // This value makes the rule exchange some of its parts after binding. Unbinding has to follow
    // the current list, not the one it was bound with.
    setValue(part("ERG04,ScalerUnit,1"), "2");
    dynamic_cast<Rule*>(rules.getAt(0))->unbind(description.get());
    rules.removeAll();
    for (MorivaPart* p : parts)
        EXPECT_EQ(p->getRuleCount(), 0);
    changeAll(parts);
}

TEST_F(RuleBindingTest, RulesOutlivingTheirPartsTouchNothing)
{
    RuleList rules;
    bind(ruletest::classicModelBody(), rules);
    ASSERT_EQ(rules.getCount(), static_cast<int>(ruletest::classicRules().size()));
    // A new object set replaces every part the rules were bound to.
    ASSERT_TRUE(description->createFromLogicalModel("Param21", false));
    for (int i = 0; i < rules.getCount(); ++i) {
        auto* rule = dynamic_cast<Rule*>(rules.getAt(i));
        // Evaluating and asking must both cope with parts that no longer exist. The results do not
        // matter, only that nothing is touched.
        rule->evaluateForObserver(nullptr);
        rule->checkPart(nullptr);
        for (int k = 0; k < rule->getPartCount(); ++k)
            EXPECT_EQ(rule->getPart(k), nullptr);
    }
    // Unbinding, for half of the rules, and deletion, for the rest, must also work when the parts
    // are already gone.
    for (int i = 0; i < rules.getCount(); i += 2)
        dynamic_cast<Rule*>(rules.getAt(i))->unbind(description.get());
    rules.removeAll();
    // The parts are looked up anew, since the old pointers ended with the old object set. The new
    // parts never met these rules.
    changeAll(classicParts());
}

} // namespace
