#include "views/controls/HourMinuteCtrl.h"

#include <cstring>

#include "ui/Text.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

// Seconds of the day of "HHMM" digits; -1 when the digits are no time.
int secondsOf(const CString& digits)
{
    const int hours = (digits[0] - '0') * 10 + (digits[1] - '0');
    const int minutes = (digits[2] - '0') * 10 + (digits[3] - '0');
    if (hours > 23 || minutes > 59)
        return -1;
    return hours * 3600 + minutes * 60;
}

// The four digits HHMM of a loose time; false when it is none.
bool digitsOf(const CString& text, CString& out)
{
    CString digits;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != ':')
            digits += CString(text[i]);
    if (digits.IsEmpty() || digits.GetLength() > 4)
        return false;
    for (int i = 0; i < digits.GetLength(); ++i)
        if (digits[i] < '0' || digits[i] > '9')
            return false;
    switch (digits.GetLength()) {
    case 1:
        out = "0" + digits + "00";
        break;
    case 2:
        out = digits + "00";
        break;
    case 3:
        out = "0" + digits;
        break;
    default:
        out = digits;
        break;
    }
    return secondsOf(out) >= 0;
}

int boundSeconds(const CString& bound)
{
    CString digits;
    return digitsOf(bound, digits) ? secondsOf(digits) : -1;
}

} // namespace

void HourMinuteCtrl::setTimeRange(const CString& minTime, const CString& maxTime)
{
    m_minTime = minTime;
    m_maxTime = maxTime;
}

bool HourMinuteCtrl::normalise(const CString& text, CString& normalised) const
{
    CString digits;
    if (!digitsOf(text, digits))
        return false;
    const int seconds = secondsOf(digits);
    if (seconds < boundSeconds(m_minTime) || seconds > boundSeconds(m_maxTime))
        return false;
    normalised = digits.Left(2) + ":" + digits.Mid(2);
    return true;
}

void HourMinuteCtrl::setTimeText(const CString& text)
{
    CString normalised;
    if (!normalise(text, normalised))
        return;
    setText(ui::toUtf8(text));
    m_lastValidTime = text;
}

int HourMinuteCtrl::getTimeText(char* buffer)
{
    CString normalised;
    int result = 0;
    if (normalise(ui::toCp1252(getText()), normalised)) {
        setText(ui::toUtf8(normalised));
        m_lastValidTime = normalised;
        result = 5;
    } else {
        setText(ui::toUtf8(m_lastValidTime));
        MessageBoxA::showMessageBox("You must specify a valid time.", MessageBoxA::ButtonsOk,
                                    MessageBoxA::IconExclamation, 0);
        setFocus();
    }
    if (buffer) {
        const int n = std::min(m_lastValidTime.GetLength(), kBufferSize - 1);
        std::memcpy(buffer, m_lastValidTime.GetString(), static_cast<size_t>(n));
        buffer[n] = '\0';
    }
    return result;
}
