#include "viewmodelcat/resourcemodelbased/communication/MBUSConfigurationModel.h"

#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/MBusTexts.h"

namespace {

constexpr const char* kInactiveLogicalName = "00007F000000";
constexpr unsigned kNoUnitTextId = 15160;

// "MAS0" and the number, as the meter names its schedulers.
CString schedulerName(int number)
{
    CString name;
    name.Format("MAS0%d", number);
    return name;
}

char at(const CString& text, int i)
{
    return i < text.GetLength() ? text[i] : '\0';
}

int mediumCode(char letter)
{
    switch (letter) {
    case 'E': return 1;
    case 'H': return 6;
    case 'G': return 7;
    case 'W': return 8;
    default: return 0;
    }
}

const char kClockFormatLetters[] = "IFGJ";

} // namespace

MBUSConfigurationModel::MBUSConfigurationModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, true),
      m_media(std::make_unique<GroupSpec>("0~7~6~8~1~9", "0~0|1|2|3|4~0|1|2|3|4|5")),
      m_units(std::make_unique<GroupSpec>("13~14~25~30", "0|1|2|3~0~1~2~3")),
      m_clockFormats(std::make_unique<GroupSpec>("0~1~2~3", "0|1|2|3")),
      m_valueTypes(std::make_unique<GroupSpec>("0~1~2~3~4~5~6~7~8~9~10~11~12~13~14",
                                               "0|1|2|3|4|8|9|10|11|5|12|13|14|6|7~0|1|2|4|10~0|2|3|4|8|11|5|"
                                               "12|13|14~0|3|4|8|9|10~0|6|7")),
      m_scaleRange(std::make_unique<RangeSpec>("INT=-127;127")),
      m_byteRange(std::make_unique<RangeSpec>("INT=0;255")),
      m_noRange(std::make_unique<RangeSpec>("0,0"))
{
    ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() == 5) {
        for (int i = 0; i < 5; ++i)
            m_objects[static_cast<size_t>(i)] = info->getObject(i)->getName();
        const CString& channel = m_objects[0];
        const char last = at(channel, channel.GetLength() - 1);
        const int n = last >= '0' && last <= '9' ? last - '0' : 0;
        m_readScheduler = schedulerName(2 * n - 1);
        m_captureScheduler = schedulerName(2 * n);
        const CString& o = m_objects[0];
        CString paths = o + ".DynamicName.0!" + o + ".Unit.0!" + o + ".Scale.0!" + o + ".RealTimeClock.0!" + o +
                        ".Encryption.0!" + o + ".Disconnector.0!" + o + ".ClockFormat.0!" + o + ".ConfigId.0!" +
                        o + ".DIF.0!" + o + ".VIF.0";
        for (int i = 1; i < 5; ++i)
            paths += "!" + m_objects[static_cast<size_t>(i)] + ".MBUSAddress.0";
        for (const CString* scheduler : {&m_readScheduler, &m_captureScheduler})
            for (int t = 1; t <= 6; ++t) {
                CString time;
                time.Format("!%s.Time%d.0", scheduler->GetString(), t);
                paths += time;
            }
        info->setReferences(paths, false, false);
        m_logicalName = dynamic_cast<MorivaVisibleString*>(info->getPart(0));
        const int numberParts[] = {1, 2, 3, 4, 5, 6, 8, 9, 10};
        for (int i = 0; i < NumberCount; ++i)
            m_numbers[static_cast<size_t>(i)] = dynamic_cast<MorivaNumValue*>(info->getPart(numberParts[i]));
        m_configId = dynamic_cast<MorivaVisibleString*>(info->getPart(7));
        for (int t = 0; t < 6; ++t) {
            m_readTimes[static_cast<size_t>(t)] = dynamic_cast<MorivaVisibleString*>(info->getPart(14 + t));
            m_captureTimes[static_cast<size_t>(t)] = dynamic_cast<MorivaVisibleString*>(info->getPart(20 + t));
        }
    }
    addGroupSpec(m_media.get());
    addGroupSpec(m_units.get());
    addGroupSpec(m_clockFormats.get());
    addGroupSpec(m_valueTypes.get());
    addRangeSpec(m_scaleRange.get());
    addRangeSpec(m_byteRange.get());
    addRangeSpec(m_noRange.get());
    getPrintShape().labelColumnCount = 1;
}

