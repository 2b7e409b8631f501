#pragma once
// One communication session between the tool and one meter. It owns the top
// layer of the protocol stack (the DLMS layer, or the IEC 62056-21 layer);
// every lower layer is owned by the one above it and is found by category.
// Documents, visitors and dialogs get a session from the session handler,
// connect, work through the layer accessors and give it back.
//
// A session is a subject (its users observe it), an observer (of its modem
// and of its layers' settings) and an error holder: every failure of a layer
// becomes its error 14 ("Session Error") with the layer's error as cause, and
// while a layer fails the session's error operations act on that layer's.
// The first failure reaches the observers once; later news is ignored.
//
// A line that ends without the user, found by whichever layer on whichever
// thread, reaches the session through the GUI thread's queue (lineEnded),
// and its users from there: the one road of a line's end to the window.
//
// Threads: built, connected and deleted on the GUI thread; a session worker
// uses the accessors and the layers meanwhile. Posted settings news reaches
// update() on the GUI thread, modem news on the modem's thread. The flags and
// counts are atomic and the error state is guarded; a run holds the session
// (holdForRun), and the handler defers a release until the run has ended.
#include <atomic>
#include <mutex>
#include <optional>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/ErrorHandlerInterface.h"
#include "base/TOptionalByValue.h"
#include "base/Tracer.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DLMS_Interface;
class HDLC_Interface;
class IEC1107_Interface;
class Modem;
class NetworkInterface;
class ParamSessionSettings;
class SerialAsynchInterface;
class Wrapper_Interface;

class ParamSession : public AdvSubject, public AdvObserver, public ErrorHandlerInterface {
public:
    enum Kind : int { KIND_DLMS = 1, KIND_IEC = 2 };
    static constexpr const char* kCategory = "DeviceDocCat";
    static constexpr DWORD kSessionError = 14;
    static constexpr const char* kModemName = "Modem";

    // Only the handler builds sessions. An empty name is the serial port of
    // the settings; the settings are not owned.
    ParamSession(int kind, int sessionId, const CString& name, ParamSessionSettings* settings);
    ~ParamSession() override;
    ParamSession(const ParamSession&) = delete;
    ParamSession& operator=(const ParamSession&) = delete;

    int getRefCount();
    void incRefCount();
    // Never below 0.
    void decRefCount();
    CString getSessionName();
    int getSessionType();
    int getSessionId() const { return m_sessionId; }

    // Opens and associates (DLMS) or opens the network line (IEC over TCP);
    // every outcome is notified.
    bool connectMeter();
    bool disconnectMeter();
    // Nothing at all while the session holds an error.
    void closeSession();
    bool isConnected();
    void reset();
    void renewAssociation();
    // A line the meter closed while the session was idle (no run holds
    // it): the layers are given up quietly and the observers told, and the
    // next command calls again. True when so.
    bool checkLineClosedByPeer();
    // An idle serial line whose port hung up (the device behind it gone, or
    // its side of the line closed) ends as soon as the port shows it
    // (lineEnded), not at the next exchange. A modem's call is the modem's
    // to end. True when so.
    bool checkPortHungUp();
    // The errors of an exchange over the session as the user is told them:
    // where its serial port (not a modem's) hung up under the exchange, the
    // line's end in the words checkPortHungUp tells it, as the session's
    // error 14, which they all follow from (made in lineEnd); where the
    // modem's call ended without the user, that end in the modem's words
    // alone; else the errors themselves.
    ErrorHandlerInterface* toldErrorsOf(ErrorHandlerInterface* errors, std::optional<ErrorHandlerInterface>& lineEnd);

    // The line ended without the user (a line check that failed, a meter
    // that closed the line or went silent, a carrier lost), found by any
    // layer on any thread: the reason as the user reads it. The GUI
    // thread's queue carries it to the session, which takes it there once
    // a line: the line counts as closed from then on and nothing more goes
    // out on it (no release: it would only wait for the dead line), the
    // reason is the session's error 14, and the users are told, with the
    // session as source and a LineEndHint. A LineEndHint from the modem or a
    // layer the session observes comes the same way. The users give such a
    // session up; the next Connect makes a new one.
    void lineEnded(const CString& reason);
    bool isLineEnded() const { return m_lineEnded.load(); }
    // The line was open and is gone: it ended, or the meter closed it while
    // idle; until the session connects again. Such a session holds nothing
    // another connection has to wait for.
    bool isLineGone() const { return m_lineGone.load(); }

    // What every part of the window shows of a line, from this one place:
    // open while the session is connected, with the session's description
    // (getSessionInfo) and where the meter is (getLineText); closed, with
    // empty texts, otherwise or without a session.
    struct LineState {
        bool open = false;
        CString info;
        CString where;
    };
    static LineState lineStateOf(ParamSession* session, bool withBaudrate = false);

    void setModem(Modem* modem);
    // A modem session whose meter connection is not up (it failed, or was
    // never made) or holds an error, which gives it up, ends its call now:
    // a call costs while a box waits. True when the hang-up was asked.
    bool endCallWithoutConnection();
    Modem* getModem();
    bool isModemSession();
    bool isModemError();

    // Null when the layer is not in the chain (or is not of that class).
    DLMS_Interface* getDLMSInterface();
    IEC1107_Interface* getIECInterface();
    HDLC_Interface* getHDLCInterface();
    Wrapper_Interface* getWrapperInterface();
    SerialAsynchInterface* getSerialInterface();
    NetworkInterface* getNetworkInterface();
    bool hasNetworkInterface();

