#pragma once
// One time-counting register: the signal that makes it count, the rate
// (value group E of its logical name) and what resets it. The total
// counter (TYPE "TOTAL") always counts with "ALW01" at rate 0; a minimum
// power-factor register ("MPF") has no reset source; a "GTR" register takes
// its default signal from the node's SIGNALS list.
#include <cstdint>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class OperatingTimeModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 313;

    OperatingTimeModel(const ModelInfo& references, const CString& specification);
    ~OperatingTimeModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override { return getResourceName(); }
    bool checkRules() const override;
    void onPrepare(bool flag) override;

    virtual bool hasSignalListDefault() const;
    bool isTotal() const;
    bool isMinPowerFactor() const;

private:
    MorivaVisibleString* m_controlSignal = nullptr;
    MorivaNumValue* m_resetSource = nullptr;
    GroupSpec m_options{"0~1~4", "0|1~0|1|2~0~0|2"};
};
