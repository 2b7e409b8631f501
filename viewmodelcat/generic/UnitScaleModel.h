#pragma once
// The scaler and unit of a COSEM scaler-and-unit attribute, with a name for
// the unit from the specification, as one read-only value text.
#include <cstdint>
#include <map>

#include "viewmodelcat/framework/NodeModel.h"

class MorivaAttribute;
class MorivaInt8;
class MorivaNumValue;

class UnitScaleModel : public NodeModel {
public:
    // The attribute's value must be a structure of a signed 8-bit scaler and
    // an enumeration unit; the factory checks it (isBindable).
    UnitScaleModel(MorivaAttribute* attribute, const CString& specification);
    ~UnitScaleModel() override;

    static bool isBindable(const MorivaAttribute* attribute);

    // Scaler, unit code and the unit's name, joined by "|".
    CString getValueString() const override;
    // The meter's scaler and unit are never written.
    void setValueString(const CString& /*text*/) override {}
    std::uint16_t viewTypeCode() const override { return 22; }
    void collectParts(ModelInfo& info) const override;

private:
    MorivaAttribute* m_attribute;
    MorivaInt8* m_scaler = nullptr;
    MorivaNumValue* m_unit = nullptr;
    // By the unit code's text in upper case.
    std::map<CString, CString> m_unitNames;
};
