/*
 * Plays the meter itself: it holds the COSEM objects and answers the requests that a line passes
 * to answer(). That method first lets the observer and the arranged carrier losses and line drops
 * have their turn, then has serve() check the request against the association and hand it to the
 * handler of its service. The tests change values, access rights and modem behaviour from other
 * threads while the line runs. One mutex, which is not recursive, guards the objects, the
 * configuration, the counts and the pointer to the line. The lookups and access checks that
 * serve() builds on take no lock themselves, so they need a caller that holds it.
 */
#include "testmeter/TestMeter.h"

#include <algorithm>

#include "testmeter/ApduTags.h"
#include "testmeter/Axdr.h"
#include "testmeter/MeterLines.h"
#include "testmeter/MeterModem.h"

namespace testmeter {

TestMeter::TestMeter(TestMeterConfig config) : m_config(std::move(config))
{
    if (m_config.standardObjects) {
        m_objects = standardObjectList(shortNames(), m_config.profileRows);
        if (CosemObject* name = findObject(obis::kLogicalDeviceName))
            if (CosemAttribute* value = name->attribute(2))
                value->value = DataWriter()
                                   .octetString(ByteArray(m_config.logicalDeviceName.begin(),
                                                          m_config.logicalDeviceName.end()))
                                   .octets();
        // The association object keeps its short name while the others move by the offset. The sum
        // is cut to 16 bits.
        for (CosemObject& object : m_objects)
            if (shortNames() && object.classId != classid::kAssociationSn)
                object.shortName = static_cast<WORD>(object.shortName + m_config.shortNameOffset);
    }
    // Added after the shift above, so the maker's object keeps the short name it was made with.
    if (shortNames() && !m_config.makersSoftwareId.empty())
        m_objects.push_back(makersSoftwareId(m_config.makersSoftwareId));
    // Applies to logical names only, and does nothing where the object list has no association.
    if (CosemObject* view = shortNames() ? nullptr : findObject(obis::kAssociation))
        view->version = m_config.associationVersion;
}

// Stops the line before the members go, since its threads call back into the meter and lock its
// mutex.
TestMeter::~TestMeter() { stop(); }

void TestMeter::setCalls(bool takesNewCalls, DWORD idleMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_config.takesNewCalls = takesNewCalls;
    m_config.idleMs = idleMs;
}

// Ends a line still running, then makes and starts a new one. The line is started outside the lock
// and stored only on success; after a failure it is destroyed on return, port() gives 0 and
// lastError() holds what the line reported. The error is overwritten on success too, so an old one
// does not linger.
bool TestMeter::start()
{
    stop();
    std::unique_ptr<Line> line = makeLine(*this);
    std::string error;
    const bool started = line->start(error);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastError = error;
    if (started)
        m_line = std::move(line);
    return started;
}

void TestMeter::stop()
{
    std::unique_ptr<Line> line;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the pointer out under the lock lets one caller alone stop the line; a second call
        // finds none and does nothing. The stopping itself happens unlocked, because the line's
        // threads need the mutex to finish their counting.
        line = std::move(m_line);
    }
    if (line)
        line->stop();
}

void TestMeter::hangUpLine()
{
    Line* line = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        line = m_line.get();
    }
    // Outside the lock: the threads the line ends count under it.
    if (line)
        line->hangUp();
}

std::string TestMeter::lastError() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastError;
}

int TestMeter::port() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_line ? m_line->port() : 0;
}

std::string TestMeter::device() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_line ? m_line->device() : std::string();
}

Reply TestMeter::answer(Association& association, const ByteArray& apdu)
{
    std::function<void(const ByteArray&)> observer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The copy keeps the function alive for the call even if setRequestObserver() replaces it
        // meanwhile.
        observer = m_observer;
    }
    // Outside the lock: an observer may hold the meter's line, or set values.
    if (observer)
        observer(apdu);

    // The carrier goes instead of the answer: the modem says so, the
    // meter says nothing.
    if (int due = m_carrierDropIn.load(); due > 0 && m_carrierDropIn.compare_exchange_strong(due, due - 1) && due == 1) {
        dropCarrier();
        return Reply::silent();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Requests are counted only while dropAtRequest is set. With 3, the third request counted here
    // drops the line and the fourth is served again, as the count has passed the mark. When the
    // count already calls for a drop, m_closeAtNext is not read and stays set for the next
    // request.
    const bool dropHere = (m_config.dropAtRequest != 0 && ++m_requestsTaken == m_config.dropAtRequest) ||
                          m_closeAtNext.exchange(false);
    // serve() and what it calls run with the mutex held; calling a method that locks it, such as
    // value() or counts(), from there would deadlock.
    Reply reply = dropHere ? Reply::dropLine() : serve(association, apdu);
    // Holds for a drop that serve() decided on as well, for instance for a service outside the
    // conformance, and not just for the arranged ones.
    if (reply.kind == Reply::Kind::DropLine && m_config.dropEndsMeter) {
        m_ended = true;
        // Answered on the line's own thread, which alone takes its calls.
        if (m_line)
            m_line->endCalls();
    }
    return reply;
}

