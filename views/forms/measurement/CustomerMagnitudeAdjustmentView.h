#pragma once
// The customer magnitude adjustment in percent, typed or stepped with an
// up-down control, stored as hundredths of a percent. Meters of the fine
// current range step by 0.01 % up to 0.1 %, the others by 0.02 % up to
// 0.3 %; a value typed beyond the limit, or finer than hundredths of a
// percent, is refused beside the field.
#include <memory>

#include "views/controls/NumberField.h"
#include "views/framework/Res2ndGenView.h"

namespace ui {
class SpinButton;
}

class CustomerMagnitudeAdjustmentModel;

class CustomerMagnitudeAdjustmentView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25611;
    static constexpr int kValueId = 1092;
    static constexpr int kStepsId = 25876;
    static constexpr int kSpinId = 1091;
    static constexpr int kValueNoteId = 30596;

    CustomerMagnitudeAdjustmentView(CustomerMagnitudeAdjustmentModel* model, ui::Window* parent);
    ~CustomerMagnitudeAdjustmentView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    void notifyValueChanged() override;
    bool onCommand(int id, ui::CommandSource source) override;

    ui::SpinButton& spin() { return *m_spin; }
    bool isFineStep() const { return m_fine; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void applyAdjustment();
    void onStepsChanged();
    void writeSteps(int steps);
    // What the program puts into the field, the adjustment held.
    void showValue(const CString& text);

    std::unique_ptr<ui::SpinButton> m_spin;
    bool m_fine = false;
    float m_step = 0.02F;
    float m_limit = 0.3F;
    NumberField m_valueField{kValueNoteId, -0.3, 0.3, 2};
    // While the form writes the steps itself, their change is no user's.
    bool m_writingSteps = false;
};
