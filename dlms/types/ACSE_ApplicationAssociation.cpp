/*
 * Encodes, decodes and traces the two ACSE PDUs that open a DLMS association, the request (AARQ)
 * and the response (AARE). Both classes keep plain members beside a sequence of elements laid out
 * by a shared static description. Encoding rebuilds the sequence from the members and writes it
 * behind its length; decoding fills a fresh sequence through loadContent and copies what it finds
 * back into the members. Tracing shows the sequence as it last stood, so it belongs after an
 * encode or a load. A static flag picks the response's tags for mechanism name and authentication
 * value.
 */
#include "dlms/types/ACSE_ApplicationAssociation.h"

#include "base/DefaultSecrets.h"
#include "base/StringList.h"
#include "dlms/types/ACSE_AssociationComponents.h"
#include "dlms/types/DLMS_AssociationSettings.h"
#include "dlms/types/DLMS_BitString.h"
#include "dlms/types/DLMS_InitiateRequest.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Enumerated.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_ServiceError.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
// The last arc is a placeholder for mechanisms 1 to 6: buildSequence overwrites it, so mechanism 5
// goes out as {2,16,756,5,8,2,5}.
constexpr const char* kDefaultMechanismName = "{2,16,756,5,8,2,1}";
// The request overwrites the last arc with 1 or 2 by its kind of referencing, but the response
// sends this text as it stands.
constexpr const char* kDefaultApplicationContextName = "{2,16,756,5,8,1,2}";

// Component positions of the request's sequence.
enum : WORD {
    // These are indexes into the sequence, not tags: they must follow the order of the add calls
    // in requestDescription. The user information, for example, is at index 5 but has tag 30.
    kRqProtocolVersion,
    kRqApplicationContextName,
    kRqSenderRequirements,
    kRqMechanismName,
    kRqAuthenticationValue,
    kRqUserInformation
};
// ... and of the response's.
enum : WORD {
    // Same rule against responseDescription. The positions stay the same whichever tags
    // s_useRequestTags selects.
    kReProtocolVersion,
    kReApplicationContextName,
    kReResult,
    kReDiagnostic,
    kReResponderRequirements,
    kReMechanismName,
    kReAuthenticationValue,
    kReUserInformation
};

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_request;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_response;
// Shared by all responses. It is read while the response description is being built, so a change
// needs that description released; setUseRequestTags does both.
bool s_useRequestTags = false;

DLMS_TypeDescription* ber(DLMS_ObjectFactory factory, const char* name, bool universalTag = false)
{
    return new DLMS_TypeDescription(factory, name, DLMS_ENCODING_BER, universalTag);
}

// Adds one BER element at the next position. Being explicit or constructed also decides the tag
// octet by which loadContent recognises the element, see tagOctetOf.
void add(DLMS_SequenceDescription* d, BYTE tag, DLMS_TypeDescription* type, bool isExplicit, bool withLength,
         bool constructed)
{
    d->addElement(true, tag, type, DLMS_ENCODING_BER, isExplicit, withLength, constructed);
}

const DLMS_SequenceDescription* requestDescription()
{
    return s_request.get([](DLMS_SequenceDescription* d) {
        d->setName("AARQ");
        // With tagOctetOf the six elements are recognised by the octets 80, A1, 8A, 8B, AC and BE.
        // Their order here is also the order in which loadContent accepts them.
        add(d, 0, ber(DLMS_BitString::create, "protocol-version"), false, false, false);
        add(d, 1, ber(ACSE_ObjectIdentifier::create, "application-context-name", true), true, true, false);
        add(d, 10, ber(DLMS_BitString::create, "sender-ACSE-Requirements"), false, false, false);
        add(d, 11, ber(ACSE_ObjectIdentifier::create, "mechanism-name"), false, false, false);
        add(d, 12, ber(ACSE_AuthenticationValue::create, "authentication-value"), true, false, false);
        add(d, 30, ber(DLMS_OctetString::create, "user-information (InitiateRequest)"), false, true, true);
    });
}

