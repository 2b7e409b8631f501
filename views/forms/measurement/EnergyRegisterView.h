#pragma once
// The form of one energy register: the measured quantity it integrates,
// how it integrates over time, primary or secondary values, the control
// signal that gates it and its rate number, above the editor of its
// identification texts. Which boxes the user may change follows the kind
// of register and the meter family.
#include "views/controls/StatusComboBox.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class DD_Helper;
class EnergyRegisterModel;

class EnergyRegisterView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25416;
    static constexpr int kFrameId = 25209;
    static constexpr int kQuantityLabelId = 25211;
    static constexpr int kQuantityId = 25212;
    static constexpr int kIntegrationLabelId = 25218;
    static constexpr int kIntegrationId = 25219;
    static constexpr int kPrimaryLabelId = 25214;
    static constexpr int kPrimaryId = 25215;
    static constexpr int kSignalLabelId = 25207;
    static constexpr int kSignalId = 25208;
    static constexpr int kRateLabelId = 25216;
    static constexpr int kRateId = 25217;
    static constexpr int kIdTextId = 25210;

    EnergyRegisterView(EnergyRegisterModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    RefComboBox& getQuantity() { return m_quantity; }
    GroupComboBox& getIntegration() { return m_integration; }
    GroupComboBox& getPrimary() { return m_primary; }
    RefComboBox& getSignal() { return m_signal; }
    RateComboBox& getRate() { return m_rate; }
    GeneralEditID& getIdEditor() { return m_idEditor; }
    ui::Window* item(int id) const { return contentControl(id); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    EnergyRegisterModel* registerModel() const;
    const DD_Helper* helper() const { return getDeviceDescriptionHelper(); }
    bool isFamilyI() const;
    bool isSecondaryLocked() const;
    void refillRates();
    void applyEnablingRule();
    // Hides the family-I rows and closes their gap.
    void collapseRows();

    void onPrimaryChanged();
    void onIntegrationChanged();

    mutable RefComboBox m_quantity;
    mutable GroupComboBox m_integration{false, false};
    mutable GroupComboBox m_primary{false, false};
    mutable RefComboBox m_signal;
    mutable RateComboBox m_rate;
    GeneralEditID m_idEditor;
    bool m_letterT = false;
};
