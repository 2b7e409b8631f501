#pragma once
// Keyword "ProfileMap": a list of texts (object name, "-", attribute index)
// against a capture-object array, one entry per text, both ways. The class
// id comes from a reference table by base name or group code, the logical
// name from the object's DynamicName. The physical array never gets
// shorter than it was, and is padded with null entries up to an optional
// minimum count.
#include "base/Conversion.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"
#include "platform/CString.h"

class AccessRefMAP;
class DD_Helper;
class DeviceDescription;
class MorivaArray;
class MorivaAttribute;

class ProfileMAPConv : public ConversionPartStrategy {
public:
    // Padding beyond this many entries is not done (the count comes from a
    // definition file).
    static constexpr int kMaxEntries = 0xFFFF;

    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

    virtual bool bindParts();
    virtual int parseAttributeIndex(const CString& text);
    virtual CString logicalNameOf(const CString& objectName);
    virtual bool appendCaptureObject(int classId, int attributeIndex, const CString& logicalName);
    virtual bool readCaptureObject(int index, int& classId, int& attributeIndex, CString& logicalName);
    virtual bool appendLogicalEntry(const CString& objectName, int attributeIndex);

    int getMinimumEntryCount() const { return m_minimumEntries; }

private:
    AccessRefMAP* m_table = nullptr;
    MorivaAttribute* m_logicalAttribute = nullptr;
    MorivaArray* m_logicalList = nullptr;
    MorivaAttribute* m_physicalAttribute = nullptr;
    MorivaArray* m_physicalArray = nullptr;
    DeviceDescription* m_logical = nullptr;
    DeviceDescription* m_physical = nullptr;
    DD_Helper* m_helper = nullptr;
    int m_minimumEntries = 0;
    const ByteArray m_fillerName = ByteArray(6, 0);
};
