#pragma once
// Which M-Bus channel is the meter's second channel. Only channels of gas,
// heat or water are offered; each entry names its channel's medium.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class SecondChannelMediumModel;

class SecondChannelMediumView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27893;
    static constexpr int kChannelId = 26465;

    SecondChannelMediumView(SecondChannelMediumModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    // The offered channels of the medium letters (one per channel 1-4).
    static CString offeredGroup(const CString& letters);
    GroupComboBox& getChannel() { return m_channel; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    CString itemTexts() const;

    mutable GroupComboBox m_channel {false, false};
    CString m_letters;
};
