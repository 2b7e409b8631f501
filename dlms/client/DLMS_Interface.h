#pragma once
// The DLMS layer: the top of a session's protocol stack. It associates with
// the meter, sends single requests and reassembles short-name block
// transfers, reads the meter's identity and closes the association. The
// link stack below it is reached only through its DLMS_ComInterfaceHandler.
//
// Protocol states: 1 created, 2 opened, 3 initiating, 4 initiated,
// 5 releasing, 6 aborted, 7 error.
//
// The layer is used from one thread at a time, with one exception: release()
// may be called from another thread while a request runs; it then only
// cancels the exchange below, which wakes the request. The error state is
// guarded for that case (as every layer's is).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "base/Conversion.h"
#include "base/TOptionalByValue.h"
#include "base/Trace.h"
#include "base/Tracer.h"
#include "comm/layer/DLMS_RequestExchange.h"
#include "comm/physical/NetworkTraceMask.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_ComInterfaceHandler.h"
#include "dlms/client/DLMS_CommandHandler.h"
#include "dlms/client/DLMS_RequestStep.h"
#include "dlms/client/DLMS_TraceSecrets.h"
#include "dlms/types/DLMS_Conformance.h"

class AXDR_Message;
class AXDR_MessageReader;
class DLMS_PDU;
class DLMS_ReadResponse;
class PDU_TestServer;

class DLMS_Interface : public DLMS_RequestExchange {
public:
    enum ProtocolState : int {
        STATE_CREATED = 1,
        STATE_OPENED = 2,
        STATE_INITIATING = 3,
        STATE_INITIATED = 4,
        STATE_RELEASING = 5,
        STATE_ABORTED = 6,
        STATE_ERROR = 7,
    };
    // The DLMS error list (texts 3700 + number).
    enum Error : int {
        ERR_LOWER_LAYER = 1,
        ERR_HLS_PROTOCOL = 2,
        ERR_UNEXPECTED_ANSWER = 3,
        ERR_LLC = 10,
        ERR_WRONG_ENCODING = 19,
        ERR_VERSION = 22,
        ERR_PDU_SIZE = 23,
        ERR_NOT_INITIATED = 24,
        ERR_NO_ACSE_RESPONSE = 25,
        ERR_BLOCK_NUMBER = 26,
        ERR_UNKNOWN = 28,
        // The meter's exception response: service not supported, or refused
        // for another reason. Warnings: the association stays.
        ERR_SERVICE_NOT_SUPPORTED = 29,
        ERR_SERVICE_REFUSED = 30,
        // A service the association did not negotiate; nothing was sent.
        ERR_NOT_NEGOTIATED = 31,
        // The ACSE service provider's "no common ACSE version".
        ERR_NO_COMMON_ACSE_VERSION = 32,
        // A refusal whose reason no other number names (an xDLMS initiate
        // error, a diagnostic without a text of its own); the words of the
        // AARE are the error's detail.
        ERR_ASSOCIATION_REFUSED = 33,
        // The meter closed the connection (or reset it) while a request was
        // under way; the step it was at is the error's detail.
        ERR_CLOSED_BY_METER = 34,
    };
    // Conformance bits of the services the command handlers send.
    enum ConformanceBit : WORD {
        kConformanceRead = 3,
        kConformanceWrite = 4,
        kConformanceBlockTransferWithSetOrWrite = 12,
        kConformanceBlockTransferWithAction = 13,
        kConformanceMultipleReferences = 14,
        kConformanceParameterizedAccess = 18,
        kConformanceGet = 19,
        kConformanceSet = 20,
        kConformanceSelectiveAccess = 21,
        kConformanceAction = 23,
    };
    static constexpr WORD kNoNegotiatedPduSize = 0xFFFF;
    // The bound of one block transfer: a meter that never sends its last
    // block cannot grow the answer without end. The number of blocks is
    // free; Cancel ends a transfer that only runs on.
    static constexpr std::size_t kMaxReassembledOctets = 16u * 1024u * 1024u;
    // How long a release waits for its answer: the line closes after it
    // whatever comes, so a meter that stays silent holds no one for the
    // length of the line's time-out.
    static constexpr DWORD kReleaseAnswerMs = 2000;

