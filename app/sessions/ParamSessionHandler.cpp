#include "app/sessions/ParamSessionHandler.h"

#include <climits>
#include <vector>

#include "app/sessions/ParamSessionSettings.h"
#include "base/CAppRegistry.h"
#include "base/StringList.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/physical/SerialAsynchInterface.h"

SingletonSlot<ParamSessionHandler> ParamSessionHandler::s_slot;

namespace {

constexpr const char* kTraceSection = "ZuraViv";
constexpr const char* kTraceValue = "Session";
constexpr const char* kTcpIpName = "TCP/IP";

} // namespace

ParamSessionHandler* ParamSessionHandler::getInstance(Modem* modem)
{
    ParamSessionHandler* handler = s_slot.getOrCreate([modem] { return new ParamSessionHandler(modem); });
    if (modem && modem != handler->m_modem) {
        handler->trace("setModem");
        handler->m_modem = modem;
    }
    return handler;
}

void ParamSessionHandler::deleteInstance()
{
    trace("deleteInstance");
    s_slot.destroy();
}

ParamSessionHandler::ParamSessionHandler(Modem* modem)
    : ErrorHandlerInterface(ParamSession::kCategory), m_tracer("ParamSessionHandler"), m_modem(modem)
{
    if (CAppRegistry().readNumber(kTraceSection, kTraceValue, 0) != 0)
        m_tracer.enable();
    else
        m_tracer.disable();
    trace("constructor with Modem");
    m_settings.set(new ParamSessionSettings());
}

// At shut-down the documents have let their sessions go; what is left is
// deleted, not closed, before the settings its layers were linked to.
ParamSessionHandler::~ParamSessionHandler()
{
    m_deferred.clear();
    m_sessions.removeAll();
    m_settings.reset();
}

int ParamSessionHandler::indexOf(const ParamSession* session)
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    int index = -1;
    return session && m_sessions.find(session, index) ? index : -1;
}

ParamSession* ParamSessionHandler::getParamSession(const CString& name, ParamSession::Kind kind)
{
    trace("getParamSession");
    ParamSession* session = findParamSession(name);
    if (!session) {
        trace("checkSessionSettings");
        if (kind == ParamSession::KIND_IEC && m_settings->getIEC1107Mgmt()->isShunt()) {
            addError(ERR_SETTINGS_MISMATCH, SEVERITY_ERROR, nullptr);
            return nullptr;
        }
        if (getSessionCount() >= m_maxSessions)
            return nullptr;
        trace("create a new Session");
        m_sessionCounter = m_sessionCounter == INT_MAX ? 0 : m_sessionCounter + 1;
        session = new ParamSession(kind, m_sessionCounter, name, m_settings.get());
        {
            std::lock_guard<std::recursive_mutex> lock(m_listMutex);
            m_sessions.add(session);
        }
        if (name == ParamSession::kModemName) {
            trace("create a new Session and set Modem");
            session->setModem(m_modem);
        }
        notify(this, nullptr);
    }
    if (session->getSessionType() == kind) {
        session->incRefCount();
        return session;
    }
    addError(ERR_OTHER_PROTOCOL, SEVERITY_ERROR, nullptr);
    return nullptr;
}

ParamSession* ParamSessionHandler::getParamSession(ParamSession::Kind kind)
{
    trace("getParamSession");
    SerialCommMgmt* serial = m_settings->getSerialCommMgmt();
    CString name = serial->getPortName();
    if (name.IsEmpty()) {
        name = getField(SerialAsynchInterface::enumeratePorts(), "|", 0, true);
        serial->setPortName(name, false);
    }
    if (m_settings->getIEC1107Mgmt()->isIPComm())
        name = kTcpIpName;
    return getParamSession(name, kind);
}

ParamSession* ParamSessionHandler::getParamSession(const CString& name, int sessionId)
{
    ParamSession* session = findParamSession(name);
    if (session && sessionId >= 0 && session->getSessionId() != sessionId)
        return nullptr;
    return session;
}

ParamSession* ParamSessionHandler::getParamSession(int index)
{
    trace("getParamSession");
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    return index >= 0 && index < m_sessions.getCount() ? m_sessions.getAt(index) : nullptr;
}

void ParamSessionHandler::ungetParamSession(const CString& name, bool force)
{
    trace("ungetParamSession (ASessionName)");
    ParamSession* session = findParamSession(name);
    if (!session)
        return;
    if (session->isHeldByRun()) {
        // The worker still uses it: given back once the run has ended.
        trace("ungetParamSession deferred");
        m_deferred.push_back({session, name, force});
        return;
    }
    session->decRefCount();
    if (session->getRefCount() > 0 && !session->isCloseOnUnget() && !force) {
        notify(session, nullptr);
        return;
    }
    if (indexOf(session) < 0) {
        notify(nullptr, nullptr);
        return;
    }
    const int countBefore = getSessionCount();
    if (!session->hasError() && !(session->isModemSession() && session->isModemError()))
        session->closeSession();
    const int index = indexOf(session);
    if (getSessionCount() == countBefore && index >= 0) {
        {
            std::lock_guard<std::recursive_mutex> lock(m_listMutex);
            m_sessions.removeAt(index);
        }
        delete session;
        notify(this, nullptr);
    }
}

void ParamSessionHandler::holdForRun(ParamSession* session)
{
    if (indexOf(session) >= 0)
        session->holdForRun();
}

void ParamSessionHandler::releaseRunHold(ParamSession* session)
{
    if (indexOf(session) < 0 || session->releaseRunHold() > 0)
        return;
    std::vector<DeferredUnget> due;
    for (auto it = m_deferred.begin(); it != m_deferred.end();) {
        if (it->session == session) {
            due.push_back(*it);
            it = m_deferred.erase(it);
        } else {
            ++it;
        }
    }
    for (const DeferredUnget& unget : due)
        ungetParamSession(unget.name, unget.force);
}

std::vector<CString> ParamSessionHandler::checkIdleLines()
{
    ParamSessionHandler* handler = s_slot.get();
    if (!handler)
        return {};
    std::vector<ParamSession*> sessions;
    {
        std::lock_guard<std::recursive_mutex> lock(handler->m_listMutex);
        for (int i = 0; i < handler->m_sessions.getCount(); ++i)
            sessions.push_back(handler->m_sessions.getAt(i));
    }
    std::vector<CString> closed;
    for (ParamSession* session : sessions) {
        if (session->checkLineClosedByPeer())
            closed.push_back(session->getLineText());
        else
            session->checkPortHungUp();
    }
    return closed;
}

int ParamSessionHandler::getSessionCount()
{
    trace("getSessionCount");
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    return m_sessions.getCount();
}

ParamSession* ParamSessionHandler::findSession(const std::function<bool(ParamSession&)>& wanted)
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    for (int i = 0; i < m_sessions.getCount(); ++i) {
        ParamSession* session = m_sessions.getAt(i);
        if (wanted(*session)) {
            trace("Session found");
            return session;
        }
    }
    trace("Session NOT found");
    return nullptr;
}

ParamSession* ParamSessionHandler::findParamSession(const CString& name)
{
    if (name.IsEmpty()) {
        trace("Session NOT found");
        return nullptr;
    }
    return findSession([&](ParamSession& session) { return session.getSessionName() == name; });
}

ParamSession* ParamSessionHandler::findParamSessionById(int sessionId)
{
    return findSession([&](ParamSession& session) { return session.getSessionId() == sessionId; });
}

void ParamSessionHandler::applySessionSettings(const CString& name)
{
    if (ParamSession* session = findParamSession(name))
        session->applySettings(m_settings.get());
}
