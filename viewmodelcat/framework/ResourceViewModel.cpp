/*
 * Keeps a private set of meta-model references and turns their parts into one value text and back.
 * Adopting references detaches from the old set, copies the entries of the new one and observes
 * each of them; the resource name comes along from the first entry that has one. Reading and
 * writing the value both walk the parts by position, so field i belongs to part i. While there is
 * no set at all, the model simply stores the text it was given.
 */
#include "viewmodelcat/framework/ResourceViewModel.h"

#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/StopSubject.h"
#include "base/UTCConvert.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"

ResourceViewModel::ResourceViewModel(const ModelInfo& references, const CString& specification, bool withDialogId,
                                     std::uint16_t viewTypeCode)
    : m_viewTypeCode(viewTypeCode)
{
    adoptModelInfo(references);
    // With a dialog id, "Title|120|x" gives the title, dialog id 120 and a tail starting at field
    // 2; without one, the tail starts at field 1. A missing id field gives 0.
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    setTitle(fields[0]);
    if (withDialogId) {
        m_dialogId = fields.size() > 1 ? stringToLong(fields[1]) : 0;
        setSpecTail(specification, 2);
    } else {
        setSpecTail(specification, 1);
    }
}

ResourceViewModel::~ResourceViewModel()
{
    detachFromAll();
}

bool ResourceViewModel::adoptModelInfo(const ModelInfo& other)
{
    // Returning before the detach is what leaves the present references observed and in place when
    // there is nothing to adopt.
    if (other.getPartCount() == 0 && other.getAttributeCount() == 0 && other.getObjectCount() == 0)
        return false;
    detachFromAll();
    m_references = std::make_unique<ModelInfo>(other.getDeviceDescription());
    for (int i = 0; i < other.getObjectCount(); ++i) {
        MorivaObject* object = other.getObject(i);
        // The first object names the resource unconditionally. The first attribute and then the
        // first part supply the name of their object only while the name is still empty, so a name
        // set earlier survives an adoption without objects.
        if (i == 0)
            m_resourceName = object->getName();
        m_references->addObject(object);
        object->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    }
    for (int i = 0; i < other.getAttributeCount(); ++i) {
        MorivaAttribute* attribute = other.getAttribute(i);
        m_references->addAttribute(attribute);
        attribute->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
        if (i == 0 && m_resourceName.IsEmpty() && attribute->getObject())
            m_resourceName = attribute->getObject()->getName();
    }
    for (int i = 0; i < other.getPartCount(); ++i) {
        MorivaPart* part = other.getPart(i);
        m_references->addPart(part, false);
        part->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
        if (i == 0 && m_resourceName.IsEmpty() && part->getMember() && part->getMember()->getObject())
            m_resourceName = part->getMember()->getObject()->getName();
    }
    return true;
}

void ResourceViewModel::setModelInfo(const ModelInfo& other)
{
    // Emptied first, since adoptModelInfo lets attributes and parts name the resource only when no
    // name is present.
    m_resourceName.Empty();
    if (adoptModelInfo(other))
        return;
    // Reached only for an empty set. The model then holds a set without entries rather than none,
    // so getValueString joins zero fields instead of returning the stored text.
    detachFromAll();
    m_references = std::make_unique<ModelInfo>(other.getDeviceDescription());
}

// Compares old and new objects so that each stays attached once: going from A, B to B, C detaches
// A, attaches C and leaves B alone. An empty set removes all objects but keeps the resource name.
void ResourceViewModel::replaceObjects(const ModelInfo& objects)
{
    DeviceDescriptionBase* description =
        m_references ? m_references->getDeviceDescription() : objects.getDeviceDescription();
    auto fresh = std::make_unique<ModelInfo>(description);
    const auto holds = [](const ModelInfo& info, const MorivaObject* object) {
        for (int i = 0; i < info.getObjectCount(); ++i)
            if (info.getObject(i) == object)
                return true;
        return false;
    };
    for (int i = 0; i < objects.getObjectCount(); ++i)
        fresh->addObject(objects.getObject(i));
    if (m_references) {
        for (int i = 0; i < m_references->getObjectCount(); ++i)
            if (MorivaObject* old = m_references->getObject(i); !holds(objects, old))
                old->detach(this);
        for (int i = 0; i < m_references->getAttributeCount(); ++i)
            fresh->addAttribute(m_references->getAttribute(i));
        for (int i = 0; i < m_references->getPartCount(); ++i)
            fresh->addPart(m_references->getPart(i), false);
    }
    for (int i = 0; i < objects.getObjectCount(); ++i) {
        MorivaObject* object = objects.getObject(i);
        if (!m_references || !holds(*m_references, object))
            object->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    }
    if (objects.getObjectCount() > 0)
        m_resourceName = objects.getObject(0)->getName();
    // Swapped in last, because the loops above still need the old set to tell new objects from
    // known ones.
    m_references = std::move(fresh);
}

