#pragma once
// Any number of elements of one described type: the count in the length
// form, then the elements. Arrays and structures of Data are sequence-ofs.
#include "base/TByValueList.h"
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Object.h"
#include "dlms/types/DLMS_PackedData.h"
#include "dlms/types/DLMS_TypeDescription.h"

class DLMS_SequenceOfDescription : public DLMS_TypeDescription {
public:
    // Takes over the element description.
    explicit DLMS_SequenceOfDescription(DLMS_TypeDescription* elementDescription, const CString& name = CString());

    const DLMS_TypeDescription* getElementDescription() const { return m_element.get(); }

    // A new DLMS_SequenceOf over this description (caller owns).
    DLMS_Object* create() const override;

private:
    TOptionalByValue<DLMS_TypeDescription> m_element;
};

class DLMS_SequenceOf : public DLMS_Object {
public:
    explicit DLMS_SequenceOf(const DLMS_SequenceOfDescription* description);
    DLMS_SequenceOf(const DLMS_SequenceOf&) = delete;
    DLMS_SequenceOf& operator=(const DLMS_SequenceOf&) = delete;
    ~DLMS_SequenceOf() override;
    DLMS_CLASS_NAME(DLMS_SequenceOf)

    // Takes over the object when it is of the element class and returns true;
    // otherwise (null, another class) nothing happens and the caller keeps it.
    bool addElement(DLMS_Object* object);
    // Owned by the list; null past the end. A decoded element is made when
    // it is first asked for (on any thread).
    DLMS_Object* getElement(int index) const
    {
        if (m_packed) [[unlikely]]
            return m_packed->getElement(index, m_description ? m_description->getElementDescription() : nullptr);
        return index >= 0 && index < m_elements.getCount() ? static_cast<DLMS_Object*>(m_elements.getAt(index))
                                                            : nullptr;
    }
    int getElementCount() const { return m_packed ? m_packed->getCount() : m_elements.getCount(); }
    // Takes the element out of the list and hands it to the caller; null past
    // the end.
    DLMS_Object* removeElement(int index);
    // The caller deletes the iterators.
    TListIterator<DLMS_Object>* createIterator() const
    {
        unpack();
        return new TListIterator<DLMS_Object>(m_elements, -1);
    }
    TNewListIterator<DLMS_Object>* createNewIterator() const
    {
        unpack();
        return new TNewListIterator<DLMS_Object>(m_elements, 0);
    }
    const DLMS_SequenceOfDescription* getDescription() const { return m_description; }

    void appendAXDRMessage(AXDR_Message& message) const override;
    // Decoded elements follow those already held. A count that cannot fit
    // into the octets left, or nesting deeper than the reader allows, is
    // error 19.
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    // load with the elements made by make () (a new element, or null) and
    // decoded by decode (element, reader): a list that knows its element
    // class decodes without a virtual call per element.
    template <class Make, class Decode>
    DLMS_ResultCode loadElements(AXDR_MessageReader& reader, Make make, Decode decode);
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

private:
    // A Data frees the elements of its list itself and decodes them packed.
    friend class DLMS_Data;

    // Makes every packed element and holds them as the list's objects too,
    // before anything walks the list by its entries; the pack goes on
    // serving the readers, on any thread.
    void unpack() const;
    // unpack, and the objects alone are the list from then on: before
    // anything changes it.
    void takeOverElements();

    const DLMS_SequenceOfDescription* m_description;
    // Owned: deleted with the sequence-of. While elements are packed, these
    // are empty until unpack.
    mutable ByValueList m_elements;
    // Owned; the decoded elements until the list changes.
    DLMS_PackedData* m_packed = nullptr;
};

template <class Make, class Decode>
DLMS_ResultCode DLMS_SequenceOf::loadElements(AXDR_MessageReader& reader, Make make, Decode decode)
{
    const AXDR_ListHead head(reader);
    if (reader.failed())
        return reader.getResultCode();
    const DWORD count = head.count();
    if (count == 0)
        return DLMS_RESULT_NO_ERROR;
    if (!m_description || !m_description->getElementDescription())
        return DLMS_RESULT_MISSING_DESCRIPTION;
    if (reader.takeListRoom(count))
        m_elements.reserve(m_elements.getCount() + static_cast<int>(count));
    for (DWORD i = 0; i < count; ++i) {
        auto* element = make();
        if (!element)
            return DLMS_RESULT_MISSING_DESCRIPTION;
        const DLMS_ResultCode result = decode(*element, reader);
        if (result != DLMS_RESULT_NO_ERROR) {
            delete element;
            return result;
        }
        m_elements.add(element);
    }
    return DLMS_RESULT_NO_ERROR;
}
