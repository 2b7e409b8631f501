/*
 * Runs a batch of queued commands with logical-name referencing: a command becomes a GET, SET or
 * ACTION request, goes out through DLMS_Interface::sendReceive, and its outcome is stored as a
 * result. execute walks the commands by nextIndex, which moves past a command, or past a run of
 * reads joined in one list request, before anything is sent. Long answers are collected in a
 * DLMS_BlockReassembly, while long values to send are cut from pendingData at pendingPos. These
 * two, with blockNumber, firstBlock and inBlockTransfer, are shared by the SET and ACTION paths,
 * so both reset them before they start. A held error ends the running command and the batch.
 */
#include "dlms/client/DLMS_LN_CommandHandler.h"

#include <algorithm>
#include <memory>

#include "dlms/client/DLMS_Interface.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_ActionRequest.h"
#include "dlms/types/DLMS_ActionResponse.h"
#include "dlms/types/DLMS_AttributeDescriptor.h"
#include "dlms/types/DLMS_BlockReassembly.h"
#include "dlms/types/DLMS_GetRequest.h"
#include "dlms/types/DLMS_GetResponse.h"
#include "dlms/types/DLMS_ServiceError.h"
#include "dlms/types/DLMS_SetRequest.h"
#include "dlms/types/DLMS_SetResponse.h"

namespace {

// Octets kept free whenever a request or an expected answer is measured against the PDU size. With
// a PDU of 128 octets, a block is filled until the request measures at most 123.
constexpr int kPduSizeMargin = 5;
// Meters bound the length of a list; ten attributes a request is what they
// commonly take.
constexpr int kMaxListEntries = 10;
// A list answer's head: tag, kind, invoke id and count; each result adds
// its choice octet to its data.
constexpr std::size_t kListAnswerHead = 4;

// Every request of this handler is a confirmed service.
void markConfirmed(DLMS_InvokeIdPriority* invokeIdPriority)
{
    // Null is let through, so that callers can hand over what getInvokeIdAndPriority returns
    // without a test of their own.
    if (invokeIdPriority)
        invokeIdPriority->setConfirmed(true);
}

// Whatever is not zero counts as high: 3 and -1 both give 1.
BYTE highPriority(int priority) { return priority != 0 ? 1 : 0; }

// Makes a new object, because the original belongs to an answer that is deleted when the caller
// returns. Null stays null here, unlike in the overload for action results.
DLMS_Object* copyOf(const DLMS_DataAccessResult* result)
{
    if (!result)
        return nullptr;
    auto* copy = new DLMS_DataAccessResult;
    copy->setValue(result->getValue());
    return copy;
}

// The result of a method call whose returned data came in blocks: executeAction reads no separate
// result from them, so a transfer that is complete and decodes counts as success.
DLMS_Object* succeeded()
{
    auto* result = new DLMS_ActionResult;
    result->setValue(AR_SUCCESS);
    return result;
}

// Returns an object even for null, then with the value a new DLMS_ActionResult starts with, so
// that a method call still gets its result entry.
DLMS_Object* copyOf(const DLMS_ActionResult* result)
{
    auto* copy = new DLMS_ActionResult;
    if (result)
        copy->setValue(result->getValue());
    return copy;
}

} // namespace

DLMS_LN_CommandHandler::DLMS_LN_CommandHandler(DLMS_Interface* layer, Tracer* tracerToUse)
    : DLMS_CommandHandler(layer, tracerToUse)
{
}

DLMS_LN_CommandHandler::~DLMS_LN_CommandHandler() = default;

void DLMS_LN_CommandHandler::addCommand(WORD shortName, BYTE invokeId, int priority, const ByteArray& logicalName,
                                        WORD classId, BYTE attributeId, BYTE selector, DLMS_Object* data,
                                        bool isRead, bool isService)
{
    // The small integer types are widened to int because Format takes variable arguments and the
    // text uses %i for them.
    CString line;
    line.Format("AddCmd  LN=%s  Class=%i  Attr=%i  Inv=%i  Prio=%i  Sel=%i  Read=%s  Service=%s",
                byteArrayToHexString(logicalName).GetString(), static_cast<int>(classId),
                static_cast<int>(attributeId), static_cast<int>(invokeId), priority, static_cast<int>(selector),
                isRead ? "true" : "false", isService ? "true" : "false");
    traceLine(line);
    DLMS_CommandHandler::addCommand(shortName, invokeId, priority, logicalName, classId, attributeId, selector,
                                    data, isRead, isService);
}

// True while nextIndex points at a command that has not been started; it moves on before the
// command is sent, so a command under way no longer counts.
bool DLMS_LN_CommandHandler::hasNextCommand() const { return isCommandIndex(nextIndex); }

// Puts the sending side back to "no transfer under way". pendingData holds the encoded value being
// sent and pendingPos counts the octets already placed in blocks. Note that blockNumber goes back
// to 1 as well: code that still needs the number of the block just sent must not call this first.
void DLMS_LN_CommandHandler::resetBlockState()
{
    firstBlock = true;
    inBlockTransfer = false;
    blockNumber = 1;
    pendingData.clear();
    pendingPos = 0;
}

