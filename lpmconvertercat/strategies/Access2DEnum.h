#pragma once
// "2D_MAP": read only; a number from a table of numbers (row after row),
// at the row given by the first part and the column given by the second.
#include "lpmconvertercat/strategies/FromEnumeration.h"
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class Access2DEnum : public SetGetStrategy, public FromEnumeration {
public:
    Access2DEnum(const CString& table, const CString& rowLength, const CString& rowLimit)
        : FromEnumeration(table), m_rowLength(rowLength), m_rowLimit(rowLimit)
    {
    }

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

private:
    CString m_rowLength;
    CString m_rowLimit;
};
