// The meter's electrical ratings: nominal voltage and its range, basic and
// maximum current, the currents the LED pulse output allows, and the maximum
// primary power from the transformer ratios.
#include <cmath>
#include <initializer_list>
#include <limits>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

using dd_tables::kTwoPow32;
using dd_tables::truncateToUnsigned;

namespace {

const double kSqrt3 = std::sqrt(3.0);

// The same table serves both directions, code to amperes and amperes to code. Amperes are compared
// for equality as floats, so a value to be looked up must be the same float, 1.2F and not a
// rounded calculation.
struct CurrentCode {
    int code;
    float amperes;
};
// Maximum-current codes; 12 belongs to the I family, 14 is 1.5 A on P/Q/R
// meters of letter variant T.
constexpr CurrentCode kMaximumCurrents[] = {
    {1, 1.2F},  {2, 2},   {3, 2.4F}, {4, 4},    {5, 6},   {6, 10},  {7, 40},   {8, 60},
    {9, 80},    {10, 100}, {11, 120}, {12, 85},  {13, 125}, {14, 15}, {15, 20},  {16, 160},
};
constexpr int kFamilyICode = 12;
constexpr int kLetterTCode = 14;
constexpr float kLetterTAmperes = 1.5F;

// Bounds in volts, both ends included, for line and phase values. The wide flag is stored on its
// own and does not follow from the bounds: code 8 has it with 100 to 120, code 15 lacks it with
// 100 to 230.
struct VoltageRange {
    int lineLower;
    int lineUpper;
    int phaseLower;
    int phaseUpper;
    bool wide;
};
// Nominal-voltage ranges by code; 8 and 9 change with the version (below).
constexpr VoltageRange kVoltageRanges[16] = {
    {100, 120, 58, 69, false},  {190, 230, 110, 133, false}, {380, 415, 220, 240, false}, {100, 120, 58, 69, false},
    {220, 240, 127, 138, false}, {380, 415, 220, 240, false}, {100, 415, 58, 240, true},   {100, 415, 58, 240, true},
    {100, 120, 58, 69, true},   {208, 230, 120, 133, true},  {208, 415, 120, 240, true},  {100, 208, 58, 120, true},
    {190, 480, 110, 277, true}, {100, 480, 58, 277, true},   {100, 480, 58, 277, true},   {100, 230, 58, 133, false},
};
// From B30 on, code 8 means 380 to 415 V between lines where it otherwise means 100 to 120 V. Its
// substitute voltage kRangeVoltage8FromB30 has to change along with it.
constexpr VoltageRange kRange8FromB30 = {380, 415, 220, 240, false};
constexpr VoltageRange kRange9FromB31 = {380, 415, 220, 240, false};

// The voltages taken by range code when the computed one is outside the
// range: line and phase value.
struct RangeVoltage {
    int line;
    int phase;
};
// Each entry equals the lower line and phase bound of the same code in kVoltageRanges, so a
// substituted voltage always lies inside its range. Keep the two tables in step.
constexpr RangeVoltage kRangeVoltages[16] = {
    {100, 58}, {190, 110}, {380, 220}, {100, 58}, {220, 127}, {380, 220}, {100, 58}, {100, 58},
    {100, 58}, {208, 120}, {208, 120}, {100, 58}, {190, 110}, {100, 58},  {100, 58}, {100, 58},
};
constexpr RangeVoltage kRangeVoltage8FromB30 = {380, 220};
constexpr RangeVoltage kRangeVoltage9FromB31 = {380, 220};

struct StandardVoltage {
    std::uint64_t phase;
    std::uint64_t line;
};
// Conventional pairs that plain multiplication by the square root of 3 would miss: 220 gives about
// 381 instead of 380, and 240 gives about 415.7 instead of 415.
constexpr StandardVoltage kStandardVoltages[] = {
    {58, 100}, {64, 110}, {69, 120}, {115, 200}, {127, 220}, {133, 230}, {220, 380}, {230, 400}, {240, 415},
};

// Needs an exact match without tolerance. On null the callers multiply by the square root of 3
// themselves.
const StandardVoltage* findStandardPhase(std::uint64_t phase)
{
    for (const StandardVoltage& entry : kStandardVoltages)
        if (entry.phase == phase)
            return &entry;
    return nullptr;
}


// ---- LED pulse limits

struct Limits {
    float lower;
    float upper;
};

// Everything the row functions may look at, gathered once by computeLedPulseValues. It is filled
// by position there, so a field added or moved here must be added or moved there as well.
struct LedInput {
    std::int64_t basic;  // -1 when beyond 32 bits
    std::int64_t range;  // the same
    std::int64_t pulses; // the same
    bool lengthNonZero;
    bool lengthOne;
    bool exactP04OrR03; // "S": exactly "P04" or "R03"
    bool variantT39;    // hardware variant letter "T" at 39
    // For the older lines.
    bool familyPQR;
    bool letterT;      // P/Q/R letter variant T
    bool b24;          // B24 or later
    bool wideSix;      // B24 or later without 'S' at 26 and without integrated com
    bool p04;          // P04 or later
    bool p03;          // P 3..49
    bool b40Variant5;  // B40 or later with variant digit 5
};

// Rounded, and held to what an int holds: a stored ratio far off the scale
// gives a voltage out of every range rather than an undefined conversion.
int roundedToInt(double value)
{
    // The negated comparison also catches NaN, which fails every comparison and so ends up at the
    // lowest int.
    if (!(value > -2147483648.0))
        return std::numeric_limits<int>::min();
    if (!(value < 2147483647.0))
        return std::numeric_limits<int>::max();
    // The cast cuts off the fraction; the rounding comes from the 0.5 that callers add beforehand,
    // so 57.74 + 0.5 becomes 58.
    return static_cast<int>(value);
}

// Negative values and values of 2^32 or more become -1, which stands in none of the row lists.
// They can then match only a row whose list is empty.
std::int64_t matchable(std::int64_t value)
{
    return (static_cast<std::uint64_t>(value) >> 32) != 0 ? -1 : value;
}

bool isOneOf(std::int64_t value, std::initializer_list<std::int64_t> values)
{
    for (std::int64_t v : values)
        if (v == value)
            return true;
    return false;
}

// A nonzero pulse length lowers the upper limit from 6 to 2 A.
Limits g(const LedInput& in)
{
    return in.lengthNonZero ? Limits{1.2F, 2} : Limits{1.2F, 6};
}

// The range narrows to 6 A alone only when the caller's condition and a nonzero pulse length come
// together.
Limits f(const LedInput& in, bool x)
{
    return x && in.lengthNonZero ? Limits{6, 6} : Limits{6, 10};
}

// With a nonzero pulse length the upper limit drops to the lower one, leaving a single current;
// otherwise p is the upper limit.
Limits h(const LedInput& in, float t, float p)
{
    return Limits{t, in.lengthNonZero ? t : p};
}

// A row applies when both range code and basic current code match; pick then works out the limits
// from the pulse number and the flags.
struct LedRow {
    std::initializer_list<std::int64_t> ranges; // empty: any
    std::initializer_list<std::int64_t> basics; // empty: any
    Limits (*pick)(const LedInput&);
};

// The table of the second-generation lines (P04, R03, P50 and later).
const LedRow kSecondGenerationRows[] = {
    {{1}, {0}, [](const LedInput& in) {
         // These high pulse numbers hold the upper limit at 2 A whatever the pulse length, unlike
         // g(), where the length decides.
         return isOneOf(in.pulses, {40000, 50000, 100000}) ? Limits{1.2F, 2} : Limits{1.2F, 6};
     }},
    {{1, 4}, {2}, [](const LedInput& in) { return f(in, in.pulses == 10000); }},
    {{1, 4}, {8}, [](const LedInput&) { return Limits{2.4F, 4}; }},
    {{2}, {0}, [](const LedInput& in) {
         if (in.variantT39)
             return Limits{2, 6};
         // Versions other than exactly P04 or R03 have one exception: 10000 pulses with a nonzero
         // length give 1.2 to 2 A, anything else 1.2 to 6 A.
         if (!in.exactP04OrR03)
             return in.pulses == 10000 && in.lengthNonZero ? Limits{1.2F, 2} : Limits{1.2F, 6};
         switch (in.pulses) {
         case 40000:
             return in.lengthNonZero ? Limits{1.2F, 1.2F} : Limits{1.2F, 2};
         case 20000:
             return Limits{1.2F, 2};
         case 50000:
             return in.lengthNonZero ? Limits{1.2F, 6} : Limits{1.2F, 2};
         default:
             return Limits{1.2F, 6};
         }
     }},
    {{2}, {2}, [](const LedInput& in) {
         return in.exactP04OrR03 && in.pulses == 10000 && in.lengthNonZero ? Limits{6, 6} : Limits{6, 10};
     }},
    {{2, 3}, {3}, [](const LedInput&) { return Limits{6, 6}; }},
    {{2}, {8}, [](const LedInput&) { return Limits{2, 4}; }},
    {{3}, {0}, [](const LedInput& in) {
         if (in.variantT39)
             return Limits{2, 6};
         // The order of these tests matters little, as each pulse number occurs once, but the
         // variant test above must stay first because it overrides them all.
         if (isOneOf(in.pulses, {5000, 10000}))
             return Limits{6, 6};
         if (in.pulses == 40000)
             return in.lengthNonZero && !in.exactP04OrR03 ? Limits{1.2F, 2} : Limits{1.2F, 6};
         if (in.pulses == 50000)
             return in.lengthNonZero ? Limits{1.2F, 2} : Limits{1.2F, 6};
         if (isOneOf(in.pulses, {100000, 200000}))
             return Limits{1.2F, 2};
         return Limits{1.2F, 6};
     }},
    {{3}, {2}, [](const LedInput& in) {
         if (in.pulses == 2000)
             return Limits{10, 10};
         // Asks for a length of exactly 1, not merely nonzero: with a length of 2 the same pulse
         // number gives 6 to 10 A.
         if (in.pulses == 40000 && in.lengthOne && in.exactP04OrR03)
             return Limits{6, 6};
         return Limits{6, 10};
     }},
    {{3}, {8}, [](const LedInput& in) {
         if (in.pulses == 10000)
             return in.lengthNonZero ? Limits{2.4F, 4} : Limits{4, 4};
         return in.pulses == 100000 ? Limits{2.4F, 2.4F} : Limits{2.4F, 4};
     }},
    {{4}, {0}, [](const LedInput& in) {
         if (in.pulses == 5000)
             return in.lengthOne ? Limits{2, 6} : Limits{6, 6};
         if (in.pulses == 10000)
             return Limits{1.2F, 6};
         if (isOneOf(in.pulses, {100000, 200000}))
             return Limits{1.2F, 2};
         return in.lengthNonZero ? Limits{1.2F, 2} : Limits{1.2F, 6};
     }},
    {{8}, {0}, [](const LedInput& in) {
         // The exact P04 and R03 versions differ here at 10000, 40000 and 200000 pulses, hence the
         // separate branches.
         if (!in.exactP04OrR03) {
             if (in.pulses == 5000)
                 return Limits{6, 6};
             if (isOneOf(in.pulses, {40000, 50000}))
                 return g(in);
             return in.pulses == 100000 ? Limits{1.2F, 2} : Limits{1.2F, 6};
         }
         if (isOneOf(in.pulses, {5000, 10000}))
             return Limits{6, 6};
         if (in.pulses == 50000)
             return g(in);
         if (in.pulses == 100000)
             return Limits{1.2F, 2};
         return in.pulses == 200000 ? Limits{1.2F, 1.2F} : Limits{1.2F, 6};
     }},
    {{8}, {2}, [](const LedInput& in) { return f(in, in.pulses == (in.exactP04OrR03 ? 40000 : 20000)); }},
    {{8}, {3}, [](const LedInput& in) { return in.exactP04OrR03 ? Limits{6, 6} : Limits{0, 0}; }},
    {{8}, {8}, [](const LedInput& in) {
         const bool fortyOrFifty = isOneOf(in.pulses, {40000, 50000});
         // For 40000 or 50000 pulses the length decides: on P04 a nonzero length leaves 6 A only
         // and a zero length gives 6 to 10 A. Other versions start from 2.4 A in the same way.
         if (in.exactP04OrR03)
             return fortyOrFifty ? h(in, 6, 10) : Limits{6, 10};
         if (in.pulses == 5000)
             return Limits{4, 4};
         return fortyOrFifty ? h(in, 2.4F, 4) : Limits{2.4F, 4};
     }},
    {{10}, {}, [](const LedInput&) { return Limits{6, 10}; }},
    {{13}, {0}, [](const LedInput& in) {
         if (in.pulses == 1000)
             return Limits{6, 6};
         return in.pulses == 10000 ? g(in) : Limits{1.2F, 6};
     }},
    {{13}, {2}, [](const LedInput& in) { return in.pulses == 5000 ? h(in, 6, 10) : Limits{6, 10}; }},
    {{13}, {8}, [](const LedInput&) { return Limits{2.4F, 4}; }},
    {{14}, {8}, [](const LedInput& in) { return in.pulses == 2000 ? Limits{4, 4} : Limits{2.4F, 4}; }},
    {{14}, {0}, [](const LedInput& in) {
         if (isOneOf(in.pulses, {1000, 2000}))
             return Limits{6, 6};
         if (in.pulses == 5000)
             return Limits{1.2F, 6};
         return in.pulses == 10000 ? g(in) : Limits{1.2F, 2};
     }},
    {{14}, {2}, [](const LedInput& in) { return isOneOf(in.pulses, {5000, 10000}) ? Limits{6, 6} : Limits{6, 10}; }},
    {{15}, {0, 1}, [](const LedInput&) { return Limits{6, 6}; }},
    {{15}, {2}, [](const LedInput&) { return Limits{6, 10}; }},
    {{15}, {}, [](const LedInput&) { return Limits{1.2F, 6}; }},
};

// The older lines of every family but the classic one; the basic currents
// 1 to 3 and 9 are alike across the range groups but for the differences
// below.
Limits basic1(const LedInput& in)
{
    return in.familyPQR ? Limits{6, 6} : Limits{2.4F, 4};
}
Limits basic2(const LedInput& in)
{
    // The letter variant comes before the version test, so a T meter gets 10 A only, even where
    // wideSix is set.
    if (in.letterT)
        return {10, 10};
    return in.wideSix ? Limits{6, 20} : Limits{6, 10};
}
Limits basic3(const LedInput& in)
{
    return in.b24 ? Limits{1.2F, 10} : Limits{6, 6};
}
Limits basic9(const LedInput&)
{
    return {1.2F, 1.2F};
}

// Range codes 12 to 15 have no row here, nor do basic current codes outside 0 to 3 and 9 except in
// ranges 9 to 11. The limits then stay 0.
const LedRow kOlderRows[] = {
    {{1, 4}, {0}, [](const LedInput& in) {
         return in.familyPQR && in.pulses == 100000 ? Limits{1.2F, 1.2F} : Limits{1.2F, 2};
     }},
    {{1, 4}, {1}, basic1},
    {{1, 4}, {2}, [](const LedInput& in) {
         // On a P/Q/R meter 20000 pulses narrow the range to 6 A, while any other number gives 6
         // to 10 A. The range group differs from basic2 in this and in ignoring the letter
         // variant.
         if (in.familyPQR)
             return in.pulses == 20000 ? Limits{6, 6} : Limits{6, 10};
         return in.wideSix ? Limits{6, 20} : Limits{6, 10};
     }},
    {{1, 4}, {3}, basic3},
    {{1, 4}, {9}, basic9},
    {{2, 5, 6, 7}, {0}, [](const LedInput& in) {
         if (!in.familyPQR)
             return Limits{1.2F, 2};
         return in.p04 ? Limits{1.2F, 6} : Limits{2, 2};
     }},
    {{2, 5, 6, 7}, {1}, basic1},
    {{2, 5, 6, 7}, {2}, basic2},
    {{2, 5, 6, 7}, {3}, [](const LedInput& in) {
         // The B24 test comes first; P versions from 3 to 49 follow, and the rest get 6 A only.
         if (in.b24)
             return Limits{1.2F, 10};
         return in.p03 ? Limits{1.2F, 6} : Limits{6, 6};
     }},
    {{2, 5, 6, 7}, {9}, basic9},
    {{9, 10}, {}, [](const LedInput&) { return Limits{6, 10}; }},
    {{11}, {}, [](const LedInput&) { return Limits{1.2F, 2}; }},
    {{0, 3, 8}, {0}, [](const LedInput& in) { return in.letterT ? Limits{2, 2} : Limits{1.2F, 2}; }},
    {{0, 3, 8}, {1}, [](const LedInput& in) { return in.letterT ? Limits{6, 6} : Limits{2.4F, 4}; }},
    {{0, 3, 8}, {2}, basic2},
    {{0, 3, 8}, {3}, basic3},
    {{0, 3, 8}, {9}, basic9},
};

// The classic family, by basic current alone.
const LedRow kClassicRows[] = {
    {{}, {0}, [](const LedInput&) { return Limits{1.2F, 2}; }},
    {{}, {1}, [](const LedInput&) { return Limits{2.4F, 4}; }},
    {{}, {2}, [](const LedInput&) { return Limits{6, 10}; }},
    {{}, {3}, basic3},
    {{}, {9}, basic9},
    {{}, {10}, [](const LedInput& in) { return in.b40Variant5 ? Limits{15, 15} : Limits{15, 20}; }},
};

// The first matching row wins, so a row with an empty list must come after the specific rows of
// the same range. In the second-generation table range 15 with basic current 2 gives 6 to 10 A,
// while basic current 8 falls through to the last row and gives 1.2 to 6 A. Null means that no row
// fits.
const LedRow* findRow(const LedRow* rows, size_t count, const LedInput& in)
{
    for (size_t i = 0; i < count; ++i) {
        const LedRow& row = rows[i];
        const bool rangeMatches = row.ranges.size() == 0 || isOneOf(in.range, row.ranges);
        if (rangeMatches && (row.basics.size() == 0 || isOneOf(in.basic, row.basics)))
            return &row;
    }
    return nullptr;
}

} // namespace

