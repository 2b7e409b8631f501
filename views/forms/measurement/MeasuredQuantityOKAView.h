#pragma once
// One measuring channel of an Oka meter: processing, registration, phases
// and reverse stop, with the identification texts of the channel's energy
// total and, with demand, of its current average demand. Only the
// registration and the reverse stop are the user's to choose.
#include <memory>

#include "views/controls/StatusComboBox.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class MeasuredQuantityOKAModel;

class MeasuredQuantityOKAView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25577;
    static constexpr int kFrameId = 25746;
    static constexpr int kProcessingLabelId = 25747;
    static constexpr int kProcessingId = 25750;
    static constexpr int kRegistrationLabelId = 25748;
    static constexpr int kRegistrationId = 25680;
    static constexpr int kPhasesLabelId = 25749;
    static constexpr int kPhasesId = 25751;
    static constexpr int kReverseStopLabelId = 25723;
    static constexpr int kReverseStopId = 25679;
    static constexpr int kEnergyTextId = 25752;
    static constexpr int kDemandTextId = 25753;

    MeasuredQuantityOKAView(MeasuredQuantityOKAModel* model, ui::Window* parent);
    ~MeasuredQuantityOKAView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    GroupComboBox& getProcessing() { return m_processing; }
    GroupComboBox& getRegistration() { return m_registration; }
    GroupComboBox& getPhases() { return m_phases; }
    GroupComboBox& getReverseStop() { return m_reverseStop; }
    GeneralEditID& getEnergyEditor() { return m_energyEditor; }
    // Null unless the meter has the channel's demand register.
    GeneralEditID* getDemandEditor() { return m_demandEditor.get(); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    bool isReadOnlyType() const;
    void updateReverseStopGroup();
    // The placeholder goes and what lies below it moves up.
    void collapse(int placeholderId);

    mutable GroupComboBox m_processing {true, false};
    mutable GroupComboBox m_registration {true, false};
    mutable GroupComboBox m_phases {true, false};
    mutable GroupComboBox m_reverseStop {true, false};
    GeneralEditID m_energyEditor;
    std::unique_ptr<GeneralEditID> m_demandEditor;
    bool m_lastEnable = true;
};
