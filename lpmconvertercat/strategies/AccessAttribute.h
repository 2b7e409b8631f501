#pragma once
// "ATTRIBUTE": binds an attribute to a converter without moving a value;
// the converter uses the flag operations on it or reaches it directly.
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class MorivaArray;

class AccessAttribute : public SetGetStrategy {
public:
    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

    // Puts the text into the visible string at index of the array (appending
    // one where there is none) and moves index on; true when the array
    // changed. An empty text or no array: false.
    static bool writeTextElement(const CString& text, MorivaArray* array, int& index);
};
