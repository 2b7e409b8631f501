#pragma once
// A boolean part: the stored byte is kept as received (0 false, any other
// value true), so boolean data of 255 shows 255 and differs from 1.
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

class MorivaBool : public MorivaIntegerPart<BYTE, MorivaBool> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
    // Any non-zero value stores true (1).
    void setValue64(std::int64_t value) override { setValue(value != 0 ? 1 : 0); }
};
