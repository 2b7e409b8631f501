#pragma once
// "STR_LIST": one field of a text that holds fields separated by "|",
// optionally padded with "^" to a fixed length (everything from the first
// "^" on is filler).
#include <cstdint>

#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessStringList : public SetGetStrategy {
public:
    // Padded texts are not made longer than this.
    static constexpr int kMaxFixedLength = 0xFFFF;

    explicit AccessStringList(std::int32_t index);
    AccessStringList(std::int32_t index, std::int32_t fixedLength);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    // At most the first 8 characters of the text go into the field.
    bool setString(const CString& text) override;

    std::int32_t getFieldIndex() const { return m_byteIndex; }
    std::int32_t getFixedLength() const { return m_fixedLength; }

private:
    char m_padChar = '\0';
    std::int32_t m_fixedLength = 0;
};
