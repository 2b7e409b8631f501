// The pulse arithmetic of a terminal's pulse output (constant, pulse value,
// frequency and the largest constant the contact allows at the meter's
// maximum primary power), the input questions of the editors, and the
// updates of the pulse output's derived texts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

using timeParts::number;
using timeParts::text;

namespace {

// Stands in when the meter has no relay duration part. With it a contact that does not transmit
// has a period of 100 + 80 = 180 ms, about 5.56 impulses per second.
constexpr int kDefaultRelayPulseDuration = 100;
// Impulses per second times this, over phases and power, is the constant.
constexpr double kHourFactor = 10800000.0;
// Kept as a double so that computePulseConstantReal can pass it to std::min directly;
// computePulseConstant casts it to an integer first.
constexpr double kLargestConstantBeforeH01 = 65535.0;
// A pulse constant the parts can hold.
constexpr double kLargestConstant = 4294967295.0;

// A computed constant as a whole number: never negative, never past what a
// part holds, 0 for what is no number.
std::int64_t wholeConstant(double value)
{
    // Infinity is caught here together with NaN, so it becomes 0 and not the largest constant.
    if (!std::isfinite(value) || value <= 0)
        return 0;
    // The limit has to be applied before the cast, because casting a double that the integer type
    // cannot hold is undefined.
    return static_cast<std::int64_t>(std::min(value, kLargestConstant));
}

} // namespace

CString TerminalModel::quantity() const
{
    return text(m_pulse.quantity1);
}

int TerminalModel::getRelayPulseDuration() const
{
    // The lookup runs once and a failed one is remembered too, so the default then holds until the
    // flag is cleared. The two members are mutable because this query is const.
    if (!m_relayPulseDurationResolved) {
        m_relayPulseDurationResolved = true;
        m_relayPulseDuration = timeParts::resolveNumber(getDescription(), "MMS01.RelaisPulseDuration.0");
    }
    return m_relayPulseDuration ? static_cast<int>(m_relayPulseDuration->getValue64()) : kDefaultRelayPulseDuration;
}

double TerminalModel::getMaxPulseFrequency() const
{
    const int duration = getRelayPulseDuration();
    // A duration of 50 gives a period of 100 ms and 10 impulses per second; a duration of 200
    // gives 280 ms, as the pause stops at 80. A period of 0 or less gives frequency 0, and with it
    // a computed constant of 0.
    if (!m_transmittingContact) {
        // The pulse and its pause, the pause at most 80 ms.
        const int period = duration + std::min(duration, 80);
        return period > 0 ? static_cast<float>(1000.0 / period) : 0.0;
    }
    // Transmitting contacts take their frequency from fixed steps; a duration other than 20, 40 or
    // 80 gets 50.
    double frequency = duration == 20 ? 24 : duration == 40 ? 11 : duration == 80 ? 6 : 50;
    if (m_helper && m_helper->activation().getUnitText(quantity()).CompareNoCase("var") == 0)
        frequency *= 2;
    return frequency;
}

int TerminalModel::getPhaseCount() const
{
    CString name = quantity();
    // The '$' must go before the text can serve as the object part of the path looked up below. A
    // quantity that is no object name, or has no phase part, counts as one phase.
    name.Remove('$');
    if (!timeParts::isObjectNameText(name))
        return 1;
    const MorivaNumValue* phase = timeParts::resolveNumber(getDescription(), name + ".Phase.0");
    if (!phase)
        return 1;
    // The stored value is a code and not the count itself: 3 gives one phase, 4 gives three.
    return static_cast<std::uint64_t>(phase->getValue64()) < 4 ? 1 : 3;
}

int TerminalModel::getMeasurementScaler() const
{
    return static_cast<int>(number(timeParts::resolveNumber(getDescription(), "PRV01.MeasurementScaler.0")));
}

double TerminalModel::getPulseConstant() const
{
    // The numeric part must be bound even where the value is then read from the text part, so an
    // unbound pulse output gives 0 on both paths.
    if (!m_pulse.constant)
        return 0;
    if (m_helper && m_helper->versions().isVersionH01Plus())
        return stringToDouble(text(m_pulse.constantReal));
    return static_cast<std::uint32_t>(m_pulse.constant->getValue64());
}

double TerminalModel::getPulseValue() const
{
    if (!m_pulse.constant)
        return 0;
    if (m_helper && m_helper->versions().isVersionH01Plus())
        return stringToDouble(text(m_pulse.value));
    const auto constant = static_cast<std::uint32_t>(m_pulse.constant->getValue64());
    // A constant of 500 gives a pulse value of 2; the test keeps a constant of 0 from being a
    // divisor.
    return constant != 0 ? 1000.0 / constant : 0;
}

