#pragma once
// What the structured PDU classes of the logical-name services share: a
// holder of their one sequence or choice that forwards encoding, decoding and
// size to it and writes the wrapper trace (the object's own line, then the
// held value one level deeper), and an optional component that passes on
// the result code of its value.
#include <type_traits>

#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Choice.h"
#include "dlms/types/DLMS_Optional.h"
#include "dlms/types/DLMS_Sequence.h"

// An optional whose value's decoding errors are not swallowed: a present
// component that fails to decode (an invalid Data tag deep in a parameter)
// fails the PDU, instead of leaving the octets after it to be misread.
// Traced and named as the plain optional.
class DLMS_CheckedOptional : public DLMS_Optional {
public:
    explicit DLMS_CheckedOptional(const DLMS_OptionalDescription* description) : DLMS_Optional(description) {}
    DLMS_CLASS_NAME(DLMS_Optional)

    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
};

class DLMS_CheckedOptionalDescription : public DLMS_OptionalDescription {
public:
    explicit DLMS_CheckedOptionalDescription(DLMS_TypeDescription* inner) : DLMS_OptionalDescription(inner) {}

    DLMS_Object* create() const override;
};

// The trace of a structured class: positions, the object's own line with its
// name, then the value's lines one level deeper without a name.
CString dlmsWrapperTrace(DLMS_Object& object, DLMS_Object& value, const CString& prefix, BYTE level,
                         const CString& ownName, const CString& valueName, bool withPositions, int position);

class DLMS_SequenceWrapper : public DLMS_Object {
public:
    DLMS_SequenceWrapper(const DLMS_SequenceWrapper&) = delete;
    DLMS_SequenceWrapper& operator=(const DLMS_SequenceWrapper&) = delete;

    // The components, owned by the object.
    DLMS_Sequence* getSequence() const { return m_sequence.get(); }

    void appendAXDRMessage(AXDR_Message& message) const override
    {
        if (m_sequence)
            m_sequence->appendAXDRMessage(message);
    }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override
    {
        return m_sequence ? m_sequence->load(reader) : DLMS_RESULT_MISSING_DESCRIPTION;
    }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_sequence ? m_sequence->getSize() : 0; }

protected:
    explicit DLMS_SequenceWrapper(const DLMS_SequenceDescription* description);

    DLMS_SequenceElement* element(WORD index) const { return m_sequence ? m_sequence->getElement(index) : nullptr; }
    // The component as a T; null when missing or of another class.
    template <class T>
    T* component(WORD index) const
    {
        DLMS_SequenceElement* e = element(index);
        return e ? dynamic_cast<T*>(e->getValue()) : nullptr;
    }
    // The same for a setter: the element is marked present exactly when it
    // holds a T.
    template <class T>
    T* touch(WORD index) const
    {
        DLMS_SequenceElement* e = element(index);
        if (!e)
            return nullptr;
        T* value = dynamic_cast<T*>(e->getValue());
        e->setPresent(value != nullptr);
        return value;
    }

private:
    TOptionalByValue<DLMS_Sequence> m_sequence;
};

// Base is DLMS_Request, DLMS_Response or DLMS_Object.
template <class Base>
class DLMS_ChoiceWrapper : public Base {
    static_assert(std::is_base_of_v<DLMS_Object, Base>);

public:
    DLMS_ChoiceWrapper(const DLMS_ChoiceWrapper&) = delete;
    DLMS_ChoiceWrapper& operator=(const DLMS_ChoiceWrapper&) = delete;

    // Creates the kind's object with all its components; 20 (the kind kept)
    // when a kind is selected already or the number is no alternative.
    DLMS_ResultCode select(unsigned kind)
    {
        if (kind > 0xFF)
            return DLMS_RESULT_INVALID_CHOICE;
        return choice().select(static_cast<BYTE>(kind));
    }
    // The selected (or last read) kind; 0 in a new object.
    BYTE getKind() const { return m_choice ? m_choice->getTag() : 0; }
    DWORD getKindValue() const { return getKind(); }
    BYTE getTag() const { return getKind(); }
    DWORD getTagValue() const { return getKind(); }
    // The choice, owned by the object.
    DLMS_Choice* getChoice() const { return m_choice.get(); }
    // The selected kind's object, owned by the object; null when none.
    DLMS_Object* getKindObject() const { return m_choice ? m_choice->getValue() : nullptr; }

    // Nothing at all while no kind is selected.
    void appendAXDRMessage(AXDR_Message& message) const override
    {
        if (m_choice)
            m_choice->appendAXDRMessage(message);
    }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return choice().load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override
    {
        return dlmsWrapperTrace(*this, choice(), prefix, level, name, CString(), withPositions, position);
    }
    // 1 while no kind is selected (the tag octet).
    int getSize() const override { return m_choice ? m_choice->getSize() : 1; }

protected:
    explicit DLMS_ChoiceWrapper(const DLMS_ChoiceDescription* description)
        : m_description(description), m_choice(new DLMS_Choice(description))
    {
    }

    template <class T>
    T* kindAs() const
    {
        return dynamic_cast<T*>(getKindObject());
    }

private:
    DLMS_Choice& choice()
    {
        if (!m_choice)
            m_choice.set(new DLMS_Choice(m_description));
        return *m_choice;
    }

    const DLMS_ChoiceDescription* m_description;
    TOptionalByValue<DLMS_Choice> m_choice;
};
