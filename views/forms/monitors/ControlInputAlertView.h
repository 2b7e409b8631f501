#pragma once
// One control-input alert: the input signal that raises it, chosen among
// the signals no other alert uses, and on meters with extended alarms the
// texts sent when the event occurs and when it ceases, with the event
// numbers they are assigned to.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class ControlInputAlertModel;

class ControlInputAlertView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27912;
    static constexpr int kSourceId = 26566;
    static constexpr int kSourceLabelId = 26619;
    static constexpr int kOccursLabelId = 26620;
    static constexpr int kOccursId = 26621;
    static constexpr int kCeasesId = 26622;
    static constexpr int kCeasesLabelId = 26624;
    static constexpr int kOccursNoteId = 26623;
    static constexpr int kCeasesNoteId = 26625;
    static constexpr int kMaxTextLength = 16;

    ControlInputAlertView(ControlInputAlertModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    void afterValuesApplied() override;

    RefComboBox& getSource() { return m_source; }
    // The offered sources, joined by ",".
    const CString& getOfferedSources() const { return m_offered; }

protected:
    // The texts and the source reach the model with the next composed
    // value text.
    bool onContentNotify(const ui::Notification& /*n*/) override { return true; }

private:
    ControlInputAlertModel* alertModel() const;
    void fillSources();

    mutable RefComboBox m_source;
    CString m_offered;
};
