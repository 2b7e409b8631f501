// Small computations and fixed defaults of the parameter models: ratios, scalers, losses, profile sizes.
#ifndef DD_HELPER_CLASS_BODY
#error "a part of the class body of DD_Helper: include devicedescriptioncat/DD_Helper.h"
#endif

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

private:
    bool bruttoNettoZero(const char* path) const;
    std::uint64_t maxPrimaryPowerFromSecondary(std::uint64_t& nominalPower, bool write) const;
