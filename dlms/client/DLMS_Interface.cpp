/*
 * Runs one DLMS association over the link held by the communication handler: opening, associating,
 * exchanging requests, releasing and closing. The protocol state steers it, from created over
 * opened and initiating to initiated, to error on a failure and back to created by close or reset.
 * Requests pass sendReceive or sendReceivePDU, which encode them and check size and state;
 * exchange then sends them, collects short-name blocks and decodes the answer. An error of the
 * link is taken over when hasError asks for it, so callers ask after each step. Cancels and error
 * queries may come from other threads.
 */
#include "dlms/client/DLMS_Interface.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "comm/physical/NetworkError.h"
#include "dlms/client/Authentication_Handler.h"
#include "dlms/client/DLMS_IdleLineCheck.h"
#include "dlms/client/DLMS_LN_CommandHandler.h"
#include "dlms/client/DLMS_SN_CommandHandler.h"
#include "dlms/client/DLMS_TraceSecrets.h"
#include "dlms/client/LLC_ProtocolData.h"
#include "dlms/client/PDU_TestServer.h"
#include "dlms/client/UserLog.h"
#include "dlms/types/ACSE_ApplicationAssociation.h"
#include "dlms/types/ACSE_Release.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_AbortRequest.h"
#include "dlms/types/DLMS_ActionRequest.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_EventNotificationRequest.h"
#include "dlms/types/DLMS_ExceptionResponse.h"
#include "dlms/types/DLMS_GetNameListRequest.h"
#include "dlms/types/DLMS_GetRequest.h"
#include "dlms/types/DLMS_GetStatusRequest.h"
#include "dlms/types/DLMS_GetVariableAttributeRequest.h"
#include "dlms/types/DLMS_InformationReportRequest.h"
#include "dlms/types/DLMS_InitiateRequest.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "dlms/types/DLMS_SetRequest.h"
#include "dlms/types/DLMS_VariableAccessSpecification.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "dlms/types/DLMS_WriteResponse.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

namespace {

constexpr const char* kCategory = "DLMSCat";
constexpr BYTE kReadResponseTag = 0x0C;
constexpr UINT kUserLogKind = 3;

// The meter's identity: the names at which the maker's meters keep the
// values (attribute 2) of its objects, and the objects' logical names.
constexpr WORD kValueOffset = 8;
// An address of a value, not of an object: 0xFD08 is attribute 2 of the object with base name
// 0xFD00, kValueOffset lower.
constexpr WORD kLogicalDeviceNameAt = 0xFD08;
constexpr WORD kConfigurationIdAt = 0x3848;
// Tried in this order by loadSoftwareVersion until one of them yields a text of three characters.
constexpr WORD kSoftwareVersionAt[] = {0xFF08, 0x3CF8};
constexpr BYTE kLogicalDeviceName[6] = {0, 0, 42, 0, 0, 255};
constexpr BYTE kConfigurationId[6] = {0, 0, 96, 90, 255, 255};

bool isRequestPDU(const DLMS_Object* object)
{
    // The gate for everything that is sent. A request type not listed here makes sendReceive
    // return null without an error, so a new type has to be added. A null object fails every cast
    // and is refused as well.
    return dynamic_cast<const DLMS_ReadRequest*>(object) || dynamic_cast<const DLMS_WriteRequest*>(object) ||
           dynamic_cast<const ACSE_ApplicationAssociationRequest*>(object) ||
           dynamic_cast<const ACSE_ReleaseRequest*>(object) || dynamic_cast<const DLMS_InitiateRequest*>(object) ||
           dynamic_cast<const DLMS_GetRequest*>(object) || dynamic_cast<const DLMS_SetRequest*>(object) ||
           dynamic_cast<const DLMS_EventNotificationRequest*>(object) ||
           dynamic_cast<const DLMS_ActionRequest*>(object) || dynamic_cast<const DLMS_GetStatusRequest*>(object) ||
           dynamic_cast<const DLMS_GetNameListRequest*>(object) ||
           dynamic_cast<const DLMS_GetVariableAttributeRequest*>(object) ||
           dynamic_cast<const DLMS_AbortRequest*>(object) ||
           dynamic_cast<const DLMS_InformationReportRequest*>(object);
}

// The octets of an octet-string or visible-string value as text.
CString stringValueText(const DLMS_Data* data)
{
    // A missing value and a value of another type both give an empty text, so callers need not
    // test before asking.
    if (!data)
        return CString();
    if (const DLMS_OctetString* octets = data->asOctetString())
        return byteArrayToText(octets->getBytes());
    if (const DLMS_VisibleString* visible = data->asVisibleString())
        return byteArrayToText(visible->getBytes());
    return CString();
}

// Equal codes, categories, severities and details, link by link.
bool sameChain(const RealError& a, const RealError& b)
{
    const RealError* x = &a;
    const RealError* y = &b;
    for (; x && y; x = x->getInner(), y = y->getInner()) {
        if (x->getCode() != y->getCode() || x->getSeverity() != y->getSeverity() ||
            x->getCategory() != y->getCategory() || x->getDetailText() != y->getDetailText())
            return false;
    }
    // Both chains must end together; one that merely begins like the other is a different error.
    return !x && !y;
}

// Marks the request running for the time of one exchange.
class ExchangeScope {
public:
    // The flag is what release reads on another thread to see whether the line is busy. Tying it
    // to a scope clears it on every way out of exchange.
    explicit ExchangeScope(std::atomic<bool>& running) : m_running(running) { m_running.store(true); }
    ~ExchangeScope() { m_running.store(false); }
    ExchangeScope(const ExchangeScope&) = delete;
    ExchangeScope& operator=(const ExchangeScope&) = delete;

private:
    std::atomic<bool>& m_running;
};

} // namespace

DLMS_Interface::DLMS_Interface(bool createStack, bool registryBacked, const DLMSMgmt* settingsTemplate)
    : DLMS_RequestExchange(kCategory), m_tracer("DLMS"), m_settings(registryBacked)
{
    if (settingsTemplate) {
        m_settings.copyOptionsFrom(*settingsTemplate);
        m_settings.setNext(const_cast<DLMSMgmt*>(settingsTemplate)->findSettings(CString()));
    }
    setUpTrace();
    m_settings.setTracer(&m_tracer);
    traceLine(0, "Status: created");
    m_settings.setProtocolState(STATE_CREATED);

    // Without the stack there is neither a link nor a command handler. Commands added then are
    // dropped with their data, and requests return null.
    if (createStack) {
        // The handler must be in place before the block below, which clears the Schlumberger
        // setting of the HDLC layer through it.
        adoptComInterfaceHandler(new DLMS_ComInterfaceHandler(this, &m_settings, registryBacked, &m_tracer));
        // Short names are the starting assumption of every association: the
        // switch to logical names that an earlier association made for a
        // Schlumberger meter is undone. Logical names the user chose hold.
        if (m_settings.getACSEEdition() != 3 && m_settings.isSLB()) {
            m_settings.setShortNameAddressing(true);
            m_settings.setSLB(false);
            m_settings.saveToRegistry();
            m_comInterfaceHandler->clearHDLCSchlumberger();
        }
        // Comes after the addressing has been settled above, because the addressing decides which
        // kind of command handler is made.
        initCommandHandler();
    }
}

DLMS_Interface::~DLMS_Interface()
{
    // A link's worker tells nothing more to a layer on its way out.
    if (m_comInterfaceHandler)
        m_comInterfaceHandler->detachFromLinks();
    // The release and the close of a layer that goes are traced as well.
    if (m_protocolState.load() == STATE_INITIATED) {
        // sendReceive accepts the releasing state, so the release request still gets through,
        // while the line is no longer taken for an association in use.
        m_protocolState.store(STATE_RELEASING);
        if (m_comInterfaceHandler) {
            if (m_comInterfaceHandler->hasWrapper() || m_settings.isReleaseOverHDLC())
                sendReleaseRequest();
            m_comInterfaceHandler->close(true);
        }
    }
    // Tracing is switched off and the file detached before the file is destroyed, so nothing can
    // write to it in between.
    m_tracer.disable();
    m_protocolState.store(STATE_CREATED);
    m_negotiatedPduSize = kNoNegotiatedPduSize;
    m_negotiatedConformance.reset();
    m_tracer.attachTraceFile(nullptr);
    m_traceFile.reset();
    m_testServer.reset();
    m_settings.setTracer(nullptr);
    // The handler points to the settings and the tracer of this object and is therefore destroyed
    // here, while both still exist.
    m_comInterfaceHandler.reset();
    m_commandHandler.reset();
}

