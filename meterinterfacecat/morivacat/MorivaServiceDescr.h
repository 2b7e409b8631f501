#pragma once
// A service with an optional argument type; its member holds a part of the
// argument type, or nothing.
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

class MorivaServiceDescr : public MorivaTypeDescr {
public:
    MorivaServiceDescr(WORD id, const CString& name) : MorivaTypeDescr(id, name) {}
    ~MorivaServiceDescr() override = default;

    CString getKindKeyword() const override { return "Service"; }
    void collectDependencies(TByReferenceList<MorivaTypeDescr>& list) const override;
    MorivaPart* createMemberPart(MorivaMember* member) const override;
    void readBody(StreamReader& reader, const MorivaTypesByName& types) override;
    void writeBody(std::ostream& out) override;

    MorivaTypeDescr* getArgumentType() const { return m_argumentType; }
    void setArgumentType(MorivaTypeDescr* type) { m_argumentType = type; }

private:
    MorivaTypeDescr* m_argumentType = nullptr;
};
