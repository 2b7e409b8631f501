#include "app/sessions/ParamSession.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include "app/sessions/ParamSessionSettings.h"
#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/InterThreadNotifyPost.h"
#include "base/ResourceMgmt.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/layer/LineEndHint.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Implementation.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_Interface.h"
#include "comm/link/wrapper/Wrapper_PhysicalInterfaceHandler.h"
#include "comm/physical/Modem.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "comm/physical/TapiHint.h"
#include "dlms/client/DLMS_Interface.h"
#include "platform/MessageQueue.h"
#include "platform/SerialPort.h"
#include "platform/Thread.h"

namespace {

constexpr const char* kTraceSection = "ZuraViv";
constexpr const char* kTraceValue = "Session";
// "The line to the meter at %s ended: its port hung up, ..."
constexpr UINT kPortHungUpText = 30622;

// A worker's news on its way to the GUI thread: whether the session was
// its source, and its hint.
class RelayedNews : public Hint {
public:
    RelayedNews(bool fromSession, const Hint* inner) : m_fromSession(fromSession), m_inner(inner ? inner->clone() : nullptr) {}
    RelayedNews(const RelayedNews& other)
        : Hint(other), m_fromSession(other.m_fromSession), m_inner(other.m_inner ? other.m_inner->clone() : nullptr)
    {
    }
    RelayedNews& operator=(const RelayedNews&) = delete;
    Hint* clone() const override { return new RelayedNews(*this); }
    bool fromSession() const { return m_fromSession; }
    const Hint* getInner() const { return m_inner.get(); }

private:
    bool m_fromSession;
    std::unique_ptr<Hint> m_inner;
};

const char* boolText(bool value) { return value ? "true" : "false"; }

struct BaudText {
    DWORD rate;
    const char* text;
};
constexpr BaudText kBaudTexts[] = {
    {110, " - 110 Bd"},      {300, " - 300 Bd"},       {600, " - 600 Bd"},       {1200, " - 1.2 kBd"},
    {2400, " - 2.4 kBd"},    {4800, " - 4.8 kBd"},     {9600, " - 9.6 kBd"},     {14400, " - 14.4 kBd"},
    {19200, " - 19.2 kBd"},  {38400, " - 38.4 kBd"},   {56000, " - 56 kBd"},     {57600, " - 57.6 kBd"},
    {115200, " - 115.2 kBd"}, {128000, " - 128 kBd"}, {256000, " - 256 kBd"},
};

} // namespace

ParamSession::ParamSession(int kind, int sessionId, const CString& name, ParamSessionSettings* settings)
    : ErrorHandlerInterface(kCategory), m_tracer("ParamSession"), m_settings(settings), m_name(name), m_kind(kind),
      m_sessionId(sessionId)
{
    if (m_name.IsEmpty() && m_settings)
        m_name = m_settings->getPortName();
    m_isModemSession.store(m_name == kModemName);
    if (CAppRegistry().readNumber(kTraceSection, kTraceValue, 0) != 0)
        m_tracer.enable();
    else
        m_tracer.disable();

    if (m_settings)
        m_settings->linkSettingsChain();
    if (m_kind == KIND_DLMS) {
        trace("DLMSSession");
        createDLMSLayer();
        applySettings(m_settings);
        attachSettingsObservers();
    } else if (m_kind == KIND_IEC) {
        trace("IECSession");
        createIECLayer();
        applySettings(m_settings);
        attachSettingsObservers();
    }
    if (m_settings)
        m_optionsComFilePostfix = m_settings->getOptionsComFilePostfix();
    m_toGui.attach(this, InterThreadNotifyPost::getInstance());
}

ParamSession::~ParamSession()
{
    trace("Destroy Session: >" + m_name + "<");
    {
        std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
        ErrorHandlerInterface::setDelegate(nullptr);
    }
    if (m_modem)
        m_modem->detach(this);
    // A line's end still queued is dropped.
    m_toGui.detach(this);
    m_iec.reset();
    m_dlms.reset();
}

void ParamSession::trace(const CString& text) { m_tracer.trace(text.GetString()); }

void ParamSession::createDLMSLayer()
{
    trace("create new DLMS_Interface");
    m_dlms.set(new DLMS_Interface(true, false, m_settings ? m_settings->getDLMSMgmt() : nullptr));
}

