#include "dlms/types/DLMS_DateTime.h"

#include "dlms/types/DLMS_ValueTrace.h"

namespace {
constexpr BYTE kNotSpecified = 0xFF;

// The time rule: "XX" for FF, else two digits.
CString timeField(BYTE value)
{
    if (value == kNotSpecified)
        return CString("XX");
    CString text;
    text.Format("%02i", value);
    return text;
}

// The date rule: as many "X" as the width for 255 or 65535, else the number
// padded to the width.
CString dateField(unsigned value, int width)
{
    if (value == 255 || value == 65535)
        return CString('X', width);
    CString text;
    text.Format("%0*u", width, value);
    return text;
}

CString withHundredths(const CString& text, BYTE hundredths)
{
    if (hundredths == kNotSpecified)
        return text;
    CString result;
    result.Format("%s (%02i)", text.GetString(), hundredths);
    return result;
}

CString dateText(unsigned day, unsigned month, unsigned year, BYTE dayOfWeek)
{
    CString text;
    text.Format("%s.%s.%s", dateField(day, 2).GetString(), dateField(month, 2).GetString(),
                dateField(year, 4).GetString());
    if (dayOfWeek != kNotSpecified) {
        CString result;
        result.Format("%s (day of week: %i)", text.GetString(), dayOfWeek);
        return result;
    }
    return text;
}

void assignFromHex(DLMS_OctetString_Fixed& value, const CString& hexText)
{
    CString padded = hexText;
    const int wanted = 2 * static_cast<int>(value.getFixedLength());
    if (padded.GetLength() < wanted)
        padded += CString('F', wanted - padded.GetLength());
    ByteArray bytes;
    hexStringToByteArray(padded, bytes);
    value.setBytes(bytes);
}

CString traceLine(DLMS_OctetString_Fixed& value, const CString& prefix, BYTE level, const CString& name,
                  bool withPositions, int position, const CString& valueText)
{
    const CString positions = value.assignPositions(withPositions, position, 2 * value.getSize());
    return dlmsValueTraceLine(value, prefix, level, name, positions, valueText);
}
} // namespace

DLMS_Time::DLMS_Time() : DLMS_OctetString_Fixed(kLength)
{
    m_bytes.assign(kLength, kNotSpecified);
}

DLMS_Time::DLMS_Time(const DLMS_Time& other) : DLMS_Time()
{
    setBytes(other.getBytes());
}

DLMS_Time& DLMS_Time::operator=(const DLMS_Time& other)
{
    if (this != &other)
        setBytes(other.getBytes());
    return *this;
}

DLMS_Object* DLMS_Time::create()
{
    return new DLMS_Time;
}

void DLMS_Time::setHexText(const CString& hexText)
{
    assignFromHex(*this, hexText);
}

CString DLMS_Time::getValueText() const
{
    CString text;
    text.Format("%s:%s:%s", timeField(getHour()).GetString(), timeField(getMinute()).GetString(),
                timeField(getSecond()).GetString());
    return withHundredths(text, getHundredths());
}

CString DLMS_Time::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                int position)
{
    return traceLine(*this, prefix, level, name, withPositions, position, getValueText());
}

DLMS_Date::DLMS_Date() : DLMS_OctetString_Fixed(kLength)
{
    m_bytes.assign(kLength, kNotSpecified);
}

DLMS_Date::DLMS_Date(const DLMS_Date& other) : DLMS_Date()
{
    setBytes(other.getBytes());
}

DLMS_Date& DLMS_Date::operator=(const DLMS_Date& other)
{
    if (this != &other)
        setBytes(other.getBytes());
    return *this;
}

DLMS_Object* DLMS_Date::create()
{
    return new DLMS_Date;
}

void DLMS_Date::setHexText(const CString& hexText)
{
    assignFromHex(*this, hexText);
}

void DLMS_Date::setYear(WORD value)
{
    setOctetAt(0, static_cast<BYTE>(value >> 8));
    setOctetAt(1, static_cast<BYTE>(value));
}

CString DLMS_Date::getValueText() const
{
    return dateText(getDay(), getMonth(), getYear(), getDayOfWeek());
}

CString DLMS_Date::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                int position)
{
    return traceLine(*this, prefix, level, name, withPositions, position, getValueText());
}

DLMS_DateTime::DLMS_DateTime() : DLMS_OctetString_Fixed(kLength)
{
    m_bytes.assign(kLength, kNotSpecified);
    m_bytes[9] = 0x80;
    m_bytes[10] = 0x00;
}

DLMS_DateTime::DLMS_DateTime(const DLMS_DateTime& other) : DLMS_DateTime()
{
    setBytes(other.getBytes());
}

DLMS_DateTime& DLMS_DateTime::operator=(const DLMS_DateTime& other)
{
    if (this != &other)
        setBytes(other.getBytes());
    return *this;
}

DLMS_Object* DLMS_DateTime::create()
{
    return new DLMS_DateTime;
}

void DLMS_DateTime::setHexText(const CString& hexText)
{
    assignFromHex(*this, hexText);
    if (m_bytes.size() == kLength) {
        m_bytes[9] = 0x80;
        m_bytes[10] = 0x00;
    }
}

void DLMS_DateTime::setYear(WORD value)
{
    setOctetAt(0, static_cast<BYTE>(value >> 8));
    setOctetAt(1, static_cast<BYTE>(value));
}

void DLMS_DateTime::setDeviation(WORD value)
{
    setOctetAt(9, static_cast<BYTE>(value >> 8));
    setOctetAt(10, static_cast<BYTE>(value));
}

CString DLMS_DateTime::getValueText() const
{
    CString time;
    time.Format("%s:%s:%s", dateField(getHour(), 2).GetString(), dateField(getMinute(), 2).GetString(),
                dateField(getSecond(), 2).GetString());
    return dateText(getDay(), getMonth(), getYear(), getDayOfWeek()) + "  " + withHundredths(time, getHundredths());
}

CString DLMS_DateTime::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                    int position)
{
    return traceLine(*this, prefix, level, name, withPositions, position, getValueText());
}
