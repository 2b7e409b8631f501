#pragma once
// The form of one display format: how many digits a group of registers
// shows, how many follow the point and the main scaler, with a preview of
// the digit pattern in the LCD face, the unit, the scale factor and the
// maximum primary power for orientation.
#include "ui/Controls.h"
#include "views/framework/Res2ndGenView.h"

class DD_Helper;
class DisplayFormatModel;

class DisplayFormatView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25380;
    static constexpr int kScalerLabelId = 25724;
    static constexpr int kScalerId = 25457;
    static constexpr int kPowerLabelId = 25387;
    static constexpr int kPowerId = 25391;
    static constexpr int kDigitsFrameId = 25385;
    static constexpr int kDigitsLabelId = 25383;
    static constexpr int kDigitsId = 25390;
    static constexpr int kPlacesLabelId = 25381;
    static constexpr int kPlacesId = 25384;
    static constexpr int kPreviewFrameId = 25725;
    static constexpr int kPreviewId = 25386;
    static constexpr int kUnitId = 25388;
    static constexpr int kFactorId = 25389;
    static constexpr int kWarningId = 26812;
    // "Scale Factor x %i", and the question before the scaler changes.
    static constexpr unsigned kFactorTextId = 27738;
    static constexpr unsigned kScalerQuestionId = 27761;

    DisplayFormatView(DisplayFormatModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    void exchangeData(bool save) override;

    ui::ComboBox& getDigits() { return m_digits; }
    ui::ComboBox& getPlaces() { return m_places; }
    ui::ComboBox& getScaler() { return m_scaler; }
    ui::Window* item(int id) const { return contentControl(id); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    DisplayFormatModel* formatModel() const;
    const DD_Helper* helper() const { return getDeviceDescriptionHelper(); }
    bool isFamilyI() const;
    bool typeIs(const char* keyword) const;
    void updateLabels();
    void fillLists();
    // Selects the three fields by exact text; false without three fields.
    bool selectFields(const CString& text);
    void applyScalerState();
    void layoutScalerRow();
    void applyWarningRule();

    void onDigitsChanged();
    void onScalerChanged();

    ui::ComboBox m_digits;
    ui::ComboBox m_places;
    ui::ComboBox m_scaler;
    // The scaler lock of the list filling and the last enable; both decide
    // the scaler box together.
    bool m_scalerLocked = false;
    bool m_enabled = true;
};
