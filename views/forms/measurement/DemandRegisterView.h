#pragma once
// The form of one maximum-demand register pair: the measured quantity it
// follows, the control signal that gates it and its rate number; below
// them the two registers' identification texts.
#include "views/controls/StatusComboBox.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class DemandRegisterModel;

class DemandRegisterView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25255;
    static constexpr int kFrameId = 25259;
    static constexpr int kQuantityLabelId = 25261;
    static constexpr int kQuantityId = 25262;
    static constexpr int kSignalLabelId = 25256;
    static constexpr int kSignalId = 25257;
    static constexpr int kRateLabelId = 25263;
    static constexpr int kRateId = 25264;
    static constexpr int kMaximumTextId = 25260;
    static constexpr int kCumulativeTextId = 25258;

    DemandRegisterView(DemandRegisterModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    RefComboBox& getQuantity() { return m_quantity; }
    RefComboBox& getSignal() { return m_signal; }
    RateComboBox& getRate() { return m_rate; }
    GeneralEditID& getMaximumEditor() { return m_maximumEditor; }
    GeneralEditID& getCumulativeEditor() { return m_cumulativeEditor; }
    ui::Window* item(int id) const { return contentControl(id); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void refillRates();

    // Their value queries mark the boxes, so they are asked from const code.
    mutable RefComboBox m_quantity;
    mutable RefComboBox m_signal;
    mutable RateComboBox m_rate;
    GeneralEditID m_maximumEditor;
    GeneralEditID m_cumulativeEditor;
};
