#pragma once
// The form of one external pulse input: what it counts (medium,
// quadrants, phases, channel), its pulse constant with unit and the
// logical name of the register it counts into.
#include <memory>
#include <vector>

#include "views/controls/NumberField.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class ExternalInputModel;

class ExternalInputView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25241;
    static constexpr int kMediumId = 25247;
    static constexpr int kQuadrantsId = 25254;
    static constexpr int kPhasesId = 25249;
    static constexpr int kChannelId = 25243;
    static constexpr int kChannelLabelId = 25782;
    static constexpr int kConstantId = 25251;
    static constexpr int kUnitId = 25252;
    static constexpr int kFirstByteId = 25458; // A to F: 25458 to 25463
    static constexpr int kLogicalNameGroupId = 26796;
    static constexpr int kTooSmallId = 26813;
    static constexpr int kScaleTextId = 25242;
    static constexpr int kIdPlaceholderId = 25244;
    static constexpr int kSettingsGroupId = 25245;
    static constexpr int kPulsesMedium = 6;
    // The notes beside a refused constant and a refused byte.
    static constexpr int kConstantNoteId = 30351;
    static constexpr int kByteNoteId = 30352;

    ExternalInputView(ExternalInputModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    void onMediumChanged();
    bool checkPulseInputConstant() const;
    bool isConstantValid() const;
    // Before B40 the meter keeps a constant in 16 significant bits; a
    // constant of 0 or below has no such form and stays as it is.
    static double roundTo16Bits(double value);

    StatusEdit& constantEdit() { return m_constant; }
    GroupComboBox& mediumBox() { return m_medium; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    CString formattedConstant() const;
    void showConstant(const CString& text) const;

    mutable GroupComboBox m_medium{false, false};
    mutable GroupComboBox m_quadrants{false, false};
    mutable GroupComboBox m_phases{false, false};
    mutable GroupComboBox m_channel{false, false};
    mutable GroupComboBox m_unit{false, false};
    mutable StatusEdit m_constant{false};
    // A constant is a real number of 0 or more that a float holds; the
    // meter's minimum is told beside it, not refused.
    mutable NumberField m_constantField;
    // Bytes B to F of the logical name.
    std::vector<std::unique_ptr<NumberField>> m_byteFields;
    GeneralEditID m_id;
    ExternalInputModel* m_input = nullptr;
    int m_scaleFactor = 0;
    int m_displayScaleFactor = 0;
};
