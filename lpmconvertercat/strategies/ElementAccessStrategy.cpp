#include "lpmconvertercat/strategies/ElementAccessStrategy.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/framework/MorivaConvInfo.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaSecrets.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"

namespace {

constexpr const char* kElementAccessStrategySource = "lpmconvertercat\\elementaccessstrategy";

// Compared as subjects: a node that is being destroyed is no longer of its
// own class.
template <class T>
void removeEvery(TByReferenceList<T>& list, const AdvSubject* subject)
{
    for (int i = list.getCount() - 1; i >= 0; --i) {
        T* entry = list.getAt(i);
        if (entry != nullptr && static_cast<const AdvSubject*>(entry) == subject)
            list.removeAt(i);
    }
}

// The flag walk over the part list, then the attribute list; null entries
// (the "NULL" place holder) are skipped.
template <class Fn>
void forEachNode(const TByReferenceList<MorivaPart>& parts, const TByReferenceList<MorivaAttribute>& attributes, Fn fn)
{
    for (int i = 0; i < parts.getCount(); ++i)
        if (MorivaPart* part = parts.getAt(i))
            fn(static_cast<DescriptionComponent*>(part));
    for (int i = 0; i < attributes.getCount(); ++i)
        if (MorivaAttribute* attribute = attributes.getAt(i))
            fn(static_cast<DescriptionComponent*>(attribute));
}

bool containsStar(const CString& text)
{
    return text.Find('*') >= 0;
}

// A node bound while a converter runs (a deferred address) masks the rest of
// the run's trace when it holds a secret.
template <class Node>
void noteIfSecret(const Node& node)
{
    if (strategyTrace::SecretsMasked::watching() && morivaSecrets::holdsSecret(node))
        strategyTrace::SecretsMasked::noteSecret();
}

} // namespace

ElementAccessStrategy::~ElementAccessStrategy()
{
    m_dying = true;
    m_parts.removeAll();
    m_attributes.removeAll();
    m_objects.removeAll();
}

void ElementAccessStrategy::subjectGone(AdvSubject* subject)
{
    AdvObserver::subjectGone(subject);
    // No dangling entry may stay behind in the lists.
    removeEvery(m_parts, subject);
    removeEvery(m_attributes, subject);
    removeEvery(m_objects, subject);
    if (m_convInfo == nullptr)
        return;
    if (!m_dying)
        strategyTrace::info(kElementAccessStrategySource, __LINE__, "%s [%i]\n", getRuntimeClassName().GetString(), m_convInfo->getNumber());
    m_convInfo->setValid(false);
}

void ElementAccessStrategy::updateWithHint(AdvSubject*, const Hint*) {}

bool ElementAccessStrategy::addPart(MorivaPart* part)
{
    m_parts.add(part);
    if (part != nullptr) {
        attachTo(part);
        noteIfSecret(*part);
    }
    return true;
}

void ElementAccessStrategy::markDefined()
{
    forEachNode(m_parts, m_attributes, [](DescriptionComponent* node) { node->setTouched(true); });
}

void ElementAccessStrategy::clearDefined()
{
    forEachNode(m_parts, m_attributes,
                [](DescriptionComponent* node) { node->clearFlagsDeep(MorivaPartFlags::P_ASWDEFINED, true); });
}

void ElementAccessStrategy::clearPartFlags(DWORD mask, bool notify)
{
    forEachNode(m_parts, m_attributes, [&](DescriptionComponent* node) { node->clearFlagsDeep(mask, notify); });
}

bool ElementAccessStrategy::hasPartFlags(DWORD mask)
{
    bool found = false;
    forEachNode(m_parts, m_attributes, [&](DescriptionComponent* node) {
        if (!found && node->hasFlagsDeep(mask))
            found = true;
    });
    return found;
}

void ElementAccessStrategy::setPartFlags(DWORD mask)
{
    forEachNode(m_parts, m_attributes, [&](DescriptionComponent* node) { node->setFlagsDeep(mask, true); });
}

