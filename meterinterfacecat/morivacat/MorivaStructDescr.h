#pragma once
// A structure: an ordered list of named members. The order of the entries is
// the order of the members of every part and object built from it. Parts are
// MorivaStructure(const MorivaStructDescr*, MorivaMember*) values.
#include "meterinterfacecat/morivacat/MorivaStructPartDescr.h"
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

class MorivaStructDescr : public MorivaTypeDescr {
public:
    MorivaStructDescr(WORD id, const CString& name) : MorivaTypeDescr(id, name) {}
    // Deletes the member entries.
    ~MorivaStructDescr() override = default;

    CString getKindKeyword() const override { return "Struct"; }
    void collectDependencies(TByReferenceList<MorivaTypeDescr>& list) const override;
    MorivaPart* createPart() const override;
    MorivaPart* createMemberPart(MorivaMember* member) const override;
    // Member lines up to "end" (any case); unknown type names drop the line.
    void readBody(StreamReader& reader, const MorivaTypesByName& types) override;
    void writeBody(std::ostream& out) override;
    virtual void writeMembers(std::ostream& out);

    void addMember(const CString& name, MorivaTypeDescr* type, BYTE flag);
    const TByValueList<MorivaStructPartDescr>& getMembers() const { return m_members; }

private:
    TByValueList<MorivaStructPartDescr> m_members;
};
