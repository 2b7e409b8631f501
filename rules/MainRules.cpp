#include "rules/MainRules.h"

#include <algorithm>
#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "base/StringList.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "rules/MainAlgorithms.h"
#include "rules/ValueInterfaces.h"

// --- the template

MainRule::MainRule() = default;
MainRule::~MainRule() = default;

CString MainRule::getDescription()
{
    CString text;
    text.Format("%i\t%s\t", getNumber(), (CString("class ") + getClassName()).GetString());
    if (!m_condPartId.IsEmpty())
        text += "(C)" + m_condPartId;
    if (!m_switchPartId.IsEmpty())
        text += " (S)" + m_switchPartId;
    if (!m_testPartIds.IsEmpty())
        text += " (T)" + m_testPartIds;
    if (!m_updatePartIds.IsEmpty())
        text += " (U)" + m_updatePartIds;
    return text;
}

RuleBase* MainRule::createInstance()
{
    return new MainRuleState(*this, getFirstTestIndex());
}

void MainRule::read(StreamReader& reader)
{
    setNumber(stringToInt(reader.getToken()));
    const CString observer = readKeyValue(reader);
    m_asObserver = observer.GetLength() > 0 && observer[0] == '1';
    if (observer.IsEmpty() || (observer[0] != '0' && observer[0] != '1'))
        m_configValid = false;

    // References may hold parentheses.
    reader.removeQuotePair('(', ')');
    CString key = reader.getToken();
    if (key == "CondPartID") {
        m_condPartId = reader.getToken();
        key = reader.getToken();
    }
    if (key == "SwitchPartID") {
        m_switchPartId = reader.getToken();
        key = reader.getToken();
    }
    if (key == "TestPartIDs") {
        m_testPartIds = reader.getToken();
        key = reader.getToken();
    }
    if (key == "UpdatePartIDs")
        m_updatePartIds = reader.getToken();
    else
        reader.ungetToken();
    reader.addQuotePair('(', ')');

    createAlgorithms(reader);
    if (!m_configValid)
        return;
    if (m_test != nullptr)
        m_operator.reset(Test_RuleOperator::create(reader, CString(), *this));
    if (!m_switchPartId.IsEmpty()) {
        if (m_operator != nullptr) {
            // A switch and an operator exclude each other.
            m_configValid = false;
        } else {
            m_switchAlgorithm.reset(Check_RuleSwitch::create(reader, "Switch", *this));
            if (m_switchAlgorithm == nullptr)
                m_configValid = false;
        }
    }
}

void MainRule::writeText(std::ostream& out, int indent)
{
    if (!m_configValid)
        return;
    out << "\n";
    writeIndent(out, indent);
    out << "class " << getClassName() << ' ' << static_cast<unsigned>(getNumber()) << " \n";
    writeIndent(out, indent + 1);
    out << "AsObserver\t" << (m_asObserver ? 1 : 0) << " \n";
    const auto line = [&](const char* key, const CString& value) {
        if (value.IsEmpty())
            return;
        writeIndent(out, indent + 1);
        out << key << '\t' << value.GetString() << " \n";
    };
    line("CondPartID", m_condPartId);
    line("SwitchPartID", m_switchPartId);
    line("TestPartIDs", m_testPartIds);
    line("UpdatePartIDs", m_updatePartIds);
    const CheckAlgorithm* algorithms[] = {m_condition.get(),   m_test.get(),     m_update.get(),
                                          m_viewSetting.get(), m_operator.get(), m_switchAlgorithm.get()};
    for (const CheckAlgorithm* algorithm : algorithms)
        if (algorithm != nullptr)
            const_cast<CheckAlgorithm*>(algorithm)->writeParameters(out, indent);
    writeMoreParameters(out, indent);
}

bool MainRule::attachState(MainRuleState& state)
{
    if (m_configValid && m_operator != nullptr && !m_operator->prepare(state)) {
        state.setActive(false);
        return false;
    }
    return true;
}

MorivaPart* NumValCondition::createValueInterface(const CString& code, MorivaPart* part, MainRuleState& state)
{
    return numericInterface(code, part, state);
}

