#include "devicedescriptioncat/DD_Helper.h"

#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

DD_Helper::DD_Helper(DeviceDescription* description, bool isSecondGeneration)
    : m_description(description), m_secondGeneration(isSecondGeneration)
{
}

DD_Helper::~DD_Helper() = default;

void DD_Helper::classifyFamily(bool isSecondGeneration)
{
    m_secondGeneration = isSecondGeneration;
}

CString DD_Helper::getSoftwareVersion()
{
    if (m_softwareVersionPart == nullptr && m_description != nullptr) {
        ModelInfo query(m_description);
        if (query.setReferences("CFG01.SoftwareVersion.0", false, true))
            m_softwareVersionPart = dynamic_cast<MorivaVisibleString*>(query.getPart(0));
    }
    return m_softwareVersionPart != nullptr ? m_softwareVersionPart->getValue() : CString();
}

bool DD_Helper::isObjectAvailable(const CString&) const
{
    return true;
}