// ---- maximum current

bool DD_Ratings::convertMaximumCurrent(int& code, float& amperes) const
{
    const auto known = [this](const CurrentCode& entry) { return entry.code != kFamilyICode || m_helper.isFamilyI(); };
    // Whichever argument is 0 is the one to fill in. Two nonzero arguments are refused, and two
    // zeros find nothing, because no entry has 0 A.
    if (code != 0) {
        if (amperes != 0)
            return false;
        for (const CurrentCode& entry : kMaximumCurrents) {
            if (entry.code != code || !known(entry))
                continue;
            // Code 14 has two meanings: 1.5 A with letter variant T, 15 A otherwise.
            amperes =
                code == kLetterTCode && m_helper.designation().isVariantLetterT() ? kLetterTAmperes : entry.amperes;
            return true;
        }
        return false;
    }
    // 1.5 A is not in the table, where code 14 stands with 15 A, so it has to be mapped before the
    // search. Both 1.5 A and 15 A therefore lead to code 14.
    if (amperes == kLetterTAmperes) {
        code = kLetterTCode;
        return true;
    }
    for (const CurrentCode& entry : kMaximumCurrents) {
        if (entry.amperes == amperes && known(entry)) {
            code = entry.code;
            return true;
        }
    }
    return false;
}

float DD_Ratings::getMaximumCurrent() const
{
    // A result of 0 stands for a missing part, a code outside 1 to 65535 or one without an entry.
    // The range check comes before the narrowing to int, so a large stored number cannot turn into
    // a valid code.
    const std::optional<std::int64_t> code = m_parts.readNumber("PRV01.MaximumCurrent.0");
    if (!code || *code <= 0 || *code > 0xFFFF)
        return 0;
    int number = static_cast<int>(*code);
    float amperes = 0;
    return convertMaximumCurrent(number, amperes) ? amperes : 0;
}

