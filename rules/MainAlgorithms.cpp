/*
 * Reads, writes and runs the steps a rule is made of: conditions, tests, updates, a switch, an
 * operator and a formula. Each step takes its keys from the reader in a fixed order and puts a
 * foreign token back for the next one. The steps do not call one another directly for the most
 * part but meet in MainRuleState, which holds the parts, the indices, the message and the result.
 * The switch moves an index there, tests and updates pick their parts by it, and the formula puts
 * a computed part among the test parts. The operator runs the test over a span of parts and joins
 * the verdicts.
 */
#include "rules/MainAlgorithms.h"

#include <cfloat>
#include <cmath>
#include <ostream>
#include <string>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "base/StringList.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "rules/PartValues.h"
#include "rules/MainRules.h"

namespace {
MorivaNumValue* asNumber(MorivaPart* part)
{
    return dynamic_cast<MorivaNumValue*>(part);
}

// A null part gives false. Just the 64-bit kind matters, because narrower unsigned values fit into
// a signed 64-bit number.
bool isUnsignedPart(const MorivaPart* part)
{
    return dynamic_cast<const MorivaUInt64*>(part) != nullptr;
}

// Used by updates when a part already holds the wanted value: nothing is set then, but the part
// still sends a rule state hint. The part must not be null; callers have cast it successfully
// before.
void tellRuleState(MorivaPart* part)
{
    const Hint hint(HINT_RULE_STATE);
    part->notify(part, &hint);
}

// The verdict goes to the operator when there is one, else into the state.
bool answerVerdict(MainRuleState& state, bool verdict)
{
    // Under an operator a single verdict must not reach the state, since the operator sets the
    // joined result after its loop.
    return state.getOperator() != nullptr ? verdict : state.setResult(verdict);
}

bool showsVerdict(MainRuleState& state)
{
    // A range text on one part makes sense when that part's verdict decides. With an operator that
    // needs one hit or a number of hits, a single part says nothing about the outcome.
    return state.getOperator() == nullptr || state.getOperator()->getMode() == Test_RuleOperator::kAll;
}
} // namespace

// --- shared helpers

bool MainAlgorithm::readKey(StreamReader& reader, const char* word, CString& token, CString& value) const
{
    // The prefix and the word form one key: prefix "First" and word "Range" look for "FirstRange".
    // On a mismatch the token goes back, so optional keys can be tried one after another; token
    // then holds the foreign word and value is unchanged.
    token = reader.getToken();
    if (token != getKeyPrefix() + word) {
        reader.ungetToken();
        return false;
    }
    value = reader.getToken();
    return true;
}

void MainAlgorithm::writeLine(std::ostream& out, int indent, const CString& line)
{
    // A step whose key was not in the rule text has an empty line and so leaves no trace in the
    // output.
    if (line.IsEmpty())
        return;
    writeIndent(out, indent + 1);
    out << line.GetString() << " \n";
}

// Without a switch the whole update list is meant, with one just the part at the current index. An
// index outside the list gives an empty result, so the loops of the callers do nothing. Entries
// may be null.
std::vector<MorivaPart*> MainAlgorithm::selectedUpdateParts(MainRuleState& state)
{
    std::vector<MorivaPart*>& parts = state.getUpdateParts();
    if (state.getSwitchAlgorithm() == nullptr)
        return parts;
    const int index = state.getCurrentIndex();
    if (index < 0 || index >= static_cast<int>(parts.size()))
        return {};
    return {parts[static_cast<size_t>(index)]};
}

// --- numeric ranges

void Check_NumVal::readRanges(StreamReader& reader, MainRule& rule)
{
    CString token;
    CString value;
    if (!readKey(reader, "Range", token, value))
        return;
    const StringList fields(value, ";", true);
    for (int i = 0; i < fields.getCount(); ++i) {
        INT64Range range;
        range.setText(fields.getAt(i));
        // The inverted pair 1 to 0 stands for a field that is no range. The rule is marked invalid
        // and reading stops, but the ranges before it stay in the list.
        if (range.getLower() == 1 && range.getUpper() == 0) {
            rule.setConfigValid(false);
            break;
        }
        m_ranges.push_back(range);
    }
    // The tab is what getRangesText searches for later to separate the key from its value.
    m_keyLine = token + "\t" + value;
}

void Check_NumVal::writeParameters(std::ostream& out, int indent)
{
    writeLine(out, indent, m_keyLine);
}

CString Check_NumVal::getRangesText() const
{
    // Gives back the text behind the tab as it was read, so the ranges are shown in the wording of
    // the rule. Without a key line there is no tab and the text is empty.
    const int tab = m_keyLine.Find('\t');
    return tab < 0 ? CString() : m_keyLine.Mid(tab + 1);
}

// One matching range is enough; an empty list or a part that is no number gives false.
bool Check_NumVal::isInRanges(const MorivaPart* part)
{
    const auto* number = dynamic_cast<const MorivaNumValue*>(part);
    if (number == nullptr)
        return false;
    for (INT64Range& range : m_ranges) {
        // Must come before compare, because getValue64 delivers signed and unsigned values in the
        // same signed type. A range that cannot take the signedness accepts the value.
        if (!range.setUnsigned(isUnsignedPart(part)))
            return true;
        const int c = range.compare(number->getValue64());
        if (c == INT64Range::kEqual || c == INT64Range::kInside)
            return true;
    }
    return false;
}

Cond_NumVal* Cond_NumVal::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    return createWithRanges<Cond_NumVal>(reader, keyPrefix, rule);
}

bool Cond_NumVal::evaluate(MainRuleState& state)
{
    // Returns the answer without touching the state's result, and looks at the condition value
    // instead of the current index.
    return isInRanges(state.getConditionValue());
}

Test_NumVal* Test_NumVal::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    return createWithRanges<Test_NumVal>(reader, keyPrefix, rule);
}

