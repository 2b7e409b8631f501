// The association: the client's AARQ read, its context, authentication and
// xDLMS proposal checked against what the meter is and grants, and the AARE
// that accepts or refuses it; the release.
#include <algorithm>

#include "testmeter/ApduTags.h"
#include "testmeter/Axdr.h"
#include "testmeter/TestMeter.h"

namespace testmeter {

namespace {

// The object identifiers' common arcs (2.16.756.5.8): application context
// names end in 1.n, mechanism names in 2.n.
const ByteArray kOidPrefix{0x60, 0x85, 0x74, 0x05, 0x08};

constexpr BYTE kAccepted = 0;
constexpr BYTE kRejectedPermanent = 1;
// Diagnostics of the ACSE service user.
constexpr BYTE kNoReasonGiven = 1;
constexpr BYTE kContextNameNotSupported = 2;
constexpr BYTE kMechanismNameNotRecognised = 11;
constexpr BYTE kAuthenticationFailure = 13;
constexpr BYTE kAuthenticationRequired = 14;
// xDLMS initiate errors.
constexpr BYTE kDlmsVersionTooLow = 1;
constexpr BYTE kIncompatibleConformance = 2;
constexpr BYTE kPduSizeTooShort = 3;

// The one mechanism arc that associate takes from a client with a password; any other nonzero arc
// is refused as not recognised.
constexpr BYTE kLowestLevel = 1;
constexpr BYTE kDlmsVersion = 6;

// What readRequest gathers from an AARQ. The defaults stand for absent fields: a context of 0
// matches neither 1 nor 2, so a request without a usable context name is refused.
struct AssociationRequest {
    bool wellFormed = false;
    int context = 0;   // last arc of the application context name
    int mechanism = 0; // last arc of the mechanism name, 0 without one
    ByteArray password;
    bool withInitiate = false;
    BYTE dlmsVersion = 0;
    DWORD conformance = 0;
    WORD clientPduSize = 0;
};

// The last arc of an object identifier under the common arcs and that
// branch; 0 when it is another one.
int lastArc(const ByteArray& oid, BYTE branch)
{
    // Seven octets are needed: the five common ones, the branch and the last arc. With branch 1,
    // 60 85 74 05 08 01 02 gives 2, the short-name context.
    if (oid.size() != kOidPrefix.size() + 2 || !std::equal(kOidPrefix.begin(), kOidPrefix.end(), oid.begin()) ||
        oid[kOidPrefix.size()] != branch)
        return 0;
    return oid.back();
}

// Fills the xDLMS part of the request. Each early return leaves withInitiate false, and associate
// then refuses without looking at the version, conformance or size.
void readInitiate(OctetReader initiate, AssociationRequest& request)
{
    if (initiate.u8() != 0x01) // InitiateRequest
        return;
    // Each optional field starts with a presence octet, and a present one must be read past to
    // reach the version. In 01 00 00 00 06 all three are absent and the version is 6.
    if (initiate.u8() != 0) // dedicated key
        initiate.octets(initiate.length());
    if (initiate.u8() != 0) // response allowed
        initiate.u8();
    if (initiate.u8() != 0) // proposed quality of service
        initiate.u8();
    request.dlmsVersion = initiate.u8();
    // Conformance: [APPLICATION 31], with or without the second tag octet.
    if (initiate.u8() != 0x5F)
        return;
    BYTE length = initiate.u8();
    // Both 5F 1F 04 and 5F 04 lead to length 4: one octet of unused bits and three of conformance.
    if (length == 0x1F)
        length = initiate.u8();
    if (length != 4)
        return;
    initiate.u8(); // unused bits
    request.conformance = (static_cast<DWORD>(initiate.u8()) << 16) | (static_cast<DWORD>(initiate.u8()) << 8);
    request.conformance |= initiate.u8();
    request.clientPduSize = initiate.u16();
    // Set last, so that an initiate request cut short counts as none.
    request.withInitiate = initiate.ok();
}

AssociationRequest readRequest(const ByteArray& apdu)
{
    AssociationRequest request;
    OctetReader reader(apdu);
    reader.u8();
    OctetReader fields = reader.part(reader.length());
    while (fields.ok() && !fields.atEnd()) {
        const BYTE fieldTag = fields.u8();
        // Each field gets a reader of its own length, so an unknown or partly read field does not
        // shift the start of the next one.
        OctetReader content = fields.part(fields.length());
        switch (fieldTag) {
        case 0xA1: // application context name
            if (content.u8() == 0x06)
                request.context = lastArc(content.octets(content.length()), 1);
            break;
        case 0x8B: // mechanism name
            // Here the arcs follow the field's length directly, without the inner 06 tag and
            // length that the context name has.
            request.mechanism = lastArc(content.octets(content.left()), 2);
            break;
        case 0xAC: // calling authentication value: the password's choice
            content.u8();
            request.password = content.octets(content.length());
            break;
        case 0xBE: // user information: the initiate request in an octet string
            if (content.u8() == 0x04)
                readInitiate(content.part(content.length()), request);
            break;
        default: break;
        }
    }
    // Only the outer lengths are judged. A fault inside one field does not make the request
    // malformed; associate meets it through the values that were read.
    request.wellFormed = fields.ok() && reader.ok();
    return request;
}

ByteArray associationResponse(BYTE context, BYTE result, BYTE diagnostic, const ByteArray& userInformation)
{
    ByteArray body{0xA1, 0x09, 0x06, 0x07};
    body.insert(body.end(), kOidPrefix.begin(), kOidPrefix.end());
    body.insert(body.end(), {0x01, context, 0xA2, 0x03, 0x02, 0x01, result});
    body.insert(body.end(), {0xA3, 0x05, 0xA1, 0x03, 0x02, 0x01, diagnostic});
    if (!userInformation.empty()) {
        body.push_back(0xBE);
        // The 2 covers the inner tag and a one-octet length, which holds for contents below 128
        // octets. The 14 octets of initiateResponse go out as BE 10 04 0E and then the contents.
        appendLength(body, userInformation.size() + 2);
        body.push_back(0x04);
        appendLength(body, userInformation.size());
        body.insert(body.end(), userInformation.begin(), userInformation.end());
    }
    ByteArray aare{apdu::kAare};
    appendLength(aare, body.size());
    aare.insert(aare.end(), body.begin(), body.end());
    return aare;
}

ByteArray initiateResponse(DWORD conformance, WORD maxPduSize, WORD vaaName)
{
    return {0x08,
            0x00, // no quality of service
            kDlmsVersion,
            0x5F,
            0x1F,
            0x04,
            0x00,
            static_cast<BYTE>(conformance >> 16),
            static_cast<BYTE>(conformance >> 8),
            static_cast<BYTE>(conformance),
            static_cast<BYTE>(maxPduSize >> 8),
            static_cast<BYTE>(maxPduSize),
            static_cast<BYTE>(vaaName >> 8),
            static_cast<BYTE>(vaaName)};
}

// A confirmed service error of the initiate service.
ByteArray initiateError(BYTE error) { return {apdu::kConfirmedServiceError, 0x01, 0x06, error}; }

} // namespace

Reply TestMeter::associate(Association& association, const ByteArray& apdu)
{
    // The configured faults return before the association is touched, so an earlier one stays as
    // it was, and neither counter moves.
    if (m_config.associationFault == AssociationFault::Silent)
        return Reply::silent();
    if (m_config.associationFault == AssociationFault::DropLine)
        return Reply::dropLine();
    // Cleared before any check, so a refused request also ends an association that was open, with
    // its long answer and long SET.
    association.associated = false;
    association.pending.clear();
    association.longSet.reset();
    const AssociationRequest request = readRequest(apdu);
    const BYTE context = shortNames() ? 2 : 1;
    // Only bits both proposed and granted survive. The accepting response is built from them ahead
    // of the checks because the authentication refusals carry it too.
    const DWORD negotiated = request.conformance & grantedConformance();
    const ByteArray accepting = initiateResponse(negotiated, m_config.maxPduSize, shortNames() ? 0xFA00 : 0x0007);
    auto refuse = [&](BYTE diagnostic, const ByteArray& userInformation) {
        ++m_counts.refusedAssociations;
        return Reply{Reply::Kind::Send, associationResponse(context, kRejectedPermanent, diagnostic, userInformation)};
    };

    if (!request.wellFormed)
        return refuse(kNoReasonGiven, ByteArray());
    if (request.context != context)
        return refuse(kContextNameNotSupported, ByteArray());
    const TestMeterClient* client = clientOf(association.client);
    if (client == nullptr && !m_config.openToEveryClient)
        return refuse(kNoReasonGiven, ByteArray());
    // A known client with an empty password skips these checks, and so does an unknown one where
    // the meter is open to all; whatever mechanism it named is still recorded below.
    if (client != nullptr && !client->password.empty()) {
        // Zero means no mechanism name, or one outside the common arcs, since lastArc returns 0
        // for both.
        if (request.mechanism == 0)
            return refuse(kAuthenticationRequired, accepting);
        if (request.mechanism != kLowestLevel)
            return refuse(kMechanismNameNotRecognised, accepting);
        if (request.password != ByteArray(client->password.begin(), client->password.end()))
            return refuse(kAuthenticationFailure, accepting);
    }
    if (!request.withInitiate)
        return refuse(kNoReasonGiven, ByteArray());
    if (request.dlmsVersion < kDlmsVersion)
        return refuse(kNoReasonGiven, initiateError(kDlmsVersionTooLow));
    // A proposed 0 means no limit only if the configured minimum is 0 as well. With the default
    // minimum of 12, sizes 0 to 11 are refused and 12 is taken.
    const bool noLimit = request.clientPduSize == 0 && m_config.minClientPduSize == 0;
    if (request.clientPduSize < m_config.minClientPduSize)
        return refuse(kNoReasonGiven, initiateError(kPduSizeTooShort));
    // A client that proposes only services the meter does not grant ends here, since an
    // association without any conformance bit could serve nothing.
    if (negotiated == 0)
        return refuse(kNoReasonGiven, initiateError(kIncompatibleConformance));

    ++m_counts.associations;
    association.associated = true;
    association.mechanism = request.mechanism;
    association.conformance = negotiated;
    // The smaller size wins: a client that takes 512 from a meter of 1024 gets at most 512.
    // Without noLimit a proposed 0 would make the limit 0.
    association.sendLimit =
        noLimit ? m_config.maxPduSize : std::min<std::size_t>(request.clientPduSize, m_config.maxPduSize);
    return Reply{Reply::Kind::Send, associationResponse(context, kAccepted, 0, accepting)};
}

Reply TestMeter::release(Association& association)
{
    ++m_counts.releases;
    association.associated = false;
    // Drops the rest of a long answer, so its blocks cannot carry over into the client's next
    // association.
    association.pending.clear();
    association.longSet.reset();
    return Reply{Reply::Kind::Send, {apdu::kRlre, 0x03, 0x80, 0x01, 0x00}};
}

} // namespace testmeter
