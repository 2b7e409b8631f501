#pragma once
// Shorthands shared by the sources of the meter query object (private to
// them): the per-family character tables and a few numeric helpers.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "base/ResourceMgmt.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"

namespace dd_tables {

using T = FamilyCharTest;
inline constexpr T kNever{};
inline constexpr T kAlways{T::Always};

// The type designation's character is one of chars.
constexpr T td(int position, const char* chars, bool whenShort = false)
{
    return T{T::Designation, position, chars, false, whenShort};
}
// ... is none of chars.
constexpr T tdNot(int position, const char* chars, bool whenShort = false)
{
    return T{T::Designation, position, chars, true, whenShort};
}
constexpr T uc(int position, const char* chars)
{
    return T{T::UserConfiguration, position, chars, false, false};
}
constexpr T ucNot(int position, const char* chars)
{
    return T{T::UserConfiguration, position, chars, true, false};
}
constexpr T mc(int position, const char* chars, bool whenShort = false)
{
    return T{T::MeterConfiguration, position, chars, false, whenShort};
}

// Columns of a table: no family, Classic, ConfigurationPair, I, P/Q/R, T, M.
constexpr FamilyCharTests only(MeterFamily family, T test)
{
    FamilyCharTests tests{};
    tests[static_cast<size_t>(family)] = test;
    return tests;
}

// One test on one text.
inline bool charMatches(const CString& text, const FamilyCharTest& test)
{
    if (text.GetLength() <= test.position)
        return test.whenShort;
    const char c = text[test.position];
    const bool listed = c != '\0' && std::strchr(test.chars, c) != nullptr;
    return listed != test.negate;
}

// Small tests of the per-index rules.
inline bool oneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}
inline bool between(int value, int low, int high)
{
    return value >= low && value <= high;
}
inline bool codeIn(const CString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == c)
            return true;
    return false;
}
inline bool isQuantityCode(const CString& code)
{
    return code == "MQT" || code == "MQE";
}

// Value group C of an event counter's logical name: the phase it names,
// and whether it counts a voltage or a current event.
inline CString phaseSuffixOf(const CString& c)
{
    if (c == "20" || c == "1F")
        return " L1";
    if (c == "34" || c == "33")
        return " L2";
    if (c == "48" || c == "47")
        return " L3";
    return CString();
}
inline bool isVoltageGroup(const CString& c)
{
    return c == "20" || c == "34" || c == "48";
}
inline bool isCurrentGroup(const CString& c)
{
    return c == "1F" || c == "33" || c == "47";
}

inline constexpr double kTwoPow32 = 4294967296.0;

// A computed power or voltage as a whole number; 0 for what is not positive.
inline std::uint64_t truncateToUnsigned(double value)
{
    return value > 0 && std::isfinite(value) ? static_cast<std::uint64_t>(value) : 0;
}

// String-table text n.
inline CString stringTableText(int id)
{
    CString text;
    ResourceMgmt::loadString(text, static_cast<UINT>(id));
    return text;
}
// A pattern (string-table or literal) through the checked substitution.
inline CString formatPattern(const CString& pattern, std::initializer_list<textFormat::Arg> args)
{
    CString out;
    textFormat::format(out, pattern, args);
    return out;
}

} // namespace dd_tables
