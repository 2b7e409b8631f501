#include "lpmconvertercat/converters/ProfileMAPConv.h"

#include <algorithm>
#include <memory>

#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "lpmconvertercat/converters/MonitoredValueConv.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/strategies/AccessAttribute.h"
#include "lpmconvertercat/strategies/AccessRefMAP.h"
#include "lpmconvertercat/strategies/FromConst.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kProfileMAPSource = "lpmconvertercat\\profilemapconv";

struct CaptureEntryParts {
    MorivaNumValue* classId = nullptr;
    MorivaNumValue* attributeIndex = nullptr;
    MorivaNumValue* dataIndex = nullptr;
    MorivaOctetString* logicalName = nullptr;
};

CaptureEntryParts entryParts(MorivaPart* element)
{
    CaptureEntryParts parts;
    auto* entry = dynamic_cast<MorivaStructure*>(element);
    if (entry == nullptr)
        return parts;
    parts.classId = dynamic_cast<MorivaNumValue*>(entry->findByPath("class_id"));
    parts.attributeIndex = dynamic_cast<MorivaNumValue*>(entry->findByPath("attribute_Index"));
    parts.dataIndex = dynamic_cast<MorivaNumValue*>(entry->findByPath("data_index"));
    parts.logicalName = dynamic_cast<MorivaOctetString*>(entry->findByPath("LogicalName"));
    return parts;
}

} // namespace

bool ProfileMAPConv::bindParts()
{
    if (m_left.getCount() < 2 || m_right.getCount() < 1)
        return false;
    auto* physical = dynamic_cast<AccessAttribute*>(m_right.getAt(0));
    auto* list = dynamic_cast<AccessAttribute*>(m_left.getAt(1));
    m_table = dynamic_cast<AccessRefMAP*>(m_left.getAt(0));
    if (m_left.getCount() == 3) {
        if (auto* minimum = dynamic_cast<FromConst*>(m_left.getAt(2))) {
            bool ok = false;
            m_minimumEntries = std::min(MonitoredValueConv::truncatedNumber(minimum->getNumber(ok)), kMaxEntries);
        }
    }
    if (physical == nullptr || list == nullptr || m_table == nullptr)
        return false;
    m_logicalAttribute = list->getAttributeAt(0);
    m_logicalList = m_logicalAttribute != nullptr ? dynamic_cast<MorivaArray*>(m_logicalAttribute->getValuePart()) : nullptr;
    m_physicalAttribute = physical->getAttributeAt(0);
    m_physicalArray = m_physicalAttribute != nullptr ? dynamic_cast<MorivaArray*>(m_physicalAttribute->getValuePart()) : nullptr;
    auto* set = dynamic_cast<DDConverterBase*>(getInfo().getOwner());
    if (set == nullptr || m_logicalList == nullptr || m_physicalArray == nullptr)
        return false;
    m_logical = set->getLogicalDescription();
    m_physical = set->getPhysicalDescription();
    m_helper = m_logical != nullptr ? m_logical->getHelper() : nullptr;
    return true;
}

int ProfileMAPConv::parseAttributeIndex(const CString& text)
{
    return MonitoredValueConv::attributeIndexOfText(text);
}

CString ProfileMAPConv::logicalNameOf(const CString& objectName)
{
    return MonitoredValueConv::dynamicNameOf(m_logical, objectName);
}

