#pragma once
// Rules that hold fixed facts of the meters in code rather than in the rule
// text.
#include <cstdint>

#include "rules/RuleKind.h"

class MorivaEnum;
class MorivaNumValue;
class MorivaVisibleString;

// The fourth character of the identification ('0' to '5') is the number's
// character code.
class UpdateRule_IECIdentification : public RuleKind<UpdateRule_IECIdentification> {
public:
    static constexpr const char* kClassName = "UpdateRule_IECIdentification";
    static constexpr int kPartCount = 2;
    static constexpr int kCharIndex = 3;

    UpdateRule_IECIdentification();
    RuleBase* createInstance() override { return makeClone(); }
    bool check() override;
    void applyUpdate() override;

protected:
    void takePointers() override;

private:
    MorivaNumValue* m_number = nullptr;
    MorivaVisibleString* m_text = nullptr;
};

// Which values of the dependent enumeration the selector allows.
class UpdateRule_Nippers : public RuleKind<UpdateRule_Nippers> {
public:
    static constexpr const char* kClassName = "UpdateRule_Nippers";
    static constexpr int kPartCount = 2;

    UpdateRule_Nippers();
    RuleBase* createInstance() override { return makeClone(); }
    bool check() override;
    void applyUpdate() override;

protected:
    void takePointers() override;

private:
    MorivaEnum* m_dependent = nullptr;
    MorivaEnum* m_selector = nullptr;
};

// The phase field (bits 0-1) and the connection field (bits 2-3) of a
// number agree.
class UpdateRule_Phases : public RuleKind<UpdateRule_Phases> {
public:
    static constexpr const char* kClassName = "UpdateRule_Phases";
    static constexpr int kPartCount = 1;

    UpdateRule_Phases();
    RuleBase* createInstance() override { return makeClone(); }
    bool check() override;
    void applyUpdate() override;

protected:
    void takePointers() override;

private:
    MorivaNumValue* m_value = nullptr;
};

// The impulse length stays below what voltage, current and meter constant
// allow.
class UpdateRule_ImpulseLength : public RuleKind<UpdateRule_ImpulseLength> {
public:
    static constexpr const char* kClassName = "UpdateRule_ImpulseLength";
    static constexpr int kPartCount = 4;

    UpdateRule_ImpulseLength();
    RuleBase* createInstance() override { return makeClone(); }
    bool check() override;
    void applyUpdate() override;

protected:
    void takePointers() override;

private:
    // The longest impulse; false (the rule invalid, the error recorded)
    // when an index is past its table or there is no finite bound.
    bool computeBound(std::int64_t& bound);

    MorivaEnum* m_voltage = nullptr;
    MorivaEnum* m_current = nullptr;
    MorivaNumValue* m_length = nullptr;
    MorivaNumValue* m_constant = nullptr;
};

// One bit of a number stays clear while two other numbers are 0.
class UpdateRule_TariffSignal : public RuleKind<UpdateRule_TariffSignal> {
public:
    static constexpr const char* kClassName = "UpdateRule_TariffSignal";
    static constexpr int kPartCount = 3;

    UpdateRule_TariffSignal();
    RuleBase* createInstance() override;
    void read(StreamReader& reader) override;
    bool check() override;
    DWORD getBitMask() const { return m_bitMask; }

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    void setBitNumber(BYTE bitNumber);

    BYTE m_bitNumber = 0;
    DWORD m_bitMask = 1;
    MorivaNumValue* m_first = nullptr;
    MorivaNumValue* m_second = nullptr;
    MorivaNumValue* m_bits = nullptr;
};
