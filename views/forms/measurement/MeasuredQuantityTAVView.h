#pragma once
// One measuring channel of a Tav meter: processing, quadrants, phases and
// reverse stop, each list offering what the others allow, with the
// identification texts of the channel's registers. A channel the meter
// fixes shows its definition without letting it change.
#include <array>

#include "views/controls/StatusComboBox.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class MeasuredQuantityTAVModel;

class MeasuredQuantityTAVView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25620;
    static constexpr int kFrameId = 26072;
    static constexpr int kProcessingId = 25895;
    static constexpr int kQuadrantsLabelId = 26070;
    static constexpr int kQuadrantsId = 25896;
    static constexpr int kPhasesLabelId = 26071;
    static constexpr int kPhasesId = 25897;
    static constexpr int kReverseStopLabelId = 25974;
    static constexpr int kReverseStopId = 25457;
    static constexpr int kEnergyTextId = 25898;
    static constexpr int kCurrentDemandTextId = 25899;
    static constexpr int kLastDemandTextId = 25900;

    MeasuredQuantityTAVView(MeasuredQuantityTAVModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    // Sends the value, and once more when the regrouped lists picked other
    // entries than the model holds.
    void notifyValueChanged() override;

    GroupComboBox& getProcessing() { return m_processing; }
    GroupComboBox& getQuadrants() { return m_quadrants; }
    GroupComboBox& getPhases() { return m_phases; }
    GroupComboBox& getReverseStop() { return m_reverseStop; }
    GeneralEditID& getIdEditor(size_t i) { return m_idEditors[i]; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    MeasuredQuantityTAVModel* tavModel() const;
    void updateGroups();
    // The current input of an Ampere-hour channel (fourth parameter).
    bool hasCurrentInput() const { return !m_objects[3].IsEmpty(); }

    mutable GroupComboBox m_processing {true, false};
    mutable GroupComboBox m_quadrants {true, false};
    mutable GroupComboBox m_phases {true, false};
    mutable GroupComboBox m_reverseStop {true, false};
    std::array<GeneralEditID, 3> m_idEditors;
    std::array<CString, 4> m_objects;
    bool m_variantT = false;
};