int DD_Ratings::getMaximumCurrentRating() const
{
    // A missing part is read as 0 and falls to the default, so callers cannot tell it from an
    // unknown code.
    switch (m_parts.readNumber("PRV01.MaximumCurrentVelmont.0").value_or(0)) {
    case 1:
    case 4:
    case 5:
        return 120;
    case 2:
    case 6:
        return 150;
    case 3:
        return 200;
    default:
        return 0;
    }
}

void DD_Ratings::getBasicCurrentText(float& amperes, CString& text) const
{
    // Both results are cleared first, so a missing basic current leaves 0 A and an empty text.
    amperes = 0;
    text.Empty();
    const std::optional<std::int64_t> code = m_parts.readNumber("CFG01.BasicCurrent.0");
    if (!code)
        return;
    // Codes that do not fit 16 bits are passed on as -1 and so cannot be mistaken for a small code
    // after narrowing.
    const int value = *code >= 0 && *code <= 0xFFFF ? static_cast<int>(*code) : -1;
    // The M family's currents are those of its family table entry.
    const int family = m_helper.isFamilyPQR() ? 3 : m_helper.isFamilyM() ? 7 : m_helper.isFamilyT() ? 9 : -1;
    DD_Families::getBasicCurrentByCode(value, family, amperes, text);
}

