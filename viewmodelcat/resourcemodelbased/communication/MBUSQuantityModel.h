#pragma once
// What one M-Bus channel's value stands for: its logical name (medium in
// the first byte, channel in the second) and its unit and scaler, chosen
// together as one quantity code.
#include <array>
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class MBUSQuantityModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 378;
    static constexpr unsigned kLogicalNameTextId = 15106;
    static constexpr unsigned kUnitScaleTextId = 15105;

    MBUSQuantityModel(const ModelInfo& references, const CString& specification);
    ~MBUSQuantityModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool force) override;
    bool checkRules() const override;
    void onPrepare(bool flag) override;

    // The code of a unit and scaler; 0 for a pair without one.
    static int quantityCode(int unit, int scale);

private:
    CString logicalName(int i) const;

    std::unique_ptr<GroupSpec> m_media;
    std::unique_ptr<GroupSpec> m_codes;
    std::unique_ptr<GroupSpec> m_channels;
    CString m_object;
    MorivaNumValue* m_unit = nullptr;
    MorivaNumValue* m_scale = nullptr;
    // The channel's and the other three channels' logical names.
    std::array<MorivaVisibleString*, 4> m_names{};
};
