#include "dlms/client/DLMS_SN_CommandHandler.h"

#include <algorithm>
#include <memory>

#include "base/CAppRegistry.h"
#include "base/UTCConvert.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "dlms/types/DLMS_ServiceError.h"
#include "dlms/types/DLMS_VariableAccessSpecification.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "dlms/types/DLMS_WriteResponse.h"
#include "platform/Time.h"

namespace {

constexpr BYTE kReadRequestTag = 5;
constexpr BYTE kWriteRequestTag = 6;
constexpr int kLlcOctets = 3;
// A ReadResponse's tag and count; each result adds its choice octet to its
// data.
constexpr std::size_t kReadAnswerHead = 2;
constexpr WORD kNotNegotiated = 0xFFFF;
constexpr UINT kSoftwareResetText = 3628;
// The date-time with every field "not specified", in either calendar.
constexpr const char* kGregorianAnyTime = "FF00FFFFFFFFFFFFFF8000FF";
constexpr const char* kJalaliAnyTime = "00FFFFFFFFFFFFFFFF8000FF";
constexpr int kDateTimeDigits = 18;

bool startsLike(const CString& hex, const char* pattern)
{
    return hex.GetLength() >= kDateTimeDigits && hex.Left(kDateTimeDigits) == CString(pattern).Left(kDateTimeDigits);
}

bool isSoftwareReset(int shortName) { return shortName == 0x6760 || shortName == 0x6768 || shortName == 0x6780; }

} // namespace

DLMS_SN_CommandHandler::DLMS_SN_CommandHandler(DLMS_Interface* layer, Tracer* tracerToUse)
    : DLMS_CommandHandler(layer, tracerToUse)
{
}

DLMS_SN_CommandHandler::~DLMS_SN_CommandHandler() = default;

void DLMS_SN_CommandHandler::addCommand(WORD shortName, BYTE invokeId, int priority, const ByteArray& logicalName,
                                        WORD classId, BYTE attributeId, BYTE selector, DLMS_Object* data,
                                        bool isRead, bool isService)
{
    CString line;
    line.Format("AddCmd  Obj=0x%04X  LN=%-12s  Class=%-5i  Attr=%i  Read=%s  Service=%s",
                static_cast<unsigned>(shortName), byteArrayToHexString(logicalName).GetString(),
                static_cast<int>(classId), static_cast<int>(attributeId), isRead ? "true" : "false",
                isService ? "true" : "false");
    traceLine(line);
    DLMS_CommandHandler::addCommand(shortName, invokeId, priority, logicalName, classId, attributeId, selector,
                                    data, isRead, isService);
}

bool DLMS_SN_CommandHandler::hasNextCommand() const { return isCommandIndex(nextIndex); }

bool DLMS_SN_CommandHandler::isEntryLimitReached(unsigned count) const
{
    if (!dlmsLayer->canAskSeveral())
        return count >= 1;
    return count >= (maxEntries == 0 ? defaultMaxEntries : maxEntries);
}

