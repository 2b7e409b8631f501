#include "dlms/client/DLMS_TraceSecrets.h"

#include <utility>

namespace {

constexpr BYTE kGetRequest = 0xC0;
constexpr BYTE kSetRequest = 0xC1;
constexpr BYTE kActionRequest = 0xC3;
constexpr BYTE kReadRequest = 0x05;
constexpr BYTE kWriteRequest = 0x06;

// The kinds that continue a transfer in blocks.
constexpr BYTE kGetNext = 2;
constexpr BYTE kSetWithDataBlock = 3;
constexpr BYTE kActionNextPBlock = 2;
constexpr BYTE kActionWithPBlock = 6;

// Variable-access choices of a short-name read or write.
constexpr BYTE kVariableName = 2;
constexpr BYTE kParameterizedAccess = 4;
constexpr BYTE kBlockNumberAccess = 5;

// Data tags of an object list.
constexpr BYTE kArrayTag = 0x01;
constexpr BYTE kStructureTag = 0x02;
constexpr BYTE kOctetStringTag = 0x09;
constexpr BYTE kLongTag = 0x10;
constexpr BYTE kUnsignedTag = 0x11;
constexpr BYTE kLongUnsignedTag = 0x12;

// A bounded reader of the request's octets: past the end it reads nothing
// and stays failed.
class Reader {
public:
    Reader(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}
    bool ok() const { return m_ok; }
    BYTE u8()
    {
        if (m_pos >= m_size) {
            m_ok = false;
            return 0;
        }
        return m_data[m_pos++];
    }
    WORD u16() { return static_cast<WORD>((u8() << 8) | u8()); }
    void skip(std::size_t count)
    {
        if (m_size - m_pos < count) {
            m_ok = false;
            m_pos = m_size;
        } else {
            m_pos += count;
        }
    }
    // An A-XDR quantity (the count of a list).
    std::size_t count()
    {
        const BYTE first = u8();
        if (first < 0x80)
            return first;
        std::size_t value = 0;
        for (int i = 0; i < (first & 0x7F) && i < 4; ++i)
            value = (value << 8) | u8();
        return value;
    }

private:
    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

void add(dlmsTraceSecrets::Ways& to, const dlmsTraceSecrets::Ways& more)
{
    to.sent = to.sent || more.sent;
    to.received = to.received || more.received;
}

// Class id, logical name and attribute or method id; then the access
// selection of an attribute, which the rule cannot skip when it is there.
bool descriptor(Reader& reader, bool method, bool write, dlmsTraceSecrets::Ways& ways)
{
    const WORD classId = reader.u16();
    reader.skip(6);
    const int id = reader.u8();
    if (!reader.ok())
        return false;
    add(ways, method ? dlmsTraceSecrets::ofMethod(classId, id) : dlmsTraceSecrets::ofAttribute(classId, id, write));
    return method || reader.u8() == 0;
}

// The short names of a read or write; a parameterized access ends the walk,
// as the rule cannot skip its parameter.
void shortNameList(Reader& reader, bool write, const dlmsTraceSecrets::ShortNames* names,
                   dlmsTraceSecrets::Ways& ways)
{
    const std::size_t count = reader.count();
    for (std::size_t i = 0; i < count && reader.ok(); ++i) {
        const BYTE choice = reader.u8();
        if (choice != kVariableName && (write || choice != kParameterizedAccess))
            return;
        const WORD name = reader.u16();
        WORD classId = 0;
        int attribute = 0;
        if (reader.ok() && names != nullptr && names->find(name, classId, attribute))
            add(ways, dlmsTraceSecrets::ofAttribute(classId, attribute, write));
        if (choice == kParameterizedAccess)
            return;
    }
}

} // namespace

namespace dlmsTraceSecrets {

Ways ofAttribute(WORD classId, int attribute, bool write)
{
    const bool secret = (classId == 15 && attribute == 7) || (classId == 44 && attribute == 5) ||
                        (classId == 45 && attribute == 3);
    return secret ? Ways{write, !write} : Ways{};
}

Ways ofMethod(WORD classId, int method)
{
    if (classId == 15 && method == 1)
        return {true, true};
    if ((classId == 15 && method == 2) || (classId == 64 && method == 2) ||
        (classId == 72 && (method == 7 || method == 8)))
        return {true, false};
    if (classId == 64 && method == 3)
        return {true, true};
    return {};
}

bool ShortNames::load(const BYTE* data, std::size_t size)
{
    if (data == nullptr)
        return false;
    Reader reader(data, size);
    if (reader.u8() != kArrayTag)
        return false;
    const std::size_t count = reader.count();
    std::map<WORD, WORD> classes;
    for (std::size_t i = 0; i < count; ++i) {
        if (reader.u8() != kStructureTag || reader.u8() != 4 || reader.u8() != kLongTag)
            return false;
        const WORD base = reader.u16();
        if (reader.u8() != kLongUnsignedTag)
            return false;
        const WORD classId = reader.u16();
        if (reader.u8() != kUnsignedTag)
            return false;
        reader.u8(); // version
        if (reader.u8() != kOctetStringTag || reader.u8() != 6)
            return false;
        reader.skip(6);
        if (!reader.ok())
            return false;
        classes[base] = classId;
    }
    m_classes = std::move(classes);
    return true;
}

bool ShortNames::find(WORD name, WORD& classId, int& attribute) const
{
    auto at = m_classes.upper_bound(name);
    if (at == m_classes.begin())
        return false;
    --at;
    const int offset = name - at->first;
    if (offset % 8 != 0)
        return false;
    classId = at->second;
    attribute = offset / 8 + 1;
    return true;
}

bool continuesTransfer(const BYTE* apdu, std::size_t size)
{
    if (apdu == nullptr || size < 3)
        return false;
    switch (apdu[0]) {
    case kGetRequest: return apdu[1] == kGetNext;
    case kSetRequest: return apdu[1] == kSetWithDataBlock;
    case kActionRequest: return apdu[1] == kActionNextPBlock || apdu[1] == kActionWithPBlock;
    case kReadRequest: return apdu[1] == 1 && apdu[2] == kBlockNumberAccess;
    default: return false;
    }
}

Ways Transfer::next(const BYTE* apdu, std::size_t size, const ShortNames* names)
{
    if (!continuesTransfer(apdu, size))
        m_begun = ofRequest(apdu, size, names);
    return m_begun;
}

Ways ofRequest(const BYTE* apdu, std::size_t size, const ShortNames* names)
{
    Ways ways;
    if (apdu == nullptr)
        return ways;
    Reader reader(apdu, size);
    const BYTE service = reader.u8();
    if (service == kReadRequest || service == kWriteRequest) {
        shortNameList(reader, service == kWriteRequest, names, ways);
        return ways;
    }
    const BYTE choice = reader.u8();
    reader.u8(); // invoke id and priority
    if (!reader.ok() || (service != kGetRequest && service != kSetRequest && service != kActionRequest))
        return ways;
    const bool method = service == kActionRequest;
    const bool write = service == kSetRequest;
    // Normal and first-block forms name one object, the list forms a count
    // of them; a following block is named in its first.
    const bool single = method ? choice == 1 || choice == 4 : choice == 1 || (write && choice == 2);
    const bool list = method ? choice == 3 || choice == 5 : write ? choice == 4 || choice == 5 : choice == 3;
    if (single) {
        descriptor(reader, method, write, ways);
    } else if (list) {
        const std::size_t count = reader.count();
        for (std::size_t i = 0; i < count && reader.ok(); ++i)
            if (!descriptor(reader, method, write, ways))
                break;
    }
    return ways;
}

} // namespace dlmsTraceSecrets
