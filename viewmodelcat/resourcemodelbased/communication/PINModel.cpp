#include "viewmodelcat/resourcemodelbased/communication/PINModel.h"

#include <vector>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/DataProtection.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/generic/EnumModels.h"

PINModel::PINModel(const ModelInfo& references, const CString& specification)
    : ResourceViewModel(references, specification, false, kViewTypeCode)
{
    ModelInfo* info = getModelInfo();
    if (info && info->getAttributeCount() == 1) {
        const MorivaObject* object = info->getAttribute(0)->getObject();
        const CString name = object ? object->getName() : CString();
        info->setReferences(name + ".Pin.0.PIN!" + name + ".Pin.0.Status", false, false);
    }
    if (info && info->getPartCount() >= 2) {
        auto* pin = dynamic_cast<MorivaVisibleString*>(info->getPart(0));
        auto* state = dynamic_cast<MorivaEnum*>(info->getPart(1));
        if (pin && state) {
            m_pin = pin;
            m_state = std::make_unique<ResEnumModel>(state, CString(), kStateTextId);
        }
    }
}

PINModel::~PINModel() = default;

CString PINModel::getStateText() const
{
    return m_state ? m_state->getValueString() : CString();
}

CString PINModel::getValueString() const
{
    if (!m_state)
        return "|";
    return m_pin->getValue() + "|" + getStateText();
}

void PINModel::setValueString(const CString& text)
{
    if (!m_state)
        return;
    const std::vector<CString> fields = valueText::split(text);
    m_pin->setValue(fields.empty() ? CString() : fields[0]);
}

CString PINModel::printText() const
{
    return CString(platform::MASKED_SECRET_TEXT) + "|" + getStateText();
}

CString PINModel::getOneLineText() const
{
    return title() + " " + getStateText();
}
