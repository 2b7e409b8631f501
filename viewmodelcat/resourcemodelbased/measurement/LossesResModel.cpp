#include "viewmodelcat/resourcemodelbased/measurement/LossesResModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"

namespace {

constexpr const char* kLossesParts[] = {
    "ActiveIronResistor", "ActiveCopperResistor", "ReactiveIronResistor", "ReactiveCopperResistor", "BruttoNetto",
    "TotalLossesActive", "TotalLossesReactive", "PositiveNetActive", "NegativeNetActive", "PositiveNetReactive",
    "NegativeNetReactive", "ActiveIronResistorFloat", "ReactiveIronResistorFloat", "RealSquaredCurrentPulses",
    "RealSquaredVoltagePulses", "RealReactiveSquaredCurrentPulses", "RealReactiveSquaredVoltagePulses",
    "BruttoNettoACTPCA", "BruttoNettoACTNCA", "BruttoNettoREAPCR", "BruttoNettoREANCR",
};

// Six decimals at most, and the precision of a float.
double roundConstant(double value)
{
    return static_cast<float>(stringToDouble(measurementParts::trimmedFixed(value, 6)));
}

// A resistance text as a real; a text that is no finite number reads 0.
double realOf(const CString& text)
{
    return measurementParts::finiteOf(text).value_or(0);
}

} // namespace

LossesResModel::LossesResModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() == 2) {
        DeviceDescriptionBase* description = info->getDeviceDescription();
        bool losses = false;
        bool primary = false;
        for (int i = 0; i < 2; ++i) {
            const CString name = measurementParts::objectName(info, i);
            std::vector<CString> paths;
            if (name.Find("MMS") >= 0) {
                for (const char* attribute : kLossesParts)
                    paths.push_back(name + "." + attribute + ".0");
                const std::vector<MorivaPart*> parts = measurementParts::resolveAll(description, paths);
                if (parts.size() == PartCount) {
                    std::copy(parts.begin(), parts.end(), m_parts);
                    m_lossesObjectName = name;
                    losses = true;
                }
            } else if (name.Find("PRV") >= 0) {
                const std::vector<MorivaPart*> parts = measurementParts::resolveAll(
                    description, {name + ".PrimaryVoltage.0", name + ".PrimaryCurrent.0",
                                  name + ".PrimarySquaredCurrentPulses.0", name + ".PrimarySquaredVoltagePulses.0"});
                if (!parts.empty()) {
                    m_primaryVoltage = dynamic_cast<MorivaNumValue*>(parts[0]);
                    m_primaryCurrent = dynamic_cast<MorivaNumValue*>(parts[1]);
                    m_currentPulses = dynamic_cast<MorivaNumValue*>(parts[2]);
                    m_voltagePulses = dynamic_cast<MorivaNumValue*>(parts[3]);
                    primary = m_primaryVoltage && m_primaryCurrent && m_currentPulses && m_voltagePulses;
                }
            }
        }
        bool kinds = true;
        for (int p = 0; p < PartCount; ++p) {
            const bool isText = p == ActiveCopper || p == ReactiveCopper || (p >= ActiveIronText && p <= RealReactiveVoltagePulses);
            kinds = kinds && (isText ? text(static_cast<Part>(p)) != nullptr : number(static_cast<Part>(p)) != nullptr);
        }
        m_bound = losses && primary && kinds;
    }
    for (int i = 0; i < 5; ++i)
        addGroupSpec(&m_grossNet);
    addRangeSpec(&m_ironRange);
    addRangeSpec(&m_ironConstantRange);
    addRangeSpec(&m_copperRange);
    addRangeSpec(&m_copperConstantRange);
    for (int kind : {1, 2, 5, 6})
        recomputeLosses(kind);
    getPrintShape().labelColumnCount = 2;
    watchElement("CFG01", false);
}

LossesResModel::~LossesResModel() = default;

MorivaNumValue* LossesResModel::number(Part part) const
{
    return dynamic_cast<MorivaNumValue*>(m_parts[part]);
}

MorivaVisibleString* LossesResModel::text(Part part) const
{
    return dynamic_cast<MorivaVisibleString*>(m_parts[part]);
}

CString LossesResModel::textOf(Part part) const
{
    const MorivaVisibleString* p = isBound() ? text(part) : nullptr;
    return p ? p->getValue() : CString();
}

std::int64_t LossesResModel::valueOf(Part part) const
{
    const MorivaNumValue* p = isBound() ? number(part) : nullptr;
    return p ? p->getValue64() : 0;
}

