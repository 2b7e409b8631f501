#pragma once
// One number of the resource object, "SimpleValueNum1": the hours after
// which the meter recovers from an inhibition. Its availability switches the
// resource object on and off and sets the number to a default.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class SimpleValueModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 372;
    // "Recover from inhibition after\t%s hours"
    static constexpr unsigned kPrintTextId = 14972;

    SimpleValueModel(const ModelInfo& references, const CString& specification);
    ~SimpleValueModel() override;

    // Empty without the number.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    void writeDefaultValues(bool force) override;
    bool checkRules() const override { return true; }
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    // 0 without the number.
    std::int32_t getStoredValue() const;

private:
    MorivaNumValue* m_valuePart = nullptr;
};
