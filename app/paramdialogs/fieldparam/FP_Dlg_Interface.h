#pragma once
// The owner of one "Send to Meter" choice: the group tree of the meter
// type, the dialog over it, and what OK and "Configuration" ask before
// the selection is taken (nothing here; GroupFieldParam_Dlg checks the
// meter's configuration ID).
#include <memory>

#include "lpmconvertercat/framework/FP_Group.h"
#include "platform/CString.h"

class GeneralFileInfo;
class SendToMeterDlg;

class FP_Dlg_Interface {
public:
    // The key of the element whose children are the configuration sub-groups.
    static constexpr const char* kConfigurationKey = "CF";

    FP_Dlg_Interface(const CString& configurationId, int accessLevel);
    virtual ~FP_Dlg_Interface();
    FP_Dlg_Interface(const FP_Dlg_Interface&) = delete;
    FP_Dlg_Interface& operator=(const FP_Dlg_Interface&) = delete;

    virtual bool showConfiguration() { return true; }
    virtual bool confirmSend() { return true; }

    // Reads the tree and restores the last stored selection.
    bool load(GeneralFileInfo* file);
    // The dialog's result; OK stores the selection.
    int showDialog();
    CString getSelectedKeys() const { return m_group.getSelectedKeys(); }
    const CString& getConfigurationId() const { return m_configurationId; }
    int getAccessLevel() const { return m_accessLevel; }
    FP_GroupElement* getConfigurationElement() const;
    // A configuration sub-group stays selected only while a selected
    // element requires it.
    void dropUnrequiredConfiguration();

    FP_Group& getGroup() { return m_group; }
    SendToMeterDlg& getDialog() { return *m_dialog; }

private:
    std::unique_ptr<SendToMeterDlg> m_dialog;
    FP_Group m_group;
    CString m_configurationId;
    int m_accessLevel;
};