// Works through the batch from its start. The test for an error comes before each round, so after
// a failure the commands behind it are not sent, and this loop stores no results for them.
void DLMS_LN_CommandHandler::execute()
{
    traceLine("Execute LogicalName (LongName) Commands");
    DLMS_CommandHandler::execute();
    resetBlockState();
    nextIndex = 0;
    while (isCommandIndex(nextIndex)) {
        if (hasError())
            break;
        executeNextCommand();
    }
}

// One round of the batch: either a list request for several reads or one command by itself. The
// list path moves nextIndex on its own, as only it knows how many commands its request could hold.
void DLMS_LN_CommandHandler::executeNextCommand()
{
    DLMS_Command* command = getCommand(nextIndex);
    if (!command)
        return;
    if (const int reads = readsForList(nextIndex); reads > 1) {
        executeGetList(nextIndex, reads);
    } else {
        ++nextIndex;
        // The service flag is looked at first, so a command that is marked both as service and as
        // read runs as an ACTION.
        if (command->isService())
            executeAction(command);
        else if (command->isRead())
            executeGet(command);
        else
            executeSet(command);
    }
    // Counts 0 to 7 and starts again: after 6 comes 7, after 7 comes 0. It moves once a round, so
    // the blocks of one SET or ACTION carry the same number, and a list of several reads uses up
    // one step.
    invokeCounter = static_cast<BYTE>(invokeCounter >= 7 ? 0 : invokeCounter + 1);
}

// Checks a finished request against the PDU. False means that the command has already been
// reported through leaveOut with that number of results, so the caller just drops the request.
bool DLMS_LN_CommandHandler::takenAlone(DLMS_Command& command, DLMS_Object& request, int results)
{
    const std::size_t needed = requestLineSize(request);
    if (fitsPdu(needed))
        return true;
    leaveOut(command, needed, results);
    return false;
}

// Exactly 16 MiB (16777216 octets) still passes, one octet more is the error. setError also closes
// the link stack, which is why callers return at once and store nothing more.
bool DLMS_LN_CommandHandler::checkBlockBounds(std::size_t octets)
{
    if (octets <= DLMS_Interface::kMaxReassembledOctets)
        return true;
    dlmsLayer->traceLine(1, "MaxPduSizeExceeded");
    dlmsLayer->setError(DLMS_Interface::ERR_PDU_SIZE);
    return false;
}

// Decodes the joined octets as one value and stores it. When they do not decode, a warning is
// added and no result is stored here; setError is not used, as it would close the link. The return
// value lets executeAction hold back its success entry in that case.
bool DLMS_LN_CommandHandler::storeJoinedValue(const DLMS_BlockReassembly& blocks)
{
    auto value = std::make_unique<DLMS_Data>();
    if (blocks.decode(*value) != DLMS_RESULT_NO_ERROR) {
        dlmsLayer->traceLine(1, "R<- the joined blocks encode no value");
        dlmsLayer->addError(DLMS_Interface::ERR_WRONG_ENCODING, SEVERITY_WARNING, nullptr);
        return false;
    }
    storeResult(value.release());
    return true;
}

// ---- GET ------------------------------------------------------------------

DLMS_GetRequest* DLMS_LN_CommandHandler::buildGetRequest(DLMS_Command* command)
{
    // In this method null means that there is nothing to send. Where the service is not granted or
    // the request is too long, that has been reported by then, so executeGet returns without a
    // word.
    if (!command)
        return nullptr;
    // Data on a read command are the parameters of selective access, so the second conformance bit
    // is asked for only when there are some. The order matters for the warnings: without GET,
    // selective access is not complained about as well.
    if (!dlmsLayer->requireService(DLMS_Interface::kConformanceGet) ||
        (command->getDataValue() && !dlmsLayer->requireService(DLMS_Interface::kConformanceSelectiveAccess)))
        return nullptr;
    // One attribute goes in the normal form, whatever the meter grants.
    auto request = std::make_unique<DLMS_GetRequest>(DLMS_GetRequest::kNormal);
    DLMS_NormalGetRequest* normal = request->asNormal();
    normal->setInvokeIdAndPriority(command->getInvokeId(), highPriority(command->getPriority()));
    markConfirmed(normal->getInvokeIdAndPriority());
    // The attribute number is kept as a BYTE but travels signed: 2 stays 2, while 255 becomes -1.
    normal->setAttributeDescriptor(command->getClassId(), command->getLogicalName(),
                                   static_cast<std::int8_t>(command->getAttributeId()));
    // copyData hands out a copy of its own. The request owns it once setSelectiveAccess has
    // accepted it; if it refuses, the copy has to be deleted here.
    if (DLMS_Data* parameters = command->copyData())
        if (!normal->setSelectiveAccess(command->getSelector(), parameters))
            delete parameters;
    // A GET has no form in blocks: selective access too long for the PDU
    // leaves the read out.
    if (!takenAlone(*command, *request, 1))
        return nullptr;
    return request.release();
}

