#pragma once
// The configuration IDs of the tree, of the meter and of what the
// selection would write, with the differing characters marked, and the
// configuration sub-groups to choose.
#include "platform/CString.h"
#include "ui/Dialog.h"

class FP_GroupElement;
class GroupFieldParam_Dlg;

class MeterConfigCheckDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 15780;
    static constexpr int kTreeIdEdit = 15777;
    static constexpr int kDeviceIdEdit = 15778;
    static constexpr int kNewIdEdit = 15779;
    static constexpr int kMarkerEdit = 15780;
    static constexpr int kFirstBoxId = 15781;
    static constexpr int kBoxCount = 16;
    static constexpr int kIndicatorId = 15801;
    static constexpr int kCheckAgainId = 3;
    static constexpr int kUnchangedBitmap = 15780;
    static constexpr int kChangedBitmap = 15781;

    MeterConfigCheckDlg(GroupFieldParam_Dlg* owner, FP_GroupElement* configuration, ui::Window* parent);

    bool getLastResult() const { return m_result; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    void showData();
    void takeData();
    void showIndicator();

    GroupFieldParam_Dlg* m_owner;
    FP_GroupElement* m_configuration;
    bool m_result = true;
    CString m_treeId;
    CString m_deviceId;
    CString m_newId;
    CString m_marker;
};
