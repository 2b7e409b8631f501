// The object set of a description: construction, the indexes and lookups,
// the flags over all objects, rules, view masks and the meter query object.
#include "devicedescriptioncat/DeviceDescription.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "base/AdvObserver.h"
#include "base/Conversion.h"
#include "base/StringList.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_LoopVisitor.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "meterinterfacecat/morivacat/MeterInterfaceMgmt.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaAttributeFilter.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaSimpleTypeDescr.h"

namespace {
// Bucket counts of the three indexes.
constexpr std::uint32_t kNameBuckets = 17011;
constexpr std::uint32_t kAttributeBuckets = 7001;
constexpr std::uint32_t kMemberBuckets = 1009;

const MorivaTypeDescr* booleanType()
{
    static const MorivaSimpleTypeDescr type(0, "Boolean", &MorivaBool::create);
    return &type;
}

CString beforeFirst(const CString& text, char separator)
{
    const int at = text.Find(separator);
    return at >= 0 ? text.Left(at) : text;
}
} // namespace

DeviceDescription::DeviceDescription(std::unique_ptr<MeterInterfaceMgmt> settings, bool traceAppend)
    : ErrorHandlerInterface(kErrorCategory), m_tracer(kTracerName), m_nameIndex(kNameBuckets),
      m_attributeIndex(kAttributeBuckets), m_memberIndex(kMemberBuckets),
      m_creationTime(static_cast<std::int64_t>(std::time(nullptr)))
{
    DD_Families::installFamilyTable();
    if (PersistenceInterfaceFactory* factory = getPersistenceFactory()) {
        m_dataInterface = factory->createDeviceDescDataInterface(this);
        setDataInterface(m_dataInterface);
    }
    if (!settings) {
        settings = std::make_unique<MeterInterfaceMgmt>();
        settings->load();
    }
    m_tracer.setLevel(4);
    if (settings->isTraceOn()) {
        m_tracer.enable();
        if (!settings->getTraceFileName().IsEmpty()) {
            m_traceFile.set(new Trace(settings->getTraceFileName(), settings->isFlush(), traceAppend));
            m_tracer.attachTraceFile(m_traceFile.get());
        }
    }
}

DeviceDescription::~DeviceDescription()
{
    setDataInterface(nullptr);
    delete m_dataInterface;
    m_dataInterface = nullptr;
    m_helper.reset();
    m_viewMaskNames.clear();
    m_attributeIndex.removeAll();
    m_memberIndex.removeAll();
    m_ruleInterfaceParts.removeAll();
    m_elementList.removeAll();
    m_nameIndex.deleteAll();
    m_rules.removeAll();
    m_tracer.attachTraceFile(nullptr);
    m_traceFile.reset();
    m_objects.removeAll();
}

// --- the object set

MorivaObject* DeviceDescription::getObject(int index) const
{
    return index >= 0 && index < m_objects.getCount() ? m_objects.getAt(index) : nullptr;
}

MorivaAttribute* DeviceDescription::getAttribute(int objectIndex, int attributeIndex) const
{
    const MorivaObject* object = getObject(objectIndex);
    return object != nullptr ? object->getAttribute(attributeIndex) : nullptr;
}

int DeviceDescription::addObject(MorivaObject* object)
{
    appendAndRegister(object);
    return 0;
}

void DeviceDescription::appendAndRegister(MorivaObject* object)
{
    const int index = m_objects.add(object) - 1;
    registerObject(object, index);
}

void DeviceDescription::registerObject(MorivaObject* object, int index)
{
    const StringKey key(object->getName());
    int* present = nullptr;
    if (m_nameIndex.lookup(key, present)) {
        // The first object keeps the name; the later one stays in the list.
        setError(DDError::kInvalidFileFormat, SEVERITY_ERROR, object->getName());
    } else {
        m_nameIndex.setAt(key, new int(index));
        const StringKey number(int32ToString(index));
        int* old = nullptr;
        if (m_nameIndex.lookup(number, old))
            *old = index;
        else
            m_nameIndex.setAt(number, new int(index));
    }
    registerAttributes(object);
    registerMembers(object);
}

void DeviceDescription::registerAttributes(MorivaObject* object)
{
    const CString name = object->getName();
    for (int i = object->getAttributeCount() - 1; i >= 0; --i) {
        MorivaAttribute* attribute = object->getAttribute(i);
        m_attributeIndex.setAt(StringKey(name + attribute->getName()), attribute);
    }
}

void DeviceDescription::registerMembers(MorivaObject* object)
{
    const CString name = object->getName();
    for (int i = object->getMemberCount() - 1; i >= 0; --i) {
        if (MorivaMember* member = object->getMember(i))
            m_memberIndex.setAt(StringKey(name + member->getName()), member);
    }
}

