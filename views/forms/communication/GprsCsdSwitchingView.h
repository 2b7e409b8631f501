#pragma once
// The modem commands between packet data and a data call: the command to
// CSD, and the way back by a reset or by a command. Line ends are typed as
// the marks the Insert buttons put in.
#include "views/framework/Res2ndGenView.h"

class GprsCsdSwitchingModel;

class GprsCsdSwitchingView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27895;
    static constexpr int kToCsdId = 26469;
    static constexpr int kInsertToCsdId = 26518;
    static constexpr int kWithResetId = 26477;
    static constexpr int kWithCommandId = 26478;
    static constexpr int kToGprsId = 26473;
    static constexpr int kInsertToGprsId = 26519;

    GprsCsdSwitchingView(GprsCsdSwitchingModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void followReturnMode();
    void insertLineEnd(int editId);

    bool m_enabled = true;
};