// The order of the checks matters. Association and release come first because they must work
// without an association; blocks under way are ended next, so that even a request refused further
// down ends them; then come the association, the length and the conformance, and only then is the
// request read. Runs under the lock that answer() holds.
Reply TestMeter::serve(Association& association, const ByteArray& apdu)
{
    if (apdu.empty() || m_silent)
        return Reply::silent();
    const BYTE service = apdu[0];
    if (service == apdu::kAarq)
        return associate(association, apdu);
    if (service == apdu::kRlrq)
        return release(association);
    // Any other request ends a long answer, or a long SET, WRITE or method
    // call, under way.
    const bool continuesBlocks =
        apdu.size() > 2 && ((service == apdu::kGetRequest && apdu[1] == apdu::kNext) ||
                            (service == apdu::kActionRequest && apdu[1] == apdu::kActionNextPBlock) ||
                            (service == apdu::kReadRequest && apdu[2] == apdu::kBlockNumberAccess));
    // A block of a long SET or of long action parameters is not among the continuations, so it
    // clears the pending answer while its own long transfer below goes on.
    if (!continuesBlocks)
        association.pending.clear();
    if (apdu.size() < 2 || service != apdu::kSetRequest || apdu[1] != apdu::kSetWithDataBlock)
        association.longSet.reset();
    // A long WRITE goes on only with a request that holds exactly one access (the count 0x01) and
    // that one a data block.
    if (apdu.size() < 3 || service != apdu::kWriteRequest || apdu[1] != 0x01 || apdu[2] != apdu::kDataBlockAccess)
        association.longWrite.reset();
    if (apdu.size() < 2 || service != apdu::kActionRequest || apdu[1] != apdu::kActionParameterBlock)
        association.longAction.reset();
    if (!association.associated)
        return exception(apdu::kServiceNotAllowed, apdu::kOperationNotPossible);
    // A request of exactly maxPduSize octets still passes. A longer one counts twice, here and
    // among the exceptions.
    if (apdu.size() > m_config.maxPduSize) {
        ++m_counts.tooLongRequests;
        return exception(apdu::kServiceNotAllowed, apdu::kPduTooLong);
    }

    OctetReader request(apdu);
    // Steps past the service tag, so the handlers start reading at the octet after it.
    request.u8();
    // Only what the association agreed to is served (a service of the other
    // referencing never is); a service outside it is refused, or ends the
    // line as widely used servers do.
    const DWORD needed = serviceConformance(service);
    // An unknown service needs no bit and gives 0, which is refused here along with those the
    // association did not agree to. The default of the switch below is thus reached only if a
    // service gets a conformance bit but no case there.
    if (needed == 0 || (association.conformance & needed) == 0) {
        ++m_counts.outsideConformance;
        if (m_config.outsideConformanceDropsLine)
            return Reply::dropLine();
        return exception(apdu::kServiceUnknown, apdu::kServiceNotSupported);
    }
    switch (service) {
    case apdu::kGetRequest: return get(association, request);
    case apdu::kSetRequest: return set(association, request);
    case apdu::kActionRequest: return action(association, request);
    case apdu::kReadRequest: return read(association, request);
    case apdu::kWriteRequest: return write(association, request);
    default: return exception(apdu::kServiceUnknown, apdu::kServiceNotSupported);
    }
}

DWORD TestMeter::serviceConformance(BYTE service)
{
    switch (service) {
    case apdu::kGetRequest: return conformance::kGet;
    case apdu::kSetRequest: return conformance::kSet;
    case apdu::kActionRequest: return conformance::kAction;
    case apdu::kReadRequest: return conformance::kRead;
    case apdu::kWriteRequest: return conformance::kWrite;
    default: return 0;
    }
}

// Gives an association that already stands, without an AARQ or a password: it has everything the
// meter can grant, and answers may be as long as the meter's own limit.
Association TestMeter::associationOf(int client) const
{
    Association association;
    association.client = client;
    association.associated = true;
    association.conformance = grantedConformance();
    association.sendLimit = m_config.maxPduSize;
    return association;
}

