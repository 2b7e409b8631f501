#pragma once
// "REAL": an octet string or visible string that holds a number as
// characters, written with a fixed number of digits after the point.
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessOStrNumber : public SetGetStrategy {
public:
    // The precision as written in the command ("3" when it gives none); a
    // text that is no number from 0 to 255 makes every write fail.
    explicit AccessOStrNumber(const CString& precision);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

    // The value as written, or empty for a bad precision.
    CString formatValue(double value) const;
    bool hasValidPrecision() const { return m_precision >= 0; }
    int getPrecision() const { return m_precision; }

private:
    CString m_precisionText;
    int m_precision = -1;
};
