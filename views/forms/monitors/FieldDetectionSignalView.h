#pragma once
// The internal signal through which the meter reports a strong DC field,
// chosen among the signals no input drives. The model sends the free
// signals along in the value text, and the form passes them back.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class FieldDetectionSignalModel;

class FieldDetectionSignalView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27891;
    static constexpr int kSignalId = 26463;

    FieldDetectionSignalView(FieldDetectionSignalModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    GroupComboBox& getSignal() { return m_signal; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    mutable GroupComboBox m_signal{false, false};
    CString m_offered;
};
