// The services: GET, SET and ACTION by logical name, READ and WRITE by short
// name, long answers in blocks, and the list answers of a faulty meter.
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "testmeter/ApduTags.h"
#include "testmeter/Axdr.h"
#include "testmeter/TestMeter.h"

namespace testmeter {

namespace {

// A data tag that no type has.
constexpr BYTE kNoSuchDataTag = 0x30;

Reply sent(ByteArray apdu) { return Reply{Reply::Kind::Send, std::move(apdu)}; }

// A request read to its last octet, and not past it: octets after what the
// service holds make it no request of the service.
bool whole(const OctetReader& request) { return request.ok() && request.atEnd(); }

void append(ByteArray& to, const ByteArray& octets) { to.insert(to.end(), octets.begin(), octets.end()); }

void appendNumber(ByteArray& to, DWORD value, int octets)
{
    for (int i = octets - 1; i >= 0; --i)
        to.push_back(static_cast<BYTE>(value >> (8 * i)));
}

Obis readObis(OctetReader& request)
{
    Obis name{};
    for (BYTE& octet : name)
        octet = request.u8();
    return name;
}

// One result of a list answer: the data, or the data-access result.
void appendResult(ByteArray& to, BYTE code, const ByteArray& value)
{
    if (code != 0) {
        to.insert(to.end(), {apdu::kDataAccessError, code});
        return;
    }
    to.push_back(apdu::kData);
    append(to, value);
}

// A list answer beside the same list with every item refused, which is the
// answer when the whole is too long and blocks are not granted.
struct ListResults {
    ListResults(ByteArray answerHead, std::size_t count) : head(std::move(answerHead))
    {
        appendLength(raw, count);
        refused = raw;
    }
    void add(BYTE code, const ByteArray& value)
    {
        appendResult(raw, code, value);
        appendResult(refused, DAR_OTHER_REASON, ByteArray());
    }
    ByteArray whole() const { return joined(raw); }
    ByteArray refusal() const { return joined(refused); }

