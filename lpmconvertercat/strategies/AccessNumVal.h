#pragma once
// "NUM": a plain number in a numeric part, a visible-string part or one
// element of an array part, with the options "LOG" (read as the number of
// decimal digits), "INT8" (written as a signed 8-bit value) and "HEX<n>"
// (a visible string of n bytes in hex digits).
#include <cstdint>

#include "lpmconvertercat/strategies/SetGetStrategy.h"

class MorivaNumValue;

class AccessNumVal : public SetGetStrategy {
public:
    AccessNumVal() : AccessNumVal(kNumTexts) {}
    // Element elementIndex of the array of the bound attribute.
    explicit AccessNumVal(std::int32_t elementIndex);
    explicit AccessNumVal(const CString& options);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

    const CString& getOptions() const { return m_options; }

protected:
    // The beginnings of the trace texts, which differ between NUM and NUMIEC.
    struct Texts {
        const char* source;
        const char* getFunction;
        const char* getString;
        const char* setFunction;
        const char* setString;
    };
    static constexpr Texts kNumTexts{"lpmconvertercat\\accessnumval", "NUM get function:", "NUM get String",
                                     "NUM set function:", "NUM set String"};

    AccessNumVal(const Texts& texts, std::int32_t elementIndex = -1);

    // The raw value that a numeric target receives for the rounded value.
    virtual std::int64_t numericBits(double rounded) const;

private:
    // The part the value operations work on; with an element index the
    // array element, created up to the index when create is set.
    MorivaPart* target(bool create);

    Texts m_texts;
    CString m_options;
};
