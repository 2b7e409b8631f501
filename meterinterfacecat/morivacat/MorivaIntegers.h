#pragma once
// The fixed-width integer parts; each takes and makes the DLMS kind of its
// own width and signedness.
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

// Takes unsigned.
class MorivaUInt8 : public MorivaIntegerPart<std::uint8_t, MorivaUInt8> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
};

// Takes long-unsigned; double-long-unsigned keeps its low 16 bits.
class MorivaUInt16 : public MorivaIntegerPart<std::uint16_t, MorivaUInt16> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
};

// Takes double-long-unsigned.
class MorivaUInt32 : public MorivaIntegerPart<std::uint32_t, MorivaUInt32> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
};

// Takes long64-unsigned.
class MorivaUInt64 : public MorivaIntegerPart<std::uint64_t, MorivaUInt64> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
};

// Takes integer.
class MorivaInt8 : public MorivaIntegerPart<std::int8_t, MorivaInt8> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
};

// Takes long.
class MorivaInt16 : public MorivaIntegerPart<std::int16_t, MorivaInt16> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
};

// Takes double-long.
class MorivaInt32 : public MorivaIntegerPart<std::int32_t, MorivaInt32> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
};

// Takes long64.
class MorivaInt64 : public MorivaIntegerPart<std::int64_t, MorivaInt64> {
public:
    static MorivaPart* create(const MorivaTypeDescr* descr = nullptr);

    void setFromDlmsData(const DLMS_Data* data) override;
    DLMS_Data* toDlmsData() const override;
};
