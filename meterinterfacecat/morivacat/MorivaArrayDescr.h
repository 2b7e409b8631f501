#pragma once
// An array of one element type. Parts are MorivaArray(const MorivaArrayDescr*)
// values that create their elements from the element type when they grow.
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

class MorivaArrayDescr : public MorivaTypeDescr {
public:
    MorivaArrayDescr(WORD id, const CString& name) : MorivaTypeDescr(id, name) {}
    ~MorivaArrayDescr() override = default;

    CString getKindKeyword() const override { return "Array"; }
    void collectDependencies(TByReferenceList<MorivaTypeDescr>& list) const override;
    MorivaPart* createPart() const override;
    MorivaPart* createMemberPart(MorivaMember* member) const override;
    void readBody(StreamReader& reader, const MorivaTypesByName& types) override;
    void writeBody(std::ostream& out) override;

    MorivaTypeDescr* getElementType() const { return m_elementType; }
    void setElementType(MorivaTypeDescr* type) { m_elementType = type; }

private:
    MorivaTypeDescr* m_elementType = nullptr;
};
