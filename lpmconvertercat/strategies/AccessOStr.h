#pragma once
// "OSTR" and "MOSTR": the value as hex text, two upper-case digits a byte.
// An octet string holds the bytes, a visible string the characters the
// digit pairs encode (codes below 32 kept as "<xx>"). A fixed length with a
// fill byte, a constant tail and (MOSTR) a byte mask that limits which bits
// count as a change refine writing.
#include <cstdint>

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessOStr : public SetGetStrategy {
public:
    AccessOStr() = default;
    explicit AccessOStr(const CString& option) : m_option(option) {}
    AccessOStr(int fixedLength, std::uint8_t fillByte) : m_fillByte(fillByte), m_fixedLength(fixedLength) {}
    AccessOStr(int fixedLength, std::uint8_t fillByte, const CString& option)
        : m_option(option), m_fillByte(fillByte), m_fixedLength(fixedLength)
    {
    }
    // MOSTR: the mask text goes into the mask text of SetGetStrategy.
    AccessOStr(const CString& maskText, int fixedLength, std::uint8_t fillByte);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

    bool getByteArray(ByteArray& bytes) const;
    bool setByteArray(const ByteArray& bytes);

    // Each "<xx>" group (xx two hex digits) becomes the character of that
    // code; a code of 0 removes the groups.
    static CString decodeEscapes(const CString& text);

    const CString& getOption() const { return m_option; }

private:
    CString m_option;
    std::uint8_t m_fillByte = 0;
    int m_fixedLength = 0;
};
