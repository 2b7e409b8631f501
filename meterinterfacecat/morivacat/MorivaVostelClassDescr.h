#pragma once
// A manufacturer-specific class: it extends an optional super class, whose
// members come before its own and whose class id and version it is written
// with.
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"

class MorivaVostelClassDescr : public MorivaClassDescr {
public:
    MorivaVostelClassDescr(WORD classId, WORD version, WORD ownClassVersion, MorivaStructDescr* structDescr,
                           MorivaObjectCreator creator, MorivaClassDescr* superClass);
    ~MorivaVostelClassDescr() override = default;

    WORD getRootClassId() const override;
    bool isManufacturerSpecific() const override { return true; }
    WORD getRootVersion() const override;
    void collectMemberStructs(TByReferenceList<MorivaStructDescr>& list) const override;
    CString getKindKeyword() const override { return "VostelClass"; }
    void collectDependencies(TByReferenceList<MorivaClassDescr>& list) const override;
    CString getSuperClassName() const override;
    WORD getSuperClassId() const override;

    MorivaClassDescr* getSuperClass() const { return m_superClass; }
    // Members of the super class's own structure; 0 without super class.
    int getSuperOwnMemberCount() const;

private:
    MorivaClassDescr* m_superClass; // not owned
};
