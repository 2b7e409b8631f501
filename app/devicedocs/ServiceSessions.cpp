// The service document's session: connecting through the communication
// centre, disconnecting, the new-document sequence, the tree loaders and
// the reads and writes of the meter, and how a run's errors reach the user.
#include <algorithm>
#include <cassert>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/devicedocs/ContinuousComDlg.h"
#include "app/devicedocs/NodeMarks.h"
#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/devicedocs/ServiceMeterRuns.h"
#include "app/devicedocs/ServiceObserver.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentShell.h"
#include "app/shell/TreeDocument.h"
#include "app/documents/MeterFieldParamVisitor.h"
#include "app/documents/ParametrisationVisitor.h"
#include "app/documents/ServiceParamVisitors.h"
#include "app/documents/ServiceTreeVisitors.h"
#include "viewmodelcat/framework/ComSpec.h"
#include "app/documents/ApplicationObject.h"
#include "app/documents/BlockParaTreeVisitor.h"
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/BlockParaStepDialogFactory.h"
#include "dlms/client/DLMS_Interface.h"
#include "views/dialogs/DialogBase.h"
#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/dialogs/SessionConnectorDlg.h"
#include "app/sessions/dialogs/SessionDisConnectorDlg.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/MainFrm.h"
#include "app/shell/Quorla.h"
#include "base/CAppRegistry.h"
#include "base/SubjectWatch.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "viewmodelcat/generic/GenericAttributeViewModel.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "platform/TextFile.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"

namespace {

// Why a Connect gave no session, or a command ran nothing.
constexpr UINT kNoTreeKindText = 30052;
constexpr UINT kOtherConnectionText = 30053;
constexpr UINT kNoConnectionText = 30054;
constexpr UINT kNoRunText = 30055;
// Why a new tree shows the association view in place of the kind asked.
constexpr UINT kStandardMeterText = 30056;
// The offer of a new tree when the tree met another meter.
constexpr UINT kNewTreeOfMeterText = 30647;
// A command that found the line ended, in the message line.
constexpr UINT kLineLostText = 30760;
constexpr UINT kLineLostNowhereText = 30761;

// Where the run holds the first of the document's errors of these codes;
// -1 for none.
int documentErrorAt(const ErrorHandlerInterface& run, std::initializer_list<DWORD> codes)
{
    for (WORD i = 0; i < run.getErrorCount(); ++i)
        if (const RealError* error = run.getErrorAt(i);
            error && run.getErrorCategoryAt(i) == DeviceDocError::kCategory &&
            std::find(codes.begin(), codes.end(), error->getCode()) != codes.end())
            return i;
    return -1;
}

bool holdsDocumentError(const ErrorHandlerInterface& run, std::initializer_list<DWORD> codes)
{
    return documentErrorAt(run, codes) >= 0;
}

// Why a command ran nothing: no connection, or none of its kind over it.
CString nothingRanText(bool connected)
{
    return connected
               ? ResourceMgmt::loadStringOr(kNoRunText,
                                            "Nothing was read or written: this tree has no run of that kind over its connection.")
               : ResourceMgmt::loadStringOr(kNoConnectionText,
                                            "No connection to the meter is open: nothing was read or written.");
}

bool holdsGenericAttributes(NodeModel* node)
{
    if (dynamic_cast<GenericAttributeViewModel*>(node))
        return true;
    for (int i = 0; i < node->childCount(); ++i)
        if (dynamic_cast<GenericAttributeViewModel*>(node->child(i)))
            return true;
    return false;
}

ServiceDocEnvironment*& installedEnvironment()
{
    static ServiceDocEnvironment* environment = nullptr;
    return environment;
}

} // namespace

// --- the program's environment

ServiceDocEnvironment& ServiceDocEnvironment::get()
{
    static ServiceDocEnvironment program;
    return installedEnvironment() ? *installedEnvironment() : program;
}

ServiceDocEnvironment* ServiceDocEnvironment::install(ServiceDocEnvironment* environment)
{
    ServiceDocEnvironment* previous = installedEnvironment();
    installedEnvironment() = environment;
    return previous;
}

bool ServiceDocEnvironment::runCommunicationCentre(ServiceDeviceDoc& document, bool newDocument, int& treeKind)
{
    MainApp* app = getMainApp();
    CSessionConnectorDlg dialog(newDocument, treeKind, &document, app ? app->getBaseMainFrame() : nullptr);
    dialog.setConfigurationParametrisation(DocumentShell::get().isConfigurationParameterisation());
    if (dialog.doModal() != ui::IDOK)
        return false;
    treeKind = dialog.getSelectedTreeKind();
    return true;
}

ParamSession* ServiceDocEnvironment::getSession(int kind)
{
    if (kind != ParamSession::KIND_DLMS && kind != ParamSession::KIND_IEC)
        return nullptr;
    return ParamSessionHandler::getInstance()->getParamSession(static_cast<ParamSession::Kind>(kind));
}

int ServiceDocEnvironment::disconnect(ParamSession* session, ServiceDeviceDoc& document, bool show, int silentResult)
{
    MainApp* app = getMainApp();
    CSessionDisConnectorDlg dialog(session, &document, app ? app->getBaseMainFrame() : nullptr);
    if (show)
        return dialog.doModalAndDisconnect();
    CSessionDisConnectorDlg::carryOut(silentResult, session, &document);
    return silentResult;
}

ServiceDeviceDoc* ServiceDocEnvironment::newDocument()
{
    MainApp* app = getMainApp();
    DocumentTemplate* docTemplate = app ? app->getDocTemplate() : nullptr;
    return docTemplate ? dynamic_cast<ServiceDeviceDoc*>(docTemplate->newDocument()) : nullptr;
}

void ServiceDocEnvironment::setStatusPane(int pane, const CString& text)
{
    MainApp* app = getMainApp();
    if (CMainFrame* frame = app ? app->getBaseMainFrame() : nullptr; frame && frame->hasWindow())
        frame->setPaneText(pane, ui::toUtf8(text));
}

CString ServiceDocEnvironment::getStatusPane(int pane)
{
    MainApp* app = getMainApp();
    CMainFrame* frame = app ? app->getBaseMainFrame() : nullptr;
    return frame && frame->hasWindow() ? ui::toCp1252(frame->getPaneText(pane)) : CString();
}