// Sends the GET and keeps asking for the next block while blocks arrive. A returned answer is one
// that did not extend the transfer: a whole response, another service's answer, or a block by
// which the meter gave up. Null leaves three cases, which the caller tells apart in this order: an
// error is held, the blocks are complete, or nothing usable came.
DLMS_Response* DLMS_LN_CommandHandler::runGet(std::unique_ptr<DLMS_GetRequest> request, BYTE nextInvokeId,
                                              BYTE priority, DLMS_BlockReassembly& blocks)
{
    while (!hasError()) {
        std::unique_ptr<DLMS_Response> answer(dlmsLayer->sendReceive(*request));
        auto* response = dynamic_cast<DLMS_GetResponse*>(answer.get());
        DLMS_GetResponseWithDataBlock* block = response ? response->asWithDataBlock() : nullptr;
        if (!block)
            return answer.release();
        switch (blocks.addBlock(*block)) {
        case DLMS_BlockStatus::Accepted: break;
        // The meter gave up the transfer: its reason replaces what came so far.
        case DLMS_BlockStatus::Refused: return answer.release();
        case DLMS_BlockStatus::NoRawData:
            dlmsLayer->traceLine(1, "R<- block without octets");
            dlmsLayer->addError(DLMS_Interface::ERR_WRONG_ENCODING, SEVERITY_WARNING, nullptr);
            return nullptr;
        // A wrong block number means that both sides no longer agree on the transfer, so this is a
        // full error that closes the link, unlike the empty block above, which is a warning.
        default:
            dlmsLayer->traceLine(1, "R<- block out of turn");
            dlmsLayer->setError(DLMS_Interface::ERR_BLOCK_NUMBER);
            return nullptr;
        }
        // The bound is tested before completeness, so a last block that takes the answer over the
        // limit fails too and is not handed on as a finished value.
        if (!checkBlockBounds(blocks.getData().size()) || blocks.isComplete())
            return nullptr;
        // The next request acknowledges the block last received by its
        // number, as meters expect.
        blockNumber = blocks.getBlockNumber();
        request.reset(new DLMS_GetRequest(DLMS_GetRequest::kNext));
        request->setInvokeIdAndPriority(nextInvokeId, priority);
        markConfirmed(request->getInvokeIdAndPriority());
        request->setBlockNumber(blockNumber);
    }
    return nullptr;
}

// Reads one attribute and turns whatever comes back into its outcome: the value, the value joined
// from blocks, the meter's refusal, or a text that says why there is none.
void DLMS_LN_CommandHandler::executeGet(DLMS_Command* command)
{
    std::unique_ptr<DLMS_GetRequest> request(buildGetRequest(command));
    if (!request)
        return;
    // The priority is read now because the request is given away to runGet below; the pointer must
    // not be used after that.
    const DLMS_InvokeIdPriority* first = request->getInvokeIdAndPriority();
    const BYTE priority = first && first->isHighPriority() ? 1 : 0;
    blockNumber = 1;
    DLMS_BlockReassembly blocks;
    std::unique_ptr<DLMS_Response> answer(runGet(std::move(request), invokeCounter, priority, blocks));
    if (hasError())
        return;
    if (!answer) {
        if (blocks.isComplete())
            storeJoinedValue(blocks);
        else
            answerFault(kNoAnswerText);
        return;
    }
    auto* response = dynamic_cast<DLMS_GetResponse*>(answer.get());
    if (!response) {
        answerFault(dynamic_cast<DLMS_ConfirmedServiceError*>(answer.get()) ? kServiceErrorText : kMismatchText);
        return;
    }
    // runGet keeps the blocks it accepts, so a block that arrives here is a refusal, and its data
    // access result becomes the result of the read.
    if (DLMS_GetResponseWithDataBlock* block = response->asWithDataBlock()) {
        storeResult(copyOf(block->getDataAccessResultObject()));
        return;
    }
    DLMS_GetResponsePdu* normal = response->asNormal();
    DLMS_GetResponseWithList* list = response->asWithList();
    // A whole response in the middle of a transfer is refused as well: after two blocks, a normal
    // response cannot be matched with the part already received.
    if (blocks.hasBlocks() || (!normal && !list)) {
        answerFault(kMismatchText);
        return;
    }
    if (normal) {
        storeResult(normal->takeResultValue());
        return;
    }
    // A list of one result answers the attribute; one of more answers none.
    if (list->getResultCount() == 1)
        storeResult(list->takeResultValue(0));
    else
        storeUnanswered(*command, resultCountText(list->getResultCount(), 1));
}

