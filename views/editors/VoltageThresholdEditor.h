#pragma once
// What the over- and undervoltage events share: a threshold picked in
// percent of the nominal voltage, written in tenths of a volt and shown in
// volts beside it, the duration and the log.
#include "views/controls/StatusEdit.h"
#include "views/editors/MonitorEventEditor.h"

class VoltageThresholdEditor : public MonitorEventEditor {
public:
    struct Ids {
        int nominal, label, picture, percent, volts, duration, log;
        int percentRange, durationRange;
        // The preset percentages.
        int firstPercent, lastPercent, percentStep;
    };

    void setValueText(const CString& text) override;
    CString getValueText() const override;
    bool isValid() const override;
    CString tooltipText(int controlId) const override;
    bool onInitDialog() override;

protected:
    VoltageThresholdEditor(int templateId, const Ids& ids, bool checkBeforeReading);

    void enableInputs(bool on) override;

private:
    // An item equal to the text is selected, else the text is typed in.
    void showPercent(const CString& percent);
    int nominal() const;

    Ids m_ids;
    // The threshold in tenths of a volt, which the whole percent shown
    // rounds.
    monitorEvent::ReadField m_readTenths;
    mutable StatusComboBox m_percent;
    mutable StatusEdit m_duration{false};
    bool m_checkBeforeReading;
    bool m_read = false;
};
