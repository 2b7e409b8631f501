// The services that second-generation models call from their default
// writing, rule checks and value application.
#include <memory>
#include <vector>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "base/TextFormat.h"
#include "base/Tracer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/IdStringValidation.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

CString baseNameOf(const CString& name)
{
    return DD_ObjectName(name).getBaseName();
}

// The element texts joined by "," without a trailing one.
CString joinedArrayTexts(MorivaArray* array)
{
    CString out;
    for (int i = 0; i < array->getValueCount(); ++i) {
        if (const auto* text = dynamic_cast<const MorivaVisibleString*>(array->getElement(i)))
            out += text->getValue();
        out += ',';
    }
    if (!out.IsEmpty())
        out.Delete(out.GetLength() - 1);
    return out;
}

void writeArrayTexts(MorivaArray* array, const CString& text)
{
    const std::vector<CString> fields = splitSkippingEmpty(text, ',');
    if (array->getValueCount() == static_cast<int>(fields.size())) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (auto* element = dynamic_cast<MorivaVisibleString*>(array->getElement(static_cast<int>(i))))
                element->setValue(fields[i]);
        return;
    }
    array->resetValue();
    for (const CString& field : fields) {
        auto* element = new MorivaVisibleString();
        element->setValue(field);
        array->appendElement(element);
    }
}

void traceLine(const CString& pattern, std::uint32_t key)
{
    Tracer* tracer = NodeModel::getTracer();
    CString line;
    if (tracer && textFormat::format(line, pattern, {static_cast<int>(key)}))
        tracer->trace(line);
}

} // namespace

bool Res2ndGenModel::setNumberDefault(MorivaNumValue* part, std::int64_t onValue, std::int64_t offValue, bool isOn)
{
    if (!part)
        return false;
    if (!isOn)
        part->setValue64(offValue);
    else if (part->getValue64() == offValue)
        part->setValue64(onValue);
    return true;
}

bool Res2ndGenModel::setTextDefault(MorivaVisibleString* part, const CString& onText, const CString& offText, bool isOn)
{
    if (!part)
        return false;
    if (!isOn)
        part->setValue(offText);
    else if (part->getValue() == offText)
        part->setValue(onText);
    return true;
}

bool Res2ndGenModel::replaceCaptureList(MorivaArray* array, const std::vector<CString>& entries)
{
    if (!array)
        return false;
    bool equal = array->getValueCount() == static_cast<int>(entries.size());
    for (int i = 0; equal && i < array->getValueCount(); ++i) {
        const auto* text = dynamic_cast<const MorivaVisibleString*>(array->getElement(i));
        equal = text && text->getValue() == entries[static_cast<size_t>(i)];
    }
    if (equal)
        return false;
    array->resetValue();
    array->clearFlagsDeep(MorivaPartFlags::L_STATE_CONFIRMED, true);
    for (size_t i = 0; i < entries.size(); ++i)
        if (auto* element = dynamic_cast<MorivaVisibleString*>(array->getElement(static_cast<int>(i))))
            element->setValue(entries[i]);
    array->setFlagsDeep(MorivaPartFlags::L_STATE_UNCONFIRMED, true);
    return true;
}

bool Res2ndGenModel::checkIdStringOf(const CString& entry, const CString& objectName, CString& first) const
{
    CString displayList;
    CString shortForm;
    first.Empty();
    return IdStringValidation::checkIdString(entry, first, displayList, shortForm, false, getDDHelper(), objectName);
}

