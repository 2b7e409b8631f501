#pragma once
// One cell of a recordset: nothing, a 32-bit number, a decimal, a date
// (seconds since 1970) or a text.
#include <cstdint>

#include "platform/CString.h"

class RecordsetValue {
public:
    enum Kind { Null, Int32, Decimal, Date, Text };

    RecordsetValue() = default;
    static RecordsetValue ofInt(std::int32_t value);
    static RecordsetValue ofDecimal(double value);
    static RecordsetValue ofDate(std::int64_t seconds);
    static RecordsetValue ofText(const CString& text);

    Kind getKind() const { return m_kind; }
    bool isNull() const { return m_kind == Null; }
    std::int32_t getInt() const { return m_int; }
    double getDecimal() const { return m_decimal; }
    std::int64_t getDate() const { return m_date; }
    const CString& getText() const { return m_text; }
    // What a grid shows: numbers in decimal, a date as local
    // "%d.%m.%Y %H:%M:%S" (empty when the time cannot be converted), null
    // as an empty text.
    CString toText() const;

    friend bool operator==(const RecordsetValue& a, const RecordsetValue& b);

private:
    Kind m_kind = Null;
    std::int32_t m_int = 0;
    double m_decimal = 0.0;
    std::int64_t m_date = 0;
    CString m_text;
};
