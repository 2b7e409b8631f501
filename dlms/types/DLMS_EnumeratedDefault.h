#pragma once
// An enumerated component with a DEFAULT: 00 when the value equals the
// default, else 01 and the value octet.
#include "dlms/types/DLMS_Enumerated.h"
#include "dlms/types/DLMS_TypeDescription.h"

class DLMS_EnumeratedDefault : public DLMS_Enumerated {
public:
    DLMS_EnumeratedDefault() = default;
    explicit DLMS_EnumeratedDefault(BYTE defaultValue) : m_default(defaultValue) {}
    DLMS_EnumeratedDefault(const DLMS_EnumeratedDefault&) = default;
    DLMS_EnumeratedDefault& operator=(const DLMS_EnumeratedDefault& other)
    {
        DLMS_Enumerated::operator=(other);
        m_default = other.m_default;
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_EnumeratedDefault)

    static DLMS_Object* create();

    void setDefault(BYTE defaultValue) { m_default = defaultValue; }
    BYTE getDefault() const { return m_default; }
    bool isDefault() const { return getValue() == m_default; }

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return isDefault() ? 1 : 2; }

private:
    BYTE m_default = 0;
};

// The field of an enumeration with a default: encoded, decoded, sized and
// traced exactly as its DLMS_EnumeratedDefault member.
class DLMS_EnumeratedDefaultField : public DLMS_Object {
public:
    DLMS_EnumeratedDefaultField() = default;
    DLMS_EnumeratedDefaultField(const DLMS_EnumeratedDefaultField& other)
        : DLMS_Object(other), m_member(other.m_member)
    {
    }
    DLMS_EnumeratedDefaultField& operator=(const DLMS_EnumeratedDefaultField& other)
    {
        m_member = other.m_member;
        return *this;
    }

    // The octet holder, owned by this object.
    DLMS_EnumeratedDefault& getEnumerated() { return m_member; }
    const DLMS_EnumeratedDefault& getEnumerated() const { return m_member; }

    void appendAXDRMessage(AXDR_Message& message) const override { m_member.appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_member.load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override
    {
        return m_member.getTraceText(prefix, level, name, withPositions, position);
    }
    int getSize() const override { return m_member.getSize(); }

private:
    DLMS_EnumeratedDefault m_member;
};

template <class E>
class DLMS_Enumerated_Default_T : public DLMS_EnumeratedDefaultField {
public:
    DLMS_CLASS_NAME(DLMS_Enumerated_Default_T)

    static DLMS_Object* create() { return new DLMS_Enumerated_Default_T<E>; }

    E getValue() const { return static_cast<E>(getEnumerated().getValue()); }
    void setValue(E value) { getEnumerated().setValue(static_cast<BYTE>(value)); }
};

class DLMS_EnumeratedDefaultDescription : public DLMS_TypeDescription {
public:
    // Without a factory, create makes a plain DLMS_EnumeratedDefault.
    explicit DLMS_EnumeratedDefaultDescription(BYTE defaultValue, DLMS_ObjectFactory factory = nullptr,
                                               const CString& name = CString());

    BYTE getDefault() const { return m_default; }

    // The new object carries the default.
    DLMS_Object* create() const override;

private:
    BYTE m_default;
};
