#pragma once
// The highest-maximum-demand event: the measured quantity, the monitored
// register (the last average demand), an optional window of 1 to 4 hours
// and the log, which is shown only. The meter names the quantity's demand
// object (CAD..), the list offers the quantity (MQT..).
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/StatusEdit.h"
#include "views/editors/MonitorEventEditor.h"

class GMM_HighestMaxDemand : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 27844;
    static constexpr int kQuantityId = 25457;
    static constexpr int kRegisterId = 26235;
    static constexpr int kWindowCheckId = 26220;
    static constexpr int kWindowId = 26174;
    static constexpr int kLogId = 26173;

    GMM_HighestMaxDemand();

    using MonitorEventEditor::setModel;
    void setModel(GeneralMonitorModel* model, DD_Helper* queries);

    void setValueText(const CString& text) override;
    CString getValueText() const override;
    bool isValid() const override;
    CString tooltipText(int controlId) const override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

    const RangeSpec& getWindowRange() const { return m_windowRange; }
    RefComboBox& getQuantityList() { return m_quantity; }

protected:
    void enableInputs(bool on) override;

private:
    void applyWindowState();

    DD_Helper* m_queries = nullptr;
    mutable RefComboBox m_quantity;
    mutable GroupComboBox m_register{false, false};
    mutable StatusEdit m_window{false};
    RangeSpec m_windowRange{"INT=0;4"};
    GroupSpec m_registers{"2~3", "1~0~0|1"};
    bool m_withWindow = false;
};
