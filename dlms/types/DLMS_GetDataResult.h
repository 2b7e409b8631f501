#pragma once
// The result of reading one attribute: the value (data, tag 0) or the
// reason the meter refused it (data-access-result, tag 1). The return
// parameters of an action response take the same form.
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_PduWrapper.h"
#include "dlms/types/DLMS_ResultCodes.h"

class DLMS_GetDataResult : public DLMS_ChoiceWrapper<DLMS_Object> {
public:
    static constexpr BYTE kData = 0;
    static constexpr BYTE kDataAccessResult = 1;

    DLMS_GetDataResult();
    explicit DLMS_GetDataResult(BYTE kind);
    DLMS_CLASS_NAME(DLMS_GetDataResult)
    static DLMS_Object* create();
    static const DLMS_ChoiceDescription* buildDescription();
    static void releaseDescription();

    // Owned by the result; null for the other alternative or none.
    DLMS_Data* asData() const { return kindAs<DLMS_Data>(); }
    DLMS_DataAccessResult* asDataAccessResult() const { return kindAs<DLMS_DataAccessResult>(); }
    // The refusal's value; 0 when the result holds data or nothing.
    BYTE getDataAccessResult() const;
    // The selected value (Data or data-access result), handed to the caller;
    // the result holds none afterwards.
    DLMS_Object* takeValue();
};
