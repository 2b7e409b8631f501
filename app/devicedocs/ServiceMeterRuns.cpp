#include "app/devicedocs/ServiceMeterRuns.h"

#include <memory>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentShell.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"

namespace {

constexpr UINT kConnectingDeviceText = 6025;
constexpr UINT kLoadingAssociationViewText = 6012;
constexpr UINT kLoadingDataText = 6007;
constexpr UINT kWritingDataText = 6008;

// The association is made on the worker when the session has none yet;
// false (with the error held) when there is no layer to run on.
bool associate(ParametrisationVisitor& run, DLMS_Interface* layer)
{
    if (layer == nullptr) {
        run.addError(DeviceDocError::SessionError);
        return false;
    }
    if (!layer->hasError() && !layer->isInitiated()) {
        run.showStatus(kConnectingDeviceText);
        layer->connect();
    }
    if (layer->hasError()) {
        run.addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
        return false;
    }
    return true;
}

} // namespace

AssociationViewRun::AssociationViewRun(DocumentAccess& document)
{
    useSessionInterface();
    setSessionId(document.getSessionIndex());
}

void AssociationViewRun::runSteps()
{
    ApplicationObject* application = getApplication();
    DLMS_Interface* layer = getRunInterface();
    if (application == nullptr || !associate(*this, layer))
        return;
    showStatus(kLoadingAssociationViewText);
    enableCancel(true);
    // Held for the GUI job, which may not run when the run is abandoned.
    auto held = std::make_shared<std::unique_ptr<DeviceDescription>>(std::make_unique<DeviceDescription>());
    DeviceDescription* description = held->get();
    const bool failed = description->createFromAssociationView(layer, nullptr, false);
    enableCancel(false);
    if (layer->hasError()) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
        return;
    }
    // Objects the description could not take are left out and said so;
    // the rest still makes the tree.
    if (failed)
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, description->getError());
    if (description->getObjectCount() == 0) {
        if (!failed)
            addError(DeviceDocError::NoElements);
        return;
    }
    // The tree's view models are the GUI thread's.
    deferToGui([application, held] {
        application->setDeviceDescription(held->release(), false);
        application->createMeterTree(false);
    });
}

ServiceParameterRun::ServiceParameterRun(DocumentAccess& document, int scope, bool read)
    : m_scope(scope), m_read(read)
{
    useSessionInterface();
    setSessionId(document.getSessionIndex());
}

void ServiceParameterRun::runSteps()
{
    ApplicationObject* application = getApplication();
    DeviceDescription* description = application ? application->getDeviceDescription() : nullptr;
    DLMS_Interface* layer = getRunInterface();
    if (description == nullptr) {
        addError(DeviceDocError::NoElements);
        return;
    }
    if (!associate(*this, layer))
        return;
    enableCancel(true);
    if (m_read) {
        showStatus(kLoadingDataText);
        // Scope 2: only the attributes marked in the tree.
        description->readFromMeter(layer, m_scope == 2, true);
    } else {
        showStatus(kWritingDataText);
        description->writeToMeter(layer, 0, true);
    }
    enableCancel(false);
    if (layer->hasError())
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
    else if (description->hasError())
        addError(m_read ? DeviceDocError::LowerLayer : DeviceDocError::DownloadFailed, SEVERITY_ERROR,
                 description->getError());
}

ServiceBlockRunDocument::ServiceBlockRunDocument(ServiceDeviceDoc& document) : m_document(document) {}

DocumentAccess& ServiceBlockRunDocument::access() const
{
    return static_cast<DocumentAccess&>(m_document);
}

ControlBlockParam& ServiceBlockRunDocument::getControlBlockParam()
{
    return m_document.getControlBlockParam();
}

ParamSession* ServiceBlockRunDocument::getSession()
{
    return m_document.getDocumentSession();
}

CString ServiceBlockRunDocument::getPathName() const { return access().getPathName(); }
void ServiceBlockRunDocument::setPathName(const CString& path, bool add) { access().setPathName(path, add); }
CString ServiceBlockRunDocument::getTitle() const { return access().getTitle(); }
int ServiceBlockRunDocument::applyVisitor(AppVisitor* visitor) { return access().applyVisitor(visitor); }
ApplicationObject* ServiceBlockRunDocument::getCompareApplicationObject()
{
    return access().getCompareApplicationObject();
}
void ServiceBlockRunDocument::reportErrors(ErrorHandlerInterface& errors, bool clear)
{
    access().reportErrors(errors, clear);
}
int ServiceBlockRunDocument::getServiceTreeMode() const { return access().getServiceTreeMode(); }
void ServiceBlockRunDocument::setServiceTreeMode(int mode) { access().setServiceTreeMode(mode); }
void ServiceBlockRunDocument::setSoftwareId(const CString& softwareId) { access().setSoftwareId(softwareId); }
int ServiceBlockRunDocument::getSessionIndex() const { return access().getSessionIndex(); }
void ServiceBlockRunDocument::disconnect(int reason, int quiet) { access().disconnect(reason, quiet); }
bool ServiceBlockRunDocument::loadServiceMasks() { return access().loadServiceMasks(); }
bool ServiceBlockRunDocument::loadParametrisationMasks() { return access().loadParametrisationMasks(); }
bool ServiceBlockRunDocument::loadSecondGenerationMasks() { return access().loadSecondGenerationMasks(); }
void ServiceBlockRunDocument::showTreeKind() { access().showTreeKind(); }
int ServiceBlockRunDocument::runSessionConnector(int level, bool reconnect)
{
    return access().runSessionConnector(level, reconnect);
}
