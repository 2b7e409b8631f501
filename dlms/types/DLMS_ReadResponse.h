#pragma once
// The short-name READ response: one element per entry of the request, in
// its order: the data read, the meter's data-access error, a block of a long
// answer, or a block number.
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_PduWrapper.h"
#include "dlms/types/DLMS_ResultCodes.h"
#include "dlms/types/DLMS_ShortNameList.h"
#include "dlms/types/DLMS_ShortNameResponse.h"
#include "dlms/types/DLMS_VariableAccessSpecification.h"

namespace DLMS_ReadResponseTag {
constexpr BYTE kData = 0;
constexpr BYTE kDataAccessError = 1;
constexpr BYTE kDataBlockResult = 2;
constexpr BYTE kBlockNumber = 3;
} // namespace DLMS_ReadResponseTag

class DLMS_ReadResponseElement : public DLMS_ChoiceWrapper<DLMS_Object> {
public:
    DLMS_ReadResponseElement();
    // With that alternative selected and its empty value.
    explicit DLMS_ReadResponseElement(BYTE tag);
    DLMS_CLASS_NAME(DLMS_ReadResponseElement)

    // A given object must be of the alternative's class (else 20 and the
    // caller keeps it); null makes a new empty value.
    DLMS_ResultCode select(BYTE tag, DLMS_Object* value = nullptr);
    // Owned by the element; null when none.
    DLMS_Object* getValue() const { return getKindObject(); }
    // Handed to the caller; the element keeps its tag and holds nothing.
    DLMS_Object* takeValue();

    DLMS_Data* asData() const;
    DLMS_DataAccessError* asAccessError() const;
    DLMS_Data_Block_Result* asDataBlockResult() const;
    DLMS_Unsigned16* asBlockNumber() const;

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

class DLMS_ReadResponse : public DLMS_ShortNameResponse<DLMS_ReadResponseElement> {
public:
    explicit DLMS_ReadResponse(DWORD sizeLimit = 0);
    DLMS_CLASS_NAME(DLMS_ReadResponse)

    // An element adopting the value: 0 when added; 20 when the object is not
    // of the alternative's class (the caller keeps it); 23 when the size
    // limit refused it (deleted).
    DLMS_ResultCode appendData(DLMS_Object* data);
    DLMS_ResultCode appendAccessError(DLMS_Object* error);
    // Moves every element of the other response to the end of this one; the
    // other is left empty. Elements the size limit refuses are deleted.
    void takeElementsFrom(DLMS_ReadResponse& other);
    // Taken out of the list and handed to the caller; null past the end.
    DLMS_ReadResponseElement* removeElement(int index);

    // The value of a "data" element; null for other elements.
    DLMS_Data* getData(int index) const;

    // An array of a bcd 15, a long-unsigned 213 and a compact array, then
    // the data-access error 13.
    void setExampleValues() override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

// Factories (caller owns; no size limit).
DLMS_Object* createReadResponse();
DLMS_Object* createReadResponseElement();

// Frees the Data descriptions and the element's choice description.
void releaseReadResponseElementDescription();
// The element's descriptions, then the response's list description.
void releaseReadResponseDescriptions();
