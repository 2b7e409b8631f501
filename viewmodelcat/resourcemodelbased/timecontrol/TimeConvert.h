#pragma once
// One COSEM time of day (hour, minute, second, hundredths; 0xFF for a field
// not specified) in its three text forms: the eight hex digits a meter part
// stores, the "hh:mm" text a user sees, and a delimited text whose fields a
// format such as "hh:mm" names. Used as a local value.
#include <cstdint>

#include "platform/CString.h"

class TimeConvert {
public:
    static constexpr std::uint8_t kNotSpecified = 0xFF;

    TimeConvert() = default;
    virtual ~TimeConvert() = default;

    // "%02X%02X%02X%02X", hour first.
    CString toHexString() const;
    // False, nothing changed, for fewer than eight characters; characters
    // after the eighth are ignored.
    bool fromHexString(const CString& text);
    // "%02i:%02i"; empty when hour or minute is not specified.
    CString toHourMinuteText() const;
    // Fields named by the format ("hh"/"h" hour, "mm"/"m" minute, "ss"/"s"
    // second, "HH"/"H" hundredths) take the value's field at the same
    // position: empty stores 0xFF, anything else its low 8 bits. An unknown
    // name ends the parse with false, keeping what was set before it.
    bool parse(const CString& value, const CString& format, const CString& separators);
    // Minutes after midnight; false unless the hour is 0 to 23 and the
    // minute 0 to 59.
    bool minuteOfDay(int& minutes) const;

    std::uint8_t getHour() const { return m_hour; }
    std::uint8_t getMinute() const { return m_minute; }
    std::uint8_t getSecond() const { return m_second; }
    std::uint8_t getHundredths() const { return m_hundredths; }
    void setHour(std::uint8_t value) { m_hour = value; }
    void setMinute(std::uint8_t value) { m_minute = value; }
    void setSecond(std::uint8_t value) { m_second = value; }
    void setHundredths(std::uint8_t value) { m_hundredths = value; }

private:
    std::uint8_t m_hour = kNotSpecified;
    std::uint8_t m_minute = kNotSpecified;
    std::uint8_t m_second = kNotSpecified;
    std::uint8_t m_hundredths = kNotSpecified;
};
