#pragma once
// The primary address of one M-Bus device. Any address but 0 switches the
// device's objects on; only the unforced default switches them off.
#include <array>
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class MBUSAddressModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 379;

    MBUSAddressModel(const ModelInfo& references, const CString& specification);

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    bool evaluateAvailable() const override { return true; }
    void writeDefaultValues(bool force) override;
    bool checkRules() const override;
    void onPrepare(bool flag) override;

private:
    std::int64_t address() const;

    std::array<MorivaNumValue*, 4> m_addresses{};
};
