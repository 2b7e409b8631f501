#pragma once
// The shortened-CT event: a minimum current (16.16 fixed point; three
// digits on variant-T meters, else one), the current unbalance in percent,
// the duration and the log.
#include "views/controls/StatusEdit.h"
#include "views/editors/MonitorEventEditor.h"

class GMM_ShortenedCT : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 25639;
    static constexpr int kCurrentId = 26038;
    static constexpr int kUnbalanceId = 25457;
    static constexpr int kDurationId = 26039;
    static constexpr int kLogId = 26087;

    GMM_ShortenedCT();

    void setValueText(const CString& text) override;
    CString getValueText() const override;
    bool isValid() const override;
    CString tooltipText(int controlId) const override;
    bool onInitDialog() override;

protected:
    void enableInputs(bool on) override;

private:
    int digits() const;
    bool needsDedicatedLog() const;

    monitorEvent::ReadField m_readCurrent;
    mutable StatusComboBox m_current;
    mutable StatusComboBox m_unbalance;
    mutable StatusEdit m_duration{false};
};
