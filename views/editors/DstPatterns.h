#pragma once
// What the daylight-saving editors share: the date-time patterns they
// write, the switching-time lists and the clock-shift list.
#include "platform/CString.h"

class HourMinuteCtrl;
namespace ui {
class ComboBox;
class Dialog;
}

namespace dst {

constexpr const char* kShiftItems[] = {"- 2 h", "- 1 h", "+1 h", "+2 h"};
constexpr const char* kShiftValues[] = {"-120", "-60", "60", "120"};

// Year -1 is FFFF; month, day or weekday -1 is FF. Second and hundredths
// FF, deviation 8000 and status FF always.
CString pattern(int year, int month, int day, int dayOfWeek, int hour, int minute);
// The hour from the first two characters and the minute from the last
// two: "2:30" is 02:30.
void parseTime(const CString& text, int& hour, int& minute);
CString timeText(int hour, int minute);
// The item of a shift value, -1 for any other text.
int shiftIndex(const CString& value);

// Takes over an editable time list of the template and offers the full
// hours 00:00 to lastHour.
void setUpTimeList(ui::Dialog& dialog, int id, HourMinuteCtrl& list, int lastHour);
// The typed or picked time, hour and minute.
void readTime(HourMinuteCtrl& list, int& hour, int& minute);
void fillShiftList(ui::ComboBox& list);
// The focus left one of the two time lists or of the two date pickers.
bool isLeaving(int id, int code, int beginTime, int endTime, int beginDate, int endDate);

} // namespace dst