// Runs in two ways: normally it judges the part and sets its range text, in message-only mode it
// just takes the text back and answers true.
bool Test_NumVal::evaluate(MainRuleState& state)
{
    MorivaPart* part = state.getTestPart(state.getCurrentIndex());
    if (state.isMessageOnly()) {
        if (!showsVerdict(state))
            return true;
        // The text is withdrawn when it equals the message remembered in the state, so a text that
        // came from elsewhere stays.
        if (part != nullptr && !part->getRangeText().IsEmpty() && part->getRangeText() == state.getMessage()) {
            part->setRangeText(CString(), CString());
            state.setMessage(CString());
        }
        return true;
    }
    // A missing part counts as passed.
    if (part == nullptr)
        return answerVerdict(state, true);
    const bool inside = isInRanges(part);
    // A value inside gets the configured ranges as its text, one outside an empty text. The
    // comparison below keeps an unchanged text from being set again.
    const CString shown = inside ? getRangesText() : CString();
    if (showsVerdict(state) && shown != part->getRangeText()) {
        part->setRangeText(shown, CString());
        state.setMessage(shown);
    }
    return answerVerdict(state, inside);
}

Update_NumVal* Update_NumVal::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    return createWithRanges<Update_NumVal>(reader, keyPrefix, rule);
}

bool Update_NumVal::evaluate(MainRuleState& state)
{
    // Just the first range limits the value. front() needs a non-empty list, so an instance
    // without ranges must not be evaluated.
    const INT64Range& range = getRanges().front();
    for (MorivaPart* part : selectedUpdateParts(state)) {
        MorivaNumValue* number = asNumber(part);
        if (number == nullptr)
            continue;
        // Clamps to the nearer bound: with the range 10 to 20, 25 becomes 20 and 3 becomes 10,
        // while 15 stays and the part sends its hint.
        const int c = range.compare(number->getValue64());
        if (c == INT64Range::kAbove)
            number->setValue64(range.getUpper());
        else if (c == INT64Range::kBelow)
            number->setValue64(range.getLower());
        else
            tellRuleState(part);
    }
    return true;
}

// --- links

void Check_TwoNumVal::readLinks(StreamReader& reader, MainRule& rule)
{
    CString token;
    CString value;
    if (!readKey(reader, "Link", token, value))
        return;
    // The text "0=1;2=0" gives the links 0 to 1 and 2 to 0.
    const StringList fields(value, ";", true);
    for (int i = 0; i < fields.getCount(); ++i) {
        const StringList pair(fields.getAt(i), "=", false);
        bool wellFormed = pair.getCount() == 2;
        std::int64_t a = 0;
        std::int64_t b = 0;
        // The count is tested first, so that getAt is called just for a pair that has two halves.
        if (wellFormed) {
            a = stringToInt64(pair.getAt(0));
            b = stringToInt64(pair.getAt(1));
            // A result of 0 is accepted when the text is exactly "0"; otherwise it is taken as a
            // failed conversion.
            wellFormed = (a != 0 || pair.getAt(0) == "0") && (b != 0 || pair.getAt(1) == "0");
        }
        if (!wellFormed) {
            rule.setConfigValid(false);
            // Reading ends at the first bad link; the good ones before it remain, and the rule is
            // marked invalid.
            break;
        }
        m_links.emplace_back(a, b);
    }
    m_keyLine = token + "\t" + value;
}

void Check_TwoNumVal::writeParameters(std::ostream& out, int indent)
{
    writeLine(out, indent, m_keyLine);
}

// The first link with a matching left side wins, so "1=5;1=7" maps 1 to 5. Without a match mapped
// keeps its old content, which Update_TwoNumVal relies on.
bool Check_TwoNumVal::lookupLink(std::int64_t value, std::int64_t& mapped) const
{
    for (const INT64Link& link : m_links)
        if (link.getFirst() == value) {
            mapped = link.getSecond();
            return true;
        }
    return false;
}

bool Check_TwoNumVal::checkLinkIndices(size_t firstCount, size_t secondCount, const std::vector<INT64Link>& links)
{
    // Ranges and links belong together: with no ranges on either side there must be no links,
    // otherwise at least one. If one side alone has no ranges, its upper limit is 0 - 1 = -1 and
    // the index test refuses the links. The cast to a signed type before subtracting makes this
    // work.
    if (firstCount == 0 && secondCount == 0)
        return links.empty();
    if (links.empty())
        return false;
    // Negative indices are refused as well: they would select no range.
    for (const INT64Link& link : links)
        if (link.getFirst() < 0 || link.getSecond() < 0 || link.getFirst() > static_cast<std::int64_t>(firstCount) - 1 ||
            link.getSecond() > static_cast<std::int64_t>(secondCount) - 1)
            return false;
    return true;
}

Test_TwoNumVal* Test_TwoNumVal::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    // The unique pointer frees the half-built object when the checks at the end refuse it.
    auto algorithm = std::make_unique<Test_TwoNumVal>();
    algorithm->setKeyPrefix(keyPrefix);
    // The reading order is first ranges, second ranges, links, SetHidden; writeParameters keeps
    // the same order so that its output can be read again.
    algorithm->m_first.reset(Cond_NumVal::create(reader, "First", rule));
    algorithm->m_sec.reset(Cond_NumVal::create(reader, "Sec", rule));
    algorithm->readLinks(reader, rule);
    const CString token = reader.getToken();
    if (token != "SetHidden") {
        reader.ungetToken();
    } else {
        const CString value = reader.getToken();
        const char first = value.IsEmpty() ? '\0' : value[0];
        // "1" turns the setting on. "Mabc" turns it on as well and makes "abc" the release text.
        // An empty value or another first character marks the rule invalid.
        algorithm->m_setHidden = first == '1' || first == 'M';
        if (first == 'M')
            algorithm->m_releaseText = value.Mid(1);
        else if (first != '0' && first != '1')
            rule.setConfigValid(false);
    }
    // evaluate uses link indices on both range lists without a bounds test, so bad indices have to
    // be refused here.
    if (algorithm->m_first == nullptr || algorithm->m_sec == nullptr ||
        !checkLinkIndices(algorithm->m_first->getRanges().size(), algorithm->m_sec->getRanges().size(),
                          algorithm->getLinks()))
        return nullptr;
    return algorithm.release();
}

