#pragma once
// A type with one fixed part class, made by its part creator. A simple type
// read from a file has no creator and makes no part.
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

class MorivaSimpleTypeDescr;

// Returns a new part owned by the caller; the built-in creators ignore the
// descriptor (the parts' create functions have it as a defaulted argument).
using partCreator = MorivaPart* (*)(const MorivaTypeDescr* descr);

class MorivaSimpleTypeDescr : public MorivaTypeDescr {
public:
    MorivaSimpleTypeDescr(WORD id, const CString& name, partCreator creator = nullptr)
        : MorivaTypeDescr(id, name), m_creator(creator)
    {
    }
    ~MorivaSimpleTypeDescr() override = default;

    CString getKindKeyword() const override { return "Simple"; }
    MorivaPart* createPart() const override;
    MorivaPart* createMemberPart(MorivaMember* member) const override;

    partCreator getPartCreator() const { return m_creator; }

private:
    partCreator m_creator;
};
