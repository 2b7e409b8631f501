#pragma once
// "STR": the value as plain text. An octet string holds its characters as
// bytes (an optional hex suffix appended on writing, cut off on reading), a
// visible string the text itself, a numeric part the number it spells. The
// suffix "PW" makes a password strategy: written, never read back or traced.
#include <cstdint>

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessOStrText : public SetGetStrategy {
public:
    AccessOStrText() = default;
    explicit AccessOStrText(const CString& suffix) : m_suffix(suffix) {}
    AccessOStrText(int fixedLength, std::uint8_t fillByte) : m_fillByte(fillByte), m_fixedLength(fixedLength) {}

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

    bool getByteArray(ByteArray& bytes) const;
    bool setByteArray(const ByteArray& bytes);

    bool isPasswordMode() const { return m_suffix.CompareNoCase("PW") == 0; }
    const CString& getSuffix() const { return m_suffix; }
    int getFixedLength() const { return m_fixedLength; }
    std::uint8_t getFillByte() const { return m_fillByte; }

private:
    CString m_suffix;
    std::uint8_t m_fillByte = 0;
    int m_fixedLength = 0;
};
