#include "meterinterfacecat/morivacat/MorivaNumValue.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/INT64Range.h"

namespace {
// Inclusive, lower <= upper.
struct Interval {
    std::int64_t lower;
    std::int64_t upper;
};
using IntervalSet = std::vector<Interval>; // sorted, disjoint, not adjacent

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

IntervalSet normalise(std::vector<Interval> items)
{
    std::sort(items.begin(), items.end(), [](const Interval& a, const Interval& b) { return a.lower < b.lower; });
    IntervalSet result;
    for (const Interval& item : items) {
        // Adjacent runs merge too, so that every interval is a maximal run.
        if (!result.empty() && (item.lower == kMin || item.lower - 1 <= result.back().upper))
            result.back().upper = std::max(result.back().upper, item.upper);
        else
            result.push_back(item);
    }
    return result;
}

// The ranges of a range text; empty ranges contribute no values. highest
// rises to the largest upper bound met.
IntervalSet parseRanges(const CString& text, std::int64_t* highest)
{
    std::vector<Interval> items;
    CString field;
    auto flush = [&]() {
        if (field.IsEmpty())
            return;
        INT64Range range;
        range.setText(field);
        if (range.getLower() <= range.getUpper()) {
            items.push_back({range.getLower(), range.getUpper()});
            if (highest != nullptr && range.getUpper() > *highest)
                *highest = range.getUpper();
        }
        field.Empty();
    };
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text.GetAt(i);
        if (c == ';')
            flush();
        else
            field += c;
    }
    flush();
    return normalise(std::move(items));
}

IntervalSet intersect(const IntervalSet& a, const IntervalSet& b)
{
    IntervalSet result;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::int64_t lower = std::max(a[i].lower, b[j].lower);
        const std::int64_t upper = std::min(a[i].upper, b[j].upper);
        if (lower <= upper)
            result.push_back({lower, upper});
        if (a[i].upper < b[j].upper)
            ++i;
        else
            ++j;
    }
    return result;
}

IntervalSet subtract(const IntervalSet& a, const IntervalSet& b)
{
    IntervalSet result;
    for (Interval piece : a) {
        bool left = true;
        for (const Interval& cut : b) {
            if (cut.upper < piece.lower || cut.lower > piece.upper)
                continue;
            if (cut.lower > piece.lower)
                result.push_back({piece.lower, cut.lower - 1});
            if (cut.upper >= piece.upper) {
                left = false;
                break;
            }
            piece.lower = cut.upper + 1;
        }
        if (left)
            result.push_back(piece);
    }
    return result;
}

CString formatRanges(const IntervalSet& set)
{
    CString text;
    for (const Interval& run : set) {
        if (!text.IsEmpty())
            text += ';';
        text += int64ToString(run.lower);
        if (run.upper != run.lower) {
            text += "..";
            text += int64ToString(run.upper);
        }
    }
    return text;
}
} // namespace

bool MorivaNumValue::isNumericClassName(const CString& name)
{
    static const char* const kNames[] = {"DLMS_Unsigned8", "DLMS_Unsigned16", "DLMS_Unsigned32", "DLMS_Unsigned64",
                                         "DLMS_Integer8",  "DLMS_Integer16",  "DLMS_Integer32",  "DLMS_Integer64",
                                         "DLMS_Enumerated", "DLMS_Boolean"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return name == n; });
}

void MorivaNumValue::setTextValue(StreamReader& reader)
{
    reader.getToken(); // the word class
    const CString className = reader.getToken();
    const CString value = reader.getToken();
    if (!isNumericClassName(className))
        reportToMember("Wrong Type: expected DLMS_NumValue - " + className);
    setValue64(static_cast<std::int64_t>(stringToUInt64(value)));
    readFlags(reader);
}

void MorivaNumValue::setRangeText(const CString& allowed, const CString& mask)
{
    if (mask.IsEmpty()) {
        m_rangeText = allowed;
        return;
    }
    m_rangeText = narrowRangeText(m_rangeText, allowed, mask);
}

CString MorivaNumValue::narrowRangeText(const CString& current, const CString& allowed, const CString& mask)
{
    // The highest value of interest: values of the default range above it
    // are not kept.
    std::int64_t highest = -1;
    const IntervalSet maskSet = parseRanges(mask, &highest);
    const IntervalSet allowedSet = parseRanges(allowed, &highest);
    IntervalSet currentSet;
    if (current.IsEmpty()) {
        if (highest >= 0)
            currentSet.push_back({0, std::min<std::int64_t>(highest, 2147483647)});
    } else {
        currentSet = parseRanges(current, &highest);
    }
    IntervalSet result = intersect(maskSet, allowedSet);
    const IntervalSet kept = subtract(currentSet, maskSet);
    result.insert(result.end(), kept.begin(), kept.end());
    return formatRanges(normalise(std::move(result)));
}
