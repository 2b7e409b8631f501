/*
 * Makes and reads typed cells. Each maker sets the kind and the one member belonging to it,
 * leaving the others at their defaults; text output and comparison then choose the member by kind.
 */
#include "dbinterfacecat/RecordsetValue.h"

#include "base/Conversion.h"
#include "base/LocalTime.h"

RecordsetValue RecordsetValue::ofInt(std::int32_t value)
{
    RecordsetValue v;
    v.m_kind = Int32;
    v.m_int = value;
    return v;
}

RecordsetValue RecordsetValue::ofDecimal(double value)
{
    RecordsetValue v;
    v.m_kind = Decimal;
    v.m_decimal = value;
    return v;
}

RecordsetValue RecordsetValue::ofDate(std::int64_t seconds)
{
    RecordsetValue v;
    v.m_kind = Date;
    v.m_date = seconds;
    return v;
}

RecordsetValue RecordsetValue::ofText(const CString& text)
{
    RecordsetValue v;
    v.m_kind = Text;
    v.m_text = text;
    return v;
}

CString RecordsetValue::toText() const
{
    switch (m_kind) {
    case Int32: return int32ToString(m_int);
    case Decimal: {
        CString text;
        // %g keeps six significant digits, so 1234567.0 shows as 1.23457e+06 and 2.50 as 2.5; the
        // text is not an exact copy of the value.
        text.Format("%g", m_decimal);
        return text;
    }
    case Date: {
        CalendarFields f;
        if (!localTimeFields(m_date, f))
            return CString();
        CString text;
        // Zero padding keeps the width fixed: 5 March 2024, 7:08:09 gives "05.03.2024 07:08:09".
        text.Format("%02d.%02d.%04d %02d:%02d:%02d", f.day, f.month, f.year, f.hour, f.minute, f.second);
        return text;
    }
    case Text: return m_text;
    case Null: break;
    }
    return CString();
}

bool operator==(const RecordsetValue& a, const RecordsetValue& b)
{
    // Values are not converted between kinds: ofInt(1) and ofDecimal(1.0) are unequal.
    if (a.m_kind != b.m_kind)
        return false;
    switch (a.m_kind) {
    case RecordsetValue::Int32: return a.m_int == b.m_int;
    case RecordsetValue::Decimal: return a.m_decimal == b.m_decimal;
    case RecordsetValue::Date: return a.m_date == b.m_date;
    case RecordsetValue::Text: return a.m_text == b.m_text;
    case RecordsetValue::Null: break;
    }
    // Reached when both cells are null, which count as equal here.
    return true;
}
