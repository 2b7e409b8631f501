#include "dlms/client/DLMS_TraceSecrets.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_VariableAccessSpecification.h"
#include "platform/DataProtection.h"

namespace {

using namespace DLMS_ApduTag;
using dlmsTraceSecrets::Access;
using dlmsTraceSecrets::Ways;

// The kinds that continue a transfer in blocks.
constexpr BYTE kGetNext = 2;
constexpr BYTE kSetWithDataBlock = 3;
constexpr BYTE kActionNextPBlock = 2;
constexpr BYTE kActionWithPBlock = 6;

// Variable-access choices of a short-name read or write.
constexpr BYTE kVariableName = DLMS_VariableAccessTag::kVariableName;
constexpr BYTE kParameterizedAccess = DLMS_VariableAccessTag::kParametrizedAccess;
constexpr BYTE kBlockNumberAccess = DLMS_VariableAccessTag::kBlockNumberAccess;
constexpr BYTE kDataBlockAccess = DLMS_VariableAccessTag::kDataBlockAccess;

// Data tags.
constexpr BYTE kArrayTag = 0x01;
constexpr BYTE kStructureTag = 0x02;
constexpr BYTE kOctetStringTag = 0x09;
constexpr BYTE kLongTag = 0x10;
constexpr BYTE kUnsignedTag = 0x11;
constexpr BYTE kLongUnsignedTag = 0x12;
constexpr BYTE kCompactArrayTag = 0x13;
constexpr BYTE kVisibleStringTag = 0x0A;

// Deeper data than a request of ours sends is taken for octets the rule
// cannot read.
constexpr int kMaxDataDepth = 32;

enum class Member : BYTE { None, Attribute, Method };

// The standard's interface classes that the program knows, by class and
// versions, with the short-name offset of method 1 (0: no method), the
// number of attributes and of methods (the most any of the versions has),
// and one row for each attribute or method that holds a secret: an
// attribute's value either way; a method's argument (sent) and what it
// returns (received). A class without a secret has one row without one.
struct ClassRow {
    WORD classId;
    BYTE firstVersion;
    BYTE lastVersion;
    WORD firstMethod;
    BYTE attributes;
    BYTE methods;
    Member member;
    BYTE id;
    bool sent;
    bool received;
    const char* why;
};

constexpr Member kNone = Member::None;
constexpr Member kAttribute = Member::Attribute;
constexpr Member kMethod = Member::Method;

// clang-format off
constexpr ClassRow kClasses[] = {
    {1, 0, 0, 0, 2, 0, kNone, 0, false, false, "data"},
    {3, 0, 0, 0x28, 3, 1, kNone, 0, false, false, "register"},
    {4, 0, 0, 0x38, 5, 1, kNone, 0, false, false, "extended register"},
    {5, 0, 0, 0x48, 9, 2, kNone, 0, false, false, "demand register"},
    {6, 0, 0, 0x30, 4, 3, kNone, 0, false, false, "register activation"},
    {7, 0, 1, 0x58, 8, 2, kNone, 0, false, false, "profile generic"},
    {8, 0, 0, 0x60, 9, 6, kNone, 0, false, false, "clock"},
    {9, 0, 0, 0x20, 2, 1, kNone, 0, false, false, "script table"},
    {10, 0, 0, 0x20, 2, 3, kNone, 0, false, false, "schedule"},
    {11, 0, 0, 0x10, 2, 2, kNone, 0, false, false, "special days table"},
    // The models' class description has the association's methods two
    // places lower than the standard: its change_LLS_secret is method 3,
    // change_HLS_secret 4 and reply_to_HLS_authentication 6.
    {12, 0, 2, 0x20, 4, 8, kMethod, 3, true, false, "change_LLS_secret where the models put it"},
    {12, 0, 2, 0x20, 4, 8, kMethod, 4, true, false, "change_HLS_secret where the models put it"},
    {12, 0, 2, 0x20, 4, 8, kMethod, 5, true, false, "change_LLS_secret: the new password"},
    {12, 0, 2, 0x20, 4, 8, kMethod, 6, true, true, "change_HLS_secret: the new secret (the models' HLS reply)"},
    {12, 0, 2, 0x20, 4, 8, kMethod, 8, true, true, "reply_to_HLS_authentication: both challenges' answers"},
    {15, 0, 2, 0x60, 11, 6, kAttribute, 7, true, true, "secret: the LLS password or the HLS secret"},
    {15, 0, 2, 0x60, 11, 6, kMethod, 1, true, true, "reply_to_HLS_authentication: both challenges' answers"},
    {15, 0, 2, 0x60, 11, 6, kMethod, 2, true, false, "change_HLS_secret: the new secret"},
    {17, 0, 0, 0x20, 2, 1, kNone, 0, false, false, "SAP assignment"},
    {18, 0, 0, 0x40, 7, 4, kNone, 0, false, false, "image transfer"},
    {19, 0, 1, 0, 9, 0, kAttribute, 7, true, true, "pass_p1: the password of P1"},
    {19, 0, 1, 0, 9, 0, kAttribute, 8, true, true, "pass_p2: the password of P2"},
    {19, 0, 1, 0, 9, 0, kAttribute, 9, true, true, "pass_w5: the password of W5"},
    {20, 0, 0, 0x50, 10, 1, kNone, 0, false, false, "activity calendar"},
    {21, 0, 0, 0, 4, 0, kNone, 0, false, false, "register monitor"},
    {22, 0, 0, 0, 4, 0, kNone, 0, false, false, "single action schedule"},
    {23, 0, 1, 0, 9, 0, kNone, 0, false, false, "IEC HDLC setup"},
    {27, 0, 1, 0, 4, 0, kNone, 0, false, false, "modem configuration"},
    {28, 0, 0, 0, 6, 0, kNone, 0, false, false, "auto answer"},
    {29, 0, 1, 0, 6, 0, kNone, 0, false, false, "auto connect"},
    {29, 2, 2, 0x30, 6, 1, kNone, 0, false, false, "auto connect"},
    {40, 0, 0, 0x38, 7, 1, kNone, 0, false, false, "push setup"},
    {41, 0, 0, 0, 6, 0, kNone, 0, false, false, "TCP-UDP setup"},
    {42, 0, 0, 0x60, 10, 3, kNone, 0, false, false, "IPv4 setup"},
    {43, 0, 0, 0, 2, 0, kNone, 0, false, false, "MAC address setup"},
    {44, 0, 0, 0, 5, 0, kAttribute, 5, true, true, "ppp_authentication: the user's password"},
    {45, 0, 0, 0, 4, 0, kAttribute, 3, true, true, "pin_code: the SIM's PIN"},
    {46, 0, 0, 0, 6, 0, kAttribute, 4, true, true, "password: the SMTP login's"},
    {48, 0, 0, 0x60, 10, 2, kNone, 0, false, false, "IPv6 setup"},
    {64, 0, 0, 0x28, 5, 2, kMethod, 2, true, false, "global_key_transfer: the wrapped keys"},
    {64, 1, 1, 0x30, 6, 8, kMethod, 2, true, false, "key_transfer: the wrapped keys"},
    {64, 1, 1, 0x30, 6, 8, kMethod, 3, true, true, "key_agreement: the key data of both sides"},
    {70, 0, 1, 0x20, 4, 2, kNone, 0, false, false, "disconnect control"},
    {71, 0, 0, 0, 11, 0, kNone, 0, false, false, "limiter"},
    {72, 0, 1, 0x60, 12, 8, kMethod, 7, true, false, "set_encryption_key: the M-Bus device's key"},
    {72, 0, 1, 0x60, 12, 8, kMethod, 8, true, false, "transfer_key: the M-Bus device's key, wrapped"},
    {76, 0, 0, 0, 3, 0, kNone, 0, false, false, "M-Bus server port setup"},
    {77, 0, 0, 0x48, 9, 1, kNone, 0, false, false, "M-Bus diagnostic"},
    {90, 1, 1, 0x50, 10, 1, kNone, 0, false, false, "G3-PLC MAC layer counters"},
    {91, 3, 3, 0xC8, 25, 1, kAttribute, 5, true, true, "mac_key_table: the group master keys"},
    {92, 3, 3, 0, 23, 0, kNone, 0, false, false, "G3-PLC 6LoWPAN"},
    {100, 0, 0, 0x38, 7, 3, kAttribute, 6, true, true, "authentication_keys: the NTP keys"},
    {100, 0, 0, 0x38, 7, 3, kAttribute, 7, true, true, "client_key: the client's NTP key"},
    {100, 0, 0, 0x38, 7, 3, kMethod, 2, true, false, "add_authentication_key: a new NTP key"},
    {111, 0, 0, 0x98, 19, 3, kNone, 0, false, false, "account"},
    {123, 0, 0, 0x48, 10, 1, kNone, 0, false, false, "communication port protection"},
    {151, 1, 1, 0, 3, 0, kNone, 0, false, false, "LTE monitoring"},
};
// clang-format on

// The rows of one class and versions tell the same places.
constexpr bool rowsAgree()
{
    for (const ClassRow& a : kClasses)
        for (const ClassRow& b : kClasses)
            if (a.classId == b.classId && a.firstVersion == b.firstVersion &&
                (a.lastVersion != b.lastVersion || a.firstMethod != b.firstMethod || a.attributes != b.attributes ||
                 a.methods != b.methods))
                return false;
    return true;
}
static_assert(rowsAgree());

bool inVersions(const ClassRow& row, const BYTE* version)
{
    return version == nullptr || (*version >= row.firstVersion && *version <= row.lastVersion);
}

// The row of the class at that version (any version without one).
const ClassRow* classRow(WORD classId, const BYTE* version)
{
    for (const ClassRow& row : kClasses)
        if (row.classId == classId && inVersions(row, version))
            return &row;
    return nullptr;
}

bool hasSecrets(WORD classId)
{
    for (const ClassRow& row : kClasses)
        if (row.classId == classId && row.member != kNone)
            return true;
    return false;
}

// What the member carries, as its row tells: an attribute's value either
// way, a method's argument and return.
Ways secretOf(WORD classId, Member member, int id, const BYTE* version)
{
    for (const ClassRow& row : kClasses)
        if (row.classId == classId && row.member == member && row.id == id && inVersions(row, version))
            return {row.sent, row.received};
    return {};
}

// A name that no object known tells of: whatever travels may be a secret.
Ways notKnown(Access access)
{
    return {access != Access::Read, access != Access::Write};
}

// A bounded reader of the request's octets: past the end it reads nothing
// and stays failed.
class Reader {
public:
    Reader(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}
    bool ok() const { return m_ok; }
    void fail()
    {
        m_ok = false;
        m_pos = m_size;
    }
    BYTE u8()
    {
        if (m_pos >= m_size) {
            fail();
            return 0;
        }
        return m_data[m_pos++];
    }
    WORD u16() { return static_cast<WORD>((u8() << 8) | u8()); }
    std::size_t pos() const { return m_pos; }
    const BYTE* at() const { return m_data + m_pos; }
    void skip(std::size_t count)
    {
        if (m_size - m_pos < count)
            fail();
        else
            m_pos += count;
    }
    // An A-XDR quantity (a count or a length).
    std::size_t count()
    {
        const BYTE first = u8();
        if (first < 0x80)
            return first;
        if ((first & 0x7F) > 4) {
            fail();
            return 0;
        }
        std::size_t value = 0;
        for (int i = 0; i < (first & 0x7F); ++i)
            value = (value << 8) | u8();
        return value;
    }

private:
    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

void skipTypeDescription(Reader& reader, int depth)
{
    if (depth > kMaxDataDepth) {
        reader.fail();
        return;
    }
    const BYTE tag = reader.u8();
    if (tag == kArrayTag) {
        reader.skip(2);
        skipTypeDescription(reader, depth + 1);
    } else if (tag == kStructureTag) {
        const std::size_t count = reader.count();
        for (std::size_t i = 0; i < count && reader.ok(); ++i)
            skipTypeDescription(reader, depth + 1);
    }
}

// One Data value, so that what follows it can be read.
void skipData(Reader& reader, int depth)
{
    if (depth > kMaxDataDepth) {
        reader.fail();
        return;
    }
    switch (reader.u8()) {
    case 0:    // null-data
    case 0xFF: // don't-care
        return;
    case kArrayTag:
    case kStructureTag: {
        const std::size_t count = reader.count();
        for (std::size_t i = 0; i < count && reader.ok(); ++i)
            skipData(reader, depth + 1);
        return;
    }
    case 3:  // boolean
    case 13: // bcd
    case 15: // integer
    case kUnsignedTag:
    case 22: // enum
        reader.skip(1);
        return;
    case kLongTag:
    case kLongUnsignedTag: reader.skip(2); return;
    case 5:  // double-long
    case 6:  // double-long-unsigned
    case 23: // float32
    case 27: // time
        reader.skip(4);
        return;
    case 26: reader.skip(5); return; // date
    case 20: // long64
    case 21: // long64-unsigned
    case 24: // float64
        reader.skip(8);
        return;
    case 25: reader.skip(12); return; // date-time
    case 4: {                          // bit-string: a count of bits
        const std::size_t bits = reader.count();
        reader.skip(bits / 8 + (bits % 8 != 0 ? 1 : 0));
        return;
    }
    case kOctetStringTag:
    case 10: // visible-string
    case 12: // utf8-string
        reader.skip(reader.count());
        return;
    case kCompactArrayTag:
        skipTypeDescription(reader, depth + 1);
        reader.skip(reader.count());
        return;
    default: reader.fail(); return;
    }
}

void add(Ways& to, const Ways& more)
{
    to.sent = to.sent || more.sent;
    to.received = to.received || more.received;
}

// What the member at that short-name offset of the row's versions carries
// in that way; none when the versions have no member there.
std::optional<Ways> memberAt(const ClassRow& row, int offset, Access access)
{
    const bool method = row.firstMethod != 0 && offset >= row.firstMethod;
    const int id = method ? (offset - row.firstMethod) / 8 + 1 : offset / 8 + 1;
    if (id > (method ? row.methods : row.attributes))
        return std::nullopt;
    const Ways carried = secretOf(row.classId, method ? kMethod : kAttribute, id, &row.firstVersion);
    switch (access) {
    case Access::Write: return Ways{carried.sent, false};
    case Access::Read: return Ways{false, carried.received};
    default: return method ? carried : Ways{false, carried.received};
    }
}

// What a member named by logical name carries: its class's rule, and the
// members a description of the meter calls secret.
Ways ofMember(WORD classId, const BYTE* logicalName, bool method, int id, bool write,
              const dlmsTraceSecrets::ShortNames* names)
{
    if (names != nullptr && names->isDescribedSecret(classId, logicalName, method, id))
        return method ? Ways{true, true} : write ? Ways{true, false} : Ways{false, true};
    return method ? dlmsTraceSecrets::ofMethod(classId, id) : dlmsTraceSecrets::ofAttribute(classId, id, write);
}

// Class id, logical name and attribute or method id; then an attribute's
// access selection, which is skipped to the next descriptor of a list.
// What the member carries; nothing where the octets end before it is named.
std::optional<Ways> descriptor(Reader& reader, bool method, bool write, const dlmsTraceSecrets::ShortNames* names)
{
    const WORD classId = reader.u16();
    const BYTE* logicalName = reader.at();
    reader.skip(6);
    const int id = reader.u8();
    if (!reader.ok())
        return std::nullopt;
    const Ways carried = ofMember(classId, logicalName, method, id, write, names);
    if (!method && reader.u8() != 0) {
        reader.u8(); // the selector
        skipData(reader, 0);
    }
    return carried;
}

bool descriptor(Reader& reader, bool method, bool write, Ways& ways, const dlmsTraceSecrets::ShortNames* names)
{
    const std::optional<Ways> carried = descriptor(reader, method, write, names);
    if (carried)
        add(ways, *carried);
    return carried && reader.ok();
}

// The entries of a read or write; an entry that cannot be read or named
// counts as a name not known, and ends the walk.
void shortNameList(Reader& reader, bool write, const dlmsTraceSecrets::ShortNames& names, Ways& ways)
{
    const Access plain = write ? Access::Write : Access::Read;
    const std::size_t count = reader.count();
    for (std::size_t i = 0; i < count && reader.ok(); ++i) {
        const BYTE choice = reader.u8();
        if (choice == kBlockNumberAccess && !write) {
            // Names nothing: the read it continues tells.
            reader.skip(2);
            continue;
        }
        if (choice == kDataBlockAccess && write && i > 0) {
            // The first block of a long write: the names before it tell. A
            // following block alone names nothing that is known here.
            reader.skip(3);
            continue;
        }
        const bool parameterized = choice == kParameterizedAccess && !write;
        const WORD name = reader.u16();
        if (parameterized) {
            reader.u8(); // the selector
            skipData(reader, 0);
        }
        if (!reader.ok() || (choice != kVariableName && !parameterized)) {
            add(ways, notKnown(write ? Access::Write : Access::ParameterizedRead));
            return;
        }
        add(ways, names.of(name, parameterized ? Access::ParameterizedRead : plain));
    }
    if (!reader.ok())
        add(ways, notKnown(plain));
}

} // namespace

namespace dlmsTraceSecrets {

Ways ofAttribute(WORD classId, int attribute, bool write)
{
    const Ways value = secretOf(classId, kAttribute, attribute, nullptr);
    return write ? Ways{value.sent, false} : Ways{false, value.received};
}

Ways ofMethod(WORD classId, int method)
{
    return secretOf(classId, kMethod, method, nullptr);
}

ShortNames::ShortNames()
{
    setAssociation(kAssociationName);
}

void ShortNames::setAssociation(WORD base)
{
    m_association = base;
    m_objects.emplace(base, Object{12, 0});
}

bool ShortNames::load(const BYTE* data, std::size_t size)
{
    if (data == nullptr)
        return false;
    Reader reader(data, size);
    if (reader.u8() != kArrayTag)
        return false;
    const std::size_t count = reader.count();
    std::map<WORD, Object> objects;
    for (std::size_t i = 0; i < count; ++i) {
        if (reader.u8() != kStructureTag || reader.u8() != 4 || reader.u8() != kLongTag)
            return false;
        const WORD base = reader.u16();
        if (reader.u8() != kLongUnsignedTag)
            return false;
        const WORD classId = reader.u16();
        if (reader.u8() != kUnsignedTag)
            return false;
        const BYTE version = reader.u8();
        if (reader.u8() != kOctetStringTag || reader.u8() != 6)
            return false;
        Object object{classId, version, {}};
        for (BYTE& octet : object.logicalName)
            octet = reader.u8();
        if (!reader.ok())
            return false;
        objects[base] = object;
    }
    m_objects = std::move(objects);
    m_listRead = true;
    setAssociation(m_association);
    return true;
}

void ShortNames::describeLogicalName(WORD classId, const ByteArray& logicalName, const std::vector<BYTE>& attributes,
                                     const std::vector<BYTE>& methods)
{
    for (const BYTE id : attributes)
        m_secretMembers.emplace(classId, logicalName, false, id);
    for (const BYTE id : methods)
        m_secretMembers.emplace(classId, logicalName, true, id);
}

bool ShortNames::isDescribedSecret(WORD classId, const BYTE* logicalName, bool method, int id) const
{
    if (logicalName == nullptr || m_secretMembers.empty())
        return false;
    return m_secretMembers.count({classId, ByteArray(logicalName, logicalName + 6), method, id}) != 0;
}

void ShortNames::describe(WORD base, WORD classId, BYTE version, const std::vector<WORD>& secretNames)
{
    m_secretNames.insert(secretNames.begin(), secretNames.end());
    if (!m_listRead)
        m_objects[base] = Object{classId, version};
}

std::optional<WORD> ShortNames::baseOf(const BYTE* logicalName) const
{
    if (!m_listRead || logicalName == nullptr)
        return std::nullopt;
    for (const auto& [base, object] : m_objects)
        if (std::equal(object.logicalName.begin(), object.logicalName.end(), logicalName))
            return base;
    return std::nullopt;
}

Ways ShortNames::of(WORD name, Access access) const
{
    if (m_secretNames.count(name) != 0)
        return notKnown(access);
    auto at = m_objects.upper_bound(name);
    if (at == m_objects.begin())
        return notKnown(access);
    --at;
    const int offset = name - at->first;
    const Object& object = at->second;
    const ClassRow* row = classRow(object.classId, &object.version);
    if (offset % 8 != 0 || (row == nullptr && hasSecrets(object.classId)))
        return notKnown(access);
    if (row == nullptr)
        return {};
    // No member there: past the last attribute or method, between them, or
    // one that only another version of the class has.
    if (!memberAt(*row, offset, access))
        return notKnown(access);
    // A meter may list a version that is not the object's own, and another
    // version may have a secret where the listed one has none.
    Ways carried;
    for (const ClassRow& other : kClasses)
        if (other.classId == object.classId)
            if (const std::optional<Ways> ways = memberAt(other, offset, access))
                add(carried, *ways);
    return carried;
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
    case kWriteRequest: return apdu[1] == 1 && apdu[2] == kDataBlockAccess;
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
        static const ShortNames kAssociationOnly;
        shortNameList(reader, service == kWriteRequest, names != nullptr ? *names : kAssociationOnly, ways);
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
        descriptor(reader, method, write, ways, names);
    } else if (list) {
        const std::size_t count = reader.count();
        for (std::size_t i = 0; i < count && reader.ok(); ++i)
            if (!descriptor(reader, method, write, ways, names))
                break;
    }
    return ways;
}

namespace {

// The places of a request's secrets, walked as ofRequest walks it.
class PlaceWalk {
public:
    PlaceWalk(const BYTE* apdu, std::size_t size, const ShortNames* names, bool begunSecret)
        : m_reader(apdu, size), m_names(names != nullptr ? *names : kAssociationOnly), m_begunSecret(begunSecret)
    {
    }

