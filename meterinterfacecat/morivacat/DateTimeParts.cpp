#include "meterinterfacecat/morivacat/DateTimeParts.h"

#include <ctime>

#include "base/CStringBuffer.h"
#include "base/Conversion.h"
#include "base/PTime.h"
#include "base/StopSubject.h"
#include "base/StringList.h"
#include "meterinterfacecat/morivacat/DateTimePicker.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr int kDisplayGrowthStep = 18;

MorivaUInt8* uint8Child(MorivaPart* part, const char* name)
{
    return dynamic_cast<MorivaUInt8*>(part->findByPath(name));
}

MorivaUInt16* uint16Child(MorivaPart* part, const char* name)
{
    return dynamic_cast<MorivaUInt16*>(part->findByPath(name));
}

void setUInt8(MorivaPart* part, const char* name, const CString& text)
{
    if (MorivaUInt8* child = uint8Child(part, name))
        child->setValue(static_cast<std::uint8_t>(stringToUInt8(text)));
}

int uint8Value(MorivaPart* part, const char* name)
{
    const MorivaUInt8* child = uint8Child(part, name);
    return child != nullptr ? child->getValue() : 0;
}

CString join(const CString* fields, int count, char separator)
{
    CString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += separator;
        text += fields[i];
    }
    return text;
}

// A field of a picker value; the fallback when it cannot be broken down.
int fieldOr(int value, int fallback)
{
    return value < 0 ? fallback : value;
}

template <class T>
int elementValue(const MorivaStructure* structure, int index)
{
    const auto* element = dynamic_cast<const T*>(const_cast<MorivaStructure*>(structure)->getElement(index));
    return element != nullptr ? element->getValue() : 0;
}

} // namespace

void setDateTimePartsFromText(const CString& text, MorivaPart* part, char separator, bool withoutSeason)
{
    if (part == nullptr)
        return;
    const StopSubject hold(part, true);
    const char delimiter[2] = {separator, '\0'};
    const StringList fields(text, delimiter, false);
    setUInt8(part, "Second", fields.getAt(0));
    setUInt8(part, "Minute", fields.getAt(1));
    setUInt8(part, "Hour", fields.getAt(2));
    setUInt8(part, "Day", fields.getAt(3));
    setUInt8(part, "Month", fields.getAt(4));
    if (MorivaUInt16* year = uint16Child(part, "Year"))
        year->setValue(static_cast<std::uint16_t>(stringToUInt16(fields.getAt(5))));
    setUInt8(part, "ValidDate", fields.getAt(6));
    setUInt8(part, "ValidTime", fields.getAt(7));
    if (!withoutSeason) {
        if (MorivaUInt8* season = uint8Child(part, "Season"))
            season->setValue(fields.getCount() > 8 ? static_cast<std::uint8_t>(stringToUInt8(fields.getAt(8))) : 0);
    }
}