const DLMS_SequenceDescription* responseDescription()
{
    return s_response.get([](DLMS_SequenceDescription* d) {
        d->setName("AARE");
        add(d, 0, ber(DLMS_BitString::create, "protocol-version"), false, false, false);
        add(d, 1, ber(ACSE_ObjectIdentifier::create, "application-context-name", true), true, true, false);
        add(d, 2, ber(ACSE_Result::create, "result", true), true, true, false);
        add(d, 3, ber(ACSE_AssociateResultDiagnostic::create, "result-source-diagnostic"), true, false, false);
        add(d, 8, ber(DLMS_BitString::create, "responder-ACSE-requirements"), false, false, false);
        // By default the name is recognised by 89 and the value below by AA; with the request's
        // tags they are 8B and AC. A response that uses the other pair has both skipped as unknown
        // elements, and its mechanism then reads as 0.
        add(d, s_useRequestTags ? 11 : 9, ber(ACSE_ObjectIdentifier::create, "mechanism-name"), false, false,
            false);
        add(d, s_useRequestTags ? 12 : 10, ber(ACSE_AuthenticationValue::create, "authentication-value"), true,
            false, false);
        add(d, 30, ber(DLMS_OctetString::create, "user-information (InitiateResponse)"), false, true, true);
    });
}

// Null when the position holds no value or one of another type, so callers test the result before
// they use it.
template <class T>
T* componentAs(const DLMS_Sequence& sequence, WORD index)
{
    return dynamic_cast<T*>(sequence.getElementValue(index));
}

// The sequence is const here but its elements are not: this is how the build functions choose
// which of the described elements are in the PDU.
void markPresent(const DLMS_Sequence& sequence, WORD index)
{
    if (DLMS_SequenceElement* element = sequence.getElement(index))
        element->setPresent(true);
}

bool isPresent(const DLMS_Sequence& sequence, WORD index)
{
    const DLMS_SequenceElement* element = sequence.getElement(index);
    return element && element->isPresent();
}

// One set bit: the ACSE requirements "authentication".
void setSingleBit(const DLMS_Sequence& sequence, WORD index)
{
    if (auto* bits = componentAs<DLMS_BitString>(sequence, index)) {
        bits->setBitCount(1);
        bits->setBit(0);
        markPresent(sequence, index);
    }
}

// Empty bytes still mark the element present, so a PDU without user information carries the
// element with nothing in it.
void setOctets(const DLMS_Sequence& sequence, WORD index, const ByteArray& bytes)
{
    if (auto* octets = componentAs<DLMS_OctetString>(sequence, index)) {
        octets->setBytes(bytes);
        markPresent(sequence, index);
    }
}

// Replaces the element's authentication value (null: none at all, which the
// element writes as an empty content).
void setAuthentication(const DLMS_Sequence& sequence, WORD index, ACSE_AuthenticationValue* value)
{
    // The function owns the value from here on, which is why it has to delete it when there is no
    // element to take it.
    DLMS_SequenceElement* element = sequence.getElement(index);
    if (!element) {
        delete value;
        return;
    }
    // The old value is taken out of the element before it is deleted, so the element does not hold
    // a deleted object in between.
    DLMS_Object* previous = element->takeValue();
    if (value) {
        // A value made with new has not come from the description as the other components have, so
        // it gets the encoding and the type of its element by hand.
        value->setEncoding(DLMS_ENCODING_BER);
        value->setTypeDescription(element->getDescription()->getType());
    }
    delete previous;
    element->setValue(value);
    // Present even for a null value: the element itself still belongs in the PDU.
    element->setPresent(true);
}

// Returns the identifier so that the caller can go on to change its last arc, or null when the
// position holds no identifier.
ACSE_ObjectIdentifier* setIdentifier(const DLMS_Sequence& sequence, WORD index, const CString& text, int kind)
{
    auto* identifier = componentAs<ACSE_ObjectIdentifier>(sequence, index);
    if (identifier) {
        identifier->setText(text);
        identifier->setKind(kind);
        markPresent(sequence, index);
    }
    return identifier;
}

// Has to follow setIdentifier, since it replaces an arc of the text set there. Null and an
// identifier without arcs are left alone, so the result of setIdentifier can be passed straight
// in.
void setLastArc(ACSE_ObjectIdentifier* identifier, DWORD value)
{
    if (identifier && identifier->getArcCount() > 0)
        identifier->setArc(identifier->getArcCount() - 1, value);
}

// Context-specific tag octet: A0 for explicit or constructed elements, 80 for the rest, plus the
// tag. Tag 1 explicit gives A1, tag 10 primitive 8A, tag 30 constructed BE. Tags must stay below
// 31, as BER uses more than one octet from there on.
BYTE tagOctetOf(const DLMS_SequenceElementDescription* element)
{
    const BYTE base = (element->isExplicit() || element->isConstructed()) ? 0xA0 : 0x80;
    return static_cast<BYTE>(base + element->getTag());
}