void DLMS_SN_CommandHandler::execute()
{
    traceLine("Execute ShortName Commands");
    DLMS_CommandHandler::execute();
    if (!hasError()) {
        const DLMSMgmt& settings = dlmsLayer->getDLMSMgmt();
        maxEntries = std::min(defaultMaxEntries, static_cast<unsigned>(settings.getMaxShortNameRequestEntries()));
        CString version = dlmsLayer->getSoftwareVersion();
        if (version.IsEmpty() && settings.isLoadSoftwareVersion())
            version = dlmsLayer->loadSoftwareVersion();
        if (!version.IsEmpty() && settings.getNotMultiRequestSWVersions().Find(version) >= 0)
            maxEntries = 1;
    }
    nextIndex = 0;
    while (isCommandIndex(nextIndex)) {
        if (hasError())
            break;
        const int before = nextIndex;
        std::unique_ptr<DLMS_PDU> pdu(buildNextRequestPDU());
        if (!pdu) {
            // A write without data is not sent; a command that not even a
            // request of its own carries is written in blocks, or left out.
            if (!hasError() && nextIndex == before) {
                ++nextIndex;
                sendTooLarge(before);
            }
            continue;
        }
        int entries = 0;
        const bool reads = pdu->asReadRequest() != nullptr;
        if (const DLMS_WriteRequest* write = pdu->asWriteRequest()) {
            entries = write->getVariableAccessList() ? write->getVariableAccessList()->getElementCount() : 0;
            if (isSoftwareReset(write->getVariableName(0)))
                DLMS_Interface::logEvent(kSoftwareResetText);
        } else if (const DLMS_ReadRequest* read = pdu->asReadRequest()) {
            entries = read->getEntryCount();
        }
        std::unique_ptr<DLMS_Response> answer(dlmsLayer->sendReceivePDU(*pdu));
        const auto* read = dynamic_cast<const DLMS_ReadResponse*>(answer.get());
        const bool complete = !hasError() && (!reads || (read && read->getElementCount() == entries));
        if (reads && entries > 1 && !complete) {
            // The same reads again, one a request: writes are not repeated,
            // the meter may have taken them.
            CString why;
            why.Format("%d results for %d names", read ? read->getElementCount() : 0, entries);
            if (!askSingly(hasError() ? CString("the answer or the line failed") : why))
                break;
            nextIndex = before;
            continue;
        }
        // A count that differs reaches the caller, who matches results to
        // commands; an answer without any result is said here.
        if (!hasError() && !answer)
            answerFault(kNoAnswerText);
        else if (!hasError() && reads && !read)
            answerFault(dynamic_cast<const DLMS_ConfirmedServiceError*>(answer.get()) ? kServiceErrorText
                                                                                    : kMismatchText);
        storeResults(answer.get(), entries, reads);
    }
}

DLMS_PDU* DLMS_SN_CommandHandler::buildNextRequestPDU()
{
    if (DLMS_PDU* read = buildReadRequest())
        return read;
    return buildWriteRequest();
}

int DLMS_SN_CommandHandler::requestOverhead() const { return dlmsLayer->usesLLC() ? kLlcOctets : 0; }

std::size_t DLMS_SN_CommandHandler::aloneSize(const DLMS_Command& command) const
{
    if (command.isRead()) {
        DLMS_PDU pdu(kReadRequestTag);
        DLMS_Data* parameters = command.copyData();
        auto* entry = new DLMS_VariableAccessSpecification(parameters ? DLMS_VariableAccessTag::kParametrizedAccess
                                                                       : DLMS_VariableAccessTag::kVariableName);
        if (!entry->setAccess(static_cast<std::int16_t>(command.getShortName()),
                              static_cast<std::int8_t>(command.getSelector()), parameters))
            delete parameters;
        if (!pdu.asReadRequest()->appendVariableAccessSpecification(entry))
            delete entry;
        return lineSize(pdu);
    }
    DLMS_PDU pdu(kWriteRequestTag);
    DLMS_WriteRequest* request = pdu.asWriteRequest();
    request->appendVariableAccess(static_cast<std::int16_t>(command.getShortName()));
    if (DLMS_Data* value = command.copyData(); value && !request->addData(value))
        delete value;
    return lineSize(pdu);
}

void DLMS_SN_CommandHandler::sendTooLarge(int index)
{
    const DLMS_Command* command = getCommand(index);
    if (!command)
        return;
    if (!command->isRead() && !command->getDataValue()) {
        storeWithoutValue(*command);
        return;
    }
    const std::size_t needed = aloneSize(*command);
    if (fitsPdu(needed))
        return;
    // A READ has no form in blocks; a WRITE has, where the association
    // grants it.
    if (!command->isRead() &&
        dlmsLayer->isServiceNegotiated(DLMS_Interface::kConformanceBlockTransferWithSetOrWrite))
        writeInBlocks(*command, needed);
    else
        leaveOut(*command, needed);
}

