/*
 * Parses pulse values and derives from them the rounded constant, its long text and the
 * nine-character value text. An absent number travels as an empty optional and ends as 0 or an
 * empty text. valueRefusal measures an entry against valueText, so a change to that format also
 * changes what is accepted.
 */
#include "views/editors/OutputPulseTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/NumberEntry.h"

namespace outputPulse {

std::optional<double> parseNumber(const CString& text)
{
    CString t = text;
    t.Trim();
    if (t.IsEmpty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(t.GetString(), &end);
    // The end pointer rejects trailing text such as "5 kWh"; the finite test rejects "inf", "nan"
    // and overflowing numbers, which strtod accepts.
    if (end == nullptr || *end != '\0' || !std::isfinite(v))
        return std::nullopt;
    return v;
}

int constantOf(std::optional<double> value)
{
    if (!value || *value == 0.0)
        return 0;
    // Adding a half before the truncating cast rounds positive results: 0.6 gives 1667.17 and so
    // 1667.
    const double c = 1000.0 / *value + 0.5;
    // Out of int's range the constant means nothing to the meter.
    if (!std::isfinite(c) || std::fabs(c) > 2147483647.0)
        return 0;
    return static_cast<int>(c);
}

CString constantText(bool fromValue, std::optional<double> value, std::optional<double> inverse)
{
    CString out;
    if (fromValue) {
        if (value && *value != 0.0)
            out.Format("%.6f", 1000.0 / *value);
    } else if (inverse) {
        out.Format("%.6f", 1000.0 * *inverse);
    }
    return out;
}

CString valueRefusal(const CString& typed)
{
    const std::optional<double> value = parseNumber(CString(typed).Trim());
    if (!value)
        return CString();
    const CString shown = valueText(value).Trim();
    // The places the number's whole part leaves within the nine characters.
    CString whole;
    whole.Format("%.0f", std::trunc(std::fabs(*value)));
    // Point and minus sign use up characters too: 1234 leaves 9 - 4 - 1 = 4 places, -1234 only 3.
    const int places = std::clamp(9 - whole.GetLength() - 1 - (*value < 0 ? 1 : 0), 0, 6);
    // Reading the formatted text back catches whole parts that are too long: 1234567890 is cut to
    // 123456789 and no longer equal.
    if (numberEntry::readReal(typed, -1e300, 1e300, places) && parseNumber(shown) == value)
        return CString();
    CString count;
    count.Format("%d", places);
    return numberEntry::refusalWords(kValueNotTakenTextId,
                                     "\"%s\" is not taken: the meter holds the pulse value in nine characters, with "
                                     "at most %s places for this number.",
                                     {numberEntry::namedTyped(typed), count});
}

CString valueText(std::optional<double> value)
{
    if (!value)
        return CString();
    CString out;
    out.Format("%.6f", *value);
    if (out.Find('.') >= 0) {
        // The zeros stop at the point, so 100.000000 becomes "100." and then "100", keeping the
        // zeros of the whole part.
        out.TrimRight('0');
        out.TrimRight('.');
    }
    if (out.GetLength() > 9)
        out = out.Left(9);
    while (out.GetLength() < 9)
        out = " " + out;
    return out;
}

} // namespace outputPulse
