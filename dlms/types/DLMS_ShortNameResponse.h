#pragma once
// What the short-name READ and WRITE responses share: one choice element per
// entry of the request, in a counted list under a size limit.
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_ResultCodes.h"
#include "dlms/types/DLMS_ShortNameList.h"

template <class Element>
class DLMS_ShortNameResponse : public DLMS_Response {
public:
    DLMS_ShortNameResponse(const DLMS_ShortNameResponse&) = delete;
    DLMS_ShortNameResponse& operator=(const DLMS_ShortNameResponse&) = delete;

    // True when taken over; a refused element stays the caller's.
    bool appendElement(Element* element)
    {
        if (!element)
            return false;
        const int size = element->getSize();
        if (!m_limit.admits(size) || !m_list.addElement(element))
            return false;
        m_limit.count(size);
        return true;
    }

    int getElementCount() const { return m_list.getElementCount(); }
    // Owned by the response; null past the end.
    Element* getElement(int index) const { return dynamic_cast<Element*>(m_list.getElement(index)); }
    DLMS_DataAccessError* getAccessError(int index) const
    {
        const Element* element = getElement(index);
        return element ? element->asAccessError() : nullptr;
    }
    bool hasAccessError(int index) const { return getAccessError(index) != nullptr; }
    // The meter's data-access error; 0 for other elements or past the end.
    BYTE getAccessErrorCode(int index) const
    {
        const DLMS_DataAccessError* error = getAccessError(index);
        return error ? static_cast<BYTE>(error->getValue()) : 0;
    }
    DLMS_SequenceOf& getList() { return m_list; }

    DWORD getSizeLimit() const { return m_limit.getSizeLimit(); }
    bool setSizeLimit(DWORD sizeLimit) { return m_limit.changeLimit(sizeLimit, getSize()); }
    DWORD getEncodedSize() const { return m_limit.getEncodedSize(); }

    void appendAXDRMessage(AXDR_Message& message) const override { m_list.appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override
    {
        return dlmsLoadCounted(*this, m_list, m_limit, reader);
    }
    int getSize() const override { return m_list.getSize(); }

protected:
    DLMS_ShortNameResponse(const DLMS_SequenceOfDescription* description, DWORD sizeLimit)
        : m_list(description), m_limit(sizeLimit)
    {
    }

    // An element adopting the value: 0 when added; 20 when the object is not
    // of the alternative's class (the caller keeps it); 23 when the size
    // limit refused it (deleted).
    DLMS_ResultCode appendAdopting(BYTE tag, DLMS_Object* value)
    {
        if (!value)
            return DLMS_RESULT_INVALID_CHOICE;
        auto* element = new Element;
        const DLMS_ResultCode selected = element->select(tag, value);
        if (selected != DLMS_RESULT_NO_ERROR) {
            delete element; // the value was not taken
            return selected;
        }
        if (!appendElement(element)) {
            delete element;
            return DLMS_RESULT_SIZE_LIMIT;
        }
        return DLMS_RESULT_NO_ERROR;
    }

    DLMS_SequenceOf m_list;
    DLMS_SizeLimit m_limit;
};
