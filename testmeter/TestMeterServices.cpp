// The services: GET, SET and ACTION by logical name, READ and WRITE by short
// name, long answers in blocks, and the list answers of a faulty meter.
#include <algorithm>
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
        if (!request.ok())
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        ByteArray value;
        const BYTE code = readLogicalName(association, descriptor.classId, descriptor.name, descriptor.attribute,
                                          selection, value);
        if (code != 0)
            return sent({apdu::kGetResponse, apdu::kNormal, invokeId, apdu::kDataAccessError, code});
        ByteArray whole{apdu::kGetResponse, apdu::kNormal, invokeId, apdu::kData};
        append(whole, value);
        return firstBlock(association, whole, value, invokeId,
                          {apdu::kGetResponse, apdu::kNormal, invokeId, apdu::kDataAccessError, DAR_OTHER_REASON});
    }
    case apdu::kNext: {
        ++m_counts.getNext;
        const DWORD acknowledged = request.u32();
        if (!request.ok())
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        return nextBlock(association, acknowledged, invokeId);
    }
    case apdu::kWithList: {
        ++m_counts.getWithList;
        const std::size_t count = request.length();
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
        if (!request.ok())
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        m_counts.getListItems += static_cast<int>(count);
        if ((association.conformance & conformance::kMultipleReferences) == 0)
            return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
        if (m_config.faultyList != FaultyList::None)
            return faultyListAnswer(results.whole(), invokeId, count);
        return firstBlock(association, results.whole(), results.raw, invokeId, results.refusal());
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
        if (!request.ok())
            return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
        const BYTE code =
            writeLogicalName(association, descriptor.classId, descriptor.name, descriptor.attribute, data);
        return sent({apdu::kSetResponse, apdu::kNormal, invokeId, code});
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
    if (!request.ok() || descriptors.size() != count)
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
    if (kind != apdu::kNormal)
        return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
    ++m_counts.actions;
    const WORD classId = request.u16();
    const Obis name = readObis(request);
    const int method = static_cast<std::int8_t>(request.u8());
    if (request.u8() != 0)
        request.data(); // the methods of the meter take no parameter they look at
    if (!request.ok())
        return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
    CosemObject* object = findObject(name);
    BYTE code = DAR_OBJECT_UNDEFINED;
    if (object != nullptr)
        code = object->classId == classId ? runMethod(association, *object, method) : DAR_OBJECT_CLASS_INCONSISTENT;
    return sent({apdu::kActionResponse, apdu::kNormal, invokeId, code, 0x00});
}

Reply TestMeter::read(Association& association, OctetReader& request)
{
    ++m_counts.reads;
    const std::size_t count = request.length();
    ListResults results({apdu::kReadResponse}, count);
    for (std::size_t i = 0; i < count && request.ok(); ++i) {
        const BYTE choice = request.u8();
        if (choice == apdu::kBlockNumberAccess && count == 1) {
            const WORD acknowledged = request.u16();
            if (!request.ok())
                break;
            return nextBlock(association, acknowledged, 0);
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
        ByteArray value;
        results.add(readShortName(association, name, selection, value), value);
    }
    if (!request.ok())
        return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
    if (count > 1 && (association.conformance & conformance::kMultipleReferences) == 0)
        return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
    if (count > 1 && m_config.faultyList != FaultyList::None)
        return faultyListAnswer(results.whole(), 0, count);
    return firstBlock(association, results.whole(), results.raw, 0, results.refusal());
}

Reply TestMeter::write(Association& association, OctetReader& request)
{
    ++m_counts.writes;
    const std::size_t count = request.length();
    std::vector<WORD> names(std::min(count, request.left()));
    for (WORD& name : names) {
        if (request.u8() != apdu::kVariableName)
            request.fail();
        name = request.u16();
    }
    const std::vector<ByteArray> data = readDataList(request, count);
    if (!request.ok() || names.size() != count)
        return exception(apdu::kServiceNotAllowed, apdu::kOtherReason);
    if (names.size() > 1 && (association.conformance & conformance::kMultipleReferences) == 0)
        return exception(apdu::kServiceNotAllowed, apdu::kServiceNotSupported);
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

Reply TestMeter::firstBlock(Association& association, const ByteArray& whole, const ByteArray& raw, BYTE invokeId,
                            const ByteArray& refusal)
{
    if (whole.size() <= association.sendLimit)
        return sent(whole);
    if ((association.conformance & conformance::kBlockTransferWithGetOrRead) == 0)
        return sent(refusal);
    association.pending = raw;
    association.pendingAt = 0;
    association.blockNumber = 0;
    return nextBlock(association, 0, invokeId);
}

Reply TestMeter::nextBlock(Association& association, DWORD acknowledged, BYTE invokeId)
{
    const bool shortNameBlocks = shortNames();
    auto refuse = [&](BYTE code) {
        association.pending.clear();
        if (shortNameBlocks)
            return sent({apdu::kReadResponse, 0x01, apdu::kDataAccessError, code});
        ByteArray answer{apdu::kGetResponse, apdu::kWithDataBlock, invokeId, 0x01};
        appendNumber(answer, acknowledged + 1, 4);
        answer.insert(answer.end(), {apdu::kDataAccessError, code});
        return sent(answer);
    };
    if (association.pending.empty())
        return refuse(DAR_NO_LONG_GET_IN_PROGRESS);
    if (acknowledged != association.blockNumber)
        return refuse(DAR_DATA_BLOCK_NUMBER_INVALID);

    // The block's head with a length of three octets.
    const std::size_t head = shortNameBlocks ? 9 : 12;
    const std::size_t room = std::max<std::size_t>(association.sendLimit, head + 16) - head;
    const std::size_t size = std::min(room, association.pending.size() - association.pendingAt);
    const bool last = association.pendingAt + size >= association.pending.size();
    ++association.blockNumber;
    ByteArray block;
    if (shortNameBlocks) {
        block = {apdu::kReadResponse, 0x01, apdu::kDataBlockResult, static_cast<BYTE>(last ? 1 : 0)};
        appendNumber(block, association.blockNumber, 2);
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

Reply TestMeter::faultyListAnswer(const ByteArray& whole, BYTE invokeId, std::size_t items)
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
    }
    return sent(whole);
}

} // namespace testmeter
