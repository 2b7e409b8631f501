#pragma once
// The unsolicited report of one attribute's value by a meter (logical-name
// referencing): an optional time, the attribute's address as class id,
// logical name and attribute id, and the value.
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_FieldTypes.h"
#include "dlms/types/DLMS_OptionalRef.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_Sequence.h"

class DLMS_EventNotificationRequest : public DLMS_Request {
public:
    // Every component empty, the time absent.
    DLMS_EventNotificationRequest();
    DLMS_EventNotificationRequest(const DLMS_EventNotificationRequest&) = delete;
    DLMS_EventNotificationRequest& operator=(const DLMS_EventNotificationRequest&) = delete;
    DLMS_CLASS_NAME(DLMS_EventNotificationRequest)

    DLMS_OptionalRef<DLMS_OctetString> getTime() const;
    // Owned by the notification; null when missing.
    DLMS_ClassID* getClassId() const;
    DLMS_COSEMObjectInstanceID* getInstanceId() const;
    DLMS_COSEMObjectAttributeID* getAttributeId() const;
    DLMS_Data* getAttributeValue() const;
    DLMS_Sequence* getSequence() const { return m_sequence.get(); }

    void appendAXDRMessage(AXDR_Message& message) const override { m_sequence->appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_sequence->load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_sequence->getSize(); }

private:
    TOptionalByValue<DLMS_Sequence> m_sequence;
};

// Factory (caller owns).
DLMS_Object* createEventNotificationRequest();

// A second call does nothing.
void releaseEventNotificationDescription();