MorivaPart* NumValCondition::numericInterface(const CString& code, MorivaPart* part, MainRuleState& state)
{
    if (part == nullptr)
        return nullptr;
    MorivaPart* result = nullptr;
    if (code.IsEmpty()) {
        if (dynamic_cast<MorivaNumValue*>(part) != nullptr)
            result = part;
    } else if (auto* text = dynamic_cast<MorivaVisibleString*>(part); text != nullptr ||
                                                                       dynamic_cast<MorivaOctetString*>(part) != nullptr) {
        auto* octets = dynamic_cast<MorivaOctetString*>(part);
        const StringList fields(code, ":", false);
        const CString kind = fields.getCount() > 0 ? fields.getAt(0) : CString();
        if (kind == "NUM") {
            std::unique_ptr<IndexedValueInterface> made;
            if (text != nullptr)
                made = std::make_unique<VisibleStringAsIntegerInterface>(text);
            else
                made = std::make_unique<OctetStringAsIntegerInterface>(octets);
            bool ok = true;
            if (fields.getCount() >= 2) {
                const std::int64_t index = convertToInt64(fields.getAt(1), ok);
                ok = ok && index >= 0 && index <= 0x7FFFFFFF;
                if (ok)
                    made->setIndex(static_cast<int>(index));
            }
            if (ok)
                result = state.adoptPart(std::move(made));
        } else if (kind == "LEN") {
            if (text != nullptr)
                result = state.adoptPart(std::make_unique<VisibleStringAsLengthInterface>(text));
            else
                result = state.adoptPart(std::make_unique<OctetStringAsLengthInterface>(octets));
        } else if (fields.getCount() >= 2) {
            result = part;
        }
    }
    if (result == nullptr) {
        state.setActive(false);
        return nullptr;
    }
    return result;
}

void NumValCondition::createAlgorithms(StreamReader& reader)
{
    if (m_condPartId.IsEmpty())
        return;
    m_condition.reset(Cond_NumVal::create(reader, "Cond", *this));
    if (m_condition == nullptr)
        m_configValid = false;
}

NumValRule::NumValRule() = default;
NumValRule::~NumValRule() = default;

void NumValRule::read(StreamReader& reader)
{
    MainRule::read(reader);
    if (!m_testPartIds.IsEmpty())
        m_formula.reset(Check_Formula::create(reader, CString(), *this));
}

void NumValRule::writeMoreParameters(std::ostream& out, int indent)
{
    if (m_formula != nullptr)
        m_formula->writeParameters(out, indent);
}

bool NumValRule::attachState(MainRuleState& state)
{
    if (state.isActive() && m_formula != nullptr) {
        const int at = m_formula->getMax() + 1;
        auto& tests = state.getTestParts();
        // A formula over more arguments than test parts has nothing to
        // compute from.
        if ((m_switchAlgorithm == nullptr || state.isIndexedSwitch()) && at <= static_cast<int>(tests.size())) {
            MorivaPart* result = state.adoptPart(std::unique_ptr<MorivaPart>(MorivaInt64::create()));
            tests.insert(tests.begin() + at, result);
            state.setFirstPartIndex(at);
            if (m_test != nullptr) {
                state.setFirstTestIndex(at + 1);
                if (m_switchAlgorithm == nullptr)
                    state.setCurrentIndex(at + 1);
            }
        } else {
            state.setActive(false);
        }
    }
    return MainRule::attachState(state);
}

// --- the leaves

void NumVal_TestRange::createAlgorithms(StreamReader& reader)
{
    NumValCondition::createAlgorithms(reader);
    if (!m_testPartIds.IsEmpty())
        m_test.reset(Test_NumVal::create(reader, CString(), *this));
    if (m_test == nullptr)
        m_configValid = false;
}

void NumVal_TestDependency::createAlgorithms(StreamReader& reader)
{
    NumValCondition::createAlgorithms(reader);
    if (m_testPartIds.Find(';') >= 0)
        m_test.reset(Test_TwoNumVal::create(reader, CString(), *this));
    if (m_test == nullptr)
        m_configValid = false;
}

void NumVal_ForceInRange::createAlgorithms(StreamReader& reader)
{
    NumValCondition::createAlgorithms(reader);
    if (!m_updatePartIds.IsEmpty())
        m_update.reset(Update_NumVal::create(reader, "Forced", *this));
    if (m_update == nullptr)
        m_configValid = false;
}

bool NumVal_ForceInRange::attachState(MainRuleState& state)
{
    const bool attached = NumValRule::attachState(state);
    if (state.isActive() && m_asObserver)
        for (MorivaPart* part : state.getUpdateParts())
            state.enlistPart(part, true);
    return attached;
}

