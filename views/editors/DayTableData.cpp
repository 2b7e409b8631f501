/*
 * Holds and changes a fixed array of day tables and does the "HH:MM" arithmetic for them. The code
 * relies on two orders: times rise within a table that starts at 00:00, and defined tables come
 * first without gaps, since addSwitchingTime stops counting at the first undefined one. An
 * insertion runs through getInsertRange, the caller's ask function and pendingTime, and is checked
 * again before the array moves. The meter helper, when set, supplies the limits, and the array
 * sizes cap the number of tables and of times per table.
 */
#include "views/editors/DayTableData.h"

#include <algorithm>
#include <cstdlib>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/editors/TouSignals.h"

namespace {

struct Colours {
    ui::Color background, text;
};

constexpr ui::Color kBlack{0, 0, 0};
constexpr ui::Color kWhite{255, 255, 255};
// The list draws a day table's number in these; they repeat after eight.
constexpr Colours kColours[8] = {
    {{255, 0, 255}, kBlack}, {{0, 0, 255}, kWhite}, {{0, 255, 255}, kBlack}, {{0, 255, 0}, kBlack},
    {{255, 255, 0}, kBlack}, {{255, 0, 0}, kWhite}, {{0, 0, 127}, kWhite},   {{127, 0, 0}, kWhite},
};

// A whole decimal number, or `fallback` when the text is none.
int numberOf(const CString& text, int fallback)
{
    const char* s = text.GetString();
    char* end = nullptr;
    const long value = std::strtol(s, &end, 10);
    // If no digits were read, end still equals s. A leading number is enough, so "3a" gives 3. The
    // clamp keeps the cast, and the n + 1 of a caller, within int.
    return end == s ? fallback : static_cast<int>(std::clamp<long>(value, -1000000, 1000000));
}

} // namespace

DayTableData::DayTableData()
{
    for (int i = 0; i < kMaxDayTables; ++i) {
        m_entries[i].background = kColours[i % 8].background;
        m_entries[i].text = kColours[i % 8].text;
    }
}

int DayTableData::getDayTableCount() const
{
    return m_dd ? std::clamp(m_dd->calendar().getMaxDayProfiles(), 0, kMaxDayTables) : kMaxDayTables;
}

void DayTableData::assign(const DayTableData& other)
{
    // The count comes from this object's meter, not the other's; entries beyond it stay as they
    // are. Colours and selection are copied with the times.
    const int n = getDayTableCount();
    for (int i = 0; i < n; ++i)
        m_entries[i] = other.m_entries[i];
}

int DayTableData::lastDefined() const
{
    for (int i = getDayTableCount() - 1; i >= 0; --i)
        if (m_entries[i].defined)
            return i;
    return -1;
}

// Removing index 0 from 00:00, 06:00, 22:00 brings 06:00 to the front, which is then set to 00:00.
// Removing the sole time makes the table undefined again. An index out of range changes nothing.
void DayTableData::removeSwitchingTime(int index, int entryIndex)
{
    DayTableEntry& e = m_entries[entryIndex];
    if (index < 0 || index >= e.count)
        return;
    std::move(e.times + index + 1, e.times + e.count, e.times + index);
    --e.count;
    e.times[e.count] = SwitchingTime();
    // The selection moves to the time before the removed one, or to -1 when the table is now
    // empty.
    e.selected = index > 0 ? index - 1 : (e.count > 0 ? 0 : -1);
    if (e.count == 0) {
        e.defined = false;
        return;
    }
    // A day table always starts at midnight.
    e.times[0].time = "00:00";
}