// Counts how many commands from index on are reads with a known bound for their answer. Only an
// unbroken run counts, which keeps the results in the order of the commands. For reads with bounds
// 5, 9, 0 and 5 it gives 2, and in the next round, at the third, 0. The caller treats 0 and 1
// alike: the command goes alone.
int DLMS_LN_CommandHandler::readsForList(int index) const
{
    // Lists only where an association granted them: a meter whose
    // conformance is not known is asked one attribute a request.
    const bool known = dlmsLayer->getNegotiatedConformance() || dlmsLayer->getDLMSMgmt().isConfIgnore();
    // isServiceNegotiated also says yes while no conformance is held, so it cannot replace the
    // first test: without that one, a meter that has told nothing would be sent lists.
    if (!known || !dlmsLayer->canAskSeveral() || !dlmsLayer->isServiceNegotiated(DLMS_Interface::kConformanceGet))
        return 1;
    // The user's bound of attributes a request holds for either referencing;
    // 1 asks one a request.
    const int wanted = dlmsLayer->getDLMSMgmt().getMaxShortNameRequestEntries();
    // A setting of 4 gives 4, one of 50 is cut to 10, and zero or a negative number stands for no
    // wish and gives 10.
    const int most = wanted > 0 ? std::min(wanted, kMaxListEntries) : kMaxListEntries;
    // Many meters cannot answer a list in blocks: a read whose answer may
    // need them (an array, a buffer, a value of unknown kind) goes alone.
    int count = 0;
    while (count < most) {
        const DLMS_Command* command = getCommand(index + count);
        if (!command || command->isService() || !command->isRead() || command->getAnswerBound() == 0)
            break;
        ++count;
    }
    return count;
}

DLMS_GetRequest* DLMS_LN_CommandHandler::buildGetListRequest(int first, int& count)
{
    // count goes in as the number of reads wanted and comes out as the number taken, always from
    // the front of the run. Fewer than two make no list: the result is then null, and the caller
    // reads the first command alone.
    const DLMS_Command* head = getCommand(first);
    if (!head) {
        count = 0;
        return nullptr;
    }
    auto request = std::make_unique<DLMS_GetRequest>(DLMS_GetRequest::kWithList);
    const int initialSize = request->getSize();
    DLMS_GetRequestWithList* list = request->asWithList();
    // A list request has one invoke id and one priority, and they come from its first command; the
    // priorities of the others are not sent.
    list->setInvokeIdAndPriority(head->getInvokeId(), highPriority(head->getPriority()));
    markConfirmed(list->getInvokeIdAndPriority());
    const bool selective = dlmsLayer->isServiceNegotiated(DLMS_Interface::kConformanceSelectiveAccess);
    const std::size_t maxPdu = getMaxPduSize();
    std::size_t answer = kListAnswerHead;
    int taken = 0;
    for (; taken < count; ++taken) {
        // Needs no test for null, since readsForList has counted only commands that exist.
        const DLMS_Command* command = getCommand(first + taken);
        // A selective read the association does not allow is left to the
        // single request, which says so.
        if (command->getDataValue() && !selective)
            break;
        // The answer too stays within one PDU.
        answer += 1 + command->getAnswerBound();
        // Example with a PDU of 64 octets and reads bounded at 17 each: 4 + 18 gives 22, then 40,
        // then 58, and 58 + 5 still fits. The fourth would make 76, so the list ends with three.
        if (answer + kPduSizeMargin > maxPdu)
            break;
        auto element = std::make_unique<DLMS_AttributeDescriptorListElement>();
        element->setAttributeDescriptor(command->getClassId(), command->getLogicalName(),
                                        static_cast<std::int8_t>(command->getAttributeId()));
        if (DLMS_Data* parameters = command->copyData())
            if (!element->setSelectiveAccess(command->getSelector(), parameters))
                delete parameters;
        // Measured before the element is added, because nothing here could take it out again. With
        // a PDU of 128, an empty request of 4 and a request grown to 100, an element of 12 passes
        // (121) and one of 20 ends the list (129).
        if (initialSize + kPduSizeMargin + request->getSize() + element->getSize() > static_cast<int>(getMaxPduSize()))
            break;
        // The list takes over the element only when it accepts it. Until then the unique_ptr owns
        // it, so release comes after the call and a refused element is still freed.
        if (!list->addListElement(element.get()))
            break;
        element.release();
    }
    count = taken;
    return taken > 1 ? request.release() : nullptr;
}