void ParamSession::createIECLayer()
{
    m_iec.set(new IEC1107_Interface(CString(), false, false, m_settings ? m_settings->getIEC1107Mgmt() : nullptr));
}

// Through the GUI thread's queue: update() never runs on a layer's worker.
void ParamSession::attachSettingsObservers()
{
    InterThreadNotifyPost* poster = InterThreadNotifyPost::getInstance();
    if (DLMS_Interface* dlms = m_dlms.get())
        dlms->getDLMSMgmt().attachStateObserver(this, poster);
    if (IEC1107_Interface* iec = getIECInterface())
        iec->getIEC1107Mgmt().attachStateObserver(this, poster);
    if (HDLC_Interface* hdlc = getHDLCInterface())
        hdlc->getHDLCMgmt().attachStateObserver(this, poster);
}

// ---- reference count and names ---------------------------------------------

int ParamSession::getRefCount()
{
    const int count = m_refCount.load();
    trace("getRefCount: " + int32ToString(count));
    return count;
}

void ParamSession::incRefCount() { trace("incRefCount: " + int32ToString(++m_refCount)); }

void ParamSession::decRefCount()
{
    int count = m_refCount.load();
    while (count > 0 && !m_refCount.compare_exchange_weak(count, count - 1)) {
    }
    trace("decRefCount: " + int32ToString(m_refCount.load()));
}

CString ParamSession::getSessionName()
{
    trace("getSessionName: " + m_name);
    return m_name;
}

int ParamSession::getSessionType()
{
    trace("TheSessionType");
    return m_kind;
}

int ParamSession::releaseRunHold()
{
    int count = m_runHolds.load();
    while (count > 0 && !m_runHolds.compare_exchange_weak(count, count - 1)) {
    }
    const int left = m_runHolds.load();
    if (left == 0 && m_lineEnded.load())
        giveUpAssociation();
    return left;
}

// ---- connection ------------------------------------------------------------

void ParamSession::setSessionError(const CString& text, const RealError* cause)
{
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    ErrorHandlerInterface::setDelegate(nullptr);
    ErrorHandlerInterface::setError(kSessionError, SEVERITY_ERROR, text, cause);
}

bool ParamSession::connectMeter()
{
    trace("connectMeter");
    bool ok = true;
    if (m_kind == KIND_DLMS) {
        if (!m_dlms)
            createDLMSLayer();
        DLMS_Interface* dlms = m_dlms.get();
        if (!dlms->hasError() && !dlms->isInitiated())
            dlms->connect();
        if (dlms->hasError()) {
            setSessionError(m_name, dlms->getError());
            ok = false;
        }
        if (ok && dlms->isInitiated())
            m_lineGone.store(false);
    } else if (NetworkInterface* network = getNetworkInterface()) {
        network->openConnection(CString(), 0);
        if (network->hasError()) {
            setSessionError(m_name, network->getError());
            ok = false;
        }
    }
    notify(this, nullptr);
    return ok;
}

bool ParamSession::disconnectMeter()
{
    trace("disconnectMeter");
    if (m_kind == KIND_DLMS && m_dlms) {
        m_dlms->close(true);
        if (m_dlms->hasError()) {
            setSessionError(m_name, m_dlms->getError());
            notify(this, nullptr);
            return false;
        }
    }
    notify(this, nullptr);
    return true;
}

void ParamSession::closeSession()
{
    if (hasError() || m_lineEnded.load())
        return;
    ErrorHandlerInterface* closed = nullptr;
    if (m_kind == KIND_DLMS && m_dlms) {
        trace("closeSession TheDLMSInterface");
        m_dlms->close(true);
        closed = m_dlms.get();
    } else if (m_kind == KIND_IEC && m_iec) {
        trace("closeSession TheIECInterface");
        m_iec->close(true);
        closed = m_iec.get();
    }
    if (closed && closed->hasError())
        setSessionError(m_name, closed->getError());
    notify(this, nullptr);
}

bool ParamSession::isConnected()
{
    if (m_lineEnded.load()) {
        trace("Session is not connected: its line ended");
        return false;
    }
    if (m_kind == KIND_DLMS && m_dlms) {
        const bool connected = m_dlms->isInitiated();
        trace(CString("DLMSSession isConnected: ") + boolText(connected));
        return connected;
    }
    if (m_kind == KIND_IEC && m_iec) {
        const bool connected = !m_iec->hasError();
        trace(CString("IECSession isConnected") + boolText(connected));
        return connected;
    }
    trace("Session is not connected");
    return false;
}

