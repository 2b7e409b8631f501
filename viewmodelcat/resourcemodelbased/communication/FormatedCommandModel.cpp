#include "viewmodelcat/resourcemodelbased/communication/FormatedCommandModel.h"

#include <vector>

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

// "AMR Password", "no password (P0)", "static password (P1)", "keyed
// password (P2)".
constexpr unsigned kPasswordTextId = 15202;
constexpr unsigned kTypeTextIds[] = {15203, 15204, 15205};

} // namespace

FormatedCommandModel::FormatedCommandModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() == 1) {
        const CString o = info->getObject(0)->getName();
        ModelInfo own(info->getDeviceDescription());
        if (own.setReferences(o + ".AMRPW.0!" + o + ".PWType.0", false, false)) {
            m_password = dynamic_cast<MorivaVisibleString*>(own.getPart(0));
            m_type = dynamic_cast<MorivaNumValue*>(own.getPart(1));
        }
    }
    if (!m_password || !m_type) {
        m_password = nullptr;
        m_type = nullptr;
    }
    getPrintShape().labelColumnCount = 1;
}

FormatedCommandModel::~FormatedCommandModel() = default;

CString FormatedCommandModel::getValueString() const
{
    if (!m_type)
        return CString();
    return valueText::join({int32ToString(static_cast<std::int32_t>(m_type->getValue64())), m_password->getValue(),
                            CString()});
}

void FormatedCommandModel::applyValueString(const CString& text)
{
    if (!m_type)
        return;
    const std::vector<CString> fields = valueText::split(text);
    const std::int64_t type = stringToUInt8(fields[0]);
    if (m_type->getValue64() != type)
        m_type->setValue64(type);
    const CString password = fields.size() > 1 ? fields[1] : CString();
    if (m_password->getValue() != password)
        m_password->setValue(password);
}

CString FormatedCommandModel::printText() const
{
    const std::int64_t type = m_type ? m_type->getValue64() : -1;
    const CString typeText = type >= 0 && type <= 2 ? getResourceText(kTypeTextIds[type]) : CString();
    return getTitleText() + "\n\t" + getResourceText(kPasswordTextId) + "\t" + typeText + "\n";
}
