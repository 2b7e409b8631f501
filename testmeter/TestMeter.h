#pragma once
// A small standard meter for the tests and for trying the program by hand:
// logical or short names, over the DLMS wrapper, HDLC or IEC 62056-21 mode E
// then HDLC, on loopback TCP or a pseudo-terminal. It holds its objects'
// values in memory, grants only what its configuration grants, and counts
// the requests it gets by kind.
//
//     TestMeterConfig config;
//     config.transport = Transport::Hdlc;
//     TestMeter meter(config);
//     ASSERT_TRUE(meter.start()) << meter.lastError();
//     ... connect a client to meter.port() (or open meter.device()) ...
//
// Every call may come from any thread; the line serves on a thread of its
// own. Only one meter at a time may serve HDLC or mode E on TCP: both use the
// process's one TCP server.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Conversion.h"
// The meter refuses with the data-access results (DAR_...) named there.
#include "dlms/types/DLMS_ResultCodes.h"
#include "testmeter/CosemObjects.h"
#include "testmeter/TestMeterConfig.h"

namespace testmeter {

class OctetReader;

// The requests the meter got, by kind.
struct TestMeterCounts {
    int associations = 0; // association requests accepted
    int refusedAssociations = 0;
    int releases = 0;
    int getNormal = 0;
    int getNext = 0;
    int getWithList = 0;
    int getListItems = 0; // attributes asked for by lists
    int setNormal = 0;
    int setWithList = 0;
    int setBlocks = 0; // blocks of long SET requests, the first included
    int writeBlocks = 0; // blocks of long short-name WRITE requests
    int actionBlocks = 0; // blocks of long method parameters
    int actions = 0; // method calls, by logical or short names
    int actionNextBlocks = 0; // requests for the next pblock of an answer
    int reads = 0;     // short-name READ requests
    int readItems = 0; // names read by them
    int writes = 0;    // short-name WRITE requests
    int writeItems = 0;
    // Names read or written by short names that no object of the list has.
    int unlistedNames = 0;
    int refusedWrites = 0; // writes of either referencing the meter refused
    int exceptions = 0;    // requests answered with an exception response
    // Requests longer than the meter's APDU (refused as too long).
    int tooLongRequests = 0;
    // Requests of a service the association did not agree to (or of none
    // the meter knows), refused or answered by closing the line.
    int outsideConformance = 0;
    int openLines = 0;     // wrapper calls a client holds now
    int refusedCalls = 0;  // calls refused while another was served
    // Wrapper messages and HDLC frames to an address that is not the
    // meter's (dropped unanswered, as a meter does).
    int misaddressed = 0;
    // HDLC RR polls that found all taken and nothing to send (a client's
    // poll of an idle link, whichever way the meter answered it).
    int idlePolls = 0;
    // The modem's: dials, escapes to the commands, hang-ups (H), carriers
    // lost, and calls ended by a drop of DTR.
    int modemDials = 0;
    int modemEscapes = 0;
    int modemHangUps = 0;
    int modemCarrierLosses = 0;
    int modemDtrHangUps = 0;
};

// A SET whose value comes in blocks: the attribute it writes and the
// octets so far.
struct LongSet {
    WORD classId = 0;
    Obis name{};
    int attribute = 0;
    ByteArray data;
    DWORD blockNumber = 0;
};

// A short-name WRITE whose data comes in blocks: the names it writes and
// the octets of its list of data so far.
struct LongWrite {
    std::vector<WORD> names;
    ByteArray data;
    DWORD blockNumber = 0;
};

// A method call whose parameters come in blocks.
struct LongAction {
    WORD classId = 0;
    Obis name{};
    int method = 0;
    ByteArray data;
    DWORD blockNumber = 0;
};

// One association on one line: the client, what was negotiated, a long
// answer under way in blocks and a long SET, WRITE or method call under way.
struct Association {
    int client = -1;
    bool associated = false;
    int mechanism = 0;
    DWORD conformance = 0;
    // The longest APDU the meter sends on it.
    std::size_t sendLimit = 0;
    ByteArray pending;
    std::size_t pendingAt = 0;
    DWORD blockNumber = 0;
    // The answer the blocks of pending belong to: a get, action or read
    // response.
    BYTE pendingService = 0;
    std::optional<LongSet> longSet;
    std::optional<LongWrite> longWrite;
    std::optional<LongAction> longAction;
};

// What the line does with an answer.
struct Reply {
    enum class Kind { Send, Silent, DropLine };
    Kind kind = Kind::Send;
    ByteArray apdu;

