#include "comm/link/hdlc/HDLC_Address.h"

HDLC_Address::HDLC_Address(WORD upper, WORD lower, bool flag)
    : m_lower(lower), m_upper(upper), m_lowerUsed(flag), m_fourOctetForm(flag)
{
}

HDLC_Address::HDLC_Address(DWORD combined)
{
    split(combined);
}

DWORD HDLC_Address::compose() const
{
    if (!m_lowerUsed)
        return m_upper & 0x7Fu;
    if (m_upper < 128 && m_lower < 128 && !m_fourOctetForm)
        return ((static_cast<DWORD>(m_upper) << 7) & 0x3FFFu) | (m_lower & 0x7Fu);
    return ((static_cast<DWORD>(m_upper) << 14) & 0x0FFFFFFFu) | (m_lower & 0x3FFFu);
}

WORD HDLC_Address::split(DWORD value)
{
    value &= 0x0FFFFFFFu;
    if (value < 128) {
        m_upper = static_cast<WORD>(value);
    } else if (value <= 0x3FFFu) {
        m_lower = static_cast<WORD>(value & 0x7Fu);
        m_upper = static_cast<WORD>((value >> 7) & 0x7Fu);
        m_lowerUsed = true;
    } else {
        m_lower = static_cast<WORD>(value & 0x3FFFu);
        m_upper = static_cast<WORD>(value >> 14);
        m_lowerUsed = true;
    }
    return m_upper;
}