std::size_t DLMS_SN_CommandHandler::fillWriteBlock(DLMS_PDU& pdu, DLMS_OctetString& raw, const ByteArray& octets,
                                                   std::size_t from) const
{
    const std::size_t most = getMaxPduSize();
    raw.setBytes(ByteArray());
    const std::size_t empty = lineSize(pdu);
    std::size_t take = std::min(octets.size() - from, empty < most ? most - empty : 0);
    // The length in front of the octets grows with them: the estimate is
    // corrected until the request fits.
    while (take > 0) {
        raw.setBytes(ByteArray(octets.begin() + static_cast<std::ptrdiff_t>(from),
                               octets.begin() + static_cast<std::ptrdiff_t>(from + take)));
        const std::size_t size = lineSize(pdu);
        if (size <= most)
            break;
        take -= std::min(take, size - most);
    }
    if (take == 0)
        raw.setBytes(ByteArray());
    return take;
}

void DLMS_SN_CommandHandler::writeInBlocks(const DLMS_Command& command, std::size_t needed)
{
    // The blocks carry the request's list of data: its count, then the value.
    AXDR_Message list;
    list.appendByte(1);
    command.getDataValue()->appendAXDRMessage(list);
    const ByteArray& octets = list.getBuffer();
    std::size_t sent = 0;
    for (WORD block = 1; !hasError(); ++block) {
        DLMS_PDU pdu(kWriteRequestTag);
        DLMS_WriteRequest* request = pdu.asWriteRequest();
        // The first block names what is written; the others continue it.
        if (block == 1)
            request->appendVariableAccess(static_cast<std::int16_t>(command.getShortName()));
        auto* access = new DLMS_VariableAccessSpecification(DLMS_VariableAccessTag::kDataBlockAccess);
        DLMS_Data_Block_Access* number = access->asDataBlockAccess();
        number->setBlockNumber(block);
        number->setLastBlock(false);
        if (!request->appendVariableAccessSpecification(access)) {
            delete access;
            return;
        }
        DLMS_Data* rawData = createOctetStringData(DLMS_OctetString(ByteArray()));
        if (!request->addData(rawData)) {
            delete rawData;
            return;
        }
        const std::size_t taken = fillWriteBlock(pdu, *request->getData(0)->asOctetString(), octets, sent);
        if (taken == 0) {
            // A PDU too small for any octet of the value beside the names.
            if (block == 1)
                leaveOut(command, needed);
            else
                dlmsLayer->setError(DLMS_Interface::ERR_PDU_SIZE);
            return;
        }
        sent += taken;
        const bool last = sent >= octets.size();
        number->setLastBlock(last);
        std::unique_ptr<DLMS_Response> answer(dlmsLayer->sendReceivePDU(pdu));
        if (hasError())
            return;
        auto* write = dynamic_cast<DLMS_WriteResponse*>(answer.get());
        if (!write || write->getElementCount() != 1) {
            answerFault(!answer ? kNoAnswerText
                                : dynamic_cast<const DLMS_ConfirmedServiceError*>(answer.get()) ? kServiceErrorText
                                                                                               : kMismatchText);
            return;
        }
        // A block's acknowledgement names the block; the answer to the last
        // one, or a refusal before it, is the write's one result.
        if (const DLMS_Unsigned16* acknowledged = write->getElement(0)->asBlockNumber()) {
            if (last || acknowledged->getValue() != block) {
                dlmsLayer->traceLine(1, "R<- block out of turn");
                dlmsLayer->setError(DLMS_Interface::ERR_BLOCK_NUMBER);
                return;
            }
            continue;
        }
        storeResults(answer.get(), 1, false);
        return;
    }
}

