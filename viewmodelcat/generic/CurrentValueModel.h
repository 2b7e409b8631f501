#pragma once
// Read-only: the current value of a current-value object (attributes
// "LogicalName", "CurrentValue" and "UnitScale"), which the meter delivers
// as text. Energy and power are shown in kilo or mega units; a date-time
// written as hex digits and a hex text of printable characters are
// decoded, except for the objects whose logical name is listed.
#include <cstdint>

#include "viewmodelcat/framework/NodeModel.h"

class MorivaAttribute;
class MorivaObject;

class CurrentValueModel : public NodeModel {
public:
    CurrentValueModel(MorivaObject* object, const CString& specification);
    ~CurrentValueModel() override;

    CString getValueString() const override;
    void setValueString(const CString& /*text*/) override {}
    std::uint16_t viewTypeCode() const override { return 4; }
    bool isReadWrite(bool, int, int, bool) const override { return false; }
    void collectParts(ModelInfo& info) const override;

    // The unit text of a DLMS unit code; empty for codes without one.
    static CString unitText(int code);
    // "dd.mm.yyyy hh:mm:ss" of an octet-string date-time in 24 hex digits.
    static bool decodeDateTime(const CString& value, CString& text);
    // The characters of a hex text of printable characters, trailing zero
    // bytes dropped.
    static bool decodeCharacters(const CString& value, CString& text);

private:
    MorivaObject* m_object;
    MorivaAttribute* m_logicalName;
    MorivaAttribute* m_currentValue;
    MorivaAttribute* m_unitScale;
};
