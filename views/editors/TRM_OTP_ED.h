#pragma once
// An output that shows the energy direction: the measured quantity, which
// direction the closed contact means and, with a user configuration, the
// output pulse value.
#include "views/editors/PulseValueSubDlg.h"

class TRM_OTP_ED : public PulseValueSubDlg {
public:
    static constexpr int kTemplateId = 25398;
    static constexpr int kQuantityId = 25403;
    static constexpr int kIndicationId = 25401;
    static constexpr Ids kIds{kQuantityId, 26722, 26723, 26728, 26727, 26730, 26732, 26729, 26726, 26731};

    TRM_OTP_ED();

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

protected:
    CString quantityReference(const CString& reference) const override;
    bool showsModelValues() const override;
    int hiddenForSpecialProcessing() const override { return kIds.inverseUnit; }

private:
    GroupComboBox m_indication{true, false};
};
