#pragma once
// The association request (AARQ, APDU tag 60) and response (AARE, 61). Their
// contents are BER; the xDLMS initiate request or response travels inside as
// the octets of the user information. Each keeps its settings as members and
// builds its sequence of BER elements from them just before encoding;
// decoding fills the sequence and copies what arrived back into the members.
#include "base/Conversion.h"
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_Sequence.h"

class DLMS_AssociationSettings;

class ACSE_ApplicationAssociationRequest : public DLMS_Request {
public:
    // Mechanisms: 0 none, 1 low-level security, 2 high-level security, 3 MD5,
    // 4 SHA-1, 5 GMAC, 6 the lowest level named explicitly (id 0 on the wire).
    ACSE_ApplicationAssociationRequest();
    // A mechanism above 6 becomes 0.
    ACSE_ApplicationAssociationRequest(const CString& authenticationValue, const ByteArray& userInformation,
                                       int mechanism, const CString& applicationContextName,
                                       const CString& mechanismName);
    // flavour 1 is the Nuba platform's request (logical names); 0 and 3 carry
    // the ACSE requirements.
    ACSE_ApplicationAssociationRequest(const ByteArray& userInformation, const DLMS_AssociationSettings& settings,
                                       int flavour);
    ACSE_ApplicationAssociationRequest(const ACSE_ApplicationAssociationRequest&) = delete;
    ACSE_ApplicationAssociationRequest& operator=(const ACSE_ApplicationAssociationRequest&) = delete;
    DLMS_CLASS_NAME(ACSE_ApplicationAssociationRequest)

    const ByteArray& getUserInformation() const { return m_userInformation; }
    void setUserInformation(const ByteArray& bytes) { m_userInformation = bytes; }
    CString getAuthenticationValue() const { return m_authenticationValue; }
    void setAuthenticationValue(const CString& text) { m_authenticationValue = text; }
    int getMechanism() const { return m_mechanism; }
    void setMechanism(int mechanism) { m_mechanism = mechanism; }
    bool hasAcseRequirements() const { return m_withAcseRequirements; }
    void setWithAcseRequirements(bool with) { m_withAcseRequirements = with; }
    CString getProtocolVersion() const { return m_protocolVersion; }
    void setProtocolVersion(const CString& text) { m_protocolVersion = text; }
    CString getMechanismName() const { return m_mechanismName; }
    CString getApplicationContextName() const { return m_applicationContextName; }
    bool isShortNameReferencing() const { return m_shortNameReferencing; }
    void setShortNameReferencing(bool shortNames) { m_shortNameReferencing = shortNames; }

    // Of the current sequence (the last built or decoded); null past the end.
    DLMS_Object* getComponent(WORD index) const;
    DLMS_SequenceElement* getElement(WORD index) const;

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;
    // An encoded initiate request as user information, no authentication.
    void setExampleValues() override;

private:
    void buildSequence() const;

    mutable TOptionalByValue<DLMS_Sequence> m_value;
    ByteArray m_userInformation;
    int m_mechanism = 1;
    CString m_authenticationValue;
    CString m_mechanismName;
    CString m_applicationContextName;
    bool m_withAcseRequirements = false;
    CString m_protocolVersion;
    bool m_shortNameReferencing = true;
};

class ACSE_ApplicationAssociationResponse : public DLMS_Response {
public:
    ACSE_ApplicationAssociationResponse();
    // A mechanism above 6 becomes 0.
    ACSE_ApplicationAssociationResponse(const ByteArray& userInformation, int result, int diagnostic,
                                        int diagnosticSource, int mechanism, const CString& authenticationValue,
                                        const CString& applicationContextName, const CString& mechanismName);
    ACSE_ApplicationAssociationResponse(const ACSE_ApplicationAssociationResponse&) = delete;
    ACSE_ApplicationAssociationResponse& operator=(const ACSE_ApplicationAssociationResponse&) = delete;
    DLMS_CLASS_NAME(ACSE_ApplicationAssociationResponse)

    const ByteArray& getUserInformation() const { return m_userInformation; }
    void setUserInformation(const ByteArray& bytes) { m_userInformation = bytes; }
    CString getAuthenticationValue() const { return m_authenticationValue; }
    void setAuthenticationValue(const CString& text) { m_authenticationValue = text; }
    // 0 accepted, 1 rejected permanently, 2 rejected transiently.
    int getResult() const { return m_result; }
    void setResult(int result) { m_result = static_cast<BYTE>(result); }
    int getDiagnostic() const { return m_diagnostic; }
    // 1 acse-service-user, 2 acse-service-provider.
    int getDiagnosticSource() const { return m_diagnosticSource; }
    void setDiagnostic(int source, int value)
    {
        m_diagnosticSource = static_cast<BYTE>(source);
        m_diagnostic = static_cast<BYTE>(value);
    }
    int getMechanism() const { return m_mechanism; }
    void setMechanism(int mechanism) { m_mechanism = mechanism; }
    CString getApplicationContextName() const { return m_applicationContextName; }
    CString getMechanismName() const { return m_mechanismName; }
    bool hasResponderAcseRequirements() const { return m_responderAcseRequirements; }
    void setResponderAcseRequirements(bool with) { m_responderAcseRequirements = with; }
    CString getProtocolVersion() const { return m_protocolVersion; }
    void setProtocolVersion(const CString& text) { m_protocolVersion = text; }

    // The DLMS error number of a provider's "no common ACSE version".
    static constexpr DLMS_ResultCode kNoCommonAcseVersion = 32;

    // 0 for an accepted association, else a DLMS result code naming the
    // diagnostic of its source. A rejected association never gives 0.
    DLMS_ResultCode getAssociationError() const;
    // The xDLMS initiate error of a refusal: the value of the initiate
    // service error that a confirmed-service-error in the user information
    // carries (0 other, 1 DLMS version too low, 2 incompatible conformance,
    // 3 PDU size too short, 4 refused by the VDE handler); -1 when the user
    // information holds none.
    int getInitiateError() const;

    DLMS_Object* getComponent(WORD index) const;
    DLMS_SequenceElement* getElement(WORD index) const;
    DLMS_SequenceElement* findElement(const CString& name) const;

    // Set when the meter platform sends the mechanism name and the
    // authentication value with the request's tags (8B, AC). Changing it
    // drops the descriptions; call it only while no association object exists.
    static void setUseRequestTags(bool use);
    static bool getUseRequestTags();

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

private:
    void buildSequence() const;

    mutable TOptionalByValue<DLMS_Sequence> m_value;
    ByteArray m_userInformation;
    BYTE m_result = 0;
    BYTE m_diagnostic = 0;
    BYTE m_diagnosticSource = 1;
    int m_mechanism = 0;
    CString m_authenticationValue;
    CString m_mechanismName;
    CString m_applicationContextName;
    CString m_protocolVersion;
    bool m_responderAcseRequirements = false;
};

// Factories of the APDU choice (caller owns).
DLMS_Object* createApplicationAssociationRequest();
DLMS_Object* createApplicationAssociationResponse();

// Call only while no association object exists (before each association
// request and at exit).
void releaseAssociationRequestDescriptions();
void releaseAssociationResponseDescriptions();