    DLMS_Interface(bool createStack, bool registryBacked, const DLMSMgmt* settingsTemplate);
    ~DLMS_Interface() override;

    // Replaces the link stack (the stack wiring, or a test double); owned.
    void adoptComInterfaceHandler(DLMS_ComInterfaceHandler* handler);
    DLMS_ComInterfaceHandler* getComInterfaceHandler() const { return m_comInterfaceHandler.get(); }
    // How long a connect waits for a meter that answers nothing before the
    // link below gives up (DLMS_ComInterfaceHandler); 0 when unknown.
    DWORD getConnectTimeoutMs() const { return m_comInterfaceHandler ? m_comInterfaceHandler->getConnectTimeoutMs() : 0; }

    void attachSettingsObserver(AdvObserver* observer, InterThreadNotifyPost* poster) override;
    void detachSettingsObserver(AdvObserver* observer) override;
    Tracer* getTracer() override { return &m_tracer; }
    virtual void clearCommands();
    virtual void addLLCHeader(AXDR_Message& message);
    virtual void initCommandHandler();
    void update() override;

    // hasError also takes over an error that the link stack holds, as DLMS
    // error 1.
    bool hasError() const override;
    // A frozen copy of the held error, kept as long as the layer: another
    // thread's reset cannot pull it away from under the caller.
    const RealError* getError() const override;
    using ErrorHandlerInterface::setError;

    void open();
    // Returns the negotiated conformance (owned by the layer) or null.
    const DLMS_Conformance* initiate(const DLMS_Conformance& proposed, WORD* vaaNameOut);
    WORD connect();
    void close(bool flag);
    void reset();
    void release();
    // From another thread: the running request, or the next one, ends as a
    // lower-layer failure; nothing is sent from the caller's thread.
    void requestCancel();
    // A cancel requested since the last request ended (while its answer was
    // decoded, or while the caller took it over) ends the caller's work as
    // the running request's would: true when one was pending, and the
    // layer then holds the failure.
    bool endIfCancelled();
    void changeAssociation();
    // The DLMS error of that number; 0 does nothing. Closes the link stack
    // unless the error comes from below, and ends in state 7. An error from
    // below is error 1, or error 34 with the step of the request in flight
    // where the meter closed the connection.
    void setError(int code);
    // The same, with a detail text for the user.
    void setError(int code, const CString& detail);
    void setProtocolState(int state);

    bool isInitiated() const { return m_protocolState.load() == STATE_INITIATED; }
    // The association the layer made last: a number that no other
    // association of the process had, 0 before the first.
    std::uint64_t getAssociationNumber() const { return m_associationNumber; }
    int getProtocolState() const { return m_protocolState.load(); }
    DLMSMgmt& getDLMSMgmt() { return m_settings; }
    const DLMSMgmt& getDLMSMgmt() const { return m_settings; }
    WORD getNegotiatedPduSize() const override { return m_negotiatedPduSize; }
    // The LLC header where the layer writes one.
    std::size_t getRequestOverhead() const override;
    void setNegotiatedPduSize(WORD size) { m_negotiatedPduSize = size; }
    const DLMS_Conformance* getNegotiatedConformance() const { return m_negotiatedConformance.get(); }
    void forgetNegotiatedConformance();
    // Whether the association may read: get with logical names, read with
    // short names.
    bool isReadSupported() const;
    // True when the association granted the conformance bit, when every
    // service counts as supported ("DLMSConfIgnore"), and while no
    // conformance is held.
    bool isServiceNegotiated(WORD bit) const;
    // As above; otherwise the warning "not negotiated" is added and false
    // returned, so that the request is not sent.
    bool requireService(WORD bit);
    // Whether several attributes may travel in one request (a GET with a
    // list, a ReadRequest of several): multiple references count as granted
    // (isServiceNegotiated), and the meter has not answered such a request
    // badly since the association was opened.
    bool canAskSeveral() const;
    // After a request of several answered badly: until close, one attribute
    // a request.
    void refuseSeveral() { m_severalRefused = true; }
    // Whether the last exchange ended in a cancel from another thread.
    bool wasCancelled() const { return m_lastExchangeCancelled.load(); }
    // Whether the LLC header is written and read: "LLC", and over the
    // wrapper also "LLCOverWrapper".
    bool usesLLC() const;
    bool isLogicalNameReferencing() const { return !m_settings.isShortNameAddressing(); }
    bool isCosemAssociation() const { return m_cosemAssociation; }