CString dateTimePartsToText(const MorivaPart* constPart, char separator, bool withoutSeason)
{
    if (constPart == nullptr)
        return CString();
    // Lookups by name do not change a structure; only arrays grow.
    MorivaPart* part = const_cast<MorivaPart*>(constPart);
    const MorivaUInt8* validDateChild = uint8Child(part, "ValidDate");
    const MorivaUInt8* validTimeChild = uint8Child(part, "ValidTime");
    int validDate = validDateChild != nullptr ? validDateChild->getValue() : 0;
    int validTime = validTimeChild != nullptr ? validTimeChild->getValue() : 0;

    const int day = uint8Value(part, "Day");
    const int month = uint8Value(part, "Month");
    const MorivaUInt16* yearChild = uint16Child(part, "Year");
    const int year = yearChild != nullptr ? yearChild->getValue() : 0;
    if (validDateChild == nullptr)
        validDate = day == 0xFF && month == 0xFF && year == 0xFFFF ? 0 : 1;

    const int second = uint8Value(part, "Second");
    const int minute = uint8Value(part, "Minute");
    const int hour = uint8Value(part, "Hour");
    if (validTimeChild == nullptr)
        validTime = second == 0xFF && minute == 0xFF && hour == 0xFF ? 0 : 1;

    const CString fields[9] = {
        uint8ToString(static_cast<std::uint8_t>(second)),
        uint8ToString(static_cast<std::uint8_t>(minute)),
        uint8ToString(static_cast<std::uint8_t>(hour)),
        uint8ToString(static_cast<std::uint8_t>(day == 0 ? 1 : day)),
        uint8ToString(static_cast<std::uint8_t>(month == 0 ? 1 : month)),
        uint16ToString(static_cast<std::uint16_t>(year == 0 ? 1 : year)),
        uint8ToString(static_cast<std::uint8_t>(validDate)),
        uint8ToString(static_cast<std::uint8_t>(validTime)),
        uint8ToString(static_cast<std::uint8_t>(uint8Value(part, "Season"))),
    };
    return join(fields, withoutSeason ? 8 : 9, separator);
}

bool setDateTimePickersFromText(const CString& text, DateTimePicker* datePicker, DateTimePicker* timePicker,
                                char separator)
{
    const char delimiter[2] = {separator, '\0'};
    const StringList fields(text, delimiter, false);
    int second = stringToUInt8(fields.getAt(0));
    int minute = stringToUInt8(fields.getAt(1));
    int hour = stringToUInt8(fields.getAt(2));
    int day = stringToUInt8(fields.getAt(3));
    int month = stringToUInt8(fields.getAt(4));
    int year = stringToUInt16(fields.getAt(5));
    const int validDate = stringToUInt8(fields.getAt(6));
    int validTime = stringToUInt8(fields.getAt(7));

    if (year > 3000)
        year = fieldOr(currentOleDateTime().GetYear(), 0xFFFF);
    if (month > 12)
        month = 1;
    if (day > 31)
        day = 1;

    if (datePicker != nullptr)
        datePicker->setTime(COleDateTime(year, month, day, 0, 0, 0));

    if (timePicker != nullptr) {
        if (second > 59 || minute > 59 || hour > 23)
            validTime = 0;
        if (second > 59)
            second = 0;
        if (minute > 59)
            minute = 0;
        if (hour > 23)
            hour = 0;
        const COleDateTime shown = timePicker->getTime();
        if (shown.GetHour() != hour || shown.GetMinute() != minute || shown.GetSecond() != second)
            timePicker->setTime(COleDateTime(1899, 12, 30, hour, minute, second));
        if (validTime == 0)
            timePicker->setNone();
    }

    if (datePicker != nullptr && ((day == 1 && month == 1 && year == 1) || validDate == 0)) {
        datePicker->setTime(currentOleDateTime());
        datePicker->setNone();
        return true;
    }
    return false;
}

CString dateTimePickersToText(const DateTimePicker* datePicker, const DateTimePicker* timePicker, char separator)
{
    int day = 0xFF;
    int month = 0xFF;
    int year = 0xFFFF;
    int validDate = 1;
    int validTime = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (datePicker != nullptr) {
        const COleDateTime date = datePicker->getTime();
        day = fieldOr(date.GetDay(), 0xFF);
        month = fieldOr(date.GetMonth(), 0xFF);
        year = fieldOr(date.GetYear(), 0xFFFF);
        if (date.GetStatus() == COleDateTime::null)
            validDate = 0;
    }
    if (timePicker != nullptr) {
        const COleDateTime time = timePicker->getTime();
        hour = fieldOr(time.GetHour(), 0xFF);
        minute = fieldOr(time.GetMinute(), 0xFF);
        second = fieldOr(time.GetSecond(), 0xFF);
        if (time.GetStatus() == COleDateTime::null)
            validTime = 0;
    } else {
        validTime = 0;
    }
    if (validDate == 0) {
        day = 0;
        month = 0;
        year = 0;
    }
    const CString fields[8] = {
        uint8ToString(static_cast<std::uint8_t>(second)), uint8ToString(static_cast<std::uint8_t>(minute)),
        uint8ToString(static_cast<std::uint8_t>(hour)),   uint8ToString(static_cast<std::uint8_t>(day)),
        uint8ToString(static_cast<std::uint8_t>(month)),  uint16ToString(static_cast<std::uint16_t>(year)),
        uint8ToString(static_cast<std::uint8_t>(validDate)), uint8ToString(static_cast<std::uint8_t>(validTime)),
    };
    return join(fields, 8, separator);
}

