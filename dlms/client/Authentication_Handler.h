#pragma once
// One association attempt for the DLMS layer: chooses the association
// request's edition, sends it with the xDLMS initiate request inside, judges
// the answer, repeats in another edition where the meter's answer suggests
// it, and runs the high-level-security challenge where the level asks for it.
// Its result is one DLMS error number (0 = associated), the initiate response
// and whether the COSEM request was used.
#include "base/TSetOnce.h"
#include "platform/CString.h"
#include "platform/Types.h"

class ACSE_ApplicationAssociationResponse;
class DLMSMgmt;
class DLMS_ComInterfaceHandler;
class DLMS_InitiateResponse;
class DLMS_Interface;
class DLMS_PDU;
class DLMS_Response;
class Tracer;

class Authentication_Handler {
public:
    Authentication_Handler(DLMS_Interface* dlmsLayer, DLMS_PDU* initiatePDU, Tracer* tracer);
    virtual ~Authentication_Handler();
    Authentication_Handler(const Authentication_Handler&) = delete;
    Authentication_Handler& operator=(const Authentication_Handler&) = delete;

    void run();

    BYTE getError() const { return m_error.get(); }
    // What the meter's refusal said in words (result, diagnostic, xDLMS
    // initiate error), for the user beside the error's own text; empty
    // unless the error is the refusal of an AARE.
    CString getErrorDetail() const;
    // Handed over: the caller deletes it.
    DLMS_InitiateResponse* takeInitiateResponse();
    bool isCosemAssociation() const { return m_cosemAssociation; }
    // Whether the meter's answer named a context with ciphering: every
    // xDLMS request of the association would have to be ciphered.
    bool isCipheredContext() const { return m_cipheredContext; }

private:
    ACSE_ApplicationAssociationResponse* sendAARQ();
    void checkAARE();
    void highLevelSecurityStep(int diagnostic);
    void checkHighLevelSecurityReply(DLMS_Response* answer);
    void trace(DWORD level, const CString& text);
    DLMS_ComInterfaceHandler* hdlc() const;

    DLMS_PDU* m_initiatePDU;
    DLMSMgmt* m_settings;
    DLMS_Interface* m_dlmsLayer;
    Tracer* m_tracer;
    ACSE_ApplicationAssociationResponse* m_aare = nullptr;
    DLMS_InitiateResponse* m_initiateResponse = nullptr;
    TSetOnce<BYTE> m_error{0};
    // What the last answer that was no usable AARE said (0: none came).
    BYTE m_answerError = 0;
    // The last AARE that refused: its error and its words.
    BYTE m_refusalError = 0;
    CString m_refusalDetail;
    CString m_challenge;
    WORD m_hlsShortName;
    bool m_cosemAssociation = true;
    bool m_cipheredContext = false;
};

// A refused association as the user is told it: the DLMS error whose text
// names the refusal, and the words of the AARE that text does not already
// say (the result, and where it names none, the diagnostic and the xDLMS
// initiate error), and the referencing to try where the meter refused the
// client's or names the other one.
struct AssociationRefusal {
    BYTE error = 0;
    CString detail;
};
AssociationRefusal describeRefusal(const ACSE_ApplicationAssociationResponse& aare, bool shortNames);

class DLMS_Password {
public:
    // The high-level-security response: 8 characters, or empty unless the
    // password has 7 characters and the challenge more than 6.
    static CString computeResponse(const CString& password, const CString& challenge);
};
