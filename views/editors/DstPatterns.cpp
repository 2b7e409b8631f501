#include "views/editors/DstPatterns.h"

#include <cstdlib>

#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "views/controls/HourMinuteCtrl.h"

namespace dst {

CString pattern(int year, int month, int day, int dayOfWeek, int hour, int minute)
{
    auto octet = [](int v) {
        CString s;
        if (v < 0 || v > 0xFE)
            s = "FF";
        else
            s.Format("%02X", v);
        return s;
    };
    CString y;
    if (year < 0 || year > 0xFFFE)
        y = "FFFF";
    else
        y.Format("%04X", year);
    return y + octet(month) + octet(day) + octet(dayOfWeek) + octet(hour) + octet(minute) + "FFFF8000FF";
}

void parseTime(const CString& text, int& hour, int& minute)
{
    hour = static_cast<unsigned char>(std::atoi(text.Left(2).GetString()));
    minute = static_cast<unsigned char>(std::atoi(text.Right(2).GetString()));
}

CString timeText(int hour, int minute)
{
    CString out;
    out.Format("%02i:%02i", hour, minute);
    return out;
}

int shiftIndex(const CString& value)
{
    for (int i = 0; i < 4; ++i)
        if (value == kShiftValues[i])
            return i;
    return -1;
}

void setUpTimeList(ui::Dialog& dialog, int id, HourMinuteCtrl& list, int lastHour)
{
    dialog.subclassItem(id, list);
    for (int hour = 0; hour <= lastHour; ++hour)
        list.addString(ui::toUtf8(timeText(hour, 0)));
}

void readTime(HourMinuteCtrl& list, int& hour, int& minute)
{
    // While the user types in it, the time it held or the one typed once
    // it is one; the time left in it is committed.
    if (list.hasFocus()) {
        parseTime(list.takenTime(), hour, minute);
        return;
    }
    char buffer[HourMinuteCtrl::kBufferSize + 1] = {};
    list.getTimeText(buffer);
    parseTime(CString(buffer), hour, minute);
}

void fillShiftList(ui::ComboBox& list)
{
    list.resetContent();
    for (const char* item : kShiftItems)
        list.addString(item);
}

bool isLeaving(int id, int code, int beginTime, int endTime, int beginDate, int endDate)
{
    return ((id == beginTime || id == endTime) && code == ui::CBN_KILLFOCUS) ||
           ((id == beginDate || id == endDate) && code == ui::NM_KILLFOCUS);
}

} // namespace dst
