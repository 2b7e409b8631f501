#pragma once
// The logical-name SET request: one attribute with its value (normal), or
// with the first or a following block of its encoded value, or a list of
// attributes with their values, or a list with the first block.
#include "dlms/types/DLMS_AttributeDescriptor.h"
#include "dlms/types/DLMS_DataBlock_SA.h"
#include "dlms/types/DLMS_InvokeIdSequence.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_SequenceOf.h"

class DLMS_SetRequestPdu : public DLMS_InvokeIdSequence {
public:
    DLMS_SetRequestPdu();
    DLMS_CLASS_NAME(DLMS_SetRequestPdu)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_AttributeDescriptor* getAttributeDescriptor() const;
    DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor> getAccessSelection() const;
    // Takes over the parameters when it returns true.
    bool setSelectiveAccess(BYTE accessSelector, DLMS_Data* parameters);
    DLMS_Data* getValue() const;
    // Takes over the value (deleting the one held) and returns true; false
    // (the caller keeps it) for null.
    bool setValue(DLMS_Data* value);
};

class DLMS_SetRequestWithFirstDataBlock : public DLMS_InvokeIdSequence {
public:
    DLMS_SetRequestWithFirstDataBlock();
    DLMS_CLASS_NAME(DLMS_SetRequestWithFirstDataBlock)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_AttributeDescriptor* getAttributeDescriptor() const;
    DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor> getAccessSelection() const;
    bool setSelectiveAccess(BYTE accessSelector, DLMS_Data* parameters);
    DLMS_DataBlock_SA* getDataBlock() const;
};

class DLMS_SetRequestWithDataBlock : public DLMS_InvokeIdSequence {
public:
    DLMS_SetRequestWithDataBlock();
    DLMS_CLASS_NAME(DLMS_SetRequestWithDataBlock)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_DataBlock_SA* getDataBlock() const;
};

class DLMS_SetRequestWithList : public DLMS_InvokeIdSequence {
public:
    DLMS_SetRequestWithList();
    DLMS_CLASS_NAME(DLMS_SetRequestWithList)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_SequenceOf* getAttributeDescriptorList() const;
    DLMS_SequenceOf* getValueList() const;
    // Take over an object of the element class and return true; anything
    // else stays with the caller.
    bool addAttributeDescriptor(DLMS_Object* listElement);
    bool addValue(DLMS_Object* value);
};

class DLMS_SetRequestWithListAndFirstDatablock : public DLMS_InvokeIdSequence {
public:
    DLMS_SetRequestWithListAndFirstDatablock();
    DLMS_CLASS_NAME(DLMS_SetRequestWithListAndFirstDatablock)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    DLMS_SequenceOf* getAttributeDescriptorList() const;
    bool addAttributeDescriptor(DLMS_Object* listElement);
    DLMS_DataBlock_SA* getDataBlock() const;
};

class DLMS_SetRequest : public DLMS_ChoiceWrapper<DLMS_Request> {
public:
    static constexpr BYTE kNormal = 1;
    static constexpr BYTE kWithFirstDataBlock = 2;
    static constexpr BYTE kWithDataBlock = 3;
    static constexpr BYTE kWithList = 4;
    static constexpr BYTE kWithListAndFirstDataBlock = 5;

    DLMS_SetRequest();
    explicit DLMS_SetRequest(BYTE kind);
    DLMS_CLASS_NAME(DLMS_SetRequest)
    static const DLMS_ChoiceDescription* buildDescription();
    static void releaseDescription();

    DLMS_SetRequestPdu* asNormal() const { return kindAs<DLMS_SetRequestPdu>(); }
    DLMS_SetRequestWithFirstDataBlock* asWithFirstDataBlock() const
    {
        return kindAs<DLMS_SetRequestWithFirstDataBlock>();
    }
    DLMS_SetRequestWithDataBlock* asWithDataBlock() const { return kindAs<DLMS_SetRequestWithDataBlock>(); }
    DLMS_SetRequestWithList* asWithList() const { return kindAs<DLMS_SetRequestWithList>(); }
    DLMS_SetRequestWithListAndFirstDatablock* asWithListAndFirstDatablock() const
    {
        return kindAs<DLMS_SetRequestWithListAndFirstDatablock>();
    }

    // Every kind.
    void setInvokeIdAndPriority(BYTE invokeId, BYTE priority);
    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    // Kinds 1 and 2.
    void setAttributeDescriptor(WORD classId, const ByteArray& logicalName, std::int8_t attributeId);
    void setAttributeDescriptorFromText(WORD classId, const CString& logicalName, std::int8_t attributeId);
    // Kind 1: takes over the value. Block kinds: the raw data becomes a copy
    // of an octet-string value's octets; the caller keeps the value. Kind 4:
    // appended to the value list, which takes it over. Returns whether the
    // request took the value over (the caller deletes it otherwise).
    bool setValue(DLMS_Data* value);
    // The block kinds (2, 3 and 5); nothing for the others.
    void setBlockNumber(DWORD blockNumber);
    void setLastBlock(bool last);
    // The raw data, whose octets the caller may extend; null for the other
    // kinds.
    DLMS_OctetString* getRawData() const;
    // True for the kinds without a block and without a kind.
    bool isLastBlock() const;
    DLMS_DataBlock_SA* getDataBlock() const;
};

DLMS_Object* createSetRequest();
DLMS_Object* createSetRequestPdu();
DLMS_Object* createSetRequestWithFirstDataBlock();
DLMS_Object* createSetRequestWithDataBlock();
DLMS_Object* createSetRequestWithList();
DLMS_Object* createSetRequestWithListAndFirstDatablock();
// Frees the descriptions of the five kinds and of the data block, then the
// request's.
void releaseSetRequestDescriptions();
