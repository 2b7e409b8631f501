// The one-line and detail texts of a terminal: its label, what it does and
// its main setting.
#include <cstdint>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

using timeParts::number;
using timeParts::text;

namespace {

// Texts of the program's string table.
enum : unsigned {
    kPulseOutput = 14530,
    kStaticOutput = 14531,
    kEnergyDirectionOutput = 14532,
    kControlInput = 14533,
    kCommon = 14534,
    kEnergyImport = 14535,
    kEnergyExport = 14536,
    kNotInverted = 14537,
    kInverted = 14538,
    kCloseToReset = 14539,
    kOpenToReset = 14540,
    kDisabled = 14541,
    kMBus = 14588,
    kRippleControlInput = 14749,
    kSupplyConnection1 = 14750,
    kSupplyConnection2 = 14751,
    kCommonMBus = 14792,
    kS0CsMinus = 14793,
    kCommonS0CsPlus = 14794,
    kS0 = 14810,
    kCommonS0 = 14811,
    kCsPlus = 14866,
    kCsMinus = 14867,
    kRs485B = 14868,
    kRs485A = 14869,
    kRs485Common = 14878,
    kActivationDelay = 15284,
    kTestPulseOutput = 15340,
};

} // namespace

CString TerminalModel::getTerminalLabel() const
{
    CString label = getTypeKeyword();
    if (!m_transmittingContact || !m_helper)
        return label;
    if (m_helper->configuration().isTransmittingContacts1()) {
        static constexpr const char* kLabels[][2] = {
            {"QJ-2", "T3-1..3"}, {"QJ-5", "T3-4..6"}, {"QJ-8", "T3-7..9"}, {"QJ-11", "T3-10..12"}};
        for (const auto& row : kLabels)
            if (label == row[0])
                return row[1];
    }
    label.Replace("QJ", "T3");
    return label;
}

CString TerminalModel::inputText(bool oneLine) const
{
    CString name;
    if (MorivaObject* signal = timeParts::isObjectNameText(m_signal) ? getDescription()->findObjectByName(m_signal)
                                                                     : nullptr)
        name = getDynamicNameText(signal);
    if (name.IsEmpty() || m_helper->isClassicFamily())
        name = m_helper->texts().getFrameText(m_signal);
    CString out = getTerminalLabel() + " " + resourceText(kControlInput) + "\t\t" + name;
    if (!m_helper->isFamilyI())
        out += ";" + resourceText(number(m_in.polarity) != 0 ? kInverted : kNotInverted);
    if (!oneLine && m_helper->designation().hasExtendedAlarms() &&
        supportsActivationDelay(timeParts::text(m_in.signal))) {
        CString line;
        line.Format("\n\t%s\t%i s", resourceText(kActivationDelay).GetString(),
                    static_cast<int>(number(m_in.activationDelay) / 50));
        out += line;
    }
    return out;
}

CString TerminalModel::pulseText() const
{
    CString kind = resourceText(kPulseOutput);
    const CString label = getTerminalLabel();
    if (m_helper->isFamilyI() && label == "T0-13") {
        const CString board = m_helper->fields().getComBoardCode();
        if (board == "4")
            kind = resourceText(kS0CsMinus) + " " + kind;
        else if (board == "6")
            kind = resourceText(kS0) + " " + kind;
    }
    const CString m = quantity();
    const CString unit = m_helper->activation().getUnitText(m);
    CString constant;
    if (m_transmittingContact)
        constant.Format("%.8g %s%sh/imp", getPulseValue(), getMeasurementScaler() != 0 ? "k" : "", unit.GetString());
    else
        constant.Format("%i imp/%s%sh", static_cast<std::int32_t>(number(m_pulse.constant)),
                        getMeasurementScaler() != 0 ? "M" : "k", unit.GetString());
    return label + " " + kind + "\t\t" + m_helper->texts().getDisplayListText(m) + "; " + constant;
}

CString TerminalModel::energyDirectionText() const
{
    const CString m = quantity();
    CString out = getTerminalLabel() + " " + resourceText(kEnergyDirectionOutput) + "\t\t" +
                  m_helper->texts().getDisplayListText(m) + "; " +
                  resourceText(number(m_pulse.energyDirection) != 0 ? kEnergyExport : kEnergyImport);
    if (m_transmittingContact) {
        CString value;
        value.Format("; %.8g %s %sh/imp", getPulseValue(), getMeasurementScaler() != 0 ? "k" : "",
                     m_helper->activation().getUnitText(m).GetString());
        out += value;
    }
    return out;
}

CString TerminalModel::staticText() const
{
    CString out = resourceText(kStaticOutput);
    if (!m_helper->isFamilyT())
        out = getTerminalLabel() + " " + out;
    const CString signal = timeParts::text(m_controlSignal);
    out += "\t\t" + m_helper->texts().getFrameText(signal);
    if (signal == "ERL01")
        out += ";" + resourceText(number(m_outputPolarity) != 0 ? kCloseToReset : kOpenToReset);
    return out;
}

CString TerminalModel::otherText() const
{
    const CString kind = ownKind();
    const CString label = getTerminalLabel();
    unsigned id = kCommon;
    if (kind == "RIN") {
        id = kRippleControlInput;
    } else if (kind == "AUX1a" || kind == "AUX1b") {
        id = kSupplyConnection1;
    } else if (kind == "AUX2a" || kind == "AUX2b") {
        id = kSupplyConnection2;
    } else if (kind == "MBUS") {
        id = kMBus;
    } else if (kind == "GND" && m_helper->isFamilyI()) {
        id = kCommon;
    } else if (m_helper->isFamilyI() && label == "T0-12" && kind == "COM") {
        const CString board = m_helper->fields().getComBoardCode();
        id = board == "4" ? kCommonS0CsPlus : board == "6" ? kCommonS0 : kCommonMBus;
    } else if (m_helper->isFamilyPQR()) {
        const CString c = m_helper->fields().getDesignationChar20();
        if (label == "T1-13")
            id = c == "M" ? kCommonMBus : c == "C" ? kCsPlus : c == "4" ? kRs485Common : kCommon;
        else if (label == "T1-14")
            id = c == "M" ? kMBus : c == "C" ? kCsMinus : c == "4" ? kRs485A : kCommon;
        else if (label == "T1-15" && c == "4")
            id = kRs485B;
    }
    return label + " " + resourceText(id);
}

CString TerminalModel::buildText(bool oneLine) const
{
    if (!m_helper)
        return CString();
    if (!isAvailable())
        return getTerminalLabel() + " " + resourceText(kDisabled);
    if (ownKind() == "IN")
        return inputText(oneLine);
    if (isTestOutput())
        return getTerminalLabel() + " " + resourceText(kTestPulseOutput);
    if (isPulseOutput(true))
        return pulseText();
    if (isEnergyDirectionOutput(true))
        return energyDirectionText();
    if (isStaticOutput(true))
        return staticText();
    return otherText();
}

CString TerminalModel::printText() const
{
    return buildText(false);
}

CString TerminalModel::getOneLineText() const
{
    CString line = buildText(true);
    line.Replace('\t', ' ');
    return line;
}

CString TerminalModel::getCaptionText() const
{
    const CString line = buildText(true);
    const int tab = line.Find('\t');
    return helpText() + getTitleText() + (tab < 0 ? line : line.Left(tab));
}
