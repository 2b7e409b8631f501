#pragma once
// The special days of a tariff calendar: dates (one-off, or every year with
// the year FFFF) on which a day table of their own applies.
#include <functional>

#include "platform/CString.h"

class DD_Helper;

struct SpecialDay {
    CString date; // 24 hex digits of a date-time
    int dayTable = 1;
};

class SpecialDayTableData {
public:
    static constexpr int kMaxSpecialDays = 200;
    // Asks the user for a new special day; on OK it has put the date into
    // pendingDate and the day-table number into pendingDayTable.
    using AskDay = std::function<bool(SpecialDayTableData& table)>;

    explicit SpecialDayTableData(bool gregorian) : m_gregorian(gregorian) {}

    // Takes the meter type's special-day limit.
    void bind(const DD_Helper* dd);
    int getLimit() const { return m_limit; }
    bool isGregorian() const { return m_gregorian; }

    bool usesDayTable(int index) const;
    bool containsPendingDate() const;
    // False when nothing was added (full, a duplicate, not confirmed).
    bool add(const AskDay& ask);
    void remove(int index);
    // The first free one-off and yearly dates from today on.
    void proposeFreeDates(CString& oneOff, CString& yearly) const;
    // Stores a read entry; false when the table is full.
    bool append(const CString& date, int dayTable);

    int count = 0;
    int selected = 0;
    SpecialDay days[kMaxSpecialDays];
    CString pendingDate;
    CString pendingDayTable;

private:
    bool contains(const CString& date) const;

    bool m_gregorian;
    int m_limit = kMaxSpecialDays;
};
