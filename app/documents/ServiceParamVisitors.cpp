#include "app/documents/ServiceParamVisitors.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/GSMInstalationPINParamVisitor.h"
#include "app/documents/ServiceIECFieldParamVisitor.h"
#include "app/documents/ServiceTreeFieldParamVisitor.h"
#include "app/sessions/ParamSession.h"
#include "viewmodelcat/framework/ComSpec.h"
#include "devicedescriptioncat/DD_ServiceTool.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_Interface.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/framework/DDClassConverter.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaByRefList.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "platform/Sync.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "base/RunProgress.h"

namespace {

constexpr DWORD kConnectPauseMs = 100;
constexpr int kStandardViewMinClassId = 0;
constexpr int kStandardViewMaxClassId = 50;

// The write passes of a service tree.
constexpr int kServiceWritePasses = 3;

bool layerFailed(const DLMS_Interface* layer)
{
    return layer != nullptr && layer->hasError();
}

void requestWriteOfTouched(DeviceDescription& physical)
{
    const std::unique_ptr<MorivaByRefList> touched(
        physical.collectMembers(DeviceDescription::kAllMembers, MorivaPartFlags::P_ASWDEFINED, 0));
    for (int i = 0; i < touched->getList().getCount(); ++i)
        if (auto* member = dynamic_cast<MorivaMember*>(touched->getList().getAt(i)))
            member->setFlagsDeep(MorivaPartFlags::P_WRITE, false);
}

} // namespace

// --- the service runs

ServiceParametrisationVisitor::ServiceParametrisationVisitor(DLMS_Interface* borrowed)
    : ParametrisationVisitor(borrowed)
{
    m_serviceKind = 1;
}

void ServiceParametrisationVisitor::setObjectsFilter(const DD_ObjectsFilter* filter)
{
    if (filter == nullptr)
        return;
    m_objectsFilter.setName(filter->getName());
    m_objectsFilter.addElementsOf(*filter);
    m_objectsFilter.setClassIdRange(filter->getMinClassId(), filter->getMaxClassId());
}

void ServiceParametrisationVisitor::setProgress()
{
    if (RunProgress* dialog = getStatusDialog())
        dialog->setProgressRange(0, 250, 5, false);
}

bool ServiceParametrisationVisitor::takeLayerOrDescriptionError(DeviceDescription* physical)
{
    if (hasError())
        return true;
    if (physical != nullptr && physical->hasError()) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, physical->getError());
        return true;
    }
    DLMS_Interface* layer = getRunInterface();
    if (layerFailed(layer)) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
        return true;
    }
    return false;
}

DDClassConverter* ServiceParametrisationVisitor::loadClassConverter(DeviceDescription* templateDescription,
                                                                   DeviceDescription* description)
{
    if (templateDescription != nullptr)
        templateDescription->resetError();
    else
        templateDescription = new DeviceDescription; // the converter takes it over, even on failure
    if (description != nullptr)
        description->resetError();
    showStatus(kLoadingConverters);
    enableCancel(false);
    return getApplication()->getClassConverter(kClassConverterName, templateDescription, getStatusDialog());
}

void ServiceParametrisationVisitor::runSteps()
{
    ApplicationObject* application = getApplication();
    if (application == nullptr)
        return;
    DeviceDescription* templateDescription = application->getPhysicalDescription(kClassConverterName, 1);
    DLMS_Interface* layer = getRunInterface();
    if (layer == nullptr) {
        addError(DeviceDocError::SessionError);
        return;
    }
    if (!layer->hasError() && !layer->isInitiated()) {
        platform::Event pause(true, false);
        pause.wait(kConnectPauseMs);
        associate(layer);
        if (RunProgress* dialog = getStatusDialog())
            dialog->stepIt();
    }
    if (!layer->hasError()) {
        DeviceDescription* description = application->getDeviceDescription();
        if (description == nullptr && templateDescription == nullptr && getReadFlag()) {
            uploadFromAssociationView();
        } else {
            DDClassConverter* converter = loadClassConverter(templateDescription, description);
            description = application->getDeviceDescription();
            if (converter == nullptr || description == nullptr) {
                addError(DeviceDocError::ConverterFileNotFound);
            } else {
                dumpPhysicalDescription("0_init");
                dumpLogicalDescription("0_init");
                setProgress();
                DeviceDescription* physical = converter->getPhysicalDescription();
                setConverterPhase(1);
                converter->updateGroups("A", true);
                converter->unmarkPhysicalDD();
                dumpPhysicalDescription("A");
                if (getReadFlag())
                    readStages(converter);
                else
                    writeStages(converter);
                if (physical != nullptr) {
                    description->setFirmwareVersion(physical->readFirmwareVersion(getRunInterface()));
                    description->clearTouched();
                    if (physical->hasError() && !hasError())
                        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, physical->getError());
                }
            }
        }
    }
    layer = getRunInterface();
    if (layerFailed(layer) && !hasError())
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
}