bool Test_TwoNumVal::evaluate(MainRuleState& state)
{
    MorivaPart* source = state.getTestPart(state.getFirstPartIndex());
    MorivaPart* part = state.getTestPart(state.getCurrentIndex());
    if (part == nullptr || source == nullptr)
        return state.isMessageOnly() ? true : answerVerdict(state, true);
    if (state.isMessageOnly()) {
        // With a release text, a shown range text is replaced by it whatever the message is.
        // Without one, the text is removed just when it is the message remembered in the state.
        if (m_setHidden && showsVerdict(state) && !part->getRangeText().IsEmpty() &&
            (!m_releaseText.IsEmpty() || state.getMessage() == part->getRangeText())) {
            part->setRangeText(m_releaseText, m_releaseText);
            state.setMessage(CString());
        }
        return true;
    }
    bool found = false;
    CString allowed;
    std::vector<INT64Range>& firsts = m_first->getRanges();
    std::vector<INT64Range>& secs = m_sec->getRanges();
    for (const INT64Link& link : getLinks()) {
        // One hit settles the verdict. With SetHidden the walk goes on, because the allowed ranges
        // of the remaining links are still to be collected.
        if (!m_setHidden && found)
            break;
        INT64Range& fr = firsts[static_cast<size_t>(link.getFirst())];
        INT64Range& sr = secs[static_cast<size_t>(link.getSecond())];
        if (!fr.setUnsigned(isUnsignedPart(source)) || !sr.setUnsigned(isUnsignedPart(part)))
            return true;
        const auto inside = [](const INT64Range& r, const MorivaPart* p) {
            const auto* n = dynamic_cast<const MorivaNumValue*>(p);
            // A part that is no number is treated as below the range and so is not inside.
            const int c = n != nullptr ? r.compare(n->getValue64()) : INT64Range::kBelow;
            return c == INT64Range::kEqual || c == INT64Range::kInside;
        };
        // A link counts when its first range holds the source. With links "0=0;0=1" and the source
        // in first range 0, both second ranges are allowed, and their texts are joined by a
        // semicolon.
        if (inside(fr, source)) {
            if (inside(sr, part))
                found = true;
            if (m_setHidden) {
                if (!allowed.IsEmpty())
                    allowed += ";";
                allowed += sr.getText();
            }
        }
    }
    // On a hit the allowed ranges are shown. On a miss without a release text the shown text is
    // cleared; on a miss with one the part's text is left as it is.
    if (m_setHidden && (found || m_releaseText.IsEmpty())) {
        if (!found)
            allowed.Empty();
        if (showsVerdict(state) && allowed != part->getRangeText()) {
            part->setRangeText(allowed, m_releaseText);
            state.setMessage(allowed);
        }
    }
    return answerVerdict(state, found);
}

void Test_TwoNumVal::writeParameters(std::ostream& out, int indent)
{
    // create hands out no object without both range steps, so they need no null test here.
    m_first->writeParameters(out, indent);
    m_sec->writeParameters(out, indent);
    Check_TwoNumVal::writeParameters(out, indent);
    if (m_setHidden)
        writeLine(out, indent, m_releaseText.IsEmpty() ? CString("SetHidden\t1") : "SetHidden\tM" + m_releaseText);
}

// The links map values to values here, not indices to ranges, so there is no index check and an
// empty list is allowed.
Update_TwoNumVal* Update_TwoNumVal::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    auto* algorithm = new Update_TwoNumVal();
    algorithm->setKeyPrefix(keyPrefix);
    algorithm->readLinks(reader, rule);
    return algorithm;
}

bool Update_TwoNumVal::evaluate(MainRuleState& state)
{
    MorivaNumValue* source = asNumber(state.getTestPart(state.getFirstPartIndex()));
    if (source == nullptr)
        return true;
    std::int64_t target = source->getValue64();
    // A value without a link is passed on unchanged: with the link "1=10", source 1 writes 10 and
    // source 2 writes 2.
    lookupLink(target, target);
    for (MorivaPart* part : selectedUpdateParts(state)) {
        MorivaNumValue* number = asNumber(part);
        if (number == nullptr)
            continue;
        if (number->getValue64() == target)
            tellRuleState(part);
        else
            number->setValue64(target);
    }
    return true;
}

// --- operator, switch, view setting

Test_RuleOperator* Test_RuleOperator::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    auto algorithm = std::make_unique<Test_RuleOperator>();
    algorithm->setKeyPrefix(keyPrefix);
    algorithm->readOperator(reader, rule);
    // An operator value that cannot be used leaves the mode at kNone, and then no operator is
    // handed out.
    return algorithm->m_operatorMode == kNone ? nullptr : algorithm.release();
}

void Test_RuleOperator::readOperator(StreamReader& reader, MainRule& rule)
{
    CString token;
    CString value;
    if (!readKey(reader, "Operator", token, value))
        return;
    const char first = value.IsEmpty() ? '\0' : value[0];
    bool isNumber = false;
    // For the two letters the first character decides, so the value is not converted. A number
    // such as "3" asks for at least three passed tests.
    const std::int32_t count = first == 'A' || first == 'O' ? 0 : convertToInt32(value, isNumber);
    if (first == 'A') {
        m_operatorMode = kAll;
        m_requiredCount = 0;
    } else if (first == 'O') {
        m_operatorMode = kOne;
        m_requiredCount = 1;
    } else if (isNumber) {
        m_operatorMode = kCount;
        m_requiredCount = count;
    } else {
        m_operatorMode = kNone;
        rule.setConfigValid(false);
    }
    m_operatorLine = token + "\t" + value;
}

bool Test_RuleOperator::prepare(MainRuleState& state) const
{
    // The other modes bring their required count along from the rule text.
    if (m_operatorMode != kAll)
        return true;
    // Counted per state: descriptions differ in their numbers of parts.
    const int required = static_cast<int>(state.getTestParts().size()) - state.getFirstTestIndex();
    state.setRequiredCount(required);
    // Joining needs two tested parts or more. With two parts and first test index 1 the count is 2
    // - 1 = 1, so the state is switched off and the caller gets false.
    if (required >= 2)
        return true;
    state.setActive(false);
    return false;
}

