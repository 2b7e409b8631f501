#pragma once
// An hour counter: the measured quantity it counts, the control signal
// that runs it and its rate, with the counter's identification text. The
// lists only show the counter's definition; the total counter also offers
// rate 0.
#include "views/controls/StatusComboBox.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class CurrentHourModel;

class CurrentHourView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25618;
    static constexpr int kFrameId = 26795;
    static constexpr int kQuantityId = 25458;
    static constexpr int kSignalId = 25457;
    static constexpr int kRateId = 25891;
    static constexpr int kIdTextId = 25893;

    CurrentHourView(CurrentHourModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    RefComboBox& getQuantity() { return m_quantity; }
    RefComboBox& getSignal() { return m_signal; }
    RateComboBox& getRate() { return m_rate; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    CurrentHourModel* hourModel() const;
    void fillRates();

    mutable RefComboBox m_quantity;
    mutable RefComboBox m_signal;
    mutable RateComboBox m_rate;
    GeneralEditID m_idEditor;
};