void ServiceParametrisationVisitor::markGroups(DDConverterBase* converter, const CString& groups)
{
    DeviceDescription* physical = converter->getPhysicalDescription();
    if (physical != nullptr)
        physical->clearTouched();
    setConverterPhase(getConverterPhase());
    converter->markPhysicalByGroups(groups, false, false);
    dumpPhysicalDescription(groups);
}

void ServiceParametrisationVisitor::updatePhysicalGroups(DDConverterBase* converter, const CString& groups)
{
    setConverterPhase(getConverterPhase());
    converter->updateGroups(groups, true);
    dumpPhysicalDescription(groups);
}

void ServiceParametrisationVisitor::updateLogicalGroups(DDConverterBase* converter, const CString& groups)
{
    setConverterPhase(getConverterPhase());
    converter->updateGroups(groups, false);
    dumpLogicalDescription(groups);
}

void ServiceParametrisationVisitor::verifyLogicalNames(DeviceDescription* description)
{
    DLMS_Interface* layer = getRunInterface();
    if (layer == nullptr || !layer->isInitiated())
        return;
    enableCancel(true);
    const bool compare = getServiceKind() == 1 && layer->getDLMSMgmt().isShortNameAddressing();
    if (compare)
        readIdentification(description, true);
    setProgress();
    if (compare && !isCancelled()) {
        showStatus(kComparingLogicalNames);
        DD_ServiceTool().verifyLogicalNames(description, layer);
    }
}

void ServiceParametrisationVisitor::readIdentification(DeviceDescription* description, bool notify)
{
    if (description == nullptr)
        return;
    showStatus(kLoadingDeviceId);
    DLMS_Interface* layer = getRunInterface();
    const CString deviceId = description->readDeviceId(layer);
    const CString firmware = description->readFirmwareVersion(layer);
    if (description->hasError())
        return;
    ApplicationObject* application = getApplication();
    DeviceDescription* tree = application->getDeviceDescription();
    CString title;
    if (deviceId.IsEmpty()) {
        title = "(-- " + (tree != nullptr ? tree->getName() : CString()) + " --)";
    } else {
        title = deviceId;
        if (tree != nullptr)
            tree->setName(deviceId);
    }
    if (tree != nullptr)
        tree->setFirmwareVersion(firmware);
    if (!firmware.IsEmpty() && !deviceId.IsEmpty())
        title += " [" + firmware + "]";
    // The root model and its views are the GUI thread's.
    deferToGui([application, title, notify] {
        if (RootViewModel* root = application->getRootViewModel()) {
            root->setTitle(title);
            if (notify)
                root->notify();
        }
    });
}

void ServiceParametrisationVisitor::readStages(DDConverterBase* converter)
{
    ModelInfo parts;
    converter->collectLogicalParts(parts);
    const ModelInfoStopNotify held(parts);
    DeviceDescription* physical = converter->getPhysicalDescription();
    setProgress();
    markGroups(converter, "F|G|H|I|K");
    verifyLogicalNames(physical);
    if (!takeLayerOrDescriptionError(physical)) {
        showStatus(kLoadingData);
        markGroups(converter, "F");
        executeQueue(physical, converter, true, true);
        dumpPhysicalDescription("2_upload (F)");
    }
    if (!takeLayerOrDescriptionError(physical)) {
        updateLogicalGroups(converter, "F");
        updatePhysicalGroups(converter, "G");
        markGroups(converter, "H|K");
        executeQueue(physical, converter, true, true);
        if (!layerFailed(getRunInterface())) {
            dumpPhysicalDescription("3_upload (H)");
            if (physical != nullptr && !physical->hasError()) {
                showStatus(kConvertingParameters);
                updateLogicalGroups(converter, "H|K");
            }
        }
    }
    takeLayerOrDescriptionError(physical);
    setProgress();
}

