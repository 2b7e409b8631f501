#pragma once
// "LN_STR": a logical name as upper-case hex digits: from an octet string
// its bytes, from a visible string the codes of its characters. A name
// whose third byte is 0x7F counts as undefined and is not overwritten by
// another undefined one.
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessLN : public SetGetStrategy {
public:
    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    // False, the part unchanged, for a text that is not hex digit pairs.
    bool setString(const CString& text) override;
};