// ---- nominal voltage

void DD_Ratings::getNominalVoltageLimits(int& lower, int& upper, bool& wide, bool phaseValues) const
{
    // An unknown range code leaves both limits at 0, and isNominalVoltageInRange then accepts a
    // voltage of 0 alone.
    lower = 0;
    upper = 0;
    wide = false;
    const std::optional<std::int64_t> code = m_parts.readNumber("CFG01.NominalVoltageRange.0");
    if (!code || *code < 0 || *code > 15)
        return;
    VoltageRange range = kVoltageRanges[*code];
    // The version decides after the table lookup: code 8 gives 100 to 120 V between lines before
    // B30 and 380 to 415 V from B30 on. computeNominalVoltage makes the same two tests for its
    // substitute voltages.
    if (*code == 8 && m_helper.versions().isVersionB30Plus())
        range = kRange8FromB30;
    if (*code == 9 && m_helper.versions().isVersionB31Plus())
        range = kRange9FromB31;
    lower = phaseValues ? range.phaseLower : range.lineLower;
    upper = phaseValues ? range.phaseUpper : range.lineUpper;
    wide = range.wide;
}

bool DD_Ratings::isNominalVoltageInRange(int lineVoltage) const
{
    int lower = 0;
    int upper = 0;
    bool wide = false;
    getNominalVoltageLimits(lower, upper, wide, false);
    return lower <= lineVoltage && lineVoltage <= upper;
}

