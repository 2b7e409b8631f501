#include "app/documents/ServiceTreeVisitors.h"

#include <cctype>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentShell.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "viewmodelcat/framework/ComSpec.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_ServiceTool.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/UserLog.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Clock.h"
#include "platform/Sync.h"
#include "ui/GuiThread.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "base/RunProgress.h"

namespace {

constexpr int kWaitSliceMs = 200;
constexpr UINT kNoDeviceNameText = 30641;
constexpr UINT kOtherFirmwareText = 30648; // "The tree's firmware version is %s; the meter connected, %s, has %s."
constexpr UINT kNoMakersIdText = 30649;

bool isAsynchronousMode(int mode) { return mode == 9 || mode == 10 || mode == 13 || mode == 14; }

const RealError* innermost(const RealError* error)
{
    while (error != nullptr && error->getInner() != nullptr)
        error = error->getInner();
    return error;
}

} // namespace

NewServiceTreeDocVisitor::NewServiceTreeDocVisitor(DLMS_Interface* borrowed, DocumentAccess* document,
                                                   const CString& expectedSoftwareId, bool treeExists, bool read,
                                                   ComSpec* job)
    : MeterFieldParamVisitor(borrowed, document), m_treeExists(treeExists), m_read(read), m_comSpec(job)
{
    setSoftwareId(expectedSoftwareId);
    setIdentify(true);
    if (document != nullptr)
        setSessionId(document->getSessionIndex());
    // A refused level: the session connector of the document, on the GUI
    // thread.
    setReconnector([this](int level) {
        NewServiceTreeSessionVisitor session(getDocument(), level, getStatusDialog());
        return session.visit() == ui::IDOK;
    });
}

NewServiceTreeDocVisitor::~NewServiceTreeDocVisitor() = default;

std::unique_ptr<GeneralCommThread> NewServiceTreeDocVisitor::makeCommThread()
{
    if (dynamic_cast<ServiceTreeComSpec*>(m_comSpec) != nullptr)
        return std::make_unique<NewServiceTreeDocVisitorThread>(this, getStatusDialog());
    return MeterFieldParamVisitor::makeCommThread();
}

bool NewServiceTreeDocVisitor::needsSecondGenerationTree(const CString& softwareId, int mode, DocumentAccess* document)
{
    bool result = mode != 8;
    if (mode == 8 || softwareId.IsEmpty())
        return result;
    const char letter = softwareId[0];
    if (letter == 'B') {
        const CString digits = softwareId.Right(2);
        const bool numeric = softwareId.GetLength() >= 3 && isdigit(static_cast<unsigned char>(digits[0])) &&
                             isdigit(static_cast<unsigned char>(digits[1]));
        const int number = numeric ? (digits[0] - '0') * 10 + (digits[1] - '0') : 0;
        result = (mode == 9 || mode == 10) ? number > 12 : number > 20;
    } else if (letter == 'G' || letter == 'C' || letter == 'E') {
        result = false;
    } else {
        result = true;
    }
    if (result && document != nullptr) {
        const int moved = mode == 6 ? 11 : mode == 7 ? 12 : mode == 9 ? 13 : mode == 10 ? 14 : -1;
        if (moved >= 0)
            document->setServiceTreeMode(moved);
    }
    return result;
}

CString NewServiceTreeDocVisitor::serviceTreeFileName(const CString& softwareId, int mode)
{
    // The letter names a file: the id must have the form of a software id.
    if (!isSoftwareIdForFileName(softwareId))
        return CString();
    return CString(mode == 8 ? "GSMInstallTree" : "ServiceTree") + CString(softwareId[0], 1) + ".ddx";
}

bool NewServiceTreeDocVisitor::usesFieldParamMarks() const
{
    const auto* job = dynamic_cast<const ServiceTreeComSpec*>(m_comSpec);
    return job == nullptr || job->isPartsOnly() == 0;
}

