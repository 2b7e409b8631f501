/*
 * Prepares the one request that may go out on an idle connection and recognises its answer.
 * ofAssociation tests what the association allows and encodes a GET or a READ once, with the LLC
 * header in front where the layer writes one. After that the object holds octets and flags only,
 * so isAnswer compares raw octets without asking the layer, whose state may have moved on.
 */
#include "dlms/client/DLMS_IdleLineCheck.h"

#include "dlms/client/DLMS_Interface.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/DLMS_GetRequest.h"
#include "dlms/types/DLMS_GetResponse.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_ReadRequest.h"

namespace {

constexpr BYTE kCurrentAssociation[6] = {0, 0, 40, 0, 0, 255};
constexpr std::int8_t kLogicalNameAttribute = 1;
constexpr std::size_t kLlcHeader = 3;

ByteArray encoded(DLMS_Interface& layer, DLMS_Object& request)
{
    AXDR_Message message;
    layer.addLLCHeader(message);
    DLMS_PDU pdu(&request);
    pdu.appendAXDRMessage(message);
    // Gives the request back to the caller, who still owns it.
    pdu.releaseValue();
    return message.getBuffer();
}

} // namespace

DLMS_IdleLineCheck::DLMS_IdleLineCheck(ByteArray request, std::size_t header, bool logicalNames, CString text)
    : m_request(std::move(request)), m_header(header), m_logicalNames(logicalNames), m_text(std::move(text))
{
}

std::shared_ptr<const IdleLineCheck> DLMS_IdleLineCheck::ofAssociation(DLMS_Interface& layer, WORD vaaName,
                                                                       bool ciphered, CString& why)
{
    const DLMS_Conformance* granted = layer.getNegotiatedConformance();
    const bool logicalNames = layer.isLogicalNameReferencing();
    // The conformance is tested together with the state because the service test further down
    // reads it.
    if (!layer.isInitiated() || !granted) {
        why = "no association";
        return nullptr;
    }
    if (!layer.isCosemAssociation()) {
        why = "no COSEM association";
        return nullptr;
    }
    if (ciphered) {
        why = "the association is ciphered";
        return nullptr;
    }
    const WORD service = logicalNames ? DLMS_Interface::kConformanceGet : DLMS_Interface::kConformanceRead;
    if (!granted->isBitSet(service)) {
        why = logicalNames ? "the association grants no GET" : "the association grants no READ";
        return nullptr;
    }
    const std::size_t header = layer.usesLLC() ? kLlcHeader : 0;
    if (logicalNames) {
        DLMS_GetRequest get(DLMS_GetRequest::kNormal);
        DLMS_NormalGetRequest* normal = get.asNormal();
        normal->setInvokeIdAndPriority(kInvokeId, 0);
        normal->getInvokeIdAndPriority()->setConfirmed(true);
        normal->setAttributeDescriptor(kAssociationLnClass,
                                       ByteArray(std::begin(kCurrentAssociation), std::end(kCurrentAssociation)),
                                       kLogicalNameAttribute);
        return std::shared_ptr<const IdleLineCheck>(new DLMS_IdleLineCheck(
            encoded(layer, get), header, true, "GET of the current association's logical name (0.0.40.0.0.255)"));
    }
    const WORD name = vaaName != 0 ? vaaName : kCurrentAssociationName;
    DLMS_ReadRequest read;
    // The name travels as a signed 16-bit value with the same bits: 0xFA00 becomes -1536.
    read.appendVariableAccess(static_cast<std::int16_t>(name));
    CString text;
    text.Format("READ of the current association's logical name (0x%04X)", static_cast<unsigned>(name));
    return std::shared_ptr<const IdleLineCheck>(new DLMS_IdleLineCheck(encoded(layer, read), header, false, text));
}

bool DLMS_IdleLineCheck::isAnswer(const ByteArray& octets) const
{
    // With a header of 3, an answer of 3 octets carries no APDU and is refused; the test also
    // makes sure that the first APDU octet read below exists.
    if (octets.size() <= m_header)
        return false;
    const BYTE* apdu = octets.data() + m_header;
    const std::size_t size = octets.size() - m_header;
    // A refusal is the meter's answer too: it is there.
    if (apdu[0] == DLMS_ApduTag::kExceptionResponse || apdu[0] == DLMS_ApduTag::kConfirmedServiceError)
        return true;
    if (!m_logicalNames)
        return apdu[0] == DLMS_ApduTag::kReadResponse;
    // The low four bits of the third octet are the invoke id. 0x4F gives 15 and matches, while
    // 0x41 gives 1 and is the answer to some other request.
    return size >= 3 && apdu[0] == DLMS_ApduTag::kGetResponse && apdu[1] == DLMS_GetResponse::kNormal &&
           (apdu[2] & 0x0F) == kInvokeId;
}
