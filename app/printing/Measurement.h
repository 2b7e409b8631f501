#pragma once
// A length as the page settings keep it: one word, the unit typed in the top
// byte and the length in twips (1440 an inch) below it.
#include <cstdint>
#include <string>
#include <string_view>

namespace printing {

enum class LengthUnit : std::uint32_t { Twips = 1, Inch = 2, Millimetre = 3, Centimetre = 4, Point = 5 };

struct Measurement {
    std::uint32_t word = 0;

    static constexpr std::uint32_t kMaxTwips = 0xFFFFFF;
    static Measurement make(LengthUnit unit, std::uint32_t twips)
    {
        return {(static_cast<std::uint32_t>(unit) << 24) | (twips & kMaxTwips)};
    }
    std::uint32_t unit() const { return word >> 24; }
    std::uint32_t twips() const { return word & kMaxTwips; }
};

// The length of the text on success (never 0), else 0 with out unchanged.
std::size_t parseMeasurement(std::string_view text, Measurement& out);
// Empty for a unit above 5; unit 0 writes like twips.
std::string formatMeasurement(Measurement m);

enum NumberFlags : unsigned {
    NoSign = 0x01,
    PlusSign = 0x02,
    GroupDigits = 0x04,
    ZeroEmpty = 0x08,
    Percent = 0x10,
    StripZeros = 0x20,
    NoFraction = 0x40,
    General = 0x80,
    GeneralWhenLong = 0x100,
};

// maxLength 0: no limit. Empty when even the general form does not fit.
std::string formatNumber(double value, unsigned flags, int fractionDigits, int shift = 0, char point = '.',
                         char group = ',', std::size_t maxLength = 0);

} // namespace printing
