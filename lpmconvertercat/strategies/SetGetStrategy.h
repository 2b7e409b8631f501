#pragma once
// Base of the strategies that read and write; the masked, indexed and
// numeric ones fill the fields.
#include <cstdint>

#include "lpmconvertercat/strategies/ElementAccessStrategy.h"

class SetGetStrategy : public ElementAccessStrategy {
public:
    // The lowest set bit of the mask; 0 (with an error) for a zero mask.
    std::uint64_t lowestMaskBit() const;
    // Octets of a mask written as "0x" and hex digits.
    int maskByteCount(bool& ok) const;

    std::uint64_t getMask() const { return m_mask; }
    std::int32_t getByteIndex() const { return m_byteIndex; }
    const CString& getMaskText() const { return m_maskText; }
    std::int32_t getElementIndex() const { return m_elementIndex; }

protected:
    // setNumber of the text, which must be wholly a number; false (with an
    // error naming the keyword) otherwise.
    bool setNumberFromText(const CString& text, const char* source, const char* keyword);

    // The masked field of raw shifted down to bit 0, and n put into that
    // field of raw (bits of n outside the field dropped); bit is
    // lowestMaskBit().
    std::uint64_t extractField(std::uint64_t raw, std::uint64_t bit) const { return (raw & m_mask) / bit; }
    std::uint64_t insertField(std::uint64_t n, std::uint64_t raw, std::uint64_t bit) const
    {
        return ((n * bit) & m_mask) + (raw & ~m_mask);
    }

    std::uint64_t m_mask = 0;
    std::int32_t m_byteIndex = 0;
    CString m_maskText;
    std::int32_t m_elementIndex = 0;
};