void readDateTimeStructure(const MorivaStructure* structure, int& day, int& month, int& year, int& hour,
                           int& minute, int& second)
{
    day = month = year = hour = minute = second = 0;
    if (structure == nullptr)
        return;
    year = elementValue<MorivaUInt16>(structure, 0);
    month = elementValue<MorivaUInt8>(structure, 1);
    day = elementValue<MorivaUInt8>(structure, 2);
    hour = elementValue<MorivaUInt8>(structure, 3);
    minute = elementValue<MorivaUInt8>(structure, 4);
    second = elementValue<MorivaUInt8>(structure, 5);
}

CString dateTimeStructureDisplayText(const MorivaStructure* structure, const CString& dateSeparator,
                                     const CString& timeSeparator)
{
    if (structure == nullptr)
        return "date not valid";
    int day = 0;
    int month = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    readDateTimeStructure(structure, day, month, year, hour, minute, second);
    return formatDateTimeDisplay(day, month, year, hour, minute, second, dateSeparator, timeSeparator);
}

CString formatDateTimeDisplay(int day, int month, int year, int hour, int minute, int second,
                              const CString& dateSeparator, const CString& timeSeparator)
{
    static CStringBuffer buffer;
    buffer.init(kDisplayGrowthStep);
    const auto number = [](int value) {
        CString text;
        text.Format(value < 10 ? "0%d" : "%d", value);
        return text;
    };
    buffer.append(number(day));
    buffer.append(dateSeparator);
    buffer.append(number(month));
    buffer.append(dateSeparator);
    buffer.append(number(year));
    buffer.append(" ");
    buffer.append(number(hour));
    buffer.append(timeSeparator);
    buffer.append(number(minute));
    buffer.append(timeSeparator);
    buffer.append(number(second));
    return buffer.takeText();
}

CString currentDateTimeText(bool withTime, bool withDate, char separator)
{
    const COleDateTime now = currentOleDateTime();
    const CString fields[9] = {
        int32ToString(withTime ? now.GetSecond() : 255),
        int32ToString(withTime ? now.GetMinute() : 255),
        int32ToString(withTime ? now.GetHour() : 255),
        int32ToString(withDate ? now.GetDay() : 255),
        int32ToString(withDate ? now.GetMonth() : 255),
        int32ToString(withDate ? now.GetYear() : 65535),
        withDate ? "1" : "0",
        withTime ? "1" : "0",
        "0",
    };
    return join(fields, 9, separator);
}

COleDateTime currentOleDateTime()
{
    COleDateTime result;
    result.SetStatus(COleDateTime::invalid);
    const __time64_t now = _time64(nullptr);
    std::tm local{};
    if (now < 0 || _localtime64_s(&local, &now) != 0)
        return result;
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(local.tm_year + 1900);
    st.wMonth = static_cast<WORD>(local.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    st.wDay = static_cast<WORD>(local.tm_mday);
    st.wHour = static_cast<WORD>(local.tm_hour);
    st.wMinute = static_cast<WORD>(local.tm_min);
    st.wSecond = static_cast<WORD>(local.tm_sec);
    st.wMilliseconds = 0;
    DATE date = 0;
    if (!convertSystemTimeToOleDate(st, date))
        return result;
    return COleDateTime(date);
}
