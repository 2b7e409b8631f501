#pragma once
// Rules that keep a text or number in line with a switching enumeration or
// with another part; they judge or, with the update flag, repair.
#include <vector>

#include "rules/RuleKind.h"

class MorivaEnum;
class MorivaNumValue;
class MorivaOctetString;
class MorivaVisibleString;

// Target (octets) is empty with mode 0, else holds the source.
class UpdateRule_IDDependency : public RuleKind<UpdateRule_IDDependency> {
public:
    static constexpr const char* kClassName = "UpdateRule_IDDependency";
    static constexpr int kPartCount = 3;

    UpdateRule_IDDependency();
    RuleBase* createInstance() override;
    // The part list is source, mode, target.
    void bind(DeviceDescriptionBase* description) override;
    bool check() override;
    void applyUpdate() override;

protected:
    void takePointers() override;

private:
    MorivaOctetString* m_target = nullptr;
    MorivaVisibleString* m_sourceVisible = nullptr;
    MorivaOctetString* m_sourceOctets = nullptr;
    MorivaEnum* m_mode = nullptr;
};

// Switch 0 wants the default text, switch 1 an empty text.
class UpdateRule_TInputs2 : public RuleKind<UpdateRule_TInputs2> {
public:
    static constexpr const char* kClassName = "UpdateRule_TInputs2";
    static constexpr int kPartCount = 2;

    UpdateRule_TInputs2();
    RuleBase* createInstance() override;
    void read(StreamReader& reader) override;
    bool check() override;
    void applyUpdate() override;

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    CString m_defaultText;
    MorivaEnum* m_switch = nullptr;
    MorivaOctetString* m_octets = nullptr;
    MorivaVisibleString* m_visible = nullptr;
};

// Switch 1 wants the low byte of the value 0.
class UpdateRule_TInputs1 : public RuleKind<UpdateRule_TInputs1> {
public:
    static constexpr const char* kClassName = "UpdateRule_TInputs1";
    static constexpr int kPartCount = 2;

    UpdateRule_TInputs1();
    RuleBase* createInstance() override { return makeClone(); }
    bool check() override;
    void applyUpdate() override;

protected:
    void takePointers() override;

private:
    MorivaEnum* m_switch = nullptr;
    MorivaNumValue* m_value = nullptr;
};

// The target equals the source (two parts of one kind).
class UpdateRule_SetEqual : public RuleKind<UpdateRule_SetEqual> {
public:
    static constexpr const char* kClassName = "UpdateRule_SetEqual";
    static constexpr int kPartCount = 2;

    UpdateRule_SetEqual();
    RuleBase* createInstance() override { return makeClone(); }
    bool check() override;
    void applyUpdate() override;

protected:
    void takePointers() override;

private:
    // Whether the pair is of one handled kind, and equal.
    bool compare(bool& equal) const;

    MorivaPart* m_source = nullptr;
    MorivaPart* m_target = nullptr;
};

// Mode 0 wants the identifier to be the default number, any other mode some
// identifier.
class UpdateRule_IDInc : public RuleKind<UpdateRule_IDInc> {
public:
    static constexpr const char* kClassName = "UpdateRule_IDInc";
    static constexpr int kPartCount = 2;

    UpdateRule_IDInc();
    RuleBase* createInstance() override;
    void read(StreamReader& reader) override;
    bool check() override;
    void applyUpdate() override;
    DWORD getIncDefault() const { return m_incDefault; }

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    DWORD m_incDefault = 0;
    MorivaEnum* m_mode = nullptr;
    MorivaOctetString* m_identifier = nullptr;
};

// Selector values in the ranges want the value empty; others want it set
// unless empty is allowed.
class UpdateRule_SetEmpty : public RuleKind<UpdateRule_SetEmpty> {
public:
    static constexpr const char* kClassName = "UpdateRule_SetEmpty";
    static constexpr int kPartCount = 2;

    UpdateRule_SetEmpty();
    RuleBase* createInstance() override;
    void read(StreamReader& reader) override;
    bool check() override;
    void applyUpdate() override;

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    bool isListed() const;

    CString m_rangeText;
    bool m_emptyAllowed = false;
    std::vector<UINT8Range> m_ranges;
    MorivaEnum* m_selector = nullptr;
    MorivaOctetString* m_value = nullptr;
};
