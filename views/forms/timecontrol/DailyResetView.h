#pragma once
// When the daily snapshot is taken: at midnight or at a full hour of the
// day. The value text is the hour, 0 for midnight.
#include "views/framework/Res2ndGenView.h"

class DailyResetModel;

class DailyResetView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27848;
    static constexpr int kMidnightId = 26182;
    static constexpr int kAtHourId = 25092;
    static constexpr int kHourId = 25457;

    DailyResetView(DailyResetModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override {}
    void enableControls(bool enable) override;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    ui::ComboBox* hourList() const;
    void enableHourList();

    // The model's text of the last refresh.
    CString m_received;
    bool m_enabled = false;
};