namespace {

// A DLMS session to run on; the runs here speak DLMS only.
bool isDlmsSession(ParamSession* session)
{
    return session && session->getSessionType() == ParamSession::KIND_DLMS;
}

} // namespace

std::unique_ptr<ParametrisationVisitor> ServiceDocEnvironment::makeAssociationViewRun(ServiceDeviceDoc& document,
                                                                                      ParamSession* session)
{
    if (!isDlmsSession(session))
        return nullptr;
    return std::make_unique<AssociationViewRun>(document);
}

std::unique_ptr<ParametrisationVisitor> ServiceDocEnvironment::makeServiceTreeRun(ServiceDeviceDoc& document,
                                                                                  ParamSession* session,
                                                                                  const CString& softwareId,
                                                                                  bool treeExists, bool read,
                                                                                  bool continuous)
{
    if (!isDlmsSession(session))
        return nullptr;
    auto run = std::make_unique<NewServiceTreeDocVisitor>(nullptr, &document, softwareId, treeExists, read, nullptr);
    run->useSessionInterface();
    run->setSessionId(document.getSessionIndex());
    run->setContinuousRun(continuous);
    NewServiceTreeDocVisitor* raw = run.get();
    run->setReconnector([&document, raw](int level) {
        NewServiceTreeSessionVisitor reconnect(&document, level, raw->getStatusDialog());
        return reconnect.visit() == ui::IDOK;
    });
    return run;
}

std::unique_ptr<ParametrisationVisitor> ServiceDocEnvironment::makeParametrisationRun(ServiceDeviceDoc& document,
                                                                                      int scope,
                                                                                      ParamSession* session, bool read,
                                                                                      int)
{
    // An IEC service tree runs its marked commands over the session's IEC
    // layer; there is no complete set over IEC.
    const int mode = document.getTreeMode();
    if (session && session->getSessionType() == ParamSession::KIND_IEC &&
        (mode == serviceTreeMode::IecTree || mode == serviceTreeMode::IecTreeCu))
        return ParametrisationVisitorFactory::create(scope == 2 ? ParametrisationVisitorFactory::kMarkedItems
                                                                : ParametrisationVisitorFactory::kCompleteSet,
                                                     session, read, false, false, false, CString(), nullptr);
    if (!isDlmsSession(session) || (scope != 1 && scope != 2))
        return nullptr;
    return std::make_unique<ServiceParameterRun>(document, scope, read);
}

bool ServiceDocEnvironment::builtTree(ParametrisationVisitor& run)
{
    ApplicationObject* application = run.getApplication();
    const DeviceDescription* description = application ? application->getDeviceDescription() : nullptr;
    return !run.hasError() && description && description->getObjectCount() > 0;
}

int ServiceDocEnvironment::runSessionConnector(ServiceDeviceDoc& document, int level, bool reconnect)
{
    MainApp* app = getMainApp();
    CSessionConnectorDlg dialog(false, document.getTreeMode(), &document, app ? app->getBaseMainFrame() : nullptr);
    dialog.setConfigurationParametrisation(DocumentShell::get().isConfigurationParameterisation());
    if (reconnect)
        dialog.setReconnectMode(-1);
    else
        dialog.setSessionAccessMode(level);
    return dialog.doModal();
}

std::unique_ptr<ParametrisationVisitor> ServiceDocEnvironment::makeBlockParametrisationRun(BlockParaDocument& document,
                                                                                          ParamSession* session)
{
    if (!isDlmsSession(session))
        return nullptr;
    return std::make_unique<BlockParaTreeVisitor>(nullptr, &document);
}

std::unique_ptr<BlockParaStepDialog> ServiceDocEnvironment::makeStepDialog(ControlBlockParam& run,
                                                                           DeviceDescription* tree,
                                                                           DeviceDescription* workingCopy,
                                                                           WORD accessLevelMask,
                                                                           BlockParaDocument& document)
{
    BlockParaStepDialogFactory factory;
    return factory.createStepDialog(run, tree, workingCopy, accessLevelMask, document);
}

NodeModel* ServiceDocEnvironment::getSelectedNode(ServiceDeviceDoc& document)
{
    MainApp* app = getMainApp();
    CMainFrame* frame = app ? app->getBaseMainFrame() : nullptr;
    CChildFrame* child = frame ? frame->getActiveChildFrame() : nullptr;
    ChildFramePanes* panes = child && child->getDocument() == &document ? child->getPanes() : nullptr;
    return panes ? panes->getSelectedModel() : nullptr;
}

// --- the session

ParamSession* ServiceDeviceDoc::getDocumentSession() const
{
    if (m_sessionName.IsEmpty())
        return nullptr;
    return ParamSessionHandler::getInstance()->getParamSession(m_sessionName, getSessionIndex());
}

bool ServiceDeviceDoc::isConnected() const
{
    ParamSession* session = getDocumentSession();
    return session && session->isConnected();
}

void ServiceDeviceDoc::forgetSessionName()
{
    m_sessionName.Empty();
    m_sessionIndex.reset();
}

void ServiceDeviceDoc::forgetSession(ParamSession* session)
{
    if (session)
        session->detach(this);
    forgetSessionName();
    // The status bar names no meter of a session given up, also while the
    // dialog that gave it up stays open.
    showConnectionState(true);
}

