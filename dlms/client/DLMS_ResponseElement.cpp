#include "dlms/client/DLMS_ResponseElement.h"

#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_ResultCodes.h"

DLMS_ResponseElement::DLMS_ResponseElement(DLMS_Object* object) : value(object) {}

DLMS_ResponseElement::~DLMS_ResponseElement() = default;

DLMS_Data* DLMS_ResponseElement::asData() const { return dynamic_cast<DLMS_Data*>(value.get()); }

DLMS_DataAccessError* DLMS_ResponseElement::asDataAccessError() const
{
    return dynamic_cast<DLMS_DataAccessError*>(value.get());
}

DLMS_ResponseElement* DLMS_ResponseElement::leftOut(std::size_t needed, std::size_t most)
{
    auto* element = new DLMS_ResponseElement(nullptr);
    element->m_leftOutNeeded = needed != 0 ? needed : 1;
    element->m_leftOutLimit = most;
    return element;
}

DLMS_ResponseElement* DLMS_ResponseElement::withoutValue()
{
    auto* element = new DLMS_ResponseElement(nullptr);
    element->m_noValue = true;
    return element;
}

DLMS_ResponseElement* DLMS_ResponseElement::unanswered(const CString& why)
{
    auto* element = new DLMS_ResponseElement(nullptr);
    element->m_unanswered = true;
    element->m_why = why;
    return element;
}

BYTE DLMS_ResponseElement::getResultCode() const
{
    if (isLeftOut() || m_noValue || m_unanswered)
        return DAR_OTHER_REASON;
    if (const DLMS_DataAccessError* error = asDataAccessError())
        return static_cast<BYTE>(error->getValue());
    if (const auto* result = dynamic_cast<const DLMS_DataAccessResult*>(value.get()))
        return static_cast<BYTE>(result->getValue());
    return 0;
}
