#pragma once
// A sequence holds one element per described component, in component order.
// In A-XDR an element writes just its value; in BER a present element writes
// a context tag (explicit: 0xA0 + tag and a length; implicit: 0x80 + tag, or
// 0xA0 + tag when constructed, and a length only when asked for) and an
// absent one writes nothing.
#include "base/TByValueList.h"
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Object.h"
#include "dlms/types/DLMS_TypeDescription.h"

class DLMS_SequenceElementDescription {
public:
    // Takes over the type description.
    DLMS_SequenceElementDescription(DLMS_TypeDescription* type, bool hasTag = false, BYTE tag = 0,
                                    DLMS_Encoding encoding = DLMS_ENCODING_AXDR, bool isExplicit = true,
                                    bool withLength = false, bool constructed = false);
    DLMS_SequenceElementDescription(const DLMS_SequenceElementDescription&) = delete;
    DLMS_SequenceElementDescription& operator=(const DLMS_SequenceElementDescription&) = delete;
    virtual ~DLMS_SequenceElementDescription() = default;

    const DLMS_TypeDescription* getType() const { return m_type.get(); }
    BYTE getTag() const { return m_tag; }
    bool hasTag() const { return m_hasTag; }
    bool isExplicit() const { return m_explicit; }
    bool isWithLength() const { return m_withLength; }
    bool isConstructed() const { return m_constructed; }
    DLMS_Encoding getEncoding() const { return m_encoding; }

private:
    BYTE m_tag;
    TOptionalByValue<DLMS_TypeDescription> m_type;
    bool m_hasTag;
    bool m_explicit;
    bool m_withLength;
    bool m_constructed;
    DLMS_Encoding m_encoding;
};

class DLMS_SequenceDescription : public DLMS_TypeDescription {
public:
    DLMS_SequenceDescription(); // named "Sequence" until renamed

    // Appends an element that owns the type description and returns its
    // index; a null type adds nothing and returns 0.
    WORD addElement(bool hasTag, BYTE tag, DLMS_TypeDescription* type,
                    DLMS_Encoding encoding = DLMS_ENCODING_AXDR, bool isExplicit = true,
                    bool withLength = false, bool constructed = false);
    int getElementCount() const { return m_elements.getCount(); }
    // Null past the end.
    const DLMS_SequenceElementDescription* getElementDescription(int index) const
    {
        return index >= 0 && index < m_elements.getCount() ? m_elements.getAt(index) : nullptr;
    }

    // A new DLMS_Sequence over this description (caller owns).
    DLMS_Object* create() const override;

private:
    TByValueList<DLMS_SequenceElementDescription> m_elements;
};

class DLMS_SequenceElement : public DLMS_Object {
public:
    explicit DLMS_SequenceElement(const DLMS_SequenceElementDescription* description);
    DLMS_SequenceElement(const DLMS_SequenceElement&) = delete;
    DLMS_SequenceElement& operator=(const DLMS_SequenceElement&) = delete;
    DLMS_CLASS_NAME(DLMS_SequenceElement)

    // The component value, owned by the element.
    DLMS_Object* getValue() const { return m_value.get(); }
    // Replaces the component pointer without deleting the previous value:
    // whoever set or took that one keeps it.
    void setValue(DLMS_Object* value);
    // Hands the component value to the caller; the element has none after.
    DLMS_Object* takeValue() { return m_value.release(); }
    void setPresent(bool present) { m_present = present; }
    bool isPresent() const { return m_present; }
    BYTE getTag() const { return m_tag; }
    const DLMS_SequenceElementDescription* getDescription() const { return m_description; }

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

private:
    const DLMS_SequenceElementDescription* m_description;
    TOptionalByValue<DLMS_Object> m_value;
    bool m_constructed;
    bool m_explicit;
    bool m_hasTag;
    bool m_withLength;
    bool m_present = false;
    BYTE m_tag;
};

class DLMS_Sequence : public DLMS_Object {
public:
    explicit DLMS_Sequence(const DLMS_SequenceDescription* description);
    DLMS_Sequence(const DLMS_Sequence&) = delete;
    DLMS_Sequence& operator=(const DLMS_Sequence&) = delete;
    DLMS_CLASS_NAME(DLMS_Sequence)

    // Null past the end.
    DLMS_SequenceElement* getElement(WORD index) const
    {
        return index < m_elements.getCount() ? m_elements.getAt(index) : nullptr;
    }
    int getElementCount() const { return m_elements.getCount(); }
    // The element whose type description bears the name (case-sensitive).
    DLMS_SequenceElement* findElement(const CString& name) const;
    // The value of the element at the index, null when it is missing.
    DLMS_Object* getElementValue(WORD index) const
    {
        DLMS_SequenceElement* element = getElement(index);
        return element ? element->getValue() : nullptr;
    }
    const DLMS_SequenceDescription* getDescription() const { return m_description; }

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

private:
    const DLMS_SequenceDescription* m_description;
    TByValueList<DLMS_SequenceElement> m_elements;
};
