#pragma once
// One range of a range text ("3..7", "5"), compared as signed 64-bit values;
// in unsigned mode the stored bounds and the compared value have 2^63 added,
// so that the signed comparison orders unsigned values.
#include <cstdint>

#include "platform/CString.h"

class INT64Range {
public:
    // Results of compare(); callers count kEqual and kInside as inside.
    static constexpr int kEqual = 0;
    static constexpr int kInside = 1;
    static constexpr int kAbove = 2;
    static constexpr int kBelow = 3;

    INT64Range() = default;
    virtual ~INT64Range() = default;

    virtual int compare(std::int64_t value) const;

    // Text that is no range gives the empty range 1..0.
    void setText(const CString& text);
    void setBounds(std::int64_t lower, std::int64_t upper);
    void setValue(std::int64_t value) { setBounds(value, value); }
    std::int64_t getLower() const { return toStored(m_lower); }
    std::int64_t getUpper() const { return toStored(m_upper); }
    CString getText() const { return m_text; }
    // False when the switched range is empty; no change when already in mode.
    bool setUnsigned(bool flag);
    bool isUnsigned() const { return m_unsigned; }
    std::int64_t toStored(std::int64_t value) const;

private:
    std::int64_t m_lower = 0;
    std::int64_t m_upper = 0;
    bool m_unsigned = false;
    CString m_text;
};
