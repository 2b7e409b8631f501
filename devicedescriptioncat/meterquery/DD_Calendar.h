#pragma once
// The limits of the tariff calendar and the division of the profile memory.
#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

class DD_Calendar : public DD_Area {
public:
    using DD_Area::DD_Area;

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
};
