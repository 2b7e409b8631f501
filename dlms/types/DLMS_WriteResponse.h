#pragma once
// The short-name WRITE response: one element per entry of the request, in
// its order: success, the meter's data-access error, or a block number.
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_Null.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_PduWrapper.h"
#include "dlms/types/DLMS_ResultCodes.h"
#include "dlms/types/DLMS_ShortNameList.h"
#include "dlms/types/DLMS_ShortNameResponse.h"

namespace DLMS_WriteResponseTag {
constexpr BYTE kSuccess = 0;
constexpr BYTE kDataAccessError = 1;
constexpr BYTE kBlockNumber = 2;
} // namespace DLMS_WriteResponseTag

class DLMS_WriteResponseElement : public DLMS_ChoiceWrapper<DLMS_Object> {
public:
    DLMS_WriteResponseElement();
    explicit DLMS_WriteResponseElement(BYTE tag);
    DLMS_CLASS_NAME(DLMS_WriteResponseElement)

    // As DLMS_ReadResponseElement::select.
    DLMS_ResultCode select(BYTE tag, DLMS_Object* value = nullptr);
    DLMS_Object* getValue() const { return getKindObject(); }
    DLMS_Object* takeValue();

    // The null value of a "success" element; null otherwise.
    DLMS_Null* asSuccess() const;
    DLMS_DataAccessError* asAccessError() const;
    DLMS_Unsigned16* asBlockNumber() const;

    // A "success" element shows as its alternative name only.
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

class DLMS_WriteResponse : public DLMS_ShortNameResponse<DLMS_WriteResponseElement> {
public:
    explicit DLMS_WriteResponse(DWORD sizeLimit = 0);
    DLMS_CLASS_NAME(DLMS_WriteResponse)

    // 0 added; 20 wrong class (the caller keeps it); 23 refused by the size
    // limit (deleted).
    DLMS_ResultCode appendSuccess(DLMS_Object* success);
    DLMS_ResultCode appendAccessError(DLMS_Object* error);

    DLMS_Null* getSuccess(int index) const;

    // Success, then the data-access errors 13 and 9.
    void setExampleValues() override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

// Factories (caller owns; no size limit).
DLMS_Object* createWriteResponse();
DLMS_Object* createWriteResponseElement();

void releaseWriteResponseElementDescription();
// The element's description, then the response's list description.
void releaseWriteResponseDescriptions();
