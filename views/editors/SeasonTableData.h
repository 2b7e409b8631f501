#pragma once
// The seasons of one tariff calendar with their week assignments, its name,
// activation time and emergency script. The seasons partition the year in
// order; dates without a year are valued in a reference year (2000 for the
// Gregorian, 1379 for the Jalali calendar).
#include <cstdint>
#include <functional>

#include "platform/CString.h"
#include "platform/Time.h"

struct Season {
    CString range; // "DD.MM - DD.MM"
    int dayTables[7] = {1, 1, 1, 1, 1, 1, 1}; // Monday .. Sunday
};

class SeasonTableData {
public:
    static constexpr int kMaxSeasons = 12;
    // Asks the user for the start of a new season after season `after`; on
    // OK it has put the date (DD.MM) into pendingStart.
    using AskStart = std::function<bool(SeasonTableData& table, int after)>;

    explicit SeasonTableData(bool gregorian);
    virtual ~SeasonTableData() = default;

    void assign(const SeasonTableData& other);
    bool isGregorian() const { return m_gregorian; }
    const CString& wholeYear() const { return m_wholeYear; }
    bool usesDayTable(int index) const;

    void removeSeason(int index);
    // False when nothing was inserted (full, no room, not confirmed).
    bool insertSeason(int after, const AskStart& ask);
    bool getInsertRange(int index, CString& earliest, CString& latest, CString& proposal) const;

    // Day of the reference year counted from 0; false for a text that is
    // no DD.MM or a day the year does not have.
    bool parseDayMonth(const CString& text, int& day) const;
    CString formatDayMonth(int day) const;
    int daysInYear() const;
    // The day as a date of the reference year, for the pickers.
    COleDateTime referenceDate(int day) const;
    // A picked day and month as a day of the reference year; false when
    // the year lacks it.
    bool dayOfDate(int month, int dayOfMonth, int& day) const;
    static CString joinRange(const CString& first, const CString& last);

    std::uint16_t emergencyScript = 0;
    int selected = 0;
    int count = 1;
    CString activationTime; // 24 hex digits of a date-time
    CString calendarName;
    Season seasons[kMaxSeasons];
    CString pendingStart;

private:
    int monthLength(int month) const;

    bool m_gregorian;
    CString m_wholeYear;
};
