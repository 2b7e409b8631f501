#pragma once
// Which quantity a coincidental demand register captures, the register it
// is coincidental to, and the rate.
#include "views/controls/StatusComboBox.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class CoincidentalDemandRegisterModel;

class CoincidentalDemandRegisterView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27890;
    static constexpr int kCaptureId = 26455;
    static constexpr int kCoincidentalId = 26453;
    static constexpr int kRateId = 26461;
    static constexpr int kRateLabelId = 26462;
    static constexpr int kCdmBoxId = 26454;
    static constexpr int kCcmBoxId = 26456;
    static constexpr int kListsBoxId = 26794;

    CoincidentalDemandRegisterView(CoincidentalDemandRegisterModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    RefComboBox& getCoincidental() { return m_coincidental; }
    RefComboBox& getCapture() { return m_capture; }
    RateComboBox& getRate() { return m_rate; }
    GeneralEditID& getCdmEditor() { return m_cdmEditor; }
    GeneralEditID& getCcmEditor() { return m_ccmEditor; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void fillRates();

    mutable RefComboBox m_capture;
    mutable RefComboBox m_coincidental;
    mutable RateComboBox m_rate;
    GeneralEditID m_cdmEditor;
    GeneralEditID m_ccmEditor;
};