DLMS_PDU* DLMS_SN_CommandHandler::buildReadRequest()
{
    if (!isCommandIndex(nextIndex))
        return nullptr;
    std::unique_ptr<DLMS_PDU> pdu;
    unsigned count = 0;
    const int maxPdu = static_cast<int>(getMaxPduSize());
    std::size_t answer = kReadAnswerHead;
    while (true) {
        if (hasError() || isEntryLimitReached(count))
            break;
        const DLMS_Command* command = getCommand(nextIndex);
        if (!command || !command->isRead())
            break;
        // Many meters cannot answer several names in blocks: a name whose
        // answer may need them (or is not known) is read alone, and the
        // answers of several stay within one PDU.
        const std::size_t bound = command->getAnswerBound();
        answer += 1 + bound;
        const bool first = !pdu || pdu->asReadRequest()->getEntryCount() == 0;
        if (!first && (bound == 0 || answer + kLlcOctets > static_cast<std::size_t>(maxPdu)))
            break;
        if (!dlmsLayer->requireService(DLMS_Interface::kConformanceRead) ||
            (command->getData() && !dlmsLayer->requireService(DLMS_Interface::kConformanceParameterizedAccess)))
            break;
        if (!pdu)
            pdu.reset(new DLMS_PDU(kReadRequestTag));
        DLMS_ReadRequest* request = pdu->asReadRequest();
        DLMS_Data* parameters = command->copyData();
        const bool parameterized = parameters != nullptr;
        auto* entry = new DLMS_VariableAccessSpecification(parameterized ? DLMS_VariableAccessTag::kParametrizedAccess
                                                                         : DLMS_VariableAccessTag::kVariableName);
        if (!entry->setAccess(static_cast<std::int16_t>(command->getShortName()),
                              static_cast<std::int8_t>(command->getSelector()), parameters))
            delete parameters;
        // What does not fit goes into the next request; what does not fit
        // one of its own is left to execute.
        if (pdu->getSize() + requestOverhead() + entry->getSize() > maxPdu) {
            delete entry;
            break;
        }
        if (!request->appendVariableAccessSpecification(entry)) {
            delete entry;
            break;
        }
        ++nextIndex;
        if (getMaxPduSize() == kNotNegotiated)
            break;
        const DLMS_Command* following = getCommand(nextIndex);
        if (following && following->isRead() && following->getData())
            break;
        if (parameterized || bound == 0)
            break;
        ++count;
        if (!isCommandIndex(nextIndex))
            break;
    }
    if (pdu && pdu->asReadRequest()->getEntryCount() == 0)
        pdu.reset();
    return pdu.release();
}

DLMS_PDU* DLMS_SN_CommandHandler::buildWriteRequest()
{
    if (!isCommandIndex(nextIndex))
        return nullptr;
    std::unique_ptr<DLMS_PDU> pdu;
    unsigned count = 0;
    int entries = 0;
    const int maxPdu = static_cast<int>(getMaxPduSize());
    while (true) {
        if (hasError())
            break;
        const int index = nextIndex;
        const DLMS_Command* command = getCommand(index);
        if (!command || command->isRead() || !command->getDataValue())
            break;
        if (!dlmsLayer->requireService(DLMS_Interface::kConformanceWrite))
            break;
        if (!pdu)
            pdu.reset(new DLMS_PDU(kWriteRequestTag));
        DLMS_WriteRequest* request = pdu->asWriteRequest();
        DLMS_VariableAccessSpecification entry(DLMS_VariableAccessTag::kVariableName);
        entry.setAccess(static_cast<std::int16_t>(command->getShortName()), 0, nullptr);
        if (command->getDataValue()->getSize() + entry.getSize() + pdu->getSize() + requestOverhead() > maxPdu)
            break;
        DLMS_Data* value = command->copyData();
        if (!request->appendVariableAccess(static_cast<std::int16_t>(command->getShortName()))) {
            delete value;
            break;
        }
        if (!request->addData(value)) {
            delete value;
            break;
        }
        ++entries;
        ++nextIndex;
        if (feedTime(index, true, value) || getMaxPduSize() == kNotNegotiated)
            break;
        ++count;
        const DLMS_Command* following = getCommand(nextIndex);
        if (isEntryLimitReached(count) || feedTime(nextIndex, false, nullptr) || (following && following->isService()) ||
            command->isService())
            break;
        if (!isCommandIndex(nextIndex))
            break;
    }
    if (entries == 0)
        pdu.reset();
    return pdu.release();
}

