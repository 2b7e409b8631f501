#pragma once
// The DLMS enum: one octet each way. DLMS_Enumerated_T gives each
// enumeration of the protocol a class of its own around a DLMS_Enumerated
// member, so descriptions can tell the fields apart while the octets and the
// trace line stay those of the member.
#include "dlms/types/DLMS_Object.h"

class DLMS_Enumerated : public DLMS_Object {
public:
    DLMS_Enumerated() = default;
    explicit DLMS_Enumerated(BYTE value) : m_value(value) {}
    DLMS_Enumerated(const DLMS_Enumerated&) = default;
    DLMS_Enumerated& operator=(const DLMS_Enumerated& other)
    {
        m_value = other.m_value;
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_Enumerated)

    static DLMS_Object* create();

    BYTE getValue() const { return m_value; }
    void setValue(BYTE value) { m_value = value; }

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return 1; }

private:
    BYTE m_value = 0;
};

// Deriving classes add DLMS_CLASS_NAME and their factory.
template <class E>
class DLMS_Enumerated_T : public DLMS_Object {
public:
    DLMS_Enumerated_T() = default;
    DLMS_Enumerated_T(const DLMS_Enumerated_T& other) : DLMS_Object(other), m_member(other.m_member) {}
    DLMS_Enumerated_T& operator=(const DLMS_Enumerated_T& other)
    {
        m_member = other.m_member;
        return *this;
    }

    // The octet holder, owned by this object.
    DLMS_Enumerated& getEnumerated() { return m_member; }
    const DLMS_Enumerated& getEnumerated() const { return m_member; }
    E getValue() const { return static_cast<E>(m_member.getValue()); }
    void setValue(E value) { m_member.setValue(static_cast<BYTE>(value)); }

    void appendAXDRMessage(AXDR_Message& message) const override { m_member.appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_member.load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override
    {
        return m_member.getTraceText(prefix, level, name, withPositions, position);
    }
    int getSize() const override { return m_member.getSize(); }

private:
    DLMS_Enumerated m_member;
};
