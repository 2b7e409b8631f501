#include "dlms/client/Authentication_Handler.h"

#include <cstdint>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/Tracer.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_ComInterfaceHandler.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/types/ACSE_ApplicationAssociation.h"
#include "dlms/types/ACSE_AssociationComponents.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Conformance.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_InitiateRequest.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_ServiceError.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "dlms/types/DLMS_WriteResponse.h"

namespace {

CString withoutBraces(CString text)
{
    text.Remove('{');
    text.Remove('}');
    return text;
}

bool isAuthenticationRequired(int diagnostic)
{
    return diagnostic == 14 || diagnostic == 20;
}

BYTE hlsAccessError(BYTE accessError)
{
    switch (accessError) {
    case 1: return 11;
    case 2: return 12;
    case 3: return 27;
    case 4: return 14;
    case 9: return 15;
    case 11: return 16;
    case 12: return 17;
    case 13: return 18;
    default: return 28;
    }
}

// The logical-name association of Schlumberger meters.
void useSchlumbergerConformance(DLMS_PDU* initiatePDU)
{
    DLMS_InitiateRequest* request = initiatePDU ? initiatePDU->asInitiateRequest() : nullptr;
    DLMS_Conformance* conformance = request ? request->getProposedConformance() : nullptr;
    if (!conformance)
        return;
    for (WORD bit : {3, 4, 14, 18})
        conformance->clearBit(bit);
    for (WORD bit : {11, 12, 19, 20, 21, 23})
        conformance->setBit(bit);
}

// The words of the AARE's fields.
constexpr UINT kResultTexts = 29800;       // accepted, rejected permanently, transiently
constexpr UINT kDiagnosticLine = 29803;    // "Diagnostic: %s."
constexpr UINT kInitiateErrorLine = 29804; // "xDLMS initiate error: %s."
constexpr UINT kUnknownValue = 29805;      // "unknown (%d)"
constexpr UINT kUserDiagnostics = 29810;   // acse-service-user 0 to 14
constexpr UINT kNoCommonAcseVersion = 29825;
constexpr UINT kInitiateErrors = 29830;    // 0 to 4
constexpr UINT kTryShortNames = 29806;
constexpr UINT kTryLogicalNames = 29807;

CString text(UINT id)
{
    CString loaded;
    ResourceMgmt::loadString(loaded, id);
    return loaded;
}

CString unknownValue(int value)
{
    CString words;
    words.Format(text(kUnknownValue).GetString(), value);
    return words;
}

// Empty for "null" (no diagnostic at all).
CString diagnosticWords(int source, int diagnostic)
{
    if (diagnostic == 0)
        return CString();
    if (source == ACSE_AssociateResultDiagnostic::kServiceProvider && diagnostic == 2)
        return text(kNoCommonAcseVersion);
    if (source == ACSE_AssociateResultDiagnostic::kServiceProvider && diagnostic == 1)
        return text(kUserDiagnostics + 1);
    if (source == ACSE_AssociateResultDiagnostic::kServiceProvider)
        return unknownValue(diagnostic);
    // Some meters number the authentication diagnostics from 17.
    if (diagnostic >= 17 && diagnostic <= 20)
        diagnostic -= 6;
    return diagnostic <= 14 ? text(kUserDiagnostics + static_cast<UINT>(diagnostic)) : unknownValue(diagnostic);
}

// The last arc of an application context name: 1 or 3 for logical names,
// 2 or 4 for short names, 3 and 4 with ciphering; -1 for any other.
int contextArc(const CString& contextName)
{
    CString name = withoutBraces(contextName);
    name.Trim();
    const int cut = name.ReverseFind(',');
    const CString arc = name.Mid(cut + 1).Trim();
    if (arc.GetLength() != 1 || arc[0] < '1' || arc[0] > '4')
        return -1;
    return arc[0] - '0';
}

// The referencing a context name stands for: 0 logical names, 1 short
// names, -1 neither.
int referencingOf(const CString& contextName)
{
    const int arc = contextArc(contextName);
    return arc < 0 ? -1 : (arc == 1 || arc == 3 ? 0 : 1);
}

} // namespace