void DLMS_Interface::adoptComInterfaceHandler(DLMS_ComInterfaceHandler* handler)
{
    m_comInterfaceHandler.set(handler);
    // Puts the link's settings behind the DLMS settings in the chain. A null handler, or one
    // without a link layer, leaves the chain as it was.
    if (handler)
        if (BaseManagement* linkSettings = handler->getLinkSettings())
            m_settings.setNext(linkSettings);
}

void DLMS_Interface::setUpTrace()
{
    if (!m_settings.isTraceOn())
        return;
    m_tracer.enable();
    m_tracer.setLevel(static_cast<DWORD>(m_settings.getTraceLevel()));
    // Called from the constructor and again by each open; the test of m_traceFile keeps a file
    // already in use from being opened a second time.
    if (!m_settings.getTraceFile().IsEmpty() && !m_traceFile) {
        m_traceFile.set(new Trace(m_settings.getTraceFile(), m_settings.isFlush(), true));
        m_tracer.attachTraceFile(m_traceFile.get());
    }
}

void DLMS_Interface::traceLine(DWORD level, const CString& text)
{
    m_tracer.traceUpToLevel(text.GetString(), level);
}

CString DLMS_Interface::hexForTrace(const ByteArray& octets, TraceWay way) const
{
    // The empty test is needed by the loop below: an empty secret would be found at every position
    // and the search would never advance.
    if (way == TraceWay::Received || m_traceSecret.empty() || octets.size() < m_traceSecret.size())
        return NetworkTraceMask::toTraceText(octets, way);
    ByteArray masked = octets;
    auto at = masked.begin();
    while ((at = std::search(at, masked.end(), m_traceSecret.begin(), m_traceSecret.end())) != masked.end()) {
        std::fill_n(at, m_traceSecret.size(), static_cast<BYTE>('*'));
        // Goes on behind the masked stretch. A secret made of asterisks would otherwise be found
        // again at the same place for ever. Each octet is replaced by one asterisk, so the traced
        // length stays true.
        at += static_cast<std::ptrdiff_t>(m_traceSecret.size());
    }
    return NetworkTraceMask::toTraceText(masked, way);
}

void DLMS_Interface::traceOctets(DWORD level, const CString& head, const ByteArray& octets, TraceWay way)
{
    m_tracer.traceMadeUpToLevel(level, [&] { return head + hexForTrace(octets, way); });
}

DLMS_Interface::RequestSecrets DLMS_Interface::secretsOf(const AXDR_Message& message)
{
    const ByteArray& octets = message.getBuffer();
    RequestSecrets secrets;
    // Limited to the length of the message, as the subtraction two lines below would wrap around
    // for a message shorter than the header.
    secrets.header = usesLLC() ? std::min<std::size_t>(3, octets.size()) : 0;
    const BYTE* apdu = octets.data() + secrets.header;
    const std::size_t size = octets.size() - secrets.header;
    // The tracker keeps state from one request of a transfer to the next, so it has to see each
    // request once and in the order of sending. close resets it.
    secrets.ways = m_transferSecrets.next(apdu, size, &m_shortNames);
    // Without places the whole request is treated as secret; with them only the octets concerned
    // are.
    if (secrets.ways.sent)
        secrets.places = dlmsTraceSecrets::sentSecretPlaces(apdu, size, &m_shortNames,
                                                            dlmsTraceSecrets::continuesTransfer(apdu, size));
    return secrets;
}

DLMS_Interface::SecretsInFlight::SecretsInFlight(const RequestSecrets& secrets, const AXDR_Message& message)
    : m_whole(secrets.ways.sent && !secrets.placedSent(), secrets.ways.received)
{
    // Either the whole message was marked in the initialiser, or nothing sent is secret. Flags for
    // single octets are needed in neither case.
    if (!secrets.placedSent())
        return;
    // The places lie in the APDU, after the LLC header.
    m_flags = dlmsTraceSecrets::secretFlags(message.getLength() - secrets.header, *secrets.places);
    // Lines the flags up with the whole message. A message of 23 octets with a header of 3 gives
    // 20 flags for the APDU and three false ones in front.
    m_flags.insert(m_flags.begin(), secrets.header, false);
}

void DLMS_Interface::traceRequest(DLMS_Object& request, const RequestSecrets& secrets, const AXDR_Message& message)
{
    // Only a request whose secret places are known can be shown in part. All others go to
    // tracePDU, which shows them whole or writes a note in their place.
    if (!secrets.placedSent() || !m_traceSecret.empty() || NetworkTraceMask::isSecretInFlight(TraceWay::Sent)) {
        tracePDU(&request);
        return;
    }
    if (!m_settings.isTraceInfo() || !m_tracer.isEnabled())
        return;
    // The request again from its octets, a mask in each secret's place.
    const ByteArray& octets = message.getBuffer();
    // Decoding masked octets, rather than tracing the request object, keeps the real values out of
    // the text altogether.
    const AXDR_Message masked(dlmsTraceSecrets::withSecretsMasked(
        octets.data() + secrets.header, octets.size() - secrets.header, *secrets.places));
    AXDR_MessageReader reader(masked);
    DLMS_PDU shown(reader);
    // Masking may have hit something the decoder needs. Unless the copy decodes completely, with
    // nothing left over, only the fixed note is written.
    if (shown.getStatus() != DLMS_RESULT_NO_ERROR || shown.getValue() == nullptr || reader.hasMoreData()) {
        m_tracer.trace(dlmsTraceSecrets::kRequestNotShown);
        return;
    }
    m_tracer.trace(shown.getValue()->getTraceText(CString(), 0, CString(), false, 0).GetString());
}

void DLMS_Interface::learnShortNames(const DLMS_Object& request, const DLMS_Response* response)
{
    // The casts also sort out a missing answer: a null response gives a null cast and nothing is
    // learned.
    const auto* read = dynamic_cast<const DLMS_ReadRequest*>(&request);
    const auto* answer = dynamic_cast<const DLMS_ReadResponse*>(response);
    if (!read || !answer)
        return;
    for (int i = 0; i < read->getEntryCount(); ++i) {
        // Result i answers entry i of the request, so the same index serves for the name and for
        // the data.
        if (!m_shortNames.isObjectList(static_cast<WORD>(read->getShortName(i))))
            continue;
        if (const DLMS_Data* list = answer->getData(i)) {
            // The list is encoded again because load works on octets and not on decoded values.
            AXDR_Message encoded;
            list->appendAXDRMessage(encoded);
            const ByteArray& octets = encoded.getBuffer();
            m_shortNames.load(octets.data(), octets.size());
        }
    }
}

void DLMS_Interface::describeObject(WORD baseName, WORD classId, BYTE version, const std::vector<WORD>& secretNames)
{
    m_shortNames.describe(baseName, classId, version, secretNames);
}

void DLMS_Interface::describeSecretMembers(WORD classId, const ByteArray& logicalName,
                                           const std::vector<BYTE>& attributes, const std::vector<BYTE>& methods)
{
    m_shortNames.describeLogicalName(classId, logicalName, attributes, methods);
}

// ---- error state ---------------------------------------------------------

bool DLMS_Interface::hasError() const
{
    if (ErrorHandlerInterface::hasError())
        return true;
    // Asking is what brings a failure of the link up. The first call after it copies the error and
    // sets the error state, hence the cast in a const method; later calls already return at the
    // test above.
    auto* self = const_cast<DLMS_Interface*>(this);
    if (!m_comInterfaceHandler || !m_comInterfaceHandler->lowerLayerHasError())
        return false;
    self->takeLowerLayerError();
    self->setProtocolState(STATE_ERROR);
    return true;
}

