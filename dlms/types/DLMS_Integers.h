#pragma once
// The fixed-width integers of DLMS: unsigned and signed, 8 to 64 bits,
// written most significant octet first at their full width. In BER (the ACSE
// components) they carry the universal INTEGER tag 02 and their width as the
// length, still at full width (200 unsigned is 02 01 C8).
#include <cstdint>
#include <type_traits>

#include "dlms/types/DLMS_Object.h"

template <class T>
class DLMS_IntegerValue : public DLMS_Object {
public:
    using ValueType = T;
    static constexpr int kWidth = static_cast<int>(sizeof(T));

    DLMS_IntegerValue() = default;
    DLMS_IntegerValue(const DLMS_IntegerValue&) = default;
    DLMS_IntegerValue& operator=(const DLMS_IntegerValue& other)
    {
        m_value = other.m_value;
        return *this;
    }

    T getValue() const { return m_value; }
    void setValue(T value) { m_value = value; }

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return isBer() ? kWidth + 2 : kWidth; }

protected:
    // The value text of the trace line: decimal, then the octets in hex.
    CString getValueText() const;

private:
    T m_value = 0;
};

// Inline: the Data encodes and decodes the numbers of a profile row through
// them directly.
namespace DLMS_IntegerBer {
constexpr BYTE kTag = 0x02;
} // namespace DLMS_IntegerBer

template <class T>
[[gnu::always_inline]] inline void DLMS_IntegerValue<T>::appendAXDRMessage(AXDR_Message& message) const
{
    if (isBer()) {
        message.appendByte(DLMS_IntegerBer::kTag);
        message.appendByte(static_cast<BYTE>(kWidth));
    }
    using U = std::make_unsigned_t<T>;
    const U bits = static_cast<U>(m_value);
    if constexpr (kWidth == 1)
        message.appendByte(bits);
    else if constexpr (kWidth == 2)
        message.appendUInt16(bits);
    else if constexpr (kWidth == 4)
        message.appendUInt32(bits);
    else
        message.appendUInt64(bits);
}

template <class T>
[[gnu::always_inline]] inline DLMS_ResultCode DLMS_IntegerValue<T>::load(AXDR_MessageReader& reader)
{
    if (isBer()) {
        if (reader.readByte() != DLMS_IntegerBer::kTag)
            reader.fail();
        if (reader.readByte() != kWidth)
            reader.fail();
    }
    if constexpr (kWidth == 1)
        m_value = static_cast<T>(reader.readByte());
    else if constexpr (kWidth == 2)
        m_value = static_cast<T>(reader.readUInt16());
    else if constexpr (kWidth == 4)
        m_value = static_cast<T>(reader.readUInt32());
    else
        m_value = static_cast<T>(reader.readUInt64());
    return reader.getResultCode();
}

extern template class DLMS_IntegerValue<std::uint8_t>;
extern template class DLMS_IntegerValue<std::int8_t>;
extern template class DLMS_IntegerValue<std::uint16_t>;
extern template class DLMS_IntegerValue<std::int16_t>;
extern template class DLMS_IntegerValue<std::uint32_t>;
extern template class DLMS_IntegerValue<std::int32_t>;
extern template class DLMS_IntegerValue<std::uint64_t>;
extern template class DLMS_IntegerValue<std::int64_t>;

#define DLMS_DECLARE_INTEGER(ClassName, Type)                         \
    class ClassName : public DLMS_IntegerValue<Type> {                \
    public:                                                           \
        ClassName() = default;                                        \
        explicit ClassName(Type value) { setValue(value); }           \
        DLMS_CLASS_NAME(ClassName)                                    \
        /* A new zero value (caller owns). */                         \
        static DLMS_Object* create() { return new ClassName; }        \
    };

DLMS_DECLARE_INTEGER(DLMS_Unsigned8, std::uint8_t)
DLMS_DECLARE_INTEGER(DLMS_Integer8, std::int8_t)
DLMS_DECLARE_INTEGER(DLMS_Unsigned16, std::uint16_t)
DLMS_DECLARE_INTEGER(DLMS_Integer16, std::int16_t)
DLMS_DECLARE_INTEGER(DLMS_Unsigned32, std::uint32_t)
DLMS_DECLARE_INTEGER(DLMS_Integer32, std::int32_t)
DLMS_DECLARE_INTEGER(DLMS_Unsigned64, std::uint64_t)
DLMS_DECLARE_INTEGER(DLMS_Integer64, std::int64_t)

#undef DLMS_DECLARE_INTEGER