void NumVal_Reset::createResetUpdate(StreamReader& reader)
{
    NumValCondition::createAlgorithms(reader);
    if (!m_updatePartIds.IsEmpty())
        m_update.reset(Update_NumVal::create(reader, "Set", *this));
    if (m_update == nullptr)
        m_configValid = false;
}

void NumVal_Reset::createAlgorithms(StreamReader& reader)
{
    createResetUpdate(reader);
}

void NumVal_Set::createAlgorithms(StreamReader& reader)
{
    createResetUpdate(reader);
    if (m_update != nullptr)
        m_viewSetting.reset(Update_ViewSetting::create(reader, CString(), *this));
}

namespace {
// The copying updates of the numeric leaves, with their view setting.
void createCopyUpdate(StreamReader& reader, const CString& prefix, MainRule& rule, std::unique_ptr<CheckAlgorithm>& update,
                      std::unique_ptr<Update_ViewSetting>& viewSetting)
{
    if (!rule.getTestPartIds().IsEmpty() && !rule.getUpdatePartIds().IsEmpty())
        update.reset(Update_TwoNumVal::create(reader, prefix, rule));
    if (update != nullptr)
        viewSetting.reset(Update_ViewSetting::create(reader, CString(), rule));
    else
        rule.setConfigValid(false);
}
} // namespace

void NumVal_CopySource::createAlgorithms(StreamReader& reader)
{
    NumValCondition::createAlgorithms(reader);
    createCopyUpdate(reader, "Copy", *this, m_update, m_viewSetting);
}

void NumVal_CopySource::propagateState(MainRuleState& state)
{
    auto& tests = state.getTestParts();
    size_t count = tests.size();
    if (getFormula() != nullptr && count > 0)
        --count;
    DWORD field = 0;
    for (size_t i = 0; i < count; ++i)
        if (tests[i] != nullptr)
            field |= tests[i]->getFlags() & MorivaPartFlags::L_STATE_FIELD;
    for (MorivaPart* part : state.getUpdateParts())
        if (part != nullptr)
            part->setStateField(field);
}

void NumVal_SourceDependentSet::createAlgorithms(StreamReader& reader)
{
    NumValCondition::createAlgorithms(reader);
    createCopyUpdate(reader, CString(), *this, m_update, m_viewSetting);
}

void SetView::createAlgorithms(StreamReader& reader)
{
    NumValCondition::createAlgorithms(reader);
    if (!m_updatePartIds.IsEmpty())
        m_viewSetting.reset(Update_ViewSetting::create(reader, CString(), *this));
}

MorivaPart* SetView::createValueInterface(const CString& /*code*/, MorivaPart* part, MainRuleState& /*state*/)
{
    return part;
}

MorivaPart* StringRule::createValueInterface(const CString& code, MorivaPart* part, MainRuleState& state)
{
    if (part == nullptr)
        return nullptr;
    MorivaPart* result = nullptr;
    if (code.IsEmpty()) {
        if (dynamic_cast<MorivaVisibleString*>(part) != nullptr || dynamic_cast<MorivaOctetString*>(part) != nullptr)
            result = part;
    } else if (auto* number = dynamic_cast<MorivaNumValue*>(part); number != nullptr && code == "STR") {
        result = state.adoptPart(std::make_unique<NumValAsStringInterface>(number));
    }
    if (result == nullptr) {
        state.setActive(false);
        return nullptr;
    }
    return result;
}

void StringRule::createAlgorithms(StreamReader& reader)
{
    // The condition of every class is numeric.
    if (m_condPartId.IsEmpty())
        return;
    m_condition.reset(Cond_NumVal::create(reader, "Cond", *this));
    if (m_condition == nullptr)
        m_configValid = false;
}

void Str_TestContent::createAlgorithms(StreamReader& reader)
{
    StringRule::createAlgorithms(reader);
    if (!m_testPartIds.IsEmpty())
        m_test.reset(Test_Str::create(reader, CString(), *this));
    if (m_test == nullptr)
        m_configValid = false;
}

void Str_TestEquality::createAlgorithms(StreamReader& reader)
{
    StringRule::createAlgorithms(reader);
    if (m_testPartIds.Find(';') >= 0)
        m_test.reset(Test_TwoStr::create(reader, CString(), *this));
    if (m_test == nullptr)
        m_configValid = false;
}

