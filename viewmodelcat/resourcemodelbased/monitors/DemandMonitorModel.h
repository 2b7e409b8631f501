#pragma once
// One demand monitor: the monitored value, a threshold in primary units
// with the scaler that chooses its unit, the control signal, the instance
// number (value group E of the monitor's and its trigger's logical names)
// and, in the P/Q/R family, the log destination. The stored threshold
// follows the meter's measurement scaler, and it is converted when the
// firmware crosses B40; any other change of the software version keeps it.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class DemandMonitorModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 318;

    DemandMonitorModel(const ModelInfo& references, const CString& specification);
    ~DemandMonitorModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    CString printText() const override;
    CString getOneLineText() const override;
    bool isAvailable() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override { return m_dmc + "|" + m_dmt; }
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    const CString& getDmcName() const { return m_dmc; }
    const CString& getDmtName() const { return m_dmt; }
    bool isMeasurementScalerOne() const;
    int getPmaxDigits() const;
    double getPmaxFactor() const;

    // 1000^scaler for a scaler of 1 or more, 1 for 0, 1000 below.
    std::uint64_t getMeasurementMultiplier() const;
    // 1000^(primary scaler - 1), at least 1.
    std::uint64_t getPrimaryDivisor() const;
    // 10^(6 or 3 - display scaler), rounded.
    std::int64_t getDemandDivisor() const;
    // The scaler that shows p (primary value x multiplier) best.
    static int chooseScaler(std::uint64_t p, bool measurementScalerOne);

private:
    void choosePrimaryScaler();
    // Stores what the check expects: an unavailable P/Q/R monitor watches
    // nothing.
    void applyCorrections();

    CString m_prv;
    CString m_dmc;
    CString m_dmt;
    CString m_del;
    MorivaVisibleString* m_monitoredValue = nullptr;
    MorivaVisibleString* m_controlSignal = nullptr;
    MorivaNumValue* m_primaryValue = nullptr;
    MorivaNumValue* m_primaryScaler = nullptr;
    MorivaNumValue* m_measurementScaler = nullptr;
    MorivaNumValue* m_dmtLog = nullptr;
    MorivaNumValue* m_delLog = nullptr;
    MorivaNumValue* m_displayScaler = nullptr;
    MorivaNumValue* m_scaleFactor = nullptr;
    MorivaNumValue* m_postPointPmax = nullptr;
    MorivaNumValue* m_prePointPmax = nullptr;
    bool m_scalerOne = false;
    CString m_lastVersion;
};
