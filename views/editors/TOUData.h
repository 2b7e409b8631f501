#pragma once
// The tariff calendar as one XML text (the tariff model's value text and the
// clipboard text of the tariff view): read into the day, season and
// special-day tables of the tariff dialogs, written back from them, and a
// pasted text checked against the limits of the meter type.
#include <cstdint>
#include <functional>

#include "platform/CString.h"

class DD_Helper;
class DayTableData;
class Res2ndGenModel;
class SeasonTableData;
class SpecialDayTableData;
class XmlNode;

// The five tables, owned by the tariff dialogs.
struct TouTables {
    DayTableData* activeDays = nullptr;
    DayTableData* passiveDays = nullptr;
    SeasonTableData* activeSeasons = nullptr;
    SeasonTableData* passiveSeasons = nullptr;
    SpecialDayTableData* specialDays = nullptr;
};

class TOUData {
public:
    // What a pasted text holds beyond the meter's limits (0: fits). A
    // negative special-day count: references to day tables the text lacks.
    struct PasteCounts {
        int seasons = 0, dayTables = 0, specialDays = 0, switchingTimes = 0, signals = 0;
    };

    struct Limits {
        int seasons = 12, dayTables = 12, specialDays = 200, switchingTimes = 32;
        // The bits a switching time's signal value may carry.
        std::uint32_t scriptMask = 0xFFFFu;
    };

    explicit TOUData(Res2ndGenModel* model);
    // Without a model: the helper's limits; oka keeps scripts to 8 bits.
    TOUData(const DD_Helper* dd, bool oka);

    // In place of the meter type's limits.
    void setLimits(const Limits& limits);
    // redraw: the dialogs redraw from the tables after a read.
    void setHost(const TouTables& tables, std::function<void()> redraw);

    // A text that does not load changes nothing.
    void readXml(const CString& text);
    CString writeXml(bool withCalendarBase) const;
    bool checkPastedXml(const CString& text, PasteCounts& counts, bool& valid, bool checkCalendar) const;
    bool pasteSpecialDays(const CString& text);

    int lastDefinedDayTable(bool active) const;
    int getUsedDayTableCount() const;
    int getSignalCount() const { return m_signalCount; }
    const DD_Helper* getDDHelper() const { return m_dd; }
    SeasonTableData* getPassiveSeasonTable() const { return m_tables.passiveSeasons; }
    int getSeasonLimit() const { return m_seasons; }
    int getDayTableCount() const { return m_dayTables; }
    int getSwitchingTimeLimit() const { return m_switchingTimes; }

private:
    void takeLimits();
    bool isOka() const;
    void readSeasons(const XmlNode& table, SeasonTableData& seasons, int calendar);
    void readWeeks(const XmlNode& table, SeasonTableData& seasons, int calendar);
    void readDays(const XmlNode& table, DayTableData& days);
    void readSpecialDays(const XmlNode& table);

    Res2ndGenModel* m_model = nullptr;
    const DD_Helper* m_dd = nullptr;
    bool m_oka = false;
    TouTables m_tables;
    std::function<void()> m_redraw;
    int m_seasons = 12, m_dayTables = 12, m_specialDays = 200, m_switchingTimes = 32, m_signalCount = 16;
    std::uint32_t m_mask = 0xFFFFu;
    bool m_zeroBased = false;
    // The week-table names read per calendar (active, passive) and season.
    int m_weekNames[2][12] = {};
    int m_seasonsRead[2] = {};
    // An emergency script read empty is written empty until it changes.
    bool m_emergencyEmpty = false;
    std::uint16_t m_emergencyRead = 0;
};