// The content length (short or long form), then the elements in order. An
// element the description does not know (an AP title or AE qualifier of the
// peer) is skipped by its length, so that the elements after it are still
// read. Content that the octets left cannot hold is a wrong encoding.
DLMS_ResultCode loadContent(DLMS_Sequence& sequence, AXDR_MessageReader& reader)
{
    const DWORD length = reader.readBoundedLength();
    if (reader.failed())
        return reader.getResultCode();
    // The end of the content is fixed before any element is read; whatever follows it in the
    // message belongs to someone else.
    const std::size_t end = reader.getPosition() + length;
    const int count = sequence.getElementCount();
    int next = 0;
    while (reader.getPosition() < end) {
        // Only peeked, because the element's own load starts at its tag. The branch for unknown
        // elements must therefore consume the octet itself.
        const int octet = reader.peekByte();
        int match = -1;
        // The search starts behind the last match, so elements are taken in the order of the
        // description. After A1 has matched index 1, a second A1 finds nothing from index 2 on and
        // is skipped like an unknown element.
        for (int i = next; i < count && match < 0; ++i)
            if (tagOctetOf(sequence.getElement(static_cast<WORD>(i))->getDescription()) == octet)
                match = i;
        if (match < 0) {
            reader.readByte();
            const DWORD skip = reader.readLength();
            ByteArray dropped;
            // Reading the length may already have passed the end, and the plain unsigned
            // subtraction would then wrap to a huge number. With end 50 and position 51 the room
            // left counts as 0, so a skip of 1 fails.
            if (reader.failed() || skip > end - std::min(end, reader.getPosition()) ||
                !reader.readBytes(skip, dropped)) {
                reader.fail();
                return reader.getResultCode();
            }
            continue;
        }
        const DLMS_ResultCode result = sequence.getElement(static_cast<WORD>(match))->load(reader);
        if (result != DLMS_RESULT_NO_ERROR)
            return result;
        if (reader.failed())
            return reader.getResultCode();
        // Elements passed over on the way to the match keep their state of not present, which is
        // what isPresent reports to load later.
        next = match + 1;
    }
    // The last element can run past the stated length when its own length is larger than the
    // content around it. The loop ends in that case too, so it has to be told apart from a clean
    // end.
    if (reader.getPosition() > end) {
        reader.fail();
        return reader.getResultCode();
    }
    return DLMS_RESULT_NO_ERROR;
}

// What the mechanism name and authentication value brought (both PDUs).
void copyMechanism(const DLMS_Sequence& sequence, WORD mechanismIndex, WORD authenticationIndex,
                   bool onlyPresentAuthentication, int& mechanism, CString& mechanismName,
                   CString& authenticationValue)
{
    auto* identifier = componentAs<ACSE_ObjectIdentifier>(sequence, mechanismIndex);
    // No mechanism name means no authentication: the mechanism becomes 0 and the value is emptied,
    // even if an authentication value did arrive. The mechanism name keeps its earlier text.
    if (!isPresent(sequence, mechanismIndex) || !identifier) {
        mechanism = 0;
        authenticationValue.Empty();
        return;
    }
    identifier->setKind(ACSE_ObjectIdentifier::kMechanismName);
    mechanismName = identifier->getText();
    // The last arc is the mechanism number, so {2,16,756,5,8,2,1} gives 1. Arc 0 stands for
    // mechanism 6, the reverse of what the request writes. An identifier of fewer than five arcs
    // leaves the number as it was.
    if (identifier->getArcCount() >= 5) {
        const DWORD last = identifier->getArc(identifier->getArcCount() - 1);
        mechanism = last == 0 ? 6 : static_cast<int>(last);
    }
    // The response passes true and so keeps its earlier value when the element is absent; the
    // request passes false and takes the text of whatever the element holds.
    if (onlyPresentAuthentication && !isPresent(sequence, authenticationIndex))
        return;
    auto* authentication = componentAs<ACSE_AuthenticationValue>(sequence, authenticationIndex);
    authenticationValue = authentication ? authentication->getText() : CString();
}

// The user information is itself an encoded DLMS PDU, so it is decoded again here to be shown in
// clear. If it is empty or does not decode, the trace simply goes without this part.
CString userInformationTrace(const ByteArray& userInformation, bool withPositions, int position)
{
    if (userInformation.empty())
        return CString();
    AXDR_Message message(userInformation);
    AXDR_MessageReader reader(message);
    DLMS_PDU pdu(reader);
    if (pdu.hasError())
        return CString();
    return pdu.getTraceText(CString(), 6, CString(), withPositions, position);
}

