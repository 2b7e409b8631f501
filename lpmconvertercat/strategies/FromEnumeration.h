#pragma once
// Mix-in of the strategies that map values through a "|"-separated table.
#include "platform/CString.h"

class FromEnumeration {
public:
    FromEnumeration() = default;
    explicit FromEnumeration(const CString& text) : m_enumText(text) {}
    virtual ~FromEnumeration() = default;

    // Entry index as a number; ok false (and 0) outside the list.
    double numberAt(int index, bool& ok) const;
    // Index of the last entry equal to value; 0 and ok false when none is.
    int indexOfNumber(double value, bool& ok) const;
    // Entry index, which must be quoted; the quotes removed.
    CString textAt(int index, bool& ok) const;
    // Index of the last quoted entry equal to text (case-sensitive).
    int indexOfText(const CString& text, bool& ok) const;

    const CString& getEnumText() const { return m_enumText; }
    void setEnumText(const CString& text) { m_enumText = text; }

protected:
    CString m_enumText;
};
