/*
 * Declares a sub-dialog with a fixed template whose state goes in through setValueText and comes
 * out through getValueText. The model handed over with setModel stays null until then, and user
 * edits arrive in onNotify. The protocol list is wrapped in a member object, while two strings are
 * kept beside the controls.
 */
#pragma once
// The feature set of a Kelban meter, exchanged with the configuration view
// as twelve letter-flag fields.
#include "ui/Painter.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"
#include "views/framework/SubDlgView.h"

class ConfigurationTAVModel;

class CFF_KELBAN : public SubDlgView {
public:
    static constexpr int kTemplateId = 25625;
    static constexpr int kProtocolsId = 25457;
    static constexpr int kLoadProfileId = 26066;
    static constexpr int kFraudId = 25963;
    static constexpr int kPowerFactorId = 25983;
    static constexpr int kFrontCoverId = 26218;
    static constexpr int kTerminalCoverId = 26314;
    static constexpr int kDemandId = 25962;
    static constexpr int kBuzzerId = 26047;
    static constexpr int kQualityId = 25964;
    static constexpr int kAlertLedId = 26057;
    static constexpr int kConfigurationIdId = 25980;
    static constexpr int kMeterTypeId = 25981;

    CFF_KELBAN();
    static void registerTemplate();

    // Stores the pointer and does nothing else, so no control changes until another call uses the
    // model.
    void setModel(ConfigurationTAVModel* model) { m_model = model; }

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

    GroupComboBox& protocols() { return m_protocols; }

private:
    // Terminal-cover detection came with Q03.
    bool hasTerminalCover() const;

    ConfigurationTAVModel* m_model = nullptr;
    // Mutable so that const methods such as getValueText may call the list's non-const methods.
    mutable GroupComboBox m_protocols{false, true};
    ui::Font m_meterTypeFont = ConfigurationBaseView::meterTypeFont();
    CString m_configurationId;
    CString m_meterType;
};