bool ServiceDeviceDoc::connect(bool newDocument, bool forceDialog)
{
    using namespace serviceTreeMode;
    bool result = false;
    ParamSession* session = nullptr;
    m_connectDeclined = false;
    showConnectionState(true, true);
    if (m_sessionName.IsEmpty() && !forceDialog && !newDocument && m_lineLost) {
        // Its end was told: a command meant for that line calls no centre
        // and tells it no second time.
        tellLineLost();
        m_connectDeclined = true;
        return false;
    }
    if (m_sessionName.IsEmpty() || forceDialog) {
        if (newDocument && m_treeMode != Compare && m_treeMode != CompareCu && m_treeMode != Connecting)
            setTreeMode(Connecting);
        int kind = m_treeMode;
        const bool hadSession = !m_sessionName.IsEmpty();
        m_lineLost = false;
        const bool chosen = ServiceDocEnvironment::get().runCommunicationCentre(*this, newDocument, kind);
        // The centre's Disconnect gave the session up: the document is
        // disconnected, whatever the user did next.
        if (hadSession && m_sessionName.IsEmpty())
            onDisconnected();
        if (!chosen) {
            m_connectDeclined = true;
            return false;
        }
        setTreeMode(kind);
        const int sessionKind = entry(m_treeMode).sessionKind;
        session = sessionKind != 0 ? ServiceDocEnvironment::get().getSession(sessionKind) : nullptr;
        bool handlerErrors = false;
        ParamSessionHandler* handler = ParamSessionHandler::getInstance();
        if (handler->hasError()) {
            MessageBoxA::showErrorHandlerReport(handler, MessageBoxA::ButtonsOk, 0, CString(), false);
            handler->resetError();
            handlerErrors = true;
        }
        if (!session) {
            if (!handlerErrors)
                tellNoSession(sessionKind);
            forgetSessionName();
            showConnectionState(false);
            return false;
        }
        if (session->hasError()) {
            m_sessionName = session->getSessionName();
            endFailedLine();
            // Looked up again: the window's loop ran while the call ended.
            if ((session = getDocumentSession()) != nullptr) {
                std::optional<ErrorHandlerInterface> lineEnd;
                MessageBoxA::showErrorHandlerReport(toldErrorsOf(session, lineEnd), MessageBoxA::ButtonsOk, 0,
                                                    CString(), false);
            }
            disconnect(true);
            return false;
        }
        session->attach(this, nullptr);
        m_sessionName = session->getSessionName();
        if (!m_sessionIndex.isSet() && session->getSessionId() != -1)
            m_sessionIndex.set(session->getSessionId());
        result = !handlerErrors;
        if (result && newDocument && session->getSessionType() == ParamSession::KIND_IEC)
            result = session->connectMeter();
    } else if ((session = getDocumentSession()) != nullptr) {
        if (session->hasError()) {
            showConnectionState(false);
            reportCommunicationErrors(session, true);
            disconnect(true);
            return false;
        }
        result = true;
    } else {
        const CString old = m_sessionName;
        forgetSessionName();
        if (old == ParamSession::kModemName)
            return connect(false, false);
        return false;
    }
    showConnectionState(isConnected());
    return result;
}

void ServiceDeviceDoc::noteLineLost(const CString& where)
{
    m_lineLost = true;
    m_lostLine = where;
}

void ServiceDeviceDoc::tellLineLost()
{
    CString told;
    if (m_lostLine.IsEmpty() || !ResourceMgmt::formatString(told, kLineLostText, {m_lostLine}))
        told = ResourceMgmt::loadStringOr(kLineLostNowhereText,
                                          "The line to the meter ended: nothing was read or written. Connect in the "
                                          "Communication Center calls the meter again.");
    if (isShownDocument())
        ServiceDocEnvironment::get().setStatusPane(CMainFrame::kPaneMessage, told);
}

void ServiceDeviceDoc::connectSessionToMeter()
{
    ParamSession* session = getDocumentSession();
    if (!session || session->hasError())
        return;
    if (session->getSessionType() == ParamSession::KIND_DLMS && !session->isConnected()) {
        MeterConnectRun run(*this);
        // An association reads nothing: the tree is as fresh as it was.
        const bool fresh = m_freshAssociationView;
        setSessionBusy(true);
        runVisitor(&run);
        setSessionBusy(false);
        m_freshAssociationView = fresh;
        if (run.isConnectCancelled()) {
            // Nothing is connected, and the line goes: as before the Connect.
            session->endCallWithoutConnection();
            disconnect(false);
            return;
        }
    }
    // The session takes the outcome (a failure is told from there).
    session->connectMeter();
}

void ServiceDeviceDoc::tellNoSession(int sessionKind)
{
    // Connect closed the centre but gave no session: why, in words.
    ParamSession* open = ParamSessionHandler::getInstance()->getParamSession(0);
    CString text;
    if (sessionKind == 0) {
        text = ResourceMgmt::loadStringOr(kNoTreeKindText, "No connection was made: no document type is chosen.");
    } else if (open) {
        if (!ResourceMgmt::formatString(text, kOtherConnectionText, {lineOf(*open)}))
            text = "No connection was made: the connection to " + lineOf(*open) +
                   " of another tree is still open. Disconnect it first.";
    } else {
        ErrorHandlerInterface errors(DeviceDocError::kCategory);
        errors.setError(kSessionError, SEVERITY_ERROR, nothingRanText(false));
        reportErrors(&errors, true);
        return;
    }
    MessageBoxA::showMessageBox(text, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
}

int ServiceDeviceDoc::disconnect(bool ask)
{
    if (onGuiThread([this, ask] { disconnect(ask); }))
        return 0;
    ServiceDocEnvironment& env = ServiceDocEnvironment::get();
    if (ParamSession* session = getDocumentSession()) {
        const bool modem = session->isModemSession();
        if (ask && m_treeMode != serviceTreeMode::ParamTree2 && m_treeMode != serviceTreeMode::ParamTree2Cu && modem
            && !session->hasError()) {
            const int result = env.disconnect(session, *this, true, 0);
            if (result >= 1 && result <= 3)
                onDisconnected();
        } else {
            // A call whose line ended goes with it, and so does one that no
            // other tree uses.
            const bool lastOnCall = modem && session->getRefCount() <= 1;
            const int result = session->isModemError() || (modem && session->isLineEnded()) || lastOnCall ? 3 : 1;
            if (session->hasError())
                session->resetError();
            m_sessionEventsEnabled = false;
            session->detach(this);
            env.disconnect(session, *this, false, result);
            onDisconnected();
            m_sessionEventsEnabled = true;
        }
        return 0;
    }
    ParamSessionHandler* handler = ParamSessionHandler::getInstance();
    if (handler->getSessionCount() == 0) {
        env.disconnect(nullptr, *this, false, 3);
        onDisconnected();
        return 0;
    }
    ParamSession* first = handler->getParamSession(0);
    if (ask && first && first->isModemSession() && !first->hasError()) {
        env.disconnect(first, *this, true, 0);
    } else {
        env.disconnect(nullptr, *this, false, 3);
        onDisconnected();
    }
    return 0;
}

void ServiceDeviceDoc::disconnect(int /*reason*/, int /*quiet*/)
{
    disconnect(true);
}

void ServiceDeviceDoc::disconnect(bool ask, bool /*keepSession*/)
{
    disconnect(ask);
}

void ServiceDeviceDoc::onDisconnected()
{
    forgetSessionName();
    m_freshSession = true;
    if (DeviceDescription* dd = getDeviceDescription(); dd && dd->hasFlagsOnAnyObject(MorivaPartFlags::L_STATE_CONFIRMED)) {
        dd->clearFlagsOnAllObjects(MorivaPartFlags::L_STATE_CONFIRMED, true);
        dd->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_UNCONFIRMED);
        refreshTree();
    }
    showConnectionState(true);
}

