#pragma once
// The customer magnitude adjustment CA (hundredths of a percent) and the
// three adjustment texts the meter derives from it. The node names the
// adjustment object and the calibration object; without their parts the
// model is inert. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class CustomerMagnitudeAdjustmentModel : public Res2ndGenModel {
public:
    CustomerMagnitudeAdjustmentModel(const ModelInfo& references, const CString& specification);
    ~CustomerMagnitudeAdjustmentModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 359; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool /*enabled*/) override {}
    bool evaluateAvailable() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    void updateAdjustmentFactors();

private:
    bool isBound() const { return m_ca != nullptr; }
    // A P/Q/R meter that cannot adjust holds no adjustment.
    bool isUnsupportedPQR() const;
    void clearWhenUnsupported();

    MorivaNumValue* m_ca = nullptr;
    MorivaVisibleString* m_derived[3] = {};
    MorivaNumValue* m_factors[3] = {};
};
