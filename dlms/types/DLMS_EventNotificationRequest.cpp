#include "dlms/types/DLMS_EventNotificationRequest.h"

#include "dlms/types/DLMS_Optional.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_notification;
WORD s_time = 0;
WORD s_classId = 1;
WORD s_instanceId = 2;
WORD s_attributeId = 3;
WORD s_attributeValue = 4;

const DLMS_SequenceDescription* notificationDescription()
{
    return s_notification.get([](DLMS_SequenceDescription* d) {
        s_time = d->addElement(false, 0,
                               new DLMS_OptionalDescription(new DLMS_TypeDescription(DLMS_OctetString::create, "Time")));
        s_classId = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_ClassID::create, "Class-Id"));
        s_instanceId =
            d->addElement(false, 0, new DLMS_TypeDescription(DLMS_COSEMObjectInstanceID::create, "Instance-Id"));
        s_attributeId =
            d->addElement(false, 0, new DLMS_TypeDescription(DLMS_COSEMObjectAttributeID::create, "Attribute-Id"));
        s_attributeValue = d->addElement(false, 0, new DLMS_TypeDescription(createEmptyData, "Attribute-Value"));
    });
}
} // namespace

DLMS_Object* createEventNotificationRequest()
{
    return new DLMS_EventNotificationRequest;
}

void releaseEventNotificationDescription()
{
    s_notification.release();
}

DLMS_EventNotificationRequest::DLMS_EventNotificationRequest()
    : m_sequence(static_cast<DLMS_Sequence*>(notificationDescription()->create()))
{
}

DLMS_OptionalRef<DLMS_OctetString> DLMS_EventNotificationRequest::getTime() const
{
    return DLMS_OptionalRef<DLMS_OctetString>(dynamic_cast<DLMS_Optional*>(m_sequence->getElementValue(s_time)));
}

DLMS_ClassID* DLMS_EventNotificationRequest::getClassId() const
{
    return dynamic_cast<DLMS_ClassID*>(m_sequence->getElementValue(s_classId));
}

DLMS_COSEMObjectInstanceID* DLMS_EventNotificationRequest::getInstanceId() const
{
    return dynamic_cast<DLMS_COSEMObjectInstanceID*>(m_sequence->getElementValue(s_instanceId));
}

DLMS_COSEMObjectAttributeID* DLMS_EventNotificationRequest::getAttributeId() const
{
    return dynamic_cast<DLMS_COSEMObjectAttributeID*>(m_sequence->getElementValue(s_attributeId));
}

DLMS_Data* DLMS_EventNotificationRequest::getAttributeValue() const
{
    return dynamic_cast<DLMS_Data*>(m_sequence->getElementValue(s_attributeValue));
}

CString DLMS_EventNotificationRequest::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                                    bool withPositions, int position)
{
    // The caller's name goes to the sequence, not to the notification's line.
    const CString positions = assignPositions(withPositions, position, -1);
    const CString line = DLMS_Object::getTraceText(positions, level, CString(), false, position);
    return prefix + m_sequence->getTraceText(line, static_cast<BYTE>(level + 1), name, withPositions, position);
}