void DLMS_Interface::takeLowerLayerError()
{
    const RealError* below = m_comInterfaceHandler->getLowerLayerError();
    // The meter's close says it all: the user learns at which step it came.
    if (NetworkError::isClosedByPeer(below)) {
        // A step the link names is its own (its line check of the idle
        // connection): no request of this layer's was in flight. Below HDLC
        // it is on the close itself.
        CString step;
        // Goes from the outermost error inwards and stops at the first one with a detail text.
        for (const RealError* e = below; e != nullptr && step.IsEmpty(); e = e->getInner())
            step = e->getDetailText();
        if (step.IsEmpty()) {
            // A GUI-thread hasError() may get here while the worker sends.
            auto lock = lockErrorState();
            // Names the request that exchange noted last, which is the step at which the meter
            // closed.
            step = m_step.text();
        }
        ErrorHandlerInterface::setError(ERR_CLOSED_BY_METER, SEVERITY_ERROR, step, nullptr);
    } else {
        // Other failures keep their chain: the link's error becomes the cause below this layer's
        // own.
        addError(ERR_LOWER_LAYER, SEVERITY_ERROR, below);
    }
}

const RealError* DLMS_Interface::getError() const
{
    auto lock = lockErrorState();
    const RealError* held = ErrorHandlerInterface::getError();
    if (!held)
        return nullptr;
    // The caller gets a copy that outlives changes made by another thread. A new one is made only
    // when the error differs from the last handed out, so repeated queries return the same pointer
    // and the list does not grow.
    if (m_handedOutErrors.empty() || !sameChain(*m_handedOutErrors.back(), *held))
        m_handedOutErrors.push_back(std::make_unique<RealError>(*held));
    return m_handedOutErrors.back().get();
}

void DLMS_Interface::setError(int code) { setError(code, CString()); }

void DLMS_Interface::setError(int code, const CString& detail)
{
    // Zero stands for success, so a result code may be passed in without a test.
    if (code == 0)
        return;
    if (m_comInterfaceHandler) {
        // A failure of the link goes before the code given, which is then dropped: the wrong
        // answer or missing result reported here is taken as its consequence.
        if (m_comInterfaceHandler->lowerLayerHasError()) {
            takeLowerLayerError();
            // A failed line is given up at once, before anyone reports it: a
            // meter of one connection is free again meanwhile. Its close
            // reports the failure here again, while it is under way.
            static thread_local const DLMS_Interface* closingLineOf = nullptr;
            // The close below may call setError again on the same thread. Finding its own layer
            // here, the inner call skips the close, and the recursion ends. Keeping the outer
            // value lets another layer on the same thread do the same in between.
            if (closingLineOf != this) {
                const DLMS_Interface* outer = closingLineOf;
                closingLineOf = this;
                m_comInterfaceHandler->close(false);
                closingLineOf = outer;
            }
        } else {
            // The error is recorded before the close, so it is already held if closing leads back
            // into this layer.
            ErrorHandlerInterface::setError(static_cast<DWORD>(code), SEVERITY_ERROR, detail, nullptr);
            m_comInterfaceHandler->close(false);
        }
    }
    // Comes last because closing the link sets the state to created; the layer would otherwise
    // look ready although its error is held.
    setProtocolState(STATE_ERROR);
}

void DLMS_Interface::setProtocolState(int state)
{
    {
        // Under the error state's lock: a GUI-thread hasError() that finds
        // the lower layer's error sets it while the run's worker may be
        // setting it.
        auto lock = lockErrorState();
        m_protocolState.store(state);
        switch (state) {
        case STATE_CREATED: traceLine(0, "Status: created"); break;
        case STATE_OPENED: traceLine(0, "Status: opened"); break;
        case STATE_INITIATED: traceLine(0, "Status: initiated"); break;
        case STATE_ABORTED: traceLine(0, "Status: aborted"); break;
        case STATE_ERROR: traceLine(0, "Status: error"); break;
        // States without a line of their own, such as initiating, are stored silently.
        default: break;
        }
        m_settings.setProtocolState(static_cast<WORD>(state));
    }
    // What the link may ask on its own belongs to an association that
    // stands; initiate offers it once the conformance is known.
    if (state != STATE_INITIATED)
        withdrawLineCheck();
}

void DLMS_Interface::offerLineCheck()
{
    if (!m_comInterfaceHandler)
        return;
    CString why;
    // The check is built from the association as it stands, so offering must be repeated whenever
    // something it depends on changes.
    std::shared_ptr<const IdleLineCheck> check =
        DLMS_IdleLineCheck::ofAssociation(*this, m_vaaName, m_cipheredContext, why);
    traceLine(1, check ? "Line check of the idle connection: " + check->describe()
                       : "No line check of the idle connection: " + why);
    // Only the maker's meters give its software identification; a meter not
    // yet asked counts as a standard one.
    const bool makersMeter = !m_softwareVersion.IsEmpty();
    if (makersMeter && check && m_comInterfaceHandler->hasHDLCLayer())
        traceLine(1, "The maker's meter: HDLC polls the idle connection itself");
    // Handed on even when it is null, which withdraws whatever was offered earlier.
    m_comInterfaceHandler->setIdleLineCheck(std::move(check), makersMeter);
}

void DLMS_Interface::withdrawLineCheck()
{
    if (m_comInterfaceHandler)
        m_comInterfaceHandler->setIdleLineCheck(nullptr, false);
}

// ---- layer operations ----------------------------------------------------

void DLMS_Interface::attachSettingsObserver(AdvObserver* observer, InterThreadNotifyPost* poster)
{
    m_settings.attachActivityObserver(observer, poster);
}

void DLMS_Interface::detachSettingsObserver(AdvObserver* observer)
{
    m_settings.detachActivityObserver(observer);
}

void DLMS_Interface::clearCommands()
{
    if (m_commandHandler)
        m_commandHandler->clearCommands();
}

void DLMS_Interface::initCommandHandler()
{
    const bool shortNames = m_settings.isShortNameAddressing();
    if (m_commandHandler) {
        // The type of the handler held tells for which addressing it was made. It is replaced only
        // when the addressing has changed; otherwise queued commands and results survive.
        const bool heldShortNames = dynamic_cast<DLMS_SN_CommandHandler*>(m_commandHandler.get()) != nullptr;
        if (heldShortNames != shortNames)
            m_commandHandler.reset();
    }
    if (m_commandHandler)
        return;
    if (shortNames) {
        traceLine(0, "Init ShortName CommandHandler");
        m_commandHandler.set(new DLMS_SN_CommandHandler(this, &m_tracer));
    } else {
        traceLine(0, "Init LogicalName (LongName) Handler");
        m_commandHandler.set(new DLMS_LN_CommandHandler(this, &m_tracer));
    }
}

void DLMS_Interface::addShortNameCommand(WORD shortName, BYTE selector, DLMS_Object* data, bool isRead,
                                         bool isService)
{
    // Data belongs to this call from here on: the handler takes it over, and without a handler it
    // has to be deleted or it would leak.
    if (m_commandHandler)
        m_commandHandler->addShortNameCommand(shortName, selector, data, isRead, isService);
    else
        delete data;
}

void DLMS_Interface::addCommand(WORD shortName, BYTE invokeId, int priority, const ByteArray& logicalName,
                                WORD classId, BYTE attributeId, BYTE selector, DLMS_Object* data, bool isRead,
                                bool isService)
{
    if (m_commandHandler)
        m_commandHandler->addCommand(shortName, invokeId, priority, logicalName, classId, attributeId, selector,
                                     data, isRead, isService);
    else
        delete data;
}

void DLMS_Interface::boundLastAnswer(std::size_t octets)
{
    if (m_commandHandler)
        m_commandHandler->boundLastAnswer(octets);
}

void DLMS_Interface::executeCommands()
{
    if (m_commandHandler)
        m_commandHandler->execute();
}

// Zero and null stand for a missing handler in these three getters, so reading results before
// anything was set up is no error.
int DLMS_Interface::getResultCount() const { return m_commandHandler ? m_commandHandler->getResultCount() : 0; }