CString pduTrace(DLMS_Object& pdu, DLMS_Sequence& sequence, const ByteArray& userInformation, const CString& prefix,
                 BYTE level, const CString& name, bool withPositions, int position)
{
    // The sequence traced is the one last built or decoded; getSize would
    // rebuild it from the members.
    const int lengthForm = AXDR_Message::lengthFormSize(static_cast<DWORD>(sequence.getSize()));
    // Size of the PDU without its tag octet. Positions count hex digits, two to an octet: with 40
    // octets of content and a length of one octet, size is 41, the value starts at position + 2
    // and spans 80 digits.
    const int size = sequence.getSize() + lengthForm;
    const int valueAt = position + 2 * lengthForm;
    CString positions;
    if (withPositions) {
        pdu.setPositions(-1, position, valueAt);
        positions = pdu.getPositionText(2 * (size - lengthForm), -1);
    }
    // The base class is named on purpose: a virtual call would come back to the PDU's own
    // getTraceText, which calls this function, and never end.
    const CString line = pdu.DLMS_Object::getTraceText(positions, level, name, false, position);
    CString text = sequence.getTraceText(line, static_cast<BYTE>(level + 1), CString(), withPositions, valueAt);
    // The user information is the last element, so its octets are the last ones of the PDU. With
    // size 41 and 14 octets of user information it starts at position + 2 * 27.
    text += userInformationTrace(userInformation, withPositions,
                                 position + 2 * (size - static_cast<int>(userInformation.size())));
    return prefix + text;
}

// Numbers above 6 have no case in the request's buildSequence and fall back to 0, no
// authentication.
int mechanismBelow7(int mechanism)
{
    return mechanism > 6 ? 0 : mechanism;
}
} // namespace

DLMS_Object* createApplicationAssociationRequest()
{
    return new ACSE_ApplicationAssociationRequest;
}

DLMS_Object* createApplicationAssociationResponse()
{
    return new ACSE_ApplicationAssociationResponse;
}

// The identifier and authentication descriptions are used by the response as well, and are
// released by either of these two functions.
void releaseAssociationRequestDescriptions()
{
    releaseObjectIdentifierDescription();
    releaseAuthenticationValueDescription();
    s_request.release();
}

void releaseAssociationResponseDescriptions()
{
    releaseObjectIdentifierDescription();
    releaseDiagnosticDescription();
    releaseAuthenticationValueDescription();
    s_response.release();
}

// ---------------------------------------------------------------------------

ACSE_ApplicationAssociationRequest::ACSE_ApplicationAssociationRequest()
    : m_value(static_cast<DLMS_Sequence*>(requestDescription()->create())), m_mechanismName(kDefaultMechanismName),
      m_applicationContextName(kDefaultApplicationContextName), m_protocolVersion("1")
{
    setEncoding(DLMS_ENCODING_BER);
}

// The delegated constructor has already set the encoding, the sequence and the defaults. The
// arguments only go into the members; the sequence gets them at the next buildSequence.
ACSE_ApplicationAssociationRequest::ACSE_ApplicationAssociationRequest(const CString& authenticationValue,
                                                                       const ByteArray& userInformation,
                                                                       int mechanism,
                                                                       const CString& applicationContextName,
                                                                       const CString& mechanismName)
    : ACSE_ApplicationAssociationRequest()
{
    m_authenticationValue = authenticationValue;
    m_userInformation = userInformation;
    m_mechanism = mechanismBelow7(mechanism);
    m_applicationContextName = applicationContextName;
    m_mechanismName = mechanismName;
}

ACSE_ApplicationAssociationRequest::ACSE_ApplicationAssociationRequest(const ByteArray& userInformation,
                                                                       const DLMS_AssociationSettings& settings,
                                                                       int flavour)
    : ACSE_ApplicationAssociationRequest()
{
    m_userInformation = userInformation;
    m_authenticationValue = settings.getPassword();
    m_protocolVersion = settings.getSupportedProtocolVersion();
    // Flavours 0 and 3 send the protocol version and the ACSE requirements; with the others both
    // stay out, and mechanism 2 also uses another form of authentication value.
    m_withAcseRequirements = flavour == 0 || flavour == 3;
    const int level = settings.getLevel();
    // The settings give levels up to 5; anything higher associates without authentication.
    // Mechanism 6 can be had through the other constructor or a decoded request.
    m_mechanism = level > 5 ? 0 : level;
    if (flavour == 1) {
        m_mechanismName = settings.getMechNameNuba();
        m_applicationContextName = settings.getApplNameNuba();
        // Flavour 1 uses logical names whatever the settings say; the other flavours follow the
        // settings.
        m_shortNameReferencing = false;
    } else {
        m_mechanismName = settings.getMechNameBreva();
        m_applicationContextName = settings.getApplNameBreva();
        m_shortNameReferencing = settings.isShortNameAddressing();
    }
}