    static Reply silent() { return {Kind::Silent, {}}; }
    static Reply dropLine() { return {Kind::DropLine, {}}; }
};

// Conformance bits, bit 0 the first of the 24.
namespace conformance {
constexpr DWORD bit(int number) { return 1u << (23 - number); }
constexpr DWORD kRead = bit(3);
constexpr DWORD kWrite = bit(4);
constexpr DWORD kBlockTransferWithGetOrRead = bit(11);
constexpr DWORD kBlockTransferWithSetOrWrite = bit(12);
constexpr DWORD kBlockTransferWithAction = bit(13);
constexpr DWORD kMultipleReferences = bit(14);
constexpr DWORD kParameterizedAccess = bit(18);
constexpr DWORD kGet = bit(19);
constexpr DWORD kSet = bit(20);
constexpr DWORD kSelectiveAccess = bit(21);
constexpr DWORD kAction = bit(23);
} // namespace conformance

class TestMeter {
public:
    explicit TestMeter(TestMeterConfig config = TestMeterConfig());
    ~TestMeter();
    TestMeter(const TestMeter&) = delete;
    TestMeter& operator=(const TestMeter&) = delete;

    const TestMeterConfig& config() const { return m_config; }

    // Before start(): whether the meter takes call after call, and how long
    // it waits for a client's next request.
    void setCalls(bool takesNewCalls, DWORD idleMs);
    // Serves on the configured line until stop(); false (with lastError())
    // when the line cannot be had.
    bool start();
    void stop();
    // On a pseudo-terminal the meter's side of the line goes now, as when
    // its process ends: the client's port hangs up, whatever is under way,
    // and the meter serves nothing more on it until stop(). Not while
    // stop() runs.
    void hangUpLine();
    std::string lastError() const;
    // The TCP port the meter listens on (0 on a pseudo-terminal).
    int port() const;
    // The pseudo-terminal device the client opens (empty on TCP).
    std::string device() const;

    // The answer to one APDU (without the LLC header) of the association's
    // client.
    Reply answer(Association& association, const ByteArray& apdu);
    // An association of the client as if it had associated, for a client
    // that reaches the meter without one (a layer whose association is
    // taken for granted).
    Association associationOf(int client) const;

    // Values by logical name, encoded as they go on the wire; empty for an
    // attribute the meter does not have or works out when read.
    ByteArray value(const Obis& name, int attribute) const;
    bool setValue(const Obis& name, int attribute, const ByteArray& encoded);
    // Values by short name; with keepsAnyShortName a name no object has
    // holds what was set or written there.
    ByteArray value(WORD shortName) const;
    void setValue(WORD shortName, const ByteArray& encoded);
    // Only these clients may write the attribute.
    void restrictWrite(const Obis& name, int attribute, std::set<int> clients);
    void restrictWrite(WORD shortName, std::set<int> clients);
    // Only these clients may read the attribute.
    void restrictRead(const Obis& name, int attribute, std::set<int> clients);
    // From now on the attribute is written by the clients that write and
    // read by none, as a secret is.
    void makeWriteOnly(const Obis& name, int attribute);
    void makeWriteOnly(WORD shortName);
    // The protection bits a version-3 association lists with the
    // attribute's access mode.
    void protect(const Obis& name, int attribute, BYTE bits);
    // Adds an object (it replaces one of the same logical name).
    void addObject(const CosemObject& object);
    // The rows the profile holds now.
    int profileRowCount(const Obis& name) const;

