#include "meterinterfacecat/morivacat/MorivaBool.h"

#include "dlms/types/DLMS_Data.h"

MorivaPart* MorivaBool::create(const MorivaTypeDescr*)
{
    return new MorivaBool;
}

void MorivaBool::setFromDlmsData(const DLMS_Data* data)
{
    if (data != nullptr && data->getTag() == DLMS_DataTag::kBoolean && data->hasValue())
        setValue(data->asBoolean()->getValue() ? 1 : 0);
    else
        onWrongKind();
}

DLMS_Data* MorivaBool::toDlmsData() const
{
    return createBooleanData(getValue() != 0);
}