bool Test_RuleOperator::evaluate(MainRuleState& state)
{
    // In the kAll mode the number comes from the state, so prepare must have run on this state
    // before.
    const int required = m_operatorMode == kAll ? state.getRequiredCount() : m_requiredCount;
    int count = 0;
    bool result = false;
    CheckAlgorithm* test = state.getTestAlgorithm();
    for (int i = state.getFirstTestIndex(); i < static_cast<int>(state.getTestParts().size()); ++i) {
        // The test finds its part through this index; after the loop it stays at the last part
        // visited.
        state.setCurrentIndex(i);
        if (test != nullptr && test->evaluate(state)) {
            ++count;
            // There is no early exit, as the test may also set or withdraw the range text of later
            // parts. The comparison sits behind a hit, so a required count of 0 still needs one
            // passed test.
            if (!result && count >= required)
                result = true;
        }
    }
    // Message-only runs just deal with texts and must leave the stored result alone.
    return state.isMessageOnly() ? result : state.setResult(result);
}

void Test_RuleOperator::writeParameters(std::ostream& out, int indent)
{
    if (m_operatorMode != kNone)
        writeLine(out, indent, m_operatorLine);
}

Check_RuleSwitch* Check_RuleSwitch::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    auto algorithm = std::make_unique<Check_RuleSwitch>();
    algorithm->setKeyPrefix(keyPrefix);
    algorithm->readLinks(reader, rule);
    // A switch without links could not choose anything, so no object is handed out.
    return algorithm->getLinks().empty() ? nullptr : algorithm.release();
}

bool Check_RuleSwitch::evaluate(MainRuleState& state)
{
    MorivaNumValue* number = asNumber(state.getSwitchValue());
    if (number == nullptr)
        return true;
    // The stored byte is widened with its sign. A value outside -128 to 127 does not equal it and
    // is looked up anew on each run: 200 is kept as -56.
    const std::int64_t v = number->getValue64();
    // Only the low byte of the last value is kept.
    if (v == static_cast<std::int64_t>(static_cast<signed char>(state.getLastSwitchValue())))
        return true;
    std::int64_t mapped = 0;
    // A value without a link changes neither the index nor the remembered value, so the earlier
    // choice stays in force.
    if (!lookupLink(v, mapped))
        return true;
    state.setLastSwitchValue(static_cast<signed char>(v & 0xFF));
    // An indexed switch chooses the tested or updated part, counted from the first test index:
    // first index 1 and the link "3=2" give index 3 for value 3. Otherwise the switch chooses the
    // source part by its plain index.
    if (state.isIndexedSwitch())
        state.setCurrentIndex(state.getFirstTestIndex() + static_cast<int>(mapped));
    else
        state.setFirstPartIndex(static_cast<int>(mapped));
    return true;
}

Update_ViewSetting* Update_ViewSetting::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    auto* algorithm = new Update_ViewSetting();
    algorithm->setKeyPrefix(keyPrefix);
    algorithm->readSetHidden(reader, rule);
    return algorithm;
}

void Update_ViewSetting::readSetHidden(StreamReader& reader, MainRule& rule)
{
    const CString token = reader.getToken();
    if (token != "SetHidden") {
        reader.ungetToken();
        return;
    }
    const CString value = reader.getToken();
    // "1" hides and "0" shows; other values mark the rule invalid. A missing key returns earlier
    // and leaves the setting line as it was.
    m_hidden = value == "1";
    if (value != "0" && value != "1")
        rule.setConfigValid(false);
    m_settingLine = token + "\t" + value;
}

bool Update_ViewSetting::evaluate(MainRuleState& state)
{
    // Message-only mode sends the withdraw code in place of the configured one. The code goes both
    // into the state and to the selected parts, where null entries are skipped.
    const BYTE code = state.isMessageOnly() ? kViewWithdraw : (m_hidden ? kViewHidden : kViewShown);
    state.setViewCode(code);
    for (MorivaPart* part : selectedUpdateParts(state))
        if (part != nullptr)
            part->countState(code);
    return true;
}

void Update_ViewSetting::writeParameters(std::ostream& out, int indent)
{
    writeLine(out, indent, m_settingLine);
}

// --- formulas

namespace {
// The largest finite double plays the part of infinity: the operations below hold on to it instead
// of running into a real infinity.
constexpr double kMax = DBL_MAX;

// '#' belongs here because it introduces an argument index. Parentheses are missing on purpose of
// the grammar: nextToken treats them as a nested text.
bool isFormulaSeparator(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '#' || c == ' ' || c == '\t';
}

// One operand of a formula text: the separators before it (the last one
// counts), the token, and the character that follows it.
struct FormulaToken {
    char before = '\0';
    std::string text;
    char after = '\0';
    size_t end = 0; // behind the token and its terminator
    // Stays false when nothing but separators is left or a parenthesis is not closed; the text
    // must not be used then.
    bool ok = false;
};

// For "#0+3" from position 0 the result is before '#', text "0", after '+' and end 3, the position
// where the right operand starts.
FormulaToken nextToken(const std::string& s, size_t pos, char before)
{
    FormulaToken t;
    t.before = before;
    while (pos < s.size() && isFormulaSeparator(s[pos]))
        t.before = s[pos++];
    if (pos >= s.size())
        return t;
    if (s[pos] == '(') {
        // Counts the nesting to find the matching bracket: "(1+(2))" gives the text "1+(2)". The
        // outer pair is dropped, and '(' in before tells the parser to descend.
        int depth = 0;
        const size_t open = pos;
        for (; pos < s.size(); ++pos) {
            if (s[pos] == '(')
                ++depth;
            else if (s[pos] == ')' && --depth == 0)
                break;
        }
        if (pos >= s.size())
            return t; // unbalanced
        t.before = '(';
        t.text = s.substr(open + 1, pos - open - 1);
        ++pos;
    } else {
        const size_t start = pos;
        while (pos < s.size() && !isFormulaSeparator(s[pos]) && s[pos] != '(' && s[pos] != ')')
            ++pos;
        t.text = s.substr(start, pos - start);
    }
    t.after = pos < s.size() ? s[pos] : '\0';
    // Skips the terminator when there is one; at the end of the text there is nothing to skip.
    t.end = pos < s.size() ? pos + 1 : pos;
    t.ok = true;
    return t;
}

bool atEnd(const std::string& s, size_t pos)
{
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
        ++pos;
    return pos >= s.size();
}
} // namespace