bool Res2ndGenModel::writeDefaultValue(CString path, CString kind, CString onValue, CString offValue, bool isOn,
                                       CString prefix)
{
    path.Remove('$');
    if (prefix.IsEmpty())
        prefix = getResourceName();
    if (!getModelInfo())
        return false;
    DeviceDescriptionBase* description = getModelInfo()->getDeviceDescription();
    auto resolved = std::make_unique<ModelInfo>(description);
    if (!resolved->setReferences(prefix + "." + path, false, false)) {
        resolved = std::make_unique<ModelInfo>(description);
        if (resolved->setReferences(path, false, false)) {
            prefix = getField(path, ".,", 0, false);
        } else {
            ModelInfo traced(description);
            traced.setReferences(path, false, true);
            return false;
        }
    }
    ModelInfo& info = *resolved;
    kind.MakeUpper();
    const CString& chosen = isOn ? onValue : offValue;
    DD_Helper* helper = getDDHelper();

    if (kind == "NUM") {
        auto* part = dynamic_cast<MorivaNumValue*>(info.getPart(0));
        if (!part)
            return false;
        if (isOn && static_cast<std::uint64_t>(part->getValue64()) != stringToUInt64(offValue))
            return true;
        part->setValue64(static_cast<std::int64_t>(stringToInt(chosen)));
        return true;
    }
    if (kind == "STRING" || kind == "REFERENCE" || kind == "A_REFERENCE" || kind == "P_REFERENCE") {
        auto* part = dynamic_cast<MorivaVisibleString*>(info.getPart(0));
        if (!part)
            return false;
        if (isOn && part->getValue() != offValue)
            return true;
        CString text = chosen;
        if (kind == "A_REFERENCE")
            text = helper ? splitKeepingEmpty(helper->objects().expandObjectList(chosen, true), ',')[0] : CString();
        else if (kind == "P_REFERENCE")
            text = helper ? splitKeepingEmpty(helper->objects().expandObjectListForGroups(chosen, CString()), ',')[0]
                          : CString();
        part->setValue(text);
        return true;
    }
    if (kind == "IDSTRING") {
        auto* part = dynamic_cast<MorivaVisibleString*>(info.getPart(0));
        if (!part)
            return false;
        if (!isOn) {
            part->setValue(CString());
        } else if (part->getValue().IsEmpty()) {
            // The string of the part's own object: a group model writes the
            // identification strings of several objects.
            MorivaObject* object = part->getMember() ? part->getMember()->getObject() : nullptr;
            if (!object)
                object = findObject(getResourceName());
            CString first;
            if (object && helper)
                checkIdStringOf(helper->objects().lookupIdString(object, CString()), object->getName(), first);
            part->setValue(first);
        }
        return true;
    }
    if (kind == "STRING[]" || kind == "REFERENCE[]" || kind == "LINKEDNAME[]") {
        MorivaAttribute* attribute = info.getAttribute(0);
        auto* array = attribute ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
        if (!array)
            return false;
        if (isOn && joinedArrayTexts(array) != offValue)
            return true;
        writeArrayTexts(array, chosen);
        return true;
    }
    ModelInfo traced(description);
    traced.setReferences(prefix + "." + path, false, true);
    return false;
}

bool Res2ndGenModel::setSendToMeterValue(int value)
{
    if (!m_sendToMeterFlag || !m_sendToMeterPart)
        return false;
    m_sendToMeterPart->setValue64(value == 1 ? 1 : 0);
    return true;
}

bool Res2ndGenModel::setObjectsState(CString objects, bool active)
{
    objects.Remove('$');
    if (DD_Helper* helper = getDDHelper()) {
        if (active)
            helper->activation().setObjectsActive(objects);
        else
            helper->activation().setObjectsInactive(objects);
    }
    return true;
}

bool Res2ndGenModel::checkUniqueLogicalName(const CString& objectName, bool checkRate, bool report) const
{
    if (!isAvailable())
        return true;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    const CString logicalName = helper->texts().getDynamicNameTextByName(objectName);
    bool unique = true;
    if (const ObjectGroup* group = helper->getObjectGroup(objectName.Left(3))) {
        for (int i = 0; unique && i < group->getObjectCount(); ++i) {
            MorivaObject* object = group->getObject(i);
            if (object && getDynamicNameText(object) == logicalName)
                unique = object->getName() == objectName;
        }
    }
    if (!unique) {
        if (report)
            traceLine("Two or more objects have the same logical name [%i]", getNodeKey());
        return false;
    }
    if (checkRate) {
        CString field;
        textFormat::format(field, "|%i|", {helper->activation().getDynamicNameEField(objectName)});
        if (("|" + helper->activation().getRateList(objectName) + "|").Find(field.GetString()) < 0) {
            if (report)
                traceLine("Two or more objects have the same rate [%i]", getNodeKey());
            return false;
        }
    }
    return true;
}

bool Res2ndGenModel::referencesValid(const std::vector<MorivaVisibleString*>& list, bool allowEmpty) const
{
    CString joined;
    int empty = 0;
    for (const MorivaVisibleString* part : list) {
        const CString text = part ? part->getValue() : CString();
        joined += text + ",";
        if (allowEmpty && text.IsEmpty())
            ++empty;
    }
    const DD_Helper* helper = getDDHelper();
    const CString expanded = helper ? helper->objects().expandObjectList(joined, true) : CString();
    return static_cast<int>(list.size()) == countFields(expanded, ",", true) + empty;
}