int LossesResModel::phaseFactor() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->network().isTwoWire() && !helper->network().isThreeWire() ? 1 : 3;
}

double LossesResModel::voltage() const
{
    return m_primaryVoltage ? static_cast<std::uint32_t>(m_primaryVoltage->getValue64()) : 0;
}

double LossesResModel::current() const
{
    return m_primaryCurrent ? static_cast<std::uint32_t>(m_primaryCurrent->getValue64()) : 0;
}

void LossesResModel::formatDecimals(CString& text, int decimals)
{
    text = measurementParts::trimmedFixed(realOf(text), decimals);
}

std::optional<double> LossesResModel::copperConstant(const CString& resistance) const
{
    const std::optional<double> r = measurementParts::finiteOf(resistance);
    const double i = current();
    const double value = r.value_or(0) * (phaseFactor() * i * i) / 1000;
    if (!std::isfinite(value))
        return std::nullopt;
    return roundConstant(value);
}

std::optional<double> LossesResModel::ironConstant(const CString& resistance) const
{
    const double r = realOf(resistance);
    if (!(r > 0))
        return std::nullopt;
    const double u = voltage();
    const double value = phaseFactor() * u * u / (r * 1000000 * 3);
    if (!std::isfinite(value))
        return std::nullopt;
    return roundConstant(value);
}

void LossesResModel::recomputeLosses(int kind)
{
    if (kind != 0)
        m_lastEditKind = kind;
    if (!isBound())
        return;
    const double n = phaseFactor();
    const double u = voltage();
    const double i = current();
    switch (m_lastEditKind) {
    case 1:
    case 2:
        if (const std::optional<double> c = copperConstant(textOf(m_lastEditKind == 1 ? ActiveCopper : ReactiveCopper)))
            (m_lastEditKind == 1 ? m_activeCopperConstant : m_reactiveCopperConstant) = *c;
        break;
    case 3:
    case 4: {
        // Without a primary current no resistance follows from a constant.
        const double divisor = n * i * i;
        const double constant = m_lastEditKind == 3 ? m_activeCopperConstant : m_reactiveCopperConstant;
        const double resistance = constant * 1000 / divisor;
        if (divisor > 0 && std::isfinite(resistance))
            text(m_lastEditKind == 3 ? ActiveCopper : ReactiveCopper)
                ->setValue(measurementParts::trimmedFixed(resistance, 3));
        break;
    }
    case 5:
    case 6:
        if (const std::optional<double> c = ironConstant(textOf(m_lastEditKind == 5 ? ActiveIronText : ReactiveIronText)))
            (m_lastEditKind == 5 ? m_activeIronConstant : m_reactiveIronConstant) = *c;
        break;
    case 7:
    case 8: {
        const double constant = m_lastEditKind == 7 ? m_activeIronConstant : m_reactiveIronConstant;
        const double resistance = n * u * u / (3 * 1000000 * constant);
        if (!(constant > 0) || !std::isfinite(resistance))
            break;
        // The whole part of the text shown, so that 1999.9999 shown as 2000
        // is stored as 2000.
        const CString shown = measurementParts::trimmedFixed(std::min(resistance, 4294967295.0), 2);
        text(m_lastEditKind == 7 ? ActiveIronText : ReactiveIronText)->setValue(shown);
        number(m_lastEditKind == 7 ? ActiveIron : ReactiveIron)
            ->setValue64(static_cast<std::int64_t>(stringToUInt64(shown)));
        break;
    }
    default:
        break;
    }
}

void LossesResModel::updateLossPulseTexts()
{
    if (!isBound())
        return;
    const double currentPulses = static_cast<double>(static_cast<std::uint64_t>(m_currentPulses->getValue64()));
    const double voltagePulses = static_cast<double>(static_cast<std::uint64_t>(m_voltagePulses->getValue64()));
    // A zero copper resistance leaves its pulse text as it was.
    const auto byCopper = [&](Part resistance, Part target) {
        const double r = realOf(textOf(resistance));
        if (r != 0)
            text(target)->setValue(measurementParts::fixed(currentPulses / r / 10000, 6));
    };
    byCopper(ActiveCopper, RealCurrentPulses);
    byCopper(ReactiveCopper, RealReactiveCurrentPulses);
    text(RealVoltagePulses)->setValue(measurementParts::fixed(realOf(textOf(ActiveIronText)) * voltagePulses / 1000 / 10000, 6));
    text(RealReactiveVoltagePulses)
        ->setValue(measurementParts::fixed(realOf(textOf(ReactiveIronText)) * voltagePulses / 1000 / 10000, 6));
}

