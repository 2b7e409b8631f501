#pragma once
// The DLMS boolean (one octet, 1 true, 0 false, any non-zero octet read as
// true) and its twin for a DEFAULT component, which writes 00 when the value
// equals the default and 01 and the value otherwise.
#include "dlms/types/DLMS_Object.h"

class DLMS_Boolean : public DLMS_Object {
public:
    DLMS_Boolean() = default;
    explicit DLMS_Boolean(bool value) : m_value(value) {}
    DLMS_Boolean(const DLMS_Boolean&) = default;
    DLMS_Boolean& operator=(const DLMS_Boolean& other)
    {
        m_value = other.m_value;
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_Boolean)

    static DLMS_Object* create();

    bool getValue() const { return m_value; }
    void setValue(bool value) { m_value = value; }

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return 1; }

private:
    bool m_value = false;
};

class DLMS_BooleanDefault : public DLMS_Object {
public:
    DLMS_BooleanDefault() = default;
    // The value starts false whatever the default.
    explicit DLMS_BooleanDefault(bool defaultValue) : m_default(defaultValue) {}
    DLMS_BooleanDefault(const DLMS_BooleanDefault&) = default;
    DLMS_BooleanDefault& operator=(const DLMS_BooleanDefault& other)
    {
        m_default = other.m_default;
        m_value = other.m_value;
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_BooleanDefault)

    static DLMS_Object* create();

    // The value, not the default.
    bool getValue() const { return m_value; }
    void setValue(bool value) { m_value = value; }

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_value == m_default ? 1 : 2; }

private:
    bool m_default = false;
    bool m_value = false;
};