MBUSConfigurationModel::~MBUSConfigurationModel() = default;

CString MBUSConfigurationModel::configId() const
{
    return m_configId ? m_configId->getValue() : CString();
}

void MBUSConfigurationModel::setConfigId(const CString& id)
{
    if (m_configId && m_configId->getValue() != id)
        m_configId->setValue(id);
}

std::int64_t MBUSConfigurationModel::number(Number n) const
{
    const MorivaNumValue* part = m_numbers[static_cast<size_t>(n)];
    return part ? part->getValue64() : 0;
}

void MBUSConfigurationModel::setNumber(Number n, std::int64_t value)
{
    MorivaNumValue* part = m_numbers[static_cast<size_t>(n)];
    if (part && part->getValue64() != value)
        part->setValue64(value);
}

CString MBUSConfigurationModel::getValueString() const
{
    const CString id = configId();
    CString text;
    text.Format("%i|%i|%s|%i|%i|%i|%i|%s|%i|%i|%i|%i", mediumCode(at(id, 0)),
                static_cast<int>(static_cast<std::uint8_t>(number(Unit))),
                m_logicalName ? m_logicalName->getValue().GetString() : "", static_cast<int>(number(Clock)), 0,
                static_cast<int>(number(Disconnector)), static_cast<int>(number(ClockFormat)), id.GetString(),
                static_cast<int>(static_cast<std::uint8_t>(number(Dif))),
                static_cast<int>(static_cast<std::uint8_t>(number(Vif))),
                static_cast<int>(static_cast<std::int8_t>(number(Scale))), static_cast<std::int32_t>(number(Address)));
    return text;
}

void MBUSConfigurationModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    setNumber(Unit, stringToUInt8(field(1)));
    setNumber(Scale, static_cast<std::int8_t>(stringToInt8(field(10))));
    setNumber(Clock, stringToLong(field(3)));
    setNumber(Disconnector, stringToLong(field(5)));
    setNumber(ClockFormat, stringToLong(field(6)));
    setConfigId(field(7));
    setNumber(Dif, stringToUInt8(field(8)));
    setNumber(Vif, stringToUInt8(field(9)));
    setNumber(Address, stringToInt(field(11)));
    keepCatalogueDeviceToVersion();
}

// Only some meter versions keep a catalogue device.
void MBUSConfigurationModel::keepCatalogueDeviceToVersion()
{
    const DD_Helper* helper = getDDHelper();
    if (isPredefinedDevice() && helper && !helper->versions().isVersionTAbove23() &&
        !helper->versions().isVersionT04To19())
        setConfigId(configId().Left(5) + "000");
}

bool MBUSConfigurationModel::isPredefinedDevice() const
{
    const CString id = configId();
    return id.GetLength() <= 8 && id.Mid(5, 3) != "000";
}

void MBUSConfigurationModel::setSchedulerTimes(const CString& readTime, const CString& captureTime)
{
    for (int t = 0; t < 6; ++t) {
        if (MorivaVisibleString* part = m_readTimes[static_cast<size_t>(t)])
            part->setValue(t == 0 ? readTime : CString(kNoTime));
        if (MorivaVisibleString* part = m_captureTimes[static_cast<size_t>(t)])
            part->setValue(t == 0 ? captureTime : CString(kNoTime));
    }
}

bool MBUSConfigurationModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->objects().isObjectSupported(m_objects[0]);
}

bool MBUSConfigurationModel::isAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return evaluateAvailable() && helper && helper->objects().isObjectAvailable(m_objects[0]) &&
           at(configId(), 0) != 'X';
}

void MBUSConfigurationModel::writeDefaultValues(bool force)
{
    CString id = configId();
    if (force) {
        if (!id.IsEmpty())
            id.SetAt(0, 'n');
        setNumber(Address, 1);
    } else {
        if (!id.IsEmpty())
            id.SetAt(0, 'X');
        if (id.GetLength() >= 8)
            id = id.Left(5) + "000" + id.Mid(8);
        setNumber(Address, 0);
    }
    setConfigId(id);
    setObjectsState(m_objects[0], true);
    setObjectsState(m_objects[1], force);
}

