#pragma once
// The COSEM time values of fixed layout: time (4 octets), date (5) and
// date-time (12). They hold, encode and show their octets; a new value has
// every field "not specified" (FF, the year FFFF, the deviation 8000). The
// fields are not range-checked: a month of 13 is kept as it is.
#include "dlms/types/DLMS_OctetString.h"

class DLMS_Time : public DLMS_OctetString_Fixed {
public:
    static constexpr DWORD kLength = 4;

    DLMS_Time();
    DLMS_Time(const DLMS_Time& other);
    DLMS_Time& operator=(const DLMS_Time& other);
    DLMS_CLASS_NAME(DLMS_Time)

    static DLMS_Object* create();

    // Hex digits, padded with "F" to the full length.
    void setHexText(const CString& hexText);

    virtual BYTE getHour() const { return octetAt(0); }
    virtual BYTE getMinute() const { return octetAt(1); }
    virtual BYTE getSecond() const { return octetAt(2); }
    virtual BYTE getHundredths() const { return octetAt(3); }
    virtual void setHour(BYTE value) { setOctetAt(0, value); }
    virtual void setMinute(BYTE value) { setOctetAt(1, value); }
    virtual void setSecond(BYTE value) { setOctetAt(2, value); }
    virtual void setHundredths(BYTE value) { setOctetAt(3, value); }

    // "hh:mm:ss" and " (hh)" with the hundredths; "XX" for what is not specified.
    CString getValueText() const;

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

class DLMS_Date : public DLMS_OctetString_Fixed {
public:
    static constexpr DWORD kLength = 5;

    DLMS_Date();
    DLMS_Date(const DLMS_Date& other);
    DLMS_Date& operator=(const DLMS_Date& other);
    DLMS_CLASS_NAME(DLMS_Date)

    static DLMS_Object* create();

    void setHexText(const CString& hexText);

    virtual void setYear(WORD value);
    virtual void setMonth(BYTE value) { setOctetAt(2, value); }
    virtual void setDay(BYTE value) { setOctetAt(3, value); }
    virtual void setDayOfWeek(BYTE value) { setOctetAt(4, value); }
    virtual WORD getYear() const { return static_cast<WORD>((octetAt(0) << 8) | octetAt(1)); }
    virtual BYTE getMonth() const { return octetAt(2); }
    virtual BYTE getDay() const { return octetAt(3); }
    virtual BYTE getDayOfWeek() const { return octetAt(4); }

    // "dd.mm.yyyy" and " (day of week: n)" when the day of week is given.
    CString getValueText() const;

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

class DLMS_DateTime : public DLMS_OctetString_Fixed {
public:
    static constexpr DWORD kLength = 12;

    DLMS_DateTime();
    DLMS_DateTime(const DLMS_DateTime& other);
    DLMS_DateTime& operator=(const DLMS_DateTime& other);
    DLMS_CLASS_NAME(DLMS_DateTime)

    static DLMS_Object* create();

    // Hex digits, padded with "F"; the deviation is "not specified" afterwards
    // whatever the text held there.
    void setHexText(const CString& hexText);

    virtual WORD getYear() const { return static_cast<WORD>((octetAt(0) << 8) | octetAt(1)); }
    virtual BYTE getMonth() const { return octetAt(2); }
    virtual BYTE getDay() const { return octetAt(3); }
    virtual BYTE getDayOfWeek() const { return octetAt(4); }
    virtual BYTE getHour() const { return octetAt(5); }
    virtual BYTE getHundredths() const { return octetAt(8); }
    virtual BYTE getMinute() const { return octetAt(6); }
    virtual BYTE getSecond() const { return octetAt(7); }
    virtual void setSecond(BYTE value) { setOctetAt(7, value); }
    virtual void setYear(WORD value);
    virtual void setMonth(BYTE value) { setOctetAt(2, value); }
    virtual void setDay(BYTE value) { setOctetAt(3, value); }
    virtual void setDayOfWeek(BYTE value) { setOctetAt(4, value); }
    virtual void setHour(BYTE value) { setOctetAt(5, value); }
    virtual void setHundredths(BYTE value) { setOctetAt(8, value); }
    virtual void setMinute(BYTE value) { setOctetAt(6, value); }
    virtual void setDeviation(WORD value);
    virtual void setClockStatus(BYTE value) { setOctetAt(11, value); }
    virtual WORD getDeviation() const { return static_cast<WORD>((octetAt(9) << 8) | octetAt(10)); }
    virtual BYTE getClockStatus() const { return octetAt(11); }

    // The date text, two blanks and the time text; no deviation or status.
    CString getValueText() const;

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};
