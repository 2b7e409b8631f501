#pragma once
// The logical-name ACTION request: invokes a method of a COSEM object,
// named by class id, logical name and method id, with optional parameters
// that may travel in blocks (pblocks).
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_DataBlock_SA.h"
#include "dlms/types/DLMS_FieldTypes.h"
#include "dlms/types/DLMS_InvokeIdSequence.h"
#include "dlms/types/DLMS_OptionalRef.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_PduWrapper.h"
#include "dlms/types/DLMS_SequenceOf.h"

class DLMS_MethodDescriptor : public DLMS_SequenceWrapper {
public:
    DLMS_MethodDescriptor();
    DLMS_CLASS_NAME(DLMS_MethodDescriptor)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    // Every operation marks the component it touches present.
    void set(WORD classId, const ByteArray& instanceId, BYTE methodId);
    // The instance id as hex digits; a text that does not convert gives an
    // instance id without octets (written as six zero octets).
    void set(WORD classId, const CString& instanceId, BYTE methodId);
    void setClassId(WORD classId);
    void setInstanceId(const ByteArray& instanceId);
    void setMethodId(BYTE methodId);
    WORD getClassId() const;
    ByteArray* getInstanceId() const;
    BYTE getMethodId() const;
    DLMS_ClassID* getClassIdObject() const;
    DLMS_COSEMObjectInstanceID* getInstanceIdObject() const;
    DLMS_COSEMObjectMethodID* getMethodIdObject() const;
};

class DLMS_NormalActionRequest : public DLMS_InvokeIdSequence {
public:
    DLMS_NormalActionRequest();
    DLMS_CLASS_NAME(DLMS_NormalActionRequest)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    using DLMS_InvokeIdSequence::setInvokeIdAndPriority;
    DLMS_MethodDescriptor* getMethodDescriptor() const;
    void setMethodDescriptor(WORD classId, const ByteArray& instanceId, BYTE methodId);
    DLMS_OptionalRef<DLMS_Data> getParameters() const;
    // Takes over the Data (deleting one set before) and returns true; false
    // (the caller keeps it) for null.
    bool setParameters(DLMS_Data* parameters);
};

class DLMS_ActionRequestForNextPBlock : public DLMS_InvokeIdSequence {
public:
    DLMS_ActionRequestForNextPBlock();
    DLMS_CLASS_NAME(DLMS_ActionRequestForNextPBlock)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    using DLMS_InvokeIdSequence::setInvokeIdAndPriority;
    DLMS_Unsigned32* getBlockNumber() const;
    void setBlockNumber(DWORD blockNumber);
};

class DLMS_ActionRequestWithList : public DLMS_InvokeIdSequence {
public:
    DLMS_ActionRequestWithList();
    DLMS_CLASS_NAME(DLMS_ActionRequestWithList)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    using DLMS_InvokeIdSequence::setInvokeIdAndPriority;
    DLMS_SequenceOf* getMethodDescriptorList() const;
    // Take over an object of the element class and return true; anything
    // else (null included) stays with the caller.
    bool addMethodDescriptor(DLMS_Object* descriptor);
    bool addMethodDescriptor(WORD classId, const ByteArray& instanceId, BYTE methodId);
    DLMS_SequenceOf* getParameterList() const;
    bool addParameter(DLMS_Object* parameter);
};

class DLMS_ActionRequestWithFirstPBlock : public DLMS_InvokeIdSequence {
public:
    DLMS_ActionRequestWithFirstPBlock();
    DLMS_CLASS_NAME(DLMS_ActionRequestWithFirstPBlock)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    using DLMS_InvokeIdSequence::setInvokeIdAndPriority;
    DLMS_MethodDescriptor* getMethodDescriptor() const;
    void setMethodDescriptor(WORD classId, const ByteArray& instanceId, BYTE methodId);
    DLMS_DataBlock_SA* getPBlock() const;
    void setBlockNumber(DWORD blockNumber);
    void setLastBlock(bool last);
    void setRawData(const DLMS_OctetString& rawData);
};

