#pragma once
// How a meter answers a request it will not serve at all: the exception
// response (APDU tag D8) with a state error and a service error, each one
// octet, and for an invocation-counter error the counter the meter expects.
#include "dlms/types/DLMS_PDUBases.h"

class DLMS_ExceptionResponse : public DLMS_Response {
public:
    enum StateError : BYTE { kServiceNotAllowed = 1, kServiceUnknown = 2 };
    enum ServiceError : BYTE {
        kOperationNotPossible = 1,
        kServiceNotSupported = 2,
        kOtherReason = 3,
        kPduTooLong = 4,
        kDecipheringError = 5,
        kInvocationCounterError = 6,
    };

    DLMS_ExceptionResponse() = default;
    DLMS_ExceptionResponse(BYTE stateError, BYTE serviceError) : m_stateError(stateError), m_serviceError(serviceError)
    {
    }
    DLMS_CLASS_NAME(DLMS_ExceptionResponse)

    BYTE getStateError() const { return m_stateError; }
    BYTE getServiceError() const { return m_serviceError; }
    DWORD getInvocationCounter() const { return m_invocationCounter; }
    void setInvocationCounter(DWORD counter) { m_invocationCounter = counter; }

    // "service-not-supported" and the like; "unknown" for another value.
    static const char* getStateErrorText(BYTE value);
    static const char* getServiceErrorText(BYTE value);

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;

private:
    BYTE m_stateError = 0;
    BYTE m_serviceError = 0;
    DWORD m_invocationCounter = 0;
};

// A new exception response (caller owns).
DLMS_Object* createExceptionResponse();