DLMS_Object* ACSE_ApplicationAssociationRequest::getComponent(WORD index) const
{
    return m_value ? m_value->getElementValue(index) : nullptr;
}

DLMS_SequenceElement* ACSE_ApplicationAssociationRequest::getElement(WORD index) const
{
    return m_value ? m_value->getElement(index) : nullptr;
}

// Starts from a new sequence each time, so nothing stays present from an earlier build or load.
// Changes made directly to elements got from getElement or getComponent are lost here; what should
// go out must be in the members. Pointers to the old components should not be kept across a call.
void ACSE_ApplicationAssociationRequest::buildSequence() const
{
    m_value.set(static_cast<DLMS_Sequence*>(requestDescription()->create()));
    const DLMS_Sequence& sequence = *m_value;

    // Sent only when the settings name a version: the field is optional and
    // some meters refuse it.
    const StringList items(m_protocolVersion, ", ;", true);
    // Both conditions count: without the ACSE requirements the version is left out even if the
    // settings name one.
    if (m_withAcseRequirements && items.getCount() > 0) {
        if (auto* bits = componentAs<DLMS_BitString>(sequence, kRqProtocolVersion)) {
            bits->setBitCount(static_cast<WORD>(items.getCount()));
            for (int i = 0; i < items.getCount(); ++i) {
                const std::int32_t n = stringToLong(items.getAt(i));
                // Versions count from 1 and bits from 0, so version "1" sets bit 0. Numbers
                // outside 1 to 255 set no bit.
                if (n >= 1 && n <= 255)
                    bits->setBit(static_cast<WORD>(n - 1));
            }
            markPresent(sequence, kRqProtocolVersion);
        }
    }

    ACSE_ObjectIdentifier* context = setIdentifier(sequence, kRqApplicationContextName, m_applicationContextName,
                                                   ACSE_ObjectIdentifier::kApplicationContextName);
    // The kind of referencing wins over the text: the default {2,16,756,5,8,1,2} goes out ending
    // in 1 for logical names and in 2 for short names.
    setLastArc(context, m_shortNameReferencing ? 2 : 1);

    // With mechanism 0 the requirements, the mechanism name and the authentication value are all
    // left out, and a stored password is not sent.
    if (m_mechanism != 0) {
        if (m_withAcseRequirements)
            setSingleBit(sequence, kRqSenderRequirements);
        ACSE_ObjectIdentifier* mechanismName = setIdentifier(sequence, kRqMechanismName, m_mechanismName,
                                                             ACSE_ObjectIdentifier::kMechanismName);
        ACSE_AuthenticationValue* authentication = nullptr;
        const CString none;
        switch (m_mechanism) {
        // The one mechanism that puts the stored authentication value itself into the request; the
        // cases below send an empty one.
        case 1:
            setLastArc(mechanismName, 1);
            authentication = new ACSE_AuthenticationValue(ACSE_AuthenticationValue::kCharString, m_authenticationValue);
            break;
        case 2:
            setLastArc(mechanismName, 2);
            authentication = m_withAcseRequirements
                                 ? new ACSE_AuthenticationValue(ACSE_AuthenticationValue::kCharString, none)
                                 : new ACSE_AuthenticationValue(2, none);
            break;
        case 3:
        case 4:
        case 5:
            setLastArc(mechanismName, static_cast<DWORD>(m_mechanism));
            authentication = new ACSE_AuthenticationValue(ACSE_AuthenticationValue::kCharString, none);
            break;
        // Mechanism 6 has arc 0 on the wire; copyMechanism turns it back into 6.
        case 6:
            setLastArc(mechanismName, 0);
            authentication = new ACSE_AuthenticationValue(2, none);
            break;
        // A decoded request can bring a number above 6, since load does not limit it. The name
        // then keeps its own last arc and the authentication element is written empty.
        default:
            break;
        }
        setAuthentication(sequence, kRqAuthenticationValue, authentication);
    }

    setOctets(sequence, kRqUserInformation, m_userInformation);
}