DLMS_ResponseElement* DLMS_Interface::getResult(int index) const
{
    return m_commandHandler ? m_commandHandler->getResult(index) : nullptr;
}

DLMS_Command* DLMS_Interface::getCommand(int index) const
{
    return m_commandHandler ? m_commandHandler->getCommand(index) : nullptr;
}

void DLMS_Interface::update()
{
    if (hasError())
        return;
    if (m_comInterfaceHandler)
        m_comInterfaceHandler->onLowerLayerUpdate();
}

void DLMS_Interface::open()
{
    traceLine(0, "open dlms protocol");
    setUpTrace();
    // The reload precedes initCommandHandler, as the settings read may bring another addressing
    // and with it another handler.
    if (m_settings.isRegistryBacked() && m_settings.isReloadOptionsBeforeOpening())
        m_settings.loadFromRegistry();
    initCommandHandler();
    // Returns without an error when there is no link layer. A caller cannot conclude from the
    // missing error that the line is open, and initiate therefore looks at the state again.
    if (hasError() || !m_comInterfaceHandler || !m_comInterfaceHandler->hasLowerLayer())
        return;
    switch (m_protocolState.load()) {
    case STATE_CREATED:
    case STATE_INITIATING:
    case STATE_INITIATED:
        // A size agreed with the last association must not limit the requests of the next one.
        m_negotiatedPduSize = kNoNegotiatedPduSize;
        if (m_settings.isWithTestServer()) {
            if (!m_testServer)
                m_testServer.set(new PDU_TestServer(new DLMSMgmt(true)));
            // With the test server no line is opened, so the state that the link's open would set
            // is set here.
            setProtocolState(STATE_OPENED);
        } else {
            m_comInterfaceHandler->open();
        }
        break;
    // Opened and error are among the states that leave the line untouched.
    default:
        break;
    }
}

const DLMS_Conformance* DLMS_Interface::initiate(const DLMS_Conformance& proposed, WORD* vaaNameOut)
{
    traceLine(0, "DLMS_initiate");
    // Another association may be another meter's: its identity is asked anew.
    m_softwareVersion.Empty();
    m_logicalDeviceName.Empty();
    if (hasError())
        return nullptr;

    switch (m_protocolState.load()) {
    case STATE_CREATED:
        // A created layer is opened on the way and falls through to the next case, so callers need
        // not call open themselves.
        open();
        if (hasError())
            break;
        [[fallthrough]];
    case STATE_OPENED: {
        // open can return without an error and without having opened. The method then returns the
        // conformance held, if any.
        if (m_protocolState.load() != STATE_OPENED)
            break;
        DLMS_PDU pdu(static_cast<BYTE>(1));
        if (DLMS_InitiateRequest* request = pdu.asInitiateRequest()) {
            if (DLMS_Conformance* conformance = request->getProposedConformance()) {
                *conformance = proposed;
                // Set after the assignment above, which replaces the whole object, this option
                // included.
                conformance->setTwoOctetTag(m_settings.isConformanceWithAdditionalApplicationTag());
            }
            if (DLMS_Unsigned16* size = request->getProposedMaxPduSize())
                size->setValue(m_settings.getProposedMaxPduSize());
        }
        // Must precede the handler's run: in the opened state sendReceive refuses a request with
        // ERR_NOT_INITIATED.
        setProtocolState(STATE_INITIATING);
        Authentication_Handler handler(this, &pdu, &m_tracer);
        handler.run();
        m_cosemAssociation = handler.isCosemAssociation();
        if (!m_cosemAssociation)
            m_settings.setConfIgnore(true);
        // Taken over at once, so the response is freed in each of the branches below, also in
        // those that do not read it.
        TOptionalByValue<DLMS_InitiateResponse> response(handler.takeInitiateResponse());
        // The handler's own verdict comes first, then an error left by the exchange; a response
        // counts only when neither is there.
        if (handler.getError() != 0) {
            setError(static_cast<int>(handler.getError()), handler.getErrorDetail());
        } else if (hasError()) {
            // The exchange failed below; the state is 7 already.
        } else if (response) {
            // Copied, because the response it lies in goes at the end of this case.
            if (const DLMS_Conformance* negotiated = response->getNegotiatedConformance())
                m_negotiatedConformance.set(new DLMS_Conformance(*negotiated));
            if (const DLMS_Unsigned16* size = response->getNegotiatedMaxPduSize())
                m_negotiatedPduSize = size->getValue();
            m_vaaName = 0;
            m_cipheredContext = handler.isCipheredContext();
            if (const DLMS_ObjectName* vaa = response->getVaaName()) {
                m_vaaName = static_cast<WORD>(vaa->getValue());
                if (vaaNameOut)
                    *vaaNameOut = static_cast<WORD>(vaa->getValue());
                if (m_settings.isShortNameAddressing())
                    m_shortNames.setAssociation(static_cast<WORD>(vaa->getValue()));
            }
            // Repeated here so that the handler matches the addressing as it stands after the
            // association.
            initCommandHandler();
            m_associationNumber = ++associationsMade();
            setProtocolState(STATE_INITIATED);
            // Follows the change of state, since the check is refused to a layer that is not
            // initiated and needs the conformance stored above.
            offerLineCheck();
        }
        break;
    }
    case STATE_INITIATED:
        traceLine(1, "Protocol error");
        // Associating twice without a close is a misuse. setError also closes the line, so the
        // standing association is lost.
        setError(ERR_NOT_INITIATED);
        break;
    case STATE_ERROR:
        break;
    default:
        setError(ERR_UNKNOWN);
        break;
    }
    return m_negotiatedConformance.get();
}

WORD DLMS_Interface::connect()
{
    if (hasError())
        return 0;
    {
        // A close before this connect's first request is not at the step
        // of the last connection's.
        auto lock = lockErrorState();
        m_step = DLMS_RequestStep();
    }
    DLMS_Conformance proposed;
    std::vector<WORD> bits;
    // Bit numbers of the DLMS conformance block. Short names ask for READ (3) and WRITE (4),
    // logical names for GET (19), SET (20) and ACTION (23); 11 to 13 are block transfers and 14
    // several references in one request. A Schlumberger meter is offered a shorter list.
    if (m_settings.isShortNameAddressing())
        bits = {3, 4, 11, 12, 14, 18};
    else if (m_settings.isSLB())
        bits = {12, 19, 20, 21, 23};
    else
        bits = {9, 10, 11, 12, 13, 14, 19, 20, 21, 22, 23};
    for (WORD bit : bits)
        proposed.setBit(bit);

    const DLMS_Conformance* negotiated = initiate(proposed, nullptr);
    // Only bits 0 to 15 fit into the result. A meter granting 3, 4 and 14 gives 0x4018, and so
    // does one that grants 19 as well; use isServiceNegotiated for the higher bits.
    WORD mask = 0;
    if (negotiated)
        for (WORD bit = 0; bit < 16; ++bit)
            if (negotiated->isBitSet(bit))
                mask = static_cast<WORD>(mask | (1u << bit));
    if (!hasError() && m_protocolState.load() == STATE_INITIATED)
        m_settings.notifyActivityHint(1);
    return mask;
}

void DLMS_Interface::close(bool flag)
{
    // Withdrawn first, so that the link's worker puts no check of its own between the release and
    // the close.
    withdrawLineCheck();
    if (m_protocolState.load() == STATE_INITIATED) {
        // Stored directly, without a status line. sendReceive lets a request pass in this state,
        // which it would refuse in created.
        m_protocolState.store(STATE_RELEASING);
        if (m_comInterfaceHandler) {
            if (m_comInterfaceHandler->hasWrapper() || m_settings.isReleaseOverHDLC())
                sendReleaseRequest();
            traceLine(0, "close");
            m_comInterfaceHandler->close(flag);
        }
    }
    // Reached from every state, so close also brings a failed or merely opened layer back to its
    // start.
    m_protocolState.store(STATE_CREATED);
    m_negotiatedPduSize = kNoNegotiatedPduSize;
    // What was learned from one meter is forgotten with its association, and the next meter may be
    // asked for several attributes again.
    m_severalRefused = false;
    m_transferSecrets.reset();
    // The next association may be another meter's, with another list.
    m_shortNames = {};
}