void ParamSession::reset()
{
    trace("reset");
    m_modemError.store(false);
    if (m_modem && m_modem->hasError()) {
        trace("reset ModemError");
        m_modem->resetError();
    }
    if (m_kind == KIND_DLMS && m_dlms) {
        trace("reset TheDLMSInterface");
        m_dlms->reset();
    } else if (m_kind == KIND_IEC && m_iec) {
        trace("reset TheIECInterface");
        m_iec->reset();
    }
    resetError();
    notify(this, nullptr);
}

bool ParamSession::checkLineClosedByPeer()
{
    if (m_kind != KIND_DLMS || !m_dlms || isHeldByRun() || !m_dlms->isInitiated())
        return false;
    // A line check under way tells the layers above how it ended, a close
    // of the meter's at it included, over the wrapper and over HDLC alike.
    if (Wrapper_Interface* wrapper = getWrapperInterface(); wrapper && wrapper->isLineCheckRunning())
        return false;
    if (HDLC_Interface* hdlc = getHDLCInterface(); hdlc && hdlc->getImplementation() &&
        hdlc->getImplementation()->isLineCheckRunning())
        return false;
    NetworkInterface* line = getNetworkInterface();
    if (!line || !line->lineClosedByPeer())
        return false;
    trace("line closed by the meter");
    m_lineGone.store(true);
    // The release cannot go out any more; what its failure leaves goes
    // with the reset.
    m_dlms->close(false);
    reset();
    return true;
}

bool ParamSession::checkPortHungUp()
{
    if (m_lineEnded.load() || m_isModemSession.load() || isHeldByRun())
        return false;
    const bool open = m_kind == KIND_DLMS ? m_dlms && m_dlms->isInitiated() : m_iec && !m_iec->hasError();
    if (!open)
        return false;
    SerialAsynchInterface* serial = getSerialInterface();
    if (!serial || !serial->isHungUp())
        return false;
    trace("the serial port hung up");
    lineEnded(portHungUpReason());
    return true;
}

ErrorHandlerInterface* ParamSession::toldErrorsOf(ErrorHandlerInterface* errors,
                                                  std::optional<ErrorHandlerInterface>& lineEnd)
{
    if (!errors)
        return errors;
    // A modem's call that ended without the user is the end of its line.
    const CString callEnded = m_modem && m_name == kModemName ? m_modem->getCallEndText() : CString();
    if (m_isModemSession.load() && callEnded.IsEmpty())
        return errors;
    SerialAsynchInterface* serial = getSerialInterface();
    if (callEnded.IsEmpty() && (!serial || !serial->hasHungUp()))
        return errors;
    // Only what failed on the line follows from its end.
    static const char* const kLineCategories[] = {keys::serialComm::kCategory, keys::hdlc::kCategory,
                                                  keys::iec1107::kCategory, keys::dlms::kCategory};
    bool onTheLine = false;
    for (WORD i = 0; i < errors->getErrorCount() && !onTheLine; ++i) {
        const CString category = errors->getErrorCategoryAt(i);
        onTheLine = std::any_of(std::begin(kLineCategories), std::end(kLineCategories),
                                [&](const char* line) { return category == line; });
    }
    if (!onTheLine)
        return errors;
    lineEnd.emplace(kCategory);
    if (!callEnded.IsEmpty()) {
        // In the modem's words alone, as when the session takes the end.
        const RealError modemError(m_modem->getCallEndCode(), nullptr, m_modem->getCategory(), SEVERITY_ERROR);
        lineEnd->setError(ERRCODE_LOWER_LAYER, SEVERITY_ERROR, CString(), &modemError);
    } else {
        lineEnd->setError(kSessionError, SEVERITY_ERROR, portHungUpReason());
    }
    return &*lineEnd;
}

CString ParamSession::portHungUpReason()
{
    CString reason;
    if (!ResourceMgmt::formatString(reason, kPortHungUpText, {getLineText()}) || reason.IsEmpty())
        reason = "The line to the meter at " + getLineText() + " ended: its port hung up.";
    return reason;
}

void ParamSession::lineEnded(const CString& reason)
{
    const LineEndHint hint(reason);
    std::lock_guard<std::mutex> lock(m_toGuiMutex);
    m_toGui.notify(&m_toGui, &hint);
}

