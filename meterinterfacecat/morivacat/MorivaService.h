#pragma once
// A service (method) of a COSEM object; its value part is the argument, when
// the service takes one.
#include "meterinterfacecat/morivacat/MorivaMember.h"

class MorivaService : public MorivaMember {
public:
    MorivaService() = default;
    MorivaService(const MorivaTypeDescr* type, WORD index);
    ~MorivaService() override = default;

    // Nothing without value part.
    void writeToStream(std::ostream& out) override;
    bool readFromStream(StreamReader& reader) override;
    CString getClassName() const override { return "class MorivaService"; }
};