MorivaObject* ElementAccessStrategy::getObjectAt(int i) const
{
    return i >= 0 && i < m_objects.getCount() ? m_objects.getAt(i) : nullptr;
}

MorivaAttribute* ElementAccessStrategy::getAttributeAt(int i) const
{
    return i >= 0 && i < m_attributes.getCount() ? m_attributes.getAt(i) : nullptr;
}

MorivaPart* ElementAccessStrategy::getPartAt(int i) const
{
    return i >= 0 && i < m_parts.getCount() ? m_parts.getAt(i) : nullptr;
}

void ElementAccessStrategy::collectInto(ModelInfo& info) const
{
    for (int i = 0; i < m_parts.getCount(); ++i)
        if (MorivaPart* part = m_parts.getAt(i))
            info.addPart(part, false);
    for (int i = 0; i < m_attributes.getCount(); ++i)
        if (MorivaAttribute* attribute = m_attributes.getAt(i))
            info.addAttribute(attribute);
    for (int i = 0; i < m_objects.getCount(); ++i)
        if (MorivaObject* object = m_objects.getAt(i))
            info.addObject(object);
}

void ElementAccessStrategy::clearBindings()
{
    m_parts.removeAll();
    m_attributes.removeAll();
    m_objects.removeAll();
}

bool ElementAccessStrategy::isSelectedForPhase() const
{
    const int phase = getConverterPhase();
    bool selected = false;
    for (int i = 0; i < m_parts.getCount(); ++i) {
        const MorivaPart* part = m_parts.getAt(i);
        if (part == nullptr)
            continue;
        const MorivaMember* member = part->getMember();
        switch (phase) {
        case 3:
            selected = selected || part->hasFlagsDeep(MorivaPartFlags::L_MARKED) ||
                       (member != nullptr && member->hasFlagsDeep(MorivaPartFlags::L_MARKED));
            break;
        case 4:
            selected = selected || (member != nullptr && member->hasFlagsDeep(MorivaPartFlags::P_FLAG));
            break;
        case 5:
            selected = selected ||
                       (part->hasFlagsDeep(MorivaPartFlags::P_FLAG) && part->hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED));
            break;
        default:
            break;
        }
    }
    for (int i = 0; i < m_attributes.getCount(); ++i) {
        const MorivaAttribute* attribute = m_attributes.getAt(i);
        if (attribute == nullptr)
            continue;
        switch (phase) {
        case 3:
            selected = selected || attribute->hasFlagsDeep(MorivaPartFlags::L_MARKED);
            break;
        case 4:
            selected = selected || attribute->hasFlagsDeep(MorivaPartFlags::P_FLAG);
            break;
        case 5:
            selected = selected || (attribute->hasFlagsDeep(MorivaPartFlags::P_FLAG) &&
                                    attribute->hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED));
            break;
        default:
            break;
        }
    }
    return selected;
}

ModelInfo* ElementAccessStrategy::sideInfo(MorivaConvInfo& info, bool left) const
{
    return left ? info.getLogicalModelInfo() : info.getPhysicalModelInfo();
}

bool ElementAccessStrategy::bindPart(const CString& address, MorivaConvInfo& info, bool left)
{
    if (address.CompareNoCase("NULL") == 0)
        return addPart(nullptr);
    if (containsStar(address)) {
        info.setAccessKind(MorivaConvInfo::ACCESS_ARRAY_EXPANSION);
        m_elementText = address;
        return true;
    }
    if (address.Find('<') >= 0) {
        info.setAccessKind(MorivaConvInfo::ACCESS_PART_REALLOCATION);
        m_elementText = address;
        return true;
    }
    ModelInfo* model = sideInfo(info, left);
    if (model != nullptr && !address.IsEmpty() && model->setReferences(address, false, false) &&
        model->getPartCount() > 0) {
        MorivaPart* part = model->getPart(0);
        addPart(part);
        if (!left && part->getMember() != nullptr)
            applyPhase(info, part->getMember());
        return true;
    }
    strategyTrace::error(kElementAccessStrategySource, __LINE__, left ? "Bad left part: %s  Converter: %i" : "Bad right part: %s  Converter: %i",
                         address.GetString(), info.getNumber());
    return false;
}

