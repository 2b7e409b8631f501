#pragma once
// "STR_NUMmi": a number of a few bytes (as many as the mask text has) that
// ends at byteIndex of an octet string, its last byte the most significant;
// a mask selects a bit field in it.
#include <cstdint>

#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessMaskedIndexedOStr : public SetGetStrategy {
public:
    // Octet strings are not grown beyond this many bytes.
    static constexpr int kMaxLength = 0xFFFF;

    AccessMaskedIndexedOStr(std::uint32_t maskLow, std::uint32_t maskHigh, const CString& maskText,
                            std::int32_t byteIndex);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;
};
