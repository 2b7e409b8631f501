#pragma once
// "CONST_STR": a constant text as the source value of a conversion command.
#include "lpmconvertercat/strategies/GetStrategy.h"

class FromConst_Str : public GetStrategy {
public:
    explicit FromConst_Str(const CString& text) : m_text(text) {}

    long double getNumber(bool& ok) override;
    // The text without surrounding double quotes (removed for good).
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    // Accepted and ignored, so that a converter writing back goes on.
    bool setString(const CString& text) override;

    const CString& getText() const { return m_text; }

private:
    CString m_text;
};
