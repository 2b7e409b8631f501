#include "views/editors/OutputPulseTexts.h"

#include <cmath>
#include <cstdlib>

namespace outputPulse {

std::optional<double> parseNumber(const CString& text)
{
    CString t = text;
    t.Trim();
    if (t.IsEmpty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(t.GetString(), &end);
    if (end == nullptr || *end != '\0' || !std::isfinite(v))
        return std::nullopt;
    return v;
}

int constantOf(std::optional<double> value)
{
    if (!value || *value == 0.0)
        return 0;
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

CString valueText(std::optional<double> value)
{
    if (!value)
        return CString();
    CString out;
    out.Format("%.6f", *value);
    if (out.Find('.') >= 0) {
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