    DLMS_Response* sendReceive(DLMS_Object& request, ByteArray* rawResponse = nullptr) override;
    DLMS_Response* sendReceivePDU(DLMS_PDU& pdu);
    // Reads the LLC header when "LLC" is set; with check, a header that is
    // not accepted sets error 10.
    void checkLLCHeader(AXDR_MessageReader& reader, bool check);
    bool checkPduSize(std::size_t length);
    void tracePDU(DLMS_Object* pdu);
    bool handleResponseBlock(const ByteArray& received, ByteArray& response, WORD& blockNumber,
                             AXDR_Message& requestMessage, bool& blockSeen);
    // Always new; the caller deletes it. With optional, an answer that is
    // no ReadResponse ends the batches without an error.
    DLMS_ReadResponse* readShortNames(const CString& names, bool optional = false);

    CString loadSoftwareVersion() override;
    CString getSoftwareVersion() const override { return m_softwareVersion; }
    void describeObject(WORD baseName, WORD classId, BYTE version, const std::vector<WORD>& secretNames) override;
    void describeSecretMembers(WORD classId, const ByteArray& logicalName, const std::vector<BYTE>& attributes,
                               const std::vector<BYTE>& methods) override;
    // Short-name reads of the identity (0 takes the usual name: where the
    // association's object list was read and holds the object, its name
    // there); empty with logical names, on an error or after a Nuba-platform
    // association. The usual names that the list does not hold are read only
    // from a meter that may keep the maker's layout (see identityName).
    CString loadLogicalDeviceName(WORD shortName);
    CString loadConfigurationID(WORD shortName);
    CString getLogicalDeviceName() const { return m_logicalDeviceName; }
    CString getConfigurationID() const { return m_configurationID; }

    // The batch of the command handler; each does nothing (null, 0) without
    // one. Both add operations take over data.
    void addShortNameCommand(WORD shortName, BYTE selector, DLMS_Object* data, bool isRead, bool isService);
    void addCommand(WORD shortName, BYTE invokeId, int priority, const ByteArray& logicalName, WORD classId,
                    BYTE attributeId, BYTE selector, DLMS_Object* data, bool isRead, bool isService);
    // See DLMS_CommandHandler::boundLastAnswer.
    void boundLastAnswer(std::size_t octets);
    void executeCommands();
    int getResultCount() const;
    DLMS_ResponseElement* getResult(int index) const;
    DLMS_Command* getCommand(int index) const;
    DLMS_CommandHandler* getCommandHandler() const { return m_commandHandler.get(); }
    // Made by open while "WithTestServer" is set.
    PDU_TestServer* getTestServer() const { return m_testServer.get(); }

    int getAccessLevelIndex() const;
    CString getAccessLevelText() const;

    // The text of the string resource, as a user-log entry of kind 3.
    static void logEvent(UINT textId);

    // Octets that the octet traces show as '*' while set (a password or an
    // authentication value on its way out); empty for none.
    void setTraceSecret(const ByteArray& secret) { m_traceSecret = secret; }
    void clearTraceSecret() { m_traceSecret.clear(); }

