#pragma once
// The magnitude and phase corrections of the current and voltage
// transformers per phase: the values in force (read from the meter), the
// new ones, and the parameters the measuring engine derives from the new
// ones and the per-phase calibration. The node names the correction object
// and the calibration object; without their parts the model is inert.
// GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class CTVTErrorCorrectionModel : public Res2ndGenModel {
public:
    static constexpr const char* kDefaultControlInternals =
        ";;;;;;;;;;;;;;;;;;;;;;;;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;0;0";

    CTVTErrorCorrectionModel(const ModelInfo& references, const CString& specification);
    ~CTVTErrorCorrectionModel() override;

    // Six new values, six values in force (each "%.2f|"), then the control
    // text.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 360; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool /*enabled*/) override {}
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    void updateCorrectionParameters();

private:
    struct Phase {
        MorivaNumValue* magnitudeInForce = nullptr;
        MorivaNumValue* phaseInForce = nullptr;
        MorivaNumValue* magnitude = nullptr;
        MorivaNumValue* phase = nullptr;
        MorivaVisibleString* derivedMagnitude = nullptr;
        MorivaNumValue* derivedPhase = nullptr;
        MorivaNumValue* derivedScaling = nullptr;
        MorivaNumValue* calibration = nullptr;
        MorivaNumValue* calibrationScaling = nullptr;
    };
    bool isBound() const { return m_controlInternals != nullptr; }
    // Without the voltage-quality option the meter takes no correction.
    void clearWhenUnsupported();

    RangeSpec m_magnitudeRange{"REAL=-4.0;4.0"};
    RangeSpec m_phaseRange{"REAL=-11.1;11.1"};
    GroupSpec m_choices{"0~1~2", "0|1~0|1|2"};
    MorivaVisibleString* m_controlInternals = nullptr;
    MorivaVisibleString* m_serialNumber = nullptr;
    Phase m_phases[3];
};