bool NewServiceTreeDocVisitor::checkConfigurationId()
{
    const int mode = getTreeMode();
    if (mode < 9 || mode > 14)
        return true;
    ApplicationObject* application = getApplication();
    DeviceDescription* description = application != nullptr ? application->getDeviceDescription() : nullptr;
    if (description == nullptr)
        return true;
    auto* part = dynamic_cast<MorivaVisibleString*>(
        description->findPart(mode == 12 || mode == 14 ? "CFG02.ConfigurationId.0" : "CFG01.MeterConfiguration.0"));
    if (part == nullptr)
        return true;
    if (part->getValue().IsEmpty()) {
        part->setValue(getConfigurationId());
        return true;
    }
    if (part->getValue() == getConfigurationId() || DocumentShell::get().isConfigurationParameterisation())
        return true;
    addError(DeviceDocError::TreeConfigurationMismatch);
    if (DocumentAccess* document = getDocument())
        ui::GuiThread::runInGuiThread([document] { document->disconnect(1, 1); }, getRunStopEvent());
    return false;
}

bool NewServiceTreeDocVisitor::checksFirmware() const
{
    return m_comSpec == nullptr || m_comSpec->getViewCode() != 1;
}

bool NewServiceTreeDocVisitor::isMeterOfFirmware(DLMS_Interface& layer, const CString& expected)
{
    CString found = layer.getSoftwareVersion();
    if (found.IsEmpty() && !layer.hasError())
        found = layer.loadSoftwareVersion();
    if (layer.hasError()) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer.getError());
        return false;
    }
    if (found == expected)
        return true;
    // A standard meter keeps no name where the maker's do: none is guessed.
    CString deviceId;
    if (!found.IsEmpty()) {
        deviceId = layer.getLogicalDeviceName();
        if (deviceId.IsEmpty())
            deviceId = layer.loadLogicalDeviceName(0);
        if (layer.hasError()) {
            addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer.getError());
            return false;
        }
    }
    logConnected(deviceId, found);
    tellOtherFirmware(expected, found, deviceId);
    return false;
}

void NewServiceTreeDocVisitor::logConnected(const CString& deviceId, const CString& softwareId)
{
    if (UserLogWriter* log = getUserLogWriter()) {
        CString connected;
        ResourceMgmt::loadString(connected, kConnectedText);
        CString entry;
        entry.Format("%s   (%s)", deviceId.GetString(), softwareId.GetString());
        log->log(connected + "\t\t" + entry, 0);
    }
}

void NewServiceTreeDocVisitor::tellOtherFirmware(const CString& expected, const CString& found,
                                                 const CString& deviceId)
{
    const CString none = ResourceMgmt::loadStringOr(kNoMakersIdText, "no software identification of its maker");
    const CString meter = deviceId.IsEmpty()
                              ? ResourceMgmt::loadStringOr(kNoDeviceNameText, "(no logical device name)")
                              : DD_ServiceTool::shownMeterText(deviceId);
    CString detail;
    ResourceMgmt::formatString(detail, kOtherFirmwareText,
                               {DD_ServiceTool::shownMeterText(expected), meter,
                                found.IsEmpty() ? none : DD_ServiceTool::shownMeterText(found)});
    if (hasError())
        addError(DeviceDocError::FirmwareVersionMismatch);
    else
        setError(DeviceDocError::FirmwareVersionMismatch, SEVERITY_ERROR, detail);
}

void NewServiceTreeDocVisitor::titleTree(const CString& title)
{
    ApplicationObject* application = getApplication();
    // The tree a build made exists only once its models are loaded, after
    // the run.
    deferToGui([application, title] {
        if (RootViewModel* root = application != nullptr ? application->getRootViewModel() : nullptr) {
            root->setTitle(title);
            root->notify();
        }
    });
    if (DocumentAccess* document = getDocument())
        deferToGui([document] { document->showTreeKind(); });
}

