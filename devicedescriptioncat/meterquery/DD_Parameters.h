#pragma once
// Small computations and fixed defaults of the parameter models (ratios,
// scalers, losses, profile sizes), and the feature keyword expressions
// ("DEMAND,TOU&&P05+") evaluated against the meter type.
#include <cstdint>
#include <optional>

#include "platform/CString.h"

class DD_Helper;
class DD_PartReader;
class MorivaNumValue;
class MorivaObject;
class MorivaVisibleString;

class DD_Parameters {
public:
    DD_Parameters(DD_Helper& helper, DD_PartReader& parts);
    DD_Parameters(const DD_Parameters&) = delete;
    DD_Parameters& operator=(const DD_Parameters&) = delete;

    // ---- Small computations and fixed defaults of the parameter models: ratios, scalers, losses, profile sizes.
public:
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

private:
    DD_Helper& m_helper;
    DD_PartReader& m_parts;
};
