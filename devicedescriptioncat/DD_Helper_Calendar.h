// The limits of the tariff calendar and the division of the profile memory.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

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
