#pragma once
// The resolution of the energy display, chosen among the patterns the
// meter's power class allows, with a preview of the display, the losses
// resolution one place finer and the digit rate at the meter's power.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class DisplayResolutionModel;

class DisplayResolutionView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25600;
    static constexpr int kResolutionId = 25618;
    static constexpr int kPowerId = 25616;
    static constexpr int kPreviewId = 25620;
    static constexpr int kUnitId = 25621;
    static constexpr int kLossesId = 25624;
    static constexpr int kRateId = 25622;
    static constexpr unsigned kScalerQuestionId = 27761;

    DisplayResolutionView(DisplayResolutionModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    GroupComboBox& getResolution() { return m_resolution; }

    // The display, losses and unit texts of a pattern such as
    // "00000.000 kWh"; empty for an empty pattern.
    struct Preview {
        CString display;
        CString losses;
        CString unit;
        int places = 0;
        double factor = 1;
    };
    static Preview previewOf(const CString& pattern);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    DisplayResolutionModel* resolutionModel() const;
    int resolutionClass() const;
    // Writes the unit to the model only when the user chose the pattern.
    void updatePreview(bool chosen);
    void onResolutionChosen();

    mutable GroupComboBox m_resolution {false, false};
};
