#pragma once
// The instrument-transformer error correction: the magnitude and phase
// errors of the current transformers at 20, 50 and 100 % of the nominal
// current and of the voltage transformers per phase, each cell a value in
// whole steps with its spin button; from them the form derives the new
// magnitude and phase corrections, unless the user types those directly.
// The corrections in force are shown beside them.
#include <array>
#include <memory>

#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

namespace ui {
class SpinButton;
}

class CTVTErrorCorrectionModel;

class CTVTErrorCorrectionView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27813;
    static constexpr int kDirectEntryId = 25063;
    static constexpr int kCurrentUnitId = 1067;
    static constexpr int kVoltageUnitId = 1090;
    static constexpr int kCellCount = 24;

    // One error cell: the value shown, the hidden position, the spin.
    struct Cell {
        int edit;
        int buddy;
        int spin;
    };
    // Magnitude block, then phase block; per block the rows L1 to L3, per
    // row 20 %, 50 %, 100 % of the nominal current and the voltage.
    static constexpr std::array<Cell, kCellCount> kCells = {{
        {25856, 25826, 1002}, {25857, 25593, 1003}, {25858, 25594, 1006}, {25859, 1047, 1046},
        {25860, 25827, 1015}, {25861, 25828, 1017}, {25862, 25829, 1019}, {25863, 1054, 1053},
        {25864, 1022, 1021},  {25865, 1024, 1023},  {25866, 1026, 1025},  {25867, 1060, 1059},
        {25868, 1066, 1065},  {25869, 1069, 1068},  {25870, 1071, 1070},  {25871, 1085, 1084},
        {25872, 1073, 1072},  {25873, 1075, 1074},  {25874, 1077, 1076},  {25875, 1087, 1086},
        {25876, 1079, 1078},  {25877, 1081, 1080},  {25878, 1083, 1082},  {25879, 1089, 1088},
    }};
    // New MC1-MC3, PC1-PC3, then the same in force.
    static constexpr std::array<int, 6> kNewIds = {1108, 1117, 1119, 1123, 1125, 1127};
    static constexpr std::array<int, 6> kInForceIds = {1134, 1135, 1136, 1137, 1138, 1139};
    static constexpr std::array<int, 3> kCurrentUnitLabels = {25850, 25849, 25848};
    static constexpr std::array<int, 3> kVoltageUnitLabels = {25851, 25852, 25853};

    CTVTErrorCorrectionView(CTVTErrorCorrectionModel* model, ui::Window* parent);
    ~CTVTErrorCorrectionView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    // Only while the form is not loading itself.
    void notifyValueChanged() override;

    ui::Edit& cell(int index) const;
    ui::SpinButton& spin(int index) const;
    StatusEdit& newValue(int index) { return m_newValues[static_cast<size_t>(index)]; }
    GroupComboBox& currentUnit() { return m_currentUnit; }
    GroupComboBox& voltageUnit() { return m_voltageUnit; }

    // The phase factors of a unit (0 mrad, 1 %, 2 degrees).
    static double phaseFactor(int unit);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    struct Limits {
        double limit;
        double step;
    };
    static bool isPhase(int index) { return index >= 12; }
    static bool isVoltage(int index) { return index % 4 == 3; }
    Limits limitsOf(int index) const;
    bool isDirectEntry() const;
    void setGridEditable(bool editable);
    void setNewValuesEditable(bool editable);
    void setSpinRanges();
    void showUnitLabels();
    void onErrorKillFocus(int index);
    void onPositionChanged(int index);
    void onUnitChanged(bool voltage);
    void onDirectEntryClicked();
    void computeNewCorrection();
    double cellValue(int index, bool& filled) const;

    std::array<std::unique_ptr<ui::SpinButton>, kCellCount> m_spins;
    mutable std::array<StatusEdit, 6> m_newValues {StatusEdit {false}, StatusEdit {false}, StatusEdit {false},
                                                  StatusEdit {false}, StatusEdit {false}, StatusEdit {false}};
    mutable GroupComboBox m_currentUnit {true, false};
    mutable GroupComboBox m_voltageUnit {true, false};
    int m_currentUnitValue = 1;
    int m_voltageUnitValue = 1;
    bool m_ready = true;
    bool m_emptyEntry = false;
    bool m_suppressEcho = false;
    // While a left cell writes its position, that write sends nothing: the
    // cell sends once.
    bool m_inKillFocus = false;
};