CString LossesResModel::getValueString() const
{
    const auto resistance = [this](Part part) { return measurementParts::trimmedFixed(realOf(textOf(part)), 3); };
    const auto constant = [](double value) { return measurementParts::trimmedFixed(value, 6); };
    CString text;
    text.Format("%s|%s|%s|%s|%s|%s|%s|%s", resistance(ActiveIronText).GetString(),
                constant(m_activeIronConstant).GetString(), resistance(ActiveCopper).GetString(),
                constant(m_activeCopperConstant).GetString(), resistance(ReactiveIronText).GetString(),
                constant(m_reactiveIronConstant).GetString(), resistance(ReactiveCopper).GetString(),
                constant(m_reactiveCopperConstant).GetString());
    for (Part part : {GrossNet, TotalActive, TotalReactive, PositiveNetActive, NegativeNetActive, PositiveNetReactive,
                      NegativeNetReactive, GrossNetPositiveActive, GrossNetNegativeActive, GrossNetPositiveReactive,
                      GrossNetNegativeReactive})
        text += "|" + int32ToString(static_cast<std::int32_t>(valueOf(part)));
    return text;
}

void LossesResModel::applyValueString(const CString& valueString)
{
    if (!isBound())
        return;
    const std::vector<CString> fields = valueText::split(valueString);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    // A text that is no finite number is refused; an empty one reads 0.
    const auto readable = [](const CString& value) { return value.IsEmpty() || measurementParts::finiteOf(value); };
    const auto setResistance = [&](size_t index, Part whole, Part textPart) {
        if (!readable(field(index)))
            return;
        if (whole != PartCount)
            number(whole)->setValue64(static_cast<std::int64_t>(stringToUInt64(field(index))));
        text(textPart)->setValue(field(index));
    };
    const auto setConstant = [&](size_t index, double& constant) {
        if (readable(field(index)))
            constant = realOf(field(index));
    };
    setResistance(0, ActiveIron, ActiveIronText);
    setConstant(1, m_activeIronConstant);
    setResistance(2, PartCount, ActiveCopper);
    setConstant(3, m_activeCopperConstant);
    setResistance(4, ReactiveIron, ReactiveIronText);
    setConstant(5, m_reactiveIronConstant);
    setResistance(6, PartCount, ReactiveCopper);
    setConstant(7, m_reactiveCopperConstant);
    size_t index = 8;
    for (Part part : {GrossNet, TotalActive, TotalReactive, PositiveNetActive, NegativeNetActive, PositiveNetReactive,
                      NegativeNetReactive, GrossNetPositiveActive, GrossNetNegativeActive, GrossNetPositiveReactive,
                      GrossNetNegativeReactive})
        number(part)->setValue64(stringToInt(field(index++)));
    recomputeLosses(0);
    updateLossPulseTexts();
    applyCorrections();
}

void LossesResModel::applyCorrections()
{
    if (!isBound() || !isAvailable())
        return;
    for (int kind : {1, 2, 5, 6})
        recomputeLosses(kind);
    const auto grossNet = static_cast<std::int32_t>(valueOf(GrossNet));
    if (grossNet != static_cast<std::int32_t>(valueOf(GrossNetNegativeReactive)))
        for (Part part : {GrossNetPositiveActive, GrossNetNegativeActive, GrossNetPositiveReactive, GrossNetNegativeReactive})
            number(part)->setValue64(grossNet);
}

bool LossesResModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->network().hasLosses();
}

bool LossesResModel::checkRules() const
{
    if (!isAvailable() || !isBound())
        return true;
    const double activeCopper = copperConstant(textOf(ActiveCopper)).value_or(m_activeCopperConstant);
    const double reactiveCopper = copperConstant(textOf(ReactiveCopper)).value_or(m_reactiveCopperConstant);
    const double activeIron = ironConstant(textOf(ActiveIronText)).value_or(m_activeIronConstant);
    const double reactiveIron = ironConstant(textOf(ReactiveIronText)).value_or(m_reactiveIronConstant);
    bool ok = m_ironRange.isValidText(textOf(ActiveIronText));
    ok = m_ironConstantRange.isInRealRange(activeIron) && ok;
    ok = m_copperRange.isValidText(textOf(ActiveCopper)) && ok;
    ok = m_copperConstantRange.isInRealRange(activeCopper) && ok;
    ok = m_ironRange.isValidText(textOf(ReactiveIronText)) && ok;
    ok = m_ironConstantRange.isInRealRange(reactiveIron) && ok;
    ok = m_copperRange.isValidText(textOf(ReactiveCopper)) && ok;
    ok = m_copperConstantRange.isInRealRange(reactiveCopper) && ok;
    if (!ok)
        return false;
    const DD_Helper* helper = getDDHelper();
    const std::vector<CString> registers = splitSkippingEmpty(getLink(), ',');
    const Part switches[] = {TotalActive, TotalReactive, PositiveNetActive, NegativeNetActive, PositiveNetReactive,
                             NegativeNetReactive};
    CString quantities;
    for (size_t k = 0; k < 6; ++k)
        if (valueOf(switches[k]) != 0 && k < registers.size() && helper)
            quantities += helper->families().getRegisterMeasuredQuantities(registers[k], true) + ",";
    for (const CString& name : splitSkippingEmpty(quantities, ','))
        if (!helper->objects().isObjectAvailable(name))
            return false;
    return true;
}

void LossesResModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    const DD_Helper* helper = getDDHelper();
    if (isBound() && helper &&
        !((helper->configuration().isConfigClass8() || helper->configuration().isConfigClass7()) &&
          evaluateAvailable())) {
        const auto clear = [this](Part part) {
            if (valueOf(part) != 0)
                number(part)->setValue64(0);
        };
        for (Part part : {GrossNet, PositiveNetActive, NegativeNetActive, PositiveNetReactive, NegativeNetReactive,
                          GrossNetPositiveActive, GrossNetNegativeActive, GrossNetPositiveReactive,
                          GrossNetNegativeReactive})
            clear(part);
        if (!(helper->configuration().isConfigClass6() && evaluateAvailable())) {
            clear(TotalActive);
            clear(TotalReactive);
        }
    }
    Res2ndGenModel::updateWithHint(source, hint);
}

void LossesResModel::onPrepare(bool flag)
{
    if (!isBound())
        return;
    if (flag) {
        for (const auto& [whole, textPart] : {std::pair{ActiveIron, ActiveIronText}, std::pair{ReactiveIron, ReactiveIronText}})
            if (textOf(textPart).IsEmpty())
                text(textPart)->setValue(uint64ToString(static_cast<std::uint64_t>(valueOf(whole))));
        for (Part part : {GrossNetPositiveActive, GrossNetNegativeActive, GrossNetPositiveReactive, GrossNetNegativeReactive})
            if (valueOf(part) > 1)
                number(part)->setValue64(0);
    }
    updateLossPulseTexts();
    const DD_Helper* helper = getDDHelper();
    if (flag && helper && helper->versions().isVersionH03To89())
        applyValueString(getValueString());
    applyCorrections();
}

CString LossesResModel::printText() const
{
    const std::vector<CString> fields = valueText::split(getValueString());
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    const auto label = [this](unsigned id) { return getResourceText(id); };
    const DD_Helper* helper = getDDHelper();
    const bool serviceTree = getTypeKeyword().CompareNoCase("ServiceTree") == 0;
    const bool class87 =
        helper && (helper->configuration().isConfigClass8() || helper->configuration().isConfigClass7());
    const auto flagLine = [&](Part part, unsigned id, const CString& value, bool newline) {
        return valueOf(part) == 0 ? CString() : measurementParts::printLine(label(id), CString(), value, CString(), newline);
    };
    CString text = getTitleText() + "\n";
    text += measurementParts::printLine(label(29683), CString(), CString(), CString(), true);
    text += measurementParts::printLine(CString(), label(29684), field(0), "kOhm", true);
    text += measurementParts::printLine(CString(), label(29685), field(2), "Ohm", true);
    text += measurementParts::printLine(label(29686), CString(), CString(), CString(), true);
    text += measurementParts::printLine(CString(), label(29684), field(4), "kOhm", true);
    text += measurementParts::printLine(CString(), label(29685), field(6), "Ohm", !serviceTree);
    if (serviceTree)
        return text;
    text += flagLine(TotalActive, 29687, "enabled", true);
    text += flagLine(TotalReactive, 29688, "enabled", class87);
    if (!class87)
        return text;
    const auto netValue = [this](Part grossNet) {
        return CString("enabled (") + (valueOf(grossNet) != 0 ? "net" : "gross") + ")";
    };
    text += flagLine(PositiveNetActive, 29689, netValue(GrossNetPositiveActive), true);
    text += flagLine(NegativeNetActive, 29690, netValue(GrossNetNegativeActive), true);
    text += flagLine(PositiveNetReactive, 29691, netValue(GrossNetPositiveReactive), true);
    text += flagLine(NegativeNetReactive, 29692, netValue(GrossNetNegativeReactive), true);
    return text;
}
