#include "app/documents/ParametrisationVisitor.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/Hint.h"
#include "base/InterThreadNotifyPost.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "platform/AtomicFile.h"
#include "platform/FileMode.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "ui/Application.h"
#include "ui/GuiThread.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "base/ResourceMgmt.h"
#include "base/RunProgress.h"

namespace {

// The layers whose status hints the status dialog shows, top first.
const char* const kStatusLayers[] = {"DLMSCat", "HDLCCat", "WrapperCat", "IEC1107PlusCat"};

// The run's end hint of the worker.
constexpr int kEndHintId = 0;

// The wait for an association: what it waits for, and the seconds so far.
constexpr UINT kConnectingText = 6025;
constexpr UINT kWaitingForMeterText = 30620; // "Waiting for the meter at %s"
constexpr UINT kWaitedText = 30621;          // "Waited %lld s so far. Cancel gives it up."
// How often the wait's bar moves, and its steps from empty to full.
constexpr DWORD kWaitTickMs = 250;
constexpr int kWaitBarRange = 1000;

} // namespace

// The progress of an association while the worker waits in the layer: the
// seconds counted and the bar moved from a thread of its own, Cancel live.
// Everything it shows is queued to the GUI thread by the progress itself.
class ParametrisationVisitor::ConnectWait {
public:
    ConnectWait(ParametrisationVisitor& run, const CString& line, DWORD timeoutMs) : m_run(run), m_timeoutMs(timeoutMs)
    {
        m_head = ResourceMgmt::loadStringOr(kConnectingText, "Connecting Device...");
        CString waiting;
        if (!line.IsEmpty() && ResourceMgmt::formatString(waiting, kWaitingForMeterText, {line}) &&
            !waiting.IsEmpty())
            m_head += "\n" + waiting;
        // Cancel first: the wait is never shown with Cancel greyed.
        m_run.enableCancel(true);
        // The bar is full when the line's own time-out gives the wait up.
        if (RunProgress* progress = m_timeoutMs > 0 ? m_run.getStatusDialog() : nullptr) {
            progress->setProgressRange(0, kWaitBarRange, 1, false);
            progress->setProgressPos(0);
        }
        show(0);
        m_ticker.start([this] { tick(); }, "ConnectWait");
    }
    ~ConnectWait()
    {
        m_done.set();
        m_ticker.wait();
        m_run.enableCancel(false);
    }
    ConnectWait(const ConnectWait&) = delete;
    ConnectWait& operator=(const ConnectWait&) = delete;

private:
    void show(long long seconds)
    {
        CString waited;
        if (!ResourceMgmt::formatString(waited, kWaitedText, {seconds}) || waited.IsEmpty())
            waited.Format("Waited %lld s so far.", seconds);
        m_run.showStatusText(m_head + "\n" + waited);
    }
    void tick()
    {
        const std::uint64_t begin = platform::monotonicMs();
        long long shown = 0;
        while (m_done.wait(kWaitTickMs) == WAIT_TIMEOUT) {
            const std::uint64_t waited = platform::monotonicMs() - begin;
            if (RunProgress* progress = m_run.getStatusDialog()) {
                if (m_timeoutMs > 0)
                    progress->setProgressPos(
                        static_cast<int>(std::min<std::uint64_t>(kWaitBarRange, waited * kWaitBarRange / m_timeoutMs)));
                else
                    progress->stepIt();
            }
            const auto seconds = static_cast<long long>(waited / 1000);
            if (seconds != shown)
                show(shown = seconds);
        }
    }

    ParametrisationVisitor& m_run;
    const DWORD m_timeoutMs;
    CString m_head;
    platform::Event m_done{true, false};
    platform::Thread m_ticker;
};

ParametrisationVisitor::ParametrisationVisitor(DLMS_Interface* borrowed)
    : ErrorHandlerInterface(DeviceDocError::kCategory)
{
    // The GUI adds its time-out error while a stuck worker may still report.
    guardErrorState();
    setDLMSInterface(borrowed);
}

void ParametrisationVisitor::useSessionInterface()
{
    m_borrowedInterface = nullptr;
    m_ownInterface.reset();
    m_borrowsInterface = true;
}

ParametrisationVisitor::~ParametrisationVisitor()
{
    m_runStop.set();
    if (m_ownsStatusDialog && m_statusDialog != nullptr)
        m_statusDialog->close();
    m_statusDialog = nullptr;
}

