#pragma once
// The view of a load profile: the grid of ProfileView under the choice of
// how much the next read fetches from the meter (the whole profile, the
// last n days, from a date until today, a range of dates and times; for
// the IEC block variant also a block size). The choice travels in the
// first four fields of the value text: block size, from, until, selection.
//
// Gregorian profiles use date fields with a check box (unticked: no value;
// the last value comes back when it is ticked again), Jalali profiles the
// Jalali date edit and time fields without check box.
//
// The days are a whole number from 1 to kMaxDays, judged whole when their
// field is left: any other text typed or pasted is refused beside it with
// the range, and the days taken last stand meanwhile.
#include <array>

#include "platform/Time.h"
#include "ui/DateField.h"
#include "views/controls/CalendarPicker.h"
#include "views/controls/NumberField.h"
#include "views/controls/ParsedEdit.h"
#include "views/profiles/ProfileView.h"

class LoadProfileView : public ProfileView {
public:
    static constexpr int kRadioId = 24;
    static constexpr int kDaysId = 4;
    static constexpr int kSinglePickerId = 21;
    static constexpr int kRangeDateId = 22;
    static constexpr int kRangeTimeId = 23;
    static constexpr int kBlockEditId = 9;
    static constexpr int kMaxDays = 999;
    static constexpr int kDaysNoteId = 30377;

    LoadProfileView(NodeModel* model, ui::Window* parent);
    ~LoadProfileView() override;

    CString getValueString() const override;
    void setValueString(const CString& value) override;
    // Only the fields and the header row count, not the data rows.
    bool isModified() const override;
    void refreshSelection(bool notify);
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    bool onNotify(const ui::Notification& n) override;
    int getMarginX() const override { return 15; }
    int getHeight() const override { return 700; }

    bool isGregorian() const { return m_gregorian; }
    bool isBlockVariant() const { return m_block; }
    ui::Button* radio(int i) const { return m_radio[static_cast<size_t>(i)]; }
    CMWParsedEdit* daysEdit() const;
    // The note beside the days; null until days were refused.
    FieldNote* daysNote() const { return m_daysField.note(); }
    ui::Edit* blockEdit() const { return m_blockEdit; }
    // Gregorian date pickers (null in the Jalali calendar); the time
    // pickers are there in both.
    ui::DateField* singleDate() const { return m_singleDate; }
    ui::DateField* fromDate() const { return m_fromDate; }
    ui::DateField* untilDate() const { return m_untilDate; }
    ui::DateField* fromTime() const { return m_fromTime; }
    ui::DateField* untilTime() const { return m_untilTime; }
    // Jalali pickers (null in the Gregorian calendar).
    CCalendarPicker* jalaliSingle() const { return m_jSingle; }
    CCalendarPicker* jalaliFrom() const { return m_jFrom; }
    CCalendarPicker* jalaliUntil() const { return m_jUntil; }

    // The local time the view counts days from; tests set their own.
    using NowFunction = COleDateTime (*)();
    static void setNowForTesting(NowFunction now);

protected:
    void refresh() override;
    CString modelValue() const override;

private:
    class DaysEdit;
    int selected() const;
    void select(int index);
    void selectRange();
    void selectFromDate();
    void onFromDateChanged();
    void onRangeDateChanged();
    void onPickerKillFocus();
    void daysFromDifference(int difference);
    // The days typed where they are a number of the range, else the days
    // taken last.
    CString daysText() const;
    CString defaultFrom() const;
    CString defaultUntil() const;
    bool applyGregorian(const CString& from, const CString& until);
    bool applyJalali(const CString& from, const CString& until);
    void refreshGregorian(bool range, bool fromDateActive);
    void refreshJalali(bool range, bool fromDateActive);
    void applyDeviceRules();
    ui::Window* childAt(int i) const { return getChild(i); }

    ProfileModel* m_profile = nullptr;
    bool m_gregorian = true;
    bool m_block = false;
    bool m_rangeActive = false;
    bool m_fromDateActive = false;
    bool m_constructed = false;
    int m_quiet = 0; // controls set by the view itself
    std::array<ui::Button*, 4> m_radio{};
    DaysEdit* m_days = nullptr;
    NumberField m_daysField{kDaysNoteId, numberEntry::Range::ofKind(2, true).narrowedTo(1, kMaxDays)};
    ui::Edit* m_blockEdit = nullptr;
    ui::DateField* m_singleDate = nullptr;
    ui::DateField* m_fromDate = nullptr;
    ui::DateField* m_untilDate = nullptr;
    ui::DateField* m_fromTime = nullptr;
    ui::DateField* m_untilTime = nullptr;
    CCalendarPicker* m_jSingle = nullptr;
    CCalendarPicker* m_jFrom = nullptr;
    CCalendarPicker* m_jUntil = nullptr;
    // Stored values of the Gregorian pickers: from date, single date,
    // until date, from time, until time.
    std::array<ui::DateTime, 5> m_stored{};
};
