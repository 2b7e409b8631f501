#pragma once
// The minimum power-factor register: an operating-time group that needs the
// meter's power-factor function and, when the node names one, its
// power-factor object.
#include "viewmodelcat/resourcemodelbased/monitors/OperatingTimeModel.h"

class MinPowerFactorModel : public OperatingTimeModel {
public:
    MinPowerFactorModel(const ModelInfo& references, const CString& specification);
    ~MinPowerFactorModel() override;

    bool evaluateAvailable() const override;

private:
    CString m_powerFactorObject;
};
