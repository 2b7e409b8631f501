#pragma once
// How a meter refuses a confirmed service: the confirmed-service-error APDU
// names the refused service, its service error the kind of the refusal, and
// that carries one enumerated value (shown as its number).
#include "dlms/types/DLMS_Choice.h"
#include "dlms/types/DLMS_PDUBases.h"

class DLMS_ServiceError : public DLMS_Object {
public:
    DLMS_ServiceError();
    // With that alternative selected.
    explicit DLMS_ServiceError(BYTE tag);
    DLMS_ServiceError(const DLMS_ServiceError&) = delete;
    DLMS_ServiceError& operator=(const DLMS_ServiceError&) = delete;
    DLMS_CLASS_NAME(DLMS_ServiceError)

    DLMS_ResultCode select(BYTE tag);
    BYTE getTag() const { return m_choice.getTag(); }
    // The enumerated value of the selected alternative, owned by the error;
    // null when none is selected.
    class DLMS_Enumerated* getValue() const;

    void appendAXDRMessage(AXDR_Message& message) const override { m_choice.appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_choice.load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_choice.getSize(); }

private:
    DLMS_Choice m_choice;
};

class DLMS_ConfirmedServiceError : public DLMS_Response {
public:
    DLMS_ConfirmedServiceError();
    explicit DLMS_ConfirmedServiceError(BYTE tag);
    DLMS_ConfirmedServiceError(const DLMS_ConfirmedServiceError&) = delete;
    DLMS_ConfirmedServiceError& operator=(const DLMS_ConfirmedServiceError&) = delete;
    DLMS_CLASS_NAME(DLMS_ConfirmedServiceError)

    DLMS_ResultCode select(BYTE tag);
    BYTE getTag() const { return m_choice.getTag(); }
    // The service error of the refused service, owned by the PDU; null when
    // none is selected.
    DLMS_ServiceError* getServiceError() const;

    // initiateError, application-reference 213.
    void setExampleValues() override;
    void appendAXDRMessage(AXDR_Message& message) const override { m_choice.appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_choice.load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_choice.getSize(); }

private:
    DLMS_Choice m_choice;
};

// Factories (caller owns).
DLMS_Object* createConfirmedServiceError();
DLMS_Object* createServiceError();
// Frees the service-error description, then the confirmed-service-error one.
void releaseServiceErrorDescriptions();
