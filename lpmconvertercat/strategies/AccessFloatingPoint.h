#pragma once
// "FLOAT" and "FLOAT_ROUND": a number inside an octet string as an integer
// mantissa (2 or 4 bytes, least significant first) just before a one-byte
// exponent of two at the exponent position.
#include <cstdint>

#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessFloatingPoint : public SetGetStrategy {
public:
    // Mantissa kinds: 2 unsigned 16-bit, -2 signed 16-bit, 4 unsigned 32-bit.
    AccessFloatingPoint(std::int32_t mantissaKind, std::int32_t exponentSize, std::int32_t exponentPosition,
                        bool round);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    // False, the part unchanged, for a number the mantissa kind cannot hold
    // (a negative number unsigned).
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

    std::int32_t getMantissaKind() const { return m_mantissaKind; }
    std::int32_t getExponentSize() const { return m_exponentSize; }
    bool isRounding() const { return m_round; }

private:
    int mantissaBytes() const { return m_mantissaKind == 4 ? 4 : 2; }

    std::int32_t m_mantissaKind;
    std::int32_t m_exponentSize;
    bool m_round;
};
