#pragma once
// One energy pulse count register: the measured quantity whose pulses it
// counts, its time integration period and pulse constant, and the maximum
// pulse frequency that constant gives at the meter's maximum primary power.
// GUI thread.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class EnergyPulseCountRegisterModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 387;
    static constexpr int kFieldCount = 3;
    // "Energy Pulse Count Register", "Measured Quantity", "Time integration
    // period", "capture period delta value (tm1)" and "(tm2)", "Pulse
    // constant", "Max pulse frequency".
    static constexpr unsigned kTitleTextId = 3156;
    static constexpr unsigned kQuantityTextId = 14968;
    static constexpr unsigned kPeriodTextId = 15234;
    static constexpr unsigned kFirstProfileTextId = 15232;
    static constexpr unsigned kSecondProfileTextId = 15233;
    static constexpr unsigned kPulseConstantTextId = 15235;
    static constexpr unsigned kFrequencyTextId = 15236;

    EnergyPulseCountRegisterModel(const ModelInfo& references, const CString& specification);
    ~EnergyPulseCountRegisterModel() override;

    // Fields 1 to 3: measured quantity, time integration period, pulse
    // constant.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override { return getResourceName(); }
    bool checkRules() const override;
    // A text of fewer than three fields changes nothing.
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    int getTimeIntegrationGroup() const;
    CString getAllowedMeasuredQuantities() const;
    // "%.1f" of the pulses per second at the stored maximum primary power.
    CString getMaxPulseFrequencyText(std::int64_t pulseConstant) const;

private:
    std::int64_t quantityPhase(const CString& quantity) const;
    bool isLogicalNameUnique() const;

    CString m_registerName;
    MorivaVisibleString* m_quantity = nullptr;
    MorivaNumValue* m_resetSource = nullptr;
    MorivaNumValue* m_pulseConstant = nullptr;
    std::unique_ptr<GroupSpec> m_periods;
};
