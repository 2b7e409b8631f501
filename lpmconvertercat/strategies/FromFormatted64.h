#pragma once
// "FORMATTED64": read only; a 64-bit unsigned part that packs a signed
// 32-bit integer part (bits 16 to 47) and a 16-bit part after the point,
// shown as text ("1.5").
#include "lpmconvertercat/strategies/GetStrategy.h"

class FromFormatted64 : public GetStrategy {
public:
    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;
};
