#pragma once
// The logical-name GET response: the value of one attribute (normal), one
// block of a value sent in blocks, or one result per attribute of a list.
#include "dlms/types/DLMS_GetDataResult.h"
#include "dlms/types/DLMS_InvokeIdPriority.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_SequenceOf.h"

// One block of a get transfer: last-block flag, block number, and the raw
// octets of the block (tag 0) or the reason the meter stopped (tag 1).
class DLMS_DataBlock_G : public DLMS_SequenceWrapper {
public:
    static constexpr BYTE kRawData = 0;
    static constexpr BYTE kDataAccessResult = 1;

    DLMS_DataBlock_G();
    DLMS_CLASS_NAME(DLMS_DataBlock_G)
    static DLMS_Object* create();
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    // True when the flag is missing.
    bool isLastBlock() const;
    DWORD getBlockNumber() const;
    // The raw octets; null when the block holds a refusal or nothing.
    DLMS_OctetString* getRawData() const;
    DLMS_Object* getResultValue() const;
    bool hasDataAccessResult() const { return getDataAccessResultObject() != nullptr; }
    DLMS_DataAccessResult* getDataAccessResultObject() const;
    DLMS_Boolean* getLastBlockObject() const;
    DLMS_Unsigned32* getBlockNumberObject() const;
    DLMS_Choice* getResultChoice() const;
};

class DLMS_GetResponsePdu : public DLMS_SequenceWrapper {
public:
    DLMS_GetResponsePdu();
    DLMS_CLASS_NAME(DLMS_GetResponsePdu)
    static DLMS_Object* create();
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_GetDataResult* getResult() const;
    // 0 when the result holds data, nothing, or is missing.
    BYTE getDataAccessResult() const;
    // The Data or the DLMS_DataAccessResult; null when none.
    DLMS_Object* getResultValue() const;
    // The same, handed to the caller; a second take gives null.
    DLMS_Object* takeResultValue();
};

class DLMS_GetResponseWithDataBlock : public DLMS_SequenceWrapper {
public:
    DLMS_GetResponseWithDataBlock();
    DLMS_CLASS_NAME(DLMS_GetResponseWithDataBlock)
    static DLMS_Object* create();
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_DataBlock_G* getDataBlock() const;
    // 0 when the block or its number is missing.
    DWORD getBlockNumber() const;
    // True when the block or the flag is missing.
    bool isLastBlock() const;
    BYTE getDataAccessResult() const;
    DLMS_DataAccessResult* getDataAccessResultObject() const;
    DLMS_OctetString* getRawData() const;
    DLMS_Object* getResultValue() const;
};

class DLMS_GetResponseWithList : public DLMS_SequenceWrapper {
public:
    DLMS_GetResponseWithList();
    DLMS_CLASS_NAME(DLMS_GetResponseWithList)
    static DLMS_Object* create();
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    DLMS_SequenceOf* getResultList() const;
    int getResultCount() const;
    // Null past the end.
    DLMS_GetDataResult* getResult(int index) const;
    // The result's value handed to the caller; null past the end or when
    // the result holds nothing.
    DLMS_Object* takeResultValue(int index);
    BYTE getDataAccessResult() const { return 0; }
};

class DLMS_GetResponse : public DLMS_ChoiceWrapper<DLMS_Response> {
public:
    static constexpr BYTE kNormal = 1;
    static constexpr BYTE kWithDataBlock = 2;
    static constexpr BYTE kWithList = 3;

    DLMS_GetResponse();
    explicit DLMS_GetResponse(BYTE kind);
    DLMS_CLASS_NAME(DLMS_GetResponse)
    static DLMS_Object* create();
    static const DLMS_ChoiceDescription* buildDescription();
    static void releaseDescription();

    DLMS_GetResponsePdu* asNormal() const { return kindAs<DLMS_GetResponsePdu>(); }
    DLMS_GetResponseWithDataBlock* asWithDataBlock() const { return kindAs<DLMS_GetResponseWithDataBlock>(); }
    DLMS_GetResponseWithList* asWithList() const { return kindAs<DLMS_GetResponseWithList>(); }

    // The refusal of a normal response or of a block; 0 otherwise.
    BYTE getDataAccessResult() const;
    // True for every kind but a block that is not the last.
    bool isLastBlock() const;
    // The octets of a block; null for the other kinds.
    DLMS_OctetString* getRawData() const;
};

DLMS_Object* createGetResponse();
// Frees the descriptions of the three kinds, of the data block and the
// get-data result, then the response's.
void releaseGetResponseDescriptions();
