#include "lpmconvertercat/converters/MonitoredValueConv.h"

#include <cmath>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/strategies/AccessAttribute.h"
#include "lpmconvertercat/strategies/AccessRefMAP.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr const char* kMonitoredValueSource = "lpmconvertercat\\monitoredvalueconv";

// Sets the element when it differs and marks it for writing.
template <class Equal, class Set>
void setIfDifferent(MorivaPart* element, Equal equal, Set set)
{
    if (equal())
        return;
    set();
    element->setTouched(true);
    element->setFlagsDeep(MorivaPartFlags::P_MODIFIED, true);
}

// The three elements of a value definition; false when one is missing.
bool definitionParts(MorivaStructure* definition, MorivaNumValue*& classPart, MorivaNumValue*& attributePart,
                     MorivaOctetString*& namePart)
{
    if (definition == nullptr)
        return false;
    classPart = dynamic_cast<MorivaNumValue*>(definition->findByPath("class_id"));
    attributePart = dynamic_cast<MorivaNumValue*>(definition->findByPath("attribute_Index"));
    namePart = dynamic_cast<MorivaOctetString*>(definition->findByPath("LogicalName"));
    return classPart != nullptr && attributePart != nullptr && namePart != nullptr;
}

} // namespace

int MonitoredValueConv::truncatedNumber(long double value)
{
    if (std::isnan(value) || value >= 2147483648.0L || value <= -2147483649.0L)
        return 0;
    return static_cast<int>(value);
}

int MonitoredValueConv::attributeIndexOfText(const CString& text)
{
    if (text.IsEmpty())
        return -1;
    const StringList fields(text, "-", true);
    if (fields.getCount() < 2)
        return -1;
    bool ok = false;
    const std::int32_t index = convertToInt32(fields.getAt(1), ok);
    return ok ? index : -1;
}

CString MonitoredValueConv::dynamicNameOf(DeviceDescription* description, const CString& objectName)
{
    MorivaObject* object = description != nullptr ? description->findObjectByName(objectName) : nullptr;
    return object != nullptr ? getDynamicNameText(object) : CString();
}

CString MonitoredValueConv::logicalText(const CString& objectName, int attributeIndex)
{
    CString text = objectName;
    if (!objectName.IsEmpty())
        text += "-" + int32ToString(attributeIndex);
    return text;
}

bool MonitoredValueConv::bindParts()
{
    if (m_left.getCount() < 2)
        strategyTrace::info(kMonitoredValueSource, __LINE__, "MonitoredValueConv bad left strategy (expect RefMAP and STR)\n");
    if (m_right.getCount() < 1)
        strategyTrace::info(kMonitoredValueSource, __LINE__, "MonitoredValueConv bad right strategy (expect ATTRIBUTE)\n");
    if (m_left.getCount() < 2 || m_right.getCount() < 1)
        return false;
    auto* physical = dynamic_cast<AccessAttribute*>(m_right.getAt(0));
    m_table = dynamic_cast<AccessRefMAP*>(m_left.getAt(0));
    m_text = m_left.getAt(1);
    if (physical == nullptr || m_table == nullptr)
        return false;
    m_attribute = physical->getAttributeAt(0);
    m_definition = m_attribute != nullptr ? dynamic_cast<MorivaStructure*>(m_attribute->getValuePart()) : nullptr;
    auto* set = dynamic_cast<DDConverterBase*>(getInfo().getOwner());
    if (set == nullptr)
        return false;
    m_logical = set->getLogicalDescription();
    m_physical = set->getPhysicalDescription();
    m_helper = m_logical != nullptr ? m_logical->getHelper() : nullptr;
    return true;
}

bool MonitoredValueConv::updatePhysicalPart()
{
    if (!bindParts())
        return false;
    bool ok = false;
    const CString text = m_text->getString(ok);
    const int classId = truncatedNumber(m_table->mapToRightNumber(text.Left(3)));
    if (!ok) {
        strategyTrace::info(kMonitoredValueSource, __LINE__, "MonitoredValueConv bad left part no access to Value\n");
        return false;
    }
    if (text.IsEmpty() || classId == 0)
        return writePhysicalValue(0, 0, kNullLogicalName);
    const int attributeIndex = parseAttributeIndex(text);
    const CString logicalName = logicalNameOf(text);
    if (classId < 1 || attributeIndex < 0 || logicalName.IsEmpty()) {
        strategyTrace::info(kMonitoredValueSource, __LINE__,
                            "MonitoredValueConv invalid conversion Values: ClassId: %i  LogName: >%s<   AttrIndex: %i\n", classId,
                            logicalName.GetString(), attributeIndex);
        return false;
    }
    return writePhysicalValue(classId, attributeIndex, logicalName);
}

bool MonitoredValueConv::writePhysicalValue(int classId, int attributeIndex, const CString& logicalName)
{
    MorivaNumValue* classPart = nullptr;
    MorivaNumValue* attributePart = nullptr;
    MorivaOctetString* namePart = nullptr;
    if (!definitionParts(m_definition, classPart, attributePart, namePart))
        return false;
    setIfDifferent(
        classPart, [&] { return classPart->getValue64() == classId; }, [&] { classPart->setValue64(classId); });
    setIfDifferent(
        namePart, [&] { return byteArrayToHexString(namePart->getValue()) == logicalName; },
        [&] {
            ByteArray octets;
            hexStringToByteArray(logicalName, octets);
            namePart->setValue(octets);
        });
    setIfDifferent(
        attributePart, [&] { return attributePart->getValue64() == attributeIndex; },
        [&] { attributePart->setValue64(attributeIndex); });
    if (classPart->isTouched() || attributePart->isTouched() || namePart->isTouched())
        m_definition->setTouched(true);
    return true;
}

bool MonitoredValueConv::readPhysicalValue(int& classId, int& attributeIndex, CString& logicalName)
{
    MorivaNumValue* classPart = nullptr;
    MorivaNumValue* attributePart = nullptr;
    MorivaOctetString* namePart = nullptr;
    if (!definitionParts(m_definition, classPart, attributePart, namePart))
        return false;
    classId = static_cast<int>(classPart->getValue64());
    attributeIndex = static_cast<int>(attributePart->getValue64());
    logicalName = byteArrayToHexString(namePart->getValue());
    return true;
}

bool MonitoredValueConv::updateLogicalPart()
{
    if (!bindParts())
        return false;
    int classId = 0, attributeIndex = 0;
    CString logicalName;
    if (!readPhysicalValue(classId, attributeIndex, logicalName))
        return true;
    CString name;
    if (logicalName == kNullLogicalName) {
        attributeIndex = 0;
    } else {
        MorivaObject* object =
            m_helper != nullptr ? m_helper->activation().findObjectByDynamicName(logicalName) : nullptr;
        if (object == nullptr)
            return true;
        name = object->getName();
    }
    return writeLogicalValue(name, attributeIndex);
}

bool MonitoredValueConv::writeLogicalValue(const CString& objectName, int attributeIndex)
{
    return m_text->setString(logicalText(objectName, attributeIndex));
}

int MonitoredValueConv::parseAttributeIndex(const CString& text)
{
    return attributeIndexOfText(text);
}

CString MonitoredValueConv::logicalNameOf(const CString& objectName)
{
    return dynamicNameOf(m_logical, objectName);
}
