#pragma once
// Makes an empty descriptor of the kind named by a type-description keyword.
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

class MorivaTypeDescrFactory {
public:
    virtual ~MorivaTypeDescrFactory() = default;

    // "Struct", "Simple", "Reserved", "Service", "Array", "TypeDefine" (case
    // counts); null for any other keyword. The caller owns the result.
    static MorivaTypeDescr* createDescr(const CString& keyword, WORD id, const CString& name);
};
