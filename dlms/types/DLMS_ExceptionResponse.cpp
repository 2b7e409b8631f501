#include "dlms/types/DLMS_ExceptionResponse.h"

#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"

DLMS_Object* createExceptionResponse()
{
    return new DLMS_ExceptionResponse;
}

const char* DLMS_ExceptionResponse::getStateErrorText(BYTE value)
{
    switch (value) {
    case kServiceNotAllowed: return "service-not-allowed";
    case kServiceUnknown: return "service-unknown";
    default: return "unknown";
    }
}

const char* DLMS_ExceptionResponse::getServiceErrorText(BYTE value)
{
    switch (value) {
    case kOperationNotPossible: return "operation-not-possible";
    case kServiceNotSupported: return "service-not-supported";
    case kOtherReason: return "other-reason";
    case kPduTooLong: return "pdu-too-long";
    case kDecipheringError: return "deciphering-error";
    case kInvocationCounterError: return "invocation-counter-error";
    default: return "unknown";
    }
}

void DLMS_ExceptionResponse::appendAXDRMessage(AXDR_Message& message) const
{
    message.appendByte(m_stateError);
    message.appendByte(m_serviceError);
    if (m_serviceError == kInvocationCounterError)
        message.appendUInt32(m_invocationCounter);
}

int DLMS_ExceptionResponse::getSize() const
{
    return m_serviceError == kInvocationCounterError ? 6 : 2;
}

DLMS_ResultCode DLMS_ExceptionResponse::load(AXDR_MessageReader& reader)
{
    m_stateError = reader.readByte();
    m_serviceError = reader.readByte();
    if (!reader.failed() && m_serviceError == kInvocationCounterError)
        m_invocationCounter = reader.readUInt32();
    return reader.getResultCode();
}

CString DLMS_ExceptionResponse::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                             bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    CString text = DLMS_Object::getTraceText(positions, level, getCommentText(name, 1), false, position) + "\n";
    CString line;
    line.Format("%sstate-error = %u (%s)\n", getIndent(static_cast<BYTE>(level + 1)).GetString(),
                static_cast<unsigned>(m_stateError), getStateErrorText(m_stateError));
    text += line;
    line.Format("%sservice-error = %u (%s)\n", getIndent(static_cast<BYTE>(level + 1)).GetString(),
                static_cast<unsigned>(m_serviceError), getServiceErrorText(m_serviceError));
    text += line;
    if (m_serviceError == kInvocationCounterError) {
        line.Format("%sinvocation-counter = %u\n", getIndent(static_cast<BYTE>(level + 1)).GetString(),
                    static_cast<unsigned>(m_invocationCounter));
        text += line;
    }
    return prefix + text;
}