// A missing side is replaced by a constant with the neutral value, so evaluate needs no null
// tests.
MathOperation::MathOperation(std::unique_ptr<MathTerm> left, std::unique_ptr<MathTerm> right, double neutral)
    : m_left(left != nullptr ? std::move(left) : std::make_unique<MathConstant>(neutral)),
      m_right(right != nullptr ? std::move(right) : std::make_unique<MathConstant>(neutral))
{
}

long double MathOperation::evaluate(MainRuleState& state)
{
    // Narrowed to double so that comparisons with DBL_MAX are exact. Whole numbers beyond 2 to the
    // 53rd power can lose their lowest digits.
    const auto l = static_cast<double>(m_left->evaluate(state));
    const auto r = static_cast<double>(m_right->evaluate(state));
    return apply(l, r);
}

double Addition::apply(double l, double r) const
{
    // The limit plus something positive stays the limit. With opposite signs the plain sum
    // applies, so the limit plus its negative is 0.
    if ((l == kMax && r > 0) || (r == kMax && l > 0))
        return kMax;
    if ((l == -kMax && r < 0) || (r == -kMax && l < 0))
        return -kMax;
    return l + r;
}

double Subtraction::apply(double l, double r) const
{
    // The same rule as in Addition with the sign of the right side turned: the limit minus -5
    // stays the limit, the limit minus itself is 0.
    if ((l == kMax && r < 0) || (r == -kMax && l > 0))
        return kMax;
    if ((l == -kMax && r > 0) || (r == kMax && l < 0))
        return -kMax;
    return l - r;
}

double Multiplication::apply(double l, double r) const
{
    // The limit survives a factor below one as well: limit times 0.5 stays the limit. A factor of
    // 0 falls through to the plain product, 0.
    if ((l == kMax && r > 0) || (r == kMax && l > 0) || (l == -kMax && r < 0) || (r == -kMax && l < 0))
        return kMax;
    if ((l == kMax && r < 0) || (r == kMax && l < 0) || (l == -kMax && r > 0) || (r == -kMax && l > 0))
        return -kMax;
    return l * r;
}

double Division::apply(double l, double r) const
{
    // Dividing by zero gives the limit with the sign of the left side, and 0 / 0 gives 1 further
    // down, so the plain division at the end does not meet a zero divisor. The limit divided by
    // 0.5 stays the limit, divided by 4 it shrinks normally.
    if ((l == kMax && r > 0 && r < 1) || (l == -kMax && r > -1 && r < 0) || (l > 0 && r == 0))
        return kMax;
    if ((l == -kMax && r > 0 && r < 1) || (l == kMax && r > -1 && r < 0) || (l < 0 && r == 0))
        return -kMax;
    if ((l == 0 && r == 0) || (l == kMax && r == kMax) || (l == -kMax && r == -kMax))
        return 1;
    if ((l == kMax && r == -kMax) || (l == -kMax && r == kMax))
        return -1;
    return l / r;
}

long double MathArgument::evaluate(MainRuleState& state)
{
    // The cast to unsigned turns a negative index into a huge one, so a single comparison refuses
    // both ends.
    const std::vector<MorivaPart*>& parts = state.getTestParts();
    MorivaPart* part =
        static_cast<unsigned>(m_index) < parts.size() ? parts[static_cast<size_t>(m_index)] : nullptr;
    if (const auto* number = dynamic_cast<const MorivaNumValue*>(part)) {
        // The same 64 bits are read without a sign: a stored -1 counts as 18446744073709551615.
        if (isUnsignedPart(part))
            return static_cast<long double>(static_cast<std::uint64_t>(number->getValue64()));
        return static_cast<long double>(number->getValue64());
    }
    // An argument that is missing or no number switches the state off; the 1 merely lets the
    // calculation run to its end.
    state.setActive(false);
    return 1;
}

Check_Formula* Check_Formula::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    auto algorithm = std::make_unique<Check_Formula>();
    algorithm->setKeyPrefix(keyPrefix);
    algorithm->readFormula(reader, rule);
    return algorithm->m_root == nullptr ? nullptr : algorithm.release();
}

void Check_Formula::readFormula(StreamReader& reader, MainRule& rule)
{
    const CString token = reader.getToken();
    if (token != getKeyPrefix() + "Formula") {
        reader.ungetToken();
        return;
    }
    // Parentheses inside the formula stay in its text.
    reader.removeQuotePair('(', ')');
    const CString text = reader.getToken();
    // The pair has to be registered again, or later tokens would be split differently.
    reader.addQuotePair('(', ')');
    m_root = parse(text);
    if (m_root == nullptr)
        rule.setConfigValid(false);
    m_formulaLine = token + "\t" + text;
}

std::unique_ptr<MathTerm> Check_Formula::parse(const CString& text)
{
    return parseFrom(std::string(text.GetString()), 0);
}