void ServiceDeviceDoc::disconnectFromDevice()
{
    disconnect(true);
    if (DeviceDescription* dd = getDeviceDescription(); dd && dd->hasFlagsOnAnyObject(MorivaPartFlags::L_STATE_CONFIRMED)) {
        dd->clearFlagsOnAllObjects(MorivaPartFlags::L_STATE_CONFIRMED, true);
        dd->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_UNCONFIRMED);
        refreshTree();
    }
}

bool ServiceDeviceDoc::connectAndLoadImpl()
{
    using namespace serviceTreeMode;
    if (!connect(true, false)) {
        closeDocument(this, false);
        return false;
    }
    bool keep = true;
    switch (m_treeMode) {
    case DlmsTree:
    case DlmsTreeCu:
    case Billing:
        showTreeKind();
        loadAssociationView();
        keep = getDeviceDescription() && getDeviceDescription()->getObjectCount() > 0;
        break;
    case IecTree:
    case IecTreeCu:
        loadIecTree();
        if (ParamSession* session = getDocumentSession(); session && session->hasError()) {
            reportCommunicationErrors(session, true);
            keep = false;
        }
        break;
    case ServiceTree:
    case ServiceTreeCu:
    case GsmInstall:
        loadServiceTree();
        keep = m_treeMode != Empty && m_treeMode != Connecting;
        break;
    case ParamTree:
    case ParamTreeCu:
    case Compare:
    case CompareCu: {
        showTreeKind();
        const int wanted = m_treeMode;
        if (wanted == Compare || wanted == CompareCu) {
            m_treeMode = wanted == Compare ? ParamTree : ParamTreeCu;
            loadServiceTree();
            // A standard meter's association view is no compare tree.
            if (m_treeMode == ParamTree || m_treeMode == ParamTreeCu)
                m_treeMode = wanted;
        } else {
            loadServiceTree();
        }
        applyCertificationMaskFile();
        keep = m_treeMode != Empty && m_treeMode != Connecting;
        break;
    }
    default:
        break;
    }
    if (!keep) {
        closeDocument(this, false);
        return false;
    }
    updateTitle();
    return true;
}

bool ServiceDeviceDoc::metAnotherMeter(const ErrorHandlerInterface& run)
{
    return holdsDocumentError(run, {DeviceDocError::TreeOfAnotherMeter});
}

bool ServiceDeviceDoc::tellTreeOfAnotherMeter(ErrorHandlerInterface& run)
{
    const int at = documentErrorAt(run, {DeviceDocError::TreeOfAnotherMeter});
    if (at < 0)
        return false;
    m_metAnotherMeter = true;
    CString text = run.getErrorTextAt(static_cast<WORD>(at));
    if (const CString detail = run.getDetailTextAt(static_cast<WORD>(at)); !detail.IsEmpty())
        text += "\n" + detail;
    run.resetError();
    // The box meets the window showing the line as it stands, open, by
    // whichever road the run came (a Load, the centre's Connect).
    showWindowsLine();
    text += "\n\n" + ResourceMgmt::loadStringOr(kNewTreeOfMeterText,
                                                "Make a new tree of the meter connected, in a window of its own? No "
                                                "lets the connection go, and this tree stays as it is.");
    const int answer = MessageBoxA::showMessageBox(text, MessageBoxA::ButtonsYesNo, MessageBoxA::IconExclamation, 0);
    ParamSession* session = getDocumentSession();
    if (answer == MessageBoxA::AnswerYes && session)
        openTreeOfMeter(*session);
    else if (session)
        disconnect(true);
    return true;
}

void ServiceDeviceDoc::openTreeOfMeter(ParamSession& session)
{
    ServiceDeviceDoc* other = ServiceDocEnvironment::get().newDocument();
    if (!other) {
        disconnect(true);
        return;
    }
    const CString name = m_sessionName;
    const int index = getSessionIndex();
    forgetSession(&session);
    session.attach(other, nullptr);
    // The line it takes over keeps what it was made with, in its centre.
    if (m_connectionSettings)
        other->setConnectionSettings(m_connectionSettings->copy().release());
    other->m_sessionName = name;
    if (index != -1)
        other->m_sessionIndex.set(index);
    other->setTreeMode(m_treeMode);
    other->showTreeKind();
    other->loadAssociationView();
    DeviceDescription* built = other->getDeviceDescription();
    if (!built || built->getObjectCount() == 0) {
        closeDocument(other, false);
        return;
    }
    other->updateTitle();
}

int ServiceDeviceDoc::runVisitor(ParametrisationVisitor* run)
{
    m_currentVisitor = run;
    const int result = applyVisitor(run);
    m_currentVisitor = nullptr;
    // The run may have lost and called the meter again meanwhile, with its
    // news held: the state as it is now.
    showConnectionState(true);
    return result;
}

void ServiceDeviceDoc::afterRunErrors(ParametrisationVisitor* run, bool showAlways)
{
    ParamSession* session = getDocumentSession();
    const bool errors = run && run->hasError();
    // A Cancel of the association leaves nothing to tell.
    if (run && (session || errors || showAlways) && !run->isConnectCancelled())
        reportCommunicationErrors(run, false);
    // A run that only warns leaves the line as it stands.
    bool failed = false;
    for (WORD i = 0; errors && i < run->getErrorCount(); ++i)
        if (const RealError* error = run->getErrorAt(i); error && error->getSeverity() == SEVERITY_ERROR)
            failed = true;
    if (failed)
        disconnect(true);
    if (errors)
        run->resetError();
    if (!m_useSessions)
        disconnect(true);
}

