#pragma once
// The heading row above the event rows of the parameter tree: a title
// without a value.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class EventTitleModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 367;

    EventTitleModel(const ModelInfo& references, const CString& specification)
        : Res2ndGenModel(references, specification, false)
    {
    }
    ~EventTitleModel() override = default;

    CString getValueString() const override { return CString(); }
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override { return CString(); }
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override { return true; }
    bool checkRules() const override { return true; }
    void applyValueString(const CString& /*text*/) override {}
};
