#include "meterinterfacecat/morivacat/MorivaIntegers.h"

#include "dlms/types/DLMS_Data.h"

namespace {
bool hasTag(const DLMS_Data* data, BYTE tag)
{
    return data != nullptr && data->getTag() == tag && data->hasValue();
}
} // namespace

MorivaPart* MorivaUInt8::create(const MorivaTypeDescr*) { return new MorivaUInt8; }
MorivaPart* MorivaUInt16::create(const MorivaTypeDescr*) { return new MorivaUInt16; }
MorivaPart* MorivaUInt32::create(const MorivaTypeDescr*) { return new MorivaUInt32; }
MorivaPart* MorivaUInt64::create(const MorivaTypeDescr*) { return new MorivaUInt64; }
MorivaPart* MorivaInt8::create(const MorivaTypeDescr*) { return new MorivaInt8; }
MorivaPart* MorivaInt16::create(const MorivaTypeDescr*) { return new MorivaInt16; }
MorivaPart* MorivaInt32::create(const MorivaTypeDescr*) { return new MorivaInt32; }
MorivaPart* MorivaInt64::create(const MorivaTypeDescr*) { return new MorivaInt64; }

void MorivaUInt8::setFromDlmsData(const DLMS_Data* data)
{
    if (hasTag(data, DLMS_DataTag::kUnsigned))
        setValue(data->asUnsigned8()->getValue());
    else
        onWrongKind();
}

void MorivaUInt16::setFromDlmsData(const DLMS_Data* data)
{
    if (hasTag(data, DLMS_DataTag::kLongUnsigned))
        setValue(data->asUnsigned16()->getValue());
    else if (hasTag(data, DLMS_DataTag::kDoubleLongUnsigned))
        setValue(static_cast<std::uint16_t>(data->asUnsigned32()->getValue()));
    else
        onWrongKind();
}

void MorivaUInt32::setFromDlmsData(const DLMS_Data* data)
{
    if (hasTag(data, DLMS_DataTag::kDoubleLongUnsigned))
        setValue(data->asUnsigned32()->getValue());
    else
        onWrongKind();
}

void MorivaUInt64::setFromDlmsData(const DLMS_Data* data)
{
    if (hasTag(data, DLMS_DataTag::kLong64Unsigned))
        setValue(data->asUnsigned64()->getValue());
    else
        onWrongKind();
}

void MorivaInt8::setFromDlmsData(const DLMS_Data* data)
{
    if (hasTag(data, DLMS_DataTag::kInteger))
        setValue(data->asInteger8()->getValue());
    else
        onWrongKind();
}

void MorivaInt16::setFromDlmsData(const DLMS_Data* data)
{
    if (hasTag(data, DLMS_DataTag::kLong))
        setValue(data->asInteger16()->getValue());
    else
        onWrongKind();
}

void MorivaInt32::setFromDlmsData(const DLMS_Data* data)
{
    if (hasTag(data, DLMS_DataTag::kDoubleLong))
        setValue(data->asInteger32()->getValue());
    else
        onWrongKind();
}

void MorivaInt64::setFromDlmsData(const DLMS_Data* data)
{
    if (hasTag(data, DLMS_DataTag::kLong64))
        setValue(data->asInteger64()->getValue());
    else
        onWrongKind();
}

DLMS_Data* MorivaUInt8::toDlmsData() const { return createUnsigned8Data(getValue()); }
DLMS_Data* MorivaUInt16::toDlmsData() const { return createUnsigned16Data(getValue()); }
DLMS_Data* MorivaUInt32::toDlmsData() const { return createUnsigned32Data(getValue()); }
DLMS_Data* MorivaUInt64::toDlmsData() const { return createUnsigned64Data(getValue()); }
DLMS_Data* MorivaInt8::toDlmsData() const { return createInteger8Data(getValue()); }
DLMS_Data* MorivaInt16::toDlmsData() const { return createInteger16Data(getValue()); }
DLMS_Data* MorivaInt32::toDlmsData() const { return createInteger32Data(getValue()); }
DLMS_Data* MorivaInt64::toDlmsData() const { return createInteger64Data(getValue()); }
