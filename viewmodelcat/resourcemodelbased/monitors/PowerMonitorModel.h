#pragma once
// The active- and reactive-power monitors. Their thresholds are edited as
// percentages of the installation's rated primary power and kept in the
// meter's units, which follow the transformer ratios and the display's unit
// and digits; the clear thresholds lie 5 points below. The percentages are
// remembered so that a change of the primary values rewrites the
// thresholds; while the rated power is 0 they are unknown and the stored
// thresholds are kept.
#include <cstdint>

#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaObject;

class PowerMonitorModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 332;
    static constexpr int kUnknown = -1;

    PowerMonitorModel(const ModelInfo& references, const CString& specification);
    ~PowerMonitorModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool force) override;
    void onPrepare(bool flag) override;
    CString printText() const override;
    bool evaluateAvailable() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // The rated primary power in watts (the pure query; the maximum
    // primary power is stored on preparation and apply).
    std::uint64_t getRatedPower() const;
    // Threshold units that stand for 100 %; 0 while the rated power is 0.
    std::uint64_t getScale() const;
    int getActivePercent() const { return m_activePercent; }
    int getReactivePercent() const { return m_reactivePercent; }
    // Digits after the point of the display, within 0-9.
    int getDigits() const;

private:
    enum Part { ActiveLimit, ActiveClear, ActiveDelay, ReactiveLimit, ReactiveClear, ReactiveDelay, PartCount };

    void readPercentages();
    // percent % of the scale, rounded; never below 0.
    std::int64_t thresholdOf(int percent, bool round) const;
    void storeMaxPrimaryPower() const;

    CString m_active;
    CString m_reactive;
    MorivaNumValue* m_parts[PartCount] = {};
    MorivaNumValue* m_unitScaler = nullptr;
    MorivaNumValue* m_postPointDigits = nullptr;
    MorivaObject* m_primaryValues = nullptr;
    int m_activePercent = kUnknown;
    int m_reactivePercent = kUnknown;
    RangeSpec m_delayRange{"INT=1;3600", false, true};
};