// Gives either one result for each attribute or none at all: results is filled only after the last
// check, so after a failure the reads can be repeated without leaving double entries. why receives
// the reason for the failure.
bool DLMS_LN_CommandHandler::takeListResults(DLMS_Response* answer, const DLMS_BlockReassembly& blocks, int count,
                                             std::vector<std::unique_ptr<DLMS_Object>>& results, CString& why)
{
    if (hasError()) {
        why = dlmsLayer->getSeverity() == SEVERITY_ERROR ? "the line or the association was lost"
                                                         : "the answer was refused or did not decode";
        return false;
    }
    DLMS_GetResponseWithList* list = nullptr;
    // Declared at this level because list may point into it until the results are taken out at the
    // end.
    DLMS_GetResponse joined(DLMS_GetResponse::kWithList);
    if (!answer && blocks.isComplete()) {
        // The joined blocks are the encoded list of results.
        AXDR_Message message;
        message.appendByte(0x00);
        for (BYTE octet : blocks.getData())
            message.appendByte(octet);
        AXDR_MessageReader reader(message);
        list = joined.asWithList();
        // Octets left over behind the list count as a failure too: they show that the joined data
        // is not just the list that was asked for.
        if (!list || list->load(reader) != DLMS_RESULT_NO_ERROR || reader.hasMoreData()) {
            why = "the joined blocks hold no list of results";
            return false;
        }
    } else if (auto* response = dynamic_cast<DLMS_GetResponse*>(answer)) {
        list = response->asWithList();
        if (!list) {
            why = response->asWithDataBlock() ? "the meter gave up the transfer" : "a single result for a list";
            return false;
        }
    } else {
        why = answer ? "an answer of another service" : "no answer";
        return false;
    }
    // Results carry no attribute of their own here and are matched by position alone. With two
    // results for three attributes nobody could tell which is missing, so none is used.
    if (list->getResultCount() != count) {
        why.Format("%d results for %d attributes", list->getResultCount(), count);
        return false;
    }
    for (int i = 0; i < count; ++i)
        results.emplace_back(list->takeResultValue(i));
    return true;
}

// Reads count attributes in one request and falls back to single reads when the answer is
// unusable. count is a copy, which buildGetListRequest may lower; reads that did not fit stay in
// the batch for the next round.
void DLMS_LN_CommandHandler::executeGetList(int first, int count)
{
    std::unique_ptr<DLMS_GetRequest> request(buildGetListRequest(first, count));
    if (!request) {
        ++nextIndex;
        executeGet(getCommand(first));
        return;
    }
    // From here on the commands count as dealt with, whether the list succeeds or not. The
    // fallback below therefore walks them by an index of its own and leaves nextIndex alone.
    nextIndex = first + count;
    CString line;
    line.Format("GET with a list of %d attributes", count);
    traceLine(line);
    // Both values are copied out before the request is moved into runGet, whose requests for
    // further blocks then repeat the invoke id of the list.
    const DLMS_InvokeIdPriority* head = request->getInvokeIdAndPriority();
    const BYTE invokeId = head ? head->getInvokeId() : invokeCounter;
    const BYTE priority = head && head->isHighPriority() ? 1 : 0;
    DLMS_BlockReassembly blocks;
    std::unique_ptr<DLMS_Response> answer(runGet(std::move(request), invokeId, priority, blocks));
    std::vector<std::unique_ptr<DLMS_Object>> results;
    CString why;
    if (takeListResults(answer.get(), blocks, count, results, why)) {
        for (auto& result : results)
            storeResult(result.release());
        return;
    }
    if (!askSingly(why))
        return;
    for (int index = first; index < first + count && !hasError(); ++index)
        executeGet(getCommand(index));
}

// ---- SET ------------------------------------------------------------------

DLMS_SetRequest* DLMS_LN_CommandHandler::buildSetRequest(DLMS_Command* command)
{
    // executeSet calls this once for each request to send. While inBlockTransfer is set, the
    // attempt to send the value whole is skipped and the next block is built at once.
    if (!command || !command->getDataValue())
        return nullptr;
    if (!dlmsLayer->requireService(DLMS_Interface::kConformanceSet))
        return nullptr;
    // Stays 0 for later blocks; only the first block uses it, to report how large the whole
    // request would have been.
    std::size_t needed = 0;
    if (!inBlockTransfer) {
        auto request = std::make_unique<DLMS_SetRequest>(DLMS_SetRequest::kNormal);
        request->setInvokeIdAndPriority(invokeCounter, highPriority(command->getPriority()));
        markConfirmed(request->getInvokeIdAndPriority());
        request->setAttributeDescriptor(command->getClassId(), command->getLogicalName(),
                                        static_cast<std::int8_t>(command->getAttributeId()));
        DLMS_Data* value = command->copyData();
        if (!request->setValue(value))
            delete value;
        needed = requestLineSize(*request);
        if (fitsPdu(needed)) {
            blockNumber = 1;
            return request.release();
        }
        // Too long for one request: in blocks where the association
        // grants them, otherwise not at all.
        if (!dlmsLayer->isServiceNegotiated(DLMS_Interface::kConformanceBlockTransferWithSetOrWrite)) {
            leaveOut(*command, needed);
            return nullptr;
        }
    }
    return buildSetBlock(command, needed);
}

