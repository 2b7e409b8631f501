#pragma once
// "REAL2": as "REAL", with 8 decimals when the command gives none.
#include "lpmconvertercat/strategies/AccessOStrNumber.h"

class AccessOStrNumber2 : public AccessOStrNumber {
public:
    explicit AccessOStrNumber2(const CString& precision) : AccessOStrNumber(precision) {}
};
