#pragma once
// A combo box for a time of day: loose input (one to four digits, with or
// without colons) becomes "HH:MM" within a range; an invalid entry brings
// back the last valid time with a warning.
#include "platform/CString.h"
#include "ui/Controls.h"

class HourMinuteCtrl : public ui::ComboBox {
public:
    static constexpr int kBufferSize = 8;

    HourMinuteCtrl() = default;
    ~HourMinuteCtrl() override = default;

    // Both in the normalised form.
    void setTimeRange(const CString& minTime, const CString& maxTime);
    // A valid time is shown as it stands and kept; anything else is ignored.
    virtual void setTimeText(const CString& text);
    // Commits what was typed: 5 and the normalised time, or 0 after the
    // warning with the last valid time back. The last valid time goes into
    // the buffer (8 characters) in both cases.
    virtual int getTimeText(char* buffer);

    const CString& getLastValidTime() const { return m_lastValidTime; }
    // The normalised time of the text within the range; false when invalid.
    bool normalise(const CString& text, CString& normalised) const;

private:
    CString m_minTime = "00:00";
    CString m_maxTime = "23:59";
    CString m_lastValidTime = "00:00";
};