bool ElementAccessStrategy::bindObject(const CString& address, MorivaConvInfo& info, bool left)
{
    if (address.CompareNoCase("NULL") == 0)
        return addPart(nullptr);
    ModelInfo* model = sideInfo(info, left);
    if (model != nullptr && !address.IsEmpty() && model->setReferences(address, false, false) &&
        model->getObjectCount() > 0) {
        MorivaObject* object = model->getObject(0);
        m_objects.add(object);
        attachTo(object);
        noteIfSecret(*object);
        if (!left)
            applyPhase(info, object);
        return true;
    }
    strategyTrace::error(kElementAccessStrategySource, __LINE__, left ? "Bad left object: %s" : "Bad right object: %s", address.GetString());
    return false;
}

bool ElementAccessStrategy::bindAttribute(const CString& address, MorivaConvInfo& info, bool left)
{
    ModelInfo* model = sideInfo(info, left);
    if (model != nullptr && !address.IsEmpty() && model->setReferences(address, false, false) &&
        model->getAttributeCount() > 0) {
        MorivaAttribute* attribute = model->getAttribute(0);
        m_attributes.add(attribute);
        attachTo(attribute);
        noteIfSecret(*attribute);
        if (!left)
            applyPhase(info, attribute);
        return true;
    }
    strategyTrace::error(kElementAccessStrategySource, __LINE__, left ? "Bad left attribute: %s" : "Bad right attribute: %s",
                         address.GetString());
    return false;
}

void ElementAccessStrategy::applyPhase(MorivaConvInfo& info, DescriptionComponent* node)
{
    const BYTE p = info.getPhase();
    if (auto* member = dynamic_cast<MorivaMember*>(node)) {
        const BYTE m = member->getPhase();
        if (m != 0) {
            if (p != 0 && p != m) {
                strategyTrace::warning(kElementAccessStrategySource, __LINE__, "Converter %d: Attribute or object has already a phase",
                                       info.getNumber());
                strategyTrace::warning(kElementAccessStrategySource, __LINE__, "initial phase: %d, new phase: %d", m, p);
            }
        } else if (p != 0) {
            member->setPhase(p);
        }
        return;
    }
    auto* object = dynamic_cast<MorivaObject*>(node);
    if (object == nullptr)
        return;
    for (int i = 0; i < object->getMemberCount(); ++i) {
        MorivaMember* member = object->getMember(i);
        if (member == nullptr)
            continue;
        const BYTE m = member->getPhase();
        if (m != 0) {
            if (p != 0 && p != m) {
                strategyTrace::warning(kElementAccessStrategySource, __LINE__, "Converter %d: Dear Mapper: u want to set a phase 4 a whole object",
                                       info.getNumber());
                strategyTrace::warning(kElementAccessStrategySource, __LINE__, "but the attributes of this object have already diffrent phase values.");
                strategyTrace::warning(kElementAccessStrategySource, __LINE__, "Is this realy what u want?");
                strategyTrace::warning(kElementAccessStrategySource, __LINE__, "initial phase: %d, new phase: %d", m, p);
            }
        } else if (p != 0) {
            member->setPhase(p);
        }
    }
}

void ElementAccessStrategy::dropFirstPart()
{
    if (m_parts.getCount() == 0)
        return;
    MorivaPart* part = m_parts.getAt(0);
    m_parts.removeAt(0);
    // Observing stops once this strategy binds the part nowhere else.
    if (part != nullptr && !m_parts.contains(part))
        part->detach(this);
}