bool DLMS_SN_CommandHandler::feedTime(int index, bool apply, DLMS_Data* target)
{
    const DLMS_Command* command = getCommand(index);
    if (!command)
        return false;
    const bool clockTime = command->getClassId() == 8 && command->getAttributeId() == 2;
    const bool shortName = command->getClassId() == 0 && command->getAttributeId() == 0;
    const DLMS_Data* data = command->getDataValue();
    const DLMS_OctetString* octets = data ? data->asOctetString() : nullptr;
    if (!(clockTime || shortName) || !octets)
        return false;
    const CString hex = byteArrayToHexString(octets->getBytes());
    const bool wanted = startsLike(hex, kGregorianAnyTime) || startsLike(hex, kJalaliAnyTime);
    if (!wanted || !apply)
        return wanted;

    UTCConvert time(!startsLike(hex, kJalaliAnyTime));
    const bool now = hex == kGregorianAnyTime || hex == kJalaliAnyTime;
    __time64_t when = _time64(nullptr);
    if (!now) {
        // The deviation field asks for the time that many minutes away;
        // 0x8000 ("not specified") asks for none.
        bool ok = false;
        const auto deviation =
            static_cast<std::int16_t>(convertToUInt16(CString("0x") + hex.Mid(kDateTimeDigits, 4), ok));
        if (ok && deviation != UTCConvert::kDeviationNotSpecified)
            when += static_cast<__time64_t>(deviation) * 60;
    }
    // The time lead sets the clock that many seconds less one ahead (or
    // back), carried into the minutes and beyond: the second stays a real
    // second, never "not specified".
    const auto timeFeed = static_cast<std::int32_t>(CAppRegistry().readNumber("DLMS", "TimeFeed", 0));
    if (timeFeed != 0)
        when += static_cast<__time64_t>(timeFeed) - 1;
    time.setFromTime64(when);
    if (now)
        time.setHundredths(0);
    if (target) {
        if (DLMS_OctetString* out = target->asOctetString()) {
            ByteArray value;
            time.toOctets(value);
            out->setBytes(value);
        }
    }
    return true;
}

void DLMS_SN_CommandHandler::storeResults(DLMS_Response* answer, int entries, bool reads)
{
    if (hasError())
        return;
    const int base = nextIndex - entries;
    // The answer of the other kind of request holds no result of these.
    auto* read = reads ? dynamic_cast<DLMS_ReadResponse*>(answer) : nullptr;
    auto* write = reads ? nullptr : dynamic_cast<DLMS_WriteResponse*>(answer);
    // A result stands for its entry only where the answer holds one for
    // each: otherwise none of them tells which entry it answers.
    const int count = read ? read->getElementCount() : write ? write->getElementCount() : 0;
    const bool each = (read || write) && count == entries;
    const CString none = each ? CString()
                         : read || write
                             ? resultCountText(count, entries)
                             : textOf(dynamic_cast<const DLMS_ConfirmedServiceError*>(answer) ? kServiceErrorText
                                                                                             : kMismatchText);
    for (int e = 0; e < entries; ++e) {
        const DLMS_Command* command = getCommand(base + e);
        if (!command)
            continue;
        if (!each) {
            storeUnanswered(*command, none);
            continue;
        }
        // A read's result is its data or the meter's refusal, a write's its
        // success or refusal; a block of an answer, or a block number where
        // none was sent, is no result of the entry.
        DLMS_Object* value = nullptr;
        bool result = false;
        if (read) {
            DLMS_ReadResponseElement* element = read->getElement(e);
            result = element && (element->asData() || element->asAccessError());
            value = result ? element->takeValue() : nullptr;
        } else {
            DLMS_WriteResponseElement* element = write->getElement(e);
            result = element && (element->asSuccess() || element->asAccessError());
            value = result ? element->takeValue() : nullptr;
        }
        if (!result) {
            storeUnanswered(*command, textOf(read ? kMismatchText : kBlockNumberText));
            continue;
        }
        storeResult(value);
        if (!tracer || !tracer->isEnabled())
            continue;
        const char* what = command->isService() ? "Service" : read ? "Read" : "Write";
        CString line;
        if (DLMS_DataAccessError* error = getResult(getResultCount() - 1)->asDataAccessError())
            line.Format("%s Obj=0x%04X failed %s", what, static_cast<unsigned>(command->getShortName()),
                        error->getValueText().GetString());
        else
            line.Format("%s Obj=0x%04X  done", what, static_cast<unsigned>(command->getShortName()));
        traceLine(line);
    }
}