AssociationRefusal describeRefusal(const ACSE_ApplicationAssociationResponse& aare, bool shortNames)
{
    AssociationRefusal refusal;
    refusal.error = static_cast<BYTE>(aare.getAssociationError());
    if (refusal.error == 0)
        return refusal;
    const int result = aare.getResult();
    refusal.detail = result >= 0 && result <= 2 ? text(kResultTexts + static_cast<UINT>(result)) : unknownValue(result);
    const int initiateError = aare.getInitiateError();
    // The error's text names the diagnostic, unless the diagnostic has no
    // text of its own or gives no reason where the initiate error does.
    const bool named = (refusal.error >= 5 && refusal.error <= 9) ||
                       refusal.error == DLMS_Interface::ERR_NO_COMMON_ACSE_VERSION ||
                       (refusal.error == 4 && initiateError < 0);
    CString line;
    if (!named) {
        refusal.error = DLMS_Interface::ERR_ASSOCIATION_REFUSED;
        if (const CString words = diagnosticWords(aare.getDiagnosticSource(), aare.getDiagnostic()); !words.IsEmpty()) {
            line.Format(text(kDiagnosticLine).GetString(), words.GetString());
            refusal.detail += "\n" + line;
        }
    }
    if (initiateError >= 0) {
        const CString words =
            initiateError <= 4 ? text(kInitiateErrors + static_cast<UINT>(initiateError)) : unknownValue(initiateError);
        line.Format(text(kInitiateErrorLine).GetString(), words.GetString());
        refusal.detail += "\n" + line;
    }
    // A meter that does not take the client's context, or answers with the
    // other referencing's, most likely speaks the other one.
    const int answered = referencingOf(aare.getApplicationContextName());
    const bool contextRefused = aare.getDiagnosticSource() != ACSE_AssociateResultDiagnostic::kServiceProvider
                                && aare.getDiagnostic() == 2;
    if (contextRefused || (answered >= 0 && answered != (shortNames ? 1 : 0)))
        refusal.detail += "\n" + text(shortNames ? kTryLogicalNames : kTryShortNames);
    return refusal;
}

Authentication_Handler::Authentication_Handler(DLMS_Interface* dlmsLayer, DLMS_PDU* initiatePDU, Tracer* tracer)
    : m_initiatePDU(initiatePDU),
      m_settings(&dlmsLayer->getDLMSMgmt()),
      m_dlmsLayer(dlmsLayer),
      m_tracer(tracer),
      m_hlsShortName(m_settings->getHLSChallenge())
{
    ACSE_ApplicationAssociationResponse::setUseRequestTags(m_settings->isNuba());
}

Authentication_Handler::~Authentication_Handler()
{
    delete m_aare;
    delete m_initiateResponse;
}

DLMS_InitiateResponse* Authentication_Handler::takeInitiateResponse()
{
    DLMS_InitiateResponse* response = m_initiateResponse;
    m_initiateResponse = nullptr;
    return response;
}

CString Authentication_Handler::getErrorDetail() const
{
    return m_error.get() != 0 && m_error.get() == m_refusalError ? m_refusalDetail : CString();
}

void Authentication_Handler::trace(DWORD level, const CString& text)
{
    m_dlmsLayer->traceLine(level, text);
}

DLMS_ComInterfaceHandler* Authentication_Handler::hdlc() const
{
    if (!m_settings->isWithHDLC())
        return nullptr;
    DLMS_ComInterfaceHandler* handler = m_dlmsLayer->getComInterfaceHandler();
    return handler && handler->hasHDLCLayer() ? handler : nullptr;
}

void Authentication_Handler::run()
{
    m_aare = sendAARQ();
    const int state = m_dlmsLayer->getProtocolState();
    if (state == DLMS_Interface::STATE_INITIATING || state == DLMS_Interface::STATE_INITIATED) {
        if (m_aare) {
            checkAARE();
            if (m_error.get() == 0)
                highLevelSecurityStep(m_aare->getDiagnostic());
            else if (m_error.get() != DLMS_Interface::ERR_LOWER_LAYER)
                m_dlmsLayer->close(false);
        } else {
            // An answer that came and was decoded tells its own reason.
            m_error.set(m_answerError != 0 ? m_answerError : static_cast<BYTE>(DLMS_Interface::ERR_NO_ACSE_RESPONSE));
        }
    } else {
        trace(1, "dlms Initiate failed");
    }
    const int arc = m_aare ? contextArc(m_aare->getApplicationContextName()) : -1;
    m_cipheredContext = arc == 3 || arc == 4;
    delete m_aare;
    m_aare = nullptr;
}