void Str_Reset::createResetUpdate(StreamReader& reader)
{
    StringRule::createAlgorithms(reader);
    if (!m_updatePartIds.IsEmpty())
        m_update.reset(Update_Str::create(reader, "Set", *this));
    if (m_update == nullptr)
        m_configValid = false;
}

void Str_Reset::createAlgorithms(StreamReader& reader)
{
    createResetUpdate(reader);
}

void Str_Set::createAlgorithms(StreamReader& reader)
{
    createResetUpdate(reader);
    if (m_update != nullptr)
        m_viewSetting.reset(Update_ViewSetting::create(reader, CString(), *this));
}

void Str_CopySource::createAlgorithms(StreamReader& reader)
{
    StringRule::createAlgorithms(reader);
    if (!m_testPartIds.IsEmpty() && !m_updatePartIds.IsEmpty())
        m_update.reset(Update_TwoStr::create(reader, CString(), *this));
    if (m_update != nullptr)
        m_viewSetting.reset(Update_ViewSetting::create(reader, CString(), *this));
    else
        m_configValid = false;
}

// --- the bound state

MainRuleState::MainRuleState(MainRule& mainRule, int firstTestIndex)
    : m_active(mainRule.isConfigValid()), m_template(mainRule), m_firstTestIndex(firstTestIndex)
{
    setObserver(mainRule.isAsObserver());
}

MainRuleState::~MainRuleState()
{
    detachParts(nullptr, this);
}

MorivaPart* MainRuleState::getTestPart(int index) const
{
    return index >= 0 && index < static_cast<int>(m_testParts.size()) ? m_testParts[static_cast<size_t>(index)]
                                                                       : nullptr;
}

bool MainRuleState::setCurrentIndex(int index)
{
    m_indexChanged = index != m_currentIndex;
    m_currentIndex = index;
    return m_indexChanged;
}

bool MainRuleState::setFirstPartIndex(int index)
{
    m_indexChanged = index != m_firstPartIndex;
    m_firstPartIndex = index;
    return m_indexChanged;
}

bool MainRuleState::setResult(bool result)
{
    if (result != m_result)
        m_resultChanged = true;
    m_result = result;
    return result;
}

void MainRuleState::setMessage(const CString& text)
{
    if (!text.IsEmpty())
        m_message = text;
    m_messageChanged = true;
}

void MainRuleState::setViewCode(BYTE code)
{
    m_viewCode = code;
    m_viewCodeChanged = true;
}

MorivaPart* MainRuleState::adoptPart(std::unique_ptr<MorivaPart> part)
{
    m_ownedParts.push_back(std::move(part));
    return m_ownedParts.back().get();
}

void MainRuleState::releasePart(MorivaPart* part)
{
    m_ownedParts.erase(std::remove_if(m_ownedParts.begin(), m_ownedParts.end(),
                                      [part](const std::unique_ptr<MorivaPart>& p) { return p.get() == part; }),
                       m_ownedParts.end());
}

void MainRuleState::enlistPart(MorivaPart* part, bool observed)
{
    attachListed(part, observed);
}

Check_RuleSwitch* MainRuleState::getSwitchAlgorithm() const
{
    return m_template.getSwitchAlgorithm();
}

Test_RuleOperator* MainRuleState::getOperator() const
{
    return m_template.getOperator();
}

CheckAlgorithm* MainRuleState::getTestAlgorithm() const
{
    return m_template.getTest();
}

CheckAlgorithm* MainRuleState::getUpdateAlgorithm() const
{
    return m_template.getUpdate();
}

MorivaPart* MainRuleState::resolveReference(DeviceDescriptionBase* description, const CString& reference,
                                            CString& code)
{
    code.Empty();
    const int close = reference.Find('}');
    if (close < 0) {
        MorivaPart* part = resolvePart(description, reference);
        if (part == nullptr)
            m_active = false;
        return part;
    }
    code = reference.Left(close).Mid(1);
    const StringList fields(reference, "}", false);
    MorivaPart* part = fields.getCount() >= 2 ? resolvePart(description, fields.getAt(1)) : nullptr;
    if (part == nullptr)
        m_active = false;
    return part;
}

