#pragma once
// What the current-threshold events with the text "threshold|duration|0|
// log" share: the threshold in the meter's units, the integrated
// occurrence duration and the log, each checked against the model's range.
// The editors differ in the threshold's units and in who may pick the log.
#include "views/controls/StatusEdit.h"
#include "views/editors/MonitorEventEditor.h"

class CurrentThresholdEditor : public MonitorEventEditor {
public:
    struct Ids {
        int current, duration, log;
        int currentRange, durationRange;
        // Fraction digits of the current's range tooltip.
        int tipDigits;
    };

    void setValueText(const CString& text) override;
    CString getValueText() const override;
    bool isValid() const override;
    CString tooltipText(int controlId) const override;
    bool onInitDialog() override;

protected:
    CurrentThresholdEditor(int templateId, const Ids& ids);

    void enableInputs(bool on) override;
    // The threshold's text of the first field.
    virtual CString thresholdOf(const CString& field) const = 0;
    // The steps of the threshold typed, as its field holds them.
    virtual numberEntry::Step step() const = 0;
    // The field of the threshold shown, a number on its step, which the
    // control then shows with its places.
    virtual int encodeShown() const = 0;
    virtual bool needsDedicatedLog() const { return false; }
    virtual bool isLogOpen() const { return true; }
    virtual bool isDurationFixed() const { return false; }

    Ids m_ids;
    monitorEvent::ReadField m_threshold;
    mutable StatusEdit m_duration{false};
};