void ServiceDeviceDoc::loadAssociationView()
{
    SaveCursor wait;
    m_freshAssociationView = false;
    std::unique_ptr<DD_ObjectsFilter> filter;
    if (!getDeviceDescription() || !getRootViewModel()) {
        m_freshAssociationView = true;
        filter = AssociationViewRun::chooseObjectsFilter(m_treeMode);
        // The billing values are the objects their filter names: without
        // it (the user was told which file) nothing is asked of the meter,
        // and the session the centre gave is let go.
        if (!filter && m_treeMode == serviceTreeMode::Billing) {
            setTreeMode(serviceTreeMode::Empty);
            if (getDocumentSession())
                disconnect(false);
            return;
        }
    }
    const bool builtFromScratch = m_freshAssociationView;
    ParamSession* session = getDocumentSession();
    if (!session && connect(false, false))
        session = getDocumentSession();
    if (!session)
        return;
    std::unique_ptr<ParametrisationVisitor> run = ServiceDocEnvironment::get().makeAssociationViewRun(*this, session);
    if (auto* view = dynamic_cast<AssociationViewRun*>(run.get())) {
        view->setObjectsFilter(std::move(filter));
        view->setMakerView(AssociationViewRun::makerViewChosen());
    }
    int result = kSessionError;
    if (run) {
        setSessionBusy(true);
        result = runVisitor(run.get());
        setSessionBusy(false);
    }
    // A failed read leaves a tree that stands as it was, of its kind.
    if (result == 0)
        setModifiedFlag(true);
    else if (!getDeviceDescription() || !getRootViewModel())
        setTreeMode(serviceTreeMode::Empty);
    showTreeKind();
    m_freshSession = false;
    // The run itself is no read since the view arrived (applyVisitor).
    m_freshAssociationView = builtFromScratch || (run && !run->hasError());
    refreshTree();
    afterRunErrors(run.get(), false);
    // The user's cancel gave up the exchange under way and with it the line:
    // the session stays, without a report of what the cancel cut off, and
    // opens its line again for the next command; the tree keeps what was
    // read and says so.
    if (run && run->isCancelled() && !run->hasError())
        if (ParamSession* session = getDocumentSession())
            session->reset();
    createServiceObserver();
}

CString ServiceDeviceDoc::iecTreeModelPath()
{
    const CString model = CAppRegistry().readString("ZuraViv", "IECTree", "IEC1107");
    return modelFile::modelFilePath(model, modelFile::kLogicalKeyPrefix, LogicalModel::kExtension);
}

bool ServiceDeviceDoc::isIecTreeModelInstalled()
{
    const CString path = iecTreeModelPath();
    std::error_code missing;
    return !path.IsEmpty() && std::filesystem::is_regular_file(platform::toFileSystemPath(path), missing);
}

void ServiceDeviceDoc::loadIecTree()
{
    SaveCursor wait;
    const CString model = CAppRegistry().readString("ZuraViv", "IECTree", "IEC1107");
    if (!isIecTreeModelInstalled()) {
        const CString path = iecTreeModelPath();
        // No such model is shipped: the user learns which file was looked for.
        CString text;
        if (!ResourceMgmt::loadString(text, 2712) || text.IsEmpty())
            text = "Fatal error:\nLogical model not found. Please check installation.";
        MessageBoxA::showMessageBox(text + "\n" + (path.IsEmpty() ? model : path), MessageBoxA::ButtonsOk,
                                    MessageBoxA::IconStop, 0);
        if (!getDeviceDescription())
            setTreeMode(serviceTreeMode::Empty);
        return;
    }
    auto description = std::make_unique<DeviceDescription>();
    if (description->createFromLogicalModel(model, false)) {
        CString name;
        if (!ResourceMgmt::loadString(name, 15618) || name.IsEmpty())
            name = "IEC Tree";
        description->setName(name);
        m_application.setDeviceDescription(description.release(), false);
        m_application.createMeterTree(false);
        refreshTree();
        showTreeKind();
        createServiceObserver();
    } else {
        if (description->hasError())
            MessageBoxA::showErrorHandlerReport(description.get(), MessageBoxA::ButtonsOk, 0, CString(), false);
        // A document that has its tree keeps it, with its kind.
        if (!getDeviceDescription())
            setTreeMode(serviceTreeMode::Empty);
    }
}

void ServiceDeviceDoc::loadServiceTree()
{
    using namespace serviceTreeMode;
    SaveCursor wait;
    ParamSession* session = getDocumentSession();
    if (!session && connect(false, false))
        session = getDocumentSession();
    std::unique_ptr<ParametrisationVisitor> run;
    if (session) {
        run = ServiceDocEnvironment::get().makeServiceTreeRun(*this, session, CString(), false, true, false);
        if (run) {
            // The build replaces the tree. Its models and the observer of
            // its parts are the GUI thread's: they go here, not on the
            // worker that takes the parts.
            dropTree();
            setSessionBusy(true);
            runVisitor(run.get());
            setSessionBusy(false);
            // The run may have let the session go (a tree of another
            // configuration than the meter's).
            session = getDocumentSession();
            if (session && readAsStandardMeter(*run, *session))
                return;
        }
        if (run && ServiceDocEnvironment::get().builtTree(*run)) {
            setModifiedFlag(m_treeMode != GsmInstall);
            if (DeviceDescription* dd = getDeviceDescription())
                dd->checkRules();
            createServiceObserver();
        } else {
            setTreeMode(Empty);
        }
        if (getDeviceDescription() && getRootViewModel()) {
            getRootViewModel()->releaseNotifications();
            refreshTree();
        }
        afterRunErrors(run.get(), false);
        if ((m_treeMode == ParamTree2 || m_treeMode == ParamTree2Cu) && getDocumentSession())
            disconnect(false);
    } else if (!getDeviceDescription() || !getRootViewModel()) {
        setTreeMode(Empty);
    }
    showTreeKind();
}

