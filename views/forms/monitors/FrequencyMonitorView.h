#pragma once
// The form of the frequency monitor: the nominal frequency, the upper and
// lower limits in hertz with one decimal, and the activation delay.
#include "views/controls/NumberField.h"
#include "views/controls/ParsedEdit.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class FrequencyMonitorModel;

class FrequencyMonitorView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25562;
    static constexpr int kNominalId = 25567;
    static constexpr int kUpperId = 25571;
    static constexpr int kLowerId = 25572;
    static constexpr int kDelayId = 25570;
    // Digits, one point and one minus sign.
    static constexpr int kSignedRealMode = 31;
    // The notes beside a refused upper and lower limit.
    static constexpr int kUpperNoteId = 30360;
    static constexpr int kLowerNoteId = 30361;

    FrequencyMonitorView(FrequencyMonitorModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    StatusEdit& getDelayEdit() { return m_delay; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // The typed limit while the text is one the form sends, else the one held.
    double limitOf(int id, double held) const;
    void leaveLimit(int id);

    mutable StatusEdit m_delay{false};
    CMWParsedEdit m_upperEdit;
    CMWParsedEdit m_lowerEdit;
    double m_upper = 0;
    double m_lower = 0;
    NumberField m_upperField;
    NumberField m_lowerField;
};