void DeviceDescription::registerRuleInterfaceParts()
{
    for (int i = 0; i < m_ruleInterfaceParts.getCount(); ++i) {
        MorivaAttribute* attribute = m_ruleInterfaceParts.getAt(i);
        m_attributeIndex.setAt(StringKey(kRuleInterfacePrefix + attribute->getName()), attribute);
    }
}

void DeviceDescription::rebuildIndex()
{
    m_nameIndex.deleteAll();
    m_attributeIndex.removeAll();
    m_memberIndex.removeAll();
    registerRuleInterfaceParts();
    for (int i = 0; i < m_objects.getCount(); ++i)
        registerObject(m_objects.getAt(i), i);
}

void DeviceDescription::removeObjectsFrom(int index)
{
    std::vector<MorivaObject*> removed;
    for (int last = m_objects.getCount() - 1; last >= std::max(index, 0); --last) {
        removed.push_back(m_objects.getAt(last));
        m_objects.removeAt(last);
    }
    if (removed.empty())
        return;
    m_helper.reset();
    rebuildIndex();
    for (MorivaObject* object : removed)
        delete object;
}

void DeviceDescription::clearObjects()
{
    m_helper.reset();
    m_nameIndex.deleteAll();
    m_attributeIndex.removeAll();
    m_memberIndex.removeAll();
    registerRuleInterfaceParts();
    m_objects.removeAll();
}

bool DeviceDescription::resetValues(const MorivaAttributeFilter* exclusions)
{
    bool result = true;
    for (int i = 0; i < m_objects.getCount(); ++i) {
        if (!m_objects.getAt(i)->resetValues(exclusions))
            result = false;
    }
    return result;
}

// --- lookups

int DeviceDescription::getObjectIndex(const CString& name) const
{
    int* index = nullptr;
    return m_nameIndex.lookup(StringKey(name), index) && index != nullptr ? *index : -1;
}

MorivaObject* DeviceDescription::findObjectByName(const CString& name) const
{
    return getObject(getObjectIndex(beforeFirst(name, '-')));
}

MorivaAttribute* DeviceDescription::findAttribute(const CString& objectName, const CString& attributeName) const
{
    MorivaAttribute* attribute = nullptr;
    return m_attributeIndex.lookup(StringKey(objectName + attributeName), attribute) ? attribute : nullptr;
}

bool DeviceDescription::hasAttribute(const CString& objectName, const CString& attributeName) const
{
    return findAttribute(objectName, attributeName) != nullptr;
}

bool DeviceDescription::hasPart(const CString& objectName, const CString& attributeName, int n) const
{
    const MorivaAttribute* attribute = findAttribute(objectName, attributeName);
    const MorivaPart* value = attribute != nullptr ? attribute->getValuePart() : nullptr;
    return value != nullptr && value->getValueCount() >= n;
}

MorivaMember* DeviceDescription::findMember(const CString& objectName, const CString& memberName) const
{
    MorivaMember* member = nullptr;
    return m_memberIndex.lookup(StringKey(objectName + memberName), member) ? member : nullptr;
}

MorivaPart* DeviceDescription::findPartByIndex(const CString& objectName, const CString& memberName, int n) const
{
    const MorivaMember* member = findMember(objectName, memberName);
    MorivaPart* value = member != nullptr ? member->getValuePart() : nullptr;
    int counter = 0;
    return value != nullptr ? value->findByIndex(n, counter) : nullptr;
}

MorivaPart* DeviceDescription::findPartByPath(const CString& objectName, const CString& memberName,
                                              const CString& path) const
{
    const MorivaMember* member = findMember(objectName, memberName);
    return member != nullptr ? member->getSubPart(path) : nullptr;
}

