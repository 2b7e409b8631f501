#pragma once
// Keyword "MonitoredValue": a text of object name, "-" and attribute index
// against a COSEM value definition (class id, logical name, attribute
// index), both ways. The class id comes from a reference table by the
// object's group code, the logical name from the object's DynamicName.
#include "platform/CString.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class AccessRefMAP;
class DD_Helper;
class DeviceDescription;
class MorivaAttribute;
class MorivaStructure;

class MonitoredValueConv : public ConversionPartStrategy {
public:
    // Six octets 0xFF: no monitored object.
    static constexpr const char* kNullLogicalName = "FFFFFFFFFFFF";

    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

    virtual bool bindParts();
    virtual bool readPhysicalValue(int& classId, int& attributeIndex, CString& logicalName);
    virtual bool writeLogicalValue(const CString& objectName, int attributeIndex);
    virtual int parseAttributeIndex(const CString& text);
    virtual CString logicalNameOf(const CString& objectName);
    virtual bool writePhysicalValue(int classId, int attributeIndex, const CString& logicalName);

    // What the profile map shares: the attribute index after "-" (-1 when
    // there is none), the DynamicName of the named object (empty when
    // there is no such object), and the logical text of a name and index.
    static int attributeIndexOfText(const CString& text);
    static CString dynamicNameOf(DeviceDescription* description, const CString& objectName);
    static CString logicalText(const CString& objectName, int attributeIndex);
    // A number truncated to int; NaN and values out of range give 0.
    static int truncatedNumber(long double value);

private:
    AccessRefMAP* m_table = nullptr;
    ElementAccessStrategy* m_text = nullptr;
    MorivaAttribute* m_attribute = nullptr;
    MorivaStructure* m_definition = nullptr;
    DeviceDescription* m_logical = nullptr;
    DeviceDescription* m_physical = nullptr;
    DD_Helper* m_helper = nullptr;
};
