#pragma once
// An enumeration part (unsigned 8-bit). The four named kinds let type
// descriptions tell enumeration types apart; a kind equals parts of its own
// class or derived ones only, while a plain enum also equals the kinds.
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

class MorivaEnum : public MorivaIntegerPart<BYTE, MorivaEnum> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
};

template <class Self>
class MorivaEnumKind : public MorivaEnum {
public:
    bool isEqual(const MorivaPart* other) const override
    {
        return dynamic_cast<const Self*>(other) != nullptr && MorivaEnum::isEqual(other);
    }
};

class MorivaClockBaseENUM : public MorivaEnumKind<MorivaClockBaseENUM> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);
};

class MorivaUnitENUM : public MorivaEnumKind<MorivaUnitENUM> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);
};

class MorivaWritabilityENUM : public MorivaEnumKind<MorivaWritabilityENUM> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);
};

class MorivaSortEnum : public MorivaEnumKind<MorivaSortEnum> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);
};