// Fields split at "," (at "." when there is only one):
//   object,attribute          the attribute's value part (indexes or names)
//   object,attribute,n        leaf n of it (-1: the value part itself)
//   object,member,path        the member's sub-part of that path
//   object,attribute,x,p1,p2  the part at path p1.p2 of a composite value
MorivaPart* DeviceDescription::findPart(const CString& path)
{
    StringList fields(path, ",", true);
    if (fields.getCount() == 1) {
        fields.removeAll();
        fields.split(path, ".", true);
    }
    const int count = fields.getCount();
    if (count == 2 || count == 3) {
        bool firstIsNumber = false;
        bool secondIsNumber = false;
        const int objectIndex = convertToInt32(fields.getAt(0), firstIsNumber);
        const int attributeIndex = convertToInt32(fields.getAt(1), secondIsNumber);
        const bool numeric = firstIsNumber && secondIsNumber;
        MorivaPart* value = nullptr;
        if (numeric) {
            const MorivaAttribute* attribute = getAttribute(objectIndex, attributeIndex);
            value = attribute != nullptr ? attribute->getValuePart() : nullptr;
        }
        if (count == 2) {
            if (numeric)
                return value;
            const MorivaAttribute* attribute = findAttribute(fields.getAt(0), fields.getAt(1));
            return attribute != nullptr ? attribute->getValuePart() : nullptr;
        }
        bool thirdIsNumber = false;
        const int leaf = convertToInt32(fields.getAt(2), thirdIsNumber);
        if (numeric) {
            if (value == nullptr || !thirdIsNumber)
                return nullptr;
            if (leaf == -1)
                return value;
            int counter = 0;
            return value->findByIndex(leaf, counter);
        }
        if (thirdIsNumber)
            return findPartByIndex(fields.getAt(0), fields.getAt(1), leaf);
        return findPartByPath(fields.getAt(0), fields.getAt(1), fields.getAt(2));
    }
    if (count >= 4) {
        const MorivaAttribute* attribute = findAttribute(fields.getAt(0), fields.getAt(1));
        MorivaPart* value = attribute != nullptr ? attribute->getValuePart() : nullptr;
        if (dynamic_cast<MorivaComposite*>(value) == nullptr)
            return nullptr;
        CString inner = fields.getAt(3);
        for (int i = 4; i < count; ++i)
            inner += "." + fields.getAt(i);
        return value->findByPath(inner);
    }
    return nullptr;
}

MorivaObject* DeviceDescription::findObjectByShortName(WORD baseAddress) const
{
    for (int i = 0; i < m_objects.getCount(); ++i) {
        if (m_objects.getAt(i)->getShortName() == baseAddress)
            return m_objects.getAt(i);
    }
    return nullptr;
}

MorivaObject* DeviceDescription::findObjectByLogicalName(const CString& text) const
{
    for (int i = 0; i < m_objects.getCount(); ++i) {
        if (m_objects.getAt(i)->getLogicalNameText() == text)
            return m_objects.getAt(i);
    }
    return nullptr;
}

int DeviceDescription::parseObjectIndex(const CString& text) const
{
    CString trimmed = text;
    trimmed.Trim();
    bool isNumber = false;
    const int index = trimmed.IsEmpty() ? -1 : convertToInt32(trimmed, isNumber);
    if (isNumber)
        return index;
    for (int i = 0; i < m_objects.getCount(); ++i) {
        if (m_objects.getAt(i)->getName() == trimmed)
            return i;
    }
    return -1;
}

bool DeviceDescription::locateObject(const MorivaObject* object, int& objectIndex) const
{
    for (int i = 0; i < m_objects.getCount(); ++i) {
        if (m_objects.getAt(i) == object) {
            objectIndex = i;
            return true;
        }
    }
    return false;
}

bool DeviceDescription::locateAttribute(const MorivaAttribute* attribute, int& objectIndex,
                                        int& attributeIndex) const
{
    for (int i = 0; i < m_objects.getCount(); ++i) {
        const MorivaObject* object = m_objects.getAt(i);
        for (int j = 0; j < object->getAttributeCount(); ++j) {
            if (object->getAttribute(j) == attribute) {
                objectIndex = i;
                attributeIndex = j;
                return true;
            }
        }
    }
    return false;
}

bool DeviceDescription::locatePart(const MorivaPart* part, int& objectIndex, int& attributeIndex, int& leaf) const
{
    for (int i = 0; i < m_objects.getCount(); ++i) {
        const MorivaObject* object = m_objects.getAt(i);
        for (int j = 0; j < object->getAttributeCount(); ++j) {
            const MorivaPart* value = object->getAttribute(j)->getValuePart();
            if (value == nullptr)
                continue;
            int counter = 0;
            const int found = value->indexOf(part, counter);
            if (found >= 0) {
                objectIndex = i;
                attributeIndex = j;
                leaf = found;
                return true;
            }
        }
    }
    return false;
}

bool isObjectInDescription(const CString& path, const DeviceDescription* description)
{
    return description != nullptr && description->getObjectIndex(beforeFirst(path, '.')) >= 0;
}

// --- flags

void DeviceDescription::setFlagsOnAllObjects(DWORD mask)
{
    for (int i = 0; i < m_objects.getCount(); ++i)
        m_objects.getAt(i)->setFlagsDeep(mask, false);
}

void DeviceDescription::clearFlagsOnAllObjects(DWORD mask, bool notify)
{
    for (int i = 0; i < m_objects.getCount(); ++i)
        m_objects.getAt(i)->clearFlagsDeep(mask, notify);
}

