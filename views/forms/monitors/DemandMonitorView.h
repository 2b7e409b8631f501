#pragma once
// The form of one demand monitor: the watched demand register and whether
// its current or last average counts, the threshold with its unit prefix,
// the control signal, the rate and, on P/Q/R meters, the log. The view
// names measured quantities (MQT) where the model names demand registers
// (CAD).
#include <utility>

#include "views/controls/NumberField.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class DemandMonitorModel;

class DemandMonitorView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25365;
    static constexpr int kGroupBoxId = 25379;
    static constexpr int kQuantityId = 25370;
    static constexpr int kRegisterId = 25372;
    static constexpr int kThresholdLabelId = 25375;
    static constexpr int kThresholdId = 25376;
    static constexpr int kPrefixId = 25378;
    static constexpr int kSignalId = 25368;
    static constexpr int kRateId = 25374;
    static constexpr int kLogLabelId = 26100;
    static constexpr int kLogId = 26099;
    static constexpr int kCounterEditorId = 25366;
    static constexpr int kThresholdEditorId = 25377;
    static constexpr unsigned kThresholdTextId = 27825;
    // The note beside a refused threshold.
    static constexpr int kThresholdNoteId = 30362;

    DemandMonitorView(DemandMonitorModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    StatusEdit& getThresholdEdit() { return m_threshold; }
    RefComboBox& getQuantityBox() { return m_quantity; }
    GroupComboBox& getPrefixBox() { return m_prefix; }
    int getPlaces() const { return m_places; }
    GeneralEditID& getCounterEditor() { return m_counterEditor; }
    GeneralEditID& getThresholdEditor() { return m_thresholdEditor; }
    double getMaximum() const;
    // Above 0 and below the maximum, in steps of the places.
    std::pair<double, double> getRange() const;
    // The text with n places after the point; more than one point is left.
    static CString normalise(const CString& text, int places);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    const DemandMonitorModel* demandModel() const;
    bool isPrimary() const;
    bool isB40() const;
    void setPlaces(const CString& prefix);
    void choosePrefixGroup();
    // The program's threshold text, normalised to the places, becomes the
    // threshold held and shown, framed by the range; the places and the
    // range of what the user types follow the prefix.
    void holdThreshold(const CString& text);
    // Leaving the threshold: a number of the range and places is taken,
    // anything else refused beside the field, which shows the one held.
    void leaveThreshold();

    mutable RefComboBox m_quantity;
    mutable GroupComboBox m_register{true, false};
    mutable StatusEdit m_threshold{false};
    mutable GroupComboBox m_prefix{true, false};
    mutable RefComboBox m_signal;
    mutable RateComboBox m_rate;
    GeneralEditID m_counterEditor;
    GeneralEditID m_thresholdEditor;
    CString m_prefixTexts;
    int m_places = 1;
    NumberField m_thresholdField{kThresholdNoteId, 0.0, 0.0, 1};
};
