#pragma once
// The maximum random offset, in seconds, by which the communication unit
// spreads its connection attempts, and the switch that says whether the
// meter randomizes at all.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class GPRSRandomizationModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 400;
    static constexpr unsigned kOffsetTextId = 15311;
    static constexpr unsigned kDisabledTextId = 14781;

    GPRSRandomizationModel(const ModelInfo& references, const CString& specification);
    ~GPRSRandomizationModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    bool isAvailable() const override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void writeDefaultValues(bool force) override;
    CString printText() const override;
    CString getOneLineText() const override;

private:
    std::unique_ptr<RangeSpec> m_offsetRange;
    MorivaNumValue* m_switch = nullptr;
    MorivaNumValue* m_offset = nullptr;
};