// Counts without locking, so the caller must hold the mutex, as serve() does.
Reply TestMeter::exception(BYTE stateError, BYTE serviceError)
{
    ++m_counts.exceptions;
    return Reply{Reply::Kind::Send, {apdu::kExceptionResponse, stateError, serviceError}};
}

const TestMeterClient* TestMeter::clientOf(int address) const
{
    for (const TestMeterClient& client : m_config.clients)
        if (client.address == address)
            return &client;
    return nullptr;
}

// A configured client goes by its own setting even when the meter is open to every client; that
// switch decides only for addresses not configured.
bool TestMeter::clientWrites(int address) const
{
    const TestMeterClient* client = clientOf(address);
    return client != nullptr ? client->writes : m_config.openToEveryClient;
}

// A list of writers overrides everything else: a client on it may write an attribute that is not
// marked writable, and an empty list shuts out all. Without a list, a secret counts as writable
// even when it is not marked so.
bool TestMeter::mayWrite(const CosemAttribute& attribute, int client) const
{
    if (attribute.writers)
        return attribute.writers->count(client) != 0;
    return (attribute.writable || attribute.secret) && clientWrites(client);
}

BYTE TestMeter::accessMode(const CosemAttribute& attribute, int client, BYTE associationVersion) const
{
    // Read only, write only and read and write are the same numbers in the
    // enumeration and as bits.
    constexpr BYTE kNoAccess = 0;
    constexpr BYTE kReadOnly = 1;
    constexpr BYTE kWriteOnly = 2;
    constexpr BYTE kReadWrite = 3;
    constexpr BYTE kFirstBitMapVersion = 3;
    const bool writes = mayWrite(attribute, client);
    BYTE mode = mayRead(attribute, client) ? (writes ? kReadWrite : kReadOnly) : (writes ? kWriteOnly : kNoAccess);
    // From version 3 on the mode is a bit map, so protection bits can be added: read and write (3)
    // with protection 0x04 gives 7, while version 2 still gives 3. An attribute without access
    // stays 0 whatever its protection.
    if (mode != kNoAccess && associationVersion >= kFirstBitMapVersion)
        mode |= attribute.protection;
    return mode;
}

// Unlike the writers, a list of readers only narrows: a client on it still cannot read a secret
// unless the meter gives secrets away and one has been stored.
bool TestMeter::mayRead(const CosemAttribute& attribute, int client) const
{
    if (attribute.readers && attribute.readers->count(client) == 0)
        return false;
    return !attribute.secret || (m_config.givesSecrets && !attribute.value.empty());
}

DWORD TestMeter::grantedConformance() const
{
    DWORD granted = shortNames() ? conformance::kRead | conformance::kWrite
                                 : conformance::kGet | conformance::kSet | conformance::kAction;
    // blockWrites has no effect without blockTransfer. With short names block transfer brings one
    // bit for reads; with logical names it brings the one for actions as well.
    if (m_config.blockTransfer) {
        granted |= shortNames() ? conformance::kBlockTransferWithGetOrRead
                                : conformance::kBlockTransferWithGetOrRead | conformance::kBlockTransferWithAction;
        if (m_config.blockWrites)
            granted |= conformance::kBlockTransferWithSetOrWrite;
    }
    if (m_config.multipleReferences)
        granted |= conformance::kMultipleReferences;
    if (m_config.selectiveAccess)
        granted |= shortNames() ? conformance::kParameterizedAccess : conformance::kSelectiveAccess;
    return granted;
}

// The pointer leads into m_objects, which addObject() can change, so it must not be kept once the
// lock is released.
CosemObject* TestMeter::findObject(const Obis& name)
{
    for (CosemObject& object : m_objects)
        if (object.logicalName == name)
            return &object;
    return nullptr;
}

const CosemObject* TestMeter::findObject(const Obis& name) const
{
    // Casting the const away is harmless, as the search changes nothing.
    return const_cast<TestMeter*>(this)->findObject(name);
}

