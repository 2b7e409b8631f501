#pragma once
// One of the modem's predefined settings, and the loading of the ASL or ETM
// modem defaults into the meter data where the modem takes them.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class PredefinedModemSettingsModel;

class PredefinedModemSettingsView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27927;
    static constexpr int kSettingId = 26712;
    static constexpr int kLoadAslId = 26713;
    static constexpr int kLoadEtmId = 26714;
    static constexpr int kAslLabelId = 26715;
    static constexpr int kEtmLabelId = 26716;

    PredefinedModemSettingsView(PredefinedModemSettingsModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    GroupComboBox& getSetting() { return m_setting; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void load(int code, const char* file);

    mutable GroupComboBox m_setting {false, false};
    int m_loaded = -1;
};
