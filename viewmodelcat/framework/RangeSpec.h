#pragma once
// A typed range written as a short text: "TEXT=min;max" (text length),
// "INT=min;max", "REAL=min;max;digits", "PASSWD=length" and
// "INTRANGE=a..b;c;..." (a union of integer intervals). Models check values
// and typed texts against it, and views show its range text as a hint.
// Numbers that do not read as numbers count as 0; an unknown keyword makes
// a range that accepts nothing. A typed number is read as numberEntry
// reads one, so a field's check and the words that refuse it agree.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/NumberEntry.h"
#include "base/TByValueList.h"
#include "platform/CString.h"

class MorivaNumValue;
class MorivaVisibleString;

enum RangeSpecKind : int {
    RANGE_NONE = 0,
    RANGE_TEXT = 1,
    RANGE_INT = 2,
    RANGE_REAL = 3,
    RANGE_PASSWD = 4,
    RANGE_INTRANGE = 5,
};

class RangeSpec {
public:
    // String-table texts of the range hints.
    static constexpr UINT kRangeWordId = 14881;   // "Range"
    static constexpr UINT kTextMinMaxId = 15314;  // "Enter a text with minimum %s and maximum %s characters."
    static constexpr UINT kTextMaxId = 15315;     // "Enter a text with maximum %s characters."

    explicit RangeSpec(const CString& spec = CString(), bool first = false, bool shortRangeWording = true);
    RangeSpec(const RangeSpec&) = delete;
    RangeSpec& operator=(const RangeSpec&) = delete;
    virtual ~RangeSpec() = default;

    // Replaces the whole specification.
    void parse(const CString& spec);
    // New bounds for the kind already set (the kind stays, the keyword is
    // taken over); false when they are out of order or the kind has none.
    bool setBounds(const CString& spec);

    bool isValidText(const CString& text) const;
    // INT, INTRANGE and REAL: what a user types is a number.
    bool holdsNumbers() const;
    // Why a typed text is no number of the range, naming it; empty when it
    // is one, or for a range of another kind.
    CString refusalOf(const CString& typed) const;
    // The same where the field holds the numbers of a REAL range on a step.
    CString refusalOf(const CString& typed, numberEntry::Step step) const;
    // The whole number of INT or INTRANGE a typed text is; none for a text
    // the range refuses or a range of another kind.
    std::optional<std::int64_t> readNumber(const CString& typed) const;
    // A whole number taken in hex digits, with a plus sign or blanks, as its
    // decimal text ("0x1F" is "31"), which any reader of the field reads
    // alike; other texts unchanged.
    CString takenText(const CString& typed) const;
    bool isValidTextPart(const MorivaVisibleString& part) const;
    // INT: within the bounds; INTRANGE: within any interval; else false.
    bool isInRange(std::int32_t value) const;
    bool isValidPart(const MorivaNumValue& part) const;
    bool isInRealRange(double value) const;
    // An accepted text unchanged; an INT text outside the range becomes the
    // bound it passed (the maximum when it is no number).
    CString normalise(const CString& text) const;

    CString toSpecText() const;
    // The hint a view shows; REAL bounds with the given fraction digits.
    CString getRangeText(int fractionDigits) const;
    // -1: "%i" or "%f"; otherwise reals with that many fraction digits.
    CString getMinText(int fractionDigits) const;
    CString getMaxText() const;
    CString getKindText() const { return m_keyword; }

    // A temporary INT or INTRANGE specification asked for the value.
    static bool isIntInRange(const CString& spec, std::int32_t value);

    RangeSpecKind getKind() const { return m_kind; }
    int getTextMin() const { return m_textMin; }
    int getTextMax() const { return m_textMax; }
    std::int32_t getIntMin() const { return m_intMin; }
    std::int32_t getIntMax() const { return m_intMax; }
    double getRealMin() const { return m_realMin; }
    double getRealMax() const { return m_realMax; }
    int getFractionDigits() const { return m_fractionDigits; }
    int getSubRangeCount() const { return m_subRanges.getCount(); }
    const RangeSpec* getSubRange(int index) const { return m_subRanges.getAt(index); }
    bool isFirst() const { return m_first; }
    bool isShortRangeWording() const { return m_shortRangeWording; }

private:
    // The intervals of INT (one) and INTRANGE.
    std::vector<numberEntry::Range> numberRanges() const;

    TByValueList<RangeSpec> m_subRanges;
    CString m_keyword;
    int m_textMin = 0;
    int m_textMax = 0;
    std::int32_t m_intMin = 0;
    std::int32_t m_intMax = 0;
    double m_realMin = 0.0;
    double m_realMax = 0.0;
    bool m_first;
    int m_fractionDigits = 0;
    RangeSpecKind m_kind = RANGE_NONE;
    bool m_shortRangeWording;
};
