#pragma once
// Main rules: templates configured entirely by their text. A template is
// never evaluated itself; each description binds its own MainRuleState, which
// holds everything that changes while the rule runs, so descriptions bound to
// one rule model never disturb each other.
#include <memory>
#include <vector>

#include "rules/Rule.h"

class CheckAlgorithm;
class Check_Formula;
class Check_RuleSwitch;
class Cond_NumVal;
class MainRuleState;
class Test_RuleOperator;
class Update_ViewSetting;

class MainRule : public Rule {
public:
    MainRule();
    ~MainRule() override;

    CString getDescription() override;
    bool isEnabled() const override { return false; }
    RuleBase* createInstance() override;
    void bind(DeviceDescriptionBase* /*description*/) override {}
    void unbind(DeviceDescriptionBase* /*description*/) override {}
    void read(StreamReader& reader) override;
    // Nothing at all for an unusable text.
    void writeText(std::ostream& out, int indent) override;

    // False makes the state inactive.
    virtual bool attachState(MainRuleState& state);
    virtual void detachState(MainRuleState& /*state*/) {}
    // The part or adapter that stands for a reference; null (and the state
    // inactive) when the part does not fit the code.
    virtual MorivaPart* createValueInterface(const CString& code, MorivaPart* part, MainRuleState& state) = 0;
    virtual bool ignoresTrigger() const { return false; }
    virtual void propagateState(MainRuleState& /*state*/) {}
    virtual void createAlgorithms(StreamReader& /*reader*/) {}
    virtual Check_Formula* getFormula() const { return nullptr; }

    bool isConfigValid() const { return m_configValid; }
    void setConfigValid(bool value) { m_configValid = value; }
    bool isAsObserver() const { return m_asObserver; }
    const CString& getCondPartId() const { return m_condPartId; }
    const CString& getSwitchPartId() const { return m_switchPartId; }
    const CString& getTestPartIds() const { return m_testPartIds; }
    const CString& getUpdatePartIds() const { return m_updatePartIds; }
    Cond_NumVal* getCondition() const { return m_condition.get(); }
    CheckAlgorithm* getTest() const { return m_test.get(); }
    CheckAlgorithm* getUpdate() const { return m_update.get(); }
    Update_ViewSetting* getViewSetting() const { return m_viewSetting.get(); }
    Check_RuleSwitch* getSwitchAlgorithm() const { return m_switchAlgorithm.get(); }
    Test_RuleOperator* getOperator() const { return m_operator.get(); }

protected:
    // The index of the first tested part of a new state.
    virtual int getFirstTestIndex() const { return 0; }
    virtual void writeMoreParameters(std::ostream& /*out*/, int /*indent*/) {}

    std::unique_ptr<Cond_NumVal> m_condition;
    std::unique_ptr<CheckAlgorithm> m_test;
    CString m_condPartId;
    CString m_testPartIds;
    CString m_updatePartIds;
    std::unique_ptr<CheckAlgorithm> m_update;
    CString m_switchPartId;
    std::unique_ptr<Update_ViewSetting> m_viewSetting;
    bool m_asObserver = true;
    bool m_configValid = true;
    std::unique_ptr<Check_RuleSwitch> m_switchAlgorithm;
    std::unique_ptr<Test_RuleOperator> m_operator;
};

class NumValCondition : public MainRule {
public:
    MorivaPart* createValueInterface(const CString& code, MorivaPart* part, MainRuleState& state) override;
    void createAlgorithms(StreamReader& reader) override;
    // Condition and switch of every class see numbers.
    static MorivaPart* numericInterface(const CString& code, MorivaPart* part, MainRuleState& state);
};

class NumValRule : public NumValCondition {
public:
    NumValRule();
    ~NumValRule() override;
    void read(StreamReader& reader) override;
    bool attachState(MainRuleState& state) override;
    Check_Formula* getFormula() const override { return m_formula.get(); }

protected:
    void writeMoreParameters(std::ostream& out, int indent) override;

private:
    std::unique_ptr<Check_Formula> m_formula;
};

// The creator and class name of a leaf.
template <class Self, class Base>
class MainRuleLeaf : public Base {
public:
    static Rule* create() { return new Self(); }
    const char* getClassName() const override { return Self::kClassName; }
};

