#pragma once
// A pulse output: the measured quantity and the primary output pulse
// constant, with the weight, frequency and pulse length that follow.
#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/SubDlgView.h"

class TerminalModel;

class TRM_OTP_PO : public SubDlgView {
public:
    static constexpr int kTemplateId = 25405;
    static constexpr int kQuantityId = 25411;
    static constexpr int kConstantId = 25416;
    static constexpr int kConstantUnitId = 25417;
    static constexpr int kMaximumId = 25454;
    static constexpr int kWeightId = 25418;
    static constexpr int kWeightUnitId = 25419;
    static constexpr int kFrequencyId = 25408;
    static constexpr int kPulseLengthId = 25413;
    static constexpr int kConstantLabelId = 25415;
    static constexpr int kWeightLabelId = 25726;
    static constexpr int kConstantTextId = 27779;
    static constexpr int kWeightTextId = 27780;

    TRM_OTP_PO();

    void setModel(TerminalModel* model) { m_model = model; }
    void setup(const CString& reference, DD_Helper* helper);
    int getConstant() const { return m_constant; }

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    void refreshHook() override { updateLabels(); }
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    bool isServiceTree() const;
    void readConstant();
    void updateLabels();

    TerminalModel* m_model = nullptr;
    DD_Helper* m_helper = nullptr;
    RefComboBox m_quantity;
    StatusEdit m_constantEdit{false};
    // 1 to the meter's maximum, once it is known.
    RangeSpec m_constantRange{"INT=1;2147483647"};
    int m_constant = 0;
    int m_pulseLength = 0;
};
