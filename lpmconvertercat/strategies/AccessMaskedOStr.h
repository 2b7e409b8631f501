#pragma once
// "STR_NUMm": the whole octet string as one unsigned number (octet 0 least
// significant); a 64-bit mask selects a bit field in it.
#include <cstdint>

#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessMaskedOStr : public SetGetStrategy {
public:
    AccessMaskedOStr(std::uint32_t maskLow, std::uint32_t maskHigh, const CString& maskText);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;
};
