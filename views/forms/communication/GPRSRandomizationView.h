#pragma once
// The largest random offset, in seconds, by which the unit delays its GPRS
// connection so that many meters do not call at once.
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class GPRSRandomizationModel;

class GPRSRandomizationView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27931;
    static constexpr int kOffsetId = 26719;

    GPRSRandomizationView(GPRSRandomizationModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    StatusEdit& getOffset() { return m_offset; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    mutable StatusEdit m_offset {false};
};
