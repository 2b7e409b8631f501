#include "base/NumberEntry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/TextFormat.h"
#include "platform/Cp1252.h"
#include "platform/DataProtection.h"

namespace numberEntry {

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
// A typed text longer than this is named by its start.
constexpr std::size_t kNamedLength = 24;

std::string_view trimmed(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The hex digits as the bits of the kind: a signed kind's top bit is its sign.
std::optional<Bound> hexNumber(std::string_view digits, const Range& range)
{
    if (digits.empty() || digits.size() > 2 * static_cast<std::size_t>(range.bytes()))
        return std::nullopt;
    bool ok = false;
    const std::uint64_t bits = convertToUInt64(CString("0x" + std::string(digits)), ok);
    if (!ok)
        return std::nullopt;
    const int width = 8 * range.bytes();
    if (!range.isSigned() || (bits >> (width - 1) & 1) == 0)
        return Bound{false, bits};
    const std::uint64_t span = width == 64 ? 0 : std::uint64_t{1} << width;
    return Bound{true, span - bits};
}

std::optional<Bound> decimalNumber(std::string_view s)
{
    Bound number;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        number.negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (number.magnitude > (kMax - d) / 10)
            return std::nullopt;
        number.magnitude = number.magnitude * 10 + d;
    }
    if (number.magnitude == 0)
        number.negative = false;
    return number;
}

// The shortest text that reads back as the bound.
CString realText(double value)
{
    // A step of 0.0001 reads as such, not as 1e-04; only the far ends of a
    // range go in exponents.
    const double size = std::abs(value);
    const std::chars_format format =
        size >= 1e-9 && size < 1e15 ? std::chars_format::fixed : std::chars_format::general;
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return CString(std::string(buffer, r.ptr));
}

// The places after the point a decimal number's text needs, read from the
// text itself, as its binary number may lie just beside them: "1.50" needs
// one, "125e-2" two, "1.5e3" none.
std::int64_t placesOf(std::string_view s)
{
    // Beyond any field's places, and far from overflowing.
    constexpr std::int64_t kFar = std::int64_t{1} << 40;
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        s.remove_prefix(1);
    std::int64_t exponent = 0;
    if (const std::size_t e = s.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view x = s.substr(e + 1);
        s = s.substr(0, e);
        if (!x.empty() && x[0] == '+')
            x.remove_prefix(1);
        const auto r = std::from_chars(x.data(), x.data() + x.size(), exponent);
        if (r.ec != std::errc() || r.ptr != x.data() + x.size())
            exponent = !x.empty() && x[0] == '-' ? -kFar : kFar;
    }
    const std::size_t point = s.find('.');
    const std::int64_t fraction =
        point == std::string_view::npos ? 0 : static_cast<std::int64_t>(s.size() - point - 1);
    const std::size_t last = s.find_last_not_of("0.");
    if (last == std::string_view::npos)
        return 0; // zero
    // Zeros at the end of the digits need no place.
    std::int64_t zeros = 0;
    for (std::size_t i = s.size(); i-- > last + 1;)
        zeros += s[i] == '0' ? 1 : 0;
    return std::max<std::int64_t>(0, fraction - zeros - exponent);
}

} // namespace

Bound Bound::of(std::int64_t value)
{
    // The magnitude of the lowest value is its own bits.
    return value < 0 ? Bound{true, 0 - static_cast<std::uint64_t>(value)} : Bound{false, static_cast<std::uint64_t>(value)};
}

bool Bound::operator<=(const Bound& other) const
{
    if (negative != other.negative)
        return negative;
    return negative ? magnitude >= other.magnitude : magnitude <= other.magnitude;
}

CString Bound::text() const
{
    return CString((negative ? "-" : "") + std::to_string(magnitude));
}

Range Range::ofKind(int bytes, bool isSigned)
{
    Range range;
    range.m_bytes = bytes == 1 || bytes == 2 || bytes == 4 ? bytes : 8;
    range.m_signed = isSigned;
    const int width = 8 * range.m_bytes;
    const std::uint64_t top = width == 64 ? kMax : (std::uint64_t{1} << width) - 1;
    if (isSigned) {
        range.m_low = Bound{true, top / 2 + 1};
        range.m_high = Bound{false, top / 2};
    } else {
        range.m_high = Bound{false, top};
    }
    return range;
}

Range Range::narrowedTo(std::int64_t low, std::int64_t high) const
{
    Range range = *this;
    const Bound lower = Bound::of(low);
    const Bound upper = Bound::of(high);
    if (range.m_low <= lower)
        range.m_low = lower;
    if (upper <= range.m_high)
        range.m_high = upper;
    return range;
}