void DLMS_Interface::reset()
{
    traceLine(0, "reset dlms protcol (state, error,...)");
    // A warning is simply dropped and the association goes on. Only a real error resets the link
    // and the state, after which the layer has to be opened and associated again.
    if (getSeverity() == SEVERITY_ERROR) {
        setProtocolState(STATE_CREATED);
        if (m_comInterfaceHandler)
            m_comInterfaceHandler->reset();
    }
    resetError();
}

void DLMS_Interface::release()
{
    const int state = m_protocolState.load();
    if (state != STATE_CREATED && state != STATE_INITIATING && state != STATE_INITIATED)
        return;
    // While a request runs on another thread the line is busy: no release
    // request, only the cancel below, which wakes that request.
    if (!m_exchangeRunning.load()) {
        // Over HDLC the request goes out only when the settings want it and an association stands.
        if (!m_settings.isWithHDLC() || (m_settings.isReleaseOverHDLC() && state == STATE_INITIATED))
            sendReleaseRequest();
        if (m_comInterfaceHandler)
            m_comInterfaceHandler->cancel();
        return;
    }
    // The running exchange finds the flag and ends itself on its own thread; nothing is sent from
    // here.
    requestCancel();
}

void DLMS_Interface::requestCancel()
{
    // Holds the flag and the link's record of the cancel together. endIfCancelled takes the same
    // lock before it clears the flag, so it cannot run ahead of the link.
    const std::lock_guard<std::recursive_mutex> recording(m_cancelling);
    // Set before the link is woken, because the waking thread looks at the flag at once and would
    // take a late one for no cancel.
    m_cancelRequested.store(true);
    if (m_comInterfaceHandler)
        m_comInterfaceHandler->cancel();
}

void DLMS_Interface::sendReleaseRequest()
{
    // At the level of the octets, which follow.
    traceLine(2, "DLMS-Release");
    ACSE_ReleaseRequest request;
    request.setReason(0); // normal
    // Remembers whether the layer was free of errors, so that only what the release itself leaves
    // behind is cleared afterwards.
    const bool clean = !hasError();
    // A release still unanswered after its time is cut off as a cancel
    // would: the line closes after it anyway.
    platform::Event answered(true, false);
    std::atomic<bool> cutOff{false};
    platform::Thread watch;
    watch.start([this, &answered, &cutOff] {
        // The watch ends either way: as soon as the answer is signalled, or after kReleaseAnswerMs
        // with a cancel that wakes the blocked exchange.
        if (answered.wait(kReleaseAnswerMs) == WAIT_TIMEOUT) {
            cutOff = true;
            requestCancel();
        }
    }, "DLMS-Release");
    // May return null, which delete accepts. It also returns when nothing could be sent, and the
    // event below then ends the watch at once.
    delete sendReceive(request, nullptr);
    answered.set();
    // The watch uses the event and cutOff by reference, so it must have finished before they go
    // out of scope, and before cutOff is read.
    watch.wait();
    if (cutOff) {
        {
            const std::lock_guard<std::recursive_mutex> recording(m_cancelling);
            // The answer may arrive just as the time runs out. The cancel flag is then set with no
            // exchange left to take it down, and would end the next request instead.
            m_cancelRequested.store(false);
        }
        // The cut was made by the watch and not by the user, so the exchange does not stay marked
        // as cancelled.
        m_lastExchangeCancelled.store(false);
        CString line;
        line.Format("no answer to the release within %lu ms: the line is closed without it",
                    static_cast<unsigned long>(kReleaseAnswerMs));
        traceLine(1, line);
        // What the cut left below and here is no fault of the disconnection.
        if (clean) {
            if (m_comInterfaceHandler)
                m_comInterfaceHandler->reset();
            resetError();
        }
        return;
    }
    // The answer is dropped unread: how well it decoded does not matter.
    if (clean && hasError() && getSeverity() != SEVERITY_ERROR)
        resetError();
}

void DLMS_Interface::changeAssociation()
{
    if (m_protocolState.load() != STATE_INITIATED || !m_comInterfaceHandler)
        return;
    // The link may have gone down and come up again in here, so errors are asked for again before
    // anything is sent.
    const bool ok = m_comInterfaceHandler->changeVAA();
    if (hasError() || !ok)
        return;
    if (m_negotiatedConformance) {
        // A copy is needed, as initiate replaces the object held while it still works with what
        // was proposed. The new association is offered what the last one was granted; if that has
        // been forgotten, connect proposes the standard list.
        const DLMS_Conformance held(*m_negotiatedConformance);
        initiate(held, nullptr);
    } else {
        connect();
    }
}

void DLMS_Interface::forgetNegotiatedConformance()
{
    m_negotiatedConformance.reset();
    m_negotiatedPduSize = 0;
}

bool DLMS_Interface::isReadSupported() const
{
    if (m_settings.isConfIgnore())
        return true;
    // With no conformance held the answer is no, unlike in isServiceNegotiated below, where
    // nothing known is not taken for a refusal.
    return m_negotiatedConformance && m_negotiatedConformance->isBitSet(isLogicalNameReferencing() ? 19 : 3);
}

bool DLMS_Interface::isServiceNegotiated(WORD bit) const
{
    if (m_settings.isConfIgnore() || !m_negotiatedConformance)
        return true;
    return m_negotiatedConformance->isBitSet(bit);
}

bool DLMS_Interface::canAskSeveral() const
{
    // A refusal learned from a bad answer outweighs what the meter granted, and it holds until the
    // association is closed.
    return !m_severalRefused && isServiceNegotiated(kConformanceMultipleReferences);
}

bool DLMS_Interface::requireService(WORD bit)
{
    if (isServiceNegotiated(bit))
        return true;
    CString line;
    line.Format("Service not negotiated (conformance bit %u): not sent", static_cast<unsigned>(bit));
    traceLine(1, line);
    // A warning leaves the line and the association standing; setError would close them over a
    // request that was never sent.
    addError(ERR_NOT_NEGOTIATED, SEVERITY_WARNING, nullptr);
    return false;
}

bool DLMS_Interface::usesLLC() const
{
    if (!m_settings.isLLC())
        return false;
    if (m_settings.isLLCOverWrapper())
        return true;
    // Before a link exists the settings tell which one it will be. With LLC on, HDLC gets the
    // header, and the wrapper gets it only through the option tested above.
    const bool wrapper = m_comInterfaceHandler ? m_comInterfaceHandler->hasWrapper() : !m_settings.isWithHDLC();
    return !wrapper;
}

// ---- request exchange ----------------------------------------------------

std::size_t DLMS_Interface::getRequestOverhead() const
{
    // Writing the header changes nothing of the layer.
    AXDR_Message header;
    // The header is actually written and measured, so the result follows usesLLC: zero when no
    // header is in use.
    const_cast<DLMS_Interface*>(this)->addLLCHeader(header);
    return header.getLength();
}

void DLMS_Interface::addLLCHeader(AXDR_Message& message)
{
    if (!usesLLC())
        return;
    LLC_ProtocolData(m_settings.getLSAPDest(), m_settings.getLSAPSourceSend(), m_settings.getLLCQuality())
        .appendAXDRMessage(message);
}

void DLMS_Interface::checkLLCHeader(AXDR_MessageReader& reader, bool check)
{
    if (!usesLLC())
        return;
    // Reading the header moves the reader on to the APDU. It therefore has to happen even when
    // check is false and the addresses do not matter.
    const LLC_ProtocolData header(reader);
    if (check && !header.isAccepted(m_settings.getLSAPSourceReceive(), m_settings.getLSAPDest()))
        setError(ERR_LLC);
}

bool DLMS_Interface::checkPduSize(std::size_t length)
{
    // The limit counts only in a standing association, since the request that negotiates it cannot
    // be bound by it. With 128 agreed, a message of 128 octets including the LLC header passes,
    // and one of 129 closes the line with ERR_PDU_SIZE.
    if (m_settings.isCheckPDUSize() && m_protocolState.load() == STATE_INITIATED && length > m_negotiatedPduSize) {
        setError(ERR_PDU_SIZE);
        traceLine(1, "MaxPduSizeExceeded");
        return false;
    }
    return true;
}

