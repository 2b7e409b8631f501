#pragma once
// The sub-groups of one sub-group of "Send to Meter", taken over on OK.
#include "ui/Dialog.h"

class FP_GroupElement;

class SendToMeterOptDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 5055;
    static constexpr int kFirstBoxId = 5200;
    static constexpr int kBoxCount = 16;

    SendToMeterOptDlg(FP_GroupElement* element, ui::Window* parent);

    bool onInitDialog() override;
    void onOK() override;

private:
    FP_GroupElement* m_element;
};