    std::optional<std::vector<SecretPlace>> walk()
    {
        bool placed = false;
        switch (m_reader.u8()) {
        case kReadRequest: placed = shortNames(false); break;
        case kWriteRequest: placed = shortNames(true); break;
        case kSetRequest: placed = logicalNames(false); break;
        case kActionRequest: placed = logicalNames(true); break;
        default: placed = true; break; // nothing else sends a member's value
        }
        if (!placed || !m_reader.ok())
            return std::nullopt;
        return m_places;
    }

private:
    static const ShortNames kAssociationOnly;

    // The Data value that comes next, a place where it is secret.
    void data(bool secret)
    {
        const std::size_t from = m_reader.pos();
        skipData(m_reader, 0);
        if (secret && m_reader.ok())
            m_places.push_back({from, m_reader.pos(), true});
    }
    // A block's last-block, block number (of the size given) and raw
    // octets, a place where they carry a secret.
    void block(std::size_t numberSize, bool secret)
    {
        m_reader.skip(1 + numberSize);
        const std::size_t from = m_reader.pos();
        m_reader.skip(m_reader.count());
        if (secret && m_reader.ok())
            m_places.push_back({from, m_reader.pos(), false});
    }

    bool shortNames(bool write)
    {
        const std::size_t count = m_reader.count();
        std::vector<bool> secret;
        bool inBlocks = false;
        for (std::size_t i = 0; i < count && m_reader.ok(); ++i) {
            const BYTE choice = m_reader.u8();
            if (choice == kBlockNumberAccess && !write) {
                m_reader.skip(2);
                continue;
            }
            if (choice == kDataBlockAccess && write) {
                m_reader.skip(3);
                inBlocks = true;
                continue;
            }
            const bool parameterized = choice == kParameterizedAccess && !write;
            if (choice != kVariableName && !parameterized)
                return false;
            const WORD name = m_reader.u16();
            const Access access = write ? Access::Write : parameterized ? Access::ParameterizedRead : Access::Read;
            const bool sent = m_names.of(name, access).sent;
            if (parameterized) {
                m_reader.u8(); // the selector
                data(sent);
            }
            secret.push_back(sent);
        }
        if (!write || !m_reader.ok())
            return m_reader.ok();
        // The list of data: a value for each name, or the raw octets of a
        // block (one octet string) that the names before it, or the
        // transfer's first block, tell.
        const std::size_t values = m_reader.count();
        if (inBlocks) {
            const bool carried = secret.empty() ? m_begunSecret
                                                : std::find(secret.begin(), secret.end(), true) != secret.end();
            if (values != 1)
                return false;
            data(carried);
            return m_reader.ok();
        }
        if (values != secret.size())
            return false;
        for (std::size_t i = 0; i < values && m_reader.ok(); ++i)
            data(secret[i]);
        return m_reader.ok();
    }

