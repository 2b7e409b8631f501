#pragma once
// "ID_STR": write only; stores a text as the bytes of an octet-string part,
// dropping a one-character prefix with a dash ("1-ABC" stores ABC).
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessIdString : public SetGetStrategy {
public:
    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;
};