void ServiceParametrisationVisitor::writeStages(DDConverterBase* converter)
{
    DeviceDescription* physical = converter->getPhysicalDescription();
    showStatus(kConvertingParameters);
    markGroups(converter, "H|I|J");
    verifyLogicalNames(physical);
    dumpPhysicalDescription("2_verifyLN");
    if (physical != nullptr && !physical->hasError()) {
        showStatus(kLoadingData);
        markGroups(converter, "J");
        executeQueue(physical, converter, true, false);
        dumpPhysicalDescription("2_load (J)");
    }
    if (!takeLayerOrDescriptionError(physical) && physical != nullptr) {
        converter->unmarkPhysicalDD();
        showStatus(kConvertingParameters);
        updatePhysicalGroups(converter, "H|I");
        markGroups(converter, "H|I");
        setProgress();
        showStatus(kWritingData);
        // The groups mark their parts as touched; the passes write what
        // carries the write request.
        requestWriteOfTouched(*physical);
        for (int pass = 0; pass < kServiceWritePasses; ++pass) {
            DLMS_Interface* layer = getRunInterface();
            if (layer != nullptr && !layer->hasError())
                physical->writeMarkedObjects(layer, pass);
        }
        physical->clearFlagsOnAllObjects(MorivaPartFlags::P_WRITE, false);
        dumpPhysicalDescription("3_store (H|I)");
        converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_ERROR, CString());
        converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_UNCONFIRMED, MorivaPartFlags::P_WRITE_DONE, CString());
    }
    takeLayerOrDescriptionError(physical);
}

void ServiceParametrisationVisitor::executeQueue(DeviceDescription* physical, DDConverterBase* converter, bool read,
                                                 bool convertAfter)
{
    if (physical == nullptr)
        return;
    std::unique_ptr<MorivaByRefList> commands(physical->collectMembers(0, 8, 0));
    if (commands == nullptr)
        return;
    if (DeviceDescription* logical = converter->getLogicalDescription())
        logical->clearFlagsOnAllObjects(MorivaPartFlags::L_STATE_FIELD, true);
    physical->sendCommandQueue(getRunInterface(), commands.get(), read);
    if (convertAfter) {
        if (read)
            converter->updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, MorivaPartFlags::P_READ_DONE, MorivaPartFlags::L_STATE_CONFIRMED, CString());
        else
            converter->updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, MorivaPartFlags::P_WRITE_DONE, MorivaPartFlags::L_STATE_UNCONFIRMED, CString());
        converter->setFlags(DDConverterBase::SIDE_LOGICAL, MorivaPartFlags::L_STATE_FAILED, MorivaPartFlags::P_ERROR, CString());
    }
}

void ServiceParametrisationVisitor::uploadFromAssociationView()
{
    ApplicationObject* application = getApplication();
    auto built = std::make_unique<DeviceDescription>();
    if (m_makerView) {
        showStatus(kLoadingMakerView);
    } else {
        showStatus(kLoadingStandardView);
        m_objectsFilter.setClassIdRange(kStandardViewMinClassId, kStandardViewMaxClassId);
    }
    DLMS_Interface* layer = getRunInterface();
    if (layer != nullptr && layer->isInitiated())
        enableCancel(true);
    setProgress();
    built->createFromAssociationView(layer, &m_objectsFilter, m_makerView);
    if (layerFailed(layer)) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
        return;
    }
    if (built->hasError()) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, built->getError());
        return;
    }
    if (built->getObjectCount() == 0) {
        addError(DeviceDocError::NoElements);
        return;
    }
    enableCancel(false);
    showStatus(kLoadingConverters);
    application->setDeviceDescription(new DeviceDescription, true);
    // The converter takes the description over, even when it fails.
    DDClassConverter* converter =
        application->getClassConverter(kClassConverterName, built.release(), getStatusDialog());
    dumpPhysicalDescription("1_upload (UAW)");
    dumpLogicalDescription("UAW");
    if (converter == nullptr) {
        // The failed converter has deleted the description with itself.
        addError(DeviceDocError::ConverterFileNotFound);
        return;
    }
    DeviceDescription* physical = converter->getPhysicalDescription();
    showStatus(kConvertingParameters);
    updateLogicalGroups(converter, "A|C");
    converter->setFlags(DDConverterBase::SIDE_PHYSICAL, 0, MorivaPartFlags::P_READ, "B");
    dumpPhysicalDescription("B");
    setProgress();
    showStatus(kLoadingData);
    physical->readMarkedMembers(getRunInterface());
    if (DeviceDescription* logical = converter->getLogicalDescription())
        logical->clearFlagsOnAllObjects(MorivaPartFlags::L_STATE_FIELD, false);
    dumpPhysicalDescription("2_upload (B)");
    converter->updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, 0, 0, "B");
    dumpLogicalDescription("B");
    showStatus(kConvertingParameters);
    if (takeLayerOrDescriptionError(physical))
        return;
    if (physical->readDeviceId(nullptr).IsEmpty()) {
        if (DeviceDescription* tree = application->getDeviceDescription())
            tree->setName(DocumentSettings::text(kMeterText));
    }
    readIdentification(physical, false);
    // The tree's models are the GUI thread's: built after the run.
    deferToGui([application] { application->createMeterTree(false); });
    readIdentification(physical, false);
}

