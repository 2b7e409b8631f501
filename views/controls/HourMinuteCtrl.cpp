/*
 * Turns a typed entry into minutes of the day, checks these against the range and writes them back
 * as normalised text. normalise does this for setting, committing and peeking at a time, so all
 * three accept the same entries. m_lastValidTime is what a refused entry falls back to, and it
 * changes just when an entry passes. The note is made at the first refusal and hidden again by a
 * valid time or by typing.
 */
#include "views/controls/HourMinuteCtrl.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/NumberEntry.h"
#include "ui/Text.h"
#include "views/controls/FieldNote.h"

namespace {

// Minutes of the day of "HHMM" digits; -1 when the digits are no time.
int minutesOf(const CString& digits)
{
    // Needs four digits, which the caller has checked; 2400 and 1260 both give -1.
    const int hours = (digits[0] - '0') * 10 + (digits[1] - '0');
    const int minutes = (digits[2] - '0') * 10 + (digits[3] - '0');
    if (hours > 23 || minutes > 59)
        return -1;
    return hours * 60 + minutes;
}

// The minutes of a time typed: hours and minutes with a colon, each read
// as such, or one to four digits without one (H, HH, HMM, HHMM).
std::optional<int> timeOf(const CString& text)
{
    const CString trimmed = CString(text).Trim();
    if (trimmed.Find(':') >= 0)
        return numberEntry::readTimeOfDay(trimmed);
    if (trimmed.IsEmpty() || trimmed.GetLength() > 4)
        return std::nullopt;
    // Signs and inner blanks are refused here, so that the digit arithmetic below gets plain
    // digits.
    for (int i = 0; i < trimmed.GetLength(); ++i)
        if (trimmed[i] < '0' || trimmed[i] > '9')
            return std::nullopt;
    // Padded to HHMM: 7 becomes 0700 (420 minutes), 12 becomes 1200 (720) and 930 becomes 0930
    // (570).
    CString digits;
    switch (trimmed.GetLength()) {
    case 1:
        digits = "0" + trimmed + "00";
        break;
    case 2:
        digits = trimmed + "00";
        break;
    case 3:
        digits = "0" + trimmed;
        break;
    default:
        digits = trimmed;
        break;
    }
    const int minutes = minutesOf(digits);
    return minutes >= 0 ? std::optional<int>(minutes) : std::nullopt;
}

int boundMinutes(const CString& bound, int fallback)
{
    // A bound that is no time itself gives way to the fallback, here the start or end of the day.
    return timeOf(bound).value_or(fallback);
}

} // namespace

HourMinuteCtrl::HourMinuteCtrl() = default;

HourMinuteCtrl::~HourMinuteCtrl() = default;

void HourMinuteCtrl::setTimeRange(const CString& minTime, const CString& maxTime)
{
    m_minTime = minTime;
    m_maxTime = maxTime;
}

bool HourMinuteCtrl::normalise(const CString& text, CString& normalised) const
{
    const std::optional<int> minutes = timeOf(text);
    // Both bounds are included. With 08:00 to 18:00, 7 gives 420, which is below 480 and so
    // refused; normalised is then left untouched.
    if (!minutes || *minutes < boundMinutes(m_minTime, 0) || *minutes > boundMinutes(m_maxTime, 23 * 60 + 59))
        return false;
    normalised = numberEntry::timeOfDayText(*minutes);
    return true;
}

void HourMinuteCtrl::setTimeText(const CString& text)
{
    CString normalised;
    if (!normalise(text, normalised))
        return;
    setText(ui::toUtf8(text));
    m_lastValidTime = text;
    // The time shown is one held again.
    if (m_note)
        m_note->hideFor(getId());
}

CString HourMinuteCtrl::takenTime() const
{
    CString normalised;
    return normalise(ui::toCp1252(getText()), normalised) ? normalised : m_lastValidTime;
}

int HourMinuteCtrl::getTimeText(char* buffer)
{
    CString normalised;
    int result = 0;
    const CString typed = ui::toCp1252(getText());
    if (normalise(typed, normalised)) {
        setText(ui::toUtf8(normalised));
        m_lastValidTime = normalised;
        if (m_note)
            m_note->hideFor(getId());
        // The length of "HH:MM".
        result = 5;
    } else {
        setText(ui::toUtf8(m_lastValidTime));
        if (!m_note)
            m_note = std::make_unique<FieldNote>(kNoteId);
        // The refusal is worded from the entry read at the start, since the box shows the last
        // valid time again by now.
        m_note->showFor(*this, ui::toUtf8(numberEntry::timeRefusal(typed, boundMinutes(m_minTime, 0),
                                                                    boundMinutes(m_maxTime, 23 * 60 + 59))));
        setFocus();
    }
    if (buffer) {
        // Cut to seven characters to leave room for the terminating zero; the caller's buffer must
        // hold kBufferSize bytes.
        const int n = std::min(m_lastValidTime.GetLength(), kBufferSize - 1);
        std::memcpy(buffer, m_lastValidTime.GetString(), static_cast<size_t>(n));
        buffer[n] = '\0';
    }
    return result;
}

bool HourMinuteCtrl::onReflect(const ui::Notification& n)
{
    // The user types again.
    if (n.code == ui::CBN_EDITCHANGE && m_note)
        m_note->hideFor(getId());
    return ui::ComboBox::onReflect(n);
}
