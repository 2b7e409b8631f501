#pragma once
// "MAP": the enumeration index a part holds, mapped to a number through a
// list of numbers ("10|20|30": index 1 is 20).
#include "lpmconvertercat/strategies/FromEnumeration.h"
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessEnum : public SetGetStrategy, public FromEnumeration {
public:
    explicit AccessEnum(const CString& mapText) : FromEnumeration(mapText) {}

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    // False, the part unchanged, for a number that is not in the list.
    bool setNumber(double value) override;
    bool setString(const CString& text) override;
};
