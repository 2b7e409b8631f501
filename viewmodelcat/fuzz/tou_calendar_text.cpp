// Tariff calendar texts as files, the clipboard and meters bring them: the
// input's first line is a time of day and its format, the rest a calendar
// text that is masked, checked, compared and rendered as the tariff model
// does.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/XMLHelper.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MultiActionSchedulerModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TOUCalendarText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeConvert.h"

// The input is cut at its first newline. The first line drives the time conversions and the trip
// from schedule to times and back, and the rest is the calendar. The text functions run on any
// calendar, while the document functions need one that parses as XML.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    // Without a newline lineEnd is npos, so the whole input is the first line and the calendar is
    // empty.
    const std::string first = input.substr(0, lineEnd);
    const CString calendar(lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1));

    TimeConvert time;
    const size_t blank = first.find(' ');
    // Only the first blank separates: "06:30 hh:mm" gives the time "06:30" and the format "hh:mm".
    time.parse(CString(first.substr(0, blank)), CString(blank == std::string::npos ? "hh:mm" : first.substr(blank + 1)),
               ":");
    time.toHourMinuteText();
    TimeConvert back;
    back.fromHexString(CString(first));
    int minutes = 0;
    back.minuteOfDay(minutes);
    const CString offset = back.toHexString();
    for (int mode = 0; mode <= 3; ++mode) {
        const std::vector<CString> times = MultiActionSchedulerModel::timesFromSchedule(mode, 15, offset);
        std::array<CString, 6> six;
        // Copies at most six times. If fewer come back, the remaining entries stay empty.
        for (size_t i = 0; i < six.size() && i < times.size(); ++i)
            six[i] = times[i];
        MultiActionSchedulerModel::scheduleFromTimes(six);
    }

    const touCalendar::ScriptColumns columns {"E1\tK1\tS", {0, 5, 7}};
    touCalendar::detailText(calendar, columns, true);
    touCalendar::detailText(calendar, columns, false);
    touCalendar::withoutActivationClock(calendar);
    XmlDocument document;
    if (XMLHelper::loadFromText(document, calendar) == XMLHelper::XML_OK) {
        touCalendar::hasSingleBitScripts(document, true);
        CString name;
        if (touCalendar::calendarName(document, true, name))
            touCalendar::isNumberedName(name);
        // Two separate calls, since joining them with || would skip the second whenever the first
        // returned true. The second works on the document as the first left it.
        const bool active = touCalendar::maskScripts(document, true, 0xFFFF00A1);
        const bool passive = touCalendar::maskScripts(document, false, 0xFFFF00A1);
        if (active || passive) {
            CString masked;
            XMLHelper::saveToText(document, masked);
            touCalendar::detailText(masked, columns, true);
        }
    }
    return 0;
}
