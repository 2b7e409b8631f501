#pragma once
// Three yes/no seals of one object: security label, resin and mechanical
// sealing; resin and mechanical sealing exclude each other.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class SealingForLifeModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 403;

    SealingForLifeModel(const ModelInfo& references, const CString& specification);
    ~SealingForLifeModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool force) override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;

private:
    static constexpr const char* kSuffixes[] = {".SecurityLabel.0", ".ResinSealing.0", ".MechanicalSealing.0"};

    CString m_name;
    MorivaNumValue* m_parts[3] = {};
};