bool ResourceViewModel::bindReferences(const CString& references, DeviceDescriptionBase* description)
{
    // A temporary set that only resolves the text; adoptModelInfo copies its entries into a set of
    // our own. If nothing is resolved the result is false and the earlier references stay.
    ModelInfo info(description);
    info.setReferences(references, true, true);
    return adoptModelInfo(info);
}

CString ResourceViewModel::getValueString() const
{
    if (!m_references)
        return m_valueText;
    std::vector<CString> fields;
    // A part of another type still contributes an empty field, otherwise the fields after it would
    // shift and setValueString would write them to the wrong parts.
    for (int i = 0; i < m_references->getPartCount(); ++i) {
        const MorivaPart* part = m_references->getPart(i);
        if (const auto* text = dynamic_cast<const MorivaVisibleString*>(part))
            fields.push_back(text->getValue());
        else if (const auto* octets = dynamic_cast<const MorivaOctetString*>(part))
            fields.push_back(byteArrayToText(octets->getValue()));
        else if (const auto* number = dynamic_cast<const MorivaNumValue*>(part))
            fields.push_back(uint64ToString(static_cast<std::uint64_t>(number->getValue64())));
        else
            fields.emplace_back();
    }
    return valueText::join(fields);
}

void ResourceViewModel::setValueString(const CString& text)
{
    m_valueText = text;
    // With no parts to write to, the stored text is the value itself, so the change is announced
    // here.
    if (!m_references) {
        notify();
        return;
    }
    const std::vector<CString> fields = valueText::split(text);
    // Declared outside the loop so that it spans all the writes; each part is added before its
    // value changes.
    MultiStopSubject held;
    // Surplus fields are ignored and parts without a field keep their value: two fields for three
    // parts leave the third untouched. A part of another type uses up its field without being
    // written.
    const int count = std::min(static_cast<int>(fields.size()), m_references->getPartCount());
    for (int i = 0; i < count; ++i) {
        MorivaPart* part = m_references->getPart(i);
        held.add(part);
        const CString& field = fields[static_cast<size_t>(i)];
        if (auto* visible = dynamic_cast<MorivaVisibleString*>(part)) {
            visible->setValue(field);
        } else if (auto* octets = dynamic_cast<MorivaOctetString*>(part)) {
            ByteArray bytes;
            appendTextToByteArray(field.GetString(), bytes);
            octets->setValue(bytes);
        } else if (auto* number = dynamic_cast<MorivaNumValue*>(part)) {
            number->setValue64(stringToInt64(field));
        }
    }
}

void ResourceViewModel::collectParts(ModelInfo& target) const
{
    if (!m_references)
        return;
    for (int i = 0; i < m_references->getPartCount(); ++i)
        target.addPart(m_references->getPart(i), false);
    for (int i = 0; i < m_references->getAttributeCount(); ++i)
        target.addAttribute(m_references->getAttribute(i));
    for (int i = 0; i < m_references->getObjectCount(); ++i)
        target.addObject(m_references->getObject(i));
}

CString ResourceViewModel::printText() const
{
    CString out;
    for (const CString& field : valueText::split(getValueString())) {
        if (field.IsEmpty())
            continue;
        UTCConvert time;
        // Twenty-four characters are the hex digits of 12 octets. If they do not convert to a
        // time, the field is printed as it stands. Empty fields leave no gap, and each printed one
        // is followed by a space.
        if (field.GetLength() == 24 && time.fromHexString(field))
            out += time.toDisplayString();
        else
            out += field;
        out += ' ';
    }
    return out;
}

void ResourceViewModel::writeDefaultsHeld(bool force)
{
    // Declared at function level so that it lives until writeDefaultValues has returned; inside
    // the if it would end before the first write.
    std::unique_ptr<ModelInfoStopNotify> hold;
    if (m_references)
        hold = std::make_unique<ModelInfoStopNotify>(*m_references);
    writeDefaultValues(force);
}

void ResourceViewModel::writeDefaults()
{
    writeDefaultsHeld(true);
}

void ResourceViewModel::writeDefaultsSoft()
{
    writeDefaultsHeld(false);
}

CString ResourceViewModel::getResourceText(unsigned id) const
{
    CString text;
    return ResourceMgmt::loadString(text, id) ? text : CString();
}
