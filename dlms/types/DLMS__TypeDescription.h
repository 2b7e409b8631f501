#pragma once
// The DLMS TypeDescription choice: the type of the elements of a compact
// array (and of a named variable in the short-name get-variable-attribute
// response). Simple types are only their tag; an array type adds its element
// count and element type, a structure the list of its element types.
#include "dlms/types/DLMS_Choice.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_Null.h"
#include "dlms/types/DLMS_Sequence.h"
#include "dlms/types/DLMS_SequenceOf.h"

class DLMS__TypeDescription_Array;

class DLMS__TypeDescription : public DLMS_Object {
public:
    // Nothing selected.
    DLMS__TypeDescription();
    // The tag selected with its empty content.
    explicit DLMS__TypeDescription(BYTE tag);
    DLMS__TypeDescription(const DLMS__TypeDescription&) = delete;
    DLMS__TypeDescription& operator=(const DLMS__TypeDescription&) = delete;
    DLMS_CLASS_NAME(DLMS__TypeDescription)

    // 0, or 20 when a type is selected already or the tag has no entry.
    DLMS_ResultCode select(BYTE tag);
    BYTE getTag() const { return m_choice.getTag(); }
    unsigned getTagValue() const { return m_choice.getTag(); }

    // The contents, owned by the type description; null for another kind.
    DLMS__TypeDescription_Array* asArray() const;
    DLMS_SequenceOf* asStructure() const;
    // 0 when the type is not a structure.
    int getStructureCount() const;
    DLMS__TypeDescription* getStructureElement(int index) const;
    // Taken over when the type is a structure and the element a type
    // description; otherwise the caller keeps it.
    void addStructureElement(DLMS__TypeDescription* element);

    // The empty content of a simple type when the tag is the one asked for.
    DLMS_Null* isType(BYTE tag) const;
    DLMS_Null* isBoolean() const { return isType(3); }
    DLMS_Null* isBitString() const { return isType(4); }
    DLMS_Null* isDoubleLong() const { return isType(5); }
    DLMS_Null* isDoubleLongUnsigned() const { return isType(6); }
    DLMS_Null* isOctetString() const { return isType(9); }
    DLMS_Null* isVisibleString() const { return isType(10); }
    DLMS_Null* isBcd() const { return isType(13); }
    DLMS_Null* isInteger() const { return isType(15); }
    DLMS_Null* isLong() const { return isType(16); }
    DLMS_Null* isUnsigned() const { return isType(17); }
    DLMS_Null* isLongUnsigned() const { return isType(18); }
    DLMS_Null* isLong64() const { return isType(20); }
    DLMS_Null* isLong64Unsigned() const { return isType(21); }
    DLMS_Null* isEnum() const { return isType(22); }

    void appendAXDRMessage(AXDR_Message& message) const override { m_choice.appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_choice.load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_choice.getSize(); }

private:
    DLMS_Choice m_choice;
};

class DLMS__TypeDescription_Array : public DLMS_Object {
public:
    DLMS__TypeDescription_Array();
    DLMS__TypeDescription_Array(const DLMS__TypeDescription_Array&) = delete;
    DLMS__TypeDescription_Array& operator=(const DLMS__TypeDescription_Array&) = delete;
    DLMS_CLASS_NAME(DLMS__TypeDescription_Array)

    // Owned by the array type.
    DLMS_Unsigned16* getNumberOfElements() const;
    DLMS__TypeDescription* getTypeDescription() const;

    void appendAXDRMessage(AXDR_Message& message) const override { m_sequence.appendAXDRMessage(message); }
    // Array types nest without a sequence-of, so they count their own depth.
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_sequence.getSize(); }

private:
    DLMS_Sequence m_sequence;
};

// Factories of the descriptions (caller owns the new object).
DLMS_Object* createTypeDescription();
DLMS_Object* createTypeDescriptionArray();
// Builds the static description when it does not exist yet.
void buildTypeDescriptionArrayDescription();
void buildTypeDescriptionDescription();
// Each frees its description (and those it was built with) once.
void releaseTypeDescriptionArrayDescription();
// Also frees the array type's description.
void releaseTypeDescriptionDescription();

// The standard's name of a data type by its tag ("unsigned", "array"); empty
// for a tag that names no type.
CString dlmsTypeName(BYTE tag);