    // A descriptor (with an attribute's access selection); whether its
    // member is sent secret.
    bool member(bool method)
    {
        const std::optional<Ways> carried = descriptor(m_reader, method, true, &m_names);
        return carried && carried->sent;
    }

    bool logicalNames(bool method)
    {
        const BYTE choice = m_reader.u8();
        m_reader.u8(); // invoke id and priority
        constexpr std::size_t kBlockNumberSize = 4;
        // Set: normal, first block, a following block, list, list and
        // first block. Action: normal, next pblock, list, first pblock,
        // list and first pblock, a following pblock.
        const bool single = method ? choice == 1 || choice == 4 : choice == 1 || choice == 2;
        const bool list = method ? choice == 3 || choice == 5 : choice == 4 || choice == 5;
        const bool firstBlock = method ? choice == 4 || choice == 5 : choice == 2 || choice == 5;
        const bool following = method ? choice == 6 : choice == 3;
        if (following) {
            block(kBlockNumberSize, m_begunSecret);
            return m_reader.ok();
        }
        if (method && choice == 2) {
            m_reader.skip(kBlockNumberSize);
            return m_reader.ok();
        }
        std::vector<bool> secret;
        if (single) {
            secret.push_back(member(method));
        } else if (list) {
            const std::size_t count = m_reader.count();
            for (std::size_t i = 0; i < count && m_reader.ok(); ++i)
                secret.push_back(member(method));
        } else {
            return false;
        }
        if (!m_reader.ok())
            return false;
        if (firstBlock) {
            block(kBlockNumberSize, std::find(secret.begin(), secret.end(), true) != secret.end());
            return m_reader.ok();
        }
        if (single && method) {
            // Parameters are optional.
            if (m_reader.u8() != 0)
                data(secret[0]);
            return m_reader.ok();
        }
        if (single) {
            data(secret[0]);
            return m_reader.ok();
        }
        const std::size_t values = m_reader.count();
        if (values != secret.size())
            return false;
        for (std::size_t i = 0; i < values && m_reader.ok(); ++i)
            data(secret[i]);
        return m_reader.ok();
    }