ACSE_ApplicationAssociationResponse* Authentication_Handler::sendAARQ()
{
    trace(1, "Init ACSE-Layer");
    int attempts = 2;
    int edition = m_settings->getACSEEdition();
    DLMS_ComInterfaceHandler* hdlcLayer = hdlc();
    bool secondEdition = hdlcLayer ? hdlcLayer->isHDLCSecondEdition() : true;
    if (edition == 0)
        edition = secondEdition ? 3 : 2;
    else if (edition >= 1 && edition <= 3)
        attempts = 1;

    // Error 8 of an answer dropped for a repeated request stands only until
    // the repetition is answered.
    bool provisionalFailure = false;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (m_aare)
            return m_aare;

        if (edition == 1 && secondEdition) {
            useSchlumbergerConformance(m_initiatePDU);
            m_settings->setSLB(true);
            m_settings->setShortNameAddressing(false);
            m_settings->setReloadOptionsBeforeOpening(false);
            if (hdlcLayer)
                hdlcLayer->selectHDLCSchlumbergerVariant();
            edition = 3;
            trace(0, "S-> COSEM AARQ (LogicalName Addressing, with ACSE Requirements)");
            m_cosemAssociation = true;
        } else if (edition == 1) {
            trace(0, "S-> NUBA AARQ (without ACSE Requirements)");
            m_cosemAssociation = false;
        } else if (edition == 2) {
            trace(0, "S-> COSEM AARQ (without ACSE Requirements)");
            m_cosemAssociation = true;
        } else if (edition == 3) {
            trace(0, "S-> COSEM AARQ (with ACSE Requirements)");
            m_cosemAssociation = true;
        }

        AXDR_Message userInformation;
        if (m_initiatePDU)
            m_initiatePDU->appendAXDRMessage(userInformation);

        if (attempt > 0) {
            m_dlmsLayer->open();
            if (!m_dlmsLayer->hasError()) {
                m_dlmsLayer->setProtocolState(DLMS_Interface::STATE_INITIATING);
                hdlcLayer = hdlc();
                secondEdition = hdlcLayer ? hdlcLayer->isHDLCSecondEdition() : true;
            }
        }

        ACSE_ApplicationAssociationRequest aarq(userInformation.getBuffer(), *m_settings, edition);
        // Every octet of the secret, a zero octet among them.
        ByteArray secret;
        if (m_settings->getLevel() == 1) {
            const CString password = m_settings->getPassword();
            secret.assign(password.str().begin(), password.str().end());
        }
        m_dlmsLayer->setTraceSecret(secret);

        DLMS_Response* answer = nullptr;
        if (m_settings->isSLB()) {
            ByteArray raw;
            m_dlmsLayer->sendReceive(aarq, &raw);
            if (!raw.empty() && !m_dlmsLayer->hasError()) {
                trace(0, CString("R<- ") + byteArrayToHexString(raw));
                AXDR_Message message(raw);
                AXDR_MessageReader reader(message);
                m_dlmsLayer->checkLLCHeader(reader, true);
                reader.readByte();
                auto* aare = new ACSE_ApplicationAssociationResponse;
                aare->load(reader);
                m_aare = aare;
            }
        } else {
            answer = m_dlmsLayer->sendReceive(aarq, nullptr);
            if (auto* aare = dynamic_cast<ACSE_ApplicationAssociationResponse*>(answer)) {
                m_aare = aare;
                answer = nullptr;
            }
        }
        m_dlmsLayer->clearTraceSecret();

        if (m_aare) {
            if (provisionalFailure) {
                m_error.reset();
                provisionalFailure = false;
            }
            const BYTE verdict = m_aare->getAssociationError();
            if (verdict == 0) {
                trace(0, "Received AARE: Ok");
                break;
            }
            const AssociationRefusal refusal = describeRefusal(*m_aare, aarq.isShortNameReferencing());
            m_refusalError = refusal.error;
            m_refusalDetail = refusal.detail;
            CString line = refusal.detail;
            line.Replace("\n", " ");
            trace(1, "AARE refused: " + line);
            if (verdict == 5) {
                trace(0, "Received AARE: Error");
                delete m_aare;
                m_aare = nullptr;
                edition = 1;
                m_answerError = refusal.error;
            } else if (verdict == 8) {
                trace(0, "Received AARE: Error");
                if (withoutBraces(m_aare->getApplicationContextName()) ==
                    withoutBraces(m_settings->getApplNameBreva())) {
                    delete m_aare;
                    m_aare = nullptr;
                    edition = secondEdition ? 2 : 3;
                    m_error.set(8);
                    provisionalFailure = true;
                } else {
                    m_error.set(8);
                    return m_aare;
                }
            } else {
                return m_aare;
            }
        } else {
            if (dynamic_cast<DLMS_ConfirmedServiceError*>(answer)) {
                trace(0, "Received ConfirmedServiceError (invalid response)");
                edition = 2;
                m_answerError = DLMS_Interface::ERR_UNEXPECTED_ANSWER;
            } else if (answer && m_dlmsLayer->hasError()) {
                m_answerError = static_cast<BYTE>(m_dlmsLayer->getErrorCode());
            } else if (answer) {
                m_answerError = DLMS_Interface::ERR_UNEXPECTED_ANSWER;
            }
            delete answer;
        }

        if (!m_dlmsLayer->hasError() && hdlcLayer && !hdlcLayer->isHDLCSecondEdition())
            hdlcLayer->selectHDLCFirstEdition();
    }
    return m_aare;
}