void ParamSession::notify(AdvSubject* source, const Hint* hint)
{
    const HWND window = InterThreadNotifyPost::getMainWindow();
    if (window == nullptr || platform::windowThreadId(window) == GetCurrentThreadId()) {
        AdvSubject::notify(source, hint);
        return;
    }
    const RelayedNews news(source == this, hint);
    std::lock_guard<std::mutex> lock(m_toGuiMutex);
    m_toGui.notify(&m_toGui, &news);
}

void ParamSession::takeLineEnd(const CString& reason, const RealError* cause)
{
    if (m_lineEnded.load() || m_updatesIgnored.load())
        return;
    trace("line ended: " + reason);
    // Before the layers' news of it, which is the same end.
    m_updatesIgnored.store(true);
    m_lineEnded.store(true);
    m_lineGone.store(true);
    // A call that ended without the user is told in the modem's words and
    // under its heading, whichever way its end came here.
    std::optional<RealError> callEnd;
    if (!cause && m_modem && m_name == kModemName && !m_modem->getCallEndText().IsEmpty()) {
        callEnd.emplace(m_modem->getCallEndCode(), nullptr, m_modem->getCategory(), SEVERITY_ERROR);
        cause = &*callEnd;
    }
    if (cause) {
        // Told in the words of the layer that found it, as when the layers
        // above tell it.
        std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
        ErrorHandlerInterface::setDelegate(nullptr);
        ErrorHandlerInterface::setError(ERRCODE_LOWER_LAYER, SEVERITY_ERROR, CString(), cause);
    } else {
        setSessionError(reason.IsEmpty() ? m_name : reason, nullptr);
    }
    // A run's worker holds the layers: the association goes when it lets go.
    if (!isHeldByRun())
        giveUpAssociation();
    const LineEndHint hint(reason);
    notify(this, &hint);
}

void ParamSession::giveUpAssociation()
{
    // Where it stands: a release, now or when the session goes, would only
    // wait out the dead line's time-outs.
    if (m_dlms && m_dlms->isInitiated())
        m_dlms->setProtocolState(DLMS_Interface::STATE_ABORTED);
}

ParamSession::LineState ParamSession::lineStateOf(ParamSession* session, bool withBaudrate)
{
    LineState state;
    if (!session || !session->isConnected())
        return state;
    // A call that ended is no line, whether or not its end has reached the
    // session yet.
    if (session->isModemSession() && !(session->m_modem && session->m_modem->isConnected()))
        return state;
    state.info = session->getSessionInfo(withBaudrate);
    state.where = session->getLineText();
    state.open = !state.info.IsEmpty();
    if (!state.open)
        state.where.Empty();
    return state;
}

void ParamSession::renewAssociation()
{
    DLMS_Interface* dlms = getDLMSInterface();
    if (dlms && isConnected())
        dlms->changeAssociation();
}

// ---- modem -----------------------------------------------------------------

void ParamSession::setModem(Modem* modem)
{
    trace("setModem");
    m_modem = modem;
    if (!modem)
        return;
    // The news of a modem on its own thread is taken on the window's, as
    // the session's users are told there.
    modem->attach(this, modem->runsOnOwnThread() ? InterThreadNotifyPost::getInstance() : nullptr);
    // A call without its line has ended, though its CONNECT came.
    const std::shared_ptr<platform::SerialPort> port = modem->isConnected() ? modem->getPortHandle() : nullptr;
    m_isModemSession.store(port != nullptr);
    if (!port) {
        // Its carrier lost before this session could use it.
        takeCallEnd();
        return;
    }
    trace(m_kind == KIND_DLMS ? "DLMSSession setModem" : "IECSession setModem");
    if (SerialAsynchInterface* serial = getSerialInterface()) {
        // At once: a transfer that runs when the call ends ends with it, for
        // the call's reason.
        modem->attachFirst(serial, nullptr);
        serial->open(port);
    }
}

bool ParamSession::takeCallEnd()
{
    const CString ended = m_modem && m_name == kModemName ? m_modem->getCallEndText() : CString();
    if (ended.IsEmpty())
        return false;
    takeLineEnd(ended);
    return true;
}

bool ParamSession::endCallWithoutConnection()
{
    if (!m_modem || !isModemSession() || (isConnected() && !hasError()) || !m_modem->isConnected())
        return false;
    trace("endCallWithoutConnection");
    m_modem->hangUp(false);
    return true;
}