class NumVal_TestRange : public MainRuleLeaf<NumVal_TestRange, NumValRule> {
public:
    static constexpr const char* kClassName = "NumVal_TestRange";
    void createAlgorithms(StreamReader& reader) override;
};

class NumVal_TestDependency : public MainRuleLeaf<NumVal_TestDependency, NumValRule> {
public:
    static constexpr const char* kClassName = "NumVal_TestDependency";
    void createAlgorithms(StreamReader& reader) override;

protected:
    int getFirstTestIndex() const override { return 1; }
};

class NumVal_ForceInRange : public MainRuleLeaf<NumVal_ForceInRange, NumValRule> {
public:
    static constexpr const char* kClassName = "NumVal_ForceInRange";
    void createAlgorithms(StreamReader& reader) override;
    // Every change re-evaluates the whole rule.
    bool ignoresTrigger() const override { return true; }
    bool attachState(MainRuleState& state) override;
};

class NumVal_Reset : public MainRuleLeaf<NumVal_Reset, NumValRule> {
public:
    static constexpr const char* kClassName = "NumVal_Reset";
    void createAlgorithms(StreamReader& reader) override;

protected:
    void createResetUpdate(StreamReader& reader);
};

class NumVal_Set : public MainRuleLeaf<NumVal_Set, NumVal_Reset> {
public:
    static constexpr const char* kClassName = "NumVal_Set";
    void createAlgorithms(StreamReader& reader) override;
};

class NumVal_CopySource : public MainRuleLeaf<NumVal_CopySource, NumValRule> {
public:
    static constexpr const char* kClassName = "NumVal_CopySource";
    void createAlgorithms(StreamReader& reader) override;
    // The state fields of the sources reach every update part.
    void propagateState(MainRuleState& state) override;
};

class NumVal_SourceDependentSet : public MainRuleLeaf<NumVal_SourceDependentSet, NumValRule> {
public:
    static constexpr const char* kClassName = "NumVal_SourceDependentSet";
    void createAlgorithms(StreamReader& reader) override;
};

class SetView : public MainRuleLeaf<SetView, NumValCondition> {
public:
    static constexpr const char* kClassName = "SetView";
    void createAlgorithms(StreamReader& reader) override;
    // The part itself, whatever the code.
    MorivaPart* createValueInterface(const CString& code, MorivaPart* part, MainRuleState& state) override;
};

// Parts seen as texts or byte strings; "STR" shows a number as text.
class StringRule : public MainRule {
public:
    MorivaPart* createValueInterface(const CString& code, MorivaPart* part, MainRuleState& state) override;
    void createAlgorithms(StreamReader& reader) override;
};

class Str_TestContent : public MainRuleLeaf<Str_TestContent, StringRule> {
public:
    static constexpr const char* kClassName = "Str_TestContent";
    void createAlgorithms(StreamReader& reader) override;
};

class Str_TestEquality : public MainRuleLeaf<Str_TestEquality, StringRule> {
public:
    static constexpr const char* kClassName = "Str_TestEquality";
    void createAlgorithms(StreamReader& reader) override;

protected:
    int getFirstTestIndex() const override { return 1; }
};

class Str_Reset : public MainRuleLeaf<Str_Reset, StringRule> {
public:
    static constexpr const char* kClassName = "Str_Reset";
    void createAlgorithms(StreamReader& reader) override;

protected:
    void createResetUpdate(StreamReader& reader);
};

class Str_Set : public MainRuleLeaf<Str_Set, Str_Reset> {
public:
    static constexpr const char* kClassName = "Str_Set";
    void createAlgorithms(StreamReader& reader) override;
};

class Str_CopySource : public MainRuleLeaf<Str_CopySource, StringRule> {
public:
    static constexpr const char* kClassName = "Str_CopySource";
    void createAlgorithms(StreamReader& reader) override;
};

// The bound instance of a main rule: resolves the template's references,
// observes its parts and evaluates in two phases (the verdict on a value
// change, the views of the update parts after it).
class MainRuleState : public Rule {
public:
    explicit MainRuleState(MainRule& mainRule, int firstTestIndex);
    ~MainRuleState() override;