bool NewServiceTreeDocVisitor::takeBuildErrors()
{
    if (hasError() && getErrorCode() == DeviceDocError::ConverterFileNotFound &&
        getCategory() == DeviceDocError::kCategory) {
        resetError();
        addError(DeviceDocError::FirmwareNotSupported2);
        return false;
    }
    DeviceDescription* physical = getPhysicalDescription();
    if (physical != nullptr && physical->hasError()) {
        resetError();
        setError(DeviceDocError::LowerLayer, SEVERITY_ERROR, CString(), physical->getError());
        return false;
    }
    return !hasError();
}

void NewServiceTreeDocVisitor::loadDocumentMasks(bool (DocumentAccess::*load)())
{
    DocumentAccess* document = getDocument();
    if (document == nullptr) {
        addError(DeviceDocError::ModelNotSupported);
        return;
    }
    // The tree's view models are the GUI thread's: they are made from the
    // parts the run filled, once it has ended and the document knows the
    // meter's software id.
    deferToGui([this, document, load] {
        if (!(document->*load)())
            addError(DeviceDocError::ModelNotSupported);
    });
}

bool NewServiceTreeDocVisitor::readBuiltTree(DeviceDescription* description, bool (DocumentAccess::*loadMasks)())
{
    description->clearFlagsOnAllObjects(MorivaPartFlags::ALL_FLAGS, true);
    description->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_UNCONFIRMED);
    loadAsynch(true);
    if (!takeBuildErrors())
        return false;
    loadDocumentMasks(loadMasks);
    return true;
}

void NewServiceTreeDocVisitor::loadFamilyTree()
{
    showStatus(kLoadingTreeText);
    const CString softwareId = getSoftwareId();
    if (softwareId.IsEmpty()) {
        addError(DeviceDocError::FirmwareNotSupported2);
        return;
    }
    ApplicationObject* application = getApplication();
    auto* description = new DeviceDescription;
    application->setDeviceDescription(description, false);
    const int mode = getTreeMode();
    const CString treeType = CString(softwareId[0], 1) + (mode == 13 || mode == 14 ? "Para" : "Service");
    if (!application->loadParamTreeDefaults(description, treeType)) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, description->getError());
        return;
    }
    checkConfigurationId();
    application->setSoftwareIdAndTreeType(description->getTreeType(), softwareId);
    if (!readBuiltTree(description, &DocumentAccess::loadSecondGenerationMasks))
        return;
    if (!getDeviceId().IsEmpty())
        description->setNameFromMeter(getDeviceId());
    titleTree(getDeviceId());
}

void NewServiceTreeDocVisitor::loadParam21Tree()
{
    showStatus(kLoadingTreeText);
    const CString softwareId = getSoftwareId();
    if (softwareId.IsEmpty())
        return;
    if (softwareId[0] != 'B' && softwareId[0] != 'C') {
        addError(DeviceDocError::FirmwareNotSupported2);
        return;
    }
    ApplicationObject* application = getApplication();
    auto* description = new DeviceDescription;
    application->setDeviceDescription(description, false);
    if (!description->createFromLogicalModel(DeviceDescription::kSecondGenerationModelId, false)) {
        addError(DeviceDocError::ModelNotSupported, SEVERITY_ERROR, description->getError());
        return;
    }
    description->applyDefaultValues(DeviceDescription::kSecondGenerationModelId);
    if (!readBuiltTree(description, &DocumentAccess::loadParametrisationMasks))
        return;
    description->setFirmwareVersion(softwareId);
    if (!getDeviceId().IsEmpty())
        description->setNameFromMeter(getDeviceId());
    titleTree(getDeviceId() + " [" + softwareId + "]");
}