void DLMS_Interface::tracePDU(DLMS_Object* pdu)
{
    if (!m_settings.isTraceInfo() || !pdu || !m_tracer.isEnabled())
        return;
    // A decoded structure cannot be masked octet by octet the way hexForTrace does it, so the
    // whole request gives way to a note.
    if (!m_traceSecret.empty() && asRequest(pdu)) {
        m_tracer.trace("(request with authentication value, structure not shown)");
        return;
    }
    // The two directions are marked separately: a secret in the answer hides the response and
    // leaves the request visible.
    if (NetworkTraceMask::isSecretInFlight(asRequest(pdu) ? TraceWay::Sent : TraceWay::Received)) {
        m_tracer.trace(asRequest(pdu) ? dlmsTraceSecrets::kRequestNotShown : dlmsTraceSecrets::kResponseNotShown);
        return;
    }
    m_tracer.trace(pdu->getTraceText(CString(), 0, CString(), false, 0).GetString());
}

DLMS_Response* DLMS_Interface::sendReceive(DLMS_Object& request, ByteArray* rawResponse)
{
    traceLine(0, "sendReceive");
    // Null has several meanings: an error held, an object that is no request, no link, an empty
    // answer, or an answer delivered through rawResponse. Callers tell a failure by hasError and
    // own any response returned.
    if (hasError())
        return nullptr;
    if (!isRequestPDU(&request))
        return nullptr;
    if (!m_comInterfaceHandler || !m_comInterfaceHandler->hasLowerLayer())
        return nullptr;

    AXDR_Message message;
    addLLCHeader(message);
    {
        DLMS_PDU pdu(&request);
        pdu.appendAXDRMessage(message);
        // The request belongs to the caller and is taken out again before the wrapping PDU goes.
        pdu.releaseValue();
    }
    if (!checkPduSize(message.getLength()) || hasError())
        return nullptr;
    const int state = m_protocolState.load();
    // Releasing is allowed here for the sake of the release request, which goes out after the
    // association has been given up. sendReceivePDU does not allow it.
    if (state != STATE_INITIATING && state != STATE_INITIATED && state != STATE_RELEASING) {
        if (state != STATE_ERROR)
            setError(ERR_NOT_INITIATED);
        return nullptr;
    }
    const RequestSecrets secrets = secretsOf(message);
    // Has to exist before the first trace and until the exchange is over, as the traces of all
    // layers in between ask it what to hide.
    const SecretsInFlight hidden(secrets, message);
    traceRequest(request, secrets, message);
    m_settings.notifyActivity();
    DLMS_Response* response = exchange(message, &request, rawResponse, hidden.sentOctets());
    // Done after each exchange, so an object list read by any caller improves the masking and the
    // identity lookups that follow.
    learnShortNames(request, response);
    return response;
}

DLMS_Response* DLMS_Interface::sendReceivePDU(DLMS_PDU& pdu)
{
    traceLine(0, "sendReceive");
    if (hasError())
        return nullptr;
    if (!isRequestPDU(pdu.getValue()))
        return nullptr;
    if (!m_comInterfaceHandler || !m_comInterfaceHandler->hasLowerLayer())
        return nullptr;

    AXDR_Message message;
    addLLCHeader(message);
    // The PDU is the caller's own here, so its value stays in it, and no releaseValue is needed.
    pdu.appendAXDRMessage(message);
    if (!checkPduSize(message.getLength()) || hasError())
        return nullptr;
    const int state = m_protocolState.load();
    if (state != STATE_INITIATING && state != STATE_INITIATED) {
        if (state != STATE_ERROR)
            setError(ERR_NOT_INITIATED);
        return nullptr;
    }
    const RequestSecrets secrets = secretsOf(message);
    const SecretsInFlight hidden(secrets, message);
    traceRequest(*pdu.getValue(), secrets, message);
    m_settings.notifyActivity();
    DLMS_Response* response = exchange(message, pdu.getValue(), nullptr, hidden.sentOctets());
    learnShortNames(*pdu.getValue(), response);
    return response;
}

DLMS_Response* DLMS_Interface::exchange(AXDR_Message& message, DLMS_Object*, ByteArray* rawResponse,
                                        const std::vector<bool>* sentSecret)
{
    ExchangeScope running(m_exchangeRunning);
    m_lastExchangeCancelled.store(false);
    // The link below may cut the request into frames.
    const NetworkTraceMask::MessageInFlight pieces(message.getBuffer(), sentSecret);
    ByteArray ownResponse;
    ByteArray& response = rawResponse ? *rawResponse : ownResponse;
    response.clear();
    bool blockSeen = false;
    WORD blockNumber = 0;

    bool lastBlock = false;
    // Each pass sends one message and takes one answer. For a block that is not the last,
    // handleResponseBlock puts the request for the next one into message; an answer in three
    // blocks takes three passes.
    while (!lastBlock) {
        if (hasError())
            break;
        // Asked before sending too, because a cancel can come between two blocks while the link is
        // idle.
        if (m_cancelRequested.load())
            break;
        m_settings.notifyActivity();
        traceOctets(2, "S-> ", message.getBuffer(), TraceWay::Sent);
        {
            const ByteArray& sent = message.getBuffer();
            const std::size_t llc = usesLLC() ? std::min<std::size_t>(sent.size(), 3) : 0;
            auto lock = lockErrorState();
            m_step.note(sent.data() + llc, sent.size() - llc);
        }
        ByteArray received;
        m_comInterfaceHandler->sendReceive(message.getBuffer(), received);
        // Goes back to the head of the loop, where the same two conditions leave it; the octets
        // received are not looked at.
        if (hasError() || m_cancelRequested.load())
            continue;
        // No octets and no error: the caller gets null and the layer stays as it is.
        if (received.empty()) {
            if (rawResponse)
                rawResponse->clear();
            return nullptr;
        }
        lastBlock = handleResponseBlock(received, response, blockNumber, message, blockSeen);
        // Bounds what a meter can make the client collect by never marking a last block. The error
        // set here ends the loop at its next test.
        if (!lastBlock && response.size() > kMaxReassembledOctets) {
            traceLine(1, "MaxPduSizeExceeded");
            setError(ERR_PDU_SIZE);
        }
    }
    endIfCancelled();
    if (hasError())
        return nullptr;
    // With rawResponse the caller decodes for itself, so null is the normal result there.
    if (response.empty() || rawResponse)
        return nullptr;
    DLMS_Response* decoded = decodeResponse(response, blockSeen);
    // A long answer's decoding is part of the request: a cancel meanwhile
    // ends it the same way.
    if (endIfCancelled()) {
        delete decoded;
        return nullptr;
    }
    return decoded;
}

bool DLMS_Interface::endIfCancelled()
{
    // A cancel from another thread ends the request as a lower-layer failure,
    // with the line's record of the cancel as its cause: the flag may be
    // seen before the line has it.
    bool cancelled = m_cancelRequested.load();
    if (cancelled) {
        const std::lock_guard<std::recursive_mutex> recorded(m_cancelling);
        // Read and cleared in one step under the lock: one cancel ends one request, and the next
        // starts without it.
        cancelled = m_cancelRequested.exchange(false);
    }
    if (!cancelled)
        return false;
    m_lastExchangeCancelled.store(true);
    // hasError takes over the link's own record of the cancel if there is one. The plain error is
    // set only where the link has nothing to tell.
    if (!hasError())
        setError(ERR_LOWER_LAYER);
    return true;
}

DLMS_Response* DLMS_Interface::decodeResponse(ByteArray& response, bool blockSeen)
{
    // Collected blocks carry neither LLC header nor response tag, so they need to be completed
    // first; a single answer is decoded as it came.
    if (blockSeen)
        return decodeReassembled(response);
    traceOctets(2, "R<- ", response, TraceWay::Received);
    bool complete = false;
    return decodeApdu(response, complete);
}

