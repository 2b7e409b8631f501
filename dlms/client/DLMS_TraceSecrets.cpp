#include "dlms/client/DLMS_TraceSecrets.h"

namespace {

constexpr BYTE kGetRequest = 0xC0;
constexpr BYTE kSetRequest = 0xC1;
constexpr BYTE kActionRequest = 0xC3;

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

Ways ofRequest(const BYTE* apdu, std::size_t size)
{
    Ways ways;
    if (apdu == nullptr)
        return ways;
    Reader reader(apdu, size);
    const BYTE service = reader.u8();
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