void MBUSConfigurationModel::onPrepare(bool /*flag*/)
{
    if (!isBound())
        return;
    if (m_logicalName && m_logicalName->getValue().IsEmpty())
        m_logicalName->setValue(kInactiveLogicalName);
    if (number(Unit) == 0)
        setNumber(Unit, 255);
    setNumber(Encryption, 0);
    CString id = configId();
    if (id.GetLength() == 4) {
        id += "I000";
        setNumber(ClockFormat, 0);
    } else if (id.GetLength() == 5) {
        id += "000";
    } else if (id.GetLength() != 8) {
        id = kUnconfiguredId;
        setNumber(ClockFormat, 0);
    }
    setConfigId(id);
    if (at(id, 0) != 'X')
        setObjectsState(m_objects[0], true);
    keepCatalogueDeviceToVersion();
    if (isAvailable())
        if (DD_Helper* h = getDDHelper())
            h->texts().updateIdStrings(m_objects[0], false);
}

bool MBUSConfigurationModel::checkRules() const
{
    const CString id = configId();
    if (!isAvailable())
        return true;
    if (id.GetLength() < 5)
        return false;
    if (CString("EHGWnX").Find(id[0]) < 0)
        return false;
    const bool clock = number(Clock) != 0;
    const bool disconnector = number(Disconnector) != 0;
    if (id[1] != (clock ? 'C' : 'c') || id[2] != (disconnector ? 'D' : 'd') || id[3] != 'N')
        return false;
    const std::int64_t format = number(ClockFormat);
    if (format >= 0 && format <= 3 && id[4] != kClockFormatLetters[format])
        return false;
    CString unit;
    unit.Format("%d", static_cast<int>(static_cast<std::uint8_t>(number(Unit))));
    return m_scaleRange->isInRange(static_cast<std::int8_t>(number(Scale))) &&
           m_byteRange->isInRange(static_cast<std::int32_t>(number(Dif))) &&
           m_byteRange->isInRange(static_cast<std::int32_t>(number(Vif))) && m_units->isInGroup(0, unit, false);
}

CString MBUSConfigurationModel::printText() const
{
    const CString id = configId();
    CString text = getTitleText() + "\n";
    if (at(id, 0) == 'X')
        return text + "disabled";
    const auto line = [this, &text](unsigned label, const CString& value) {
        CString row;
        row.Format("\t%s\t%s\n", getResourceText(label).GetString(), value.GetString());
        text += row;
    };
    const int scale = static_cast<std::int8_t>(number(Scale));
    const int unit = static_cast<std::uint8_t>(number(Unit));
    CString unitScale;
    if (unit == 13 || unit == 14)
        unitScale.Format("m^3 / %i", scale);
    else if (unit == 25)
        unitScale.Format("J / %i", scale);
    else if (unit == 30)
        unitScale.Format("Wh / %i", scale);
    else
        unitScale.Format("%s / %i", getResourceText(kNoUnitTextId).GetString(), scale);
    const int dif = static_cast<std::uint8_t>(number(Dif));
    const int vif = static_cast<std::uint8_t>(number(Vif));
    CString difVif;
    difVif.Format("%d (0x%X) / %d (0x%X)", dif, dif, vif, vif);
    CString address;
    address.Format("%d (1..255)", static_cast<std::int32_t>(number(Address)));
    line(mbusTexts::kMediumLabel, id.IsEmpty() ? CString() : getResourceText(mbusTexts::mediumNameId(id[0])));
    line(15151, unitScale);
    line(15161, difVif);
    line(15147, getResourceText(number(Clock) != 0 ? mbusTexts::kYes : mbusTexts::kNo));
    line(15149, getResourceText(number(Disconnector) != 0 ? mbusTexts::kYes : mbusTexts::kNo));
    line(15196, id.Mid(4, 1));
    line(15150, id);
    line(15184, address);
    return text;
}
