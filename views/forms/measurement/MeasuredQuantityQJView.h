#pragma once
// One measured quantity of a QJ-family meter: processing, quantity,
// phases and, with STOM, its MV number; below it the identification texts
// of the energy total and, with demand, of the average demand registers
// it feeds. A new processing puts the quantity to that processing's first
// choice.
#include <array>

#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class MeasuredQuantityQJModel;

class MeasuredQuantityQJView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25599;
    static constexpr int kFrameId = 25233;
    static constexpr int kProcessingId = 25609;
    static constexpr int kQuantityId = 25610;
    static constexpr int kPhasesId = 25611;
    static constexpr int kMvFrameId = 26092;
    static constexpr int kMvNumberId = 26093;
    static constexpr int kMvRangeId = 26096;
    static constexpr int kEnergyTextId = 25612;
    static constexpr int kCurrentDemandTextId = 26154;
    static constexpr int kLastDemandTextId = 26155;

    MeasuredQuantityQJView(MeasuredQuantityQJModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    GroupComboBox& getProcessing() { return m_processing; }
    GroupComboBox& getQuantity() { return m_quantity; }
    GroupComboBox& getPhases() { return m_phases; }
    StatusEdit& getMvNumber() { return m_mvNumber; }
    // 0 the energy total, 1 and 2 the current and last average demand.
    GeneralEditID& getIdEditor(size_t i) { return m_idEditors[i]; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    MeasuredQuantityQJModel* qjModel() const;
    bool typeIs(const char* type) const;
    void regroup();
    void onProcessingChanged();

    mutable GroupComboBox m_processing {true, false};
    mutable GroupComboBox m_quantity {true, false};
    mutable GroupComboBox m_phases {true, false};
    mutable StatusEdit m_mvNumber {false};
    std::array<GeneralEditID, 3> m_idEditors;
    CString m_lastProcessing;
};
