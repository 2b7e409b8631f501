#pragma once
// The energy direction of the power-factor calculation, and the two
// power-factor registers kept in step with it: PFR01 from energy registers
// and, with demand, PFR02 from demand registers. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class PowerFactorConfigModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 368;
    static constexpr unsigned kImportTextId = 14879;
    static constexpr unsigned kExportTextId = 14880;

    PowerFactorConfigModel(const ModelInfo& references, const CString& specification);
    ~PowerFactorConfigModel() override;

    // The direction as a number; empty without the direction part.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override { return getDirectionText("\t"); }
    CString getOneLineText() const override { return getDirectionText(" = "); }
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    // The title and, when available, the direction's text after the
    // separator.
    CString getDirectionText(const char* separator) const;

private:
    // What the check once wrote: both registers follow the feature and the
    // direction.
    void configureRegisters();

    MorivaNumValue* m_direction = nullptr;
    MorivaNumValue* m_billingPowerFactor = nullptr;
};
