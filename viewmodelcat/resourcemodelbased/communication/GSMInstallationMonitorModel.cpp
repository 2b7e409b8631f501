#include "viewmodelcat/resourcemodelbased/communication/GSMInstallationMonitorModel.h"

#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/generic/EnumModels.h"
#include "viewmodelcat/resourcemodelbased/communication/PLMI_ProviderName_Convert.h"

namespace {

constexpr unsigned kFieldStrengthTextId = 14528;
constexpr unsigned kStationsTextId = 14529;

// A number, or the number a text holds; 0 for anything else.
std::int32_t numberOf(const MorivaPart* part)
{
    if (const auto* number = dynamic_cast<const MorivaNumValue*>(part))
        return static_cast<std::int32_t>(number->getValue64());
    if (const auto* text = dynamic_cast<const MorivaVisibleString*>(part))
        return stringToLong(text->getValue());
    return 0;
}

CString textOf(const MorivaPart* part)
{
    if (const auto* text = dynamic_cast<const MorivaVisibleString*>(part))
        return text->getValue();
    if (const auto* octets = dynamic_cast<const MorivaOctetString*>(part)) {
        const ByteArray& bytes = octets->getValue();
        return CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    return CString();
}

CString formatted(unsigned id, int value)
{
    CString text;
    if (!ResourceMgmt::formatString(text, id, {value}))
        text.Empty();
    return text;
}

} // namespace

GSMInstallationMonitorModel::GSMInstallationMonitorModel(const ModelInfo& references, const CString& specification)
    : ResourceViewModel(references, specification, false, kViewTypeCode)
{
    ModelInfo* info = getModelInfo();
    if (info && info->getAttributeCount() == 1) {
        const MorivaAttribute* attribute = info->getAttribute(0);
        const CString object = attribute->getObject() ? attribute->getObject()->getName() : CString();
        CString paths;
        if (attribute->getName() == "InstallationMonitor")
            paths = object + ".InstallationMonitor.0.ProviderPLMN!" + object +
                         ".InstallationMonitor.0.SignalRSSI!" + object + ".InstallationMonitor.0.CellCount!" +
                         object + ".InstallationMonitor.0.GSMState";
        else if (attribute->getName() == "NeighbourCells")
            paths = object + ".NeighbourCells.0.List";
        if (!paths.IsEmpty())
            info->setReferences(paths, true, true);
    }
    if (info && info->getPartCount() == 1) {
        const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
        m_cellIndex = fields.size() > 1 ? stringToInt(fields[1]) : 0;
    }
    if (info && info->getPartCount() > 3)
        if (auto* state = dynamic_cast<MorivaEnum*>(info->getPart(3)))
            m_state = std::make_unique<ResEnumModel>(state, CString(), kStateTextId);
    if (isFullMainNode())
        getPrintShape().set(2, "0.5|0.17|0.17|0.08|0.08", true, CString());
}

GSMInstallationMonitorModel::~GSMInstallationMonitorModel() = default;

bool GSMInstallationMonitorModel::isFullMainNode() const
{
    const ModelInfo* info = getModelInfo();
    return info && info->getPartCount() >= 4 && dynamic_cast<const MorivaNumValue*>(info->getPart(2)) && m_state;
}

CString GSMInstallationMonitorModel::getValueString() const
{
    const ModelInfo* info = getModelInfo();
    m_plmn = 0;
    if (!info || (info->getPartCount() <= 1 && m_cellIndex < 0))
        return CString();
    std::int32_t plmn = 0;
    std::int32_t rssi = 0;
    if (m_cellIndex < 0) {
        plmn = numberOf(info->getPart(0));
        rssi = numberOf(info->getPart(1));
    } else {
        // A cell beyond the list shows nothing and stays hidden.
        const CString list = textOf(info->getPart(0));
        const int at = m_cellIndex * kCellLength;
        if (m_cellIndex < 0 || list.GetLength() < at + kCellLength)
            return CString();
        plmn = stringToLong(list.Mid(at + 3, 5));
        rssi = stringToLong(list.Mid(at, 3));
    }
    m_plmn = static_cast<std::uint32_t>(plmn);
    const int dbm = fieldStrength(rssi);
    CString provider;
    provider.Format("%s [%i]", PLMI_ProviderName_Convert::getInstance()->getProviderName(m_plmn).GetString(), plmn);
    CString text = int32ToString(dbm) + "|" + formatted(kFieldStrengthTextId, dbm) + "|" + provider;
    if (isFullMainNode())
        text += "|" + formatted(kStationsTextId, numberOf(info->getPart(2))) + "|" + m_state->title() + " " +
                m_state->getValueString();
    return text;
}

CString GSMInstallationMonitorModel::printText() const
{
    const std::vector<CString> fields = splitSkippingEmpty(getValueString(), '|');
    CString text;
    for (size_t i = 1; i < fields.size(); ++i)
        text += (i > 1 ? "\t" : "") + fields[i];
    return text;
}

bool GSMInstallationMonitorModel::isVisible(bool nodeOnly, int first, int last) const
{
    getValueString();
    return ResourceViewModel::isVisible(nodeOnly, first, last) && (m_plmn != 0 || m_cellIndex == -1);
}

bool GSMInstallationMonitorModel::isVisibleInTree(bool nodeOnly) const
{
    getValueString();
    return ResourceViewModel::isVisibleInTree(nodeOnly) && (m_plmn != 0 || m_cellIndex == -1);
}