std::int64_t TerminalModel::maxPrimaryPower() const
{
    if (!m_helper)
        return 0;
    std::uint64_t basic = 0;
    // Limited before the cast, so a huge unsigned power cannot turn negative. The call needs the
    // variable basic, but its result is not used here.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(m_helper->ratings().getMaxPrimaryPower(basic), INT64_MAX));
}

// The largest constant before truncation and halving; 0 without power or
// phases. The factor 1000 goes with a measurement scaler of 1.
double TerminalModel::phaseAndPowerFactor() const
{
    const double power = static_cast<double>(maxPrimaryPower());
    const int phases = getPhaseCount();
    if (power == 0 || phases == 0)
        return 0;
    const double scale = getMeasurementScaler() == 1 ? 1000 : 1;
    // With 10 impulses per second, three phases, a power of 10000 and a scaler other than 1 this
    // is 10 * 10800000 / 30000 = 3600. getPulseFrequency is the inverse and leads from 3600 back
    // to 10.
    return getMaxPulseFrequency() * scale * kHourFactor / (phases * power);
}

// A summation channel's quantities share the contact: half the constant.
bool TerminalModel::halvesForSummation() const
{
    const CString m = quantity();
    return m_helper && m_helper->designation().hasSummationChannel() && (m == "MQT11" || m == "MQT12");
}

std::int64_t TerminalModel::computePulseConstant() const
{
    if (!m_helper)
        return 0;
    std::int64_t result = 0;
    // The energy-direction output has its own formula, without phases, contact frequency or
    // halving. A power of 10000 gives f = 0.2 and, with a scaler other than 1, 200. Power 0 counts
    // as f = 1, so the result here is not 0.
    if (isEnergyDirectionOutput() && !m_helper->isFamilyPQR()) {
        const double power = static_cast<double>(maxPrimaryPower());
        const double f = power != 0 ? 1 / (power * 0.0005) : 1;
        result = wholeConstant(f * (getMeasurementScaler() == 1 ? 1000000 : 1000) + 0.5);
    } else {
        // Truncation comes before the halving, so 3601.8 becomes 3601 and then 1800.
        result = wholeConstant(phaseAndPowerFactor());
        if (halvesForSummation())
            result /= 2;
    }
    // The limit comes after the halving: 100000 is halved to 50000 and passes, whereas limiting
    // first would leave 32767.
    if (!m_helper->versions().isVersionH01Plus())
        result = std::min<std::int64_t>(result, static_cast<std::int64_t>(kLargestConstantBeforeH01));
    return result;
}

double TerminalModel::computePulseConstantReal() const
{
    // Unlike computePulseConstant this keeps the fraction, halves the untruncated value and has no
    // separate formula for the energy-direction output.
    double result = phaseAndPowerFactor();
    if (halvesForSummation())
        result /= 2;
    if (m_helper && !m_helper->versions().isVersionH01Plus())
        result = std::min(result, kLargestConstantBeforeH01);
    return result;
}

double TerminalModel::getPulseFrequency(float pulseConstant) const
{
    if (pulseConstant == 0)
        return 0;
    const double scale = getMeasurementScaler() == 1 ? 1000 : 1;
    return static_cast<float>(getPhaseCount() * static_cast<double>(maxPrimaryPower()) * pulseConstant /
                              (scale * kHourFactor));
}

CString TerminalModel::getContactQuantity() const
{
    if (!m_helper)
        return CString();
    // The number after the first three characters of the type keyword selects the row. The contact
    // configurations are asked in order and the first that applies decides; a number without a row
    // gives an empty text in the first two.
    const int k = stringToInt(getTypeKeyword().Mid(3));
    const auto pick = [k](std::initializer_list<std::pair<int, const char*>> rows) {
        for (const auto& [number, name] : rows)
            if (number == k)
                return CString(name);
        return CString();
    };
    if (m_helper->configuration().isTransmittingContacts1())
        return pick({{2, "MQT01"}, {5, "MQT02"}, {8, "MQT03"}, {11, "MQT04"}});
    if (m_helper->configuration().isTransmittingContacts2())
        return pick({{2, "MQT01"}, {8, "MQT01"}, {3, "MQT02"}, {9, "MQT02"}, {5, "MQT03"}, {11, "MQT03"},
                     {6, "MQT04"}, {12, "MQT04"}});
    if (m_helper->configuration().isTransmittingContacts3())
        return k == 2 ? CString("MQT01") : k == 3 ? CString("MQT02") : getMeasuredText();
    return CString();
}

