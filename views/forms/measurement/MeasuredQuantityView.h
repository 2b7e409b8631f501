#pragma once
// The form of one measured quantity: what is processed, which quadrants
// are summed and how, on which phases, and how reverse energy stops; below
// it the identification texts of the registers that integrate it. The four choices depend on each other: after every change
// the model tells which entries each box may offer.
#include <array>

#include "views/controls/StatusComboBox.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class MeasuredQuantityModel;

class MeasuredQuantityView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25230;
    static constexpr int kFrameId = 25233;
    static constexpr int kProcessingLabelId = 25235;
    static constexpr int kProcessingId = 25236;
    static constexpr int kQuadrantsLabelId = 25239;
    static constexpr int kQuadrantsId = 25240;
    static constexpr int kPhasesLabelId = 25237;
    static constexpr int kPhasesId = 25238;
    static constexpr int kReverseStopLabelId = 25974;
    static constexpr int kReverseStopId = 25457;
    static constexpr int kEnergyTextId = 25232;
    static constexpr int kCurrentDemandTextId = 25231;
    static constexpr int kLastDemandTextId = 25234;

    MeasuredQuantityView(MeasuredQuantityModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    // Sends the value, and once more when the regrouped boxes picked other
    // entries than the model holds.
    void notifyValueChanged() override;

    GroupComboBox& getProcessing() { return m_processing; }
    GroupComboBox& getQuadrants() { return m_quadrants; }
    GroupComboBox& getPhases() { return m_phases; }
    GroupComboBox& getReverseStop() { return m_reverseStop; }
    // 0 the energy register, 1 and 2 the current and last average demand.
    GeneralEditID& getIdEditor(size_t i) { return m_idEditors[i]; }
    ui::Window* item(int id) const { return contentControl(id); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    MeasuredQuantityModel* quantityModel() const;
    void regroup();

    mutable GroupComboBox m_processing{true, true};
    mutable GroupComboBox m_quadrants{true, true};
    mutable GroupComboBox m_phases{true, true};
    mutable GroupComboBox m_reverseStop{false, true};
    std::array<GeneralEditID, 3> m_idEditors;
    // While the form sends, the model's refresh of it waits: the form
    // regroups itself after each send.
    bool m_sending = false;
};
