#pragma once
// One display format: how many digits a demand, energy, ampere-hour or
// losses value shows, how many follow the point, and its unit scaling;
// from it the display scalers the meter needs are derived. The node names
// the format object, the primary-value object and, for losses formats, a
// second format object, and the two digit parts. Sending and visibility
// follow the energy resolution parts the model re-points itself at.
// GUI thread.
#include <array>
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class DisplayFormatModel : public Res2ndGenModel {
public:
    enum class Kind {
        None,
        DemandRunning,
        DemandCumulative,
        EnergyNormal,
        EnergyCalib,
        EnergyDeltaNormal,
        EnergyDeltaCalib,
        IhNormal,
        IhCalib,
        LthdNormal,
        LthdCalib,
    };

    DisplayFormatModel(const ModelInfo& references, const CString& specification);
    ~DisplayFormatModel() override;

    // "total digits|fraction digits|scaling".
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 319; }
    CString printText() const override;
    CString getOneLineText() const override;
    void writeDefaults() override {}
    void writeDefaultsSoft() override {}
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // Total digits; a format of no kind leaves the outputs as they are.
    void getDigitRange(int& minimum, int& maximum) const;
    void getFractionDigitRange(int& minimum, int& maximum) const;
    // "|"-separated; fixed when the view offers no choice.
    void getAllowedScalerTexts(CString& texts, bool& fixed) const;
    CString getDisplayUnitText() const;
    // 1 when the registers count in "M" units, else 0 ("k").
    int getUnitKind() const;
    // The values the meter's family allows; the parts are set to them on
    // preparation and apply.
    std::int64_t getMeasurementScaler() const;
    std::int64_t getScaleFactor() const;
    void updateFormatKindFromType();
    void writeDisplayScalers();
    Kind getFormatKind() const { return m_kind; }

private:
    struct Digits {
        int before = 0;
        int after = 0;
    };
    Digits digits() const;
    Digits cumulativeDigits() const;
    bool isLosses() const { return m_kind == Kind::LthdNormal || m_kind == Kind::LthdCalib; }
    // The maximum primary power, computed without being stored.
    std::int64_t maxPrimaryPower() const;
    int maxDemandFractionDigits(int total, std::int64_t factor) const;
    // The writes the questions stand for: the family's scaling, the
    // cumulative digits and the stored maximum power.
    void applyCorrections();

    MorivaNumValue* m_integerDigits = nullptr;
    MorivaNumValue* m_fractionDigits = nullptr;
    MorivaNumValue* m_measurementScaler = nullptr;
    MorivaNumValue* m_scaleFactor = nullptr;
    MorivaNumValue* m_secondScaleFactor = nullptr;
    MorivaNumValue* m_prePointPmax = nullptr;
    MorivaNumValue* m_postPointPmax = nullptr;
    MorivaNumValue* m_displayScaler = nullptr;
    MorivaNumValue* m_energyScalerCalibration = nullptr;
    MorivaNumValue* m_energyScalerDelta = nullptr;
    MorivaNumValue* m_energyScalerDeltaCalibration = nullptr;
    std::array<MorivaNumValue*, 6> m_erc03{};
    Kind m_kind = Kind::None;
    bool m_writingScalers = false;
};