void NewServiceTreeDocVisitor::loadServiceTreeFile()
{
    const CString softwareId = getSoftwareId();
    if (softwareId.IsEmpty())
        return;
    const CString name = serviceTreeFileName(softwareId, getTreeMode());
    if (name.IsEmpty()) {
        setError(DeviceDocError::UnsafeFileName, SEVERITY_ERROR, softwareId);
        return;
    }
    const FileString path(name, "Path", "Data", CString(), "ddx", CString(), true, DefaultFolderKind::ProgramFolder);
    if (!path.exists()) {
        setError(DeviceDocError::FirmwareNotSupported, SEVERITY_ERROR, name);
        return;
    }
    ApplicationObject* application = getApplication();
    DDObjectInfo request(false, path, 1, true, false);
    request.setInitAfterLoad(false);
    if (!application->loadFromObjectInfo(&request)) {
        addError(DeviceDocError::FirmwareNotSupported, SEVERITY_ERROR, application->getError());
        return;
    }
    showStatus(kLoadingServiceTreeText);
    DeviceDescription* description = application->getDeviceDescription();
    if (description == nullptr) {
        addError(DeviceDocError::ModelNotSupported);
        return;
    }
    loadDocumentMasks(&DocumentAccess::loadServiceMasks);
    description->setFirmwareVersion(softwareId);
    if (!getDeviceId().IsEmpty())
        description->setNameFromMeter(getDeviceId());
    titleTree(getDeviceId() + " [" + softwareId + "]");
    if (ParamSessionHandler* handler = ParamSessionHandler::getInstance()) {
        ParamSession* session = getSessionId() == -1 ? handler->getParamSession(0)
                                                     : handler->findParamSessionById(getSessionId());
        if (session != nullptr)
            session->setErrorHandlingSuppressed(true);
    }
    loadAll();
    prepareTreeModels();
    if (!getDeviceId().IsEmpty())
        description->setNameFromMeter(getDeviceId());
}

void NewServiceTreeDocVisitor::runSteps()
{
    if (DocumentAccess* document = getDocument())
        setSessionId(document->getSessionIndex());
    ErrorHandlerInterface::resetError();
    clearAccessLevelRefused();
    resetIdentification();
    DLMS_Interface* layer = getRunInterface();
    if (layer == nullptr) {
        addError(DeviceDocError::SessionError);
        return;
    }
    associate(layer);
    const CString expected = getSoftwareId();
    // The identification names the tree after the meter: a meter of another
    // firmware is told before it can.
    if (m_treeExists && !expected.IsEmpty() && checksFirmware() && !isMeterOfFirmware(*layer, expected))
        return;
    // So is a meter of another configuration.
    readIdentification();
    if (m_treeExists && !hasError() && !checkConfigurationId())
        return;
    identifyMeter();
    if (!hasError())
        logConnected(getDeviceId(), getSoftwareId());
    if (!getSoftwareId().IsEmpty()) {
        if (expected.IsEmpty()) {
            if (DocumentAccess* document = getDocument()) {
                const CString id = getSoftwareId();
                deferToGui([document, id] { document->setSoftwareId(id); });
            }
        } else if (checksFirmware() && getSoftwareId() != expected) {
            tellOtherFirmware(expected, getSoftwareId(), getDeviceId());
            return;
        }
    }
    if (hasError() || !checkConfigurationId())
        return;
    const int mode = getTreeMode();
    if (!m_treeExists) {
        if (needsSecondGenerationTree(getSoftwareId(), mode, getDocument()))
            loadFamilyTree();
        else if (mode == 9 || mode == 10)
            loadParam21Tree();
        else if (getSoftwareId() != "B14")
            loadServiceTreeFile();
        else
            setErrorById(6202);
        return;
    }
    if (m_read) {
        if (isAsynchronousMode(mode))
            loadAsynch(false);
        else if (usesFieldParamMarks())
            loadSelectedFlat();
        else
            loadSelected();
        return;
    }
    auto* job = dynamic_cast<ServiceTreeComSpec*>(m_comSpec);
    if ((mode == 13 || mode == 14) && m_continuousRun && job != nullptr) {
        for (int i = 0; i < job->getPartCount(); ++i)
            if (MorivaPart* part = job->getPart(i))
                part->setFlagsDeep(MorivaPartFlags::L_MODIFIED, true);
        writeOnly();
    } else if (isAsynchronousMode(mode)) {
        writeAsynch();
    } else if (m_continuousRun) {
        writeOnly();
    } else if (usesFieldParamMarks()) {
        writeMarkedWithASW();
    } else {
        writeMarked();
    }
}