DLMS_Response* DLMS_Interface::decodeApdu(const ByteArray& octets, bool& complete)
{
    const AXDR_Message message(octets);
    AXDR_MessageReader reader(message);
    checkLLCHeader(reader, true);
    DLMS_PDU pdu(reader);
    const DLMS_ResultCode status = pdu.getStatus();
    // True only when the decoder accepted the APDU and used up all its octets.
    complete = status == DLMS_RESULT_NO_ERROR && !reader.hasMoreData();
    // A wrong encoding is only a warning, so what could be decoded is still returned and the line
    // stays open. Other codes go through setError, which closes it.
    if (status == DLMS_RESULT_WRONG_ENCODING)
        addError(ERR_WRONG_ENCODING, SEVERITY_WARNING, nullptr);
    else if (status != DLMS_RESULT_NO_ERROR)
        setError(static_cast<int>(status));
    // The value is taken out of the PDU so that it can be returned. If it is no response it is
    // deleted here, and the caller gets null.
    DLMS_Object* value = pdu.releaseValue();
    DLMS_Response* result = asResponse(value);
    if (!result)
        delete value;
    reportException(result);
    tracePDU(result);
    return result;
}

// The raw data of a short-name block transfer is the list of read results;
// other meters send the Data value itself, which then is the one result.
DLMS_Response* DLMS_Interface::decodeReassembled(const ByteArray& rawData)
{
    ByteArray head;
    if (usesLLC()) {
        // decodeApdu checks the header like that of a received message, so it is rebuilt with the
        // addresses expected in that direction.
        head.push_back(m_settings.getLSAPDest());
        head.push_back(m_settings.getLSAPSourceReceive());
        head.push_back(0x00);
    }
    head.push_back(kReadResponseTag);
    bool readsAsList = false;
    {
        const AXDR_Message message(rawData);
        AXDR_MessageReader reader(message);
        DLMS_ReadResponse list;
        // Octets left over mean that the data only happened to begin like a list, and it is then
        // taken for a single value.
        readsAsList = list.load(reader) == DLMS_RESULT_NO_ERROR && !reader.hasMoreData();
    }
    ByteArray asList = head;
    if (readsAsList)
        asList.insert(asList.end(), rawData.begin(), rawData.end());
    if (!readsAsList) {
        traceLine(1, "R<- Block data is the Data value");
        // An octet string 09 02 41 42 sent bare becomes 0C 01 00 09 02 41 42: the response tag,
        // one result, the choice for data, then the value.
        asList.push_back(0x01); // one result
        asList.push_back(0x00); // data
        asList.insert(asList.end(), rawData.begin(), rawData.end());
    }
    traceOctets(2, "R<- ", asList, TraceWay::Received);
    bool complete = false;
    return decodeApdu(asList, complete);
}

void DLMS_Interface::reportException(const DLMS_Response* response)
{
    const auto* exception = dynamic_cast<const DLMS_ExceptionResponse*>(response);
    if (!exception)
        return;
    CString line;
    line.Format("R<- ExceptionResponse: %s, %s", DLMS_ExceptionResponse::getStateErrorText(exception->getStateError()),
                DLMS_ExceptionResponse::getServiceErrorText(exception->getServiceError()));
    traceLine(1, line);
    // Added as a warning, since the meter refused one request and the association still stands.
    // The response itself is returned as well.
    addError(exception->getServiceError() == DLMS_ExceptionResponse::kServiceNotSupported ? ERR_SERVICE_NOT_SUPPORTED
                                                                                          : ERR_SERVICE_REFUSED,
             SEVERITY_WARNING, nullptr);
}

bool DLMS_Interface::handleResponseBlock(const ByteArray& received, ByteArray& response, WORD& blockNumber,
                                         AXDR_Message& requestMessage, bool& blockSeen)
{
    bool lastBlock = true;
    if (blockSeen) {
        traceOctets(0, "R<- BlockPDU: ", received, TraceWay::Received);
    }
    const AXDR_Message message(received);
    AXDR_MessageReader reader(message);
    checkLLCHeader(reader, true);
    DLMS_PDU pdu(reader);
    const DLMS_ResultCode status = pdu.getStatus();
    if (status == DLMS_RESULT_WRONG_ENCODING) {
        traceOctets(2, "R<- ", received, TraceWay::Received);
        addError(ERR_WRONG_ENCODING, SEVERITY_WARNING, nullptr);
    } else if (status != DLMS_RESULT_NO_ERROR) {
        setError(static_cast<int>(status));
    }
    // True ends the loop in exchange; nothing was collected from this answer, so an error set
    // above is all that remains.
    if (!pdu.getValue())
        return true;

    if (DLMS_ReadResponse* read = pdu.asReadResponse()) {
        DLMS_ReadResponseElement* first = read->getElement(0);
        if (!first)
            return true;
        if (DLMS_Data_Block_Result* block = first->asDataBlockResult()) {
            const WORD number = block->getBlockNumber();
            // The first block may carry any number; each later one must be one higher. The cast
            // lets the count run over: after 65535, 0 is expected.
            if (blockSeen && number != static_cast<WORD>(blockNumber + 1)) {
                setError(ERR_BLOCK_NUMBER);
                return true;
            }
            lastBlock = block->getLastBlock();
            blockNumber = number;
            blockSeen = true;
            if (const ByteArray* raw = block->getRawData()) {
                CString head;
                head.Format("R<- (Block: %i) ", static_cast<int>(number));
                traceOctets(1, head, *raw, TraceWay::Received);
                // Only the raw data is kept. The header around each block is dropped, and
                // decodeReassembled puts a single one in front of the whole.
                response.insert(response.end(), raw->begin(), raw->end());
            }
            if (!lastBlock) {
                // Starts from an empty message, since the octets just sent would otherwise stay in
                // front of the new request.
                requestMessage = AXDR_Message();
                DLMS_ReadRequest next;
                // Names the block just received, not the one wanted: after block 2 the request
                // carries 2.
                next.appendBlockNumberAccess(blockNumber);
                tracePDU(&next);
                addLLCHeader(requestMessage);
                DLMS_PDU nextPdu(&next);
                nextPdu.appendAXDRMessage(requestMessage);
                nextPdu.releaseValue();
            }
        } else {
            // An answer that is no block is kept whole, LLC header included, because decodeApdu
            // reads the header again.
            response.insert(response.end(), received.begin(), received.end());
        }
    } else if (DLMS_WriteResponse* write = pdu.asWriteResponse()) {
        // A block's acknowledgement too: the command handler that writes in
        // blocks sends the next one after it.
        if (write->getElement(0))
            response.insert(response.end(), received.begin(), received.end());
    } else {
        response.insert(response.end(), received.begin(), received.end());
    }
    return lastBlock;
}

DLMS_ReadResponse* DLMS_Interface::readShortNames(const CString& names, bool optional)
{
    traceLine(0, "Read: ShortName(s)");
    // Returned in every case, empty when nothing was read, so callers can ask it for elements
    // without a null test. The caller owns it.
    auto* combined = new DLMS_ReadResponse;
    if (hasError() || !requireService(kConformanceRead))
        return combined;

    const StringList list(names, ",;-/|", false);
    const int entrySize = DLMS_VariableAccessSpecification(DLMS_VariableAccessTag::kVariableName).getSize();
    int index = 0;
    while (index < list.getCount() && !hasError()) {
        DLMS_ReadRequest batch;
        // The size check counts the whole message: LLC header, APDU tag
        // and entry count besides the entries.
        int budget = (m_settings.isLLC() ? 3 : 0) + 2;
        const int batchStart = index;
        // One name a request: what a name holds is not known here, and many
        // meters cannot answer several names in blocks.
        while (index < list.getCount() && batch.getEntryCount() == 0 &&
               budget + entrySize <= static_cast<int>(m_negotiatedPduSize)) {
            bool ok = false;
            // A name that cannot be converted is skipped: the index moves on and nothing is added
            // to the request.
            const std::uint16_t name = convertToUInt16(list.getAt(index), ok);
            if (ok) {
                batch.appendVariableAccess(static_cast<std::int16_t>(name));
                budget += entrySize;
            }
            ++index;
        }
        // The index moves for every name looked at, readable or not. If it stands still, the size
        // test failed at once and would fail again on each further pass.
        if (index == batchStart) {
            // Not even one entry fits the negotiated PDU.
            traceLine(1, "MaxPduSizeExceeded");
            setError(ERR_PDU_SIZE);
            break;
        }
        if (batch.getEntryCount() == 0)
            continue;
        if (m_protocolState.load() == STATE_INITIATED) {
            DLMS_Response* answer = sendReceive(batch, nullptr);
            // Asked again after the exchange, as a failed one has left the initiated state and its
            // error must not be covered by another.
            if (m_protocolState.load() == STATE_INITIATED) {
                if (auto* read = dynamic_cast<DLMS_ReadResponse*>(answer)) {
                    traceLine(0, "ReadResponse");
                    // The elements change owner, so the emptied answer can be deleted below with
                    // all others.
                    combined->takeElementsFrom(*read);
                } else {
                    traceLine(0, "ReadResponse failed (not suported)");
                    // For an optional name a refusal only ends the reading. Otherwise setError
                    // closes the line, and the loop ends at its test.
                    if (optional) {
                        delete answer;
                        break;
                    }
                    setError(ERR_UNEXPECTED_ANSWER);
                }
            } else {
                traceLine(0, "ReadRequest failed (wrong State)");
            }
            delete answer;
        } else {
            traceLine(0, "ReadRequest failed (wrong State)");
        }
    }
    return combined;
}