    // A line of that detail level (0 most detailed).
    void traceLine(DWORD level, const CString& text);

private:
    // With sentSecret, one flag an octet of the message: its secret octets,
    // which every layer's trace hides in each piece that carries them.
    DLMS_Response* exchange(AXDR_Message& message, DLMS_Object* requestForTrace, ByteArray* rawResponse,
                            const std::vector<bool>* sentSecret = nullptr);
    DLMS_Response* decodeResponse(ByteArray& response, bool blockSeen);
    DLMS_Response* decodeReassembled(const ByteArray& rawData);
    DLMS_Response* decodeApdu(const ByteArray& octets, bool& complete);
    void reportException(const DLMS_Response* response);
    void sendReleaseRequest();
    // Gives the link the keep-alive request the association agreed to (or
    // none), and takes it back; the link's worker may use the one it holds
    // while another is handed over.
    void offerLineCheck();
    void withdrawLineCheck();
    // The link stack's error as this layer's: see setError.
    void takeLowerLayerError();
    // With a logical name, the name is the built-in one, taken from the
    // object list where it can be (identityName); 0 reads nothing.
    CString loadIdentityText(const char* traceText, WORD shortName, const BYTE* logicalName);
    // Where to read an identity object (of that logical name, or none) that
    // the maker's meters keep at the built-in name: its name in the object
    // list read; else the built-in name, but 0 where the list shows a meter
    // that keeps another layout and holds nothing there.
    WORD identityName(WORD builtIn, const BYTE* logicalName);
    void setUpTrace();
    CString hexForTrace(const ByteArray& octets, TraceWay way) const;
    // The head and the octets as a line of that level; the octets are
    // written out only when the line reaches someone.
    void traceOctets(DWORD level, const CString& head, const ByteArray& octets, TraceWay way);
    // What the rule of secrets finds in a request on its way, or in the
    // transfer it continues: the ways that carry one, and where the secret
    // octets of its APDU lie (nothing where its octets do not place them).
    struct RequestSecrets {
        dlmsTraceSecrets::Ways ways;
        std::optional<std::vector<dlmsTraceSecrets::SecretPlace>> places;
        std::size_t header = 0; // the octets of the LLC header before the APDU
        // A secret on its way out that lies where its places say.
        bool placedSent() const { return ways.sent && places && !places->empty(); }
    };
    RequestSecrets secretsOf(const AXDR_Message& message);
    // Hides in every layer's trace, while it lives, what is secret of the
    // request and its answer: a request's secret octets where they lie, a
    // request whose secret they do not place from its service's data on,
    // an answer's from its service's data on.
    class SecretsInFlight {
    public:
        SecretsInFlight(const RequestSecrets& secrets, const AXDR_Message& message);
        const std::vector<bool>* sentOctets() const { return m_flags.empty() ? nullptr : &m_flags; }

    private:
        NetworkTraceMask::SecretInFlight m_whole;
        std::vector<bool> m_flags;
    };
    // The request's structure, its secrets masked where the places say.
    void traceRequest(DLMS_Object& request, const RequestSecrets& secrets, const AXDR_Message& message);
    // Keeps the classes of the short names when the answer holds the
    // association's object list.
    void learnShortNames(const DLMS_Object& request, const DLMS_Response* response);

    static std::atomic<std::uint64_t>& associationsMade();

    TOptionalByValue<DLMS_CommandHandler> m_commandHandler;
    TOptionalByValue<PDU_TestServer> m_testServer;
    TOptionalByValue<DLMS_ComInterfaceHandler> m_comInterfaceHandler;
    WORD m_negotiatedPduSize = kNoNegotiatedPduSize;
    Tracer m_tracer;
    DLMSMgmt m_settings;
    TOptionalByValue<Trace> m_traceFile;
    TOptionalByValue<DLMS_Conformance> m_negotiatedConformance;
    std::atomic<int> m_protocolState{STATE_CREATED};
    std::uint64_t m_associationNumber = 0;
    bool m_cosemAssociation = true;
    // The association's base name (short names) and whether its context is
    // ciphered, as the meter's answer said.
    WORD m_vaaName = 0;
    bool m_cipheredContext = false;
    CString m_softwareVersion;
    CString m_logicalDeviceName;
    CString m_configurationID;
    ByteArray m_traceSecret;
    dlmsTraceSecrets::Transfer m_transferSecrets;
    dlmsTraceSecrets::ShortNames m_shortNames;
    DLMS_RequestStep m_step;

    // What getError handed out; a copy is added only when the error changed.
    mutable std::vector<std::unique_ptr<RealError>> m_handedOutErrors;
    std::atomic<bool> m_exchangeRunning{false};
    std::atomic<bool> m_cancelRequested{false};
    // Held by a cancel from the flag until the line below has recorded it,
    // so that the request it ends finds the line's reason beside the flag.
    std::recursive_mutex m_cancelling;
    std::atomic<bool> m_lastExchangeCancelled{false};
    bool m_severalRefused = false;
};