void ACSE_ApplicationAssociationRequest::appendAXDRMessage(AXDR_Message& message) const
{
    buildSequence();
    // The length stands before the content but is known only after encoding, so the content goes
    // into a message of its own first. The tag of the PDU is not written here, and load likewise
    // begins at the length.
    AXDR_Message content;
    m_value->appendAXDRMessage(content);
    message.appendLength(static_cast<DWORD>(content.getLength()));
    message.appendMessage(content);
}

// Counts the length octets and the content, the same octets that appendAXDRMessage adds. It
// rebuilds the sequence as well, with the effects described at buildSequence.
int ACSE_ApplicationAssociationRequest::getSize() const
{
    buildSequence();
    const int size = m_value->getSize();
    return size + AXDR_Message::lengthFormSize(static_cast<DWORD>(size));
}

DLMS_ResultCode ACSE_ApplicationAssociationRequest::load(AXDR_MessageReader& reader)
{
    // A fresh sequence, so that no element counts as present from before. If the content fails to
    // load, the members keep their values although the sequence is already replaced.
    m_value.set(static_cast<DLMS_Sequence*>(requestDescription()->create()));
    const DLMS_Sequence& sequence = *m_value;
    const DLMS_ResultCode result = loadContent(*m_value, reader);
    if (result != DLMS_RESULT_NO_ERROR)
        return result;

    // Presence can only switch the flag on; a request without a version leaves it as it was.
    if (isPresent(sequence, kRqProtocolVersion))
        m_withAcseRequirements = true;
    if (isPresent(sequence, kRqApplicationContextName)) {
        if (auto* context = componentAs<ACSE_ObjectIdentifier>(sequence, kRqApplicationContextName)) {
            context->setKind(ACSE_ObjectIdentifier::kApplicationContextName);
            m_applicationContextName = context->getText();
            // So that a decoded request encodes back as it arrived.
            if (context->getArcCount() > 0)
                m_shortNameReferencing = context->getArc(context->getArcCount() - 1) == 2;
        }
    }
    copyMechanism(sequence, kRqMechanismName, kRqAuthenticationValue, false, m_mechanism, m_mechanismName,
                  m_authenticationValue);
    // As with the context name, an absent element leaves the member at its earlier value, so a PDU
    // object that is loaded twice can keep data of the first load.
    if (isPresent(sequence, kRqUserInformation))
        if (auto* octets = componentAs<DLMS_OctetString>(sequence, kRqUserInformation))
            m_userInformation = octets->getBytes();
    return DLMS_RESULT_NO_ERROR;
}

// Does not rebuild: members changed since the last encode, getSize or load do not show in the
// elements, while the user information is traced from the member.
CString ACSE_ApplicationAssociationRequest::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                                         bool withPositions, int position)
{
    if (!m_value)
        m_value.set(static_cast<DLMS_Sequence*>(requestDescription()->create()));
    return pduTrace(*this, *m_value, m_userInformation, prefix, level, name, withPositions, position);
}

void ACSE_ApplicationAssociationRequest::setExampleValues()
{
    DLMS_PDU initiate(static_cast<BYTE>(1));
    if (DLMS_InitiateRequest* request = initiate.asInitiateRequest()) {
        if (DLMS_Conformance* conformance = request->getProposedConformance()) {
            conformance->setBit(14);
            conformance->setBit(3);
            conformance->setBit(4);
        }
    }
    // The initiate request is encoded on its own first, because the user information carries it as
    // finished octets.
    AXDR_Message message;
    initiate.appendAXDRMessage(message);
    m_userInformation = message.getBuffer();
    // Without a mechanism the password set below is kept in the member but not encoded.
    m_mechanism = 0;
    m_authenticationValue = defaultSecrets::meterPassword();
}

// ---------------------------------------------------------------------------

ACSE_ApplicationAssociationResponse::ACSE_ApplicationAssociationResponse()
    : m_value(static_cast<DLMS_Sequence*>(responseDescription()->create())), m_mechanismName(kDefaultMechanismName),
      m_applicationContextName(kDefaultApplicationContextName), m_protocolVersion("1")
{
    setEncoding(DLMS_ENCODING_BER);
}

