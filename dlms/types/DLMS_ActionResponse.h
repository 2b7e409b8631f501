#pragma once
// The logical-name ACTION response: the result of one method invocation
// (normal), one block of the returned value (pblock), one result per method
// of a list, or the request for the next block of the parameters.
#include "dlms/types/DLMS_DataBlock_SA.h"
#include "dlms/types/DLMS_GetDataResult.h"
#include "dlms/types/DLMS_InvokeIdPriority.h"
#include "dlms/types/DLMS_OptionalRef.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_ResultCodes.h"
#include "dlms/types/DLMS_SequenceOf.h"

// The result of one method invocation and what it returned: after the
// presence octet of the return parameters comes the get-data-result choice,
// 00 and the Data, or 01 and a data-access result.
class DLMS_ActionResponsePdu : public DLMS_SequenceWrapper {
public:
    DLMS_ActionResponsePdu();
    DLMS_CLASS_NAME(DLMS_ActionResponsePdu)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    // 0 (success) when the component is missing.
    BYTE getResult() const;
    DLMS_ActionResult* getResultObject() const;
    // The returned Data; null when nothing was returned or the meter
    // returned a data-access result instead.
    DLMS_Data* getReturnParameters() const;
    // The refusal returned in place of data; 0 when none.
    BYTE getReturnDataAccessResult() const;
    // The optional get-data result itself.
    DLMS_OptionalRef<DLMS_GetDataResult> getReturnParametersRef() const;

protected:
    explicit DLMS_ActionResponsePdu(const DLMS_SequenceDescription* description);
};

class DLMS_NormalActionResponse : public DLMS_SequenceWrapper {
public:
    DLMS_NormalActionResponse();
    DLMS_CLASS_NAME(DLMS_NormalActionResponse)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_ActionResponsePdu* getSingleResponse() const;
    // Always null: the value is reached through getSingleResponse.
    DLMS_Data* getData() const { return nullptr; }
};

class DLMS_ActionResponseWithPBlock : public DLMS_SequenceWrapper {
public:
    DLMS_ActionResponseWithPBlock();
    DLMS_CLASS_NAME(DLMS_ActionResponseWithPBlock)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_DataBlock_SA* getPBlock() const;
    // True when the pblock or its flag is missing.
    bool isLastBlock() const;
    DWORD getBlockNumber() const;
    DLMS_OctetString* getRawData() const;
};

class DLMS_ActionResponseWithList : public DLMS_SequenceWrapper {
public:
    DLMS_ActionResponseWithList();
    DLMS_CLASS_NAME(DLMS_ActionResponseWithList)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_SequenceOf* getResponseList() const;
};

class DLMS_ActionResponseForNextPBlock : public DLMS_SequenceWrapper {
public:
    DLMS_ActionResponseForNextPBlock();
    DLMS_CLASS_NAME(DLMS_ActionResponseForNextPBlock)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_Unsigned32* getBlockNumber() const;
};

class DLMS_ActionResponse : public DLMS_ChoiceWrapper<DLMS_Response> {
public:
    static constexpr BYTE kNormal = 1;
    static constexpr BYTE kWithPBlock = 2;
    static constexpr BYTE kWithList = 3;
    static constexpr BYTE kNextPBlock = 4;

    DLMS_ActionResponse();
    explicit DLMS_ActionResponse(BYTE kind);
    DLMS_CLASS_NAME(DLMS_ActionResponse)
    static const DLMS_ChoiceDescription* buildDescription();
    static void releaseDescription();

    DLMS_NormalActionResponse* asNormal() const { return kindAs<DLMS_NormalActionResponse>(); }
    DLMS_ActionResponseWithPBlock* asWithPBlock() const { return kindAs<DLMS_ActionResponseWithPBlock>(); }
    DLMS_ActionResponseWithList* asWithList() const { return kindAs<DLMS_ActionResponseWithList>(); }
    DLMS_ActionResponseForNextPBlock* asNextPBlock() const { return kindAs<DLMS_ActionResponseForNextPBlock>(); }

    // True for every kind but a pblock that is not the last.
    bool isLastBlock() const;
};

DLMS_Object* createActionResponse();
DLMS_Object* createNormalActionResponse();
DLMS_Object* createActionResponseWithPBlock();
DLMS_Object* createActionResponseWithList();
DLMS_Object* createActionResponseForNextPBlock();
DLMS_Object* createActionResponsePdu();
// Frees the descriptions of the four kinds and of the single response, then
// the response's.
void releaseActionResponseDescriptions();