void ParametrisationVisitor::setDLMSInterface(DLMS_Interface* borrowed)
{
    if (borrowed == nullptr)
        return;
    m_ownInterface.reset();
    m_borrowedInterface = borrowed;
    m_borrowsInterface = true;
}

ParamSession* ParametrisationVisitor::findSession() const
{
    if (m_borrowedInterface != nullptr)
        return nullptr;
    ParamSessionHandler* handler = ParamSessionHandler::getInstance();
    if (handler == nullptr)
        return nullptr;
    return m_sessionId == -1 ? handler->getParamSession(0) : handler->findParamSessionById(m_sessionId);
}

DLMS_Interface* ParametrisationVisitor::getRunInterface() const
{
    if (m_borrowedInterface != nullptr)
        return m_borrowedInterface;
    if (m_borrowsInterface) {
        ParamSession* session = findSession();
        return session != nullptr ? session->getDLMSInterface() : nullptr;
    }
    return m_ownInterface.get();
}

void ParametrisationVisitor::resetError()
{
    ErrorHandlerInterface::resetError();
    DLMS_Interface* layer = getRunInterface();
    if (layer != nullptr && layer->hasError())
        layer->reset();
}

bool ParametrisationVisitor::setUpCommunication()
{
    if (!m_borrowsInterface && !m_ownInterface)
        m_ownInterface = std::make_unique<DLMS_Interface>(true, true, nullptr);
    DLMS_Interface* layer = getRunInterface();
    if (m_borrowsInterface && m_borrowedInterface == nullptr && findSession() == nullptr) {
        // A run that cannot reach a meter is a failure, not an empty success.
        addError(DeviceDocError::SessionError);
        return false;
    }
    if (layer == nullptr) {
        addError(DeviceDocError::SessionError);
        return false;
    }
    if (layer->hasError()) {
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
        return false;
    }
    takeStatusDialog();
    attachDialogToLayers(true);
    return true;
}

void ParametrisationVisitor::takeStatusDialog()
{
    if (m_statusDialog == nullptr) {
        bool opened = false;
        m_statusDialog = openRunProgress(opened);
        m_ownsStatusDialog = opened;
    }
    if (m_statusDialog != nullptr)
        m_statusDialog->enableCancel(false);
}

void ParametrisationVisitor::attachDialogToLayers(bool attach)
{
    DLMS_Interface* layer = getRunInterface();
    for (const char* category : kStatusLayers) {
        if (attach)
            attachObserver(category, layer, m_statusDialog);
        else
            detachObserver(category, layer, m_statusDialog);
    }
}

void ParametrisationVisitor::attachObserver(const CString& category, InterfaceBase* layer, AdvObserver* observer)
{
    if (layer == nullptr || observer == nullptr)
        return;
    if (InterfaceBase* found = layer->getInterface(category))
        found->attachSettingsObserver(observer, InterThreadNotifyPost::getInstance());
}

void ParametrisationVisitor::detachObserver(const CString& category, InterfaceBase* layer, AdvObserver* observer)
{
    if (layer == nullptr || observer == nullptr)
        return;
    if (InterfaceBase* found = layer->getInterface(category))
        found->detachSettingsObserver(observer);
}

std::unique_ptr<GeneralCommThread> ParametrisationVisitor::makeCommThread()
{
    return std::make_unique<GeneralCommThread>(this, m_statusDialog);
}

