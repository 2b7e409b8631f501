#include "meterinterfacecat/morivacat/INT64Range.h"

#include <vector>

#include "base/Conversion.h"

namespace {
constexpr std::uint64_t kBit63 = 0x8000000000000000ULL;

std::int64_t flipBit63(std::int64_t value)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) ^ kBit63);
}

// A 0 from a field longer than one character is no number (or one written
// with extra zeros or a sign).
bool convertBound(const CString& field, std::int64_t& value)
{
    value = stringToInt64(field);
    return value != 0 || field.GetLength() <= 1;
}
} // namespace

int INT64Range::compare(std::int64_t value) const
{
    const std::int64_t v = toStored(value);
    if (v < m_lower)
        return kBelow;
    if (v > m_upper)
        return kAbove;
    return m_lower == m_upper ? kEqual : kInside;
}

void INT64Range::setText(const CString& text)
{
    m_text = text;
    std::vector<CString> fields;
    CString field;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text.GetAt(i);
        if (c == '.') {
            if (!field.IsEmpty())
                fields.push_back(field);
            field.Empty();
        } else {
            field += c;
        }
    }
    if (!field.IsEmpty())
        fields.push_back(field);

    std::int64_t lower = 0;
    std::int64_t upper = 0;
    if (fields.empty() || fields.size() > 2 || !convertBound(fields[0], lower)) {
        setBounds(1, 0);
        return;
    }
    upper = lower;
    if (fields.size() == 2 && !convertBound(fields[1], upper)) {
        setBounds(1, 0);
        return;
    }
    setBounds(lower, upper);
}

void INT64Range::setBounds(std::int64_t lower, std::int64_t upper)
{
    m_lower = lower;
    m_upper = upper;
}

bool INT64Range::setUnsigned(bool flag)
{
    if (flag == m_unsigned)
        return true;
    m_unsigned = flag;
    m_lower = flipBit63(m_lower);
    m_upper = flipBit63(m_upper);
    return m_lower <= m_upper;
}

std::int64_t INT64Range::toStored(std::int64_t value) const
{
    return m_unsigned ? flipBit63(value) : value;
}