bool DeviceDescription::hasFlagsOnAnyObject(DWORD mask) const
{
    for (int i = 0; i < m_objects.getCount(); ++i) {
        if (m_objects.getAt(i)->hasFlagsDeep(mask))
            return true;
    }
    return false;
}

void DeviceDescription::clearFlagged()
{
    clearFlagsOnAllObjects(MorivaPartFlags::P_FLAG, true);
}

void DeviceDescription::clearTouched()
{
    clearFlagsOnAllObjects(MorivaPartFlags::P_ASWDEFINED, true);
}

bool DeviceDescription::isTouched() const
{
    return hasFlagsOnAnyObject(MorivaPartFlags::P_ASWDEFINED);
}

void DeviceDescription::clearFieldParam()
{
    for (int i = 0; i < m_objects.getCount(); ++i) {
        const MorivaObject* object = m_objects.getAt(i);
        for (int j = 0; j < object->getAttributeCount(); ++j) {
            MorivaAttribute* attribute = object->getAttribute(j);
            attribute->setFieldParam(false);
            MorivaPart* value = attribute->getValuePart();
            if (value == nullptr)
                continue;
            value->setFieldParam(false);
            for (int leaf = 0;; ++leaf) {
                int counter = 0;
                MorivaPart* part = value->findByIndex(leaf, counter);
                if (part == nullptr)
                    break;
                part->setFieldParam(false);
            }
        }
    }
}

// --- rules

bool DeviceDescription::checkRules()
{
    bool result = true;
    for (int i = 0; i < m_rules.getCount() && result; ++i) {
        RuleBase* rule = m_rules.getAt(i);
        result = rule->evaluateForObserver(nullptr);
        rule->publish();
    }
    setConsistent(result);
    return result;
}

void DeviceDescription::setRulesConsistent(bool value)
{
    m_rulesConsistent = value ? 1 : 0;
    setConsistent(m_rulesConsistent != 0 && m_modelsConsistent != 0);
}

void DeviceDescription::setModelsConsistent(bool value)
{
    m_modelsConsistent = value ? 1 : 0;
    setConsistent(m_rulesConsistent != 0 && m_modelsConsistent != 0);
}

MorivaAttribute* DeviceDescription::addRuleInterfacePart(const CString& name, AdvObserver* observer)
{
    auto* attribute = new MorivaAttribute(booleanType(), 0);
    attribute->setName(name);
    m_ruleInterfaceParts.add(attribute);
    m_attributeIndex.setAt(StringKey(kRuleInterfacePrefix + name), attribute);
    if (observer != nullptr && attribute->getValuePart() != nullptr)
        attribute->getValuePart()->attach(observer, nullptr);
    return attribute;
}

void DeviceDescription::resetError()
{
    ErrorHandlerInterface::resetError();
    for (int i = 0; i < m_rules.getCount(); ++i)
        m_rules.getAt(i)->resetError();
}

// --- visiting

void DeviceDescription::accept(DD_LoopVisitor* visitor)
{
    visitor->beginDescription(this);
    if (visitor->wantsObjects()) {
        for (int i = 0; i < m_objects.getCount(); ++i)
            m_objects.getAt(i)->accept(visitor, i);
    }
    visitor->endDescription(this);
}

// --- descriptive attributes and view masks

void DeviceDescription::setTreeType(const CString& treeType)
{
    if (treeType.CompareNoCase("Ppara") == 0)
        m_treeType = "Ppara";
    else if (treeType.CompareNoCase("Rpara") == 0)
        m_treeType = "Rpara";
    else
        m_treeType = treeType;
}

bool DeviceDescription::getViewMaskName(CString& name, int layer) const
{
    if (layer < 0 || layer >= getViewMaskCount())
        return false;
    name = m_viewMaskNames[static_cast<size_t>(layer)];
    return true;
}

CString DeviceDescription::getViewMaskNameAt(int layer) const
{
    CString name;
    getViewMaskName(name, layer);
    return name;
}

bool DeviceDescription::setViewMaskName(const CString& name, int layer)
{
    if (layer < 0)
        return true;
    if (layer < getViewMaskCount()) {
        m_viewMaskNames[static_cast<size_t>(layer)] = name;
        return true;
    }
    m_viewMaskNames.resize(static_cast<size_t>(layer));
    m_viewMaskNames.push_back(name);
    return true;
}

// --- the meter query object

DD_Helper* DeviceDescription::getHelper()
{
    if (!m_helper)
        m_helper.set(new DD_Helper(this, isSecondGeneration()));
    return m_helper.get();
}

void DeviceDescription::refreshHelper()
{
    getHelper()->classifyFamily(isSecondGeneration());
}
