#pragma once
// Small computations and fixed defaults of the parameter models (ratios,
// scalers, losses, profile sizes), and the feature keyword expressions
// ("DEMAND,TOU&&P05+") evaluated against the meter type.
#include <cstdint>

#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

class MorivaNumValue;

class DD_Parameters : public DD_Area {
public:
    using DD_Area::DD_Area;

    // ---- Small computations and fixed defaults of the parameter models: ratios, scalers, losses, profile sizes.
    double getVoltageRatio(MorivaNumValue* part = nullptr) const;
    double getCurrentRatio(MorivaNumValue* part = nullptr) const;
    int getTotalRatio() const;
    // Writes "PRV01.MaxPrimaryPower.0"; 0 when a part is missing.
    std::uint64_t computeMaxPrimaryPowerFromSecondary(std::uint64_t& nominalPower);
    void updateEnergyFactor();
    int getInstantaneousScaler() const;
    bool isInstantaneousScalerMinus1() const;
    int getVoltageScalerDefault() const;
    int getCurrentScalerDefault(int instantaneousScaler) const;
    int getAngleScalerDefault() const;
    int getAnglePrePointDigitsDefault() const;
    bool isBruttoNettoACTPCAZero() const;
    bool isBruttoNettoACTNCAZero() const;
    bool isBruttoNettoREAPCRZero() const;
    bool isBruttoNettoREANCRZero() const;
    int getDefaultProfileSize(const CString& profileName) const;
    int getNominalVoltageRangeCode() const;
    int getExtensionBoard() const;
    static CString getInstantaneousGroupList();
    CString getInstantaneousGroupListExt(bool flag) const;

    std::uint64_t maxPrimaryPowerFromSecondary(std::uint64_t& nominalPower, bool write) const;

private:
    bool bruttoNettoZero(const char* path) const;

    // ---- Feature keyword expressions ("DEMAND,TOU&&P05+") evaluated against the meter type.
public:
    bool evaluateFeatureExpression(CString expression) const;
    bool evaluateFeatureList(CString list) const;

private:
    bool evaluateKeyword(const CString& keyword) const;
    bool evaluateVersionPattern(const CString& keyword, bool& matched) const;
};