// Works out the primary voltage as a line value without writing anything. Missing parts give 0, a
// voltage not flagged as phase is returned as stored, and a ratio below 1 gives an empty optional.
// With flag 1, voltage 5800 and a ratio of 100, the secondary phase value is 58, its standard line
// value 100, and the result 10000 with changed set.
std::optional<std::uint64_t> DD_Ratings::normalisedPrimaryVoltage(bool& changed) const
{
    changed = false;
    ModelInfo info(m_helper.getDeviceDescription());
    MorivaNumValue* parts[3] = {};
    if (!m_parts.queryNumbers(info, "PRV01.PrimaryVoltageIsPhase2Neutral.0!PRV01.PrimaryVoltage.0!PRV01.VoltageRatio.0",
                              parts))
        return 0;
    const MorivaNumValue* phaseFlag = parts[0];
    const MorivaNumValue* primary = parts[1];
    const MorivaNumValue* ratio = parts[2];
    const auto voltage = static_cast<std::uint64_t>(primary->getValue64());
    if (phaseFlag->getValue64() != 1)
        return voltage;
    // The ratio is stored in units of 1/65536, so the shift leaves its whole part and a ratio of
    // 1.5 counts as 1.
    const auto wholeRatio = static_cast<std::uint64_t>(ratio->getValue64()) >> 16;
    // A ratio below 1 cannot be divided by.
    if (wholeRatio == 0)
        return std::nullopt;
    // Integer division drops the remainder, so 5850 with a ratio of 100 still finds the standard
    // value 58. Only without a match does the full voltage go into the calculation.
    const StandardVoltage* standard = findStandardPhase(voltage / wholeRatio);
    const std::uint64_t line = standard != nullptr
                                   ? standard->line
                                   : truncateToUnsigned(kSqrt3 * static_cast<double>(voltage) /
                                                        static_cast<double>(wholeRatio));
    changed = true;
    return line * wholeRatio;
}