    ByteArray head;
    ByteArray raw;
    ByteArray refused;

private:
    ByteArray joined(const ByteArray& items) const
    {
        ByteArray answer = head;
        append(answer, items);
        return answer;
    }
};

// The data of a SET or WRITE with list. No more entries than octets: a count
// cannot make the meter allocate.
std::vector<ByteArray> readDataList(OctetReader& request, std::size_t expected)
{
    const std::size_t count = request.length();
    std::vector<ByteArray> data(std::min(count, request.left()));
    for (std::size_t i = 0; i < data.size() && request.ok(); ++i)
        data[i] = request.data();
    if (data.size() != count || count != expected)
        request.fail();
    return data;
}

struct Descriptor {
    WORD classId = 0;
    Obis name{};
    int attribute = 0;
};

Descriptor readDescriptor(OctetReader& request)
{
    Descriptor descriptor;
    descriptor.classId = request.u16();
    descriptor.name = readObis(request);
    descriptor.attribute = static_cast<std::int8_t>(request.u8());
    return descriptor;
}

// The data block of a long SET: last-block, block-number, raw-data.
struct DataBlock {
    bool last = false;
    DWORD number = 0;
    ByteArray raw;
};

DataBlock readDataBlock(OctetReader& request)
{
    DataBlock block;
    block.last = request.u8() != 0;
    block.number = request.u32();
    block.raw = request.octets(request.length());
    return block;
}

// The most a long SET may bring: a client cannot make the meter grow
// without end.
constexpr std::size_t kMaxLongSetOctets = 64 * 1024;

// A block of a long value joined to what came so far: 0, or the code that
// refuses it (out of turn, or the value grown too long).
BYTE joinBlock(ByteArray& data, DWORD& blockNumber, DWORD number, const ByteArray& raw, BYTE outOfTurn, BYTE tooLong)
{
    if (number != blockNumber + 1)
        return outOfTurn;
    if (raw.size() > kMaxLongSetOctets - data.size())
        return tooLong;
    append(data, raw);
    blockNumber = number;
    return 0;
}

} // namespace

TestMeter::Selection TestMeter::readSelection(OctetReader& request)
{
    Selection selection;
    if (request.u8() != 0) {
        selection.selector = request.u8();
        selection.parameters = request.data();
    }
    return selection;
}

Reply TestMeter::get(Association& association, OctetReader& request)
{
    const BYTE kind = request.u8();
    const BYTE invokeId = request.u8();
    switch (kind) {
    case apdu::kNormal: {
        ++m_counts.getNormal;
        const Descriptor descriptor = readDescriptor(request);
        const Selection selection = readSelection(request);
        if (!whole(request))
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        ByteArray value;
        const BYTE code = readLogicalName(association, descriptor.classId, descriptor.name, descriptor.attribute,
                                          selection, value);
        if (code != 0)
            return sent({apdu::kGetResponse, apdu::kNormal, invokeId, apdu::kDataAccessError, code});
        ByteArray whole{apdu::kGetResponse, apdu::kNormal, invokeId, apdu::kData};
        append(whole, value);
        return firstBlock(association, apdu::kGetResponse, whole, value, invokeId,
                          {apdu::kGetResponse, apdu::kNormal, invokeId, apdu::kDataAccessError, DAR_OTHER_REASON});
    }
    case apdu::kNext: {
        ++m_counts.getNext;
        const DWORD acknowledged = request.u32();
        if (!whole(request))
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        return nextBlock(association, apdu::kGetResponse, acknowledged, invokeId);
    }
    case apdu::kWithList: {
        ++m_counts.getWithList;
        const std::size_t count = request.length();
        if (count == 0)
            request.fail();
        ListResults results({apdu::kGetResponse, apdu::kWithListResponse, invokeId}, count);
        for (std::size_t i = 0; i < count && request.ok(); ++i) {
            const Descriptor descriptor = readDescriptor(request);
            const Selection selection = readSelection(request);
            if (!request.ok())
                break;
            ByteArray value;
            const BYTE code = readLogicalName(association, descriptor.classId, descriptor.name, descriptor.attribute,
                                              selection, value);
            results.add(code, value);
        }
        if (!whole(request))
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        m_counts.getListItems += static_cast<int>(count);
        if ((association.conformance & conformance::kMultipleReferences) == 0)
            return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
        if (m_config.faultyList != FaultyList::None)
            return faultyListAnswer(results.whole(), invokeId, count, association.sendLimit);
        return firstBlock(association, apdu::kGetResponse, results.whole(), results.raw, invokeId, results.refusal());
    }
    default: return exception(apdu::kServiceUnknown, apdu::kServiceNotSupported);
    }
}

Reply TestMeter::set(Association& association, OctetReader& request)
{
    const BYTE kind = request.u8();
    const BYTE invokeId = request.u8();
    if (kind == apdu::kNormal) {
        ++m_counts.setNormal;
        const Descriptor descriptor = readDescriptor(request);
        readSelection(request);
        const ByteArray data = request.data();
        if (!whole(request))
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        const BYTE code =
            writeLogicalName(association, descriptor.classId, descriptor.name, descriptor.attribute, data);
        return sent({apdu::kSetResponse, apdu::kNormal, invokeId, code});
    }
    if (kind == apdu::kSetWithFirstDataBlock || kind == apdu::kSetWithDataBlock) {
        ++m_counts.setBlocks;
        Descriptor descriptor;
        if (kind == apdu::kSetWithFirstDataBlock) {
            descriptor = readDescriptor(request);
            readSelection(request);
        }
        const DataBlock block = readDataBlock(request);
        if (!whole(request))
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        if ((association.conformance & conformance::kBlockTransferWithSetOrWrite) == 0)
            return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
        if (kind == apdu::kSetWithFirstDataBlock)
            association.longSet = LongSet{descriptor.classId, descriptor.name, descriptor.attribute, {}, block.number - 1};
        return takeSetBlock(association, invokeId, block.last, block.number, block.raw);
    }
    if (kind != apdu::kSetWithList)
        return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
    ++m_counts.setWithList;
    // No more entries than octets: a count cannot make the meter allocate.
    const std::size_t count = request.length();
    std::vector<Descriptor> descriptors(std::min(count, request.left()));
    for (Descriptor& descriptor : descriptors) {
        descriptor = readDescriptor(request);
        readSelection(request);
    }
    const std::vector<ByteArray> data = readDataList(request, count);
    if (!whole(request) || count == 0 || descriptors.size() != count)
        return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
    if ((association.conformance & conformance::kMultipleReferences) == 0)
        return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
    ByteArray answer{apdu::kSetResponse, apdu::kSetWithListResponse, invokeId};
    appendLength(answer, descriptors.size());
    for (std::size_t i = 0; i < descriptors.size(); ++i)
        answer.push_back(writeLogicalName(association, descriptors[i].classId, descriptors[i].name,
                                          descriptors[i].attribute, data[i]));
    return sent(answer);
}

Reply TestMeter::action(Association& association, OctetReader& request)
{
    const BYTE kind = request.u8();
    const BYTE invokeId = request.u8();
    if (kind == apdu::kActionNextPBlock) {
        ++m_counts.actionNextBlocks;
        const DWORD acknowledged = request.u32();
        if (!whole(request))
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        return nextBlock(association, apdu::kActionResponse, acknowledged, invokeId);
    }
    if (kind == apdu::kActionWithFirstPBlock || kind == apdu::kActionParameterBlock) {
        ++m_counts.actionBlocks;
        LongAction call;
        if (kind == apdu::kActionWithFirstPBlock) {
            call.classId = request.u16();
            call.name = readObis(request);
            call.method = static_cast<std::int8_t>(request.u8());
        }
        const DataBlock block = readDataBlock(request);
        if (!whole(request))
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        if ((association.conformance & conformance::kBlockTransferWithAction) == 0)
            return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
        if (kind == apdu::kActionWithFirstPBlock) {
            call.blockNumber = block.number - 1;
            association.longAction = call;
        }
        return takeActionBlock(association, invokeId, block.last, block.number, block.raw);
    }
    if (kind != apdu::kNormal)
        return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
    const WORD classId = request.u16();
    const Obis name = readObis(request);
    const int method = static_cast<std::int8_t>(request.u8());
    if (request.u8() != 0)
        request.data(); // the methods of the meter take no parameter they look at
    if (!whole(request))
        return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
    return callMethod(association, invokeId, classId, name, method);
}

Reply TestMeter::callMethod(Association& association, BYTE invokeId, WORD classId, const Obis& name, int method)
{
    ++m_counts.actions;
    CosemObject* object = findObject(name);
    BYTE code = DAR_OBJECT_UNDEFINED;
    if (object != nullptr)
        code = object->classId == classId ? runMethod(association, *object, method) : DAR_OBJECT_CLASS_INCONSISTENT;
    const ByteArray* returned = nullptr;
    if (code == 0)
        if (const auto at = object->returns.find(static_cast<BYTE>(method)); at != object->returns.end())
            returned = &at->second;
    if (returned == nullptr)
        return sent({apdu::kActionResponse, apdu::kNormal, invokeId, code, 0x00});
    // The result, the return parameters present, their data choice.
    ByteArray whole{apdu::kActionResponse, apdu::kNormal, invokeId, 0x00, 0x01, apdu::kData};
    append(whole, *returned);
    return firstBlock(association, apdu::kActionResponse, whole, *returned, invokeId,
                      {apdu::kActionResponse, apdu::kNormal, invokeId, DAR_OTHER_REASON, 0x00});
}

Reply TestMeter::read(Association& association, OctetReader& request)
{
    ++m_counts.reads;
    const std::size_t count = request.length();
    if (count == 0)
        request.fail();
    ListResults results({apdu::kReadResponse}, count);
    for (std::size_t i = 0; i < count && request.ok(); ++i) {
        const BYTE choice = request.u8();
        if (choice == apdu::kBlockNumberAccess && count == 1) {
            const WORD acknowledged = request.u16();
            if (!whole(request))
                break;
            return nextBlock(association, apdu::kReadResponse, acknowledged, 0);
        }
        Selection selection;
        const WORD name = request.u16();
        if (choice == apdu::kParameterizedAccess) {
            selection.selector = request.u8();
            selection.parameters = request.data();
        } else if (choice != apdu::kVariableName) {
            request.fail();
        }
        if (!request.ok())
            break;
        ++m_counts.readItems;
        if (dropsAtUnlisted(findShortName(name)))
            return Reply::dropLine();
        ByteArray value;
        results.add(readShortName(association, name, selection, value), value);
    }
    if (!whole(request))
        return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
    if (count > 1 && (association.conformance & conformance::kMultipleReferences) == 0)
        return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
    if (count > 1 && m_config.faultyList != FaultyList::None)
        return faultyListAnswer(results.whole(), 0, count, association.sendLimit);
    return firstBlock(association, apdu::kReadResponse, results.whole(), results.raw, 0, results.refusal());
}

Reply TestMeter::write(Association& association, OctetReader& request)
{
    ++m_counts.writes;
    const std::size_t count = request.length();
    if (count == 0)
        request.fail();
    // The names, and last a block of the list of data where it comes in
    // blocks. No more entries than octets: a count cannot make the meter
    // allocate.
    std::vector<WORD> names;
    std::optional<std::pair<bool, WORD>> block;
    for (std::size_t i = 0; i < count && i < request.left() && request.ok(); ++i) {
        const BYTE choice = request.u8();
        if (choice == apdu::kDataBlockAccess && i + 1 == count) {
            const bool last = request.u8() != 0;
            block.emplace(last, request.u16());
        } else if (choice == apdu::kVariableName) {
            names.push_back(request.u16());
        } else {
            request.fail();
        }
    }
    const std::vector<ByteArray> data = readDataList(request, block ? 1 : count);
    if (!whole(request) || names.size() + (block ? 1 : 0) != count)
        return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
    if (block) {
        // The block's octets travel as an octet-string.
        OctetReader raw(data[0]);
        const bool octets = raw.u8() == tag::kOctetString;
        const ByteArray part = raw.octets(raw.length());
        if (!octets || !raw.ok() || !raw.atEnd())
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        return takeWriteBlock(association, names, block->first, block->second, part);
    }
    return writeNames(association, names, data);
}

Reply TestMeter::writeNames(Association& association, const std::vector<WORD>& names,
                            const std::vector<ByteArray>& data)
{
    if (names.size() > 1 && (association.conformance & conformance::kMultipleReferences) == 0)
        return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
    for (const WORD name : names)
        if (dropsAtUnlisted(findShortName(name)))
            return Reply::dropLine();
    ByteArray answer{apdu::kWriteResponse};
    appendLength(answer, names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ++m_counts.writeItems;
        const BYTE code = writeShortName(association, names[i], data[i]);
        if (code == 0)
            answer.push_back(apdu::kData);
        else
            answer.insert(answer.end(), {apdu::kDataAccessError, code});
    }
    return sent(answer);
}

Reply TestMeter::firstBlock(Association& association, BYTE service, const ByteArray& whole, const ByteArray& raw,
                            BYTE invokeId, const ByteArray& refusal)
{
    if (whole.size() <= association.sendLimit)
        return sent(whole);
    const DWORD granted = service == apdu::kActionResponse ? conformance::kBlockTransferWithAction
                                                           : conformance::kBlockTransferWithGetOrRead;
    if ((association.conformance & granted) == 0)
        return sent(refusal);
    association.pending = raw;
    association.pendingAt = 0;
    association.blockNumber = 0;
    association.pendingService = service;
    return nextBlock(association, service, 0, invokeId);
}

Reply TestMeter::nextBlock(Association& association, BYTE service, DWORD acknowledged, BYTE invokeId)
{
    auto refuse = [&](BYTE code) {
        association.pending.clear();
        switch (service) {
        case apdu::kReadResponse: return sent({apdu::kReadResponse, 0x01, apdu::kDataAccessError, code});
        // A pblock carries no refusal: the method's result does.
        case apdu::kActionResponse: return sent({apdu::kActionResponse, apdu::kNormal, invokeId, code, 0x00});
        default: break;
        }
        ByteArray answer{apdu::kGetResponse, apdu::kWithDataBlock, invokeId, 0x01};
        appendNumber(answer, acknowledged + 1, 4);
        answer.insert(answer.end(), {apdu::kDataAccessError, code});
        return sent(answer);
    };
    if (association.pending.empty() || association.pendingService != service)
        return refuse(DAR_NO_LONG_GET_IN_PROGRESS);
    if (acknowledged != association.blockNumber)
        return refuse(DAR_DATA_BLOCK_NUMBER_INVALID);

    // The block's head with a length of three octets.
    const std::size_t head = service == apdu::kReadResponse ? 9 : service == apdu::kActionResponse ? 11 : 12;
    const std::size_t room = std::max<std::size_t>(association.sendLimit, head + 16) - head;
    const std::size_t size = std::min(room, association.pending.size() - association.pendingAt);
    const bool last = association.pendingAt + size >= association.pending.size();
    ++association.blockNumber;
    ByteArray block;
    if (service == apdu::kReadResponse) {
        block = {apdu::kReadResponse, 0x01, apdu::kDataBlockResult, static_cast<BYTE>(last ? 1 : 0)};
        appendNumber(block, association.blockNumber, 2);
    } else if (service == apdu::kActionResponse) {
        block = {apdu::kActionResponse, apdu::kActionWithPBlock, invokeId, static_cast<BYTE>(last ? 1 : 0)};
        appendNumber(block, association.blockNumber, 4);
    } else {
        block = {apdu::kGetResponse, apdu::kWithDataBlock, invokeId, static_cast<BYTE>(last ? 1 : 0)};
        appendNumber(block, association.blockNumber, 4);
        block.push_back(0x00); // raw data
    }
    appendLength(block, size);
    const auto from = association.pending.begin() + static_cast<std::ptrdiff_t>(association.pendingAt);
    block.insert(block.end(), from, from + static_cast<std::ptrdiff_t>(size));
    association.pendingAt += size;
    if (last)
        association.pending.clear();
    return sent(block);
}

Reply TestMeter::takeSetBlock(Association& association, BYTE invokeId, bool last, DWORD number, const ByteArray& raw)
{
    auto result = [&](BYTE code) {
        association.longSet.reset();
        ByteArray answer{apdu::kSetResponse, apdu::kSetLastDataBlockResponse, invokeId, code};
        appendNumber(answer, number, 4);
        return sent(answer);
    };
    if (!association.longSet)
        return result(DAR_NO_LONG_SET_IN_PROGRESS);
    LongSet& set = *association.longSet;
    if (const BYTE refused =
            joinBlock(set.data, set.blockNumber, number, raw, DAR_DATA_BLOCK_NUMBER_INVALID, DAR_LONG_SET_ABORTED))
        return result(refused);
    if (!last) {
        ByteArray answer{apdu::kSetResponse, apdu::kSetDataBlockResponse, invokeId};
        appendNumber(answer, number, 4);
        return sent(answer);
    }
    // The joined blocks are one value.
    OctetReader joined(set.data);
    const ByteArray value = joined.data();
    if (!joined.ok() || !joined.atEnd())
        return result(DAR_TYPE_UNMATCHED);
    return result(writeLogicalName(association, set.classId, set.name, set.attribute, value));
}

Reply TestMeter::takeWriteBlock(Association& association, const std::vector<WORD>& names, bool last, DWORD number,
                                const ByteArray& raw)
{
    ++m_counts.writeBlocks;
    if ((association.conformance & conformance::kBlockTransferWithSetOrWrite) == 0)
        return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
    auto refuse = [&](BYTE code) {
        association.longWrite.reset();
        return sent({apdu::kWriteResponse, 0x01, apdu::kDataAccessError, code});
    };
    if (!names.empty()) {
        if (number != 1)
            return refuse(DAR_DATA_BLOCK_NUMBER_INVALID);
        association.longWrite = LongWrite{names, {}, 0};
    }
    if (!association.longWrite)
        return refuse(DAR_NO_LONG_SET_IN_PROGRESS);
    LongWrite& write = *association.longWrite;
    if (const BYTE refused =
            joinBlock(write.data, write.blockNumber, number, raw, DAR_DATA_BLOCK_NUMBER_INVALID, DAR_LONG_SET_ABORTED))
        return refuse(refused);
    if (!last) {
        ByteArray answer{apdu::kWriteResponse, 0x01, apdu::kBlockNumber};
        appendNumber(answer, number, 2);
        return sent(answer);
    }
    // The joined blocks are the list of data, a value for each name.
    const std::vector<WORD> written = write.names;
    OctetReader joined(write.data);
    const std::vector<ByteArray> data = readDataList(joined, written.size());
    association.longWrite.reset();
    if (!joined.ok() || !joined.atEnd())
        return refuse(DAR_TYPE_UNMATCHED);
    return writeNames(association, written, data);
}

Reply TestMeter::takeActionBlock(Association& association, BYTE invokeId, bool last, DWORD number,
                                 const ByteArray& raw)
{
    auto refuse = [&](BYTE code) {
        association.longAction.reset();
        return sent({apdu::kActionResponse, apdu::kNormal, invokeId, code, 0x00});
    };
    if (!association.longAction)
        return refuse(AR_NO_LONG_ACTION_IN_PROGRESS);
    LongAction& call = *association.longAction;
    if (const BYTE refused =
            joinBlock(call.data, call.blockNumber, number, raw, AR_LONG_ACTION_ABORTED, AR_LONG_ACTION_ABORTED))
        return refuse(refused);
    if (!last) {
        ByteArray answer{apdu::kActionResponse, apdu::kActionNextPBlockResponse, invokeId};
        appendNumber(answer, number, 4);
        return sent(answer);
    }
    // The joined blocks are the parameters: one value.
    const LongAction whole = call;
    association.longAction.reset();
    OctetReader joined(whole.data);
    joined.data();
    if (!joined.ok() || !joined.atEnd())
        return refuse(AR_TYPE_UNMATCHED);
    return callMethod(association, invokeId, whole.classId, whole.name, whole.method);
}

Reply TestMeter::faultyListAnswer(const ByteArray& whole, BYTE invokeId, std::size_t items, std::size_t sendLimit)
{
    ByteArray answer = shortNames() ? ByteArray{apdu::kReadResponse}
                                    : ByteArray{apdu::kGetResponse, apdu::kWithListResponse, invokeId};
    appendLength(answer, items);
    switch (m_config.faultyList) {
    case FaultyList::None: return sent(whole);
    case FaultyList::Truncated: answer.push_back(apdu::kDataAccessError); return sent(answer);
    case FaultyList::Malformed:
        for (std::size_t i = 0; i < items; ++i)
            answer.insert(answer.end(), {apdu::kData, kNoSuchDataTag});
        return sent(answer);
    case FaultyList::ServiceError:
        if (shortNames()) // a confirmed service error of READ: service unsupported
            return sent({apdu::kConfirmedServiceError, 0x05, 0x03, 0x02});
        return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
    case FaultyList::Silent: return Reply::silent();
    case FaultyList::DropLine: return Reply::dropLine();
    case FaultyList::DropLongList: return whole.size() > sendLimit ? Reply::dropLine() : sent(whole);
    }
    return sent(whole);
}

} // namespace testmeter