std::unique_ptr<MathTerm> Check_Formula::parseFrom(const std::string& s, int depth)
{
    // Nesting as deep as a rule text can make it is refused, not recursed.
    if (depth > 64 || atEnd(s, 0))
        return nullptr;
    // The character before the token decides what it becomes: "#3" is argument 3, '(' a nested
    // formula, anything plain a constant. A minus belongs to the number just for the left operand;
    // in "7-5" the right operand is 5, since Subtraction already carries the sign.
    const auto operand = [this, depth](const FormulaToken& t, bool first) -> std::unique_ptr<MathTerm> {
        switch (t.before) {
        case '\0':
        case '+':
            return std::make_unique<MathConstant>(stringToDouble(t.text.c_str()));
        case '-':
            return std::make_unique<MathConstant>(stringToDouble(((first ? "-" : "") + t.text).c_str()));
        case '*':
        case '/':
            // A formula cannot begin with a multiplication or division sign.
            return first ? nullptr : std::make_unique<MathConstant>(stringToDouble(t.text.c_str()));
        case '#': {
            const int index = stringToLong(t.text.c_str());
            // Remembers the highest argument index; evaluate puts the result right behind it.
            if (m_max < index)
                m_max = index;
            return std::make_unique<MathArgument>(index);
        }
        case '(':
            return parseFrom(t.text, depth + 1);
        default:
            return nullptr;
        }
    };
    const FormulaToken left = nextToken(s, 0, '\0');
    if (!left.ok)
        return nullptr;
    std::unique_ptr<MathTerm> l = operand(left, true);
    if (l == nullptr)
        return nullptr;
    // end lies behind the terminator, so one step back makes that character visible again. If
    // nothing but blanks follows, the operand is the whole formula.
    if (atEnd(s, left.end - (left.after != '\0' ? 1 : 0)))
        return l;
    // The character directly behind the left operand has to be the operator; anything else refuses
    // the formula.
    const char op = left.after;
    if (op != '+' && op != '-' && op != '*' && op != '/')
        return nullptr;
    // The operator itself separates the right operand.
    const FormulaToken right = nextToken(s, left.end, op);
    if (!right.ok)
        return nullptr;
    std::unique_ptr<MathTerm> r;
    // A single right operand is taken directly. Otherwise everything behind the operator becomes
    // one formula of its own, so grouping runs from the right: "10-4-3" gives 10 - (4 - 3) = 9 and
    // "2*3+4" gives 2 * 7 = 14.
    if (right.after == '\0' && atEnd(s, right.end))
        r = operand(right, false);
    else
        r = parseFrom(s.substr(left.end), depth + 1);
    if (r == nullptr)
        return nullptr;
    switch (op) {
    case '+':
        return std::make_unique<Addition>(std::move(l), std::move(r));
    case '-':
        return std::make_unique<Subtraction>(std::move(l), std::move(r));
    case '*':
        return std::make_unique<Multiplication>(std::move(l), std::move(r));
    default:
        return std::make_unique<Division>(std::move(l), std::move(r));
    }
}

bool Check_Formula::evaluate(MainRuleState& state)
{
    std::vector<MorivaPart*>& tests = state.getTestParts();
    // The slot behind the highest argument receives the result: "#0+#1" reads parts 0 and 1 and
    // replaces part 2. If the list has no such slot, nothing is computed.
    const size_t at = static_cast<size_t>(m_max + 1);
    if (at >= tests.size())
        return true;
    // The state has to let go of the old part before its pointer leaves the list. The arguments
    // lie in front of the slot, so their indices stay right while it is out.
    state.releasePart(tests[at]);
    tests.erase(tests.begin() + static_cast<std::ptrdiff_t>(at));
    const auto v = static_cast<double>(m_root->evaluate(state));

    // Without update parts the size decides: above 2 to the 63rd power the result needs the
    // unsigned kind.
    bool unsignedResult = v > 9.223372036854776e18;
    std::vector<MorivaPart*>& updates = state.getUpdateParts();
    if (!updates.empty()) {
        const int index = state.getSwitchAlgorithm() != nullptr ? state.getCurrentIndex() : 0;
        MorivaPart* look = index >= 0 && index < static_cast<int>(updates.size())
                               ? updates[static_cast<size_t>(index)]
                               : nullptr;
        // With update parts, the kind of the one to be written decides; an index without a part
        // gives a signed result.
        unsignedResult = isUnsignedPart(look);
    }
    std::unique_ptr<MorivaPart> result;
    if (unsignedResult) {
        std::uint64_t u = 0;
        // The bounds are tested before the cast, since converting a double that does not fit is
        // undefined. Negative values become 0, and fractions are cut off: 7.9 gives 7.
        if (v >= 1.8446744073709552e19)
            u = UINT64_MAX;
        else if (v > 0)
            u = static_cast<std::uint64_t>(v);
        result.reset(MorivaUInt64::create());
        asNumber(result.get())->setValue64(static_cast<std::int64_t>(u));
    } else {
        std::int64_t s = 0;
        // Clamped for the same reason; a saturated DBL_MAX, say from a division by zero, ends as
        // INT64_MAX.
        if (v >= 9.223372036854776e18)
            s = INT64_MAX;
        else if (v < -9.223372036854776e18)
            s = INT64_MIN;
        else
            s = static_cast<std::int64_t>(v);
        result.reset(MorivaInt64::create());
        asNumber(result.get())->setValue64(s);
    }
    // The state takes over ownership and the list holds a plain pointer. Inserting at the old
    // place restores the list length, so the next run finds the slot again.
    tests.insert(tests.begin() + static_cast<std::ptrdiff_t>(at), state.adoptPart(std::move(result)));
    return true;
}

void Check_Formula::writeParameters(std::ostream& out, int indent)
{
    writeLine(out, indent, m_formulaLine);
}

// --- texts

namespace {
// The text steps use ranges as character or byte positions, with both ends included; low and high
// narrow them to the int that the string functions take.
int low(const INT64Range& r)
{
    return static_cast<int>(r.getLower());
}

int high(const INT64Range& r)
{
    return static_cast<int>(r.getUpper());
}

MorivaVisibleString* asText(MorivaPart* part)
{
    return dynamic_cast<MorivaVisibleString*>(part);
}

MorivaOctetString* asOctets(MorivaPart* part)
{
    return dynamic_cast<MorivaOctetString*>(part);
}

CString bytesAsText(const ByteArray& bytes)
{
    // Passing through c_str ends the text at the first zero byte.
    return CString(std::string(bytes.begin(), bytes.end()).c_str());
}
} // namespace

void Check_Str::readString(StreamReader& reader, MainRule& rule)
{
    // The ranges come before the text in the rule, and writeParameters puts them out in that
    // order.
    readRanges(reader, rule);
    const CString token = reader.getToken();
    if (token == getKeyPrefix() + "String")
        m_stringValue = reader.getToken();
    else
        reader.ungetToken();
}