    TestMeterCounts counts() const;
    void resetCounts();
    // The lines' account of their calls.
    void noteLine(bool opened);
    void noteRefusedCall();
    void noteMisaddressed();
    void noteIdlePoll();
    // Called with each request before it is answered, on the line's thread.
    void setRequestObserver(std::function<void(const ByteArray&)> observer);
    // A meter that stops answering still takes the requests (the observer
    // sees them) and leaves them unanswered until it answers again.
    void setSilent(bool silent);
    // The meter goes silent on its line, as one whose power failed: nothing
    // of its reaches the client, not even its link's own answers (those to
    // an HDLC line check), until it speaks again; behind its modem the call
    // still connects. setSilent leaves the link answering.
    void setLineSilent(bool silent) { m_lineSilent = silent; }
    bool isLineSilent() const { return m_lineSilent.load(); }
    // The next request the meter gets, whatever it asks, closes the line
    // instead of an answer (as a meter that dies while idle).
    void closeAtNextRequest() { m_closeAtNext = true; }
    // A wrapper line that waits for its client's next request gives up now,
    // as when its idle time runs out: a test decides when that is.
    void closeIdleLines() { ++m_idleCloses; }
    int idleCloses() const { return m_idleCloses.load(); }
    // From now on, the RR poll of an idle HDLC link is answered so (the
    // configuration's answer until a test says otherwise).
    void setLineCheckAnswer(LineCheckAnswer answer) { m_lineCheckAnswer = answer; }
    LineCheckAnswer lineCheckAnswer() const { return m_lineCheckAnswer.load(); }
    // The meter closed a line for a fault where that ends it: its lines
    // take no call any more.
    bool hasEnded() const { return m_ended.load(); }

    // The modem (LineKind::Modem): the carrier goes now, with NO CARRIER to
    // the client (or on the carrier-detect line alone); or in place of the
    // answer to the request that comes as the count-th from now (1: the
    // next).
    void dropCarrier(CarrierDrop how = CarrierDrop::NoCarrierWords);
    void dropCarrierAtRequest(int count) { m_carrierDropIn = count; }
    // The answer to the next dials, and how long after each it comes.
    void setModemAnswer(ModemAnswer answer, DWORD delayMs);
    // The modem answers nothing at all (in a call: nothing to the escape
    // and after it).
    void setModemSilent(bool silent);
    // The carrier of the next call goes this long after its CONNECT.
    void dropCarrierAfterConnect(DWORD ms);
    // From now on the modem's answer to a hang-up (ATH) waits until the test
    // gives it: OK, or ERROR, as a modem that refuses to confirm it.
    void holdModemHangUps(bool hold);
    bool modemHoldsHangUp() const;
    void answerModemHangUp(bool confirm);
    // The number of the last dial, as the client sent it, and the rate its
    // port ran at; the command lines the modem got, in order.
    std::string lastDialled() const;
    DWORD lastDialRate() const;
    std::vector<std::string> modemCommands() const;
    bool modemInCall() const;
    enum class ModemEvent { Escape, HangUp, CarrierLost, DtrHangUp };
    void noteModem(ModemEvent event);
    void noteDial(const std::string& number, DWORD rate);
    void noteModemCommand(const std::string& line);

    class Line;

private:
    // An access selection: the selector and its parameter (a Data value).
    struct Selection {
        BYTE selector = 0;
        ByteArray parameters;
    };
    // What a short name leads to: an object's attribute or method, or a
    // name that no object has.
    struct Found {
        CosemObject* object = nullptr;
        int attribute = 0;
        CosemAttribute* loose = nullptr;
        int method = 0;
    };

    const TestMeterClient* clientOf(int address) const;
    bool clientWrites(int address) const;
    bool mayWrite(const CosemAttribute& attribute, int client) const;
    BYTE accessMode(const CosemAttribute& attribute, int client, BYTE associationVersion) const;
    // Whether a read of the attribute by the client answers it: not a
    // secret's, but where the meter gives its secrets.
    bool mayRead(const CosemAttribute& attribute, int client) const;
    DWORD grantedConformance() const;
    // The conformance bit of a request's service; 0 for one the meter
    // does not serve.
    static DWORD serviceConformance(BYTE service);
    bool shortNames() const { return m_config.referencing == Referencing::ShortNames; }

    CosemObject* findObject(const Obis& name);
    const CosemObject* findObject(const Obis& name) const;
    Found findShortName(WORD name);
    // Counts a short name that no object of the list has; true when the
    // meter is to close the line for it.
    bool dropsAtUnlisted(const Found& found);
    CosemAttribute* storedAttribute(WORD shortName);

