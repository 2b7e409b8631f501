#pragma once
// The resolution with which the display shows the apparent energy: the
// scaler and the digits before and after the point, chosen among the
// triples the meter's power range allows. The node names the three parts
// (digits before, digits after, scaler), the scale factor and the energy
// unit; with another count the model is inert. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class DisplayResolutionModel : public Res2ndGenModel {
public:
    DisplayResolutionModel(const ModelInfo& references, const CString& specification);
    ~DisplayResolutionModel() override;

    // "scaler|digits|fraction digits".
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 342; }
    CString printText() const override;
    CString getOneLineText() const override;
    void writeDefaultValues(bool /*enabled*/) override {}
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    // 0 kWh, 1 MWh; only its form writes it, from the user's choice.
    void setEnergyUnit(int unit);

private:
    GroupSpec m_triples{"-1|4|4~0|5|3~1|6|2~2|7|1~3|8|0~3|5|3~4|6|2~5|7|1~6|8|0",
                        "0|1~1|2~1|2|3~2|3|4~3|4|5|6~5|6|7~6|7|8"};
    MorivaNumValue* m_digits = nullptr;
    MorivaNumValue* m_fractionDigits = nullptr;
    MorivaNumValue* m_scaler = nullptr;
    MorivaNumValue* m_energyUnit = nullptr;
};
