#pragma once
// The day tables of one tariff calendar: up to twelve, each with up to 32
// switching times (a start time "HH:MM" and the signals switched on).
#include <cstdint>
#include <functional>

#include "platform/CString.h"
#include "ui/Geometry.h"

class DD_Helper;

struct SwitchingTime {
    CString time;
    std::uint32_t signals = 0;
};

struct DayTableEntry {
    static constexpr int kMaxSwitchingTimes = 32;
    bool defined = false;
    ui::Color background;
    ui::Color text;
    int selected = -1;
    int count = 0;
    SwitchingTime times[kMaxSwitchingTimes];
};

class DayTableData {
public:
    static constexpr int kMaxDayTables = 12;
    // Asks the user for a new switching time after index `after` of the
    // entry; on OK it has put the time into pendingTime.
    using AskTime = std::function<bool(DayTableData& table, int entry, int after)>;

    DayTableData();
    virtual ~DayTableData() = default;

    void setDDHelper(const DD_Helper* dd) { m_dd = dd; }
    const DD_Helper* getDDHelper() const { return m_dd; }
    // N: the meter type's day tables (12 without a meter).
    int getDayTableCount() const;
    // Copies the first N entries (the active calendar into the passive).
    void assign(const DayTableData& other);
    int lastDefined() const;

    DayTableEntry& entry(int index) { return m_entries[index]; }
    const DayTableEntry& entry(int index) const { return m_entries[index]; }

    void removeSwitchingTime(int index, int entry);
    // False when nothing was added (full, no room, or not confirmed).
    bool addSwitchingTime(int after, int entry, const AskTime& ask);
    // Whether a switching time fits after switching time `index`, with the
    // earliest, latest and proposed time of it.
    bool getInsertRange(int index, int entry, CString& earliest, CString& latest, CString& proposal) const;

    CString pendingTime;

    static CString nextDayTableNumber(const CString& number, int count);
    static CString previousDayTableNumber(const CString& number, int count);
    static bool entriesEqual(const DayTableEntry& a, const DayTableEntry& b);
    // The full hour between two times, when it is neither time's hour.
    static bool hourProposal(const CString& a, const CString& b, CString& proposal);
    // "HH:MM" in minutes, -1 when it is no time.
    static int minutesOf(const CString& time);
    static CString timeText(int minutes);

private:
    DayTableEntry m_entries[kMaxDayTables];
    const DD_Helper* m_dd = nullptr;
};
