#pragma once
// One register shown read only as identification, value and unit, for the
// parameter tree and the print. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class RegisterModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 356;

    RegisterModel(const ModelInfo& references, const CString& specification);
    ~RegisterModel() override;

    // Identification, unit, value.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override { return getOneLineText(); }
    CString getOneLineText() const override;
    bool evaluateAvailable() const override;
    CString getCaptionText() const override;
    void applyValueString(const CString& /*text*/) override {}

    CString getUnitText() const;
    CString getValueText() const;

private:
    struct Shift {
        int digits = 0;
        const char* prefix = "";
    };

    bool isMeasurementScaled() const;
    // Taken afresh from the parts each time, 0 to 9.
    Shift displayShift() const;
    CString titleText(const CString& logicalName) const;

    CString m_objectName;
    MorivaVisibleString* m_idString = nullptr;
    MorivaVisibleString* m_logicalName = nullptr;
    MorivaVisibleString* m_currentValue = nullptr;
    MorivaNumValue* m_unit = nullptr;
    MorivaNumValue* m_scaler = nullptr;
    MorivaNumValue* m_measurementScaler = nullptr;
    MorivaNumValue* m_prepointDigits = nullptr;
    MorivaNumValue* m_postpointDigits = nullptr;
};
