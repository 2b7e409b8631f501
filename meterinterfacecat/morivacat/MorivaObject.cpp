#include "meterinterfacecat/morivacat/MorivaObject.h"

#include <algorithm>

#include "base/Conversion.h"
#include "base/Tracer.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaAttributeFilter.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaLoopVisitor.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaPartRefString.h"
#include "meterinterfacecat/morivacat/MorivaReserved.h"
#include "meterinterfacecat/morivacat/MorivaReservedDescr.h"
#include "meterinterfacecat/morivacat/MorivaRule.h"
#include "meterinterfacecat/morivacat/MorivaService.h"
#include "meterinterfacecat/morivacat/MorivaServiceDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructPartDescr.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

MorivaObject::MorivaObject() : ErrorHandlerInterface(kErrorCategory)
{
    DescriptionComponent::setName("none");
}

MorivaObject::~MorivaObject()
{
    m_attributes.removeAll();
    m_rules.removeAll();
    // The members point back at this object: let them go while it is whole.
    deleteAllChildren();
}

MorivaObject* MorivaObject::create()
{
    return new MorivaObject;
}

void MorivaObject::trace(Tracer* tracer, const CString& text)
{
    if (tracer != nullptr)
        tracer->traceInfo(text, "meterinterfacecat/morivacat/morivaobject", 1972);
}

MorivaPart* MorivaObject::findPart(const CString& path)
{
    const MorivaPartRefString numbers(path);
    if (numbers.getCount() < 2)
        return nullptr;
    MorivaAttribute* attribute = getAttribute(numbers.getAt(0));
    MorivaPart* value = attribute != nullptr ? attribute->getValuePart() : nullptr;
    if (value == nullptr)
        return nullptr;
    int counter = 0;
    return value->findByIndex(numbers.getAt(1), counter);
}

void MorivaObject::setShortName(WORD base)
{
    for (int i = 0; i < getMemberCount(); ++i) {
        if (MorivaMember* member = getMember(i))
            member->setShortName(static_cast<WORD>(base + 8 * i));
    }
    m_shortNameBase = base;
}

const MorivaClassDescr* MorivaObject::getClassDescr()
{
    const MorivaClassDescr* descr =
        MorivaDescrManager::findClassDescr(getKeyClassId(), m_subType, m_version, m_vostel, m_ownClassVersion);
    bool notLoaded = false;
    if (MorivaDescrManager::hasError(notLoaded))
        setError(notLoaded ? MorivaError::kTypeDescriptionNotRead : MorivaError::kClassOrTypeNotFound,
                 SEVERITY_ERROR, getName());
    return descr;
}

void MorivaObject::buildMembers()
{
    deleteAllChildren();
    m_attributes.removeAll();
    m_dynamicName = nullptr;
    const MorivaClassDescr* descr = getClassDescr();
    if (descr == nullptr)
        return;
    TByReferenceList<MorivaStructDescr> structs;
    descr->collectMemberStructs(structs);
    WORD index = 0;
    for (int s = 0; s < structs.getCount(); ++s) {
        const MorivaStructDescr* structDescr = structs.getAt(s);
        if (structDescr == nullptr)
            continue;
        const auto& entries = structDescr->getMembers();
        for (int e = 0; e < entries.getCount(); ++e) {
            const MorivaStructPartDescr* entry = entries.getAt(e);
            const MorivaTypeDescr* type = entry->getTypeDescr();
            MorivaMember* member = nullptr;
            if (dynamic_cast<const MorivaServiceDescr*>(type) != nullptr) {
                member = new MorivaService(type, index);
            } else if (dynamic_cast<const MorivaReservedDescr*>(type) != nullptr) {
                member = new MorivaReserved(type, index);
            } else {
                auto* attribute = new MorivaAttribute(type, index);
                if (MorivaPart* value = attribute->getValuePart())
                    value->setService(entry->isServiceFlag());
                attribute->setAccessKind(entry->getFlag());
                m_attributes.add(attribute);
                member = attribute;
            }
            member->setName(entry->getName());
            member->setObject(this);
            addChild(member);
            ++index;
        }
    }
}

MorivaMember* MorivaObject::getMember(int index) const
{
    if (index < 0 || index >= getChildCount())
        return nullptr;
    return dynamic_cast<MorivaMember*>(getChild(index));
}

MorivaAttribute* MorivaObject::getAttribute(int index) const
{
    if (index < 0 || index >= m_attributes.getCount())
        return nullptr;
    return m_attributes.getAt(index);
}

CString MorivaObject::getAttributeName(int index) const
{
    const MorivaClassDescr* descr =
        MorivaDescrManager::findClassDescr(getKeyClassId(), m_subType, m_version, m_vostel, m_ownClassVersion);
    if (descr == nullptr || index < 0 || index > 0xFFFF)
        return CString();
    const MorivaStructPartDescr* entry = descr->getAttributeEntry(static_cast<WORD>(index));
    return entry != nullptr ? entry->getName() : CString();
}

MorivaAttribute* MorivaObject::findAttribute(const CString& name) const
{
    for (int i = 0; i < m_attributes.getCount(); ++i) {
        MorivaAttribute* attribute = m_attributes.getAt(i);
        if (attribute->getName() == name)
            return attribute;
    }
    return nullptr;
}

MorivaMember* MorivaObject::findMember(const CString& name) const
{
    for (int i = 0; i < getMemberCount(); ++i) {
        MorivaMember* member = getMember(i);
        if (member != nullptr && member->getName().CompareNoCase(name) == 0)
            return member;
    }
    return nullptr;
}

