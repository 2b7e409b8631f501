#pragma once
// The form of the voltage-quality supervision: four limits in percent of
// the nominal voltage (each shown in volts beside it) in the strict order
// lower < minimum < maximum < upper qualification, the integrated
// occurrence duration and the log, which is shown only. Wrong input is
// framed red; nothing is rewritten.
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class VoltageQualityMonitorModel;

class VoltageQualityMonitorView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25632;
    static constexpr int kLowerId = 26026;
    static constexpr int kMinimumId = 26027;
    static constexpr int kMaximumId = 25594;
    static constexpr int kUpperId = 26028;
    static constexpr int kDurationId = 26145;
    static constexpr int kLowerVoltsId = 26030;
    static constexpr int kMinimumVoltsId = 26031;
    static constexpr int kMaximumVoltsId = 25595;
    static constexpr int kUpperVoltsId = 26032;
    static constexpr int kLogId = 26091;

    VoltageQualityMonitorView(VoltageQualityMonitorModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    void updateVoltColumn(const CString& lower, const CString& minimum, const CString& maximum, const CString& upper);
    bool checkLimitOrder();

    StatusEdit& getEdit(int id);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    mutable StatusEdit m_lower{false};
    mutable StatusEdit m_minimum{false};
    mutable StatusEdit m_maximum{false};
    mutable StatusEdit m_upper{false};
    mutable StatusEdit m_duration{false};
    StatusEdit m_volts[4]{StatusEdit{false}, StatusEdit{false}, StatusEdit{false}, StatusEdit{false}};
};