DLMS_SetRequest* DLMS_LN_CommandHandler::buildSetBlock(DLMS_Command* command, std::size_t needed)
{
    inBlockTransfer = true;
    std::unique_ptr<DLMS_SetRequest> request;
    // The value is encoded once, for the first block; later calls only cut the next piece from
    // pendingData. The descriptor travels in this block alone, the following ones carry just their
    // number and octets.
    if (firstBlock) {
        blockNumber = 1;
        AXDR_Message encoded;
        command->getDataValue()->appendAXDRMessage(encoded);
        pendingData = encoded.getBuffer();
        pendingPos = 0;
        request.reset(new DLMS_SetRequest(DLMS_SetRequest::kWithFirstDataBlock));
        request->setInvokeIdAndPriority(invokeCounter, highPriority(command->getPriority()));
        markConfirmed(request->getInvokeIdAndPriority());
        request->setAttributeDescriptor(command->getClassId(), command->getLogicalName(),
                                        static_cast<std::int8_t>(command->getAttributeId()));
        request->setBlockNumber(1);
        // The first block of a SET is not marked as the last, even if it took the whole value. In
        // that case the next call finds nothing pending, fillBlock accepts that, and an empty last
        // block ends the transfer.
        request->setLastBlock(false);
        if (!fillBlock(*request, request->getRawData())) {
            // Not one octet beside the descriptor: the write is left out.
            if (!hasError())
                leaveOut(*command, needed);
            resetBlockState();
            return nullptr;
        }
        ++blockNumber;
        firstBlock = false;
        return request.release();
    }
    request.reset(new DLMS_SetRequest(DLMS_SetRequest::kWithDataBlock));
    request->setInvokeIdAndPriority(invokeCounter, highPriority(command->getPriority()));
    markConfirmed(request->getInvokeIdAndPriority());
    request->setBlockNumber(blockNumber);
    request->setLastBlock(false);
    if (!fillBlock(*request, request->getRawData()))
        return nullptr;
    // Known only now, after fillBlock has moved pendingPos.
    const bool last = pendingPos >= pendingData.size();
    request->setLastBlock(last);
    ++blockNumber;
    // The fields are cleared one by one instead of through resetBlockState, because blockNumber
    // must survive: executeSet still works out the number of this last block from it to compare
    // with the meter's acknowledgement.
    if (last) {
        firstBlock = true;
        inBlockTransfer = false;
        pendingData.clear();
        pendingPos = 0;
    }
    return request.release();
}

// Moves the next octets of pendingData into the block of a SET or ACTION request. raw must be the
// still empty octet string inside that same request, since the request's size is measured to see
// how much fits. False means that not one octet could be placed although some are left, or that
// there is no block.
bool DLMS_LN_CommandHandler::fillBlock(DLMS_Object& request, DLMS_OctetString* raw)
{
    if (!raw)
        return false;
    const int limit = static_cast<int>(getMaxPduSize());
    ByteArray& octets = raw->getBytes();
    // As many octets as keep the request within the PDU, found from an
    // estimate and corrected: the length field of the block grows with it.
    const int room = limit - kPduSizeMargin - request.getSize();
    std::size_t take = room > 0 ? static_cast<std::size_t>(room) : 0;
    take = std::min(take, pendingData.size() - pendingPos);
    octets.insert(octets.end(), pendingData.begin() + static_cast<std::ptrdiff_t>(pendingPos),
                  pendingData.begin() + static_cast<std::ptrdiff_t>(pendingPos + take));
    // Example with a PDU of 512 and an empty block request of 30: the estimate is 512 - 5 - 30 =
    // 477 octets. If the length field then grows by two, the request measures 509, two octets are
    // taken back, and 475 go out.
    while (!octets.empty() && request.getSize() + kPduSizeMargin > limit) {
        octets.pop_back();
        --take;
    }
    if (take == 0 && pendingPos < pendingData.size()) {
        // A PDU too small for any octet would send empty blocks for ever;
        // before the first octet, the caller leaves the command out.
        if (pendingPos > 0)
            dlmsLayer->addError(DLMS_Interface::ERR_PDU_SIZE, SEVERITY_ERROR, nullptr);
        return false;
    }
    // Moves only by what really stayed in the block; the octets taken back above come first in the
    // next one.
    pendingPos += take;
    return true;
}

