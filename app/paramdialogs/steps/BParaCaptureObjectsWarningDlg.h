#pragma once
// Before the write of all parameters: the profiles and logs whose capture
// definition is about to change, which the meter will reset. Without any,
// the step confirms itself unseen.
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "platform/CString.h"
#include "views/controls/ScrollEdit.h"

class BParaCaptureObjectsWarningDlg : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15814;
    static constexpr int kListId = 16129;

    BParaCaptureObjectsWarningDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                                  WORD accessLevelMask);

    // The names of the profiles and logs whose capture definition changes,
    // in the order found.
    static std::vector<CString> findChanged(DeviceDescription* device);

    int doModal() override;
    bool onInitDialog() override;
    void onOK() override;

private:
    CString m_text;
    CScrollEdit m_list;
};