std::optional<std::int64_t> read(const CString& text, const Range& range)
{
    const std::string_view s = trimmed(text.str());
    const bool hex = s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    const std::optional<Bound> number = hex ? hexNumber(s.substr(2), range) : decimalNumber(s);
    if (!number || !range.contains(*number))
        return std::nullopt;
    return number->negative ? static_cast<std::int64_t>(0 - number->magnitude)
                            : static_cast<std::int64_t>(number->magnitude);
}

CString refusal(const CString& typed, const Range& range)
{
    if (read(typed, range))
        return CString();
    const CString low = range.low().text();
    const CString high = range.high().text();
    const CString shown = namedTyped(typed);
    if (shown.IsEmpty())
        return refusalWords(kNoneTypedTextId, "A number is needed: enter a whole number from %s to %s.", {low, high});
    return refusalWords(kNotTakenTextId, "\"%s\" is not taken: enter a whole number from %s to %s.",
                        {shown, low, high});
}

std::optional<std::int64_t> read(const CString& text, const std::vector<Range>& ranges)
{
    for (const Range& range : ranges)
        if (const std::optional<std::int64_t> value = read(text, range))
            return value;
    return std::nullopt;
}

CString refusal(const CString& typed, const std::vector<Range>& ranges)
{
    if (ranges.size() == 1)
        return refusal(typed, ranges[0]);
    if (read(typed, ranges))
        return CString();
    CString list;
    for (const Range& range : ranges) {
        if (!list.IsEmpty())
            list += ", ";
        list += range.low().text();
        if (!(range.high() <= range.low()))
            list += " to " + range.high().text();
    }
    const CString shown = namedTyped(typed);
    if (shown.IsEmpty())
        return refusalWords(kNoneOfListTypedTextId, "A number is needed: enter a whole number of %s.", {list});
    return refusalWords(kNotOfListTextId, "\"%s\" is not taken: enter a whole number of %s.", {shown, list});
}

std::optional<double> readReal(const CString& text, double low, double high, int places)
{
    return readReal(text, low, high, Step{places, 1});
}

CString realRefusal(const CString& typed, double low, double high, int places)
{
    return realRefusal(typed, low, high, Step{places, 1});
}

std::optional<double> readReal(const CString& text, double low, double high, Step step)
{
    // The checked conversion would read the empty text as 0.
    const std::string_view s = trimmed(text.str());
    bool ok = false;
    std::uint8_t kind = ConversionResult::kInvalid;
    const double value = s.empty() ? 0.0 : convertToDouble(CString(std::string(s)), ok, kind);
    if (!ok || value < low || value > high)
        return std::nullopt;
    if (step.places < 0)
        return value;
    if (kind == ConversionResult::kDecimal && placesOf(s) > step.places)
        return std::nullopt;
    // Within its places the number is a whole count of the last place,
    // which the text gives exactly.
    if (step.units > 1 && std::fmod(std::round(value * std::pow(10.0, step.places)), step.units) != 0)
        return std::nullopt;
    return value;
}

CString realRefusal(const CString& typed, double low, double high, Step step)
{
    if (readReal(typed, low, high, step))
        return CString();
    if (step.places >= 0 && readReal(typed, low, high)) {
        // The ends named are those the step reaches.
        const double scale = std::pow(10.0, step.places);
        const double units = std::max(step.units, 1);
        // Adding 0 makes a first of -0 read as 0.
        const double first = std::ceil(low * scale / units - 1e-9) * units / scale + 0.0;
        const double last = std::floor(high * scale / units + 1e-9) * units / scale + 0.0;
        return refusalWords(kRealPlacesNotTakenTextId,
                            "\"%s\" is not taken: enter a number from %s to %s in steps of %s.",
                            {namedTyped(typed), realText(first), realText(last), realText(units / scale)});
    }
    return refusalWords(kRealNotTakenTextId, "\"%s\" is not taken: enter a number from %s to %s.",
                        {namedTyped(typed), realText(low), realText(high)});
}