    // The answer to one request, under the lock.
    Reply serve(Association& association, const ByteArray& apdu);
    // Association, release and the services, under the lock.
    Reply associate(Association& association, const ByteArray& apdu);
    Reply release(Association& association);
    Reply get(Association& association, OctetReader& request);
    Reply set(Association& association, OctetReader& request);
    Reply action(Association& association, OctetReader& request);
    Reply read(Association& association, OctetReader& request);
    Reply write(Association& association, OctetReader& request);
    static Selection readSelection(OctetReader& request);
    Reply exception(BYTE stateError, BYTE serviceError);
    // The answer of a meter that handles lists badly; sendLimit: the longest
    // APDU it sends on the association.
    Reply faultyListAnswer(const ByteArray& normal, BYTE invokeId, std::size_t items, std::size_t sendLimit);

    // An attribute's value as the client reads it: 0 and the value, or a
    // data-access result.
    BYTE readAttribute(const Association& association, CosemObject& object, int attribute,
                       const Selection& selection, ByteArray& value);
    BYTE readLogicalName(const Association& association, WORD classId, const Obis& name, int attribute,
                         const Selection& selection, ByteArray& value);
    BYTE readShortName(const Association& association, WORD name, const Selection& selection, ByteArray& value);
    // 0, or the data-access result of a refused write.
    BYTE writeAttribute(const Association& association, CosemObject& object, int attribute, const ByteArray& data);
    BYTE writeLogicalName(const Association& association, WORD classId, const Obis& name, int attribute,
                          const ByteArray& data);
    BYTE writeShortName(const Association& association, WORD name, const ByteArray& data);
    BYTE runMethod(const Association& association, CosemObject& object, int method);
    // Whether a date-time written as an activation time is now or past by
    // the meter's clock.
    bool isDue(const ByteArray& encodedTime) const;
    // The passive set of the calendar becomes its active one.
    static void activatePassiveCalendar(CosemObject& calendar);
    // A profile's capture: a row of its capture objects' values now.
    void captureRow(CosemObject& profile) const;
    ByteArray computedValue(const Association& association, const CosemObject& object, int attribute,
                            const Selection& selection, BYTE& code) const;
    ByteArray objectList(const Association& association) const;
    ByteArray profileBuffer(const CosemObject& profile, const Selection& selection, BYTE& code) const;

    // A long answer of the service (a get, action or read response): the
    // whole when it fits, else its first block (of the raw data), or the
    // refusal where blocks are not granted.
    Reply firstBlock(Association& association, BYTE service, const ByteArray& whole, const ByteArray& raw,
                     BYTE invokeId, const ByteArray& refusal);
    Reply nextBlock(Association& association, BYTE service, DWORD acknowledged, BYTE invokeId);
    // A block of a long SET taken: its acknowledgement, or after the last the
    // result of the write.
    Reply takeSetBlock(Association& association, BYTE invokeId, bool last, DWORD number, const ByteArray& raw);
    // A block of a long WRITE (names: those of its first block, empty for a
    // following one): its acknowledgement, or after the last the results.
    Reply takeWriteBlock(Association& association, const std::vector<WORD>& names, bool last, DWORD number,
                         const ByteArray& raw);
    // The WRITE of each name with its data, answered name by name.
    Reply writeNames(Association& association, const std::vector<WORD>& names, const std::vector<ByteArray>& data);
    // A block of long method parameters: its acknowledgement, or after the
    // last the method's answer.
    Reply takeActionBlock(Association& association, BYTE invokeId, bool last, DWORD number, const ByteArray& raw);
    // The method called, answered with its result and what it returns.
    Reply callMethod(Association& association, BYTE invokeId, WORD classId, const Obis& name, int method);

    TestMeterConfig m_config;
    mutable std::mutex m_mutex;
    std::vector<CosemObject> m_objects;
    // Short names that no object has, with what was kept there.
    std::map<WORD, CosemAttribute> m_looseNames;
    TestMeterCounts m_counts;
    std::function<void(const ByteArray&)> m_observer;
    bool m_silent = false;
    std::atomic<bool> m_lineSilent{false};
    std::atomic<int> m_idleCloses{0};
    std::atomic<LineCheckAnswer> m_lineCheckAnswer{m_config.lineCheckAnswer};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_closeAtNext{false};
    std::atomic<int> m_carrierDropIn{0};
    std::string m_lastDialled;
    DWORD m_lastDialRate = 0;
    std::vector<std::string> m_modemCommands;
    // Requests taken since the start, for dropAtRequest.
    int m_requestsTaken = 0;
    std::unique_ptr<Line> m_line;
    std::string m_lastError;
};

} // namespace testmeter