void Check_Str::writeParameters(std::ostream& out, int indent)
{
    Check_NumVal::writeParameters(out, indent);
    // The text line is written even when the text is empty, and quoted so that blanks in it
    // survive.
    writeIndent(out, indent + 1);
    out << getKeyPrefix().GetString() << "String\t\"" << m_stringValue.GetString() << "\" \n";
}

bool Check_Str::compareText(const CString& a, const CString& b)
{
    // Without ranges the whole texts must match. With them just the listed positions count: the
    // range 2 to 4 compares three characters and needs both texts to be at least five long.
    if (getRanges().empty())
        return a == b;
    for (const INT64Range& r : getRanges()) {
        if (high(r) >= a.GetLength() || high(r) >= b.GetLength())
            return false;
        if (a.Mid(low(r), high(r) - low(r) + 1) != b.Mid(low(r), high(r) - low(r) + 1))
            return false;
    }
    return true;
}

bool Check_Str::compareBytes(const ByteArray& a, const ByteArray& b)
{
    if (getRanges().empty())
        return a == b;
    for (const INT64Range& r : getRanges())
        for (long long p = r.getLower(); p <= r.getUpper(); ++p) {
            // A position outside either array makes them unequal, as in compareText.
            if (p < 0 || p >= static_cast<long long>(a.size()) || p >= static_cast<long long>(b.size()))
                return false;
            if (a[static_cast<size_t>(p)] != b[static_cast<size_t>(p)])
                return false;
        }
    return true;
}

Test_Str* Test_Str::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    auto* algorithm = new Test_Str();
    algorithm->setKeyPrefix(keyPrefix);
    algorithm->readString(reader, rule);
    return algorithm;
}

bool Test_Str::evaluate(MainRuleState& state)
{
    MorivaPart* part = state.getTestPart(state.getCurrentIndex());
    bool r = true;
    // A missing part or one that is neither text nor octets passes, because r stays true.
    if (MorivaVisibleString* text = asText(part))
        r = compareText(getStringValue(), text->getValue());
    else if (MorivaOctetString* octets = asOctets(part))
        r = compareBytes(partValue::toBytes(getStringValue()), octets->getValue());
    return answerVerdict(state, r);
}

Update_Str* Update_Str::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    auto algorithm = std::make_unique<Update_Str>();
    algorithm->setKeyPrefix(keyPrefix);
    algorithm->readString(reader, rule);
    // The flag belongs to the whole rule, so an error found by an earlier step also leads to null
    // here.
    return rule.isConfigValid() ? algorithm.release() : nullptr;
}

CString Update_Str::mergeText(const CString& source, const CString& destination)
{
    if (getRanges().empty())
        return source;
    // Characters outside the ranges keep the destination's content: "ABCD" merged into "wxyz" with
    // the range 1 to 2 gives "wBCz".
    CString copy = destination;
    for (const INT64Range& r : getRanges())
        copyChars(source, low(r), copy, low(r), high(r) - low(r) + 1);
    return copy;
}

void Update_Str::mergeBytes(const ByteArray& source, ByteArray& destination)
{
    if (getRanges().empty()) {
        destination = source;
        return;
    }
    for (const INT64Range& r : getRanges())
        copyBytes(source, low(r), destination, low(r), high(r) - low(r) + 1);
}

bool Update_Str::evaluate(MainRuleState& state)
{
    const ByteArray wanted = partValue::toBytes(getStringValue());
    for (MorivaPart* part : selectedUpdateParts(state)) {
        if (MorivaVisibleString* text = asText(part)) {
            const CString t = text->getValue();
            // Compared first, so a part that already fits is not written and just sends its hint.
            if (compareText(getStringValue(), t))
                tellRuleState(part);
            else
                text->setValue(mergeText(getStringValue(), t));
        } else if (MorivaOctetString* octets = asOctets(part)) {
            ByteArray copy = octets->getValue();
            if (compareBytes(wanted, copy)) {
                tellRuleState(part);
            } else {
                mergeBytes(wanted, copy);
                octets->setValue(copy);
            }
        }
    }
    return true;
}

void Check_TwoStr::writeParameters(std::ostream& out, int indent)
{
    m_first->writeParameters(out, indent);
    m_sec->writeParameters(out, indent);
    Check_TwoNumVal::writeParameters(out, indent);
}

bool Check_TwoStr::checkLinkLengths()
{
    std::vector<INT64Range>& firsts = m_first->getRanges();
    std::vector<INT64Range>& secs = m_sec->getRanges();
    // The indices must be checked first, because the loop uses them directly. Linked ranges need
    // the same length, as one stretch replaces the other: 0 to 3 fits 4 to 7 but not 4 to 6.
    if (!checkLinkIndices(firsts.size(), secs.size(), getLinks()))
        return false;
    for (const INT64Link& link : getLinks()) {
        const INT64Range& fr = firsts[static_cast<size_t>(link.getFirst())];
        const INT64Range& sr = secs[static_cast<size_t>(link.getSecond())];
        if (fr.getUpper() - fr.getLower() != sr.getUpper() - sr.getLower())
            return false;
    }
    return true;
}

bool Check_TwoStr::compareLinkedText(const CString& s, const CString& t)
{
    if (getLinks().empty())
        return m_sec->compareText(s, t);
    // Writes the linked stretches of s into a copy of t; if the copy still equals t in the second
    // ranges, t already agreed. With s "ABxx", t "yyAB" and range 0 to 1 linked to 2 to 3, the
    // copy is "yyAB" and the texts match.
    CString copy = t;
    for (const INT64Link& link : getLinks()) {
        const INT64Range& fr = m_first->getRanges()[static_cast<size_t>(link.getFirst())];
        const INT64Range& sr = m_sec->getRanges()[static_cast<size_t>(link.getSecond())];
        if (high(fr) - low(fr) != high(sr) - low(sr) || high(fr) >= s.GetLength())
            return false;
        const int n = high(sr) - low(sr) + 1;
        copy = copy.Left(low(sr)) + s.Mid(low(fr), high(fr) - low(fr) + 1) + copy.Mid(low(sr) + n);
    }
    return m_sec->compareText(copy, t);
}

