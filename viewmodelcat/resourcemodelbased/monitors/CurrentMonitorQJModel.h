#pragma once
// The current monitors of the QJ family, as percentages of the primary
// current: overcurrent (120 % by default) or, for TYPE "UNBALANCED",
// current unbalance (30 %, the percentage also kept in each monitor's
// second threshold, the monitors switched with the group). The clear
// threshold lies 3 % below. From firmware H01 the threshold base comes from
// the second and third part of the node. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingBaseModel.h"

class CurrentMonitorQJModel : public MissingBaseModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 344;
    // "%s\tPrimary Current %i A\n\tOvercurrent Threshold %i %% (%.2f A)\n\tActivation Delay %i s"
    static constexpr unsigned kPrintId = 14574;
    static constexpr int kHysteresis = 3;
    static constexpr int kOvercurrentDefault = 120;
    static constexpr int kUnbalanceDefault = 30;

    CurrentMonitorQJModel(const ModelInfo& references, const CString& specification);
    ~CurrentMonitorQJModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    double getUnitMultiplier() const override;
    double getDigitsMultiplier() const override;
    float getThresholdBase() const override;

private:
    bool isVersionH01Plus() const;

    MorivaNumValue* m_secondReference = nullptr;
    MorivaNumValue* m_thirdReference = nullptr;
    RangeSpec m_delayRange{"INT=1;3600", false, true};
    RangeSpec m_unbalanceRange{"INT=5;100", false, true};
};
