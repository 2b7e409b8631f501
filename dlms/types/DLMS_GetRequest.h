#pragma once
// The logical-name GET request: one attribute (normal), the next block of a
// value sent in blocks, or a list of attributes.
#include "dlms/types/DLMS_AttributeDescriptor.h"
#include "dlms/types/DLMS_InvokeIdSequence.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_SequenceOf.h"

class DLMS_NormalGetRequest : public DLMS_InvokeIdSequence {
public:
    DLMS_NormalGetRequest();
    DLMS_CLASS_NAME(DLMS_NormalGetRequest)
    static DLMS_Object* create();
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    using DLMS_InvokeIdSequence::copyInvokeIdAndPriority;
    void setAttributeDescriptor(WORD classId, const ByteArray& logicalName, std::int8_t attributeId);
    void setAttributeDescriptorFromText(WORD classId, const CString& logicalName, std::int8_t attributeId);
    DLMS_AttributeDescriptor* getAttributeDescriptor() const;
    // Takes over the parameters when it returns true.
    bool setSelectiveAccess(BYTE accessSelector, DLMS_Data* parameters);
    DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor> getAccessSelection() const;
};

class DLMS_GetRequestForNextDatablock : public DLMS_InvokeIdSequence {
public:
    DLMS_GetRequestForNextDatablock();
    DLMS_CLASS_NAME(DLMS_GetRequestForNextDatablock)
    static DLMS_Object* create();
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    using DLMS_InvokeIdSequence::copyInvokeIdAndPriority;
    void setBlockNumber(DWORD blockNumber);
    DLMS_Unsigned32* getBlockNumber() const;
};

class DLMS_GetRequestWithList : public DLMS_InvokeIdSequence {
public:
    DLMS_GetRequestWithList();
    DLMS_CLASS_NAME(DLMS_GetRequestWithList)
    static DLMS_Object* create();
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    using DLMS_InvokeIdSequence::copyInvokeIdAndPriority;
    // Takes over a DLMS_AttributeDescriptorListElement and returns true; any
    // other object stays with the caller.
    bool addListElement(DLMS_Object* element);
    DLMS_SequenceOf* getList() const;
};

class DLMS_GetRequest : public DLMS_ChoiceWrapper<DLMS_Request> {
public:
    static constexpr BYTE kNormal = 1;
    static constexpr BYTE kNext = 2;
    static constexpr BYTE kWithList = 3;

    DLMS_GetRequest();
    explicit DLMS_GetRequest(BYTE kind);
    DLMS_CLASS_NAME(DLMS_GetRequest)
    static DLMS_Object* create();
    static const DLMS_ChoiceDescription* buildDescription();
    static void releaseDescription();

    DLMS_NormalGetRequest* asNormal() const { return kindAs<DLMS_NormalGetRequest>(); }
    DLMS_GetRequestForNextDatablock* asNext() const { return kindAs<DLMS_GetRequestForNextDatablock>(); }
    DLMS_GetRequestWithList* asWithList() const { return kindAs<DLMS_GetRequestWithList>(); }

    void setInvokeIdAndPriority(BYTE invokeId, BYTE priority);
    void copyInvokeIdAndPriority(const DLMS_InvokeIdPriority& invokeIdPriority);
    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    // Select the kind first (normal, respectively next) and set only when
    // that is the kind: on a request of another kind they change nothing.
    void setAttributeDescriptor(WORD classId, const ByteArray& logicalName, std::int8_t attributeId);
    void setAttributeDescriptorFromText(WORD classId, const CString& logicalName, std::int8_t attributeId);
    void setBlockNumber(DWORD blockNumber);
};

DLMS_Object* createGetRequest();
// Frees the descriptions of the three kinds, then the request's.
void releaseGetRequestDescriptions();