bool ServiceDeviceDoc::readAsStandardMeter(ParametrisationVisitor& run, ParamSession& session)
{
    using namespace serviceTreeMode;
    // The identification failed alone: the association stands.
    const bool unidentified = run.getErrorCount() == 1 && run.getErrorCode() == DeviceDocError::SoftwareIdNotFound &&
                              run.getErrorCategoryAt(0) == DeviceDocError::kCategory;
    DLMS_Interface* layer = session.getDLMSInterface();
    if (!unidentified || !layer || layer->hasError() || session.hasError() || getDeviceDescription())
        return false;
    run.resetError();
    layer->traceLine(2, "No software identification of the maker: read as a standard meter, its association view");
    const CString asked = titleText(m_treeMode, false);
    setTreeMode(CSessionConnectorDlg::isCommunicationUnitKind(m_treeMode) ? DlmsTreeCu : DlmsTree);
    loadAssociationView();
    // The user asked for another kind: told why this one shows, over it.
    CString why;
    if (!ResourceMgmt::formatString(why, kStandardMeterText, {asked}))
        why = "The meter gives no software identification of its maker: it is read as a standard meter, whose " +
              asked + " the program cannot build. The tree shows the meter's association view instead, the objects "
              "the meter lists.";
    MessageBoxA::showMessageBox(why, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
    return true;
}

int ServiceDeviceDoc::sendToDevice(int scope, bool read, NodeModel* node, ComSpec* job)
{
    using namespace serviceTreeMode;
    RootViewModel* root = getRootViewModel();
    if (root)
        root->holdNotifications();
    m_currentVisitor = nullptr;
    if (scope != 1)
        node = nullptr;
    if (node)
        node->setTransferState(3);
    int result = kSessionError;
    m_metAnotherMeter = false;
    ParamSession* session = getDocumentSession();
    // Where the meter was, while its line stands: the line that ends under
    // the run is the one a next command finds lost.
    const ParamSession::LineState openLine = ParamSession::lineStateOf(session);
    bool declined = false;
    if (!session && connect(false, false))
        session = getDocumentSession();
    else if (!session)
        declined = m_connectDeclined;
    std::unique_ptr<ParametrisationVisitor> run;
    // A node's run is a run of marked items whose marks are the node's.
    std::optional<NodeMarks> nodeMarks;
    if (node)
        nodeMarks.emplace(getDeviceDescription(), node);
    const auto restoreMarks = [&] {
        if (nodeMarks)
            nodeMarks->restore(getDeviceDescription());
    };
    const int runScope = node ? 2 : scope;
    const bool blockRun = session && !read && (m_treeMode == ParamTree2 || m_treeMode == ParamTree2Cu);
    if (blockRun) {
        result = runBlockParametrisation();
    } else if (session) {
        ServiceDocEnvironment& env = ServiceDocEnvironment::get();
        if (m_treeMode >= ServiceTree && m_treeMode <= ParamTree2Cu)
        {
            run = env.makeServiceTreeRun(*this, session, m_softwareId, true, read, false);
            if (auto* treeRun = dynamic_cast<NewServiceTreeDocVisitor*>(run.get()); treeRun && job)
                treeRun->setComSpec(job);
        } else {
            run = env.makeParametrisationRun(*this, runScope, session, read, m_treeMode == DlmsTree ? 1 : 0);
            // The user sends a node for what was changed in it.
            if (auto* parameterRun = dynamic_cast<ServiceParameterRun*>(run.get()); parameterRun && node)
                parameterRun->setChangedValuesOnly(true);
        }
    }
    if (blockRun) {
        // The block run reported its own errors.
    } else if (run) {
        setSessionBusy(true);
        result = runVisitor(run.get());
        SaveCursor wait;
        if ((read && result == 0) || m_treeMode == IecTree)
            setModifiedFlag(true);
        restoreMarks();
        if (NodeModel* ran = nodeMarks ? nodeMarks->getNode() : nullptr)
            ran->setTransferState(4);
        const bool otherMeter = metAnotherMeter(*run);
        // A maker's tree refused a meter of another firmware or configuration.
        m_metAnotherMeter = holdsDocumentError(
            *run, {DeviceDocError::FirmwareVersionMismatch, DeviceDocError::TreeConfigurationMismatch});
        if (!otherMeter && (getDocumentSession() || result != 0) && !run->isConnectCancelled())
            reportCommunicationErrors(run.get(), false);
        setSessionBusy(false);
        if (otherMeter)
            tellTreeOfAnotherMeter(*run);
        else
            disconnectAfterSend();
        if (openLine.open && result != 0 && !getDocumentSession() && !run->isCancelled() && !otherMeter)
            noteLineLost(openLine.where);
    } else if (!declined) {
        // Nothing ran: no session or no run of this kind. A read that did
        // nothing is no success; the user's Cancel of the centre, or a line
        // whose end was told, is nothing more to tell.
        ErrorHandlerInterface errors(DeviceDocError::kCategory);
        errors.setError(kSessionError, SEVERITY_ERROR, nothingRanText(session != nullptr));
        reportErrors(&errors, true);
        if (!m_useSessions && getDocumentSession())
            disconnect(true);
    }
    restoreMarks();
    SaveCursor wait;
    if (root) {
        root->releaseNotifications();
        refreshTree();
    }
    return result;
}

void ServiceDeviceDoc::transferSelectedNode(bool read)
{
    NodeModel* node = ServiceDocEnvironment::get().getSelectedNode(*this);
    if (!node)
        return;
    if (!read) {
        sendToDevice(1, false, node);
        return;
    }
    // The run may rebuild the tree and its models.
    const bool generic = holdsGenericAttributes(node);
    const SubjectWatch<NodeModel> watch(node);
    sendToDevice(1, true, node);
    if (generic && watch.get())
        watch.get()->notify();
}

void ServiceDeviceDoc::disconnectAfterSend()
{
    if (ParamSession* session = getDocumentSession(); session && session->hasError())
        disconnect(true);
    if (!m_useSessions)
        disconnect(true);
}

void ServiceDeviceDoc::dropTree()
{
    m_serviceObserver.reset();
    m_application.setDeviceDescription(nullptr, false);
}

void ServiceDeviceDoc::loadMarkedItems()
{
    using namespace serviceTreeMode;
    if (m_treeMode == ParamTree2) {
        // The active frame's tree first moves its selection on to the next
        // item; then the tree is built anew from the meter, as a
        // parametrisation tree of the meter's software.
        if (getRootViewModel())
            if (auto* frame = dynamic_cast<TreeFrameHooks*>(NonModalDialogManager::getInstance()->getActiveFrame()))
                frame->findText("");
        dropTree();
        setTreeMode(ParamTree);
        loadServiceTree();
        refreshTree();
        return;
    }
    if (m_treeMode != GsmInstall) {
        sendToDevice(2, true, nullptr);
        return;
    }
    // The installation tree is read as it stands; reading it is no edit.
    RootViewModel* root = getRootViewModel();
    if (root)
        root->holdNotifications();
    std::unique_ptr<ParametrisationVisitor> run;
    if (connect(false, false))
        if (ParamSession* session = getDocumentSession())
            run = ServiceDocEnvironment::get().makeServiceTreeRun(*this, session, m_softwareId, true, true, false);
    if (run) {
        const int result = applyVisitor(run.get());
        if (getDocumentSession() || result != 0)
            reportCommunicationErrors(run.get(), false);
        disconnectAfterSend();
    }
    if (root) {
        root->releaseNotifications();
        refreshTree();
    }
}

int ServiceDeviceDoc::runBlockParametrisation()
{
    SaveCursor wait;
    ServiceDocEnvironment& env = ServiceDocEnvironment::get();
    DeviceDescription* tree = getDeviceDescription();
    DeviceDescription* workingCopy = tree ? m_application.makeWorkingCopy() : nullptr;
    if (!tree || !workingCopy) {
        ErrorHandlerInterface errors(DeviceDocError::kCategory);
        errors.setError(DeviceDocError::ConvertersFailed);
        reportErrors(&errors, true);
        return DeviceDocError::ConvertersFailed;
    }
    ControlBlockParam& block = m_blockParam;
    block.setStep(1);
    block.setConfirmed(true);
    block.setDisconnectRequested(false);
    setSessionBusy(true);
    // A session error during the run is the run's to report, not the session's.
    auto markSession = [this](bool on) {
        if (ParamSession* session = getDocumentSession())
            session->setBlockParametrisationMark(on);
    };
    markSession(true);
    std::unique_ptr<ParametrisationVisitor> run = env.makeBlockParametrisationRun(*m_blockDocument, getDocumentSession());
    // A run's failure: its result, else the error it holds.
    auto failureOf = [](ParametrisationVisitor* visitor, int result) {
        if (result == 0 && visitor && visitor->hasError())
            result = static_cast<int>(visitor->getErrorCode());
        return result;
    };
    int result = run ? failureOf(run.get(), runVisitor(run.get())) : static_cast<int>(kSessionError);
    int firstFailure = result;
    // The user's Cancel of the centre that was to open the line again.
    bool declined = false;
    auto* meterRun = dynamic_cast<MeterFieldParamVisitor*>(run.get());
    const WORD accessLevels = meterRun ? meterRun->getAccessLevelMask() : 0;
    int lastRunStep = 1;
    if (result != 0)
        block.setStep(0);
    while (block.getStep() != 0) {
        const int step = block.getStep();
        std::unique_ptr<BlockParaStepDialog> dialog =
            env.makeStepDialog(block, tree, workingCopy, accessLevels, *m_blockDocument);
        if (dialog) {
            dialog->doModal();
            dialog.reset();
        } else if (step == lastRunStep) {
            // Nothing would move the run on from here.
            block.setStep(0);
            block.setDisconnectRequested(true);
        }
        if (block.getStep() != 0 && block.isConfirmed()) {
            if (ParamSession* session = getDocumentSession(); session && session->hasError()) {
                session->setBlockParametrisationMark(false);
                disconnect(false);
            }
            bool ran = false;
            lastRunStep = block.getStep();
            // The engine owns the run object while it works.
            assert(BParaBaseDialog::openCount() == 0);
            if (getDocumentSession() && run) {
                result = failureOf(run.get(), runVisitor(run.get()));
                ran = true;
            } else {
                // The session went: it is opened again, with the dialog.
                run.reset();
                const bool connected = connect(false, true);
                declined = !connected && m_connectDeclined;
                if (connected && getDocumentSession()) {
                    markSession(true);
                    run = env.makeBlockParametrisationRun(*m_blockDocument, getDocumentSession());
                    if (run) {
                        result = failureOf(run.get(), runVisitor(run.get()));
                        ran = true;
                    }
                }
            }
            if (!ran || result != 0) {
                if (firstFailure == 0)
                    firstFailure = ran ? result : static_cast<int>(kSessionError);
                block.setStep(0);
                block.setDisconnectRequested(true);
            }
        }
        if (block.isDisconnectRequested()) {
            if (ParamSession* session = getDocumentSession())
                session->disconnectMeter();
            block.setDisconnectRequested(false);
        }
    }
    markSession(false);
    const bool connected = getDocumentSession() != nullptr;
    if (connected)
        disconnect(true);
    block.resetSelections();
    if (run) {
        reportCommunicationErrors(run.get(), false);
    } else if (!declined || firstFailure != static_cast<int>(kSessionError)) {
        ErrorHandlerInterface errors(DeviceDocError::kCategory);
        if (firstFailure != 0 && firstFailure != static_cast<int>(kSessionError))
            errors.setError(static_cast<DWORD>(firstFailure));
        else
            errors.setError(kSessionError, SEVERITY_ERROR, nothingRanText(connected));
        reportErrors(&errors, true);
    }
    setSessionBusy(false);
    if (ParamSession* session = getDocumentSession(); session && session->hasError())
        disconnect(false);
    return firstFailure;
}

int ServiceDeviceDoc::runSessionConnector(int level, bool reconnect)
{
    const int result = ServiceDocEnvironment::get().runSessionConnector(*this, level, reconnect);
    showConnectionState(true);
    return result;
}

bool ServiceDeviceDoc::executeCommunication(ComSpec& job)
{
    const bool read = job.isLoad() != 0;
    showConnectionState(true, true);
    if (job.isContinuous() != 0) {
        ContinuousComDlg dialog(read, this, DocumentShell::get().getMainWindow());
        dialog.doModal();
        DeviceDescription* dd = getDeviceDescription();
        return !dd || !dd->hasError();
    }
    // Complete is what is not restricted to parts.
    const bool complete = job.isPartsOnly() == 0;
    sendToDevice(complete ? 1 : 2, read, nullptr, &job);
    // A continuous job does not go on with another meter than the tree's.
    if (m_metAnotherMeter)
        return false;
    DeviceDescription* dd = getDeviceDescription();
    return !dd || !dd->hasError();
}

void ServiceDeviceDoc::updateDeviceDescription()
{
    if (DeviceDescription* dd = getDeviceDescription())
        dd->refreshHelper();
}

int ServiceDeviceDoc::reportCommunicationErrors(ErrorHandlerInterface* errors, bool clear)
{
    if (!errors || !errors->hasError())
        return 0;
    const RealError* innermost = errors->getErrorAt(0xFFFF);
    if (innermost && innermost->getCode() == 1 && !getDocumentSession()) {
        // A cancelled run is not reported.
        if (clear)
            errors->resetError();
        return 0;
    }
    // The session's own notification of the failure comes while the box is
    // up; the box tells it already.
    const bool wasReporting = std::exchange(m_reportingRunErrors, true);
    const bool ofSession = errors == getDocumentSession();
    const std::shared_ptr<bool> alive = m_alive;
    endFailedLine();
    // The window's loop ran while the call ended: the report goes on for a
    // document that still stands, with its session as it is now.
    if (!*alive)
        return 0;
    if (ofSession)
        errors = getDocumentSession();
    if (!isDocumentOpen() || !errors) {
        m_reportingRunErrors = wasReporting;
        return 0;
    }
    std::optional<ErrorHandlerInterface> lineEnd;
    ErrorHandlerInterface* told = toldErrorsOf(errors, lineEnd);
    if (clear && told != errors)
        errors->resetError();
    if (told && told->hasError())
        m_toldWhileBusy = true;
    const int answer = DeviceDoc::reportErrors(told, clear);
    m_reportingRunErrors = wasReporting;
    return answer;
}

void ServiceDeviceDoc::setSessionBusy(bool busy)
{
    m_sessionBusy = busy;
    if (busy) {
        m_failedWhileBusy = m_toldWhileBusy = false;
        return;
    }
    // The line's end met under a run that told nothing of it, as a Load of a
    // line whose check met the end first: told now, once.
    if (std::exchange(m_failedWhileBusy, false) && !m_toldWhileBusy)
        tellSessionFailure();
}

ErrorHandlerInterface* ServiceDeviceDoc::toldErrorsOf(ErrorHandlerInterface* errors,
                                                      std::optional<ErrorHandlerInterface>& lineEnd)
{
    ParamSession* session = getDocumentSession();
    return session ? session->toldErrorsOf(errors, lineEnd) : errors;
}

// --- notifications of the session and the handler

void ServiceDeviceDoc::updateWithHint(AdvSubject* source, const Hint*)
{
    if (!m_sessionEventsEnabled)
        return;
    if (auto* session = dynamic_cast<ParamSession*>(source); session && session->hasError()) {
        if (!m_reportingRunErrors)
            tellSessionFailure();
        // Under a run the tell waits for the run's end (setSessionBusy).
        if (!m_sessionBusy)
            return;
    }
    if (getActiveDeviceDoc() == this || m_currentVisitor)
        showConnectionState(true);
    if (!((m_treeMode == serviceTreeMode::ServiceTree || m_treeMode == serviceTreeMode::ServiceTreeCu)
          && !getDocumentSession()))
        clearSessionMarks();
}

void ServiceDeviceDoc::tellSessionFailure()
{
    // Not inside the session's news: its other observers (the centre, the
    // window) are told after the document, and the box waits for the user.
    auto tell = [this, alive = m_alive] {
        ParamSession* session = getDocumentSession();
        if (!isDocumentOpen() || !session || m_reportingRunErrors || !session->hasError())
            return;
        if (m_sessionBusy) {
            m_failedWhileBusy = true;
            return;
        }
        // Where the meter was: the next command that finds no line says so.
        const CString where = session->getLineText();
        reportCommunicationErrors(session, true);
        if (*alive && isDocumentOpen()) {
            disconnect(true);
            noteLineLost(where);
        }
    };
    if (!ui::GuiThread::post([alive = m_alive, tell] {
            if (*alive)
                tell();
        }))
        tell();
}

void ServiceDeviceDoc::endFailedLine()
{
    CSessionDisConnectorDlg::endFailedCall(getDocumentSession());
    showWindowsLine();
}

void ServiceDeviceDoc::showWindowsLine()
{
    showConnectionState(true);
    // The tool bar follows the line at idle time, which no modal window
    // gives: the box's own, or the centre's under it.
    if (isShownDocument())
        if (MainApp* app = getMainApp())
            if (CMainFrame* frame = app->getBaseMainFrame(); frame && frame->hasWindow())
                frame->updateToolBar();
}

// While a run owns the tree on the session worker, the session's news is
// held for the tree until the run has ended (applyVisitor).
void ServiceDeviceDoc::clearSessionMarks()
{
    if (modelRunHold::isRunActive()) {
        m_sessionMarksPending = true;
        return;
    }
    m_sessionMarksPending = false;
    if (DeviceDescription* dd = getDeviceDescription()) {
        dd->clearFlagsOnAllObjects(MorivaPartFlags::L_STATES, true);
        if (RootViewModel* root = getRootViewModel())
            root->notifyTree();
    }
}

int ServiceDeviceDoc::applyVisitor(AppVisitor* visitor)
{
    // Whatever a run with the meter read (or wrote) since the association
    // view arrived is worth Remove Values' question.
    if (dynamic_cast<ParametrisationVisitor*>(visitor))
        m_freshAssociationView = false;
    const int result = DeviceDoc::applyVisitor(visitor);
    if (m_sessionMarksPending)
        clearSessionMarks();
    return result;
}

void ServiceDeviceDoc::subjectGone(AdvSubject* subject)
{
    if (auto* session = dynamic_cast<ParamSession*>(subject); session && session->getRefCount() == 0) {
        forgetSessionName();
        disconnect(true);
    } else if (!m_sessionName.IsEmpty() && !getDocumentSession()) {
        // The document's session went on its way out (no more a session
        // here), given up for every tree by another: the document is
        // disconnected, and shows it.
        onDisconnected();
    }
    AdvObserver::subjectGone(subject);
}
