#pragma once
// The form of the voltage monitor: the nominal voltage, the over- and
// undervoltage thresholds as percentages of it (shown also in volts, and on
// meters with primary values on the primary side), the activation delay
// and where the events are registered. UNBALANCED has one threshold, ABT
// fixed ones.
#include <array>

#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class VoltageMonitorModel;

class VoltageMonitorView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25284;
    static constexpr int kGroupBoxId = 25288;
    static constexpr int kSecondaryHeadId = 26652;
    static constexpr int kPrimaryHeadId = 26653;
    static constexpr int kNominalId = 25291;
    static constexpr int kMarkerId = 25647;
    static constexpr int kMarkerPictureId = 25648;
    static constexpr int kNominalPrimaryId = 26661;
    static constexpr int kNominalPrimaryUnitId = 26659;
    static constexpr int kOverLabelId = 25295;
    static constexpr int kOverId = 25296;
    static constexpr int kOverVoltsId = 25298;
    static constexpr int kOverVoltsUnitId = 25299;
    static constexpr int kOverPrimaryId = 26662;
    static constexpr int kOverPrimaryUnitId = 26656;
    static constexpr int kUnderLabelId = 25303;
    static constexpr int kUnderId = 25304;
    static constexpr int kUnderPercentUnitId = 25305;
    static constexpr int kUnderVoltsId = 25306;
    static constexpr int kUnderVoltsUnitId = 25307;
    static constexpr int kUnderPrimaryId = 26663;
    static constexpr int kUnderPrimaryUnitId = 26657;
    static constexpr int kDelayLabelId = 25285;
    static constexpr int kDelayId = 25286;
    static constexpr int kDelayUnitId = 25287;
    static constexpr int kLogLabelId = 26094;
    static constexpr int kLogId = 26095;
    static constexpr int kEditorIds[6] = {25292, 25293, 25294, 25300, 25301, 25302};
    static constexpr unsigned kThresholdTextId = 27845;

    VoltageMonitorView(VoltageMonitorModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    PrecentComboBox& getOverBox() { return m_over; }
    PrecentComboBox& getUnderBox() { return m_under; }
    StatusEdit& getDelayEdit() { return m_delay; }
    // Over L1..L3, then under L1..L3.
    GeneralEditID& getCounterEditor(size_t i) { return m_editors[i]; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    const VoltageMonitorModel* voltageModel() const;
    bool isUnbalanced() const;
    bool isAbt() const;
    bool isLineToLine() const;

    mutable PrecentComboBox m_over;
    mutable PrecentComboBox m_under;
    mutable StatusEdit m_delay{false};
    CString m_nominal;
    CString m_passed;
    int m_base = 230;
    std::array<GeneralEditID, 6> m_editors;
};
