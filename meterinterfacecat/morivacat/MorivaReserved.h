#pragma once
// A reserved member slot of a COSEM object; it holds an 8-bit integer part.
#include "meterinterfacecat/morivacat/MorivaMember.h"

class MorivaReserved : public MorivaMember {
public:
    MorivaReserved() = default;
    MorivaReserved(const MorivaTypeDescr* type, WORD index);
    ~MorivaReserved() override = default;

    // Nothing without value part.
    void writeToStream(std::ostream& out) override;
    bool readFromStream(StreamReader& reader) override;
    CString getClassName() const override { return "class MorivaReserved"; }
};
