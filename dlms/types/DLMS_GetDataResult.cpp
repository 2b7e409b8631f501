#include "dlms/types/DLMS_GetDataResult.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_description;
} // namespace

const DLMS_ChoiceDescription* DLMS_GetDataResult::buildDescription()
{
    return s_description.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(kData, new DLMS_TypeDescription(DLMS_Data::create, "data"));
        d->addAlternative(kDataAccessResult, new DLMS_TypeDescription(createDataAccessResult, "data-access-result"));
    });
}

void DLMS_GetDataResult::releaseDescription()
{
    s_description.release();
}

DLMS_GetDataResult::DLMS_GetDataResult() : DLMS_ChoiceWrapper(buildDescription()) {}

DLMS_GetDataResult::DLMS_GetDataResult(BYTE kind) : DLMS_GetDataResult()
{
    select(kind);
}

DLMS_Object* DLMS_GetDataResult::create()
{
    return new DLMS_GetDataResult;
}

BYTE DLMS_GetDataResult::getDataAccessResult() const
{
    const DLMS_DataAccessResult* result = asDataAccessResult();
    return result ? static_cast<BYTE>(result->getValue()) : 0;
}

DLMS_Object* DLMS_GetDataResult::takeValue()
{
    return getChoice() ? getChoice()->takeValue() : nullptr;
}
