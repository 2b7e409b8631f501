#pragma once
// A reserved member slot; it always holds a part of the "Int8" type.
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

class MorivaReservedDescr : public MorivaTypeDescr {
public:
    MorivaReservedDescr(WORD id, const CString& name) : MorivaTypeDescr(id, name) {}
    ~MorivaReservedDescr() override = default;

    CString getKindKeyword() const override { return "Reserved"; }
    MorivaPart* createMemberPart(MorivaMember* member) const override;
    void readBody(StreamReader& reader, const MorivaTypesByName& types) override;

    MorivaTypeDescr* getValueType() const { return m_valueType; }
    void setValueType(MorivaTypeDescr* type) { m_valueType = type; }

private:
    MorivaTypeDescr* m_valueType = nullptr;
};
