#pragma once
// "CONST": a constant number as the source value of a conversion command.
#include "lpmconvertercat/strategies/GetStrategy.h"

class FromConst : public GetStrategy {
public:
    FromConst(double value, const CString& text) : m_value(value), m_text(text) {}

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    // Accepted and ignored, so that a converter writing back goes on.
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

    double getValue() const { return m_value; }

private:
    double m_value;
    CString m_text;
};