int DD_Ratings::getNormalisedPrimaryVoltage() const
{
    // Here the missing parts and the unusable ratio both come out as 0.
    bool changed = false;
    return static_cast<int>(normalisedPrimaryVoltage(changed).value_or(0));
}

// The writing counterpart of getNormalisedPrimaryVoltage. A second call changes nothing, because
// the first clears the phase flag.
int DD_Ratings::normalisePrimaryVoltage()
{
    bool changed = false;
    // Without a usable ratio the parts stay as they are: no primary voltage.
    const std::uint64_t voltage = normalisedPrimaryVoltage(changed).value_or(0);
    if (!changed)
        return static_cast<int>(voltage);
    // Voltage and flag must be written together; a converted voltage with the flag still at 1
    // would be converted again on the next read. The pointers cannot be null here, since changed
    // is set only after the query has found the same paths.
    m_parts.findNumPart("PRV01.PrimaryVoltage.0")->setValue64(static_cast<std::int64_t>(voltage));
    m_parts.findNumPart("PRV01.PrimaryVoltageIsPhase2Neutral.0")->setValue64(0);
    return static_cast<int>(m_parts.findNumPart("PRV01.PrimaryVoltage.0")->getValue64());
}

int DD_Ratings::computeNominalVoltage(bool& known) const
{
    // Becomes true only when a voltage has been settled, so callers can tell a failed calculation
    // from a result of 0.
    known = false;
    ModelInfo info(m_helper.getDeviceDescription());
    MorivaNumValue* parts[2] = {};
    if (!m_parts.queryNumbers(info, "PRV01.VoltageRatio.0!CFG01.NominalVoltage.0", parts))
        return 0;
    const MorivaNumValue* ratio = parts[0];
    const MorivaNumValue* nominal = parts[1];
    // A stored nominal voltage takes precedence over the calculation; 0 means that none has been
    // set.
    if (nominal->getValue64() != 0) {
        known = true;
        return static_cast<int>(nominal->getValue64());
    }
    bool normalised = false;
    const std::optional<std::uint64_t> normalisedVoltage = normalisedPrimaryVoltage(normalised);
    const auto storedRatio = static_cast<int>(ratio->getValue64());
    // Without a usable ratio there is no secondary voltage.
    if (storedRatio == 0 || !normalisedVoltage)
        return 0;
    const std::uint64_t primary = *normalisedVoltage;
    // Multiplying by 65536 undoes the scaling of the ratio. A primary voltage of 20000 with a
    // ratio of 200, stored as 13107200, gives 100 V between lines and, after division by the
    // square root of 3, 58 V per phase.
    const double secondary = static_cast<double>(primary) * 65536.0 / storedRatio;
    int phase = roundedToInt(secondary / kSqrt3 + 0.5);
    // With a ratio of 1 the calculation would give 219 and 231 V, so the usual phase values are
    // set for these two primary voltages.
    if (primary == 380)
        phase = 220;
    else if (primary == 400)
        phase = 230;
    int line = roundedToInt(secondary + 0.5);
    // Only the line value is tested, but both values are replaced, so they remain a matching pair.
    // With code 0 a computed line voltage of 63 becomes 100 V and 58 V.
    if (!isNominalVoltageInRange(line)) {
        const std::optional<std::int64_t> code = m_parts.readNumber("CFG01.NominalVoltageRange.0");
        if (!code || *code < 0 || *code > 15) {
            line = 0;
            phase = 0;
        } else {
            RangeVoltage byCode = kRangeVoltages[*code];
            if (*code == 8 && m_helper.versions().isVersionB30Plus())
                byCode = kRangeVoltage8FromB30;
            if (*code == 9 && m_helper.versions().isVersionB31Plus())
                byCode = kRangeVoltage9FromB31;
            line = byCode.line;
            phase = byCode.phase;
        }
    }
    known = true;
    // Network type "M" works with the phase value, the others with the line value; getLineVoltage
    // relies on this.
    return m_helper.network().getNetworkType(false) == "M" ? phase : line;
}

int DD_Ratings::getNominalVoltage() const
{
    // Drops the known flag, so 0 may also mean that the voltage could not be worked out.
    bool known = false;
    return computeNominalVoltage(known);
}

