#include "dlms/types/DLMS_Integers.h"

#include <type_traits>

#include "base/Conversion.h"
#include "dlms/types/DLMS_ValueTrace.h"

template <class T>
CString DLMS_IntegerValue<T>::getValueText() const
{
    using U = std::make_unsigned_t<T>;
    CString text;
    if constexpr (std::is_signed_v<T>)
        text = kWidth == 8 ? int64ToString(m_value) : int32ToString(static_cast<std::int32_t>(m_value));
    else
        text = uint64ToString(m_value);
    text += "   (0x";
    text += formatHexNumber(static_cast<U>(m_value), kWidth, false);
    text += ")";
    if constexpr (std::is_signed_v<T>) {
        if (m_value < 0)
            text += " !!";
    }
    return text;
}

template <class T>
CString DLMS_IntegerValue<T>::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                           bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    return dlmsValueTraceLine(*this, prefix, level, name, positions, getValueText());
}

template class DLMS_IntegerValue<std::uint8_t>;
template class DLMS_IntegerValue<std::int8_t>;
template class DLMS_IntegerValue<std::uint16_t>;
template class DLMS_IntegerValue<std::int16_t>;
template class DLMS_IntegerValue<std::uint32_t>;
template class DLMS_IntegerValue<std::int32_t>;
template class DLMS_IntegerValue<std::uint64_t>;
template class DLMS_IntegerValue<std::int64_t>;
