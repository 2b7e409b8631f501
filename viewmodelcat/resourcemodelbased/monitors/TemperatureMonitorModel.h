#pragma once
// The threshold of one temperature monitor, shown in degrees Celsius: the
// meter keeps the shown value minus 14. Only firmware P08 with the 16 A
// maximum-current code has it.
#include <cstdint>

#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class TemperatureMonitorModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 402;
    static constexpr int kOffset = 14;

    TemperatureMonitorModel(const ModelInfo& references, const CString& specification);
    ~TemperatureMonitorModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;

private:
    std::int64_t shown() const;

    MorivaNumValue* m_primaryValue = nullptr;
    RangeSpec m_range{"INT=100;135", false, true};
};