// Resolves a short name to an attribute or a method of an object, or else to a loose value stored
// under the bare name. Names lie 8 apart from the object's base: base + 0 is attribute 1, base + 8
// attribute 2. An object with the short name 0 has none and is passed over.
TestMeter::Found TestMeter::findShortName(WORD name)
{
    // The name belongs to the object whose base lies closest below it.
    CosemObject* owner = nullptr;
    for (CosemObject& object : m_objects)
        if (object.shortName != 0 && object.shortName <= name && (owner == nullptr || object.shortName > owner->shortName))
            owner = &object;
    const int offset = owner != nullptr ? name - owner->shortName : -1;
    if (owner != nullptr && offset % 8 == 0) {
        // Past the object's last method the name is none of its.
        const int lastMethod = owner->methods.empty() ? 0 : *std::max_element(owner->methods.begin(), owner->methods.end());
        // With a method offset of 32, base + 32 is method 1 and base + 40 is (40 - 32) / 8 + 1 =
        // 2. An offset of 0 means the object has no methods to address, and 0 here means the name
        // is not in the method range.
        const int method = owner->methodOffset != 0 && offset >= owner->methodOffset
                               ? (offset - owner->methodOffset) / 8 + 1
                               : 0;
        if (method != 0 && method <= lastMethod)
            return Found{owner, 0, nullptr, method};
        const int attribute = offset / 8 + 1;
        // The test for method 0 keeps a name past the last method from being taken for an
        // attribute.
        if (method == 0 && attribute <= static_cast<int>(owner->attributes.size()))
            return Found{owner, attribute, nullptr};
    }
    // Loose names come last, so an object's attribute or method wins over a loose value stored
    // under the same name.
    const auto loose = m_looseNames.find(name);
    return Found{nullptr, 0, loose != m_looseNames.end() ? &loose->second : nullptr};
}

// A loose name is counted as unlisted too, but it does not drop the line.
bool TestMeter::dropsAtUnlisted(const Found& found)
{
    if (found.object != nullptr)
        return false;
    ++m_counts.unlistedNames;
    return m_config.unlistedNameDropsLine && found.loose == nullptr;
}

CosemAttribute* TestMeter::storedAttribute(WORD shortName)
{
    const Found found = findShortName(shortName);
    return found.object != nullptr ? found.object->attribute(found.attribute) : found.loose;
}

// Returns a copy. Empty octets mean either that the attribute does not exist or that its value is
// empty.
ByteArray TestMeter::value(const Obis& name, int attribute) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const CosemObject* object = findObject(name);
    const CosemAttribute* stored = object != nullptr ? object->attribute(attribute) : nullptr;
    return stored != nullptr ? stored->value : ByteArray();
}

bool TestMeter::setValue(const Obis& name, int attribute, const ByteArray& encoded)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CosemObject* object = findObject(name);
    CosemAttribute* stored = object != nullptr ? object->attribute(attribute) : nullptr;
    if (stored == nullptr)
        return false;
    // Stored as given: neither the encoding nor anyone's access right is checked here, and the
    // request observer may call this because it runs outside the lock.
    stored->value = encoded;
    return true;
}

ByteArray TestMeter::value(WORD shortName) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const CosemAttribute* stored = const_cast<TestMeter*>(this)->storedAttribute(shortName);
    return stored != nullptr ? stored->value : ByteArray();
}

void TestMeter::setValue(WORD shortName, const ByteArray& encoded)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CosemAttribute* stored = storedAttribute(shortName);
    if (stored == nullptr) {
        // A name that no object covers becomes a loose value, writable from the start; later calls
        // find it again through storedAttribute().
        stored = &m_looseNames[shortName];
        stored->writable = true;
    }
    stored->value = encoded;
}

void TestMeter::restrictWrite(const Obis& name, int attribute, std::set<int> clients)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CosemObject* object = findObject(name);
    if (CosemAttribute* stored = object != nullptr ? object->attribute(attribute) : nullptr)
        stored->writers = std::move(clients);
}

// Makes the loose name where there is none, so a restriction can be set before any value. An empty
// set leaves nobody who may write.
void TestMeter::restrictWrite(WORD shortName, std::set<int> clients)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CosemAttribute* stored = storedAttribute(shortName);
    if (stored == nullptr) {
        stored = &m_looseNames[shortName];
        stored->writable = true;
    }
    stored->writers = std::move(clients);
}

void TestMeter::restrictRead(const Obis& name, int attribute, std::set<int> clients)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CosemObject* object = findObject(name);
    if (CosemAttribute* stored = object != nullptr ? object->attribute(attribute) : nullptr)
        stored->readers = std::move(clients);
}

void TestMeter::makeWriteOnly(const Obis& name, int attribute)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CosemObject* object = findObject(name);
    if (CosemAttribute* stored = object != nullptr ? object->attribute(attribute) : nullptr)
        stored->secret = true;
}

