#pragma once
// A sub-class of a manufacturer-specific class: identified by its subtype,
// it takes class id and version from its base, whose members come before
// its own.
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"

class MorivaVostelClassDescr;

class MorivaSubClassDescr : public MorivaClassDescr {
public:
    MorivaSubClassDescr(WORD subType, WORD ownClassVersion, MorivaStructDescr* structDescr,
                        MorivaObjectCreator creator, MorivaVostelClassDescr* base);
    ~MorivaSubClassDescr() override = default;

    WORD getRootClassId() const override;
    bool isManufacturerSpecific() const override { return true; }
    WORD getRootVersion() const override;
    void collectMemberStructs(TByReferenceList<MorivaStructDescr>& list) const override;
    CString getKindKeyword() const override { return "SubClass"; }
    void collectDependencies(TByReferenceList<MorivaClassDescr>& list) const override;
    CString getSuperClassName() const override;
    WORD getSuperClassId() const override { return getRootClassId(); }

    MorivaVostelClassDescr* getBase() const { return m_base; }

private:
    MorivaVostelClassDescr* m_base; // not owned
};
