#pragma once
// The one rule of what a DLMS request and its answer carry as a secret, by
// the standard objects they name: the association's secret (class 15,
// attribute 7) and its change (method 2), the replies of high-level
// security (class 15, method 1, both ways), key transfers and agreements
// (security set-up, class 64, methods 2 and 3; M-Bus client, class 72,
// methods 7 and 8), the PPP set-up's authentication with its password
// (class 44, attribute 5) and the GPRS modem's PIN (class 45, attribute 3).
// Objects that only the device descriptions call secret are told by the
// models (morivaSecrets) to the same in-flight mask of the line's traces.
#include <cstddef>
#include <map>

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

Ways ofAttribute(WORD classId, int attribute, bool write);
Ways ofMethod(WORD classId, int method);

// The classes behind the short names of an association, from its object
// list: what a READ or WRITE names is found by them.
class ShortNames {
public:
    // The short name of the current association's object list.
    static constexpr WORD kObjectListName = 0xFA08;

    // Takes the object list as encoded (an array of base name, class,
    // version and logical name); false, and the names kept so far left as
    // they are, when the octets do not read as one.
    bool load(const BYTE* data, std::size_t size);
    bool empty() const { return m_classes.empty(); }
    // The class and attribute at a short name: false where it is no
    // attribute of an object of the list.
    bool find(WORD name, WORD& classId, int& attribute) const;

private:
    std::map<WORD, WORD> m_classes; // base name, class
};

// The ways of an encoded request (a get, set or action request by logical
// name, normal, in blocks or with a list; a read or write by short name,
// where names tells the classes), from its first octet, without the LLC
// header. Anything else, or octets that end early, gives what was found up
// to there.
Ways ofRequest(const BYTE* apdu, std::size_t size, const ShortNames* names = nullptr);
// Whether the request continues a transfer in blocks: the next block of a
// get, a following block of a set, the next or a following pblock of an
// action, a short-name read of the next block.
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