    const char* getClassName() const override { return m_template.getClassName(); }
    CString getDescription() override { return m_template.getDescription(); }
    void bind(DeviceDescriptionBase* description) override;
    void unbind(DeviceDescriptionBase* description) override;
    void update() override;
    void updateWithHint(AdvSubject* subject, const Hint* hint) override;
    void subjectGone(AdvSubject* subject) override;
    // accepts: parts that the switch does not select are not judged.
    bool checkPart(MorivaPart* part) override;
    bool evaluateForObserver(AdvObserver* observer) override;
    bool isEnabled() const override { return m_enabled; }
    bool check() override { return true; }
    void writeText(std::ostream& /*out*/, int /*indent*/) override {}

    MainRule& getTemplate() const { return m_template; }
    std::vector<MorivaPart*>& getTestParts() { return m_testParts; }
    std::vector<MorivaPart*>& getUpdateParts() { return m_updateParts; }
    MorivaPart* getTestPart(int index) const;
    MorivaPart* getConditionValue() const { return m_conditionValue; }
    MorivaPart* getSwitchValue() const { return m_switchValue; }
    int getCurrentIndex() const { return m_currentIndex; }
    bool setCurrentIndex(int index);
    int getFirstPartIndex() const { return m_firstPartIndex; }
    bool setFirstPartIndex(int index);
    int getFirstTestIndex() const { return m_firstTestIndex; }
    void setFirstTestIndex(int index) { m_firstTestIndex = index; }
    int getLastSwitchValue() const { return m_lastSwitchValue; }
    void setLastSwitchValue(int value) { m_lastSwitchValue = value; }
    bool isIndexedSwitch() const { return m_indexedSwitch; }
    bool isMessageOnly() const { return m_messageOnly; }
    bool getResult() const { return m_result; }
    bool setResult(bool result);
    void setMessage(const CString& text);
    const CString& getMessage() const { return m_message; }
    void setViewCode(BYTE code);
    BYTE getViewCode() const { return m_viewCode; }
    bool isActive() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    // What an All operator needs of this state's tests.
    int getRequiredCount() const { return m_requiredCount; }
    void setRequiredCount(int count) { m_requiredCount = count; }
    // A part made while binding, owned by the state until replaced.
    MorivaPart* adoptPart(std::unique_ptr<MorivaPart> part);
    void releasePart(MorivaPart* part);
    // Enters the state in the part's rule list and observes it when asked.
    void enlistPart(MorivaPart* part, bool observed);

    Check_RuleSwitch* getSwitchAlgorithm() const;
    Test_RuleOperator* getOperator() const;
    CheckAlgorithm* getTestAlgorithm() const;
    CheckAlgorithm* getUpdateAlgorithm() const;

private:
    MorivaPart* resolveReference(DeviceDescriptionBase* description, const CString& reference, CString& code);
    void resolveList(DeviceDescriptionBase* description, const CString& list, std::vector<MorivaPart*>& parts);
    void phaseOne(AdvSubject* subject);
    void phaseTwo();
    void evaluate();
    void runTest();
    bool isTestPart(const AdvSubject* subject) const;
    bool isUpdatePart(const AdvSubject* subject) const;
    void tell(MorivaPart* part, int hintId);
    // The adapter that stands for a notifying target, else the subject.
    AdvSubject* standIn(AdvSubject* subject) const;
    static bool standsFor(const MorivaPart* listed, const MorivaPart* part);

    std::vector<std::unique_ptr<MorivaPart>> m_ownedParts;
    bool m_active;
    bool m_enabled = true;
    MainRule& m_template;
    bool m_result = true;
    bool m_resultChanged = false;
    AdvSubject* m_trigger = nullptr;
    MorivaPart* m_conditionValue = nullptr;
    MorivaPart* m_switchValue = nullptr;
    std::vector<MorivaPart*> m_testParts;
    std::vector<MorivaPart*> m_updateParts;
    bool m_conditionToggled = true;
    bool m_messageOnly = true;
    CString m_message = "Not used";
    bool m_messageChanged = false;
    int m_currentIndex = -1;
    bool m_indexChanged = false;
    int m_lastSwitchValue = -1;
    bool m_indexedSwitch = true;
    int m_firstPartIndex = -1;
    BYTE m_viewCode = 0;
    bool m_viewCodeChanged = false;
    int m_savedIndex = -1;
    int m_firstTestIndex;
    int m_requiredCount = 0;
};
