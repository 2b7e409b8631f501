/*
 * Reads typed lengths into twips, 1440 to the inch, and writes lengths and plain numbers as text.
 * A Measurement carries its unit along with the twips, so formatMeasurement can show a length in
 * the unit it was entered in. It relies on formatNumber, which builds a number step by step from
 * flags and can also be used alone.
 */
#include "app/printing/Measurement.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace printing {
namespace {

// Folds only the letters A to Z, so the result does not depend on the locale.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Digits with at most one point; empty reads as 0.
bool readNumber(std::string_view digits, double& out)
{
    if (digits.empty()) {
        out = 0.0;
        return true;
    }
    int points = 0;
    bool anyDigit = false;
    for (char c : digits) {
        if (c == '.')
            ++points;
        else
            anyDigit = true;
    }
    // Refuses "1.2.3" and a lone point.
    if (points > 1 || !anyDigit)
        return false;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // The whole text has to be used up; a number read only in part counts as a failure.
    return ec == std::errc() && end == digits.data() + digits.size();
}

std::string groupDigits(const std::string& digits, char group)
{
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes in wherever a multiple of three digits remains: 1234567 gets one before
        // its second and its fifth digit, giving 1,234,567 with a comma.
        if (i > 0 && (n - i) % 3 == 0)
            out += group;
        out += digits[i];
    }
    return out;
}

std::string generalForm(double value)
{
    char buf[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc())
        return {};
    std::string s(buf, end);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

// Answers the number of characters read, or 0 on failure, when out is left untouched. "1.5 cm"
// gives 1.5 * 566.93, rounded to 850 twips, and answers 6. Signs are not accepted, and neither are
// blanks after a unit.
std::size_t parseMeasurement(std::string_view text, Measurement& out)
{
    if (text.size() >= 64)
        return 0;
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const std::size_t start = i;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'))
        ++i;
    const std::string_view digits = text.substr(start, i - start);
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const std::string_view rest = text.substr(i);

    LengthUnit unit;
    double factor;
    // A number without a unit is taken as twips.
    if (rest.empty()) {
        unit = LengthUnit::Twips;
        factor = 1.0;
    } else if (equalsNoCase(rest, "in") || rest == "\"") {
        unit = LengthUnit::Inch;
        factor = 1440.0;
    } else if (equalsNoCase(rest, "cm")) {
        unit = LengthUnit::Centimetre;
        factor = 10.0 / 25.4 * 1440.0;
    } else if (equalsNoCase(rest, "mm")) {
        unit = LengthUnit::Millimetre;
        factor = 1440.0 / 25.4;
    } else if (equalsNoCase(rest, "pt")) {
        unit = LengthUnit::Point;
        factor = 20.0;
    } else {
        return 0;
    }
    double number = 0.0;
    if (!readNumber(digits, number))
        return 0;
    const double twips = std::round(number * factor);
    // The word keeps 24 bits of length: a longer one would come back as
    // another length.
    if (!(twips <= static_cast<double>(Measurement::kMaxTwips)))
        return 0;
    out = Measurement::make(unit, static_cast<std::uint32_t>(twips));
    // An empty text is a valid length of zero, but answering its size would signal failure, hence
    // the 1.
    return text.empty() ? 1 : text.size();
}

// Undoes the factors of parseMeasurement: 850 twips in centimetres are 1.4993, which two decimals
// and StripZeros turn into "1.5cm". A unit outside 0 to 5 gives an empty text.
std::string formatMeasurement(Measurement m)
{
    const double twips = m.twips();
    double value = twips;
    const char* suffix = "";
    switch (m.unit()) {
    case 0:
    case 1:
        break;
    case 2:
        value = twips / 1440.0;
        suffix = "in";
        break;
    case 3:
        value = twips / 1440.0 * 25.4;
        suffix = "mm";
        break;
    case 4:
        value = twips / 1440.0 * 2.54;
        suffix = "cm";
        break;
    case 5:
        value = twips / 20.0;
        suffix = "pt";
        break;
    default:
        return {};
    }
    return formatNumber(value, StripZeros, 2) + suffix;
}

// Steps run in a fixed order: percent scaling, rounding, stripping zeros, grouping, sign. An empty
// result means either a zero under ZeroEmpty or a text longer than maxLength; a maxLength of 0
// sets no limit.
std::string formatNumber(double value, unsigned flags, int fractionDigits, int shift, char point, char group,
                         std::size_t maxLength)
{
    if ((flags & ZeroEmpty) && value == 0.0)
        return {};
    if (flags & Percent)
        value *= 100.0;
    std::string s;
    // Infinity and NaN have no digits to split or group, so they go straight to the general form.
    const bool general = (flags & General) || !std::isfinite(value);
    if (!general) {
        const bool negative = value < 0.0;
        double magnitude = std::fabs(value);
        int digits = fractionDigits < 0 ? 0 : (fractionDigits > 30 ? 30 : fractionDigits);
        // Drops the decimals after dividing by ten shift times: 1234567 with a shift of 3 becomes
        // 1234.567 and prints as 1235.
        if (flags & NoFraction) {
            digits = 0;
            for (int i = 0; i < shift; ++i)
                magnitude /= 10.0;
        }
        // This first call only counts the characters. The buffer has one more for the closing
        // null, which resize then drops.
        const int needed = std::snprintf(nullptr, 0, "%.*f", digits, magnitude);
        std::string fixed(static_cast<std::size_t>(needed > 0 ? needed : 0) + 1, '\0');
        std::snprintf(fixed.data(), fixed.size(), "%.*f", digits, magnitude);
        fixed.resize(fixed.size() - 1);
        std::string whole = fixed, fraction;
        if (const auto dot = fixed.find('.'); dot != std::string::npos) {
            whole = fixed.substr(0, dot);
            fraction = fixed.substr(dot + 1);
        }
        if (flags & StripZeros)
            while (!fraction.empty() && fraction.back() == '0')
                fraction.pop_back();
        if (flags & GroupDigits)
            whole = groupDigits(whole, group);
        // Judged on the rounded digits: -0.004 with two decimals is 0.00 and must not print with a
        // minus.
        const bool zero = whole.find_first_not_of("0,. ") == std::string::npos &&
                          fraction.find_first_not_of('0') == std::string::npos;
        if (!(flags & NoSign)) {
            if (negative && !zero)
                s += '-';
            else if (!negative && (flags & PlusSign))
                s += '+';
        }
        s += whole;
        if (!fraction.empty()) {
            s += point;
            s += fraction;
        }
    }
    // The general form replaces everything built so far, including grouping and a plus sign. The
    // percent scaling stays, since it was applied to the value itself.
    if (general || ((flags & GeneralWhenLong) && maxLength > 0 && s.size() > maxLength)) {
        s = generalForm(value);
        if (const auto dot = s.find('.'); dot != std::string::npos && point != '.')
            s[dot] = point;
    }
    if (flags & Percent)
        s += '%';
    // The percent sign counts towards the limit. A text that is too long is given up, not cut,
    // because missing digits would make it another number.
    if (maxLength > 0 && s.size() > maxLength)
        return {};
    return s;
}

} // namespace printing
