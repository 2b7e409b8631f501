#include "lpmconvertercat/converters/CurrentValueConv.h"

#include <cinttypes>
#include <cstdlib>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "base/UTCConvert.h"
#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kCurrentValueSource = "lpmconvertercat\\currentvalueconv";

// "dd/mm/yyyy hh:mm:ss" to the 24 hex digits of a COSEM date-time; any other
// text stays as it is.
CString currentValueToHex(const CString& text)
{
    const StringList fields(text, " /:", true);
    if (fields.getCount() != 6 || fields.getAt(0).GetLength() != 2 || fields.getAt(1).GetLength() != 2 ||
        fields.getAt(2).GetLength() != 4)
        return text;
    const int day = fields.getIntAt(0);
    const int month = fields.getIntAt(1);
    const int year = fields.getIntAt(2);
    // The weekday of the date itself; 0xFF when it is no date.
    int weekday = UTCConvert(true).dayOfWeekFor(year, month, day);
    if (weekday < 1 || weekday > 7)
        weekday = 0xFF;
    CString hex;
    hex.Format("%04X%02X%02X%02X%02X%02X%02XFF8000FF", year & 0xFFFF, month & 0xFF, day & 0xFF, weekday,
               fields.getIntAt(3) & 0xFF, fields.getIntAt(4) & 0xFF, fields.getIntAt(5) & 0xFF);
    return hex;
}

int hexField(const CString& text, int first, int count)
{
    return static_cast<int>(std::strtol(text.Mid(first, count).GetString(), nullptr, 16));
}
} // namespace

bool CurrentValueConv::updatePhysicalPart()
{
    if (m_left.getCount() == 0 || m_right.getCount() == 0)
        return false;
    bool ok = false;
    const CString text = m_left.getAt(0)->getString(ok);
    if (!ok) {
        strategyTrace::error(kCurrentValueSource, __LINE__,
                             "CurrentValueConv, updatePhysicalPart(): on the logical site, there should be a visible string");
        return false;
    }
    ElementAccessStrategy& physical = *m_right.getAt(0);
    physical.getNumber(ok);
    if (ok) {
        bool converted = false;
        const std::uint64_t value = convertToUInt64(text, converted);
        if (!converted) {
            strategyTrace::error(kCurrentValueSource, __LINE__,
                                 "CurrentValueConv: physical part is a NumValue, but couldn't convert \"%s\" to a number",
                                 text.GetString());
            return false;
        }
        physical.setNumber(static_cast<double>(value));
        strategyTrace::info(kCurrentValueSource, __LINE__, "CurrentValueConv: physical part is a NumValue, set it to %.0f",
                            static_cast<double>(value));
        return true;
    }
    physical.getString(ok);
    if (!ok) {
        strategyTrace::error(kCurrentValueSource, __LINE__, "CurrentValueConv, updatePhysicalPart(): bad physical site");
        return false;
    }
    physical.setString(currentValueToHex(text));
    return true;
}

bool CurrentValueConv::updateLogicalPart()
{
    if (m_left.getCount() == 0 || m_right.getCount() == 0)
        return false;
    ElementAccessStrategy& physical = *m_right.getAt(0);
    bool ok = false;
    const long double number = physical.getNumber(ok);
    CString text;
    if (ok) {
        text.Format("%" PRId64, converterValues::clampTo<std::int64_t>(static_cast<double>(number)));
    } else {
        text = physical.getString(ok);
        if (!ok) {
            strategyTrace::info(kCurrentValueSource, __LINE__,
                                "CurrentValueConv: Couldn't get a NumValue or a String out of the Any type");
            return false;
        }
        if (text.GetLength() == 24) {
            const int year = hexField(text, 0, 4);
            const int month = hexField(text, 4, 2);
            const int day = hexField(text, 6, 2);
            const int hour = hexField(text, 10, 2);
            const int minute = hexField(text, 12, 2);
            const int second = hexField(text, 14, 2);
            if (year >= 1990 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 &&
                second <= 59)
                text.Format("%02i/%02i/%i %02i:%02i:%02i", day, month, year, hour, minute, second);
        }
    }
    return m_left.getAt(0)->setString(text);
}
