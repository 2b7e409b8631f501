#pragma once
// The date entry controls: one window holding a Gregorian date field and a
// Jalali date edit on the same rectangle, showing the one of its calendar
// mode; the owner sees one control with one set of notifications (the date
// changed, focus in, focus out) under the picker's own id.
#include <memory>
#include <string>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/JalaliCalendar.h"
#include "platform/CString.h"
#include "platform/Time.h"
#include "ui/Controls.h"
#include "ui/DateField.h"
#include "ui/Dialog.h"

// The Jalali date edit: its own key handling moves between the fields and
// steps or types the date within a range.
class CPCalPicker : public ui::FieldEdit, public AdvSubject {
public:
    // Told to the observers when typing leaves format 6 (date not set).
    static constexpr int kFormatLeftHint = 0x4D01;
    static constexpr const char* kFirstText = "13750101";
    static constexpr const char* kLastText = "15031229";

    CPCalPicker();
    ~CPCalPicker() override = default;

    void setFormat(int code);
    int getFormat() const { return m_format; }
    void setRestoreFormat(int code) { m_restoreFormat = code; }
    // Null bounds reset the range to its full extent. False when refused.
    bool setRange(const COleDateTime* min, const COleDateTime* max);
    bool setTime(const COleDateTime& date);
    bool setTime(__time64_t time);
    COleDateTime getTime() const { return m_calendar.toOleDateTime(); }
    // Year -1 in formats 3 and 7; -1, 255, 255 in format 6.
    void getDate(int& year, int& month, int& day) const;
    bool setDate(int year, int month, int day);
    void initToNow();
    void render();

    const JalaliCalendar& calendar() const { return m_calendar; }
    int currentField() const { return m_currentField; }
    bool isTyping() const { return m_typing; }
    const CString& minText() const { return m_minText; }
    const CString& maxText() const { return m_maxText; }

    bool onKey(const ui::KeyEvent& e) override;
    bool onMouse(const ui::MouseEvent& e) override;
    bool onContextMenu(ui::Point) override { return true; }
    void onFocus(bool gained) override;

private:
    struct Range {
        int start;
        int end;
    };
    // The range's first and last day as numbers.
    struct Bounds {
        int minY, minM, minD, maxY, maxM, maxD;
    };
    Bounds bounds() const;
    int fieldCount() const;
    // The characters of a field in the rendered text; empty when none.
    Range fieldRange(int field) const;
    void selectField(int delta);
    void endTyping();
    CString compareText(const JalaliCalendar& c) const;
    void clampToRange();
    bool inRange(const JalaliCalendar& c) const;
    void stepDay(bool up);
    void stepMonth(bool up);
    void stepYear(bool up);
    void typeDigit(int digit);

    JalaliCalendar m_calendar;
    int m_format = 1;
    int m_restoreFormat = 0;
    int m_currentField = 0;
    bool m_typing = false;
    CString m_typedYear;
    int m_typedNumber = 0; // the day or month typed so far
    CString m_minText = kFirstText;
    CString m_maxText = kLastText;
    CString m_rendered;
};

class CCalendarPicker : public ui::Panel, public AdvObserver {
public:
    static constexpr int kJalaliId = 1001;
    static constexpr int kGregorianId = 1002;
    static constexpr int kSpinId = 1003;
    enum Mode { Gregorian = 0, Jalali = 1 };

    CCalendarPicker(int mode, int format);
    ~CCalendarPicker() override;

    bool Create(ui::Style style, const ui::Rect& rect, ui::Window* parent, int id);
    // Takes over a dialog's custom control (a panel item) and builds the
    // children on its rectangle.
    bool subclass(ui::Dialog& dialog, int id);

    void setFormat(int code);
    int getFormat() const { return m_formatCode; }
    void setRestoreFormat(int code);
    void setMode(int mode, bool onlyStore);
    int getMode() const { return m_calendarMode; }
    // Gregorian mode: the field's range; Jalali mode: the edit's.
    bool setRange(const COleDateTime* min, const COleDateTime* max);
    bool setRange(__time64_t min, __time64_t max);
    // The OLE zero date in other modes.
    COleDateTime getTime() const;
    // The buffer stays as it is when the value is not valid.
    void getTime(SYSTEMTIME& time) const;
    bool setTime(const COleDateTime& date);
    bool setTime(__time64_t time);
    void getDate(int& year, int& month, int& day) const;
    // Gregorian: years from 1970, a real day; anything else is refused.
    bool setDate(int year, int month, int day);
    void refreshJalaliText();

    CPCalPicker& jalaliEdit() { return *m_jalali; }
    ui::DateField& gregorianField();
    bool hasSpinButton() const;

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    bool onNotify(const ui::Notification& n) override;
    void onFocus(bool gained) override;
    void onSize(int type, int cx, int cy) override;

protected:
    virtual void buildChildren(bool observeEdit);
    void applyFormat();
    void showByMode();
    void layoutChildren();

    int m_calendarMode;
    int m_formatCode;
    int m_restoreFormatCode = 0;
    bool m_hasJalaliEdit = true;
    bool m_built = false;
    // Children sit this far inside the client area (room for a frame).
    int m_inset = 0;

private:
    class GregorianField;
    std::unique_ptr<CPCalPicker> m_jalali;
    std::unique_ptr<GregorianField> m_gregorian;
    std::unique_ptr<ui::SpinButton> m_spin;
};

// A recurring day of the year (day and month): the reference years 2000
// and 1379 are leap years, so 29 February and 30 Esfand can be picked. A
// red frame inside shows an invalid value.
class MonthDayCtrl2 : public CCalendarPicker {
public:
    explicit MonthDayCtrl2(int mode);
    using CCalendarPicker::setDate;
    using CCalendarPicker::setTime;
    void setCalendarBase(int mode, bool onlyStore);
    // What the picker shows: 3 a day and month of every year, 4 a full
    // date, 6 no date (7 a day and month, read like 3). A different mode
    // redraws; the range stays as set.
    void setDisplayMode(int mode);
    int getDisplayMode() const;
    bool setDate(const COleDateTime& date);
    COleDateTime getTime();
    void getTime(SYSTEMTIME& time);
    bool setTime(__time64_t time);
    void setStatusCheck(bool on) { m_statusCheck = on; }
    bool isValid() const { return m_valid; }
    void setValid(bool valid);
    virtual void enableDate();
    virtual void disableDate();
    virtual void blankDate();
    void onPaint(ui::Painter& painter) override;

protected:
    void buildChildren(bool observeEdit) override;

private:
    void rangeSetup();
    void statusCheck();
    bool m_statusCheck = false;
    bool m_valid = true;
};

// A full date; a red frame around it shows an invalid value.
class StatusDateTime2 : public CCalendarPicker {
public:
    explicit StatusDateTime2(int mode);
    ~StatusDateTime2() override;
    using CCalendarPicker::getTime;
    using CCalendarPicker::setTime;
    void setMode(int mode, bool onlyStore);
    void resetFormat();
    COleDateTime getTime();
    bool setTime(const COleDateTime& date);
    void setStatusCheck(bool on) { m_statusCheck = on; }
    bool isValid() const { return m_valid; }
    void setValid(bool valid);
    virtual void enableWindow(bool enable);
    virtual void enableDate();
    virtual void disableDate();
    virtual void blankDate();

protected:
    void buildChildren(bool observeEdit) override;

private:
    void statusCheck();
    void placeFrame();
    bool m_statusCheck = false;
    bool m_valid = true;
    // Four strips on the parent, 3 pixels around the picker.
    std::unique_ptr<ui::Panel> m_frame[4];
};