// --- the job's worker

namespace {

class JobRun {
public:
    JobRun(NewServiceTreeDocVisitor& visitor, ServiceTreeComSpec& job) : m_visitor(visitor), m_job(job)
    {
        m_limitMs = static_cast<std::uint64_t>(
                        CAppRegistry().readNumber("ZuraViv", "JobPollingLimit",
                                                  NewServiceTreeDocVisitor::kDefaultPollingLimitSeconds)) *
                    1000;
        m_startMs = platform::monotonicMs();
    }

    void run();

private:
    // Waits on the fake-able clock; false when Cancel came meanwhile.
    bool pause(DWORD ms)
    {
        if (ms > 0)
            m_cancelWake.wait(ms);
        return !m_visitor.isCancelled();
    }
    bool cancelled()
    {
        if (!m_visitor.isCancelled())
            return false;
        m_visitor.setError(DeviceDocError::LowerLayer, SEVERITY_ERROR, "Cancel");
        return true;
    }
    bool limitReached()
    {
        if (platform::monotonicMs() - m_startMs < m_limitMs)
            return false;
        m_visitor.addError(DeviceDocError::NotCompleted);
        return true;
    }
    void runRequest(ServiceTreeComSpec& request);
    void markRequestParts(ServiceTreeComSpec& request, bool set);
    // True when the visitor holds no error; otherwise the request gets it.
    bool reportRequestError(ServiceTreeComSpec& request)
    {
        if (!m_visitor.hasError())
            return true;
        const RealError* error = innermost(m_visitor.getError());
        request.setError(error != nullptr ? error->getCategory() : CString(DeviceDocError::kCategory),
                         error != nullptr ? error->getCode() : m_visitor.getErrorCode());
        return false;
    }

    NewServiceTreeDocVisitor& m_visitor;
    ServiceTreeComSpec& m_job;
    platform::Event m_cancelWake{true, false};
    std::uint64_t m_limitMs = 0;
    std::uint64_t m_startMs = 0;
};

void JobRun::markRequestParts(ServiceTreeComSpec& request, bool set)
{
    for (int i = 0; i < request.getPartCount(); ++i) {
        MorivaPart* part = request.getPart(i);
        if (part == nullptr)
            continue;
        if (request.isPartsOnly() != 0) {
            if (set)
                part->setFlagsDeep(MorivaPartFlags::P_FLAG | MorivaPartFlags::P_MODIFIED, true);
            else
                part->clearFlagsDeep(MorivaPartFlags::ALL_FLAGS, true);
        } else if (set) {
            part->setFlagsDeep(MorivaPartFlags::L_MARKED, false);
        } else {
            part->clearFlagsDeep(MorivaPartFlags::L_MARKED, false);
        }
    }
}

void JobRun::runRequest(ServiceTreeComSpec& request)
{
    if (m_visitor.hasError() || request.hasError())
        return;
    const int waitMs = request.getWaitBefore();
    const int textId = request.getStatusTextId();
    request.setWaitBefore(0);
    if (cancelled())
        return;
    if (textId != 0)
        m_visitor.showStatus(static_cast<UINT>(textId));
    RunProgress* dialog = m_visitor.getStatusDialog();
    if (waitMs > 0) {
        const int periods = waitMs / kWaitSliceMs;
        if (dialog != nullptr)
            dialog->setProgressRange(0, periods * 20, 1, false);
        for (int i = 0; i < periods; ++i) {
            if (cancelled() || !pause(kWaitSliceMs) || cancelled())
                return;
            if (dialog != nullptr)
                dialog->stepIt();
        }
        if (!pause(static_cast<DWORD>(waitMs % kWaitSliceMs)))
            return;
        if (waitMs % kWaitSliceMs != 0 && dialog != nullptr)
            dialog->stepIt();
        return;
    }
    markRequestParts(request, true);
    m_visitor.setRead(request.isLoad() != 0);
    if (!m_visitor.hasError()) {
        m_visitor.runSteps();
        markRequestParts(request, false);
    }
    reportRequestError(request);
}

void JobRun::run()
{
    const int mode = m_visitor.getDocument() != nullptr ? m_visitor.getDocument()->getServiceTreeMode() : 17;
    if (!reportRequestError(m_job))
        return;
    // The job's own request, until its result.
    for (;;) {
        runRequest(m_job);
        if (m_visitor.isAccessLevelRefused() && (mode == 11 || mode == 12))
            return;
        const bool reached = m_job.checkResult();
        if (!reached)
            pause(static_cast<DWORD>(m_job.getRetryWait()));
        if (!reached && !m_visitor.hasError() && !cancelled())
            limitReached();
        if (m_visitor.hasError()) {
            reportRequestError(m_job);
            return;
        }
        if (reached)
            break;
    }
    // Then the sub-requests in order, each until its result.
    for (int i = 0; i < m_job.getSubJobCount(); ++i) {
        ServiceTreeComSpec* request = m_job.getSubJob(i);
        for (;;) {
            runRequest(*request);
            if (!reportRequestError(*request)) {
                reportRequestError(m_job);
                return;
            }
            if (request->checkResult())
                break;
            pause(static_cast<DWORD>(m_job.getRetryWait()));
            if (cancelled() || limitReached()) {
                reportRequestError(*request);
                reportRequestError(m_job);
                return;
            }
        }
        // The meter is identified by the first request only.
        m_visitor.setIdentify(false);
    }
    m_visitor.setIdentify(true);
}

} // namespace

