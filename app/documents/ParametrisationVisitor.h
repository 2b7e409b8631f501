#pragma once
// The base of the visitors that read or write a whole meter, and the
// session worker that runs their steps once.
//
// visit() runs on the GUI thread: it finds the session's DLMS layer, holds
// the session for the run, starts a GeneralCommThread and keeps the GUI
// loop running (status dialog shown) until runSteps() has returned on the
// worker. The worker never touches a widget: status texts go through the
// status dialog (which queues them to the GUI thread) and message boxes
// through the GUI-thread queue. Cancel, on the GUI thread, only sets the
// run's flag and asks the DLMS layer to release, which the layer's own
// exchange acts on; from then on the GUI waits for the worker at most the
// stop time-out.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/documents/AppVisitor.h"
#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/ErrorHandlerInterface.h"
#include "base/GeneralWinThread.h"
#include "platform/CString.h"
#include "platform/Sync.h"
#include "ui/Services.h"

class DeviceDescription;
class DLMS_Interface;
class GeneralCommThread;
class InterfaceBase;
class ParamSession;
class RunProgress;

class ParametrisationVisitor : public AppVisitor, public ErrorHandlerInterface {
public:
    // How long the GUI waits for a cancelled worker before the run is
    // reported failed and the line closed.
    static constexpr DWORD kDefaultStopTimeoutMs = 30000;

    // A non-null layer is borrowed and never deleted by the visitor.
    explicit ParametrisationVisitor(DLMS_Interface* borrowed = nullptr);
    ~ParametrisationVisitor() override;
    ParametrisationVisitor(const ParametrisationVisitor&) = delete;
    ParametrisationVisitor& operator=(const ParametrisationVisitor&) = delete;

    void setDLMSInterface(DLMS_Interface* borrowed);
    // The run takes the layer of the session (setSessionId) at each use.
    void useSessionInterface();
    // -1: the first session of the handler.
    void setSessionId(int sessionId) { m_sessionId = sessionId; }
    int getSessionId() const { return m_sessionId; }
    // The run's time-out: the GUI's wait for a cancelled worker, and the
    // longest the worker waits on the GUI thread (a question included).
    void setStopTimeoutMs(DWORD ms) { m_stopTimeoutMs = ms; }
    DWORD getStopTimeoutMs() const { return m_stopTimeoutMs; }

    int visit(ApplicationObject* application, ApplicationInfo* info) override;

    // Worker side: texts reach the status dialog through its queue.
    void showStatus(UINT textId);
    void showStatusText(const CString& text);
    void enableCancel(bool enable);
    // A message box asked for from the worker, shown on the GUI thread; the
    // worker waits, at most the run's time-out (the box closes itself
    // then). ui::IDCANCEL when the run was cancelled or stopped first, or
    // the time ran out.
    int askUser(const ui::MessageBoxRequest& request);

    // Worker side: work on GUI-side objects (view models, views), run on the
    // GUI thread in order once the worker has ended.
    void deferToGui(std::function<void()> job);

    // Worker side: the association of the layer (DLMS_Interface::connect)
    // when it has none and holds no error. Meanwhile the progress says what
    // the run waits for ("Connecting Device...", the meter at its line and
    // the seconds waited), its bar moves and its Cancel is live: a Cancel
    // ends the wait at once, the layer then holding the cancel as its error.
    // True when the layer is associated.
    bool associate(DLMS_Interface* layer);
    // Worker side: the association of an associated layer made anew
    // (DLMS_Interface::changeAssociation, after the user chose another
    // access level), with the same wait and Cancel. False when cancelled.
    bool renewAssociation(DLMS_Interface* layer);
    // Worker side: an exchange that associates the layer (a connect of its
    // own kind), under the same wait.
    void associateWaiting(DLMS_Interface& layer, const std::function<void()>& exchange);
    // The user's Cancel ended the run in its association: nothing was
    // exchanged with the meter, and nothing is to be told.
    bool isConnectCancelled() const { return m_connectCancelled.load(); }

    // GUI thread: the flag the steps test, and the layer's release.
    virtual void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

