#pragma once
// An energy pulse count register: which measured quantity's pulses it
// counts, over which integration period, at which pulse constant, and the
// maximum pulse frequency that constant gives.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class EnergyPulseCountRegisterModel;

class EnergyPulseCountRegisterView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27898;
    static constexpr int kQuantityId = 26484;
    static constexpr int kPeriodId = 26488;
    static constexpr int kConstantId = 26491;
    static constexpr int kUnitId = 26492;
    static constexpr int kFrequencyId = 26493;

    EnergyPulseCountRegisterView(EnergyPulseCountRegisterModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    RefComboBox& getQuantity() { return m_quantity; }
    GroupComboBox& getPeriod() { return m_period; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    EnergyPulseCountRegisterModel* pulseModel() const;
    void updateUnitLabel();

    mutable RefComboBox m_quantity;
    mutable GroupComboBox m_period {true, false};
};
