#pragma once
// The IEEE 754 floating-point values of DLMS, the bit pattern most
// significant octet first.
#include "dlms/types/DLMS_Object.h"

class DLMS_FLOAT32 : public DLMS_Object {
public:
    DLMS_FLOAT32() = default;
    explicit DLMS_FLOAT32(float value) : m_value(value) {}
    DLMS_FLOAT32(const DLMS_FLOAT32&) = default;
    DLMS_FLOAT32& operator=(const DLMS_FLOAT32& other)
    {
        m_value = other.m_value;
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_FLOAT32)

    static DLMS_Object* create();

    float getValue() const { return m_value; }
    void setValue(float value) { m_value = value; }

    void appendAXDRMessage(AXDR_Message& message) const override { message.appendFloat32(m_value); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return 4; }

private:
    float m_value = 0.0f;
};

class DLMS_FLOAT64 : public DLMS_Object {
public:
    DLMS_FLOAT64() = default;
    explicit DLMS_FLOAT64(double value) : m_value(value) {}
    DLMS_FLOAT64(const DLMS_FLOAT64&) = default;
    DLMS_FLOAT64& operator=(const DLMS_FLOAT64& other)
    {
        m_value = other.m_value;
        return *this;
    }
    DLMS_CLASS_NAME(DLMS_FLOAT64)

    static DLMS_Object* create();

    double getValue() const { return m_value; }
    void setValue(double value) { m_value = value; }

    void appendAXDRMessage(AXDR_Message& message) const override { message.appendFloat64(m_value); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return 8; }

private:
    double m_value = 0.0;
};