int MorivaObject::getMemberNumber(const MorivaMember* member, int kind) const
{
    int count = 1;
    for (int i = 0; i < getMemberCount(); ++i) {
        const MorivaMember* current = getMember(i);
        if (current == member)
            return count;
        const bool isService = dynamic_cast<const MorivaService*>(current) != nullptr;
        if ((kind == 1 && isService) || (kind == 0 && !isService))
            ++count;
    }
    return -1;
}

MorivaVisibleString* MorivaObject::getDynamicName()
{
    if (m_dynamicName == nullptr) {
        if (MorivaAttribute* attribute = findAttribute("DynamicName"))
            m_dynamicName = dynamic_cast<MorivaVisibleString*>(attribute->getValuePart());
    }
    return m_dynamicName;
}

CString MorivaObject::getLogicalNameText() const
{
    const MorivaAttribute* first = getAttribute(0);
    const MorivaPart* value = first != nullptr ? first->getValuePart() : nullptr;
    if (const auto* octets = dynamic_cast<const MorivaOctetString*>(value))
        return byteArrayToHexString(octets->getValue());
    if (const auto* text = dynamic_cast<const MorivaVisibleString*>(value))
        return text->getValue();
    return CString();
}

bool MorivaObject::checkRules()
{
    for (int i = 0; i < m_rules.getCount(); ++i) {
        if (!m_rules.getAt(i)->checkPart(nullptr))
            return false;
    }
    return true;
}

bool MorivaObject::isEqual(MorivaObject* other)
{
    m_firstDifferenceIndex = -1;
    m_secondDifferenceIndex = -1;
    m_ownDiffering = nullptr;
    m_otherDiffering = nullptr;
    if (other == nullptr || getClassName() != other->getClassName())
        return false;
    const int count = std::min(getAttributeCount(), other->getAttributeCount());
    for (int a = 0; a < count; ++a) {
        MorivaAttribute* own = getAttribute(a);
        MorivaAttribute* theirs = other->getAttribute(a);
        if (own->isNotEqual(theirs)) {
            m_firstDifferenceIndex = a;
            m_secondDifferenceIndex = a;
            m_ownDiffering = own;
            m_otherDiffering = theirs;
            return false;
        }
    }
    return true;
}

MorivaObject* MorivaObject::assignValues(MorivaObject* other)
{
    if (other == nullptr || getClassName() != other->getClassName())
        return this;
    for (int i = 0; i < getAttributeCount(); ++i) {
        if (const MorivaAttribute* source = other->getAttribute(i))
            getAttribute(i)->assignFrom(source);
    }
    return this;
}

bool MorivaObject::resetValues(const MorivaAttributeFilter* filter)
{
    bool result = true;
    for (int i = 0; i < getAttributeCount(); ++i) {
        if (filter != nullptr && filter->contains(getAttributeName(i)))
            continue;
        result = getAttribute(i)->resetValue();
        // What is left is no value of the meter's, nor one the user typed.
        getAttribute(i)->clearFlagsDeep(VALUE_FROM_METER | L_MODIFIED, false);
    }
    return result;
}

bool MorivaObject::flagMembersOfPhase(BYTE phase, bool apply)
{
    bool any = false;
    for (int i = 0; i < getMemberCount(); ++i) {
        MorivaMember* member = getMember(i);
        if (member != nullptr && member->matchesPhase(phase, apply)) {
            any = true;
            if (!apply)
                break;
        }
    }
    return any;
}

bool MorivaObject::applyAccessRights(std::span<const WORD> readMasks, std::span<const WORD> writeMasks)
{
    bool allFound = true;
    for (int i = 0; i < getMemberCount(); ++i) {
        MorivaMember* member = getMember(i);
        if (member == nullptr)
            continue;
        const BYTE number = member->getAccessListNumber();
        if (number == MorivaMember::kNoAccessList)
            continue;
        // A number from the meter's table that the caller's tables do not
        // cover must not reach past them.
        if (number >= readMasks.size() || number >= writeMasks.size()) {
            allFound = false;
            setError(MorivaError::kAccessListNotFound, SEVERITY_ERROR,
                     getName() + "." + member->getName() + " AccListNr:" + uint8ToString(number));
            continue;
        }
        member->setAccessRights(readMasks[number], writeMasks[number]);
    }
    return allFound;
}

bool MorivaObject::accept(MorivaLoopVisitor* visitor, int index)
{
    visitor->visitObject(this, index);
    if (visitor->wantsMembers()) {
        for (int i = 0; i < getMemberCount(); ++i) {
            // Attributes, too, are visited as members here.
            if (MorivaMember* member = getMember(i))
                member->MorivaMember::accept(visitor, i);
        }
    }
    if (visitor->wantsAttributes()) {
        for (int i = 0; i < getAttributeCount(); ++i)
            getAttribute(i)->accept(visitor, i);
    }
    return visitor->leaveObject(this, index);
}

CString MorivaObject::getTreeText(int indent) const
{
    CString text = makeIndent(indent) + getName() + "\r\n";
    for (int i = 0; i < getAttributeCount(); ++i)
        text += getAttribute(i)->getTreeText(indent + 1);
    return text;
}

void MorivaObject::setAccessError(BYTE result, const CString& text)
{
    WORD code = MorivaError::kAccessError;
    switch (result) {
    case 1: code = MorivaError::kHardwareFault; break;
    case 2: code = MorivaError::kTemporaryFailure; break;
    case 3: code = MorivaError::kAccessDenied; break;
    case 4: code = MorivaError::kObjectUndefined; break;
    case 9: code = MorivaError::kObjectInconsistent; break;
    case 11: code = MorivaError::kObjectUnavailable; break;
    case 12: code = MorivaError::kTypeUnmatched; break;
    case 13: code = MorivaError::kScopeOfAccessViolated; break;
    default: break;
    }
    setError(code, SEVERITY_ERROR, text);
}