bool DayTableData::addSwitchingTime(int after, int entryIndex, const AskTime& ask)
{
    // The limit checked here covers the switching times of all defined tables together; the limit
    // per table is tested further down.
    int used = 0;
    for (int i = 0; i < getDayTableCount() && m_entries[i].defined; ++i)
        used += m_entries[i].count;
    const int limit = m_dd ? tou::totalSwitchingTimeLimit(*m_dd) : 76;
    DayTableEntry& e = m_entries[entryIndex];
    const int perTable =
        m_dd ? std::clamp(m_dd->calendar().getSwitchingTimeCount(), 0, int{DayTableEntry::kMaxSwitchingTimes})
             : int{DayTableEntry::kMaxSwitchingTimes};
    if (used >= limit) {
        CString text;
        text.Format("Insert failed, only %d switching points allowed.", limit);
        MessageBoxA::showMessageBox(text, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
        return false;
    }
    // An empty table gets its 00:00 start without asking, and `after` is not looked at.
    if (e.count == 0) {
        e.times[0] = {"00:00", 0};
        e.count = 1;
        e.defined = true;
        e.selected = 0;
        return true;
    }
    // The table's own array bounds the count whatever the meter says.
    if (e.count >= perTable || after < 0 || after >= e.count)
        return false;
    CString earliest, latest, proposal;
    if (!getInsertRange(after, entryIndex, earliest, latest, proposal))
        return false;
    if (!ask || !ask(*this, entryIndex, after))
        return false;
    // Text that is no time gives -1 and is refused below, because low is at least 1.
    const int at = minutesOf(pendingTime);
    const int low = minutesOf(earliest), high = minutesOf(latest);
    // A time outside the gap would break the order of the table.
    if (at < low || at > high)
        return false;
    // Opens slot after + 1, moving from the back so that no time is overwritten before it has been
    // moved. The count check above guarantees the one free slot this needs.
    std::move_backward(e.times + after + 1, e.times + e.count, e.times + e.count + 1);
    // The new time takes over the signals of the time it follows, so the table switches as before
    // until they are edited.
    e.times[after + 1] = {timeText(at), e.times[after].signals};
    ++e.count;
    // If the time at `after` was selected, the new one becomes selected; a later selection stays
    // on its own time, which has moved up by one.
    if (e.selected >= after)
        ++e.selected;
    return true;
}

bool DayTableData::getInsertRange(int index, int entryIndex, CString& earliest, CString& latest,
                                  CString& proposal) const
{
    const DayTableEntry& e = m_entries[entryIndex];
    if (index < 0 || index >= e.count)
        return false;
    const int start = minutesOf(e.times[index].time);
    const int end = index + 1 < e.count ? minutesOf(e.times[index + 1].time) : 24 * 60;
    // The last time runs until 24:00. Between 06:00 (360) and 08:00 (480) the range is 06:01 to
    // 07:59 and the proposal 07:00. A gap of two minutes or less is refused.
    if (start < 0 || end < 0 || end - start <= 2)
        return false;
    earliest = timeText(start + 1);
    latest = timeText(end - 1);
    proposal = timeText((start + end) / 2);
    return true;
}

CString DayTableData::nextDayTableNumber(const CString& number, int count)
{
    const int n = numberOf(number, 0);
    CString text;
    // Wraps around: with a count of 12, "11" gives "12" and "12" gives "1". Text without a number
    // also gives "1".
    text.Format("%d", n >= count || n < 1 ? 1 : n + 1);
    return text;
}

CString DayTableData::previousDayTableNumber(const CString& number, int count)
{
    const int n = numberOf(number, count + 1);
    CString text;
    // Wraps the other way: "1" gives the count. Text without a number arrives as count + 1 and so
    // gives the count too.
    text.Format("%d", n <= 1 || n > count ? count : n - 1);
    return text;
}

bool DayTableData::entriesEqual(const DayTableEntry& a, const DayTableEntry& b)
{
    // Colours and selection are left out, as they do not affect what the table switches.
    if (a.defined != b.defined || a.count != b.count)
        return false;
    for (int i = 0; i < a.count; ++i)
        if (a.times[i].time != b.times[i].time || a.times[i].signals != b.times[i].signals)
            return false;
    return true;
}

bool DayTableData::hourProposal(const CString& a, const CString& b, CString& proposal)
{
    const int ma = minutesOf(a), mb = minutesOf(b);
    if (ma < 0 || mb < 0)
        return false;
    // 05:30 and 07:15 are 330 and 435; their middle, 382, lies in hour 6, so 06:00 is proposed.
    // For 06:10 and 07:50 the middle falls into hour 7, which is the second time's own, so there
    // is no proposal.
    const int hour = (ma + mb) / 2 / 60;
    if (hour == ma / 60 || hour == mb / 60)
        return false;
    proposal = timeText(hour * 60);
    return true;
}

int DayTableData::minutesOf(const CString& time)
{
    const char* s = time.GetString();
    // The length is tested first, so the fixed positions read below exist. 24:00 passes as 1440,
    // the end of the day, but 24:01 does not.
    if (time.GetLength() != 5 || s[2] != ':')
        return -1;
    for (int i : {0, 1, 3, 4})
        if (s[i] < '0' || s[i] > '9')
            return -1;
    const int hour = (s[0] - '0') * 10 + (s[1] - '0');
    const int minute = (s[3] - '0') * 10 + (s[4] - '0');
    if (minute > 59 || hour > 24 || (hour == 24 && minute != 0))
        return -1;
    return hour * 60 + minute;
}

CString DayTableData::timeText(int minutes)
{
    CString text;
    text.Format("%02d:%02d", minutes / 60, minutes % 60);
    return text;
}
