#pragma once
// The external meter reset: from two control-input terminals or from the
// ripple-control receiver (RCR), by which two signals (KA and KB), at once
// or at the end of the integration period. In RCR mode neither list offers
// the signal the other one holds.
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class ExternalResetModel;

class ExternalResetView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25564;
    static constexpr int kTerminalsId = 25662;
    static constexpr int kRcrId = 25663;
    static constexpr int kSignalKaId = 25576;
    static constexpr int kSignalKbId = 25458;
    static constexpr int kNoteId = 25665;
    static constexpr int kImmediateId = 25664;
    static constexpr int kDelayedId = 25089;

    ExternalResetView(ExternalResetModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    // The comma list without every entry equal to the token.
    static CString withoutEntry(const CString& list, const CString& token);

    RefComboBox& getSignalKa() { return m_signalKa; }
    RefComboBox& getSignalKb() { return m_signalKb; }
    StatusEdit& getNote() { return m_note; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    bool isRcr() const { return isChecked(kRcrId); }
    // Every available signal of the model's specification.
    CString allSignals() const;
    void fill(RefComboBox& box, const CString& list);

    mutable RefComboBox m_signalKa;
    mutable RefComboBox m_signalKb;
    StatusEdit m_note {false};
};
