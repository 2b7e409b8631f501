#pragma once
// One energy register: the measured quantity it integrates, its time
// integration period, primary or secondary values, the control signal that
// enables it and the rate number of its logical name. A register-control
// object lends it its display digits; on some families a power-factor
// quantity fills in the register's defaults. GUI thread.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class EnergyRegisterModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 308;
    static constexpr int kFieldCount = 5;

    EnergyRegisterModel(const ModelInfo& references, const CString& specification);
    ~EnergyRegisterModel() override;

    // Fields 1 to 5: quantity ("A+B" for a distortion register), time
    // integration period, primary (0) or secondary (1), control signal, rate.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    bool isAvailable() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override { return getResourceName(); }
    bool checkRules() const override;
    // A text of fewer than five fields changes nothing.
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    CString getDefaultValueText() const;
    CString getAllowedMeasuredQuantities() const;
    int getTimeIntegrationGroup() const;
    bool isHarmonicDistortionRegister() const;
    bool isPowerFactorLinkOff() const;

private:
    enum ControlPart : int { CumulativeParts = 0, DeltaParts = 4, ScalerParts = 8 };

    bool typeContains(const char* text) const;
    bool isCumulative() const;
    bool isHarmonicDistortionAvailable() const;
    void applyRegisterControlDigits();
    void applyPowerFactorDefaults();
    void refreshObservedQuantity();

    MorivaVisibleString* m_quantity = nullptr;
    MorivaNumValue* m_channelOperation = nullptr;
    MorivaVisibleString* m_controlSignal = nullptr;
    MorivaNumValue* m_suppressDisplay = nullptr;
    MorivaNumValue* m_secondaryValues = nullptr;
    MorivaNumValue* m_resetSource = nullptr;
    MorivaNumValue* m_unit = nullptr;
    MorivaNumValue* m_calibrationScaler = nullptr;
    MorivaNumValue* m_displayScaler = nullptr;
    MorivaNumValue* m_digits[4] = {};
    MorivaVisibleString* m_secondQuantity = nullptr;
    MorivaNumValue* m_direction = nullptr;
    CString m_controlName;
    // Eight digit parts (cumulative, then delta), then four scaler parts.
    MorivaNumValue* m_controlParts[12] = {};
    MorivaNumValue* m_link = nullptr;
    CString m_observedName;
    std::unique_ptr<GroupSpec> m_periods;
};
