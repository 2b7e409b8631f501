#pragma once
// The password protection of the meter's formatted (AMR) commands: the
// password type (0 none, 1 static, 2 keyed) and the AMR password itself.
// The password reaches only the form, through the value text: no print,
// one-line, label or caption text carries it.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class FormatedCommandModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 389;

    FormatedCommandModel(const ModelInfo& references, const CString& specification);
    ~FormatedCommandModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    // Empty without the two parts.
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override { return true; }
    CString getOneLineText() const override { return getTitleText(); }
    CString printText() const override;

private:
    MorivaVisibleString* m_password = nullptr;
    MorivaNumValue* m_type = nullptr;
};
