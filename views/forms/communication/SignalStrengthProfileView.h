#pragma once
// How often the unit records the radio signal strength; the number of
// entries it keeps is shown and passed back as it came.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class SignalStrengthProfileModel;

class SignalStrengthProfileView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27929;
    static constexpr int kPeriodId = 26566;
    static constexpr int kEntriesId = 26718;

    SignalStrengthProfileView(SignalStrengthProfileModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    GroupComboBox& getPeriod() { return m_period; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    mutable GroupComboBox m_period {false, false};
};
