#pragma once
// "STR_MAP": the value of a numeric part shown as one of a list of quoted
// texts, by position, and found back from a text.
#include "lpmconvertercat/strategies/FromEnumeration.h"
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessStrEnum : public FromEnumeration, public SetGetStrategy {
public:
    explicit AccessStrEnum(const CString& enumText) : FromEnumeration(enumText) {}

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    // False for a text that is not in the list: the part keeps its value.
    bool setString(const CString& text) override;
};
