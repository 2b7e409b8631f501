/*
 * Converts four time octets between hex digits, clock text and delimited text. fromHexString and
 * parse overwrite the members, and the other methods derive their result from them, so a caller
 * reads first and tests the outcome before asking for another form. An unspecified field passes
 * through the hex form as FF, while the clock text and the minute count turn it down.
 */
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeConvert.h"

#include "base/Conversion.h"
#include "base/StringList.h"

CString TimeConvert::toHexString() const
{
    CString text;
    text.Format("%02X%02X%02X%02X", m_hour, m_minute, m_second, m_hundredths);
    return text;
}

bool TimeConvert::fromHexString(const CString& text)
{
    if (text.GetLength() < 8)
        return false;
    // The "0x" prefix marks the two digits as hex for the conversion: "021EFFFF" gives hour 2,
    // minute 30 and two unspecified fields.
    const auto pair = [&text](int at) { return static_cast<std::uint8_t>(stringToUInt8("0x" + text.Mid(at, 2))); };
    m_hour = pair(0);
    m_minute = pair(2);
    m_second = pair(4);
    m_hundredths = pair(6);
    return true;
}

CString TimeConvert::toHourMinuteText() const
{
    // Seconds and hundredths have no say: 02 1E FF FF still gives "02:30".
    if (m_hour == kNotSpecified || m_minute == kNotSpecified)
        return CString();
    CString text;
    text.Format("%02i:%02i", m_hour, m_minute);
    return text;
}

bool TimeConvert::parse(const CString& value, const CString& format, const CString& separators)
{
    const StringList values(value, separators.GetString(), false);
    const StringList names(format, separators.GetString(), false);
    for (int i = 0; i < names.getCount(); ++i) {
        const CString name = names.getAt(i);
        std::uint8_t* field = nullptr;
        if (name == "hh" || name == "h")
            field = &m_hour;
        else if (name == "mm" || name == "m")
            field = &m_minute;
        else if (name == "ss" || name == "s")
            field = &m_second;
        else if (name == "HH" || name == "H")
            field = &m_hundredths;
        else
            return false;
        const CString text = values.getAt(i);
        // The conversion gives the whole number; the field keeps its low bits.
        *field = text.IsEmpty() ? kNotSpecified : static_cast<std::uint8_t>(stringToUInt8(text) & 0xFF);
    }
    return true;
}

bool TimeConvert::minuteOfDay(int& minutes) const
{
    // Unspecified is 255 and so fails these limits too, with no test of its own. 02:30 gives 150;
    // on false the output keeps its old value.
    if (m_hour > 23 || m_minute > 59)
        return false;
    minutes = m_hour * 60 + m_minute;
    return true;
}