    // The settings of the live layers, as the communication dialogs ask.
    int getPasswordType();
    int getIECInitialBaudrate();
    bool isHDLCLowerMACUsed();
    CString getDeviceAddressText();
    CString getIECDeviceAddress();
    bool isIECDeviceAddressUsed();
    bool isWaitForEcho();
    CString getOptionsComFilePostfix() const { return m_optionsComFilePostfix; }

    void setCloseOnUnget(bool on) { m_closeOnUnget.store(on); }
    bool isCloseOnUnget() const { return m_closeOnUnget.load(); }
    void setErrorHandlingSuppressed(bool on) { m_errorHandlingSuppressed.store(on); }
    bool isErrorHandlingSuppressed() const { return m_errorHandlingSuppressed.load(); }
    bool isUpdatesIgnored() const { return m_updatesIgnored.load(); }
    // Set for the time of a block parametrisation run: the document then
    // leaves the session's errors to the run.
    void setBlockParametrisationMark(bool on) { m_blockParametrisation.store(on); }
    bool isBlockParametrisationMark() const { return m_blockParametrisation.load(); }

    // A run that uses the session holds it; the handler gives it back only
    // when no run holds it any more.
    void holdForRun() { ++m_runHolds; }
    // The holds left. The last lets the association of a line that ended
    // meanwhile go.
    int releaseRunHold();
    bool isHeldByRun() const { return m_runHolds.load() > 0; }

    // "COM1 - dlms - MTR7;17 - 9.6 kBd": name, protocol, address and, when
    // asked, the port's rate; empty while the line is closed or down.
    CString getSessionInfo(bool withBaudrate);
    // " - 9.6 kBd" and the like; empty for a rate outside the table.
    static CString baudRateText(DWORD rate);
    // Where the meter is: the number a modem called, "host:port" of the
    // network line, or the serial port with its device ("COM1
    // (/dev/ttyS0)"); empty without any.
    CString getLineText();

    // The observer goes to the tracer of every layer and is called on the
    // tracing thread: it must outlive the layers' workers (see base/Tracer.h).
    void attachTracerView(AdvObserver* observer);
    // Copies the settings into the settings objects of the layers present.
    void applySettings(ParamSessionSettings* settings);

    Tracer& getTracer() { return m_tracer; }

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    // The observer lists are one thread's: news found on a run's worker
    // while the program has its window is told from the GUI thread, after
    // its queue carried it there; the GUI thread's own news is told at once.
    void notify(AdvSubject* source, const Hint* hint) override;
    using AdvSubject::notify;

    // The failing layer's error (DLMS, else IEC, else a failed modem); while
    // it fails, the error operations below act on it.
    bool hasError() const override;
    const RealError* getError() const override;
    void setError(DWORD code, BYTE severity = SEVERITY_ERROR, const CString& detail = CString(),
                  const RealError* cause = nullptr) override;
    void addError(DWORD code, BYTE severity = SEVERITY_ERROR, const RealError* cause = nullptr) override;
    void resetError() override;
    DWORD getErrorCode() const override;
    BYTE getSeverity() const override;
    CString getErrorText(ErrorTextModule module = nullptr) const override;
    CString getAllErrorTexts() const override;
    bool setDelegate(ErrorHandlerInterface* delegate) override;

private:
    void createDLMSLayer();
    void createIECLayer();
    void attachSettingsObservers();
    // Error 14 of the session itself, whatever layer it delegates to.
    void setSessionError(const CString& text, const RealError* cause);
    // The GUI-thread side of lineEnded; with the error of the layer that
    // found the end, that error is the session's (a lower layer's).
    void takeLineEnd(const CString& reason, const RealError* cause = nullptr);
    // The modem's call ended without the user: the session's line ended, in
    // the modem's words and under its heading, however soon the end came.
    bool takeCallEnd();
    // How the end of a line whose port hung up is told, wherever it is met.
    CString portHungUpReason();
    // The association of a line that ended, without a word on the line.
    void giveUpAssociation();
    void trace(const CString& text);
    template <class Layer>
    Layer* findLayer(const char* traceText, const char* category);

    TOptionalByValue<DLMS_Interface> m_dlms;
    TOptionalByValue<IEC1107_Interface> m_iec;
    Modem* m_modem = nullptr;
    Tracer m_tracer;
    ParamSessionSettings* m_settings;
    CString m_name;
    int m_kind;
    std::atomic<int> m_refCount{0};
    std::atomic<bool> m_isModemSession{false};
    std::atomic<bool> m_modemError{false};
    std::atomic<bool> m_updatesIgnored{false};
    std::atomic<bool> m_closeOnUnget{false};
    std::atomic<bool> m_errorHandlingSuppressed{false};
    std::atomic<bool> m_blockParametrisation{false};
    std::atomic<int> m_runHolds{0};
    std::atomic<bool> m_lineEnded{false};
    std::atomic<bool> m_lineGone{false};
    // Carries lineEnded and a worker's news to the session on the GUI
    // thread. Only the poster observes it, so its lock holds no observer.
    AdvSubject m_toGui;
    std::mutex m_toGuiMutex;
    int m_sessionId;
    CString m_optionsComFilePostfix;
    mutable std::recursive_mutex m_errorMutex;
};