ACSE_ApplicationAssociationResponse::ACSE_ApplicationAssociationResponse(
    const ByteArray& userInformation, int result, int diagnostic, int diagnosticSource, int mechanism,
    const CString& authenticationValue, const CString& applicationContextName, const CString& mechanismName)
    : ACSE_ApplicationAssociationResponse()
{
    m_userInformation = userInformation;
    m_result = static_cast<BYTE>(result);
    m_diagnostic = static_cast<BYTE>(diagnostic);
    m_diagnosticSource = static_cast<BYTE>(diagnosticSource);
    m_mechanism = mechanismBelow7(mechanism);
    m_authenticationValue = authenticationValue;
    m_applicationContextName = applicationContextName;
    m_mechanismName = mechanismName;
}

// Affects every response encoded or decoded afterwards, not one object. The cached description was
// built with the old tags and must go, together with the descriptions of its component types, or
// the new setting would have no effect.
void ACSE_ApplicationAssociationResponse::setUseRequestTags(bool use)
{
    if (use == s_useRequestTags)
        return;
    s_useRequestTags = use;
    releaseObjectIdentifierDescription();
    releaseDiagnosticDescription();
    releaseAuthenticationValueDescription();
    s_response.release();
}

bool ACSE_ApplicationAssociationResponse::getUseRequestTags()
{
    return s_useRequestTags;
}

DLMS_Object* ACSE_ApplicationAssociationResponse::getComponent(WORD index) const
{
    return m_value ? m_value->getElementValue(index) : nullptr;
}

DLMS_SequenceElement* ACSE_ApplicationAssociationResponse::getElement(WORD index) const
{
    return m_value ? m_value->getElement(index) : nullptr;
}

DLMS_SequenceElement* ACSE_ApplicationAssociationResponse::findElement(const CString& name) const
{
    return m_value ? m_value->findElement(name) : nullptr;
}

// Like the request's build, this discards the old sequence and takes everything from the members.
void ACSE_ApplicationAssociationResponse::buildSequence() const
{
    m_value.set(static_cast<DLMS_Sequence*>(responseDescription()->create()));
    const DLMS_Sequence& sequence = *m_value;

    // Unlike in the request, the last arc is not adjusted: the caller must supply the complete
    // context name that answers the request.
    setIdentifier(sequence, kReApplicationContextName, m_applicationContextName,
                  ACSE_ObjectIdentifier::kApplicationContextName);
    if (auto* result = componentAs<ACSE_Result>(sequence, kReResult)) {
        result->setValue(m_result);
        markPresent(sequence, kReResult);
    }
    if (auto* diagnostic = componentAs<ACSE_AssociateResultDiagnostic>(sequence, kReDiagnostic)) {
        // Only the two sources exist on the wire; anything else goes out as
        // the service user's.
        const int source = m_diagnosticSource == ACSE_AssociateResultDiagnostic::kServiceProvider
                               ? ACSE_AssociateResultDiagnostic::kServiceProvider
                               : ACSE_AssociateResultDiagnostic::kServiceUser;
        diagnostic->setValue(source, m_diagnostic);
        markPresent(sequence, kReDiagnostic);
    }
    // Requirements, mechanism name and authentication value are sent for mechanism 2 alone. Here
    // the value is the stored one, where the request sends an empty one.
    if (m_mechanism == 2) {
        if (m_responderAcseRequirements)
            setSingleBit(sequence, kReResponderRequirements);
        setLastArc(setIdentifier(sequence, kReMechanismName, m_mechanismName, ACSE_ObjectIdentifier::kMechanismName),
                   2);
        setAuthentication(sequence, kReAuthenticationValue,
                          new ACSE_AuthenticationValue(ACSE_AuthenticationValue::kCharString, m_authenticationValue));
    }
    setOctets(sequence, kReUserInformation, m_userInformation);
}

void ACSE_ApplicationAssociationResponse::appendAXDRMessage(AXDR_Message& message) const
{
    buildSequence();
    AXDR_Message content;
    m_value->appendAXDRMessage(content);
    message.appendLength(static_cast<DWORD>(content.getLength()));
    message.appendMessage(content);
}

int ACSE_ApplicationAssociationResponse::getSize() const
{
    buildSequence();
    const int size = m_value->getSize();
    return size + AXDR_Message::lengthFormSize(static_cast<DWORD>(size));
}