void MainRuleState::resolveList(DeviceDescriptionBase* description, const CString& list,
                                std::vector<MorivaPart*>& parts)
{
    const StringList fields(list, ";", true);
    for (int i = 0; i < fields.getCount() && m_active; ++i) {
        if (fields.getAt(i).IsEmpty())
            continue;
        CString code;
        MorivaPart* part = resolveReference(description, fields.getAt(i), code);
        if (part == nullptr)
            continue;
        if (auto* composite = dynamic_cast<MorivaComposite*>(part)) {
            for (int k = 0; k < composite->getElementCount(); ++k)
                if (MorivaPart* made = m_template.createValueInterface(code, composite->getElement(k), *this))
                    parts.push_back(made);
        } else if (MorivaPart* made = m_template.createValueInterface(code, part, *this)) {
            parts.push_back(made);
        }
    }
}

void MainRuleState::bind(DeviceDescriptionBase* description)
{
    if (!m_active)
        return;
    CString code;
    if (!m_template.getCondPartId().IsEmpty()) {
        MorivaPart* part = resolveReference(description, m_template.getCondPartId(), code);
        // Condition and switch are numbers whatever the class.
        m_conditionValue = NumValCondition::numericInterface(code, part, *this);
        if (m_conditionValue != nullptr)
            m_enabled = false;
    }
    if (m_active && !m_template.getSwitchPartId().IsEmpty()) {
        MorivaPart* part = resolveReference(description, m_template.getSwitchPartId(), code);
        m_switchValue = NumValCondition::numericInterface(code, part, *this);
    }
    if (m_active)
        resolveList(description, m_template.getTestPartIds(), m_testParts);
    if (m_active)
        resolveList(description, m_template.getUpdatePartIds(), m_updateParts);
    if (!m_active)
        return;
    if (m_switchValue == nullptr) {
        m_firstPartIndex = 0;
        if (m_updateParts.empty())
            m_currentIndex = m_firstTestIndex;
    } else if (m_updateParts.empty() || m_testParts.size() < 2) {
        m_firstPartIndex = 0;
    } else if (m_template.getFormula() != nullptr) {
        m_firstPartIndex = 0;
    } else {
        m_indexedSwitch = false;
        m_currentIndex = 0;
    }
    // Every part is entered so that unbinding takes the state out of all of
    // them; only condition, switch and test parts are observed.
    const bool observe = m_template.isAsObserver();
    attachListed(m_conditionValue, observe);
    attachListed(m_switchValue, observe);
    for (MorivaPart* part : m_testParts)
        attachListed(part, observe);
    for (MorivaPart* part : m_updateParts)
        attachListed(part, false);
    m_template.attachState(*this);
    update();
}

void MainRuleState::unbind(DeviceDescriptionBase* description)
{
    detachParts(description, this);
    m_template.detachState(*this);
}

AdvSubject* MainRuleState::standIn(AdvSubject* subject) const
{
    AdvSubject* first = nullptr;
    for (const std::unique_ptr<MorivaPart>& owned : m_ownedParts) {
        MorivaPart* adapter = owned.get();
        MorivaPart* target = valueInterfaceTarget(adapter);
        if (target == adapter || target == nullptr || static_cast<AdvSubject*>(target) != subject)
            continue;
        if (isObservedSource(adapter))
            return adapter;
        if (first == nullptr)
            first = adapter;
    }
    return first != nullptr ? first : subject;
}

bool MainRuleState::standsFor(const MorivaPart* listed, const MorivaPart* part)
{
    return listed != nullptr && (listed == part || valueInterfaceTarget(const_cast<MorivaPart*>(listed)) == part);
}

void MainRuleState::subjectGone(AdvSubject* subject)
{
    // Adapters over a part that is gone stand for nothing any more.
    for (const std::unique_ptr<MorivaPart>& owned : m_ownedParts) {
        MorivaPart* adapter = owned.get();
        MorivaPart* target = valueInterfaceTarget(adapter);
        if (target != adapter && target != nullptr && static_cast<AdvSubject*>(target) == subject) {
            forgetValueInterfaceTarget(adapter);
            subjectGone(adapter);
        }
    }
    const auto gone = [subject](MorivaPart*& part) {
        if (part != nullptr && static_cast<AdvSubject*>(part) == subject)
            part = nullptr;
    };
    gone(m_conditionValue);
    gone(m_switchValue);
    std::for_each(m_testParts.begin(), m_testParts.end(), gone);
    std::for_each(m_updateParts.begin(), m_updateParts.end(), gone);
    if (m_trigger == subject)
        m_trigger = nullptr;
    Rule::subjectGone(subject);
}

