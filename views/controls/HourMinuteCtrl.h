#pragma once
// A combo box for a time of day: hours and minutes joined by a colon, or
// loose digits without one (7 is 07:00, 930 is 09:30, 1230 is 12:30),
// become "HH:MM" within a range; any other entry brings back the last valid
// time, and a note beside the box says why, with the range.
#include <memory>

#include "platform/CString.h"
#include "ui/Controls.h"

class FieldNote;

class HourMinuteCtrl : public ui::ComboBox {
public:
    static constexpr int kBufferSize = 8;
    // The note beside a time refused, made in the box's parent.
    static constexpr int kNoteId = 30594;

    HourMinuteCtrl();
    ~HourMinuteCtrl() override;

    // Both in the normalised form.
    void setTimeRange(const CString& minTime, const CString& maxTime);
    // A valid time is shown as it stands and kept; anything else is ignored.
    virtual void setTimeText(const CString& text);
    // Commits what was typed: 5 and the normalised time, or 0 with the last
    // valid time back and the note beside the box. The last valid time goes
    // into the buffer (8 characters) in both cases.
    virtual int getTimeText(char* buffer);
    // The time the box stands for without committing: what is typed once
    // it is a time of the range, else the last valid time.
    CString takenTime() const;

    const CString& getLastValidTime() const { return m_lastValidTime; }
    // The normalised time of the text within the range; false when invalid.
    bool normalise(const CString& text, CString& normalised) const;
    // The note beside the box; null until a time was refused.
    FieldNote* note() const { return m_note.get(); }

    bool onReflect(const ui::Notification& n) override;

private:
    CString m_minTime = "00:00";
    CString m_maxTime = "23:59";
    CString m_lastValidTime = "00:00";
    std::unique_ptr<FieldNote> m_note;
};
