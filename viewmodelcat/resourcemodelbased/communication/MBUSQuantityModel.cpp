#include "viewmodelcat/resourcemodelbased/communication/MBUSQuantityModel.h"

#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

constexpr const char* kInactiveLogicalName = "00007F000000";

struct Quantity {
    int unit;
    int scale;
};
constexpr Quantity kQuantities[] = {{255, 0}, {13, -3}, {13, 0},  {25, 0},  {25, 3},  {25, 6},  {30, 0}, {30, 3},
                                    {30, 6},  {31, 0},  {31, 3}, {31, 6}, {32, 0}, {32, 3}, {32, 6}};

// Leading hex digits only, as far as they go; 0 for none.
int hexByte(const CString& text)
{
    return stringToInt("0x" + text);
}

CString printedUnit(int unit, int scale)
{
    const auto byScale = [scale](const char* one, const char* kilo, const char* mega) -> CString {
        return scale == 0 ? one : scale == 3 ? kilo : scale == 6 ? mega : "";
    };
    switch (unit) {
    case 13: return scale == -3 ? "l" : scale == 0 ? "m^3" : "";
    case 25: return byScale("J", "kJ", "MJ");
    case 30: return byScale("Wh", "kWh", "MWh");
    case 255: return "no unit";
    default: return "No Unit";
    }
}

} // namespace

MBUSQuantityModel::MBUSQuantityModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_media(std::make_unique<GroupSpec>("0~7~6~8~1", "0~1|2|3|4")),
      m_codes(std::make_unique<GroupSpec>("0~1~2~3~4~5~6~7~8", "0~1|2~3|4|5~6|7|8")),
      m_channels(std::make_unique<GroupSpec>("1~2~3~4", "0|1|2|3"))
{
    ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() == 4) {
        std::array<CString, 4> objects;
        for (int i = 0; i < 4; ++i)
            objects[static_cast<size_t>(i)] = info->getObject(i)->getName();
        m_object = objects[0];
        info->setReferences(m_object + ".DynamicName.0!" + m_object + ".Unit.0!" + m_object + ".Scale.0!" +
                                objects[1] + ".DynamicName.0!" + objects[2] + ".DynamicName.0!" + objects[3] +
                                ".DynamicName.0",
                            false, false);
        m_names[0] = dynamic_cast<MorivaVisibleString*>(info->getPart(0));
        m_unit = dynamic_cast<MorivaNumValue*>(info->getPart(1));
        m_scale = dynamic_cast<MorivaNumValue*>(info->getPart(2));
        for (int i = 1; i < 4; ++i)
            m_names[static_cast<size_t>(i)] = dynamic_cast<MorivaVisibleString*>(info->getPart(2 + i));
    }
    addGroupSpec(m_media.get());
    addGroupSpec(m_codes.get());
    addGroupSpec(m_channels.get());
}

MBUSQuantityModel::~MBUSQuantityModel() = default;

CString MBUSQuantityModel::logicalName(int i) const
{
    const MorivaVisibleString* part = m_names[static_cast<size_t>(i)];
    return part ? part->getValue() : CString();
}

int MBUSQuantityModel::quantityCode(int unit, int scale)
{
    for (int code = 1; code <= 8; ++code) {
        const Quantity& q = kQuantities[code];
        if (q.scale == scale && (q.unit == unit || (code >= 6 && (unit == 31 || unit == 32))))
            return code;
    }
    return 0;
}

CString MBUSQuantityModel::getValueString() const
{
    const CString name = logicalName(0);
    CString text;
    text.Format("%i|%i|%i|%s", hexByte(name.Left(2)), hexByte(name.Mid(2, 2)),
                quantityCode(m_unit ? static_cast<int>(m_unit->getValue64()) : 0,
                             m_scale ? static_cast<int>(m_scale->getValue64()) : 0),
                name.GetString());
    return text;
}

void MBUSQuantityModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    const std::int32_t medium = stringToLong(field(0));
    const std::int32_t code = stringToLong(field(2));
    if (code >= 0 && code <= 14) {
        const Quantity& q = kQuantities[code];
        if (m_unit)
            m_unit->setValue64(q.unit);
        if (m_scale)
            m_scale->setValue64(q.scale);
    }
    // A medium beyond a byte would push the channel out of its place.
    if (medium < 0 || medium > 255 || !m_names[0])
        return;
    CString name;
    name.Format("%02X%s", static_cast<unsigned>(medium), field(3).Mid(2).GetString());
    m_names[0]->setValue(name);
}

void MBUSQuantityModel::writeDefaultValues(bool force)
{
    writeDefaultValue("DynamicName.0", "STRING", "0702110800FF", kInactiveLogicalName, force, CString());
    writeDefaultValue("Unit.0", "NUM", "13", "255", force, CString());
    writeDefaultValue("Scale.0", "NUM", "0", "0", force, CString());
    setObjectsState(getResourceName(), force);
}

void MBUSQuantityModel::onPrepare(bool /*flag*/)
{
    if (m_names[0] && m_names[0]->getValue().IsEmpty())
        m_names[0]->setValue(kInactiveLogicalName);
    if (m_unit && m_unit->getValue64() == 0)
        m_unit->setValue64(255);
    if (DD_Helper* helper = getDDHelper(); helper && !m_object.IsEmpty())
        helper->texts().updateIdStrings(m_object, false);
}

bool MBUSQuantityModel::checkRules() const
{
    if (!isAvailable())
        return true;
    const CString name = logicalName(0);
    for (int i = 1; i < 4; ++i)
        if (m_names[static_cast<size_t>(i)] && logicalName(i) == name)
            return false;
    return true;
}

CString MBUSQuantityModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    CString nameLabel;
    CString unitLabel;
    ResourceMgmt::loadString(nameLabel, kLogicalNameTextId);
    ResourceMgmt::loadString(unitLabel, kUnitScaleTextId);
    const int unit = m_unit ? static_cast<int>(m_unit->getValue64()) : 0;
    const int scale = m_scale ? static_cast<int>(m_scale->getValue64()) : 0;
    CString text;
    text.Format("%s\t%s\n\t%s = %s\n\t%s = %s", getTitleText().GetString(),
                helper ? helper->texts().getDisplayListText(m_object).GetString() : "", nameLabel.GetString(),
                logicalName(0).GetString(), unitLabel.GetString(), printedUnit(unit, scale).GetString());
    return text;
}