int ParametrisationVisitor::visit(ApplicationObject* application, ApplicationInfo* /*info*/)
{
    m_application = application;
    m_cancelled.store(false);
    m_connectCancelled.store(false);
    m_workerTimedOut.store(false);
    m_runStop.reset();
    m_wakeGui.reset();
    resetError();
    if (!setUpCommunication())
        return static_cast<int>(getErrorCode());

    ParamSessionHandler* handler = m_borrowedInterface == nullptr ? ParamSessionHandler::getInstance() : nullptr;
    ParamSession* session = findSession();
    if (handler != nullptr && session != nullptr)
        handler->holdForRun(session);
    // Where the meter is, for the wait of an association.
    m_meterLine = session != nullptr ? session->getLineText() : CString();

    if (m_statusDialog != nullptr)
        m_statusDialog->showDialog(true);
    // The worker owns the tree now: what its parts tell the tree's models
    // waits for the end of the run.
    const bool holdsModels = !modelRunHold::isRunActive();
    if (holdsModels)
        modelRunHold::beginRun();
    // The window's loop runs while the worker does: no command meanwhile,
    // with or without the progress shown.
    const ui::Application::InputHold hold;
    std::unique_ptr<GeneralCommThread> worker = makeCommThread();
    worker->start();
    platform::Event& finished = worker->finishedEvent();
    // The GUI thread's loop runs on while it waits, ended by the worker's
    // end or by Cancel: without Cancel the run takes as long as the meter
    // does (the layers' own time-outs end a dead exchange); after Cancel the
    // GUI waits at most the stop time-out.
    ui::GuiThread::waitWithLoop(m_wakeGui.handle(), INFINITE);
    bool ended = finished.wait(0) == WAIT_OBJECT_0;
    if (!ended)
        ended = ui::GuiThread::waitWithLoop(finished.handle(), m_stopTimeoutMs) == WAIT_OBJECT_0;
    m_runStop.set();
    if (!ended) {
        // The worker is stuck below the layer: the run has failed, and its
        // line is closed, which ends the exchange; the window is served
        // until the worker has left it.
        m_workerTimedOut.store(true);
        addError(DeviceDocError::SessionError);
        if (DLMS_Interface* layer = getRunInterface())
            layer->requestCancel();
        ui::GuiThread::waitWithLoop(finished.handle(), INFINITE);
    }
    afterStatusDialog();
    // The steps have returned: the worker's loop ends at once.
    worker->stopAndWait();
    worker.reset();
    attachDialogToLayers(false);
    std::vector<std::function<void()>> deferred;
    {
        std::lock_guard<std::mutex> lock(m_deferredMutex);
        deferred.swap(m_deferred);
    }
    // The tree takes what was read while the progress still shows, with
    // Cancel as the run left it: a press meanwhile is the run's too.
    if (holdsModels)
        modelRunHold::endRun();
    for (const auto& job : deferred)
        job();
    if (m_statusDialog != nullptr && m_statusDialog->isShown()) {
        // What the user did meanwhile (a press of Cancel) is handled first.
        auto turned = std::make_shared<platform::Event>(true, false);
        if (ui::GuiThread::post([turned] { turned->set(); }))
            ui::GuiThread::waitWithLoop(turned->handle(), m_stopTimeoutMs);
    }
    takeLateCancel();
    if (m_statusDialog != nullptr)
        m_statusDialog->showDialog(false);
    if (handler != nullptr && session != nullptr)
        handler->releaseRunHold(session);
    return static_cast<int>(getErrorCode());
}

void ParametrisationVisitor::takeLateCancel()
{
    // A cancel after the last exchange ends a run that can give back what
    // it read as one during it does: the line's record of the cancel is the
    // run's failure.
    DLMS_Interface* layer = getRunInterface();
    if (!isCancelled() || hasError() || layer == nullptr || !undoCancelledRead())
        return;
    layer->endIfCancelled();
    if (layer->hasError())
        addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, layer->getError());
}

void ParametrisationVisitor::writeDump(DeviceDescription* description, const CString& prefix, const CString& label,
                                       const CString& switchName)
{
    if (label.IsEmpty() || CAppRegistry().readNumber("ZuraViv", switchName, 0) == 0)
        return;
    CString name = label;
    name.Replace("|", "&");
    const FileString path(prefix + name, "ZuraViv", "DDLogPhys", CString(), "log", CString(), false,
                          DefaultFolderKind::PersonalFolder);
    if (description == nullptr)
        return;
    std::ostringstream out;
    {
        const MorivaMember::SecretsBlanked blanked;
        description->writeToStream(out);
    }
    // A meter's parameters, even without its secrets, are the owner's alone.
    platform::writeFileAtomically(path.str(), out.str(), platform::kOwnerOnlyFileMode);
}

void ParametrisationVisitor::dumpPhysicalDescription(const CString& label)
{
    writeDump(m_application != nullptr ? m_application->getPhysicalDescription("CORVELL", 1) : nullptr, "PhysDD_",
              label, "DDPhysCheck");
}

void ParametrisationVisitor::dumpLogicalDescription(const CString& label)
{
    writeDump(m_application != nullptr ? m_application->getDeviceDescription() : nullptr, "LogDD_", label,
              "DDLogCheck");
}

void ParametrisationVisitor::showStatus(UINT textId)
{
    if (m_statusDialog != nullptr)
        m_statusDialog->setStatusText(textId);
}

