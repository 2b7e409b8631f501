#pragma once
// "UINTm": the bit field that a 64-bit mask selects inside a numeric part,
// shifted down to bit 0.
#include <cstdint>

#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessMaskedUint : public SetGetStrategy {
public:
    AccessMaskedUint(std::uint32_t maskLow, std::uint32_t maskHigh);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;
};
