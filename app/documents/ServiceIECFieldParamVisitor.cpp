#include "app/documents/ServiceIECFieldParamVisitor.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "devicedescriptioncat/DD_Communication.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/framework/DDClassConverter.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "base/RunProgress.h"

namespace {
constexpr const char* kIecCategory = "IEC1107PlusCat";
}

ServiceIECFieldParamVisitor::ServiceIECFieldParamVisitor(IEC1107_Interface* borrowed, bool readFlag,
                                                         bool selectedItems)
    : ServiceParametrisationVisitor(nullptr), m_iec(borrowed), m_selectedItems(selectedItems)
{
    setReadFlag(readFlag);
}

ServiceIECFieldParamVisitor::~ServiceIECFieldParamVisitor()
{
    afterStatusDialog();
}

CString ServiceIECFieldParamVisitor::deviceNameOf(const CString& manufacturerId, const CString& identification)
{
    CString name = manufacturerId + identification;
    name.Replace("\\", "_");
    name.Replace(".", "_");
    name.Replace("*", "_");
    return name;
}

bool ServiceIECFieldParamVisitor::setUpCommunication()
{
    if (m_iec == nullptr) {
        m_ownIec = std::make_unique<IEC1107_Interface>(CString(), false, true, nullptr);
        m_iec = m_ownIec.get();
    }
    if (m_iec->hasError()) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, m_iec->getError());
        return false;
    }
    takeStatusDialog();
    attachObserver(kIecCategory, m_iec, getStatusDialog());
    m_dialogAttached = true;
    return true;
}

void ServiceIECFieldParamVisitor::afterStatusDialog()
{
    // The dialog may go with the visitor: the layer must not keep it.
    if (m_dialogAttached)
        detachObserver(kIecCategory, m_iec, getStatusDialog());
    m_dialogAttached = false;
}

void ServiceIECFieldParamVisitor::runSteps()
{
    ApplicationObject* application = getApplication();
    if (application == nullptr)
        return;
    DeviceDescription* description = application->getDeviceDescription();
    if (description != nullptr) {
        DDClassConverter* converter =
            loadClassConverter(application->getPhysicalDescription(kClassConverterName, 1), description);
        if (converter == nullptr) {
            addError(DeviceDocError::ConverterFileNotFound);
        } else {
            ModelInfo parts;
            converter->collectLogicalParts(parts);
            const ModelInfoStopNotify held(parts);
            showStatus(kConvertingParameters);
            dumpPhysicalDescription("0_init");
            dumpLogicalDescription("0_init");
            setProgress();
            DeviceDescription* physical = converter->getPhysicalDescription();
            setConverterPhase(getConverterPhase());
            updatePhysicalGroups(converter, "A");
            showStatus(kExecutingCommands);
            writeStages(converter);
            dumpPhysicalDescription("upload (A)");
            showStatus(kConvertingParameters);
            updateLogicalGroups(converter, "B");
            nameDevice();
            if (physical != nullptr && physical->hasError() && !hasError())
                addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, physical->getError());
        }
    }
    if (m_iec != nullptr) {
        m_iec->close(true);
        if (m_iec->hasError() && !hasError())
            addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, m_iec->getError());
    }
}

void ServiceIECFieldParamVisitor::writeStages(DDConverterBase* converter)
{
    DeviceDescription* physical = converter->getPhysicalDescription();
    if (physical != nullptr) {
        DD_Communication communication;
        communication.readTouchedMembers(physical, m_iec);
    }
    if (hasError())
        return;
    if (physical != nullptr && physical->hasError())
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, physical->getError());
    else if (m_iec != nullptr && m_iec->hasError())
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, m_iec->getError());
}

void ServiceIECFieldParamVisitor::nameDevice()
{
    ApplicationObject* application = getApplication();
    DeviceDescription* description = application->getDeviceDescription();
    if (description == nullptr || m_iec == nullptr)
        return;
    description->clearTouched();
    const CString name = deviceNameOf(m_iec->getManufacturerId(), m_iec->getDeviceId());
    if (name.IsEmpty())
        return;
    description->setName(name);
    description->setLogicalModelId(name);
    // The root model and its views are the GUI thread's.
    deferToGui([application, name] {
        if (RootViewModel* root = application->getRootViewModel()) {
            root->setTitle(name);
            root->notify();
        }
    });
}