NewServiceTreeDocVisitorThread::NewServiceTreeDocVisitorThread(NewServiceTreeDocVisitor* visitor,
                                                               RunProgress* statusDialog)
    : GeneralCommThread(visitor, statusDialog)
{
}

void NewServiceTreeDocVisitorThread::runComSpecJob(NewServiceTreeDocVisitor& visitor, ServiceTreeComSpec& job)
{
    JobRun(visitor, job).run();
}

void NewServiceTreeDocVisitorThread::runVisitorStep()
{
    auto* visitor = dynamic_cast<NewServiceTreeDocVisitor*>(getVisitor());
    auto* job = visitor != nullptr ? dynamic_cast<ServiceTreeComSpec*>(visitor->getComSpec()) : nullptr;
    if (job != nullptr)
        runComSpecJob(*visitor, *job);
    else
        GeneralCommThread::runVisitorStep();
}

// --- the session connector on the GUI thread

NewServiceTreeSessionVisitor::NewServiceTreeSessionVisitor(DocumentAccess* document, int level,
                                                           RunProgress* statusDialog)
    : m_statusDialog(statusDialog), m_document(document), m_level(level), m_reconnect(false)
{
}

NewServiceTreeSessionVisitor::NewServiceTreeSessionVisitor(DocumentAccess* document, RunProgress* statusDialog)
    : m_statusDialog(statusDialog), m_document(document), m_level(-1), m_reconnect(true)
{
}

int NewServiceTreeSessionVisitor::visit()
{
    m_result = 0;
    if (m_document == nullptr)
        return 0;
    if (m_statusDialog != nullptr)
        m_statusDialog->showDialog(false);
    m_result = m_document->runSessionConnector(m_level, m_reconnect);
    if (m_statusDialog != nullptr)
        m_statusDialog->showDialog(true);
    if (m_result != ui::IDOK)
        return m_result;
    ParamSessionHandler* handler = ParamSessionHandler::getInstance();
    ParamSession* session = handler != nullptr ? handler->getParamSession(0) : nullptr;
    if (session == nullptr)
        return m_result;
    // The association with the level chosen is made anew by the run's
    // worker, never here on the window's thread.
    if (m_reconnect)
        session->reset();
    return m_result;
}