bool ProfileMAPConv::updatePhysicalPart()
{
    if (!bindParts())
        return false;
    bool result = true;
    std::unique_ptr<MorivaPart> saved(MorivaPartFactory::clone(m_physicalArray));
    if (saved != nullptr)
        saved->copyValueFrom(m_physicalArray);
    auto* savedArray = dynamic_cast<MorivaArray*>(saved.get());
    const int savedCount = savedArray != nullptr ? savedArray->getElementCount() : 0;
    m_physicalArray->deleteAllChildren();

    for (int i = 0; i < m_logicalList->getElementCount(); ++i) {
        auto* element = dynamic_cast<MorivaVisibleString*>(m_logicalList->getElement(i));
        if (element == nullptr) {
            strategyTrace::info(kProfileMAPSource, __LINE__, "ProfileMAPConv bad left part (expect array of visible strings)\n");
            result = false;
            continue;
        }
        const CString text = element->getValue();
        const DD_ObjectName name(text);
        const CString base = name.getBaseName();
        const bool byBase = !base.IsEmpty() && m_table->getTableText().Find(base) >= 0;
        const int classId =
            MonitoredValueConv::truncatedNumber(m_table->mapToRightNumber(byBase ? base : name.getGroupCode()));
        const int attributeIndex = parseAttributeIndex(text);
        const CString logicalName = logicalNameOf(text);
        if (classId < 1 || attributeIndex < 0 || logicalName.IsEmpty()) {
            strategyTrace::info(kProfileMAPSource, __LINE__,
                                "ProfileMAPConv invalid conversion Values: ClassId: %i  LogName: >%s<   AttrIndex: %i\n", classId,
                                logicalName.GetString(), attributeIndex);
            result = false;
        } else {
            result = appendCaptureObject(classId, attributeIndex, logicalName) && result;
        }
    }
    const CString filler = byteArrayToHexString(m_fillerName);
    while (m_physicalArray->getElementCount() < savedCount)
        if (!appendCaptureObject(0, 0, filler)) {
            result = false;
            break;
        }

    bool changed = m_physicalArray->getElementCount() != savedCount || m_logicalList->hasFlagsDeep(MorivaPartFlags::L_MODIFIED);
    for (int i = 0; !changed && savedArray != nullptr && i < savedCount; ++i)
        changed = m_physicalArray->getElement(i)->isNotEqual(savedArray->getElement(i));
    if (changed)
        m_physicalAttribute->setTouched(true);
    saved.reset();

    while (m_physicalArray->getElementCount() < m_minimumEntries)
        if (!appendCaptureObject(0, 0, filler))
            return false;
    return result;
}

bool ProfileMAPConv::appendCaptureObject(int classId, int attributeIndex, const CString& logicalName)
{
    std::unique_ptr<MorivaPart> element(m_physicalArray->createElement(m_physicalArray->getMember()));
    const CaptureEntryParts parts = entryParts(element.get());
    if (parts.classId == nullptr || parts.attributeIndex == nullptr || parts.dataIndex == nullptr ||
        parts.logicalName == nullptr) {
        strategyTrace::info(kProfileMAPSource, __LINE__, "ProfileMAPConv bad right part (expect array of struct)\n");
        return false;
    }
    ByteArray octets;
    hexStringToByteArray(logicalName, octets);
    parts.classId->setValue64(classId);
    parts.logicalName->setValue(octets);
    parts.attributeIndex->setValue64(attributeIndex);
    parts.dataIndex->setValue64(0);
    m_physicalArray->appendElement(element.release());
    return true;
}

bool ProfileMAPConv::readCaptureObject(int index, int& classId, int& attributeIndex, CString& logicalName)
{
    if (index < 0 || index >= m_physicalArray->getElementCount())
        return false;
    const CaptureEntryParts parts = entryParts(m_physicalArray->getElement(index));
    if (parts.classId == nullptr || parts.attributeIndex == nullptr || parts.logicalName == nullptr)
        return false;
    classId = static_cast<int>(parts.classId->getValue64());
    attributeIndex = static_cast<int>(parts.attributeIndex->getValue64());
    logicalName = byteArrayToHexString(parts.logicalName->getValue());
    return true;
}

bool ProfileMAPConv::appendLogicalEntry(const CString& objectName, int attributeIndex)
{
    std::unique_ptr<MorivaPart> element(m_logicalList->createElement(m_logicalList->getMember()));
    auto* text = dynamic_cast<MorivaVisibleString*>(element.get());
    if (text == nullptr)
        return false;
    text->setValue(MonitoredValueConv::logicalText(objectName, attributeIndex));
    m_logicalList->appendElement(element.release());
    return true;
}

bool ProfileMAPConv::updateLogicalPart()
{
    if (!bindParts())
        return false;
    bool result = true;
    m_logicalList->deleteAllChildren();
    for (int i = 0; i < m_physicalArray->getElementCount(); ++i) {
        int classId = 0, attributeIndex = 0;
        CString logicalName;
        if (!readCaptureObject(i, classId, attributeIndex, logicalName) || m_helper == nullptr)
            continue;
        const StringList names(m_helper->texts().findObjectsByDynamicName(logicalName), ",", true);
        for (int k = 0; k < names.getCount(); ++k)
            result = appendLogicalEntry(names.getAt(k), attributeIndex) && result;
    }
    return result;
}
