#pragma once
// The one rule of what a DLMS request and its answer carry as a secret, by
// the standard objects they name: one table of the standard's interface
// classes that the program knows, with every attribute and method that
// holds a key, a password, a secret or the answer to a challenge, the
// short-name offset of each class's first method and the number of its
// attributes and methods (DLMS_TraceSecrets.cpp).
// Objects of other classes are the device descriptions' to tell: the models
// name their secrets (morivaSecrets) to the same in-flight mask of the
// line's traces, and by their short names to ShortNames::describe.
//
// By short names the rule knows a name only from an object of the
// association's list, or of a description of the meter: a write or a read
// of a name that neither holds, or that falls where the class of the object
// below it has no attribute or method, is taken to carry a secret in its
// way. The version the list gives may not be the object's own: a name where
// any version of the object's class has a secret member carries its secret.
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "base/Conversion.h"
#include "platform/Types.h"

namespace dlmsTraceSecrets {

// What the texts of a PDU's structure show in its place.
inline constexpr const char* kRequestNotShown = "(request with a secret, structure not shown)";
inline constexpr const char* kResponseNotShown = "(response with a secret, structure not shown)";

struct Ways {
    bool sent = false;     // the request carries a secret
    bool received = false; // the answer does
    bool any() const { return sent || received; }
};

// By logical name, where the class is told and the version is not.
Ways ofAttribute(WORD classId, int attribute, bool write);
Ways ofMethod(WORD classId, int method);

// How a short name is reached: a plain read, a read with parameters (of a
// method, or a selective read of an attribute) or a write (of an attribute,
// or a method's call).
enum class Access { Read, ParameterizedRead, Write };

// The objects behind the short names of one association: from its object
// list when it was read, until then from the descriptions of the meter;
// and the members those descriptions call secret by logical names.
class ShortNames {
public:
    // Where the current association object lies unless its initiate
    // response says otherwise; its object list is attribute 2.
    static constexpr WORD kAssociationName = 0xFA00;

    ShortNames();

    // The base name of the current association (the initiate response's).
    void setAssociation(WORD base);
    bool isObjectList(WORD name) const { return name == static_cast<WORD>(m_association + 8); }

    // Takes the object list as encoded (an array of base name, class,
    // version and logical name) in place of every object known so far;
    // false, and the objects left as they are, when the octets do not read
    // as one.
    bool load(const BYTE* data, std::size_t size);
    // An object as a description of the meter holds it, with the names of
    // its members that the description calls secret. The class and version
    // count only while no object list was read; the secret names always.
    void describe(WORD base, WORD classId, BYTE version, const std::vector<WORD>& secretNames);
    // By logical names: the attributes and methods of the object of that
    // class and logical name (six octets) that a description of the meter
    // calls secret, whatever the class's own rule says.
    void describeLogicalName(WORD classId, const ByteArray& logicalName, const std::vector<BYTE>& attributes,
                             const std::vector<BYTE>& methods);
    bool isDescribedSecret(WORD classId, const BYTE* logicalName, bool method, int id) const;

    Ways of(WORD name, Access access) const;

    // What the object list read holds: nothing before it was read.
    bool isListRead() const { return m_listRead; }
    // The base name of the object of that logical name (six octets).
    std::optional<WORD> baseOf(const BYTE* logicalName) const;
    bool holds(WORD base) const { return m_listRead && m_objects.count(base) != 0; }

private:
    struct Object {
        WORD classId = 0;
        BYTE version = 0;
        // All zero for an object only a description told.
        std::array<BYTE, 6> logicalName{};
    };
    std::map<WORD, Object> m_objects; // by base name
    std::set<WORD> m_secretNames;
    // Class, logical name, method (else attribute) and its id.
    std::set<std::tuple<WORD, ByteArray, bool, int>> m_secretMembers;
    WORD m_association = kAssociationName;
    bool m_listRead = false;
};

// Where an encoded request (from its first octet, without the LLC header)
// carries its secrets on the way out: each Data value, or the raw octets of
// a block (an octet string), that holds one by the rule of ofRequest. A
// request that continues a transfer holds one in its raw octets where the
// transfer's first request did (begunSecret). The places are in the order
// of the octets; none where nothing is sent secret. Nothing when the
// octets do not read far enough to place a secret that may be in them.
struct SecretPlace {
    std::size_t from = 0;
    std::size_t to = 0; // one past the last octet
    bool data = true;   // a Data value; else a block's raw octets
};
std::optional<std::vector<SecretPlace>> sentSecretPlaces(const BYTE* apdu, std::size_t size,
                                                         const ShortNames* names = nullptr, bool begunSecret = false);
// One flag an octet: true inside a place.
std::vector<bool> secretFlags(std::size_t size, const std::vector<SecretPlace>& places);
// The request with the mask in each place: a visible string of
// platform::MASKED_SECRET_TEXT for a Data value, those characters as the
// raw octets of a block; so that its structure is shown without the secret.
ByteArray withSecretsMasked(const BYTE* apdu, std::size_t size, const std::vector<SecretPlace>& places);

// The ways of an encoded request (a get, set or action request by logical
// name, normal, in blocks or with a list; a read or write by short name,
// where names tells the objects, and only the association is known without
// them), from its first octet, without the LLC header. Anything else gives
// nothing; octets that end early give what was found up to there, and a
// short name that cannot be read counts as one not known.
Ways ofRequest(const BYTE* apdu, std::size_t size, const ShortNames* names = nullptr);
// Whether the request continues a transfer in blocks: the next block of a
// get, a following block of a set, the next or a following pblock of an
// action, a short-name read of the next block, a following block of a
// short-name write.
bool continuesTransfer(const BYTE* apdu, std::size_t size);

// The ways of the requests of one association in the order they are sent:
// each request that continues a transfer carries what the request that
// began it carried, both ways, to its last block.
class Transfer {
public:
    Ways next(const BYTE* apdu, std::size_t size, const ShortNames* names = nullptr);
    void reset() { m_begun = Ways{}; }

private:
    Ways m_begun;
};

} // namespace dlmsTraceSecrets
