#pragma once
// Rules that keep a dependent value in line with an enumeration: the
// inscription of an auxiliary clamp, the time of one output mode and the
// unit of a register chosen by a selector.
#include <array>

#include "rules/RuleKind.h"

class MorivaEnum;
class MorivaOctetString;
class MorivaUInt16;

// Selector 0 (present) wants the default inscription, 1 (absent) none.
class UpdateRule_HelpClampInscription : public RuleKind<UpdateRule_HelpClampInscription> {
public:
    static constexpr const char* kClassName = "UpdateRule_HelpClampInscription";
    static constexpr int kPartCount = 2;
    static constexpr BYTE kPresentValue = 0;
    static constexpr BYTE kAbsentValue = 1;

    UpdateRule_HelpClampInscription();
    RuleBase* createInstance() override;
    void read(StreamReader& reader) override;
    bool check() override;
    void applyUpdate() override;

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    CString m_defValue;
    MorivaEnum* m_selector = nullptr;
    MorivaOctetString* m_inscription = nullptr;
};

// Output mode 5 forces the time 5000.
class UpdateRule_Timeoutput : public RuleKind<UpdateRule_Timeoutput> {
public:
    static constexpr const char* kClassName = "UpdateRule_Timeoutput";
    static constexpr int kPartCount = 2;
    static constexpr BYTE kForcedMode = 5;
    static constexpr WORD kForcedTime = 5000;

    UpdateRule_Timeoutput();
    RuleBase* createInstance() override { return makeClone(); }
    bool check() override;
    void applyUpdate() override;

protected:
    void takePointers() override;

private:
    MorivaEnum* m_mode = nullptr;
    MorivaUInt16* m_time = nullptr;
};

// The target unit is the unit of the source the selector picks, or the fixed
// unit for the fixed selector value. References: six sources, target,
// selector.
class UpdateRule_ERegUnit : public RuleKind<UpdateRule_ERegUnit> {
public:
    static constexpr const char* kClassName = "UpdateRule_ERegUnit";
    static constexpr int kPartCount = 8;
    static constexpr int kSourceCount = 6;
    static constexpr BYTE kFixedUnit = 3;
    static constexpr BYTE kFixedSelector = 6;

    UpdateRule_ERegUnit();
    RuleBase* createInstance() override { return makeClone(); }
    // Observes the target, the selector and the source selected at this
    // time; the other sources are only kept track of.
    void bind(DeviceDescriptionBase* description) override;
    void unbind(DeviceDescriptionBase* description) override;
    bool check() override;
    void applyUpdate() override;
    int getSourceCount() const { return m_sourceCount; }

private:
    bool isComplete() const;
    // The part list for the selector's present value.
    void buildPartList();

    std::array<MorivaEnum*, kSourceCount> m_sources{};
    MorivaEnum* m_target = nullptr;
    MorivaEnum* m_selector = nullptr;
    int m_sourceCount = 0;
    BYTE m_lastSelector = 0;
};
