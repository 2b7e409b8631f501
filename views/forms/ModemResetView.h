#pragma once
// When the modem is reset: every so many hours (at most 24) or at the
// start time; the third field tells whether the meter offers the start
// time. Its dialog is shared with the reset start time and holds none of
// these controls, so the form makes its own over it. Hours typed beyond
// the range are refused beside their field, which shows the hours again.
#include <memory>

#include "ui/Controls.h"
#include "views/controls/NumberField.h"
#include "views/framework/Res2ndGenView.h"

class ModemResetView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27860;
    static constexpr int kEveryId = 26276;
    static constexpr int kStartTimeId = 26277;
    static constexpr int kHoursId = 26278;
    static constexpr int kHoursLabelId = 26280;
    static constexpr unsigned kMaxHours = 24;

    static constexpr int kNoteId = 30343;

    ModemResetView(Res2ndGenModel* model, ui::Window* parent);
    ~ModemResetView() override;

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void makeControls();
    // The hours last taken: the model's, or a number of the range typed.
    unsigned hoursShown() const;
    void enableHours();
    int radioIndex() const { return isChecked(kStartTimeId) ? 1 : 0; }

    std::unique_ptr<ui::Button> m_every;
    std::unique_ptr<ui::Button> m_startTime;
    std::unique_ptr<ui::Edit> m_hours;
    std::unique_ptr<ui::Static> m_hoursLabel;
    int m_third = 0;
    bool m_enabled = false;
    bool m_writingHours = false;
    NumberField m_hoursField{kNoteId, numberEntry::Range::ofKind(4, false).narrowedTo(0, kMaxHours)};
};