void MainRuleState::update()
{
    const Hint changed(HINT_VALUE_CHANGED);
    updateWithHint(nullptr, &changed);
    const Hint after(HINT_VALUE_CHANGED_AFTER);
    updateWithHint(nullptr, &after);
}

void MainRuleState::updateWithHint(AdvSubject* subject, const Hint* hint)
{
    if (!m_active || isBusy())
        return;
    if (hint == nullptr) {
        update();
        return;
    }
    // A target notifies as itself; the state knows it by its adapter.
    subject = standIn(subject);
    // Notifications of parts that are only entered evaluate nothing.
    if (subject != nullptr && !isObservedSource(subject))
        return;
    setBusy(true);
    switch (hint->getId()) {
    case HINT_VALUE_CHANGED:
        phaseOne(subject);
        break;
    case HINT_VALUE_CHANGED_AFTER:
        phaseTwo();
        break;
    case HINT_STATE_FLAGS:
        if (!isStateHookBusy()) {
            setStateHookBusy(true);
            m_template.propagateState(*this);
            setStateHookBusy(false);
        }
        break;
    default:
        break;
    }
    setBusy(false);
}

void MainRuleState::tell(MorivaPart* part, int hintId)
{
    if (part == nullptr || static_cast<AdvSubject*>(part) == m_trigger)
        return;
    const Hint hint(hintId);
    part->notify(part, &hint);
}

void MainRuleState::phaseOne(AdvSubject* subject)
{
    m_trigger = m_template.ignoresTrigger() ? nullptr : subject;
    evaluate();
    if (m_template.getTest() != nullptr && (m_resultChanged || m_messageChanged || m_indexChanged)) {
        if (m_resultChanged) {
            tell(m_conditionValue, HINT_RULE_STATE);
            tell(m_switchValue, HINT_RULE_STATE);
        }
        const int count = static_cast<int>(m_testParts.size());
        if (getSwitchAlgorithm() != nullptr) {
            if (m_indexChanged && m_savedIndex >= 0)
                tell(getTestPart(m_savedIndex), HINT_RULE_STATE);
            for (int i = 0; i < m_firstTestIndex && i < count; ++i)
                tell(getTestPart(i), HINT_RULE_STATE);
            if (m_currentIndex >= 0)
                tell(getTestPart(m_currentIndex), HINT_RULE_STATE);
        } else {
            int start = m_currentIndex;
            if (m_resultChanged)
                start = 0;
            else if (getOperator() != nullptr)
                start = getOperator()->getMode() == Test_RuleOperator::kAll ? m_firstTestIndex : count;
            for (int i = std::max(start, 0); i < count; ++i)
                tell(getTestPart(i), HINT_RULE_STATE);
        }
        m_resultChanged = false;
        m_messageChanged = false;
        if (!m_enabled) {
            m_lastSwitchValue = -1;
            m_savedIndex = -1;
            if (getSwitchAlgorithm() != nullptr)
                m_currentIndex = -1;
        }
    }
    m_trigger = nullptr;
}

void MainRuleState::phaseTwo()
{
    if (m_viewCodeChanged) {
        const auto at = [this](int index) {
            return index >= 0 && index < static_cast<int>(m_updateParts.size())
                       ? m_updateParts[static_cast<size_t>(index)]
                       : nullptr;
        };
        if (getSwitchAlgorithm() != nullptr) {
            if (m_indexedSwitch && m_indexChanged && m_savedIndex >= 0) {
                MorivaPart* lost = at(m_savedIndex);
                if (lost != nullptr && lost->getViewState() == 0)
                    tell(lost, HINT_VIEW_STATE);
            }
            MorivaPart* selected = at(m_currentIndex);
            if (selected != nullptr && selected->getViewState() == m_viewCode)
                tell(selected, HINT_VIEW_STATE);
            if (!m_enabled) {
                m_lastSwitchValue = -1;
                m_savedIndex = -1;
                if (m_indexedSwitch)
                    m_currentIndex = -1;
                else
                    m_firstPartIndex = -1;
            }
        } else {
            for (MorivaPart* part : m_updateParts)
                if (part != nullptr && part->getViewState() == m_viewCode)
                    tell(part, HINT_VIEW_STATE);
        }
        m_viewCodeChanged = false;
    }
    m_indexChanged = false;
}

