#pragma once
// An octet string holding a number as text, kept equal to a ratio or product
// of other parts. Three references choose mode 1, 3 or 4 by the kinds of the
// first two parts; five references are mode 2.
#include "rules/RuleKind.h"

class MorivaEnum;
class MorivaNumValue;
class MorivaOctetString;

class UpdateRule_Ratio : public RuleKind<UpdateRule_Ratio> {
public:
    static constexpr const char* kClassName = "UpdateRule_Ratio";
    static constexpr int kPartCount = 3;

    UpdateRule_Ratio();
    RuleBase* createInstance() override;
    void bind(DeviceDescriptionBase* description) override;
    bool check() override;
    void applyUpdate() override;
    int getMode() const { return m_mode; }

private:
    void compute();
    // Writes the value into the target (update rule) or compares them. A
    // value that is not finite (a zero denominator) writes nothing and makes
    // the rule invalid.
    void writeOrTest(double value, MorivaOctetString* target);
    bool bindParts(DeviceDescriptionBase* description, int count);

    int m_mode = 0;
    double m_tolerance = 1e-6;
    // Mode 1: number, selector, target; mode 2: numerator, numeratorKind,
    // denominator, denominatorKind, target; mode 3: factor1, factor2,
    // target; mode 4: target, selector, divisorText.
    MorivaNumValue* m_number = nullptr;
    MorivaNumValue* m_denominator = nullptr;
    MorivaEnum* m_selector = nullptr;
    MorivaEnum* m_numeratorKind = nullptr;
    MorivaEnum* m_denominatorKind = nullptr;
    MorivaOctetString* m_target = nullptr;
    MorivaOctetString* m_text1 = nullptr;
    MorivaOctetString* m_text2 = nullptr;
};
