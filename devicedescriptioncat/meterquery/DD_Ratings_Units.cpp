// Units, scalers and resolutions of registers, set from their quantity and
// the register configuration "ERC01".
#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "dlms/types/DLMS_UnitTexts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

namespace {

struct UnitCode {
    const char* text;
    int code;
};
constexpr UnitCode unitCode(int code) { return {DLMS_UnitTexts::symbol(code), code}; }
// DLMS unit codes of the unit texts; the texts spell the cubic metre "m3".
constexpr UnitCode kUnitCodes[] = {unitCode(27), unitCode(28), unitCode(29), unitCode(30),
                                   unitCode(31), unitCode(32), unitCode(25), {"m3", 13}};
// Any other text is a count.
constexpr int kOtherUnit = DLMS_UnitTexts::kNoUnit;
constexpr UINT kThresholdText = 2565;

} // namespace

int DD_Ratings::getUnitCode(const CString& unitText)
{
    for (const UnitCode& entry : kUnitCodes)
        if (unitText == entry.text)
            return entry.code;
    return kOtherUnit;
}

void DD_Ratings::setUnitFromQuantity(const CString& objectName)
{
    if (MorivaNumValue* unit = m_parts.findNumPart(objectName + ".Unit.0"))
        unit->setValue64(getUnitCode(m_helper.activation().getUnitText(objectName)));
}

void DD_Ratings::applyRegisterResolution(const CString& registerName, bool useGroup5)
{
    if (!m_helper.hasUserConfiguration() || m_helper.getDeviceDescription() == nullptr)
        return;
    CString quantity = m_helper.activation().getSourceQuantityName(registerName);
    if (quantity.IsEmpty())
        return;
    if (quantity.Find('+') >= 0)
        quantity = quantity.Left(quantity.Find('+'));

    ModelInfo info(m_helper.getDeviceDescription());
    if (m_helper.versions().isVersionH01Plus()) {
        const CString references = quantity + ".Processing.0!" + quantity + ".Quadrants.0!" +
                                   "ERC01.ScalerGroup1.0!ERC01.ScalerGroup2.0!ERC01.ScalerGroup3.0!"
                                   "ERC01.ScalerGroup4.0!ERC01.ResolutionGroup1.0!ERC01.ResolutionGroup2.0!"
                                   "ERC01.ResolutionGroup3.0!ERC01.ResolutionGroup4.0!" +
                                   registerName + ".PrepointDigits.0!" + registerName + ".PostpointDigits.0!" +
                                   registerName + ".Scaler.0!ERC01.ScalerGroup5.0";
        MorivaNumValue* parts[14] = {};
        if (!m_parts.queryNumbers(info, references, parts))
            return;
        const std::int64_t processing = parts[0]->getValue64();
        const std::int64_t quadrants = parts[1]->getValue64();
        // Group 2: exported active energy; 1: other active and apparent;
        // 3: reactive; 4: the rest.
        int group = 4;
        if (processing == 1 && quadrants == 6)
            group = 2;
        else if (processing == 1 || processing == 3)
            group = 1;
        else if (processing == 2)
            group = 3;
        const std::int64_t resolution = parts[5 + group]->getValue64();
        const std::int64_t scaler = useGroup5 ? parts[13]->getValue64() : parts[1 + group]->getValue64();
        if (resolution != -1) {
            parts[10]->setValue64(resolution & 15);
            parts[11]->setValue64((resolution >> 4) & 15);
        }
        parts[12]->setValue64(scaler);
        return;
    }

    const CString references = quantity + ".Processing.0!" + quantity + ".Quadrants.0!" +
                               "ERC01.PrePointCumNormalMode.0!ERC01.PostPointCumNormalMode.0!ERC01.Scaler.0!" +
                               registerName + ".PrepointDigits.0!" + registerName + ".PostpointDigits.0!" +
                               registerName + ".Scaler.0";
    m_parts.query(info, references);
    auto* processingPart = dynamic_cast<MorivaNumValue*>(info.getPart(0));
    if (processingPart == nullptr || dynamic_cast<MorivaNumValue*>(info.getPart(1)) == nullptr)
        return;
    MorivaNumValue* parts[8] = {};
    for (int i = 2; i < 8; ++i) {
        parts[i] = dynamic_cast<MorivaNumValue*>(info.getPart(i));
        if (parts[i] == nullptr)
            return;
    }
    std::int64_t pre = parts[2]->getValue64();
    std::int64_t post = parts[3]->getValue64();
    const std::int64_t processing = processingPart->getValue64();
    if (processing != 1 && processing != 2 && processing != 3) {
        pre -= 1;
        post += 1;
    }
    if (pre != -1 && post != -1) {
        parts[5]->setValue64(pre);
        parts[6]->setValue64(post);
        parts[7]->setValue64(parts[4]->getValue64());
    }
}

bool DD_Ratings::isMeasurementScalerOne() const
{
    const MorivaNumValue* part = m_parts.measurementScalerPart();
    return part != nullptr && part->getValue64() == 1;
}

bool DD_Ratings::isScaleFactorNotOne() const
{
    if (m_helper.hasUserConfiguration())
        return false;
    const std::optional<std::int64_t> factor = m_parts.readNumber("ERC01.ScaleFactor.0");
    return factor && *factor != 1;
}

CString DD_Ratings::getPrimaryValueText(const CString& objectName, bool withLabel) const
{
    const MorivaObject* object = m_helper.getDeviceDescription() != nullptr
                                     ? m_helper.getDeviceDescription()->findObjectByName(objectName)
                                     : nullptr;
    const MorivaAttribute* attribute = object != nullptr ? object->findAttribute("PrimaryValue") : nullptr;
    const auto* part = attribute != nullptr ? dynamic_cast<const MorivaNumValue*>(attribute->getValuePart()) : nullptr;
    if (part == nullptr)
        return CString();
    const CString value = doubleToStringWithDecimals(static_cast<double>(part->getValue64()) / 65536.0, 3);
    CString label;
    if (!withLabel || !ResourceMgmt::loadString(label, kThresholdText) || label.IsEmpty())
        return value;
    return label + " " + value;
}