bool MainRuleState::isTestPart(const AdvSubject* subject) const
{
    return subject != nullptr && std::any_of(m_testParts.begin(), m_testParts.end(), [subject](MorivaPart* p) {
               return p != nullptr && static_cast<const AdvSubject*>(p) == subject;
           });
}

bool MainRuleState::isUpdatePart(const AdvSubject* subject) const
{
    return subject != nullptr && std::any_of(m_updateParts.begin(), m_updateParts.end(), [subject](MorivaPart* p) {
               return p != nullptr && static_cast<const AdvSubject*>(p) == subject;
           });
}

void MainRuleState::runTest()
{
    if (CheckAlgorithm* algorithm = getOperator())
        algorithm->evaluate(*this);
    else if (CheckAlgorithm* test = getTestAlgorithm())
        test->evaluate(*this);
}

void MainRuleState::evaluate()
{
    const bool conditionTrigger =
        m_conditionValue != nullptr && m_trigger == static_cast<AdvSubject*>(m_conditionValue);
    if (m_template.getCondition() != nullptr && (m_trigger == nullptr || conditionTrigger)) {
        const bool holds = m_template.getCondition()->evaluate(*this);
        if (holds != m_enabled) {
            m_conditionToggled = true;
            m_enabled = holds;
            if (!holds)
                setResult(true);
        }
    }
    Check_Formula* formula = m_template.getFormula();
    if (m_enabled) {
        const bool switchTrigger = m_switchValue != nullptr && m_trigger == static_cast<AdvSubject*>(m_switchValue);
        if (getSwitchAlgorithm() != nullptr && (m_conditionToggled || m_trigger == nullptr || switchTrigger)) {
            m_savedIndex = m_currentIndex;
            getSwitchAlgorithm()->evaluate(*this);
        }
        if (getTestAlgorithm() != nullptr) {
            if (!m_conditionToggled && !m_indexChanged && m_trigger != nullptr && !isTestPart(m_trigger)) {
                m_conditionToggled = false;
                return;
            }
            if (m_indexChanged && m_indexedSwitch && m_savedIndex >= 0) {
                // The part that lost the selection is refreshed.
                const int current = m_currentIndex;
                m_currentIndex = m_savedIndex;
                getTestAlgorithm()->evaluate(*this);
                m_currentIndex = current;
            }
            if (formula != nullptr)
                formula->evaluate(*this);
            m_messageOnly = false;
            runTest();
            m_messageOnly = true;
        } else {
            Update_ViewSetting* view = m_template.getViewSetting();
            if (view != nullptr && (m_conditionToggled || (m_indexChanged && m_indexedSwitch))) {
                if (m_indexChanged && m_indexedSwitch && m_savedIndex >= 0) {
                    const int current = m_currentIndex;
                    m_currentIndex = m_savedIndex;
                    view->evaluate(*this);
                    m_currentIndex = current;
                }
                m_messageOnly = false;
                view->evaluate(*this);
                m_messageOnly = true;
            }
            if (!m_conditionToggled && !m_indexChanged && m_trigger != nullptr && !isTestPart(m_trigger) &&
                !isUpdatePart(m_trigger)) {
                m_conditionToggled = false;
                return;
            }
            if (getUpdateAlgorithm() != nullptr) {
                if (formula != nullptr)
                    formula->evaluate(*this);
                getUpdateAlgorithm()->evaluate(*this);
            }
            if (getSwitchAlgorithm() == nullptr)
                m_lastSwitchValue = 0;
        }
    } else if (m_conditionToggled) {
        if (getTestAlgorithm() == nullptr) {
            if (m_template.getViewSetting() != nullptr && m_lastSwitchValue != -1)
                m_template.getViewSetting()->evaluate(*this);
        } else if (m_message != "Not used") {
            runTest();
        } else {
            m_messageChanged = true;
        }
    }
    m_conditionToggled = false;
}

bool MainRuleState::checkPart(MorivaPart* part)
{
    if (!m_template.isAsObserver())
        update();
    if (getTestAlgorithm() != nullptr && getSwitchAlgorithm() != nullptr && part != nullptr) {
        for (int k = m_firstTestIndex; k < static_cast<int>(m_testParts.size()); ++k)
            if (standsFor(m_testParts[static_cast<size_t>(k)], part) && k != m_currentIndex)
                return true;
    }
    return m_result;
}

bool MainRuleState::evaluateForObserver(AdvObserver* /*observer*/)
{
    return checkPart(nullptr);
}
