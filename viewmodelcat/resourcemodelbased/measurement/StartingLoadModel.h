#pragma once
// The starting load of the losses measurement: a percentage, and the
// squared-voltage and squared-current start limits the meter derives from it,
// its network and its basic current. The node names the primary-values
// object; without its parts the model is inert. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class StartingLoadModel : public Res2ndGenModel {
public:
    static constexpr std::int64_t kDefaultPercentage = 45;

    StartingLoadModel(const ModelInfo& references, const CString& specification);
    ~StartingLoadModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 392; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool /*enabled*/) override {}
    bool evaluateAvailable() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    void recomputeStartLimits();

private:
    bool isBound() const { return m_percentage != nullptr; }
    // 1000 from B40 on, else 16.16 fixed point.
    float scale() const;
    // The voltage base: 58 on a four-wire network, else 100.
    float voltageBase() const;

    MorivaNumValue* m_voltageLimit = nullptr;
    MorivaNumValue* m_percentage = nullptr;
    MorivaNumValue* m_currentLimit = nullptr;
};