// Does not create an unknown name, unlike setValue() and restrictWrite(); there it does nothing.
void TestMeter::makeWriteOnly(WORD shortName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (CosemAttribute* stored = storedAttribute(shortName))
        stored->secret = true;
}

void TestMeter::protect(const Obis& name, int attribute, BYTE bits)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CosemObject* object = findObject(name);
    // The two lowest bits are cut off because accessMode() works out read and write itself: 0x07
    // is stored as 0x04.
    if (CosemAttribute* stored = object != nullptr ? object->attribute(attribute) : nullptr)
        stored->protection = static_cast<BYTE>(bits & 0xFC);
}

void TestMeter::addObject(const CosemObject& object)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (CosemObject* same = findObject(object.logicalName))
        *same = object;
    else
        m_objects.push_back(object);
}

int TestMeter::profileRowCount(const Obis& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const CosemObject* object = findObject(name);
    return object != nullptr ? static_cast<int>(object->rows.size()) : 0;
}

TestMeterCounts TestMeter::counts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counts;
}

void TestMeter::resetCounts()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The open lines are a running level, not a tally: set to 0 here, the count would fall below
    // zero when a line now open closes.
    const int open = m_counts.openLines;
    m_counts = TestMeterCounts();
    m_counts.openLines = open;
}

void TestMeter::noteLine(bool opened)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_counts.openLines += opened ? 1 : -1;
}

void TestMeter::noteRefusedCall()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_counts.refusedCalls;
}

void TestMeter::noteMisaddressed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_counts.misaddressed;
}

void TestMeter::noteIdlePoll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_counts.idlePolls;
}

void TestMeter::setRequestObserver(std::function<void(const ByteArray&)> observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = std::move(observer);
}

// Does nothing when no line runs or the line has no modem, as do the other modem settings below.
// The modem is called with the mutex held, so it must not wait there for a thread that is itself
// about to lock the meter.
void TestMeter::dropCarrier(CarrierDrop how)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_line)
        if (MeterModem* modem = m_line->modem())
            modem->dropCarrier(how);
}

void TestMeter::setModemAnswer(ModemAnswer answer, DWORD delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_line)
        if (MeterModem* modem = m_line->modem())
            modem->setDialAnswer(answer, delayMs);
}

void TestMeter::setModemSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_line)
        if (MeterModem* modem = m_line->modem())
            modem->setSilent(silent);
}

void TestMeter::dropCarrierAfterConnect(DWORD ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_line)
        if (MeterModem* modem = m_line->modem())
            modem->dropCarrierAfterConnect(ms);
}

// The test first switches holding on, waits until modemHoldsHangUp() is true, and then lets the
// hang-up succeed or fail with answerModemHangUp().
void TestMeter::holdModemHangUps(bool hold)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_line)
        if (MeterModem* modem = m_line->modem())
            modem->holdHangUps(hold);
}

bool TestMeter::modemHoldsHangUp() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    MeterModem* modem = m_line ? m_line->modem() : nullptr;
    return modem != nullptr && modem->holdsHangUp();
}

void TestMeter::answerModemHangUp(bool confirm)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_line)
        if (MeterModem* modem = m_line->modem())
            modem->answerHangUp(confirm);
}

bool TestMeter::modemInCall() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    MeterModem* modem = m_line ? m_line->modem() : nullptr;
    return modem != nullptr && modem->inCall();
}

std::string TestMeter::lastDialled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastDialled;
}

DWORD TestMeter::lastDialRate() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastDialRate;
}

std::vector<std::string> TestMeter::modemCommands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_modemCommands;
}

// Number, rate and count change under one lock, so whoever sees the new count finds the number and
// rate of that dial or a later one.
void TestMeter::noteDial(const std::string& number, DWORD rate)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastDialled = number;
    m_lastDialRate = rate;
    ++m_counts.modemDials;
}

void TestMeter::noteModemCommand(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A bounded account: a client that floods the modem is not kept whole.
    if (m_modemCommands.size() < 1000)
        m_modemCommands.push_back(line);
}

void TestMeter::noteModem(ModemEvent event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    switch (event) {
    case ModemEvent::Escape: ++m_counts.modemEscapes; break;
    case ModemEvent::HangUp: ++m_counts.modemHangUps; break;
    case ModemEvent::CarrierLost: ++m_counts.modemCarrierLosses; break;
    case ModemEvent::DtrHangUp: ++m_counts.modemDtrHangUps; break;
    }
}

// Silences associations and releases as well, since serve() looks at it first. The observer and
// the arranged drops in answer() still take effect.
void TestMeter::setSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_silent = silent;
}

} // namespace testmeter
