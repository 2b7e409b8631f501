#pragma once
// The address of a COSEM attribute (class id, logical name, attribute id:
// nine octets), the selective access that narrows its value (an access
// selector and its parameters as one Data), and the list entry of the list
// forms of the get and set requests: a descriptor with an optional selective
// access.
#include "base/Conversion.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_FieldTypes.h"
#include "dlms/types/DLMS_OptionalRef.h"
#include "dlms/types/DLMS_PduWrapper.h"

class DLMS_AttributeDescriptor : public DLMS_SequenceWrapper {
public:
    DLMS_AttributeDescriptor();
    DLMS_CLASS_NAME(DLMS_AttributeDescriptor)
    static DLMS_Object* create();
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    // The logical name is cut or zero-filled to six octets; an empty one
    // stays empty and is written as six zero octets.
    void setAll(WORD classId, const ByteArray& logicalName, std::int8_t attributeId);
    // The logical name as hex digits ("0100010800FF"); a text that is not
    // an even count of hex digits gives the empty name.
    void setAllFromText(WORD classId, const CString& logicalName, std::int8_t attributeId);
    void setClassId(WORD classId);
    void setLogicalName(const ByteArray& logicalName);
    void setAttributeId(std::int8_t attributeId);

    // The getters mark their component present, so that it shows in the trace.
    WORD getClassId() const;
    // Owned by the component; null when missing.
    ByteArray* getLogicalName() const;
    std::int8_t getAttributeId() const;
    DLMS_ClassID* getClassIdObject() const;
    DLMS_COSEMObjectInstanceID* getInstanceIdObject() const;
    DLMS_COSEMObjectAttributeID* getAttributeIdObject() const;

    // The received name shows framed on the sequence line.
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

class DLMS_SelectiveAccessDescriptor : public DLMS_SequenceWrapper {
public:
    DLMS_SelectiveAccessDescriptor();
    DLMS_CLASS_NAME(DLMS_SelectiveAccessDescriptor)
    static DLMS_Object* create();
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    // Takes over the parameters (deleting those held before) and returns
    // true; on false they were not stored and the caller still owns them.
    bool setSelectorAndParameters(BYTE accessSelector, DLMS_Data* parameters);
    // Owned by the descriptor; null when missing. Mark nothing present.
    DLMS_Unsigned8* getAccessSelector() const;
    DLMS_Data* getAccessParameters() const;
};

class DLMS_AttributeDescriptorListElement : public DLMS_SequenceWrapper {
public:
    DLMS_AttributeDescriptorListElement();
    DLMS_CLASS_NAME(DLMS_AttributeDescriptorListElement)
    static DLMS_Object* create();
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    void setAttributeDescriptor(WORD classId, const ByteArray& logicalName, std::int8_t attributeId);
    void setAttributeDescriptorFromText(WORD classId, const CString& logicalName, std::int8_t attributeId);
    // Takes over the parameters when they are stored (see
    // DLMS_SelectiveAccessDescriptor::setSelectorAndParameters).
    bool setSelectiveAccess(BYTE accessSelector, DLMS_Data* parameters);
    // Marks the descriptor present; owned by the element.
    DLMS_AttributeDescriptor* getAttributeDescriptor() const;
    DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor> getAccessSelection() const;
};

// Frees the descriptions of the three classes; a second call does nothing.
void releaseAttributeDescriptorDescriptions();

// Shared by the normal get request, the set requests and the list element:
// stores the selective access in an optional component and marks both the
// element and the optional present. False (parameters not taken) when the
// component is not an optional selective access.
bool dlmsSetSelectiveAccess(DLMS_SequenceElement* element, BYTE accessSelector, DLMS_Data* parameters);