DLMS_ResultCode ACSE_ApplicationAssociationResponse::load(AXDR_MessageReader& reader)
{
    m_value.set(static_cast<DLMS_Sequence*>(responseDescription()->create()));
    const DLMS_Sequence& sequence = *m_value;
    const DLMS_ResultCode result = loadContent(*m_value, reader);
    if (result != DLMS_RESULT_NO_ERROR)
        return result;

    if (isPresent(sequence, kReApplicationContextName)) {
        if (auto* context = componentAs<ACSE_ObjectIdentifier>(sequence, kReApplicationContextName)) {
            context->setKind(ACSE_ObjectIdentifier::kApplicationContextName);
            m_applicationContextName = context->getText();
        }
    }
    if (isPresent(sequence, kReResult))
        if (auto* value = componentAs<ACSE_Result>(sequence, kReResult))
            m_result = static_cast<BYTE>(value->getValue());
    if (isPresent(sequence, kReDiagnostic)) {
        if (auto* diagnostic = componentAs<ACSE_AssociateResultDiagnostic>(sequence, kReDiagnostic)) {
            m_diagnostic = static_cast<BYTE>(diagnostic->getValue());
            m_diagnosticSource = static_cast<BYTE>(diagnostic->getSource());
        }
    }
    // Set both ways, unlike the flag of the request: a response without the element clears it.
    m_responderAcseRequirements = isPresent(sequence, kReResponderRequirements);
    copyMechanism(sequence, kReMechanismName, kReAuthenticationValue, true, m_mechanism, m_mechanismName,
                  m_authenticationValue);
    if (isPresent(sequence, kReUserInformation))
        if (auto* octets = componentAs<DLMS_OctetString>(sequence, kReUserInformation))
            m_userInformation = octets->getBytes();
    return DLMS_RESULT_NO_ERROR;
}

// Maps the diagnostic to the client's error code, by a separate list for each source. The result
// matters only when the list gives 0, so an accepted response with the user's diagnostic 14 still
// returns 9.
DLMS_ResultCode ACSE_ApplicationAssociationResponse::getAssociationError() const
{
    DLMS_ResultCode code;
    if (m_diagnosticSource == ACSE_AssociateResultDiagnostic::kServiceProvider) {
        // The provider's own list: null, no reason given, no common ACSE version.
        switch (m_diagnostic) {
        case 0: code = 0; break;
        case 1: code = 4; break;
        case 2: code = kNoCommonAcseVersion; break;
        default: code = 28; break;
        }
        // A refusal with diagnostic 0 would otherwise read as success; it becomes 28, the code for
        // any reason not in the list.
        if (m_result != ACSE_Result::kAccepted && code == 0)
            code = 28;
        return code;
    }
    // The service user's list. Codes 6 to 9 are each reached by two diagnostics six apart: 11 and
    // 17 give 6, 13 and 19 give 8.
    switch (m_diagnostic) {
    case 0: code = 0; break;
    case 1: code = 4; break;
    case 2: code = 5; break;
    case 11:
    case 17: code = 6; break;
    case 12:
    case 18: code = 7; break;
    case 13:
    case 19: code = 8; break;
    case 14:
    case 20: code = 9; break;
    default: code = 28; break;
    }
    // A rejection without a named reason still fails the association.
    if (m_result != ACSE_Result::kAccepted && code == 0)
        code = 28;
    return code;
}

// The error a server puts into the user information in place of an initiate response. Returns -1
// when there is none, so that 0 remains a real error value.
int ACSE_ApplicationAssociationResponse::getInitiateError() const
{
    constexpr BYTE kInitiateError = 1;
    constexpr BYTE kInitiateService = 6;
    if (m_userInformation.empty())
        return -1;
    const AXDR_Message message(m_userInformation);
    AXDR_MessageReader reader(message);
    DLMS_PDU pdu(reader);
    const DLMS_ConfirmedServiceError* error = pdu.asConfirmedServiceError();
    const DLMS_ServiceError* service = error ? error->getServiceError() : nullptr;
    // Every step down to the value may be missing or of another kind, and the tests run in that
    // order, so no null pointer is followed. The objects belong to the local PDU, hence the number
    // is returned and not a pointer.
    if (!error || error->getTag() != kInitiateError || !service || service->getTag() != kInitiateService ||
        !service->getValue())
        return -1;
    return service->getValue()->getValue();
}

CString ACSE_ApplicationAssociationResponse::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                                          bool withPositions, int position)
{
    if (!m_value)
        m_value.set(static_cast<DLMS_Sequence*>(responseDescription()->create()));
    return pduTrace(*this, *m_value, m_userInformation, prefix, level, name, withPositions, position);
}
