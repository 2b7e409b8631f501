#include "dlms/client/DLMS_RequestStep.h"

#include <algorithm>
#include <string>

#include "base/ResourceMgmt.h"
#include "dlms/client/DLMS_TraceSecrets.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_VariableAccessSpecification.h"

namespace {

using namespace DLMS_ApduTag;

namespace stepText {
constexpr UINT kStep = 29843;
constexpr UINT kAssociation = 29844;
constexpr UINT kRelease = 29845;
constexpr UINT kObjectList = 29846;
constexpr UINT kReadAttribute = 29847;
constexpr UINT kReadList = 29848;
constexpr UINT kBlock = 29849;
constexpr UINT kWriteAttribute = 29850;
constexpr UINT kWriteList = 29851;
constexpr UINT kMethod = 29852;
constexpr UINT kReadName = 29853;
constexpr UINT kReadNames = 29854;
constexpr UINT kWriteName = 29855;
constexpr UINT kWriteNames = 29856;
constexpr UINT kRequest = 29857;
} // namespace stepText

// The association object and its object list.
constexpr WORD kAssociationLnClass = 15;
constexpr int kObjectListAttribute = 2;

// Bounds-checked reads of the head; 0 past the end.
struct Head {
    const ByteArray& octets;
    BYTE at(std::size_t i) const { return i < octets.size() ? octets[i] : 0; }
    WORD word(std::size_t i) const { return static_cast<WORD>((at(i) << 8) | at(i + 1)); }
    DWORD dword(std::size_t i) const
    {
        return (static_cast<DWORD>(word(i)) << 16) | word(i + 2);
    }
    // An A-XDR length of one or two octets.
    int count(std::size_t i) const { return at(i) == 0x81 ? at(i + 1) : at(i) & 0x7F; }
    CString logicalName(std::size_t i) const
    {
        std::string name;
        for (std::size_t k = 0; k < 6; ++k)
            name += (k ? "." : "") + std::to_string(at(i + k));
        return CString(name);
    }
};

CString loaded(UINT id)
{
    CString out;
    ResourceMgmt::loadString(out, id);
    return out;
}

CString formatted(UINT id, std::initializer_list<textFormat::Arg> args)
{
    CString out;
    ResourceMgmt::formatString(out, id, args);
    return out;
}

// The block a continuation asks for (the number acknowledged plus one, or a
// long value's block itself); 0 for a request that begins a transfer.
DWORD continuedBlock(const Head& h)
{
    switch (h.at(0)) {
    case kGetRequest: return h.at(1) == 0x02 ? h.dword(3) + 1 : 0;
    case kSetRequest: return h.at(1) == 0x03 ? h.dword(4) : 0;
    case kActionRequest: return h.at(1) == 0x02 ? h.dword(3) + 1 : h.at(1) == 0x06 ? h.dword(4) : 0;
    case kReadRequest:
        return h.count(1) == 1 && h.at(2) == DLMS_VariableAccessTag::kBlockNumberAccess ? static_cast<DWORD>(h.word(3)) + 1 : 0;
    case kWriteRequest:
        return h.count(1) == 1 && h.at(2) == DLMS_VariableAccessTag::kDataBlockAccess ? h.word(4) : 0;
    default: return 0;
    }
}

CString logicalNameStep(const Head& h, UINT attributeText)
{
    const WORD classId = h.word(3);
    const int index = static_cast<std::int8_t>(h.at(11));
    if (attributeText == stepText::kReadAttribute && classId == kAssociationLnClass && index == kObjectListAttribute)
        return loaded(stepText::kObjectList);
    return formatted(attributeText, {index, h.logicalName(5), static_cast<int>(classId)});
}

CString stepOf(const Head& h)
{
    switch (h.at(0)) {
    case kAssociationRequest: return loaded(stepText::kAssociation);
    case kReleaseRequest: return loaded(stepText::kRelease);
    case kGetRequest:
        if (h.at(1) == 0x03)
            return formatted(stepText::kReadList, {h.count(3)});
        return logicalNameStep(h, stepText::kReadAttribute);
    case kSetRequest:
        if (h.at(1) == 0x04 || h.at(1) == 0x05)
            return formatted(stepText::kWriteList, {h.count(3)});
        return logicalNameStep(h, stepText::kWriteAttribute);
    case kActionRequest: return logicalNameStep(h, stepText::kMethod);
    case kReadRequest: {
        const int names = h.count(1);
        if (names != 1)
            return formatted(stepText::kReadNames, {names});
        const WORD name = h.word(3);
        if (name == dlmsTraceSecrets::ShortNames::kAssociationName + 8)
            return loaded(stepText::kObjectList);
        return formatted(stepText::kReadName, {static_cast<int>(name)});
    }
    case kWriteRequest: {
        // The first block of a long write: its name, then the block.
        const bool firstBlock = h.count(1) == 2 && h.at(5) == DLMS_VariableAccessTag::kDataBlockAccess;
        const int names = firstBlock ? 1 : h.count(1);
        if (names != 1)
            return formatted(stepText::kWriteNames, {names});
        return formatted(stepText::kWriteName, {static_cast<int>(h.word(3))});
    }
    default: return loaded(stepText::kRequest);
    }
}

} // namespace

void DLMS_RequestStep::note(const BYTE* apdu, std::size_t size)
{
    const ByteArray head(apdu, apdu + std::min(size, kHeadOctets));
    const DWORD block = continuedBlock(Head{head});
    if (block != 0 && !m_first.empty()) {
        m_block = block;
        return;
    }
    m_first = head;
    m_block = 0;
}

CString DLMS_RequestStep::text() const
{
    if (m_first.empty())
        return CString();
    CString step = stepOf(Head{m_first});
    if (m_block != 0)
        step = formatted(stepText::kBlock, {step, static_cast<long long>(m_block)});
    return formatted(stepText::kStep, {step});
}
