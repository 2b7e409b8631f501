#pragma once
// The short-name WRITE response: one element per entry of the request, in
// its order: success, the meter's data-access error, or a block number.
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_Null.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_PduWrapper.h"
#include "dlms/types/DLMS_ResultCodes.h"
#include "dlms/types/DLMS_ShortNameList.h"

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

class DLMS_WriteResponse : public DLMS_Response {
public:
    explicit DLMS_WriteResponse(DWORD sizeLimit = 0);
    DLMS_WriteResponse(const DLMS_WriteResponse&) = delete;
    DLMS_WriteResponse& operator=(const DLMS_WriteResponse&) = delete;
    DLMS_CLASS_NAME(DLMS_WriteResponse)

    // True when taken over; a refused element stays the caller's.
    bool appendElement(DLMS_WriteResponseElement* element);
    // 0 added; 20 wrong class (the caller keeps it); 23 refused by the size
    // limit (deleted).
    DLMS_ResultCode appendSuccess(DLMS_Object* success);
    DLMS_ResultCode appendAccessError(DLMS_Object* error);

    int getElementCount() const { return m_list.getElementCount(); }
    DLMS_WriteResponseElement* getElement(int index) const;
    DLMS_Null* getSuccess(int index) const;
    DLMS_DataAccessError* getAccessError(int index) const;
    bool hasAccessError(int index) const { return getAccessError(index) != nullptr; }
    // 0 for success, other elements or past the end.
    BYTE getAccessErrorCode(int index) const;
    DLMS_SequenceOf& getList() { return m_list; }

    DWORD getSizeLimit() const { return m_limit.getSizeLimit(); }
    bool setSizeLimit(DWORD sizeLimit) { return m_limit.changeLimit(sizeLimit, getSize()); }
    DWORD getEncodedSize() const { return m_limit.getEncodedSize(); }

    // Success, then the data-access errors 13 and 9.
    void setExampleValues() override;
    void appendAXDRMessage(AXDR_Message& message) const override { m_list.appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_list.getSize(); }

private:
    DLMS_ResultCode appendAdopting(BYTE tag, DLMS_Object* value);

    DLMS_SequenceOf m_list;
    DLMS_SizeLimit m_limit;
};

// Factories (caller owns; no size limit).
DLMS_Object* createWriteResponse();
DLMS_Object* createWriteResponseElement();

void releaseWriteResponseElementDescription();
// The element's description, then the response's list description.
void releaseWriteResponseDescriptions();
