#pragma once
// The form of one operating-time register (and of the minimum power-factor
// register): the control signal, the rate and, for operating-time
// registers of P/Q/R meters, what resets it. The total register is shown
// but fixed.
#include "views/controls/StatusComboBox.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class OperatingTimeModel;

class OperatingTimeView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25265;
    static constexpr int kGroupBoxId = 25273;
    static constexpr int kSignalId = 25268;
    static constexpr int kIntegrationLabelId = 26067;
    static constexpr int kIntegrationId = 25457;
    static constexpr int kRateLabelId = 25270;
    static constexpr int kRateId = 25272;
    static constexpr int kEditorId = 25269;

    OperatingTimeView(OperatingTimeModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    bool isTotal() const { return m_total; }
    bool isGroupRegister() const { return m_group; }
    bool isMinPowerFactor() const { return m_minPowerFactor; }
    GroupComboBox& getIntegrationBox() { return m_integration; }
    RateComboBox& getRateBox() { return m_rate; }
    GeneralEditID& getIdEditor() { return m_editor; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // Hides the time-integration row and moves the rows below up; a second
    // run finds nothing to move.
    void collapseIntegrationRow();

    mutable RefComboBox m_signal;
    mutable GroupComboBox m_integration{true, false};
    mutable RateComboBox m_rate;
    GeneralEditID m_editor;
    bool m_total = false;
    bool m_group = false;
    bool m_minPowerFactor = false;
};