ServiceFullParamVisitor::ServiceFullParamVisitor(const DD_ObjectsFilter* filter, DLMS_Interface* borrowed,
                                                 bool readFlag, bool makerView)
    : ServiceParametrisationVisitor(borrowed)
{
    setReadFlag(readFlag);
    setObjectsFilter(filter);
    setMakerView(makerView);
}

ServiceFieldParamVisitor::ServiceFieldParamVisitor(DLMS_Interface* borrowed, bool readFlag, bool selectedItems,
                                                   bool lnCheck)
    : ServiceParametrisationVisitor(borrowed), m_selectedItems(selectedItems)
{
    m_serviceKind = lnCheck ? 1 : 0;
    setReadFlag(readFlag);
}

// --- the choice of the run

namespace {

// The run takes the session's layer at each use and holds the session.
template <class Visitor>
std::unique_ptr<ParametrisationVisitor> overSession(std::unique_ptr<Visitor> visitor, ParamSession* session)
{
    visitor->useSessionInterface();
    visitor->setSessionId(session != nullptr ? session->getSessionId() : -1);
    return visitor;
}

} // namespace

std::unique_ptr<ParametrisationVisitor> ParametrisationVisitorFactory::create(int kind, ParamSession* session,
                                                                              bool readFlag, bool dlmsWithoutSession,
                                                                              bool treeFieldSwitch, bool lnCheck,
                                                                              const CString& text, ComSpec* job)
{
    const int sessionKind = session != nullptr ? session->getSessionType() : 0;
    if (kind == kCompleteSet) {
        if (sessionKind == ParamSession::KIND_DLMS || (session == nullptr && dlmsWithoutSession))
            return overSession(std::make_unique<ServiceFullParamVisitor>(nullptr, nullptr, readFlag, true), session);
        return nullptr;
    }
    if (kind != kSelectedItems && kind != kMarkedItems)
        return nullptr;
    const bool selectedItems = kind == kSelectedItems;
    if (sessionKind == ParamSession::KIND_IEC || (session == nullptr && !dlmsWithoutSession)) {
        auto visitor = std::make_unique<ServiceIECFieldParamVisitor>(
            session != nullptr ? session->getIECInterface() : nullptr, readFlag, selectedItems);
        // The run holds the session whose layer it borrows.
        if (session != nullptr)
            visitor->setSessionId(session->getSessionId());
        return visitor;
    }
    if (sessionKind != ParamSession::KIND_DLMS && session != nullptr)
        return nullptr;
    if (!treeFieldSwitch)
        return overSession(std::make_unique<ServiceFieldParamVisitor>(nullptr, readFlag, selectedItems, lnCheck),
                           session);
    if (job == nullptr)
        return overSession(std::make_unique<ServiceTreeFieldParamVisitor>(nullptr, readFlag, text), session);
    for (const int pinKind : kGsmPinJobKinds)
        if (job->getViewCode() == pinKind)
            return overSession(std::make_unique<GSMInstalationPINParamVisitor>(nullptr, readFlag, text), session);
    return nullptr;
}