Modem* ParamSession::getModem()
{
    trace("getModem");
    return m_modem;
}

bool ParamSession::isModemSession()
{
    const bool modemSession = m_isModemSession.load();
    trace(CString("isModemSession: ") + boolText(modemSession));
    return modemSession;
}

bool ParamSession::isModemError()
{
    const bool failed = m_modem && (m_modem->hasError() || m_modemError.load());
    trace(CString("isModemError") + boolText(failed));
    return failed;
}

// ---- layers ----------------------------------------------------------------

template <class Layer>
Layer* ParamSession::findLayer(const char* traceText, const char* category)
{
    trace(traceText);
    InterfaceBase* top = m_dlms ? static_cast<InterfaceBase*>(m_dlms.get()) : static_cast<InterfaceBase*>(m_iec.get());
    if (!top)
        return nullptr;
    return dynamic_cast<Layer*>(top->getInterface(category));
}

DLMS_Interface* ParamSession::getDLMSInterface()
{
    trace("getDLMSInterface");
    return m_dlms.get();
}

IEC1107_Interface* ParamSession::getIECInterface()
{
    if (m_iec) {
        trace("getIECInterface");
        return m_iec.get();
    }
    return findLayer<IEC1107_Interface>("getIECInterface", keys::iec1107::kCategory);
}

HDLC_Interface* ParamSession::getHDLCInterface()
{
    return findLayer<HDLC_Interface>("getHDLCInterface", keys::hdlc::kCategory);
}

Wrapper_Interface* ParamSession::getWrapperInterface()
{
    if (!m_dlms) {
        trace("getWrapperInterface");
        return nullptr;
    }
    return findLayer<Wrapper_Interface>("getWrapperInterface", keys::wrapper::kCategory);
}

SerialAsynchInterface* ParamSession::getSerialInterface()
{
    return findLayer<SerialAsynchInterface>("getSerialInterface", keys::serialComm::kCategory);
}

NetworkInterface* ParamSession::getNetworkInterface()
{
    return findLayer<NetworkInterface>("getNetworkInterface", keys::network::kCategory);
}

bool ParamSession::hasNetworkInterface() { return getNetworkInterface() != nullptr; }

// ---- settings of the live layers -------------------------------------------

int ParamSession::getPasswordType()
{
    if (m_kind == KIND_DLMS && m_dlms)
        return m_dlms->getAccessLevelIndex();
    if (m_kind == KIND_IEC && m_iec)
        return m_iec->getIEC1107Mgmt().getPwType();
    return -1;
}

int ParamSession::getIECInitialBaudrate()
{
    IEC1107_Interface* iec = getIECInterface();
    return iec ? iec->getIEC1107Mgmt().getInitialBaudrate() : -1;
}

bool ParamSession::isHDLCLowerMACUsed()
{
    HDLC_Interface* hdlc = getHDLCInterface();
    return hdlc && hdlc->getHDLCMgmt().getLowerMACUsed();
}

CString ParamSession::getDeviceAddressText()
{
    IEC1107_Interface* iec = getIECInterface();
    if (!iec)
        return CString();
    const IEC1107Mgmt& settings = iec->getIEC1107Mgmt();
    if (!settings.isShunt())
        return settings.getDeviceAddress();
    HDLC_Interface* hdlc = getHDLCInterface();
    return hdlc ? uint32ToString(hdlc->getHDLCMgmt().getDestLowerMACAddress()) : CString();
}

CString ParamSession::getIECDeviceAddress()
{
    IEC1107_Interface* iec = getIECInterface();
    return iec ? iec->getIEC1107Mgmt().getDeviceAddress() : CString();
}

bool ParamSession::isIECDeviceAddressUsed()
{
    IEC1107_Interface* iec = getIECInterface();
    return iec && !iec->getIEC1107Mgmt().isShunt() && iec->getIEC1107Mgmt().isDeviceAddressUsed();
}

bool ParamSession::isWaitForEcho()
{
    SerialAsynchInterface* serial = getSerialInterface();
    return serial && serial->getSerialCommMgmt() && serial->getSerialCommMgmt()->isWaitForEcho();
}

// ---- status and tracing ----------------------------------------------------

CString ParamSession::baudRateText(DWORD rate)
{
    for (const BaudText& entry : kBaudTexts)
        if (entry.rate == rate)
            return entry.text;
    return CString();
}

