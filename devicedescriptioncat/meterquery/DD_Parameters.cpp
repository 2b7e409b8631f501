// Small computations and fixed defaults for the primary-value, monitor,
// loss and configuration models: ratios, primary power from the secondary
// ratings, the energy factor, instantaneous scalers, gross or net losses,
// profile sizes and fixed group lists.
#include <cmath>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

using dd_tables::kTwoPow32;
using dd_tables::truncateToUnsigned;

namespace {

constexpr double kFixedPointOne = 65536.0;
constexpr std::int64_t kEnergyFactorLow = 13795328;  // 0xD28000
constexpr std::int64_t kEnergyFactorHigh = 13860864; // 0xD38000

// Maximum-current rating codes of the secondary ratings, in amperes.
constexpr double kSecondaryMaximumCurrents[] = {0, 1.2, 1.5, 2, 2.4, 6, 7.5, 10};

double secondaryMaximumCurrent(std::int64_t code)
{
    return code >= 1 && code <= 7 ? kSecondaryMaximumCurrents[code] : 0;
}


} // namespace

double DD_Parameters::getVoltageRatio(MorivaNumValue* part) const
{
    if (part == nullptr)
        part = m_parts.findNumPart("PRV01.VoltageRatio.0");
    return part != nullptr ? static_cast<double>(part->getValue64()) / kFixedPointOne : 1.0;
}

double DD_Parameters::getCurrentRatio(MorivaNumValue* part) const
{
    if (part == nullptr)
        part = m_parts.findNumPart("PRV01.CurrentRatio.0");
    return part != nullptr ? static_cast<double>(part->getValue64()) / kFixedPointOne : 1.0;
}

int DD_Parameters::getTotalRatio() const
{
    return static_cast<int>(m_parts.readNumber("PRV01.TotalRatio.0").value_or(-1));
}

std::uint64_t DD_Parameters::maxPrimaryPowerFromSecondary(std::uint64_t& nominalPower, bool write) const
{
    ModelInfo info(m_helper.getDeviceDescription());
    MorivaNumValue* parts[6] = {};
    if (!m_parts.queryNumbers(info, "PRV01.VoltageRatio.0!PRV01.CurrentRatio.0!PRV01.MaximumCurrentVelmont.0!"
                            "PRV01.MaxPrimaryPower.0!PRV01.SecondaryVoltage.0!PRV01.SecondaryCurrent.0",
                      parts))
        return 0;
    const double voltage = static_cast<double>(parts[4]->getValue64()) / 100;
    const double current = static_cast<double>(parts[5]->getValue64()) / 100;
    const double maximum = secondaryMaximumCurrent(parts[2]->getValue64());
    const double ratio = static_cast<double>(parts[0]->getValue64()) * static_cast<double>(parts[1]->getValue64()) /
                         kTwoPow32;
    const double root3 = std::sqrt(3.0);
    const double network = m_helper.network().isThreeWire() || !m_helper.network().isTwoWire() ? root3 : 1 / root3;
    nominalPower = truncateToUnsigned(voltage * current * ratio * network);
    const std::uint64_t power = truncateToUnsigned(voltage * maximum * ratio * network);
    if (write)
        parts[3]->setValue64(static_cast<std::int64_t>(power));
    return power;
}

std::uint64_t DD_Parameters::computeMaxPrimaryPowerFromSecondary(std::uint64_t& nominalPower)
{
    return maxPrimaryPowerFromSecondary(nominalPower, true);
}

void DD_Parameters::updateEnergyFactor()
{
    std::int64_t factor = kEnergyFactorLow;
    const float maximum = m_helper.ratings().getMaximumCurrent();
    if (m_helper.designation().isB40WithVariant5())
        factor = kEnergyFactorLow;
    else if (maximum > 11 && maximum < 21)
        factor = kEnergyFactorHigh;
    else if (m_helper.isClassicFamily() && m_parts.tdAt(2, 'P'))
        factor = kEnergyFactorHigh;
    MorivaNumValue* part = m_parts.findNumPart("PRV01.EnergyFactor.0");
    if (part != nullptr && part->getValue64() != factor)
        part->setValue64(factor);
}

int DD_Parameters::getInstantaneousScaler() const
{
    return static_cast<int>(m_parts.readNumber("PRV01.InstantaneousScaler.0").value_or(-1));
}

bool DD_Parameters::isInstantaneousScalerMinus1() const
{
    return m_parts.readNumber("PRV01.InstantaneousScaler.0") == -1;
}

int DD_Parameters::getVoltageScalerDefault() const
{
    return isInstantaneousScalerMinus1() ? -1 : -2;
}

int DD_Parameters::getCurrentScalerDefault(int instantaneousScaler) const
{
    return instantaneousScaler == -1 ? -2 : -3;
}

int DD_Parameters::getAngleScalerDefault() const
{
    return isInstantaneousScalerMinus1() ? 0 : -1;
}

int DD_Parameters::getAnglePrePointDigitsDefault() const
{
    return isInstantaneousScalerMinus1() ? 4 : 3;
}

bool DD_Parameters::bruttoNettoZero(const char* path) const
{
    if (!m_helper.hasUserConfiguration() || !m_helper.network().hasLosses())
        return true;
    return m_parts.readNumber(path).value_or(0) == 0;
}

bool DD_Parameters::isBruttoNettoACTPCAZero() const { return bruttoNettoZero("MMS01.BruttoNettoACTPCA.0"); }
bool DD_Parameters::isBruttoNettoACTNCAZero() const { return bruttoNettoZero("MMS01.BruttoNettoACTNCA.0"); }
bool DD_Parameters::isBruttoNettoREAPCRZero() const { return bruttoNettoZero("MMS01.BruttoNettoREAPCR.0"); }
bool DD_Parameters::isBruttoNettoREANCRZero() const { return bruttoNettoZero("MMS01.BruttoNettoREANCR.0"); }

int DD_Parameters::getDefaultProfileSize(const CString& profileName) const
{
    if (profileName == "EVT01")
        return m_helper.versions().isVersionB40Plus() ? 36 : 11;
    if (profileName == "STV01")
        return 17;
    if (profileName == "LDP01")
        return 1966;
    return 0;
}

int DD_Parameters::getNominalVoltageRangeCode() const
{
    return static_cast<int>(m_parts.readNumber("CFG01.NominalVoltageRange.0").value_or(-1));
}

int DD_Parameters::getExtensionBoard() const
{
    return static_cast<int>(m_parts.readNumber("CFG01.ExtensionBoard.0").value_or(-1));
}

CString DD_Parameters::getInstantaneousGroupList()
{
    return "IVV,IVC,IVF,IVQ,IVA,IVP,IPQ";
}

CString DD_Parameters::getInstantaneousGroupListExt(bool flag) const
{
    if (flag && m_helper.getSoftwareVersion() == "H03")
        return "IVV,IVC,IVF,IVQ,IVA,IPQ,LAV,THD,IMV";
    return "IVV,IVC,IVF,IVQ,IVA,IPQ,LAV,THD,GDO,IMV";
}