bool Check_TwoStr::compareLinkedBytes(const ByteArray& a, const ByteArray& b)
{
    if (getLinks().empty())
        return m_sec->compareBytes(a, b);
    ByteArray copy = b;
    for (const INT64Link& link : getLinks()) {
        const INT64Range& fr = m_first->getRanges()[static_cast<size_t>(link.getFirst())];
        const INT64Range& sr = m_sec->getRanges()[static_cast<size_t>(link.getSecond())];
        if (high(fr) - low(fr) != high(sr) - low(sr))
            return false;
        for (int k = 0; k <= high(fr) - low(fr); ++k) {
            const long long from = static_cast<long long>(low(fr)) + k;
            const long long to = static_cast<long long>(low(sr)) + k;
            if (from < 0 || to < 0 || from >= static_cast<long long>(a.size()))
                return false;
            // A target that is too short is padded with zeros so the write fits; the final
            // comparison then fails, because b itself is still too short.
            if (to >= static_cast<long long>(copy.size()))
                copy.resize(static_cast<size_t>(to) + 1, 0);
            copy[static_cast<size_t>(to)] = a[static_cast<size_t>(from)];
        }
    }
    return m_sec->compareBytes(copy, b);
}

Test_TwoStr* Test_TwoStr::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    auto algorithm = std::make_unique<Test_TwoStr>();
    algorithm->setKeyPrefix(keyPrefix);
    algorithm->m_first.reset(Test_Str::create(reader, "First", rule));
    algorithm->m_sec.reset(Test_Str::create(reader, "Sec", rule));
    algorithm->readLinks(reader, rule);
    return algorithm->checkLinkLengths() ? algorithm.release() : nullptr;
}

bool Test_TwoStr::evaluate(MainRuleState& state)
{
    MorivaPart* p = state.getTestPart(state.getFirstPartIndex());
    MorivaPart* q = state.getTestPart(state.getCurrentIndex());
    bool r = true;
    // Two texts are compared as characters. As soon as one side is octets, both are compared as
    // bytes, and other kinds pass.
    if (asText(p) != nullptr && asText(q) != nullptr)
        r = compareLinkedText(asText(p)->getValue(), asText(q)->getValue());
    else if (asOctets(p) != nullptr && (asOctets(q) != nullptr || asText(q) != nullptr))
        r = compareLinkedBytes(asOctets(p)->getValue(), asOctets(q) != nullptr
                                                            ? asOctets(q)->getValue()
                                                            : partValue::toBytes(asText(q)->getValue()));
    else if (asText(p) != nullptr && asOctets(q) != nullptr)
        r = compareLinkedBytes(partValue::toBytes(asText(p)->getValue()), asOctets(q)->getValue());
    return answerVerdict(state, r);
}

Update_TwoStr* Update_TwoStr::create(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
{
    auto algorithm = std::make_unique<Update_TwoStr>();
    algorithm->setKeyPrefix(keyPrefix);
    algorithm->m_first.reset(Update_Str::create(reader, "First", rule));
    algorithm->m_sec.reset(Update_Str::create(reader, "Sec", rule));
    algorithm->readLinks(reader, rule);
    // Update_Str::create may return null, and checkLinkLengths uses both objects, so the null
    // tests must stand first.
    if (algorithm->m_first == nullptr || algorithm->m_sec == nullptr || !algorithm->checkLinkLengths())
        return nullptr;
    return algorithm.release();
}

CString Update_TwoStr::mergeLinkedText(const CString& s, const CString& t)
{
    // No links means the whole source is taken over. Otherwise the linked stretches move: range 0
    // to 1 linked to 2 to 3 turns "wxyz" into "wxAB" for the source "AB".
    if (getLinks().empty())
        return s;
    CString copy = t;
    for (const INT64Link& link : getLinks()) {
        const INT64Range& fr = m_first->getRanges()[static_cast<size_t>(link.getFirst())];
        const INT64Range& sr = m_sec->getRanges()[static_cast<size_t>(link.getSecond())];
        copyChars(s, low(fr), copy, low(sr), high(fr) - low(fr) + 1);
    }
    return copy;
}

void Update_TwoStr::mergeLinkedBytes(const ByteArray& source, ByteArray& destination)
{
    if (getLinks().empty()) {
        destination = source;
        return;
    }
    for (const INT64Link& link : getLinks()) {
        const INT64Range& fr = m_first->getRanges()[static_cast<size_t>(link.getFirst())];
        const INT64Range& sr = m_sec->getRanges()[static_cast<size_t>(link.getSecond())];
        copyBytes(source, low(fr), destination, low(sr), high(fr) - low(fr) + 1);
    }
}

bool Update_TwoStr::evaluate(MainRuleState& state)
{
    MorivaPart* source = state.getTestPart(state.getFirstPartIndex());
    CString text;
    // The source is brought into text form first; a source of another kind ends the step without
    // an update.
    if (MorivaVisibleString* visible = asText(source))
        text = visible->getValue();
    else if (MorivaOctetString* octets = asOctets(source))
        text = bytesAsText(octets->getValue());
    else
        return true;
    // Both forms are kept ready, since the update parts may mix texts and octets.
    const ByteArray bytes = partValue::toBytes(text);
    for (MorivaPart* part : selectedUpdateParts(state)) {
        if (MorivaVisibleString* visible = asText(part)) {
            const CString t = visible->getValue();
            if (compareLinkedText(text, t))
                tellRuleState(part);
            else
                visible->setValue(mergeLinkedText(text, t));
        } else if (MorivaOctetString* octets = asOctets(part)) {
            ByteArray copy = octets->getValue();
            // The same comparison as in Test_TwoStr, so a part is rewritten just when that test
            // would refuse it.
            if (compareLinkedBytes(bytes, copy)) {
                tellRuleState(part);
            } else {
                mergeLinkedBytes(bytes, copy);
                octets->setValue(copy);
            }
        }
    }
    return true;
}
