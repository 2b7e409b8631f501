// Building a description from its logical or physical model, comparing and
// assigning descriptions, and applying a default-value file by name.
#include "base/StringList.h"
#include "base/Tracer.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"

namespace {
// The string registers of the one meter model whose registers hold texts.
constexpr const char* kTextRegisters[] = {
    "StringRegisterDLMSDeviceId",    "StringRegisterConfigId",
    "StringRegisterCircuitNr",       "StringRegisterParamId",
    "StringRegisterSoftwareId",      "StringRegisterDateLastCalib",
    "StringRegisterDateLastParam",   "StringRegisterID2",
    "StringRegisterID1",             "MeterConstantLEDRegister",
    "MeterConstantRelaisOutputRegister", "NonDSW_AllSegmentPlaceHolder",
};
constexpr const char* kOctetRegister = "StringRegisterASWDataBlock";

void setCurrentValuePart(MorivaObject* object, MorivaPart* part)
{
    MorivaAttribute* attribute = object->findAttribute("CurrentValue");
    auto* any = attribute != nullptr ? dynamic_cast<MorivaAny*>(attribute->getValuePart()) : nullptr;
    if (any != nullptr)
        any->setValuePart(part);
    else
        delete part;
}

void prepareStringRegister(MorivaObject* object)
{
    const CString name = object->getName();
    for (const char* textRegister : kTextRegisters) {
        if (name == textRegister) {
            setCurrentValuePart(object, MorivaVisibleString::create());
            return;
        }
    }
    if (name == kOctetRegister)
        setCurrentValuePart(object, MorivaOctetString::create());
}
} // namespace

bool DeviceDescription::createFromLogicalModel(const CString& modelName, bool applyDefaults)
{
    resetError();
    m_physicalModel = nullptr;
    bool result = true;

    LogicalModel* model = LogicalModel::getCached(modelName);
    if (model == nullptr) {
        bool classMissing = false;
        if (MorivaDescrManager::hasError(classMissing) && classMissing)
            setErrorById(DDError::kTextBase + DDError::kClassDescriptionNotFound, modelName);
        else
            setError(DDError::kLogicalModelNotFound, SEVERITY_ERROR, modelName);
        return false;
    }
    m_logicalModel = model;
    if (model->hasError()) {
        setError(DDError::kInvalidLogicalModel, SEVERITY_ERROR, modelName, model->getError());
        result = false;
    }

    clearObjects();
    m_logicalModelId = modelName;
    const bool textRegisters = modelName.Find(kStringRegisterModel) >= 0;
    const TByValueList<LogicalObjectModel>& entries = model->getObjects();
    for (int i = 0; i < entries.getCount(); ++i) {
        const LogicalObjectModel* entry = entries.getAt(i);
        MorivaObject* object = entry->getClassDescr() != nullptr ? entry->getClassDescr()->createObject() : nullptr;
        if (object == nullptr) {
            result = false;
            continue;
        }
        object->setName(entry->getName());
        object->setObjectNumber(entry->getObjectNumber());
        object->setShortName(0);
        if (textRegisters)
            prepareStringRegister(object);
        appendAndRegister(object);
    }
    if (result && applyDefaults)
        DD_DefValueHandler(this, modelName, false).apply();
    return result;
}

bool DeviceDescription::createFromPhysicalModel(const CString& modelName)
{
    resetError();
    m_logicalModel = nullptr;

    PhysicalModel* model = PhysicalModel::getCached(modelName);
    m_physicalModel = model;
    if (model == nullptr) {
        setError(DDError::kPhysicalModelNotFound, SEVERITY_ERROR, modelName);
        m_tracer.traceError("Create DeviceDescription failed: the physical model is missing!");
        return false;
    }
    if (model->hasError()) {
        setError(DDError::kInvalidPhysicalModel, SEVERITY_ERROR, modelName, model->getError());
        m_tracer.traceError("Create DeviceDescription failed: the physical model is corrupted!");
        return false;
    }

    clearObjects();
    m_physicalModelName = modelName;
    bool result = true;
    const TByValueList<PhysicalModelElement>& elements = model->getElements();
    for (int i = 0; i < elements.getCount(); ++i) {
        const PhysicalModelElement* element = elements.getAt(i);
        MorivaObject* object =
            element->getClassDescr() != nullptr ? element->getClassDescr()->createObject() : nullptr;
        if (object == nullptr) {
            result = false;
            continue;
        }
        object->setName(element->getName());
        object->setObjectNumber(element->getObjectNumber());
        object->setShortName(element->getAddress());
        appendAndRegister(object);
    }
    return result;
}

void DeviceDescription::assignValues(DeviceDescription* other)
{
    if (other == nullptr)
        return;
    if (m_logicalModelId != other->m_logicalModelId) {
        m_tracer.traceError("DeviceDescription assignement failed: the LogicalModelIDs are different!");
        return;
    }
    if (getObjectCount() != other->getObjectCount()) {
        m_tracer.traceError("DeviceDescription assignement failed: number of objects are different!");
        return;
    }
    for (int i = 0; i < getObjectCount(); ++i)
        m_objects.getAt(i)->assignValues(other->getObject(i));
}

void DeviceDescription::assignValuesByName(const DeviceDescription& other, StringList& dropped)
{
    for (int i = 0; i < other.getObjectCount(); ++i) {
        const MorivaObject* from = other.getObject(i);
        if (from == nullptr)
            continue;
        MorivaObject* to = findObjectByName(from->getName());
        if (to == nullptr) {
            dropped.add(from->getName());
            continue;
        }
        for (int a = 0; a < from->getAttributeCount(); ++a) {
            const MorivaAttribute* source = from->getAttribute(a);
            MorivaAttribute* target = source != nullptr ? to->findAttribute(source->getName()) : nullptr;
            if (source == nullptr)
                continue;
            MorivaPart* value = target != nullptr ? target->getValuePart() : nullptr;
            if (value == nullptr) {
                dropped.add(from->getName() + "." + source->getName());
                continue;
            }
            const bool wasUndefined = value->hasFlagsDeep(MorivaPartFlags::L_UNDEFINED);
            target->assignFrom(source);
            // A value of another kind marks the part undefined: it keeps its default.
            if (!wasUndefined && value->hasFlagsDeep(MorivaPartFlags::L_UNDEFINED)) {
                value->resetValue();
                value->clearInvalid();
                dropped.add(from->getName() + "." + source->getName());
            }
        }
    }
}

bool DeviceDescription::isEqual(DeviceDescription* other)
{
    if (other == nullptr || getObjectCount() != other->getObjectCount())
        return false;
    for (int i = 0; i < getObjectCount(); ++i) {
        if (m_objects.getAt(i)->isNotEqual(other->getObject(i)))
            return false;
    }
    return true;
}

bool DeviceDescription::applyDefaultValues(const CString& fileName)
{
    return DD_DefValueHandler(this, fileName, false).apply();
}