void DLMS_LN_CommandHandler::executeSet(DLMS_Command* command)
{
    // A transfer that an earlier command left unfinished is not continued.
    resetBlockState();
    if (command && !command->getDataValue()) {
        storeWithoutValue(*command);
        return;
    }
    // A SET sent whole takes one turn; a transfer takes one turn for each block and goes on only
    // after the meter has acknowledged the block before.
    bool more = false;
    do {
        if (hasError())
            break;
        std::unique_ptr<DLMS_SetRequest> request(buildSetRequest(command));
        if (!request)
            break;
        more = !request->isLastBlock();
        const bool normal = request->asNormal() != nullptr;
        // blockNumber already names the next block at this point: after the first block it is 2,
        // and 1 was sent.
        const DWORD sentBlock = normal ? 0 : blockNumber - 1;
        std::unique_ptr<DLMS_Response> answer(dlmsLayer->sendReceive(*request));
        if (hasError())
            break;
        auto* response = dynamic_cast<DLMS_SetResponse*>(answer.get());
        if (!response) {
            // No answer of a SET: nothing tells whether the meter took it.
            storeUnanswered(*command,
                            textOf(!answer ? kNoAnswerText
                                           : dynamic_cast<DLMS_ConfirmedServiceError*>(answer.get()) ? kServiceErrorText
                                                                                                   : kMismatchText));
            break;
        }
        // A normal response settles the write even in the middle of a transfer; the remaining
        // blocks are then not sent.
        if (response->asNormal()) {
            storeResult(copyOf(response->getResult()));
            break;
        }
        // A block's acknowledgement, or the answer to a last block or to a
        // list, is no outcome of a write sent whole.
        if (normal) {
            storeUnanswered(*command, textOf(response->asDataBlock() ? kBlockNumberText : kMismatchText));
            break;
        }
        // A block's acknowledgement is no outcome: the write has one result,
        // the answer to its last block (or the meter's refusal before it).
        if (!response->asDataBlock()) {
            storeResult(copyOf(response->getResult(0)));
            break;
        }
        // An acknowledgement of block 2 after block 3 was sent leaves open which octets the meter
        // holds, so the association is given up instead of sending on.
        if (response->getBlockNumber() != sentBlock) {
            dlmsLayer->setError(DLMS_Interface::ERR_BLOCK_NUMBER);
            break;
        }
        if (!more) {
            // The last block acknowledged as if another were to come.
            storeUnanswered(*command, textOf(kBlockNumberText));
            break;
        }
    } while (more);
    resetBlockState();
}

// ---- ACTION ---------------------------------------------------------------

DLMS_ActionRequest* DLMS_LN_CommandHandler::buildActionRequest(DLMS_Command* command)
{
    if (!command)
        return nullptr;
    if (!dlmsLayer->requireService(DLMS_Interface::kConformanceAction))
        return nullptr;
    auto request = std::make_unique<DLMS_ActionRequest>(DLMS_ActionRequest::kNormal);
    DLMS_NormalActionRequest* normal = request->asNormal();
    // For a service command, the attribute id field of the command holds the method's number.
    normal->setMethodDescriptor(command->getClassId(), command->getLogicalName(), command->getAttributeId());
    normal->setInvokeIdAndPriority(invokeCounter, highPriority(command->getPriority()));
    markConfirmed(normal->getInvokeIdAndPriority());
    if (DLMS_Data* parameters = command->copyData())
        if (!normal->setParameters(parameters))
            delete parameters;
    const std::size_t needed = requestLineSize(*request);
    if (fitsPdu(needed))
        return request.release();
    // Parameters too long for one request go in pblocks where the
    // association grants them; otherwise the call is left out, with both
    // of its results.
    if (!command->getDataValue() ||
        !dlmsLayer->isServiceNegotiated(DLMS_Interface::kConformanceBlockTransferWithAction)) {
        leaveOut(*command, needed, 2);
        return nullptr;
    }
    AXDR_Message encoded;
    command->getDataValue()->appendAXDRMessage(encoded);
    pendingData = encoded.getBuffer();
    pendingPos = 0;
    // Must be set before the first block is filled: fillParameterBlock clears it again when that
    // block already holds all the parameters, and executeAction reads from it whether more are to
    // follow.
    inBlockTransfer = true;
    request.reset(new DLMS_ActionRequest(DLMS_ActionRequest::kWithFirstPBlock));
    request->setMethodDescriptor(command->getClassId(), command->getLogicalName(), command->getAttributeId());
    request->setInvokeIdAndPriority(invokeCounter, highPriority(command->getPriority()));
    markConfirmed(request->getInvokeIdAndPriority());
    if (!fillParameterBlock(*request, 1)) {
        if (!hasError())
            leaveOut(*command, needed, 2);
        resetBlockState();
        return nullptr;
    }
    return request.release();
}

bool DLMS_LN_CommandHandler::fillParameterBlock(DLMS_ActionRequest& request, DWORD number)
{
    // Only the two request kinds that carry parameters in blocks have a place to fill; for other
    // kinds nothing is changed and false is returned.
    DLMS_DataBlock_SA* block = request.asWithFirstPBlock() ? request.asWithFirstPBlock()->getPBlock()
                               : request.asWithPBlock()    ? request.asWithPBlock()->getPBlock()
                                                           : nullptr;
    if (!block)
        return false;
    request.setBlockNumber(number);
    request.setLastBlock(false);
    if (!fillBlock(request, block->editRawData()))
        return false;
    const bool last = pendingPos >= pendingData.size();
    // Unlike in a SET, the first block may be the last as well. The reset that follows clears
    // inBlockTransfer, the sign for executeAction that no parameters are left; the block numbers
    // are safe from it, as executeAction counts them itself.
    request.setLastBlock(last);
    if (last)
        resetBlockState();
    return true;
}