    Reader m_reader;
    const ShortNames& m_names;
    bool m_begunSecret;
    std::vector<SecretPlace> m_places;
};

const ShortNames PlaceWalk::kAssociationOnly;

} // namespace

std::optional<std::vector<SecretPlace>> sentSecretPlaces(const BYTE* apdu, std::size_t size, const ShortNames* names,
                                                         bool begunSecret)
{
    if (apdu == nullptr || size == 0)
        return std::nullopt;
    return PlaceWalk(apdu, size, names, begunSecret).walk();
}

std::vector<bool> secretFlags(std::size_t size, const std::vector<SecretPlace>& places)
{
    std::vector<bool> flags(size, false);
    for (const SecretPlace& place : places)
        for (std::size_t i = place.from; i < place.to && i < size; ++i)
            flags[i] = true;
    return flags;
}

ByteArray withSecretsMasked(const BYTE* apdu, std::size_t size, const std::vector<SecretPlace>& places)
{
    const std::string mask = platform::MASKED_SECRET_TEXT;
    ByteArray masked;
    std::size_t at = 0;
    for (const SecretPlace& place : places) {
        if (place.from < at || place.to > size)
            continue;
        masked.insert(masked.end(), apdu + at, apdu + place.from);
        if (place.data)
            masked.push_back(kVisibleStringTag);
        masked.push_back(static_cast<BYTE>(mask.size()));
        masked.insert(masked.end(), mask.begin(), mask.end());
        at = place.to;
    }
    masked.insert(masked.end(), apdu + at, apdu + size);
    return masked;
}

} // namespace dlmsTraceSecrets
