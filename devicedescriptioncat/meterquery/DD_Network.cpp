// How the meter is wired to the network, its compensated losses and a few
// single meter settings.
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

using namespace dd_tables;

namespace {

// Columns: no family, Classic, ConfigurationPair, I, P/Q/R, T, M. The P/Q/R
// and T columns are not used: those families read the network letter (P/Q/R)
// or a position that depends on the version (T). A classic 'P' counts as the
// four-wire letter.
constexpr FamilyCharTests kFourWire = {kAlways,          td(2, "MP", true), mc(3, "M", true), td(2, "MP", true),
                                       kNever,           kNever,            td(2, "M", true)};
constexpr FamilyCharTests kThreeWire = {kNever, td(2, "FMP"), mc(3, "FM"), td(2, "FMP"), kNever, kNever, td(2, "FM")};
constexpr FamilyCharTests kTwoWire = {kNever, kNever, mc(3, "CFM"), kNever, kNever, kNever, td(2, "CFM")};
constexpr FamilyCharTests kNWire = {kNever, td(2, "MP"), mc(3, "CM"), td(2, "MP"), kNever, kNever, kNever};

// The T family: versions ending in 0, then the others.
constexpr T kFourWireTx0 = td(2, "F", true);
constexpr T kFourWireT = td(3, "M", true);
constexpr T kThreeWireTx0 = td(2, "GF");
constexpr T kThreeWireT = td(3, "FM");

struct ResetSourceText {
    std::int64_t value;
    UINT textId;
};
constexpr ResetSourceText kResetSourceTexts[] = {{0, 2613}, {1, 2614}, {2, 3209}, {4, 2615}, {8, 3208}};
constexpr UINT kOtherResetSourceText = 3210;

} // namespace

CString DD_Network::getNetworkType(bool keepSwitchable) const
{
    const CString designation = m_helper.getTypeDesignation();
    const CString letter = designation.GetLength() >= 3 ? CString(designation[2]) : CString();
    switch (m_helper.getMeterFamily()) {
    case MeterFamily::Classic:
    case MeterFamily::FamilyI:
        return letter == "P" ? CString("M") : letter;
    case MeterFamily::FamilyPQR:
        if (letter == "Y" && !keepSwitchable) {
            if (const std::optional<std::int64_t> switchable = m_parts.readNumber("CFG01.SwitchableNetworkType.0"))
                return *switchable == 1 ? "F" : "M";
        }
        return letter;
    case MeterFamily::ConfigurationPair: {
        const std::optional<CString> configuration = m_parts.meterConfiguration();
        return configuration && configuration->GetLength() >= 4 ? CString((*configuration)[3]) : CString();
    }
    case MeterFamily::FamilyM:
        return letter;
    default:
        return CString();
    }
}

bool DD_Network::isFourWire() const
{
    if (m_helper.isFamilyPQR())
        return getNetworkType(false) == "M";
    if (m_helper.isFamilyT())
        return charMatches(m_helper.getTypeDesignation(),
                           m_helper.versions().isVersionTx0() ? kFourWireTx0 : kFourWireT);
    return m_parts.familyTest(kFourWire);
}

bool DD_Network::isThreeWire() const
{
    if (m_helper.isFamilyPQR()) {
        const CString network = getNetworkType(false);
        return network == "M" || network == "F";
    }
    if (m_helper.isFamilyT())
        return charMatches(m_helper.getTypeDesignation(),
                           m_helper.versions().isVersionTx0() ? kThreeWireTx0 : kThreeWireT);
    return m_parts.familyTest(kThreeWire);
}

bool DD_Network::isTwoWire() const
{
    return m_parts.familyTest(kTwoWire);
}

bool DD_Network::isNWire() const
{
    if (m_helper.isFamilyPQR())
        return getNetworkType(false) == "M";
    return m_parts.familyTest(kNWire);
}