bool TerminalModel::isInputSignalUnique() const
{
    if (!m_in.signal || !m_helper)
        return true;
    const CString own = m_in.signal->getValue();
    for (const CString& input : splitSkippingEmpty(m_helper->objects().expandObjectList("SIT", true), ',')) {
        // The input's own entry must be skipped, or it would match itself and no listed input
        // could be unique.
        if (input == m_input)
            continue;
        if (text(timeParts::resolveText(getDescription(), input + ".InputSignal.0")) == own)
            return false;
    }
    return true;
}

bool TerminalModel::supportsActivationDelay(const CString& signal) const
{
    if (!m_helper || ownKind() != "IN" || !m_helper->versions().isVersionB32Plus())
        return false;
    const CString s = signal.IsEmpty() ? text(m_in.signal) : signal;
    // The object index decides last: a signal with index 7 has no delay, one with index 8 has it,
    // provided it is on the meter.
    return s.GetLength() == 5 && s.Left(3) == "SIS" && isOnMeter(s) && DD_Helper::getObjectIndex(s) > 7;
}

// --- updates

void TerminalModel::updatePulseConstantReal()
{
    if (!m_helper || !m_helper->isFamilyPQR() || !m_pulse.constant)
        return;
    // From H01 on getPulseConstant reads this text and not the number, so a changed constant must
    // be copied here before updatePulseValueString runs.
    timeParts::setIfDifferent(m_pulse.constantReal,
                       doubleToStringWithDecimals(static_cast<std::uint32_t>(m_pulse.constant->getValue64()), 6));
}

void TerminalModel::updatePulseValueString()
{
    if (!m_pulse.valueString || !m_helper)
        return;
    CString value;
    // The text stays empty while the model is unavailable or the constant is 0, which clears an
    // older value. A constant of 500 with unit text "W" gives "2.000 kWh/imp", or "2.000 Wh/imp"
    // when the scaler is 0.
    const double constant = getPulseConstant();
    if (isAvailable() && constant != 0)
        value.Format("%.3f %s%sh/imp", 1000 / constant, getMeasurementScaler() != 0 ? "k" : "",
                     m_helper->activation().getUnitText(quantity()).GetString());
    timeParts::setIfDifferent(m_pulse.valueString, value);
}

void TerminalModel::updateTypeOfSummation()
{
    if (!m_helper || !m_helper->isFamilyPQR() || !m_pulse.typeOfSummation || !m_pulse.quantity1)
        return;
    CString name = quantity();
    name.Remove('$');
    if (!timeParts::isObjectNameText(name))
        return;
    MorivaNumValue* source = timeParts::resolveNumber(getDescription(), name + ".TypeOfSummation.0");
    if (!source)
        return;
    // The name is remembered so that repeated updates for the same quantity do not register its
    // source again.
    if (name != m_summationSource) {
        m_summationSource = name;
        addWatchedSubject(source, true);
    }
    if (m_pulse.typeOfSummation->getValue64() != source->getValue64())
        m_pulse.typeOfSummation->setValue64(source->getValue64());
}

void TerminalModel::updateOutputLogicalName()
{
    if (!m_helper || !m_helper->versions().isVersionH01Plus() || !m_outputLogicalName || !m_pulse.quantity2)
        return;
    const CString logicalName = m_helper->objects().getObisCode(m_logicalNameObject, false, true);
    // An empty code leaves the stored logical name as it is.
    if (!logicalName.IsEmpty())
        timeParts::setIfDifferent(m_outputLogicalName, logicalName);
}

void TerminalModel::setQuantityRegisters(const CString& quantityName)
{
    if (!m_helper || !m_helper->versions().isVersionH01Plus())
        return;
    // Empty entries are kept so that the positions hold: ",ERT06" still counts as two registers,
    // with an empty second quantity and MQT06 as the third.
    const std::vector<CString> registers =
        splitKeepingEmpty(m_helper->objects().getQuantityRegisters(quantityName), ',');
    // Without a pair the quantity itself becomes the second one, and the third is cleared so that
    // no register of an earlier quantity remains.
    if (registers.size() < 2) {
        timeParts::setIfDifferent(m_pulse.quantity2, quantityName);
        timeParts::setIfDifferent(m_pulse.quantity3, CString());
        return;
    }
    CString second = registers[0];
    CString third = registers[1];
    // The parts store quantity names, so ERT05 and ERT06 are written as MQT05 and MQT06. Registers
    // after the second are ignored.
    second.Replace("ERT", "MQT");
    third.Replace("ERT", "MQT");
    timeParts::setIfDifferent(m_pulse.quantity2, second);
    timeParts::setIfDifferent(m_pulse.quantity3, third);
}