// Calls a method and normally stores two results: the returned data, then the action result. The
// loop covers up to three phases: the request, the remaining parameter blocks, each sent after the
// meter asks for it, and the requests for further blocks of returned data.
void DLMS_LN_CommandHandler::executeAction(DLMS_Command* command)
{
    // A transfer that an earlier command left unfinished is not continued.
    resetBlockState();
    std::unique_ptr<DLMS_ActionRequest> request(buildActionRequest(command));
    if (!request)
        return;
    const DLMS_InvokeIdPriority* first = request->getInvokeIdAndPriority();
    const BYTE priority = first && first->isHighPriority() ? 1 : 0;
    blockNumber = 1;
    DLMS_BlockReassembly blocks;
    // Stays true through the whole sending of parameters and turns false with the first block of
    // returned data; from then on the loop asks for more of that data.
    bool firstRequest = true;
    // The number of the parameter block sent last, while more are to go.
    DWORD parameterBlock = request->asWithFirstPBlock() ? 1 : 0;
    bool nextParameters = false;

    while (!hasError()) {
        if (nextParameters) {
            request.reset(new DLMS_ActionRequest(DLMS_ActionRequest::kWithPBlock));
            request->setInvokeIdAndPriority(invokeCounter, priority);
            markConfirmed(request->getInvokeIdAndPriority());
            if (!fillParameterBlock(*request, ++parameterBlock))
                break;
        } else if (!firstRequest) {
            // Asks for more returned data by naming the block received last: after block 2 has
            // come, this request carries 2.
            request.reset(new DLMS_ActionRequest(DLMS_ActionRequest::kNextPBlock));
            request->setInvokeIdAndPriority(invokeCounter, priority);
            markConfirmed(request->getInvokeIdAndPriority());
            blockNumber = blocks.getBlockNumber();
            request->setBlockNumber(blockNumber);
        }
        // Taken before the exchange: true while the block about to go is not the last one. For
        // parameters in three blocks it is true, true, false.
        const bool parametersFollow = parameterBlock != 0 && inBlockTransfer;
        std::unique_ptr<DLMS_Response> answer(dlmsLayer->sendReceive(*request));
        if (hasError())
            break;
        auto* response = dynamic_cast<DLMS_ActionResponse*>(answer.get());
        if (!response) {
            // Neither the returned data nor the result: nothing tells whether
            // the meter ran the method.
            storeUnanswered(*command,
                            textOf(!answer ? kNoAnswerText
                                           : dynamic_cast<DLMS_ConfirmedServiceError*>(answer.get()) ? kServiceErrorText
                                                                                                   : kMismatchText),
                            2);
            break;
        }
        // The meter took a parameter block and waits for the next.
        if (DLMS_ActionResponseForNextPBlock* taken = response->asNextPBlock()) {
            const DLMS_Unsigned32* number = taken->getBlockNumber();
            // The meter may ask for more only while there is more, and it must name the block just
            // sent. A request to go on after the last block is an error like a wrong number.
            if (!parametersFollow || !number || number->getValue() != parameterBlock) {
                dlmsLayer->traceLine(1, "R<- block out of turn");
                dlmsLayer->setError(DLMS_Interface::ERR_BLOCK_NUMBER);
                break;
            }
            nextParameters = true;
            continue;
        }
        nextParameters = false;
        if (DLMS_NormalActionResponse* normal = response->asNormal()) {
            DLMS_ActionResponsePdu* body = normal->getSingleResponse();
            if (!body) {
                storeUnanswered(*command, textOf(kMismatchText), 2);
                break;
            }
            const DLMS_Data* returned = body->getReturnParameters();
            // Data counts only when the method succeeded. Otherwise the action result takes its
            // place and is stored a second time below, so that the call still has two results.
            if (body->getResult() == 0 && returned)
                storeResult(copyDlmsData(returned));
            else
                storeResult(copyOf(body->getResultObject()));
            storeResult(copyOf(body->getResultObject()));
            break;
        }
        DLMS_ActionResponseWithPBlock* block = response->asWithPBlock();
        if (!block) {
            storeUnanswered(*command, textOf(kMismatchText), 2);
            break;
        }
        firstRequest = false;
        // A wrong number closes the link, as it does for a GET. Any other block that is not
        // accepted ends just this call, with both of its results marked as unanswered.
        switch (blocks.addBlock(*block)) {
        case DLMS_BlockStatus::Accepted: break;
        case DLMS_BlockStatus::NumberInvalid:
            dlmsLayer->setError(DLMS_Interface::ERR_BLOCK_NUMBER);
            return;
        default: storeUnanswered(*command, textOf(kMismatchText), 2); return;
        }
        blockNumber = blocks.getBlockNumber();
        if (!checkBlockBounds(blocks.getData().size()))
            return;
        if (!blocks.isComplete())
            continue;
        // The returned data, then the result, as a normal answer gives them:
        // a method call has two results whatever the size of its answer.
        if (storeJoinedValue(blocks))
            storeResult(succeeded());
        return;
    }
}