    virtual void runSteps() {}
    virtual void beforeConversion(void* /*converter*/) {}
    // "PhysDD_"/"LogDD_" dump files of the application's descriptions when
    // switched on, with every secret value left out.
    virtual void dumpPhysicalDescription(const CString& label);
    virtual void dumpLogicalDescription(const CString& label);
    virtual void attachObserver(const CString& category, InterfaceBase* layer, AdvObserver* observer);
    virtual void detachObserver(const CString& category, InterfaceBase* layer, AdvObserver* observer);
    // False when there is nothing to run; the reason is in the error state.
    virtual bool setUpCommunication();
    virtual void afterStatusDialog() {}
    // GUI thread, after the worker: a Cancel that came once the exchanges
    // were over gives back what the run read into the tree; false for a
    // run that cannot (it ends as it would without the Cancel).
    virtual bool undoCancelledRead() { return false; }

    // Also resets the run's layer when that holds an error.
    void resetError() override;

    // The layer of the run: the session's while borrowing, else the own one.
    DLMS_Interface* getRunInterface() const;
    ApplicationObject* getApplication() const { return m_application; }
    RunProgress* getStatusDialog() const { return m_statusDialog; }
    bool ownsStatusDialog() const { return m_ownsStatusDialog; }
    bool borrowsInterface() const { return m_borrowsInterface; }
    BYTE getServiceKind() const { return m_serviceKind; }
    // Set when the GUI stopped waiting for a worker that did not end.
    bool workerTimedOut() const { return m_workerTimedOut.load(); }
    // The worker ended or Cancel came: the GUI's wait looks again.
    void wakeGui() { m_wakeGui.set(); }
    // Set when the run ends or is abandoned: a worker's wait on the GUI
    // gives up then.
    HEVENT getRunStopEvent() const { return m_runStop.handle(); }

protected:
    // The worker of this visitor; subclasses may bring their own.
    virtual std::unique_ptr<GeneralCommThread> makeCommThread();
    // The progress of the run (the program's status dialog): the one shown
    // now, else one of the visitor's own (closed with it); its Cancel
    // disabled. None when the program shows no progress.
    void takeStatusDialog();
    // A Cancel pressed after the run's last exchange, taken as the run's.
    void takeLateCancel();
    // The session the run holds (null when borrowing a handed-in layer).
    ParamSession* findSession() const;
    // Writes the description to the dump file prefix + label (every "|"
    // an "&") when the ZuraViv switch is on; failures are silent.
    static void writeDump(DeviceDescription* description, const CString& prefix, const CString& label,
                          const CString& switchName);

    BYTE m_serviceKind = 0;

private:
    class ConnectWait;
    void attachDialogToLayers(bool attach);

    ApplicationObject* m_application = nullptr;
    std::unique_ptr<DLMS_Interface> m_ownInterface;
    DLMS_Interface* m_borrowedInterface = nullptr;
    RunProgress* m_statusDialog = nullptr;
    bool m_borrowsInterface = false;
    bool m_ownsStatusDialog = false;
    std::atomic<bool> m_workerTimedOut{false};
    int m_sessionId = -1;
    CString m_meterLine;
    DWORD m_stopTimeoutMs = kDefaultStopTimeoutMs;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_connectCancelled{false};
    std::mutex m_deferredMutex;
    std::vector<std::function<void()>> m_deferred;
    // Set when the run ends or is abandoned: the worker's waits on the GUI
    // end then.
    platform::Event m_runStop{true, false};
    platform::Event m_wakeGui{true, false};
};

class GeneralCommThread : public AdvObserver, public GeneralWinThread {
public:
    // Attaches to the dialog (its Cancel reaches update on the GUI thread)
    // and the dialog to the worker's subject (the end hint 0). The worker is
    // started by start(), which sets the start event.
    GeneralCommThread(ParametrisationVisitor* visitor, RunProgress* statusDialog);
    ~GeneralCommThread() override;

    void start() override;
    void onEvent(platform::Event* event) override;
    virtual void runVisitorStep();
    // The dialog's Cancel, delivered on the GUI thread.
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void subjectGone(AdvSubject* subject) override;

    bool isRunning() const { return m_running.load(); }
    // Set after runSteps has returned.
    platform::Event& finishedEvent() { return m_finished; }

protected:
    ParametrisationVisitor* getVisitor() const { return m_visitor; }

private:
    ParametrisationVisitor* m_visitor;
    std::atomic<RunProgress*> m_statusDialog;
    AdvSubject m_subject;
    std::atomic<bool> m_running{false};
    platform::Event m_startEvent{false, false};
    platform::Event m_finished{true, false};
};