int DD_Ratings::updateNominalVoltage()
{
    // Stores the computed nominal voltage. Both parts are checked before anything is written.
    MorivaNumValue* nominal = m_parts.findNumPart("CFG01.NominalVoltage.0");
    if (nominal == nullptr || m_parts.findNumPart("PRV01.VoltageRatio.0") == nullptr)
        return 0;
    // A voltage already set is returned as it is, and the primary voltage is then not normalised
    // either.
    if (nominal->getValue64() != 0)
        return static_cast<int>(nominal->getValue64());
    bool known = false;
    const int voltage = computeNominalVoltage(known);
    // Leaving before the writes keeps the stored parts untouched when the calculation fails.
    if (!known)
        return 0;
    normalisePrimaryVoltage();
    nominal->setValue64(voltage);
    return static_cast<int>(nominal->getValue64());
}

int DD_Ratings::getLineVoltage() const
{
    // The nominal voltage of network type "M" is a phase value and has to be converted. The
    // standard pairs come first: 230 gives 400, where multiplication and rounding would give 398.
    const int voltage = getNominalVoltage();
    if (m_helper.network().getNetworkType(false) != "M")
        return voltage;
    // Keeps a negative number out of the conversion to unsigned for the table search.
    if (voltage > 0)
        if (const StandardVoltage* standard = findStandardPhase(static_cast<std::uint64_t>(voltage)))
            return static_cast<int>(standard->line);
    return roundedToInt(voltage * kSqrt3 + 0.5);
}

// ---- the LED pulse output

void DD_Ratings::computeLedPulseValues(float& lowerAmperes, float& upperAmperes) const
{
    // The limits stay 0 to 0 when a part is missing, the pulse number is 0 or no row fits.
    // isMaximumCurrentAllowed then refuses every current, as all currents in the table are above
    // 0.
    lowerAmperes = 0;
    upperAmperes = 0;
    ModelInfo info(m_helper.getDeviceDescription());
    MorivaNumValue* parts[4] = {};
    if (!m_parts.queryNumbers(info, "CFG01.BasicCurrent.0!CFG01.LEDPulseLength.0!CFG01.NominalVoltageRange.0!"
                            "CFG01.ActivePulseNbr.0",
                      parts) ||
        parts[3]->getValue64() == 0)
        return;
    const CString version = m_helper.getSoftwareVersion();
    const std::int64_t length = parts[1]->getValue64();
    // The values follow the field order of LedInput. Codes and pulse number go through matchable
    // first, so an oversized number cannot match a listed one.
    const LedInput in{matchable(parts[0]->getValue64()),
                      matchable(parts[2]->getValue64()),
                      matchable(parts[3]->getValue64()),
                      length != 0,
                      length == 1,
                      version == "P04" || version == "R03",
                      m_helper.fields().getDesignationChar39() == "T",
                      m_helper.isFamilyPQR(),
                      m_helper.designation().isVariantLetterT(),
                      m_helper.versions().isVersionB24Plus(),
                      m_helper.versions().isVersionB24Plus() && !m_helper.designation().hasLetterS26() &&
                          !m_helper.designation().hasIntegratedCom(),
                      m_helper.versions().isVersionP04Plus(),
                      m_helper.versions().isVersionP03Plus(),
                      m_helper.designation().isB40WithVariant5()};
    const LedRow* row = nullptr;
    // The version is tested before the family, so a second-generation version uses its own table
    // even in the classic family. Only the remaining meters are divided into classic and older
    // ones.
    if (m_helper.versions().isVersionP04Plus() || m_helper.versions().isVersionR03Plus() ||
        m_helper.versions().isVersionP50Plus())
        row = findRow(kSecondGenerationRows, std::size(kSecondGenerationRows), in);
    else if (!m_helper.isClassicFamily())
        row = findRow(kOlderRows, std::size(kOlderRows), in);
    else
        row = findRow(kClassicRows, std::size(kClassicRows), in);
    if (row == nullptr)
        return;
    const Limits limits = row->pick(in);
    lowerAmperes = limits.lower;
    upperAmperes = limits.upper;
}

bool DD_Ratings::isMaximumCurrentAllowed(int code) const
{
    // Must start at 0, because convertMaximumCurrent fills in amperes only then. Code 0 and
    // unknown codes are refused without looking at the limits.
    float amperes = 0;
    if (!convertMaximumCurrent(code, amperes))
        return false;
    float lower = 0;
    float upper = 0;
    computeLedPulseValues(lower, upper);
    // Before P04, R03, P50 and B24 only the two limits themselves are permitted; later versions
    // accept the values between them too. With limits of 1.2 and 6 A, code 2 (2 A) is refused on
    // the former and allowed on the latter.
    if (!m_helper.versions().isVersionP04Plus() && !m_helper.versions().isVersionR03Plus() &&
        !m_helper.versions().isVersionP50Plus() && !m_helper.versions().isVersionB24Plus())
        return amperes == lower || amperes == upper;
    return lower <= amperes && amperes <= upper;
}