std::atomic<std::uint64_t>& DLMS_Interface::associationsMade()
{
    // One counter for all layers of the process, so two associations never get the same number,
    // even on different layers.
    static std::atomic<std::uint64_t> made{0};
    return made;
}

// ---- identity and access level -------------------------------------------

CString DLMS_Interface::loadSoftwareVersion()
{
    traceLine(1, "Load SoftwareVersion");
    m_softwareVersion.Empty();
    if (hasError() || !m_settings.isShortNameAddressing())
        return m_softwareVersion;
    if (!m_cosemAssociation) {
        // Without a COSEM association the version is fixed and the meter is not asked.
        m_softwareVersion = "A01";
        return m_softwareVersion;
    }
    if (m_protocolState.load() != STATE_INITIATED)
        connect();
    if (hasError())
        return m_softwareVersion;
    for (const WORD builtIn : kSoftwareVersionAt) {
        if (hasError())
            break;
        const WORD at = identityName(builtIn, nullptr);
        // Zero means that the object list speaks against this name, so the next one is tried.
        if (at == 0)
            continue;
        CString name;
        name.Format("0x%04X", static_cast<unsigned>(at));
        TOptionalByValue<DLMS_ReadResponse> response(readShortNames(name, true));
        const CString text = stringValueText(response->getData(0));
        // The length of three is the only test of the content; an empty or longer text makes the
        // loop try the next name.
        if (text.GetLength() == 3) {
            m_softwareVersion = text;
            break;
        }
    }
    // The version is the maker's own; a meter that does not serve it keeps
    // its association.
    if (hasError() && getSeverity() != SEVERITY_ERROR) {
        traceLine(1, "SoftwareVersion not available");
        resetError();
    }
    // The maker's meter is known now: its link keeps its own poll.
    if (!m_softwareVersion.IsEmpty() && m_protocolState.load() == STATE_INITIATED)
        offerLineCheck();
    return m_softwareVersion;
}

WORD DLMS_Interface::identityName(WORD builtIn, const BYTE* logicalName)
{
    // The association's own list goes first. An object listed at 0x3840 has its value read at
    // 0x3848.
    if (const std::optional<WORD> base = m_shortNames.baseOf(logicalName))
        return static_cast<WORD>(*base + kValueOffset);
    // With no list read there is nothing to contradict the built-in name. With one, the base is
    // looked up: for 0x3CF8 that is 0x3CF0.
    if (!m_shortNames.isListRead() || m_shortNames.holds(static_cast<WORD>(builtIn - kValueOffset)))
        return builtIn;
    // The maker's meters keep their identity at the built-in names, listed
    // or not. A meter whose list puts its logical device name elsewhere
    // keeps another layout: a name it does not list is only a guess there,
    // and a guess can bring a meter down.
    const std::optional<WORD> deviceName = m_shortNames.baseOf(kLogicalDeviceName);
    // A list that has the device name at 0xFD00, or does not have it at all, still allows the
    // built-in name.
    if (!deviceName || *deviceName == kLogicalDeviceNameAt - kValueOffset)
        return builtIn;
    CString line;
    line.Format("0x%04X is not in the association's object list: not read", static_cast<unsigned>(builtIn));
    traceLine(1, line);
    return 0;
}

CString DLMS_Interface::loadIdentityText(const char* traceText, WORD shortName, const BYTE* logicalName)
{
    traceLine(1, traceText);
    if (hasError() || !m_settings.isShortNameAddressing() || !m_cosemAssociation)
        return CString();
    // A null logical name says that the caller chose the short name, which is then read without a
    // look at the list.
    if (logicalName != nullptr)
        shortName = identityName(shortName, logicalName);
    if (shortName == 0)
        return CString();
    // The command queue is used for this read, so commands and results a caller still had there
    // are lost.
    clearCommands();
    addShortNameCommand(shortName, 0, nullptr, true, false);
    executeCommands();
    const DLMS_ResponseElement* first = getResult(0);
    return first ? stringValueText(first->asData()) : CString();
}

CString DLMS_Interface::loadLogicalDeviceName(WORD shortName)
{
    m_logicalDeviceName.Empty();
    // A name given by the caller is read as it stands; zero selects the built-in name, checked
    // against the object list. loadConfigurationID follows the same rule.
    m_logicalDeviceName = loadIdentityText("Load dlms-DeviceID (COSEM Logical Device Name)",
                                           shortName != 0 ? shortName : kLogicalDeviceNameAt,
                                           shortName != 0 ? nullptr : kLogicalDeviceName);
    return m_logicalDeviceName;
}

CString DLMS_Interface::loadConfigurationID(WORD shortName)
{
    m_configurationID.Empty();
    m_configurationID = loadIdentityText("Load ConfigurationID", shortName != 0 ? shortName : kConfigurationIdAt,
                                         shortName != 0 ? nullptr : kConfigurationId);
    return m_configurationID;
}

int DLMS_Interface::getAccessLevelIndex() const
{
    if (!m_comInterfaceHandler || !m_comInterfaceHandler->hasHDLCLayer())
        return -1;
    // The number returned is a place in the names table of getAccessLevelText, so both have to be
    // changed together. Client 32 gives 1 and thereby text 3608; an address not listed gives 16,
    // the last entry.
    switch (m_comInterfaceHandler->getHDLCClientAddress()) {
    case 16: return 0;
    case 32: return 1;
    case 48: return 2;
    case 64: return 3;
    case 80: return 4;
    case 17: return 5;
    case 18: return 6;
    case 19: return 7;
    case 20: return 8;
    case 21: return 9;
    case 22: return 10;
    case 23: return 11;
    case 96: return 12;
    case 97: return 13;
    case 100: return 14;
    case 104: return 15;
    default: return 16;
    }
}

CString DLMS_Interface::getAccessLevelText() const
{
    static const UINT names[] = {3607, 3608, 3609, 3610, 3611, 3612, 3613, 3614, 0, 0, 0, 0, 3615, 3616, 3617, 3618, 3619};
    const int index = getAccessLevelIndex();
    CString levelName;
    // The range test also catches the -1 of a link without HDLC. Entries of zero have no text:
    // client 20 gives index 8, and only the label with an empty name is returned.
    if (index >= 0 && index < static_cast<int>(sizeof(names) / sizeof(names[0])) && names[index] != 0)
        ResourceMgmt::loadString(levelName, names[index]);
    CString label;
    ResourceMgmt::loadString(label, 3620);
    CString text;
    text.Format("%s: %s\n", label.GetString(), levelName.GetString());
    return text;
}

void DLMS_Interface::logEvent(UINT textId)
{
    UserLogWriter* writer = getUserLogWriter();
    // Without a writer the event is dropped before its text is loaded.
    if (!writer)
        return;
    CString text;
    ResourceMgmt::loadString(text, textId);
    writer->log(text, static_cast<int>(kUserLogKind));
}
