#include "base/PTime.h"

#include <initializer_list>

namespace {

void assign(COleDateTime& target, bool ok, DATE date)
{
    target.m_dt = ok ? date : 0.0;
    target.SetStatus(ok ? COleDateTime::valid : COleDateTime::invalid);
}

} // namespace

bool convertSystemTimeToOleDate(const SYSTEMTIME& st, DATE& date)
{
    DATE converted = 0.0;
    if (!SystemTimeToVariantTime(&st, &converted))
        return false;
    SYSTEMTIME back;
    if (!VariantTimeToSystemTime(converted, &back))
        return false;
    if (back.wYear != st.wYear || back.wMonth != st.wMonth || back.wDay != st.wDay || back.wHour != st.wHour
        || back.wMinute != st.wMinute || back.wSecond != st.wSecond)
        return false;
    date = converted;
    return true;
}

PTime::PTime(__time64_t time)
{
    std::tm local{};
    DATE date = 0.0;
    bool ok = _localtime64_s(&local, &time) == 0;
    if (ok) {
        SYSTEMTIME st;
        st.wYear = static_cast<WORD>(local.tm_year + 1900);
        st.wMonth = static_cast<WORD>(local.tm_mon + 1);
        st.wDay = static_cast<WORD>(local.tm_mday);
        st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
        st.wHour = static_cast<WORD>(local.tm_hour);
        st.wMinute = static_cast<WORD>(local.tm_min);
        st.wSecond = static_cast<WORD>(local.tm_sec);
        ok = convertSystemTimeToOleDate(st, date);
    }
    assign(*this, ok, date);
}

PTime::PTime(int year, int month, int day, int hour, int minute, int second)
{
    for (int field : {year, month, day, hour, minute, second}) {
        if (field < 0 || field > 0xFFFF) { // would wrap into a valid WORD
            assign(*this, false, 0.0);
            return;
        }
    }
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    DATE date = 0.0;
    const bool ok = convertSystemTimeToOleDate(st, date);
    assign(*this, ok, date);
}

void PTime::toJalali() const
{
    m_jalali.setFromOleDate(m_dt, GetStatus());
}

int PTime::jalaliYear() const
{
    toJalali();
    return m_jalali.getYear();
}

int PTime::jalaliMonth() const
{
    toJalali();
    return m_jalali.getMonth();
}

int PTime::jalaliDay() const
{
    toJalali();
    return m_jalali.getDay();
}

int PTime::jalaliDayOfWeek() const
{
    toJalali();
    return m_jalali.dayOfWeek();
}

PTime currentPTime()
{
    return PTime(_time64(nullptr));
}
