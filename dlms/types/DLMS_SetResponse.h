#pragma once
// The logical-name SET response: the result of a write (normal), the
// acknowledgement of one block, the result with the number of the last
// block, the same for a list, or one result per attribute of a list.
#include "dlms/types/DLMS_InvokeIdPriority.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_PduWrapper.h"
#include "dlms/types/DLMS_ResultCodes.h"
#include "dlms/types/DLMS_SequenceOf.h"

class DLMS_SetResponsePdu : public DLMS_SequenceWrapper {
public:
    DLMS_SetResponsePdu();
    DLMS_CLASS_NAME(DLMS_SetResponsePdu)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_DataAccessResult* getResult() const;
};

class DLMS_SetResponseForDataBlock : public DLMS_SequenceWrapper {
public:
    DLMS_SetResponseForDataBlock();
    DLMS_CLASS_NAME(DLMS_SetResponseForDataBlock)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_Unsigned32* getBlockNumber() const;
};

class DLMS_SetResponseForLastDataBlock : public DLMS_SequenceWrapper {
public:
    DLMS_SetResponseForLastDataBlock();
    DLMS_CLASS_NAME(DLMS_SetResponseForLastDataBlock)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_DataAccessResult* getResult() const;
    DLMS_Unsigned32* getBlockNumber() const;
};

class DLMS_SetResponseForLastDataBlockWithList : public DLMS_SequenceWrapper {
public:
    DLMS_SetResponseForLastDataBlockWithList();
    DLMS_CLASS_NAME(DLMS_SetResponseForLastDataBlockWithList)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_SequenceOf* getResultList() const;
    // Null past the end.
    DLMS_DataAccessResult* getResult(unsigned index) const;
    DLMS_Unsigned32* getBlockNumber() const;
};

class DLMS_SetResponseWithList : public DLMS_SequenceWrapper {
public:
    DLMS_SetResponseWithList();
    DLMS_CLASS_NAME(DLMS_SetResponseWithList)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_SequenceOf* getResultList() const;
    DLMS_DataAccessResult* getResult(unsigned index) const;
};

class DLMS_SetResponse : public DLMS_ChoiceWrapper<DLMS_Response> {
public:
    static constexpr BYTE kNormal = 1;
    static constexpr BYTE kDataBlock = 2;
    static constexpr BYTE kLastDataBlock = 3;
    static constexpr BYTE kLastDataBlockWithList = 4;
    static constexpr BYTE kWithList = 5;

    DLMS_SetResponse();
    explicit DLMS_SetResponse(BYTE kind);
    DLMS_CLASS_NAME(DLMS_SetResponse)
    static const DLMS_ChoiceDescription* buildDescription();
    static void releaseDescription();

    DLMS_SetResponsePdu* asNormal() const { return kindAs<DLMS_SetResponsePdu>(); }
    DLMS_SetResponseForDataBlock* asDataBlock() const { return kindAs<DLMS_SetResponseForDataBlock>(); }
    DLMS_SetResponseForLastDataBlock* asLastDataBlock() const { return kindAs<DLMS_SetResponseForLastDataBlock>(); }
    DLMS_SetResponseForLastDataBlockWithList* asLastDataBlockWithList() const
    {
        return kindAs<DLMS_SetResponseForLastDataBlockWithList>();
    }
    DLMS_SetResponseWithList* asWithList() const { return kindAs<DLMS_SetResponseWithList>(); }

    // Kinds 1 and 3: the result (index ignored); kinds 4 and 5: the result
    // at the index, null past the end; a block acknowledgement or no kind:
    // null. Owned by the response.
    DLMS_DataAccessResult* getResult(unsigned index = 0) const;
    // The block number of kinds 2, 3 and 4; 0 for the others.
    DWORD getBlockNumber() const;
};

DLMS_Object* createSetResponse();
DLMS_Object* createSetResponsePdu();
DLMS_Object* createSetResponseForDataBlock();
DLMS_Object* createSetResponseForLastDataBlock();
DLMS_Object* createSetResponseForLastDataBlockWithList();
DLMS_Object* createSetResponseWithList();
// Frees the descriptions of the five kinds, then the response's.
void releaseSetResponseDescriptions();