class DLMS_ActionRequestWithListAndWithFirstPBlock : public DLMS_InvokeIdSequence {
public:
    DLMS_ActionRequestWithListAndWithFirstPBlock();
    DLMS_CLASS_NAME(DLMS_ActionRequestWithListAndWithFirstPBlock)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    using DLMS_InvokeIdSequence::setInvokeIdAndPriority;
    DLMS_SequenceOf* getMethodDescriptorList() const;
    bool addMethodDescriptor(DLMS_Object* descriptor);
    bool addMethodDescriptor(WORD classId, const ByteArray& instanceId, BYTE methodId);
    DLMS_DataBlock_SA* getPBlock() const;
    void setBlockNumber(DWORD blockNumber);
    void setLastBlock(bool last);
    void setRawData(const DLMS_OctetString& rawData);
};

class DLMS_ActionRequestWithPBlock : public DLMS_InvokeIdSequence {
public:
    DLMS_ActionRequestWithPBlock();
    DLMS_CLASS_NAME(DLMS_ActionRequestWithPBlock)
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    using DLMS_InvokeIdSequence::setInvokeIdAndPriority;
    DLMS_DataBlock_SA* getPBlock() const;
    void setBlockNumber(DWORD blockNumber);
    void setLastBlock(bool last);
    void setRawData(const DLMS_OctetString& rawData);
};

class DLMS_ActionRequest : public DLMS_ChoiceWrapper<DLMS_Request> {
public:
    static constexpr BYTE kNormal = 1;
    static constexpr BYTE kNextPBlock = 2;
    static constexpr BYTE kWithList = 3;
    static constexpr BYTE kWithFirstPBlock = 4;
    static constexpr BYTE kWithListAndFirstPBlock = 5;
    static constexpr BYTE kWithPBlock = 6;

    DLMS_ActionRequest();
    explicit DLMS_ActionRequest(BYTE kind);
    DLMS_CLASS_NAME(DLMS_ActionRequest)
    static const DLMS_ChoiceDescription* buildDescription();
    static void releaseDescription();

    DLMS_NormalActionRequest* asNormal() const { return kindAs<DLMS_NormalActionRequest>(); }
    DLMS_ActionRequestForNextPBlock* asNextPBlock() const { return kindAs<DLMS_ActionRequestForNextPBlock>(); }
    DLMS_ActionRequestWithList* asWithList() const { return kindAs<DLMS_ActionRequestWithList>(); }
    DLMS_ActionRequestWithFirstPBlock* asWithFirstPBlock() const { return kindAs<DLMS_ActionRequestWithFirstPBlock>(); }
    DLMS_ActionRequestWithListAndWithFirstPBlock* asWithListAndFirstPBlock() const
    {
        return kindAs<DLMS_ActionRequestWithListAndWithFirstPBlock>();
    }
    DLMS_ActionRequestWithPBlock* asWithPBlock() const { return kindAs<DLMS_ActionRequestWithPBlock>(); }

    // Every kind.
    void setInvokeIdAndPriority(BYTE invokeId, BYTE priority);
    void setInvokeIdAndPriority(const DLMS_InvokeIdPriority& invokeIdPriority);
    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;
    // Kinds 1 and 4 set their descriptor; kinds 3 and 5 append a new one.
    void setMethodDescriptor(WORD classId, const ByteArray& instanceId, BYTE methodId);
    void setMethodDescriptor(WORD classId, const CString& instanceId, BYTE methodId);
    // Kind 2 and the pblock kinds.
    void setBlockNumber(DWORD blockNumber);
    // The pblock kinds (4, 5 and 6).
    void setLastBlock(bool last);
    void setRawData(const DLMS_OctetString& rawData);
};

DLMS_Object* createActionRequest();
DLMS_Object* createNormalActionRequest();
DLMS_Object* createActionRequestForNextPBlock();
DLMS_Object* createActionRequestWithList();
DLMS_Object* createActionRequestWithFirstPBlock();
DLMS_Object* createActionRequestWithListAndFirstPBlock();
DLMS_Object* createActionRequestWithPBlock();
DLMS_Object* createMethodDescriptor();
// Frees the descriptions of the six kinds and of the method descriptor,
// then the request's.
void releaseActionRequestDescriptions();
