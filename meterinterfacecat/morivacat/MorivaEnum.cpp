#include "meterinterfacecat/morivacat/MorivaEnum.h"

#include "dlms/types/DLMS_Data.h"

MorivaPart* MorivaEnum::create(const MorivaTypeDescr*) { return new MorivaEnum; }
MorivaPart* MorivaClockBaseENUM::create(const MorivaTypeDescr*) { return new MorivaClockBaseENUM; }
MorivaPart* MorivaUnitENUM::create(const MorivaTypeDescr*) { return new MorivaUnitENUM; }
MorivaPart* MorivaWritabilityENUM::create(const MorivaTypeDescr*) { return new MorivaWritabilityENUM; }
MorivaPart* MorivaSortEnum::create(const MorivaTypeDescr*) { return new MorivaSortEnum; }

void MorivaEnum::setFromDlmsData(const DLMS_Data* data)
{
    if (data != nullptr && data->getTag() == DLMS_DataTag::kEnum && data->hasValue())
        setValue(data->asEnumerated()->getValue());
    else
        onWrongKind();
}

DLMS_Data* MorivaEnum::toDlmsData() const
{
    return createEnumeratedData(getValue());
}
