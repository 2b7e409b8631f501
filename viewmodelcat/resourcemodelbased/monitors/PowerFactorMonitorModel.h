#pragma once
// The power-factor monitor: its threshold, the signal it raises, its
// event-register number and (P/Q/R family) where the event is logged. The
// meter keeps the threshold twice, in 16.16 and in thousandths.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class PowerFactorMonitorModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 314;
    // 65536 / 1000: one thousandth in 16.16.
    static constexpr double kThousandth = 65.536;

    PowerFactorMonitorModel(const ModelInfo& references, const CString& specification);
    ~PowerFactorMonitorModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool force) override;
    CString getParameterList() const override { return m_monitor + "|" + m_trigger; }
    bool evaluateAvailable() const override;
    bool isAvailable() const override;
    bool isValid() const override;
    CString printText() const override;
    CString getOneLineText() const override;
    void onPrepare(bool flag) override;

private:
    CString m_monitor;
    CString m_trigger;
    CString m_configuration;
    MorivaVisibleString* m_controlSignal = nullptr;
    MorivaNumValue* m_primaryValue = nullptr;
    MorivaNumValue* m_thousandths = nullptr;
    MorivaNumValue* m_logDestination = nullptr;
};