bool DD_Network::hasLosses() const
{
    switch (m_helper.getMeterFamily()) {
    case MeterFamily::ConfigurationPair:
        return m_parts.ucAt(7, 'L');
    case MeterFamily::Classic:
        return m_helper.designation().hasExtPowerQuality() &&
               (m_helper.hasPrimaryValues() || m_helper.versions().isVersionB32Plus());
    case MeterFamily::FamilyPQR:
        return (m_helper.versions().isVersionP06Plus() || m_helper.versions().isVersionR06Plus()) &&
               m_parts.tdAt(42, 'L');
    default:
        return false;
    }
}

bool DD_Network::lossSwitchOn(const char* path) const
{
    if (!m_helper.hasUserConfiguration() || !hasLosses())
        return false;
    const std::optional<std::int64_t> value = m_parts.readNumber(path);
    return value && static_cast<std::int32_t>(*value) != 0;
}

bool DD_Network::hasTotalLossesActive() const { return lossSwitchOn("MMS01.TotalLossesActive.0"); }
bool DD_Network::hasTotalLossesReactive() const { return lossSwitchOn("MMS01.TotalLossesReactive.0"); }
bool DD_Network::hasPositiveNetActive() const { return lossSwitchOn("MMS01.PositiveNetActive.0"); }
bool DD_Network::hasNegativeNetActive() const { return lossSwitchOn("MMS01.NegativeNetActive.0"); }
bool DD_Network::hasPositiveNetReactive() const { return lossSwitchOn("MMS01.PositiveNetReactive.0"); }
bool DD_Network::hasNegativeNetReactive() const { return lossSwitchOn("MMS01.NegativeNetReactive.0"); }

CString DD_Network::getRelatedEnergyRegisters(const CString& name, bool follow) const
{
    CString result = name.GetLength() == 5 ? "ERT" + name.Right(2) : CString();
    if (name.IsEmpty() || !follow || m_helper.getDeviceDescription() == nullptr)
        return result;
    ModelInfo info(m_helper.getDeviceDescription());
    if (!m_parts.query(info, result + ".MeasuredQuantity2.0!" + result + ".MeasuredQuantity3.0"))
        return result;
    result.Empty();
    if (const auto* second = dynamic_cast<const MorivaVisibleString*>(info.getPart(0)))
        result += getRelatedEnergyRegisters(second->getValue(), false);
    if (!result.IsEmpty())
        result += ",";
    if (const auto* third = dynamic_cast<const MorivaVisibleString*>(info.getPart(1)))
        result += getRelatedEnergyRegisters(third->getValue(), false);
    return result;
}

int DD_Network::getNominalFrequency() const
{
    switch (m_parts.readNumber("CFG01.Frequency.0").value_or(-1)) {
    case 0:
        return 50;
    case 1:
        return 60;
    case 2:
        return 16;
    default:
        return 0;
    }
}

bool DD_Network::isEmbeddedCoil2() const
{
    return m_parts.readNumber("CFG01.EmbeddedCoil.0") == 2;
}

bool DD_Network::isDaylightSavingEnabled() const
{
    return m_parts.readNumber("CLK01.DaylightSavingEnable.0").value_or(0) != 0;
}

CString DD_Network::findInputSignalObject(const CString& signal) const
{
    CString found;
    const ObjectGroup* inputs = m_helper.getObjectGroup("SIT");
    for (int i = 0; inputs != nullptr && i < inputs->getObjectCount(); ++i) {
        const CString name = inputs->getObject(i)->getName();
        if (m_parts.readText(name + ".InputSignal.0") == signal)
            found = name;
    }
    return found;
}

CString DD_Network::getResetSourceText(MorivaObject* object) const
{
    const MorivaAttribute* attribute = object != nullptr ? object->findAttribute("ResetSourceSelection") : nullptr;
    const auto* part = attribute != nullptr ? dynamic_cast<const MorivaNumValue*>(attribute->getValuePart()) : nullptr;
    if (part == nullptr)
        return CString();
    UINT textId = kOtherResetSourceText;
    for (const ResetSourceText& entry : kResetSourceTexts)
        if (part->getValue64() == entry.value)
            textId = entry.textId;
    CString text;
    ResourceMgmt::loadString(text, textId);
    return text;
}