std::optional<int> readTimeOfDay(const CString& text, int low, int high)
{
    const std::string_view s = trimmed(text.str());
    const std::size_t colon = s.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto digits = [](std::string_view d) -> std::optional<int> {
        if (d.empty() || d.size() > 2 || d.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        return std::stoi(std::string(d));
    };
    const std::optional<int> hours = digits(s.substr(0, colon));
    const std::optional<int> minutes = digits(s.substr(colon + 1));
    if (!hours || !minutes || *minutes > 59 || *hours > 24 || (*hours == 24 && *minutes != 0))
        return std::nullopt;
    const int time = *hours * 60 + *minutes;
    if (time < low || time > high)
        return std::nullopt;
    return time;
}

CString timeOfDayText(int minutes)
{
    CString text;
    text.Format("%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

CString timeRefusal(const CString& typed, int low, int high)
{
    if (readTimeOfDay(typed, low, high))
        return CString();
    const CString from = timeOfDayText(std::clamp(low, 0, kMinutesPerDay));
    const CString to = timeOfDayText(std::clamp(high, 0, kMinutesPerDay));
    const CString shown = namedTyped(typed);
    if (shown.IsEmpty())
        return refusalWords(kNoTimeTypedTextId,
                            "A time is needed: enter a time of day from %s to %s, as hours and minutes (hh:mm).",
                            {from, to});
    return refusalWords(kTimeNotTakenTextId,
                        "\"%s\" is not taken: enter a time of day from %s to %s, as hours and minutes (hh:mm).",
                        {shown, from, to});
}

// A refusal is never without words: a translation whose placeholders do not
// fit gives way to the program's own.
CString refusalWords(unsigned id, const char* own, std::initializer_list<textFormat::Arg> args)
{
    CString out;
    if (!textFormat::format(out, ResourceMgmt::loadStringOr(id, own), args) || out.IsEmpty())
        textFormat::format(out, own, args);
    return out;
}

CString namedTyped(const CString& typed)
{
    CString shown(std::string(trimmed(typed.str())));
    if (static_cast<std::size_t>(shown.GetLength()) > kNamedLength)
        shown = shown.Left(static_cast<int>(kNamedLength)) + "...";
    return shown;
}

CString maskedTyped(const CString& refusal, const CString& typed)
{
    const CString named = "\"" + namedTyped(typed) + "\"";
    if (refusal.Left(named.GetLength()) != named)
        return refusal;
    return CString("\"") + platform::MASKED_SECRET_TEXT + "\"" + refusal.Mid(named.GetLength());
}

std::optional<ByteArray> readOctets(const CString& text)
{
    const CString digits(std::string(trimmed(text.str())));
    ByteArray octets;
    hexStringToByteArray(digits, octets);
    if (octets.size() * 2 != static_cast<std::size_t>(digits.GetLength()))
        return std::nullopt;
    return octets;
}

CString octetsRefusal(const CString& typed, int maxOctets)
{
    const std::optional<ByteArray> octets = readOctets(typed);
    if (!octets)
        return refusalWords(kOctetsNotTakenTextId,
                            "\"%s\" is not taken: enter the octets as hex digits, two for each octet.",
                            {namedTyped(typed)});
    if (maxOctets < 0 || octets->size() <= static_cast<std::size_t>(maxOctets))
        return CString();
    return refusalWords(kTooManyOctetsTextId,
                        "\"%s\" is not taken: it holds %s octets, and this value holds at most %s.",
                        {namedTyped(typed), uint64ToString(octets->size()), int64ToString(maxOctets)});
}

CString lengthRefusal(const CString& typed, int maxChars)
{
    if (maxChars < 0 || typed.GetLength() <= maxChars)
        return CString();
    return refusalWords(kTooLongTextId,
                        "\"%s\" is not taken: it has %s characters, and this value holds at most %s.",
                        {namedTyped(typed), int64ToString(typed.GetLength()), int64ToString(maxChars)});
}

CString codePageRefusal(std::string_view utf8)
{
    const std::string text = cp1252::fromUtf8(utf8);
    if (cp1252::toUtf8(text) == utf8)
        return CString();
    return refusalWords(kNotInCodePageTextId,
                        "\"%s\" is not taken: it holds a character that the Windows-1252 code page, in which the "
                        "program keeps its texts, has no place for.",
                        {namedTyped(CString(text))});
}

CString textRefusal(std::string_view utf8, int maxChars)
{
    const CString words = codePageRefusal(utf8);
    return words.IsEmpty() ? lengthRefusal(CString(cp1252::fromUtf8(utf8)), maxChars) : words;
}

std::optional<std::uint32_t> readAddress(const CString& text)
{
    const Range byte = Range::ofKind(1, false);
    const std::string_view s = trimmed(text.str());
    std::uint32_t address = 0;
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t point = i < 3 ? s.find('.', from) : s.size();
        if (point == std::string_view::npos)
            return std::nullopt;
        const std::optional<std::int64_t> value = read(CString(std::string(s.substr(from, point - from))), byte);
        if (!value)
            return std::nullopt;
        address = address << 8 | static_cast<std::uint32_t>(*value);
        from = point + 1;
    }
    return address;
}

CString addressRefusal(const CString& typed)
{
    if (readAddress(typed))
        return CString();
    return refusalWords(kAddressNotTakenTextId,
                        "\"%s\" is not taken: enter four whole numbers from 0 to 255, joined by points.",
                        {namedTyped(typed)});
}

} // namespace numberEntry