bool ElementAccessStrategy::expandArrayElement(std::int16_t index, bool create, bool& beyondEnd, bool left)
{
    beyondEnd = false;
    const int number = m_convInfo != nullptr ? m_convInfo->getNumber() : 0;
    const StringList pieces(m_elementText, ".", true);
    if (pieces.getCount() < 4) {
        strategyTrace::error(kElementAccessStrategySource, __LINE__, "Array Expansion: Converter Number: %d", number);
        strategyTrace::error(kElementAccessStrategySource, __LINE__, "Array Expansion: The following address string is not valid: \"%s\"",
                             m_elementText.GetString());
        strategyTrace::error(kElementAccessStrategySource, __LINE__,
                             "Examples for valid strings: \"Obj.Attr.0.*\" or \"Obj.Attr.0.*.StructPart\"");
        return false;
    }
    if (m_convInfo == nullptr)
        return false;
    const CString attributeAddress = pieces.getAt(0) + "," + pieces.getAt(1);
    ModelInfo* model = sideInfo(*m_convInfo, left);
    MorivaAttribute* attribute = nullptr;
    if (model != nullptr && model->setReferences(attributeAddress, false, false) && model->getAttributeCount() > 0)
        attribute = model->getAttribute(0);
    if (attribute == nullptr) {
        strategyTrace::error(kElementAccessStrategySource, __LINE__, "Array Expansion: Converter Number: %d", number);
        strategyTrace::error(kElementAccessStrategySource, __LINE__, "Array Expansion: Couldn't find this attribute: \"%s\"",
                             attributeAddress.GetString());
        return false;
    }
    auto* array = dynamic_cast<MorivaArray*>(attribute->getValuePart());
    if (array == nullptr) {
        strategyTrace::error(kElementAccessStrategySource, __LINE__, "Array Expansion: Converter Number: %d", number);
        strategyTrace::error(kElementAccessStrategySource, __LINE__, "Array Expansion: This is not an array: \"%s\"",
                             attributeAddress.GetString());
        return false;
    }
    if (index < 0)
        return false;
    if (index >= array->getValueCount()) {
        if (!create) {
            beyondEnd = true;
            return true;
        }
        MorivaPart* element = array->createElement(attribute);
        if (element == nullptr)
            return false;
        array->appendElement(element);
    }
    CString address = m_elementText;
    address.Replace("*", int32ToString(index));
    strategyTrace::info(kElementAccessStrategySource, __LINE__, "Array Expansion: Converter Number: %d", number);
    strategyTrace::info(kElementAccessStrategySource, __LINE__, "Array Expansion: Generated the following DD address string: \"%s\"",
                        address.GetString());
    dropFirstPart();
    // The kept address stays the pattern for the next element.
    const CString pattern = m_elementText;
    const bool bound = bindPart(address, *m_convInfo, left);
    m_elementText = pattern;
    return bound;
}

bool ElementAccessStrategy::reallocatePartPointer(bool left)
{
    if (m_elementText.Find('<') < 0) {
        strategyTrace::error(kElementAccessStrategySource, __LINE__, "Part pointer reallocation: Failed to reallocate the following: %s",
                             m_elementText.GetString());
        strategyTrace::error(kElementAccessStrategySource, __LINE__, "Part pointer reallocation: Couldn't find a '<' in part string");
        return false;
    }
    if (m_convInfo == nullptr)
        return false;
    CString address = m_elementText;
    address.Remove('<');
    address.Remove('>');
    dropFirstPart();
    const CString pattern = m_elementText;
    const bool bound = bindPart(address, *m_convInfo, left);
    m_elementText = pattern;
    if (bound)
        strategyTrace::info(kElementAccessStrategySource, __LINE__, "Part pointer reallocation: Reallocated successfully the following: %s",
                            address.GetString());
    else
        strategyTrace::error(kElementAccessStrategySource, __LINE__, "Part pointer reallocation: Failed to reallocate the following: %s",
                             address.GetString());
    return bound;
}

CString ElementAccessStrategy::getRuntimeClassName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    CString name(status == 0 && plain != nullptr ? plain : mangled);
    std::free(plain);
    return name;
}

void ElementAccessStrategy::markChanged(MorivaPart* part)
{
    if (part == nullptr)
        return;
    part->setTouched(true);
    part->setFlagsDeep(MorivaPartFlags::P_MODIFIED, true);
}
