#pragma once
// The process-wide owner of the parametrisation sessions. Users ask for a
// session by the port or medium they want (and the protocol); the handler
// makes it on first demand, shares it by reference count, refuses a second
// protocol on one line, and closes and deletes a session when its last user
// gives it back. It owns the session settings that every session is built
// from and remembers the modem that modem sessions use.
//
// Refusals are the handler's errors (category "DeviceDocCat"): 12 another
// protocol holds the line, 13 an IEC session while the IEC opening is
// skipped. At most one session exists at a time.
//
// Threads: sessions are asked for and given back on the GUI thread; session
// workers only look them up (by index or id) while a run holds them. A give
// back during a run is deferred until the run has ended (releaseRunHold, on
// the GUI thread), so that a session is never deleted under its worker.
#include <functional>
#include <mutex>
#include <vector>

#include "base/AdvSubject.h"
#include "base/ErrorHandlerInterface.h"
#include "base/Singleton.h"
#include "base/TByValueList.h"
#include "app/sessions/ParamSession.h"
#include "base/TOptionalByValue.h"
#include "base/Tracer.h"
#include "platform/CString.h"

class Modem;
class ParamSessionSettings;

class ParamSessionHandler : public SingletonBase, public ErrorHandlerInterface, public AdvSubject {
public:
    enum Refusal : DWORD { ERR_OTHER_PROTOCOL = 12, ERR_SETTINGS_MISMATCH = 13 };

    // Made on the first call; a later call with another modem stores that one
    // (the sessions keep theirs).
    static ParamSessionHandler* getInstance(Modem* modem = nullptr);
    void deleteInstance() override;

    // The overloads that make sessions take the kind as ParamSession::Kind;
    // those with a plain number only look up.
    //
    // Finds or makes the session and counts the caller as its user; null on
    // a refusal or while another session exists.
    ParamSession* getParamSession(const CString& name, ParamSession::Kind kind);
    // The name from the settings: their serial port (the machine's first when
    // none is set), "TCP/IP" for IEC over TCP.
    ParamSession* getParamSession(ParamSession::Kind kind);
    // Look-ups without counting: by name and id (a negative id takes any),
    // by index.
    ParamSession* getParamSession(const CString& name, int sessionId);
    ParamSession* getParamSession(int index);
    // Counts down and, at 0, when forced or when the session is marked so,
    // closes (unless it failed) and deletes it. Deferred while a run holds it.
    void ungetParamSession(const CString& name, bool force);

    // Around a run that uses the session; release on the GUI thread when the
    // run has ended: the gives back that came meanwhile happen then.
    void holdForRun(ParamSession* session);
    void releaseRunHold(ParamSession* session);

    int getSessionCount();
    // Every session looks whether the meter closed its idle line (see
    // ParamSession::checkLineClosedByPeer), or its serial port hung up
    // (ParamSession::checkPortHungUp, which ends the line); GUI thread. The
    // lines closed quietly (ParamSession::getLineText); none when no handler
    // exists.
    static std::vector<CString> checkIdleLines();
    ParamSession* findParamSession(const CString& name);
    ParamSession* findParamSessionById(int sessionId);
    ParamSessionSettings* getSessionSettings() const { return m_settings.get(); }
    void applySessionSettings(const CString& name);

    Modem* getModem() const { return m_modem; }
    int getMaxSessions() const { return m_maxSessions; }
    Tracer& getTracer() { return m_tracer; }

private:
    friend class SingletonSlot<ParamSessionHandler>;
    explicit ParamSessionHandler(Modem* modem);
    ~ParamSessionHandler() override;

    void trace(const char* text) { m_tracer.trace(text); }
    int indexOf(const ParamSession* session);
    ParamSession* findSession(const std::function<bool(ParamSession&)>& wanted);

    struct DeferredUnget {
        ParamSession* session;
        CString name;
        bool force;
    };

    Tracer m_tracer;
    TByValueList<ParamSession> m_sessions;
    Modem* m_modem;
    TOptionalByValue<ParamSessionSettings> m_settings;
    int m_maxSessions = 1;
    int m_sessionCounter = 0;
    std::vector<DeferredUnget> m_deferred;
    // The list, for the workers' look-ups; never held while a session is
    // closed or observers are told.
    std::recursive_mutex m_listMutex;

    static SingletonSlot<ParamSessionHandler> s_slot;
};
