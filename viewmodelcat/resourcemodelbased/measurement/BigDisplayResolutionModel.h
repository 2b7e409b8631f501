#pragma once
// The resolutions of the large display: five energy-register groups (each
// a triple "scaler,digits,fraction digits"), the demand resolution, and
// whether groups 2 to 5 follow group 1, each checked against the largest
// primary power the meter measures. The node names the resolution ("ERC"),
// primary-values ("PRV") and demand-resolution ("DRC") objects; a part that
// does not resolve ends its object's binding. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class BigDisplayResolutionModel : public Res2ndGenModel {
public:
    BigDisplayResolutionModel(const ModelInfo& references, const CString& specification);
    ~BigDisplayResolutionModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 357; }
    CString printText() const override;
    CString getOneLineText() const override;
    void writeDefaultValues(bool /*enabled*/) override {}
    bool evaluateAvailable() const override { return true; }
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void setNodeKey(std::uint32_t key) override;

    // --- for the paired view
    // Last-digit steps per second at maximum power; "-.--" when none.
    CString getEnergyStepText(const CString& triple) const;
    // One fraction digit more of the same kind; empty when there is none.
    static CString finerTriple(const CString& triple);
    static CString getDefaultTriple() { return "0,0,0"; }
    // 16, 8, 4, 2, 1 for the groups 1 to 5 that show mega units.
    int getMegaGroupBits() const;

    static int isMegaTriple(const CString& triple);
    // 0 to 7 by the maximum primary power, computed without storing it.
    int getPowerRangeIndex() const;

private:
    bool fromH01() const;
    CString groupTriple(int group) const;
    CString getDemandTriple() const;
    CString getUnitPrefix() const;
    CString getMaxPowerText() const;
    double maxPrimaryPower() const;
    void setGroupTriple(const CString& text, int group);
    void setDemandTriple(const CString& text);
    void setFollowing(int group);
    // A triple's display line: digits, blank, prefix and unit, or the
    // out-of-range text.
    CString resolutionText(const CString& triple, bool valid, const CString& unit) const;

    GroupSpec m_energy;
    GroupSpec m_losses;
    GroupSpec m_delta;
    GroupSpec m_demand;
    MorivaNumValue* m_scalerGroups[5] = {};
    MorivaNumValue* m_resolutionGroups[7] = {};
    MorivaNumValue* m_cumPrePoint = nullptr;
    MorivaNumValue* m_cumPostPoint = nullptr;
    MorivaNumValue* m_ercScaler = nullptr;
    MorivaNumValue* m_maxPrimaryPower = nullptr;
    MorivaNumValue* m_measurementScaler = nullptr;
    MorivaNumValue* m_maximumCurrent = nullptr;
    MorivaNumValue* m_prePointPmax = nullptr;
    MorivaNumValue* m_postPointPmax = nullptr;
    MorivaNumValue* m_prePointPcum = nullptr;
    MorivaNumValue* m_postPointPcum = nullptr;
    MorivaNumValue* m_demandScaler = nullptr;
    // Groups 2 to 5 follow group 1 (index 0 unused).
    bool m_follows[6] = {};
    CString m_outOfRange;
};