CString ParamSession::getSessionInfo(bool withBaudrate)
{
    CString info = m_name;
    IEC1107_Interface* iec = getIECInterface();
    trace("getSessionInfo");
    if (m_kind == KIND_DLMS && m_dlms) {
        CString address;
        if (iec && !iec->getIEC1107Mgmt().isShunt() && iec->getIEC1107Mgmt().isDeviceAddressUsed())
            address = iec->getIEC1107Mgmt().getDeviceAddress() + ";";
        if (HDLC_Interface* hdlc = getHDLCInterface())
            if (hdlc->getHDLCMgmt().getLowerMACUsed())
                address += uint32ToString(hdlc->getHDLCMgmt().getDestLowerMACAddress());
        info += " - dlms";
        if (!address.IsEmpty())
            info += " - " + address;
    } else if (m_kind == KIND_IEC && m_iec) {
        info += " - IEC";
        const IEC1107Mgmt& settings = m_iec->getIEC1107Mgmt();
        if (settings.isDeviceAddressUsed() && !settings.getDeviceAddress().IsEmpty())
            info += " - " + settings.getDeviceAddress();
        if (m_iec->isClosed())
            withBaudrate = false;
    }
    if (isModemSession())
        return info;
    if (SerialAsynchInterface* serial = getSerialInterface()) {
        if (hasError())
            info += " - error";
        else if (!serial->isOpen())
            info.Empty();
        else if (withBaudrate)
            info += baudRateText(serial->getCurrentBaudrate());
    } else if (NetworkInterface* network = getNetworkInterface()) {
        if (hasError())
            info += " - error";
        else if (!network->isConnected())
            info.Empty();
    }
    return info;
}

CString ParamSession::getLineText()
{
    // A modem's meter is at the number it called, without the dial's tone
    // or pulse letter.
    if (m_isModemSession.load() && m_modem) {
        CString number = m_modem->getDialString();
        if (!number.IsEmpty() && (number[0] == 'T' || number[0] == 'P'))
            number = number.Mid(1);
        if (!number.IsEmpty())
            return number;
    }
    if (NetworkInterface* network = getNetworkInterface()) {
        const NetworkMgmt* settings = network->getNetworkMgmt();
        if (settings->getServerIP().IsEmpty())
            return CString();
        CString line;
        line.Format("%s:%d", settings->getServerIP().GetString(), settings->getPortNumber());
        return line;
    }
    SerialAsynchInterface* serial = getSerialInterface();
    const SerialCommMgmt* port = serial ? serial->getSerialCommMgmt() : nullptr;
    if (!port || port->getPortName().IsEmpty())
        return CString();
    const CString device = platform::portDevicePath(port->getPortName());
    return device.IsEmpty() || device == port->getPortName() ? port->getPortName()
                                                             : port->getPortName() + " (" + device + ")";
}

void ParamSession::attachTracerView(AdvObserver* observer)
{
    trace("attachTracerView");
    if (!observer)
        return;
    auto attachTo = [observer](InterfaceBase* layer) {
        if (layer)
            if (Tracer* tracer = layer->getTracer())
                tracer->attach(observer, static_cast<InterThreadNotifyPost*>(nullptr));
    };
    if (m_kind == KIND_DLMS) {
        attachTo(m_dlms.get());
        attachTo(getWrapperInterface());
    }
    attachTo(getHDLCInterface());
    attachTo(getIECInterface());
    attachTo(getSerialInterface());
    attachTo(getNetworkInterface());
}

void ParamSession::applySettings(ParamSessionSettings* settings)
{
    if (!settings)
        return;
    if (m_dlms)
        m_dlms->getDLMSMgmt().copyOptionsFrom(*settings->getDLMSMgmt());
    if (IEC1107_Interface* iec = getIECInterface())
        iec->getIEC1107Mgmt().assign(*settings->getIEC1107Mgmt());
    if (HDLC_Interface* hdlc = getHDLCInterface())
        hdlc->getHDLCMgmt().copyFrom(*settings->getHDLCMgmt());
    if (SerialAsynchInterface* serial = getSerialInterface())
        if (SerialCommMgmt* port = serial->getSerialCommMgmt())
            port->copyFrom(*settings->getSerialCommMgmt());
    if (NetworkInterface* network = getNetworkInterface())
        network->getNetworkMgmt()->copyFrom(*settings->getNetworkMgmt());
    if (m_kind == KIND_DLMS)
        if (Wrapper_Interface* wrapper = getWrapperInterface()) {
            wrapper->getWrapperMgmt()->copyFrom(*settings->getWrapperMgmt());
            // Applied on purpose: the open line goes between the new ports.
            wrapper->getLineHandler()->takePorts();
        }
}