// ---- primary power

std::uint64_t DD_Ratings::updateMaxPrimaryPower(std::uint64_t& basicPower)
{
    return maxPrimaryPower(basicPower, true);
}

std::uint64_t DD_Ratings::getMaxPrimaryPower(std::uint64_t& basicPower) const
{
    return maxPrimaryPower(basicPower, false);
}

// Shared by the reading and the writing call; only the write flag separates them. Meters with a
// user configuration use the calculation in DD_Parameters instead. If a part is missing in the
// query here, the result is 0 and basicPower keeps the caller's value, so callers should set it
// beforehand.
std::uint64_t DD_Ratings::maxPrimaryPower(std::uint64_t& basicPower, bool write) const
{
    if (m_helper.hasUserConfiguration())
        return m_helper.parameters().maxPrimaryPowerFromSecondary(basicPower, write);
    ModelInfo info(m_helper.getDeviceDescription());
    MorivaNumValue* parts[5] = {};
    if (!m_parts.queryNumbers(
            info,
            "PRV01.VoltageRatio.0!PRV01.CurrentRatio.0!PRV01.MaximumCurrent.0!PRV01.MaxPrimaryPower.0!"
            "CFG01.BasicCurrent.0",
            parts))
        return 0;
    MorivaNumValue* voltageRatio = parts[0];
    MorivaNumValue* currentRatio = parts[1];
    MorivaNumValue* maximumCurrent = parts[2];
    MorivaNumValue* maxPower = parts[3];

    // The formula is three times phase voltage times current, so a line voltage is first divided
    // by the square root of 3. Network type "M" already supplies the phase value.
    double voltage = getNominalVoltage();
    if (m_helper.network().getNetworkType(false) != "M")
        voltage /= kSqrt3;
    // Each ratio is stored in units of 1/65536, so their product carries a factor of 2^32 that is
    // divided out. Converting to double before multiplying avoids an overflow of the 64-bit
    // product.
    const auto ratios = static_cast<double>(voltageRatio->getValue64()) *
                        static_cast<double>(currentRatio->getValue64()) / kTwoPow32;
    int code = static_cast<int>(maximumCurrent->getValue64());
    // Zero on entry asks for the conversion from code to amperes. An unknown code leaves 0 A and
    // so a maximum power of 0, while the basic power is still worked out.
    float maximum = 0;
    if (!convertMaximumCurrent(code, maximum))
        maximum = 0;
    float basic = 0;
    CString basicText;
    getBasicCurrentText(basic, basicText);
    // Uses the basic current and no margin, unlike the maximum power below.
    basicPower = truncateToUnsigned(voltage * 3 * basic * ratios);
    // The margin above the maximum current is 10 percent from B20 and P04 on and 15 percent
    // before. With 100 V between lines, 6 A, a margin of 1.1 and ratios of 200 and 20, the power
    // is 1.1 * 3 * 57.735 * 6 * 4000, about 4.57 million.
    const double margin = m_helper.versions().isVersionB20Plus() || m_helper.versions().isVersionP04Plus() ? 1.1 : 1.15;
    const std::uint64_t power = truncateToUnsigned(margin * 3 * voltage * maximum * ratios);
    if (write)
        maxPower->setValue64(static_cast<std::int64_t>(power));
    return power;
}

std::uint64_t DD_Ratings::getPrimaryPowerLimitCp() const
{
    // What counts here is the nominal power delivered through the argument; the returned maximum
    // is dropped, and nothing is written.
    std::uint64_t nominal = 0;
    m_helper.parameters().maxPrimaryPowerFromSecondary(nominal, false);
    return nominal;
}

int DD_Ratings::getDisplayResolutionIndex() const
{
    // Both lists must stay in rising order for the loop below. Each threshold for rating 200 is
    // half of the one for rating 120.
    static constexpr std::int64_t kThresholds120[] = {5200, 32000, 320000, 3200000, 32000000, 320000000};
    static constexpr std::int64_t kThresholds200[] = {2600, 16000, 160000, 1600000, 16000000, 160000000};
    const int rating = getMaximumCurrentRating();
    const std::int64_t* thresholds = nullptr;
    // Rating 150 shares the thresholds of 120. An unknown rating gives index 0, the same as a
    // power at or below the first threshold.
    if (rating == 120 || rating == 150)
        thresholds = kThresholds120;
    else if (rating == 200)
        thresholds = kThresholds200;
    else
        return 0;
    const auto power = static_cast<std::int64_t>(getPrimaryPowerLimitCp());
    int index = 0;
    // The last threshold exceeded sets the index, so it runs from 0 to 6. A power equal to a
    // threshold does not exceed it: at rating 120, 32000 gives 1 and 32001 gives 2.
    for (int i = 0; i < 6; ++i)
        if (power > thresholds[i])
            index = i + 1;
    return index;
}