void ParametrisationVisitor::showStatusText(const CString& text)
{
    if (m_statusDialog != nullptr)
        m_statusDialog->setStatusText(text);
}

void ParametrisationVisitor::enableCancel(bool enable)
{
    if (m_statusDialog != nullptr)
        m_statusDialog->enableCancel(enable);
}

int ParametrisationVisitor::askUser(const ui::MessageBoxRequest& request)
{
    if (isCancelled())
        return ui::IDCANCEL;
    const ui::GuiThread::WaitBound bound(m_runStop.handle(), m_stopTimeoutMs);
    return ui::GuiThread::showBox(request, ui::messageBox);
}

void ParametrisationVisitor::deferToGui(std::function<void()> job)
{
    std::lock_guard<std::mutex> lock(m_deferredMutex);
    m_deferred.push_back(std::move(job));
}

bool ParametrisationVisitor::associate(DLMS_Interface* layer)
{
    if (layer == nullptr)
        return false;
    if (!layer->hasError() && !layer->isInitiated())
        associateWaiting(*layer, [layer] { layer->connect(); });
    return !layer->hasError() && layer->isInitiated();
}

bool ParametrisationVisitor::renewAssociation(DLMS_Interface* layer)
{
    if (layer != nullptr && !layer->hasError() && layer->isInitiated())
        associateWaiting(*layer, [layer] { layer->changeAssociation(); });
    return !isCancelled();
}

void ParametrisationVisitor::associateWaiting(DLMS_Interface& layer, const std::function<void()>& exchange)
{
    const ConnectWait wait(*this, m_meterLine, layer.getConnectTimeoutMs());
    exchange();
    // A Cancel during the wait ends the run as cancelled whatever the layer
    // made of it: one that came before its first exchange, or after its
    // last, is taken here.
    if (isCancelled()) {
        layer.endIfCancelled();
        m_connectCancelled.store(true);
    }
}

void ParametrisationVisitor::cancel()
{
    m_cancelled.store(true);
    m_wakeGui.set();
    // The worker's own exchange acts on the request; the GUI thread never
    // sends on the line.
    if (DLMS_Interface* layer = getRunInterface())
        layer->requestCancel();
}

// --- the worker

GeneralCommThread::GeneralCommThread(ParametrisationVisitor* visitor, RunProgress* statusDialog)
    : GeneralWinThread("GeneralCommThread"), m_visitor(visitor), m_statusDialog(statusDialog)
{
    addEvent(&m_startEvent);
    if (statusDialog != nullptr) {
        // The dialog queues what it is told to the GUI thread itself.
        m_subject.attach(statusDialog, nullptr);
        statusDialog->attach(this, nullptr);
    }
}

GeneralCommThread::~GeneralCommThread()
{
    GeneralWinThread::stopAndWait();
    if (RunProgress* dialog = m_statusDialog.exchange(nullptr)) {
        dialog->detach(this);
        m_subject.detach(dialog);
    }
}

void GeneralCommThread::start()
{
    GeneralWinThread::start();
    m_startEvent.set();
}

void GeneralCommThread::onEvent(platform::Event* event)
{
    if (event != &m_startEvent)
        return;
    m_running.store(true);
    {
        // The run holds the line: none of its waits on the GUI thread
        // outlasts the run's time-out.
        const ui::GuiThread::WaitBound bound(m_visitor != nullptr ? m_visitor->getRunStopEvent() : nullptr,
                                             m_visitor != nullptr ? m_visitor->getStopTimeoutMs() : INFINITE);
        runVisitorStep();
    }
    if (m_statusDialog.load() != nullptr) {
        const Hint end(kEndHintId);
        m_subject.notify(&m_subject, &end);
    }
    m_running.store(false);
    m_finished.set();
    if (m_visitor != nullptr)
        m_visitor->wakeGui();
}

void GeneralCommThread::runVisitorStep()
{
    if (m_visitor != nullptr)
        m_visitor->runSteps();
}

void GeneralCommThread::updateWithHint(AdvSubject* source, const Hint* /*hint*/)
{
    // Only the dialog is observed: whatever it tells is its Cancel.
    if (m_visitor != nullptr && source != &m_subject)
        m_visitor->cancel();
}

void GeneralCommThread::subjectGone(AdvSubject* subject)
{
    AdvObserver::subjectGone(subject);
    RunProgress* dialog = m_statusDialog.load();
    if (dialog != nullptr && subject == dialog)
        m_statusDialog.store(nullptr);
}
