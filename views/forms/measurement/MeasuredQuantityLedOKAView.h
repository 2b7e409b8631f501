#pragma once
// The quantity behind an Oka meter's test LED: whether the LED follows
// channel ME1 or the combined channels ME1 and ME2; the registration,
// phases and reverse stop it takes from them are only shown.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class MeasuredQuantityLedOKAModel;

class MeasuredQuantityLedOKAView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25594;
    static constexpr int kChannelId = 25887;
    static constexpr int kCombinedId = 25888;
    static constexpr int kFrameId = 25746;
    static constexpr int kRegistrationId = 25804;
    static constexpr int kPhasesId = 25805;
    static constexpr int kReverseStopId = 25806;

    MeasuredQuantityLedOKAView(MeasuredQuantityLedOKAModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    GroupComboBox& getRegistration() { return m_registration; }
    GroupComboBox& getPhases() { return m_phases; }
    GroupComboBox& getReverseStop() { return m_reverseStop; }
    // -1 while no button is checked.
    int getSource() const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void updateReverseStopGroup();

    mutable GroupComboBox m_registration {true, false};
    mutable GroupComboBox m_phases {true, false};
    mutable GroupComboBox m_reverseStop {true, false};
};
