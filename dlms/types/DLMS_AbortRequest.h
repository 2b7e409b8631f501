#pragma once
// Breaks an association: on the wire nothing but its APDU tag.
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Null.h"
#include "dlms/types/DLMS_PDUBases.h"

class DLMS_AbortRequest : public DLMS_Request {
public:
    DLMS_AbortRequest() : m_null(new DLMS_Null) {}
    DLMS_AbortRequest(const DLMS_AbortRequest&) = delete;
    DLMS_AbortRequest& operator=(const DLMS_AbortRequest&) = delete;
    DLMS_CLASS_NAME(DLMS_AbortRequest)

    void appendAXDRMessage(AXDR_Message& message) const override { m_null->appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_null->load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_null->getSize(); }

private:
    TOptionalByValue<DLMS_Null> m_null;
};

// A new abort request (caller owns).
DLMS_Object* createAbortRequest();
