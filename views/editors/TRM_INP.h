/*
 * Declares the input terminal's editor, which is set up by setup and setModel and then exchanges
 * its value as text.
 */
#pragma once
// An input terminal: the input signal, its inversion and, where the meter
// has extended alarms and the signal supports one, an activation delay.
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/SubDlgView.h"

class TerminalModel;

class TRM_INP : public SubDlgView {
public:
    static constexpr int kTemplateId = 25393;
    static constexpr int kSignalId = 25395;
    static constexpr int kInvertedId = 25396;
    static constexpr int kDelayId = 26690;
    static constexpr int kDelayLabelId = 26691;
    static constexpr int kDelayUnitId = 26692;

    TRM_INP();

    void setup(const CString& keywordText, DD_Helper* helper);
    void setModel(TerminalModel* model, Res2ndGenView* view, DD_Helper* helper);

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    bool isValid() const override;
    void refreshHook() override;
    void afterUpdateHook() override { fillSignals(); }
    void enable(bool on) override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    void fillSignals();
    void checkDelay() const;
    CString delayText() const;

    RefComboBox m_signal;
    // Mutable because checkDelay, called from the const methods getValueText and isValid, binds
    // the range and marks the field.
    mutable StatusEdit m_delay{false};
    // Both pointers may be null; the methods test them before use.
    TerminalModel* m_model = nullptr;
    DD_Helper* m_helper = nullptr;
    CString m_keywords;
    // The code last set from outside, used while the list has no selection.
    CString m_code;
    // Kept so that enable can be run again after a change of signal or value.
    bool m_enabled = true;
};