bool Res2ndGenModel::areReferencesValid() const
{
    const bool available = isAvailable();
    bool valid = referencesValid(m_referenceStrings, !available);
    if (available && valid && !m_secondReferenceStrings.empty())
        valid = referencesValid(m_secondReferenceStrings, false);
    return valid;
}

bool Res2ndGenModel::areIdStringsValid() const
{
    if (!m_idStringFlag)
        return true;
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    const bool available = isAvailable();
    bool valid = true;
    for (const CString& name : splitSkippingEmpty(getParameterList(), '|')) {
        MorivaObject* object = findObject(name);
        if (!object)
            continue;
        const CString entry = helper->objects().lookupIdString(object, CString());
        MorivaVisibleString* part = nullptr;
        if (!available || !getIdStringPart(object, part))
            continue;
        CString first;
        if (!checkIdStringOf(entry, object->getName(), first))
            valid = valid && part->getValue() != first;
    }
    return valid;
}

int Res2ndGenModel::getConfigurationClass() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return 0;
    if (helper->configuration().isConfigClass4())
        return 4;
    if (helper->configuration().isConfigClass6())
        return 6;
    if (helper->configuration().isConfigClass7())
        return 7;
    if (helper->configuration().isConfigClass8())
        return 8;
    if (helper->configuration().isConfigClass2())
        return 2;
    return 0;
}

bool Res2ndGenModel::checkEnableChange(bool& enabled, bool& enabledCopy)
{
    const int current = getConfigurationClass();
    bool changed = false;
    if (m_lastConfigurationClass != 0 && m_lastConfigurationClass != current && !m_enableClasses.empty()) {
        for (size_t i = 0; i < m_enableClasses.size(); ++i) {
            if (m_enableClasses[i] != current)
                continue;
            enabled = m_enablePolarities[i];
            enabledCopy = m_enablePolarities[i];
            changed = true;
        }
    }
    m_lastConfigurationClass = current;
    return changed;
}

void Res2ndGenModel::observeObject(const CString& name, bool observe)
{
    MorivaObject* object = findObject(name);
    if (!object)
        return;
    if (observe)
        object->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    else
        object->detach(this);
}

void Res2ndGenModel::setObservedObject(MorivaVisibleString* part)
{
    m_observedPart = part;
    m_observedObjectName = part ? baseNameOf(part->getValue()) : CString();
    observeObject(m_observedObjectName, true);
}

void Res2ndGenModel::rebindObjects(const CString& names)
{
    if (!getModelInfo())
        return;
    ModelInfo objects(getModelInfo()->getDeviceDescription());
    for (const CString& name : splitSkippingEmpty(names, '!'))
        if (MorivaObject* object = findObject(name))
            objects.addObject(object);
    replaceObjects(objects);
}

void Res2ndGenModel::afterValueStringApplied()
{
    if (!m_observedPart)
        return;
    const CString base = baseNameOf(m_observedPart->getValue());
    if (base != m_observedObjectName) {
        observeObject(m_observedObjectName, false);
        m_observedObjectName = base;
        observeObject(m_observedObjectName, true);
    }
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const std::vector<CString> names = splitKeepingEmpty(getParameterList(), '|');
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        const CString& name = *it;
        const CString expected = helper->objects().getObisCode(name, false, true);
        const CString current = helper->texts().getDynamicNameTextByName(name);
        if (expected == current || !helper->objects().isObjectAvailable(name))
            continue;
        MorivaObject* object = findObject(name);
        if (!object)
            continue;
        CString standard;
        checkIdStringOf(helper->objects().lookupIdString(object, current), name, standard);
        const bool wasStandard = getIdStringText(object, false) == standard;
        MorivaVisibleString* dynamicName = nullptr;
        if (getDynamicNamePart(object, dynamicName))
            dynamicName->setValue(expected);
        MorivaVisibleString* idString = nullptr;
        if (!wasStandard || !getIdStringPart(object, idString))
            continue;
        if (helper->isClassicFamily() && (name == "CAD11" || name == "CAD12"))
            continue;
        CString fresh;
        checkIdStringOf(helper->objects().lookupIdString(object, CString()), name, fresh);
        idString->setValue(fresh);
    }
}
