#pragma once
// The pulse output of a transmitting contact: the measured quantity, the
// output pulse value, and the constant, frequency and pulse length the model
// derives from them.
#include "views/editors/PulseValueSubDlg.h"

class TRM_OTP_PO_QJ : public PulseValueSubDlg {
public:
    static constexpr int kTemplateId = 25574;
    static constexpr int kQuantityId = 25673;
    static constexpr int kFrequencyId = 25676;
    static constexpr int kPulseLengthId = 25677;
    static constexpr Ids kIds{kQuantityId, 25674, 25671, 25838, 25675, 25670, 25672, 25089, 25836, 25837};

    TRM_OTP_PO_QJ();

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    void refreshHook() override;
    void onOK() override;

protected:
    bool showsModelValues() const override;
    int hiddenForSpecialProcessing() const override { return kIds.minimum; }
    void afterInverseLeft() override { refreshHook(); }

private:
    int m_pulseLength = 0;
};
