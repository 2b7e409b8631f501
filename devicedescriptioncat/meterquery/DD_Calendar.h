#pragma once
// The limits of the tariff calendar and the division of the profile memory.
#include <cstdint>
#include <optional>

#include "platform/CString.h"

class DD_Helper;
class DD_PartReader;
class MorivaNumValue;
class MorivaObject;
class MorivaVisibleString;

class DD_Calendar {
public:
    DD_Calendar(DD_Helper& helper, DD_PartReader& parts);
    DD_Calendar(const DD_Calendar&) = delete;
    DD_Calendar& operator=(const DD_Calendar&) = delete;

public:
    int getMaxDayProfiles() const;
    int getSwitchingTimeCount() const;
    int getSpecialDayCount() const;
    void getCalendarLimits(int& seasons, int& dayProfiles, int& specialDays, int& switchingTimes,
                           int& totalSwitchingTimes, int& scriptBits) const;
    // Writes the active calendar's name; nothing without the part.
    void setIdn12OctetValue(const CString& text);
    int getMemoryBlockSize() const;
    int getMemoryBlockCount() const;
    // Block counts of the profile areas from their start addresses; d only
    // from B31 on. Always true.
    bool splitProfileMemory(unsigned eventLogStart, unsigned storedValuesStart, unsigned loadProfileStart, int& a,
                            int& b, int& c, unsigned loadProfile2Start, int& d) const;

private:
    DD_Helper& m_helper;
    DD_PartReader& m_parts;
};