void Authentication_Handler::checkAARE()
{
    trace(0, "check ACSE-Response Values");
    const int diagnostic = m_aare->getDiagnostic();
    if (m_settings->getLevel() == 2) {
        if (!isAuthenticationRequired(diagnostic)) {
            CString line;
            line.Format("ACSE-Response Values: ResultSourceDiagnostic = %d", diagnostic);
            trace(0, line);
            m_error.set(m_aare->getAssociationError());
        }
    } else {
        m_error.set(m_aare->getAssociationError());
    }
    // The refusal is told by the error that names it.
    if (m_error.get() != 0 && m_error.get() == m_aare->getAssociationError()) {
        m_error.reset();
        m_error.set(m_refusalError);
    }
    if (m_error.get() != 0) {
        trace(1, "ACSE-Response AuthenticationError found");
        return;
    }

    const ByteArray& userInformation = m_aare->getUserInformation();
    if (userInformation.empty()) {
        m_error.set(17);
        return;
    }
    AXDR_Message message(userInformation);
    AXDR_MessageReader reader(message);
    DLMS_PDU pdu(reader);
    if (pdu.getStatus() != DLMS_RESULT_NO_ERROR || !pdu.asInitiateResponse()) {
        m_error.set(17);
        return;
    }
    delete m_initiateResponse;
    m_initiateResponse = static_cast<DLMS_InitiateResponse*>(pdu.releaseValue());
    const DLMS_Unsigned8* version = m_initiateResponse->getNegotiatedDlmsVersionNumber();
    const int number = version ? version->getValue() : 0;
    if (number != 5 && number != 6)
        m_error.set(DLMS_Interface::ERR_VERSION);
}

void Authentication_Handler::highLevelSecurityStep(int diagnostic)
{
    if (!isAuthenticationRequired(diagnostic)) {
        m_dlmsLayer->setProtocolState(DLMS_Interface::STATE_INITIATED);
        return;
    }
    trace(1, "Execute HLS-challange-Service");
    m_challenge = m_aare->getAuthenticationValue();
    const CString response = DLMS_Password::computeResponse(m_settings->getPassword(), m_challenge);
    ByteArray octets;
    appendTextToByteArray(response.GetString(), octets);

    DLMS_OctetString value;
    value.getBytes() = octets;
    DLMS_WriteRequest request;
    request.appendVariableAccess(static_cast<std::int16_t>(m_hlsShortName));
    DLMS_Data* data = createOctetStringData(value);
    if (!request.addData(data))
        delete data;

    m_dlmsLayer->setTraceSecret(octets);
    DLMS_Response* answer = nullptr;
    {
        // A name tells the line nothing: the reply goes as a secret itself.
        const NetworkTraceMask::SecretInFlight reply(true, false);
        answer = m_dlmsLayer->sendReceive(request, nullptr);
    }
    m_dlmsLayer->clearTraceSecret();
    checkHighLevelSecurityReply(answer);
    if (m_error.get() != 0 && m_error.get() != DLMS_Interface::ERR_LOWER_LAYER)
        m_dlmsLayer->close(false);
    delete answer;
}

void Authentication_Handler::checkHighLevelSecurityReply(DLMS_Response* answer)
{
    trace(0, "check HLS-Challange Response Values");
    if (auto* write = dynamic_cast<DLMS_WriteResponse*>(answer); write && write->getElementCount() == 1) {
        DLMS_WriteResponseElement* element = write->getElement(0);
        if (element && element->asSuccess()) {
            trace(0, "HLS-Challange succeeded");
            return;
        }
        if (element && element->asAccessError()) {
            const BYTE code = write->getAccessErrorCode(0);
            CString line;
            line.Format("HLS-Challange failed: AccessError = %u", static_cast<unsigned>(code));
            trace(0, line);
            m_error.set(hlsAccessError(code));
        }
    }
    m_error.set(DLMS_Interface::ERR_HLS_PROTOCOL);
}

CString DLMS_Password::computeResponse(const CString& password, const CString& challenge)
{
    if (password.GetLength() != 7 || challenge.GetLength() <= 6)
        return CString();
    auto digit = [](char c) {
        const int v = static_cast<unsigned char>(c);
        return v <= '9' ? v - '0' : v - 'A' + 10;
    };
    const char mode = challenge[challenge.GetLength() - 1];
    CString result;
    for (int i = 0; i < 7; ++i) {
        const int p = digit(password[i]);
        const int c = digit(challenge[i]);
        const bool evenDigit = i % 2 == 0;
        int value;
        if (i == 6) {
            value = mode == '1' ? (p | c) : mode == '2' ? (p ^ c) : p + c;
        } else {
            switch (mode) {
            case '1': value = p | c; break;
            case '2': value = p ^ c; break;
            case '3': value = evenDigit ? p + c : (p | c); break;
            case '4': value = evenDigit ? p + c : (p ^ c); break;
            default: value = p + c; break;
            }
        }
        value &= 0x0F;
        result += static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10);
    }
    result += mode;
    return result;
}
