#pragma once
// Another name for an existing type: its parts are those of the defined type,
// while the member keeps the type-define as its type.
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

class MorivaTypeDefineDescr : public MorivaTypeDescr {
public:
    MorivaTypeDefineDescr(WORD id, const CString& name) : MorivaTypeDescr(id, name) {}
    ~MorivaTypeDefineDescr() override = default;

    CString getKindKeyword() const override { return "TypeDefine"; }
    void collectDependencies(TByReferenceList<MorivaTypeDescr>& list) const override;
    MorivaPart* createPart() const override;
    MorivaPart* createMemberPart(MorivaMember* member) const override;
    void readBody(StreamReader& reader, const MorivaTypesByName& types) override;
    void writeBody(std::ostream& out) override;

    MorivaTypeDescr* getDefinedType() const { return m_definedType; }
    void setDefinedType(MorivaTypeDescr* type) { m_definedType = type; }

private:
    MorivaTypeDescr* m_definedType = nullptr;
};
