#pragma once
// "NUM_DEN": a number kept as a fraction in two parts, the numerator (first
// part) and the denominator (second part); writing finds the best fraction
// within the parts' limits.
#include <cstdint>

#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessNumDenom : public SetGetStrategy {
public:
    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    // Both parts are written, or neither.
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

    // The best continued-fraction approximation within the limits; 0 when
    // it meets the tolerance, a warning's code (1 to 6) or -1 otherwise.
    static int realToFraction(double number, std::int32_t maxNumerator, std::int32_t maxDenominator, double relTol,
                              double absTol, std::int32_t& numerator, std::int32_t& denominator);
};