// ---- news from the modem and the layers ------------------------------------

void ParamSession::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // The session's own news: told whatever it ignores of the layers now.
    if (const auto* news = dynamic_cast<const RelayedNews*>(hint)) {
        AdvSubject::notify(news->fromSession() ? this : nullptr, news->getInner());
        return;
    }
    if (m_updatesIgnored.load()) {
        trace("update ignored!");
        return;
    }
    trace("update");
    if (const auto* end = dynamic_cast<const LineEndHint*>(hint)) {
        // Only the session's own queue brings it on the GUI thread.
        if (source == &m_toGui)
            takeLineEnd(end->getReason());
        else
            lineEnded(end->getReason());
        return;
    }
    if (const auto* tapi = dynamic_cast<const TapiHint*>(hint)) {
        const bool error = tapi->getKind() == TapiHint::Error || tapi->getText().CompareNoCase("ERROR") == 0;
        if (error)
            m_modemError.store(true);
        // The modem's news of the call this session runs over is the
        // modem's: its end comes as the line's end (a LineEndHint).
        if (m_isModemSession.load())
            return;
        if (error) {
            m_updatesIgnored.store(true);
            if (!m_modem)
                return;
            setSessionError(tapi->getText(), nullptr);
            trace("update: detach Modem");
            m_modem->detach(this);
            notify(this, hint);
            return;
        }
    }
    if (hasError()) {
        // What failed over a call that has ended follows from its end.
        if (takeCallEnd())
            return;
        if (m_dlms && m_dlms->hasError()) {
            setSessionError(m_name, m_dlms->getError());
            trace("DLMSSession hasError: true");
        } else if (IEC1107_Interface* iec = getIECInterface(); iec && iec->hasError()) {
            setSessionError(m_name, iec->getError());
            trace("DLMSSession hasError: true");
        }
        m_updatesIgnored.store(true);
        notify(this, nullptr);
        return;
    }
    notify(nullptr, nullptr);
}

// ---- error state -----------------------------------------------------------

bool ParamSession::hasError() const
{
    auto* self = const_cast<ParamSession*>(this);
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    self->ErrorHandlerInterface::setDelegate(nullptr);
    ErrorHandlerInterface* failing = nullptr;
    bool failed = false;
    if (DLMS_Interface* dlms = self->getDLMSInterface()) {
        failed = dlms->hasError();
        failing = dlms;
    } else if (IEC1107_Interface* iec = self->getIECInterface()) {
        failed = iec->hasError();
        failing = iec;
    } else if (m_isModemSession.load() && m_modem) {
        failed = m_modem->hasError();
        failing = m_modem;
    }
    if (failed) {
        self->ErrorHandlerInterface::setDelegate(failing);
        return true;
    }
    // A line that ended with no layer's error: the session's own tells why.
    return m_lineEnded.load() && ErrorHandlerInterface::hasError();
}

const RealError* ParamSession::getError() const
{
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    return ErrorHandlerInterface::getError();
}

void ParamSession::setError(DWORD code, BYTE severity, const CString& detail, const RealError* cause)
{
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    ErrorHandlerInterface::setError(code, severity, detail, cause);
}

void ParamSession::addError(DWORD code, BYTE severity, const RealError* cause)
{
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    ErrorHandlerInterface::addError(code, severity, cause);
}

void ParamSession::resetError()
{
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    ErrorHandlerInterface::resetError();
}

DWORD ParamSession::getErrorCode() const
{
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    return ErrorHandlerInterface::getErrorCode();
}

BYTE ParamSession::getSeverity() const
{
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    return ErrorHandlerInterface::getSeverity();
}

CString ParamSession::getErrorText(ErrorTextModule module) const
{
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    return ErrorHandlerInterface::getErrorText(module);
}

CString ParamSession::getAllErrorTexts() const
{
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    return ErrorHandlerInterface::getAllErrorTexts();
}

bool ParamSession::setDelegate(ErrorHandlerInterface* delegate)
{
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    return ErrorHandlerInterface::setDelegate(delegate);
}
