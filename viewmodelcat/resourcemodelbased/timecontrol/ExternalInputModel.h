#pragma once
// One external pulse input (S0 input) of the meter: the medium it counts,
// the pulse input constant with its unit, the channel, and the energy total
// register that sums the pulses with its logical name and display scaling.
//
// Before software B40 the input keeps the scaling (its Scale and Weight);
// from B40 on the register does (Scaler, DisplayScaler, calibration mode,
// the pre-point modes and the B40 weight). The value text always shows the
// input's view; the model converts both ways, and a meter whose software
// crosses B40 between two preparations is converted once.
//
// Value text, twelve fields joined by "|": medium (OBIS A), unit code,
// quadrant mask, quadrant operation, phase, channel (OBIS B), pulse input
// constant, unit code again, scale, the register's logical name, the
// configuration's and the input's scale factor.
//
// Queries write nothing; what the check repairs is stored when the model is
// prepared and when a value is applied. Without its required parts (see
// the .cpp) the model is inert: empty value text, applies ignored, not
// available. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class GroupSpec;
class MorivaNumValue;
class MorivaVisibleString;

class ExternalInputModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 310;
    // The option tables, by index.
    enum Table { MediumAndUnit, Quadrants, Phase, UnitAndScale };

    // The register-side scaling of the B40 scheme; inputScale is the scale
    // the input takes with it, -1 for none.
    struct RegisterScaling {
        int scaler = 0;
        int displayScaler = 0;
        int calibrationMode = 0;
        int preNormal = 5;
        int preCertify = 5;
        double b40Weight = 0;
        int inputScale = -1;
    };

    ExternalInputModel(const ModelInfo& references, const CString& specification);
    ~ExternalInputModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool enabled) override;
    bool checkRules() const override;
    bool isAvailable() const override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override { return m_register; }
    // The detail text.
    CString printText() const override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // The scheme from B40 on, from the input's view. Outputs a row leaves
    // alone keep the values they came with.
    virtual void deriveRegisterScaling(int medium, int unit, int scale, double pulseConstant,
                                       RegisterScaling& out) const;
    // The input's view back from the register's scheme.
    virtual void deriveInputScaling(int medium, int unit, int& scale, double& pulseConstant, int displayScaler,
                                    double b40Weight, int scaler) const;

    // max(0.001, 250 / total ratio).
    double getMinimumPulseConstant() const;
    CString buildLogicalName(int phase, int quadrants, int quadrantOperation, int unit, int medium,
                             int channel) const;
    bool isEnergyInput(const CString& name) const;
    // The input's S0 and display scale factors; only while available.
    void updateScaleFactors();
    // Stores what the check repairs.
    void applyCorrections();

    bool isBound() const { return m_bound; }
    const CString& getInputName() const { return m_input; }
    const CString& getPartnerName() const { return m_partner; }
    const CString& getRegisterName() const { return m_register; }

private:
    struct Parts {
        MorivaNumValue* unit = nullptr;
        MorivaNumValue* scale = nullptr;
        MorivaVisibleString* weight = nullptr;
        MorivaVisibleString* registerQuantity = nullptr;
        MorivaVisibleString* registerName = nullptr;
        MorivaVisibleString* inputRegisterName = nullptr;
        MorivaNumValue* s0ScaleFactor = nullptr;
        MorivaNumValue* processing = nullptr;
        MorivaNumValue* phase = nullptr;
        MorivaNumValue* quadrants = nullptr;
        MorivaNumValue* quadrantOperation = nullptr;
        MorivaNumValue* registerScaler = nullptr;
        MorivaNumValue* registerDisplayScaler = nullptr;
        MorivaNumValue* registerCalibrationMode = nullptr;
        MorivaNumValue* preNormal = nullptr;
        MorivaNumValue* preCertify = nullptr;
        MorivaVisibleString* b40Weight = nullptr;
        // The templates of a summation channel.
        MorivaNumValue* templateDisplayScaler = nullptr;
        MorivaNumValue* templateCalibrationMode = nullptr;
        MorivaNumValue* templatePreNormal = nullptr;
        MorivaNumValue* templatePreCertify = nullptr;
        MorivaNumValue* measurementScaler = nullptr;
        // The scale factors, each set bound whole or not at all.
        MorivaNumValue* configurationScaleFactor = nullptr;
        MorivaNumValue* inputScaleFactor = nullptr;
        MorivaVisibleString* partnerRegisterName = nullptr;
        MorivaNumValue* partnerScaleFactor = nullptr;
        MorivaNumValue* partnerUnit = nullptr;
    };

    void sortObjects();
    void bindParts();
    int medium() const;
    bool scaleFactorsBound() const { return m_parts.configurationScaleFactor && m_parts.inputScaleFactor; }
    int expectedInputScaleFactor() const;
    void writeRegisterScaling(const RegisterScaling& scaling);
    double weight() const;

    DD_Helper* m_helper = nullptr;
    CString m_input;
    CString m_partner;
    CString m_register;
    CString m_configuration;
    Parts m_parts;
    bool m_bound = false;
    CString m_preparedVersion;
    std::vector<std::unique_ptr<GroupSpec>> m_tables;
};
