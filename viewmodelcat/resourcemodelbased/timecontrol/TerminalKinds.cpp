// What a terminal is used for: its kind, from the terminal keyword and the
// per-family keyword lists, and the role tests built on it.
#include <array>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

// The kinds in the order their lists are searched.
enum Kind { COM, IN, OUT, PUL, MBUS, GND, RIN, AUX1a, AUX1b, AUX2a, AUX2b, SOT, kKindCount };
constexpr const char* kKindNames[kKindCount] = {"COM", "IN",    "OUT",   "PUL",   "MBUS",  "GND",
                                                "RIN", "AUX1a", "AUX1b", "AUX2a", "AUX2b", "SOT"};

using Lists = std::array<CString, kKindCount>;

void familyI(const DD_Helper& h, const CString& digits, Lists& l)
{
    l[IN].Empty();
    l[OUT].Empty();
    l[COM].Empty();
    if (digits == "11") {
        l[COM] = "T0-7,T0-10,";
        l[OUT] = "T0-11,";
        l[IN] = "T0-8,";
    } else if (digits == "02") {
        l[COM] = "T0-7,T0-10,";
        l[OUT] = "T0-8,T0-11,";
    } else if (digits == "40") {
        l[COM] = "T0-7,";
        l[IN] = "T0-8,T0-9,T0-10,T0-11,";
    }
    const CString board = h.fields().getComBoardCode();
    if (board == "4" || board == "6") {
        l[COM] += ",T0-12,";
        l[PUL] += "T0-13,";
    } else if (board == "5") {
        l[COM] += ",T0-12,";
        l[MBUS] += "T0-13,";
    }
    // Terminal 7 is this family's ground terminal, the one whose number the
    // meter keeps; as a common terminal its number could never be edited.
    if (l[COM].Replace("T0-7,", "") > 0)
        l[GND] += "T0-7,";
}

void configurationPair(const DD_Helper& h, Lists& l)
{
    l[OUT].Empty();
    l[PUL].Empty();
    l[IN].Empty();
    if (h.configuration().isTransmittingContacts1()) {
        l[PUL] = "QJ-2,QJ-5,QJ-8,QJ-11,";
    } else if (h.configuration().isTransmittingContacts2()) {
        l[PUL] = "QJ-2,QJ-3,QJ-5,QJ-6,QJ-8,QJ-9,QJ-11,QJ-12,";
    } else if (h.configuration().isTransmittingContacts3()) {
        l[PUL] = "QJ-2,QJ-3,";
        l[OUT] = "QJ-5,QJ-6,QJ-8,QJ-9,QJ-11,QJ-12,";
    }
}

void familyPQR(const DD_Helper& h, const CString& digits, Lists& l)
{
    l[GND].Empty();
    l[IN].Empty();
    l[OUT].Empty();
    const int board = h.parameters().getExtensionBoard();
    const auto add = [&l](const char* com, const char* in, const char* out) {
        l[COM] += com;
        l[IN] += in;
        l[OUT] += out;
    };
    if (digits == "02") {
        add("T1-7,", "", "T1-8,T1-9,");
    } else if (digits == "04" && h.designation().hasComBoardKind4()) {
        add("T1-1,", "", "T1-2,T1-3,T1-4,T1-5,");
    } else if (digits == "04") {
        const CString designation = h.getTypeDesignation();
        if ((h.versions().isVersionP05Plus() || h.versions().isVersionP50Plus()) && designation.GetLength() > 17 &&
            designation[16] == '1') {
            l[COM] += "T1-1,";
            l[SOT] += "T1-2,";
        }
        add("T1-4,T1-7,", "", "T1-5,T1-6,T1-8,T1-9,");
    } else if (digits == "05") {
        add("T1-1,", "", "T1-2,T1-3,T1-4,T1-5,T1-6,");
    } else if (digits == "06" && h.designation().isVariantLetterF()) {
        add("T1-1,T1-4,T1-7,", "", "T1-2,T1-3,T1-5,T1-6,T1-8,T1-9,");
    } else if (digits == "06") {
        add("T1-1,T1-7,", "", "T1-2,T1-3,T1-4,T1-5,T1-6,T1-8,");
    } else if (digits == "26") {
        add("T1-1,T1-4,T1-7,T1-10,", "T1-2,T1-3,", "T1-5,T1-6,T1-8,T1-9,T1-11,T1-12,");
    } else if (digits == "24" && board == 11) {
        add("T1-1,T1-4,T1-7,", "T1-2,T1-3,", "T1-5,T1-6,T1-8,T1-9,");
    } else if (digits == "24") {
        add("T1-1,T1-7,T1-10,", "T1-2,T1-3,", "T1-8,T1-9,T1-11,T1-12,");
    } else if (digits == "44") {
        add("T1-1,T1-4,T1-7,T1-10,", "T1-2,T1-3,T1-5,T1-6,", "T1-8,T1-9,T1-11,T1-12,");
    }
    const CString c20 = h.fields().getDesignationChar20();
    if (c20 == "M") {
        l[COM] += "T1-13,";
        l[MBUS] += "T1-14,";
    } else if (c20 == "C") {
        l[COM] += "T1-13,T1-14,";
    } else if (c20 == "4" && board != 8 && board != 9 && board != 11 && board != 12) {
        l[COM] += "T1-13,T1-14,T1-15,";
    }
}

void classicB(const DD_Helper& h, const CString& digits, Lists& l)
{
    const int board = h.parameters().getExtensionBoard();
    const auto add = [&l](const char* com, const char* in, const char* out) {
        l[COM] += com;
        l[IN] += in;
        l[OUT] += out;
    };
    const auto aux = [&l](const char* a1, const char* b1, const char* a2, const char* b2) {
        l[AUX1a] += a1;
        l[AUX1b] += b1;
        l[AUX2a] += a2;
        l[AUX2b] += b2;
    };
    if (board == 32 || board == 33) {
        add("T1-2,T1-4,T1-5,T1-8,", "T1-6,T1-7,T1-9,T1-10,", "");
        l[SOT] += "T1-1,T1-3,";
    } else if (digits == "60") {
        add("T1-1,T1-2,T1-5,T1-8,", "T1-3,T1-4,T1-6,T1-7,T1-9,T1-10,", "");
    } else if (digits == "42") {
        add("T1-1,T1-2,T1-5,T1-8,", "T1-3,T1-4,T1-6,T1-7,", "T1-9,T1-10,");
    } else if (digits == "24") {
        add("T1-1,T1-2,T1-5,T1-8,", "T1-3,T1-4,", "T1-6,T1-7,T1-9,T1-10,");
    } else if (digits == "06") {
        add("T1-1,T1-2,T1-5,T1-8,", "", "T1-3,T1-4,T1-6,T1-7,T1-9,T1-10,");
    } else if (digits == "04" && h.hasRcr()) {
        add("T1-3,T1-5,T1-8,", "", "T1-6,T1-7,T1-9,T1-10,");
        l[RIN] += "T1-1,";
    } else if (digits == "00" && h.hasRcr()) {
        l[RIN] += "T1-1,";
    } else if (digits == "02") {
        add("T1-8,", "", "T1-9,T1-10,");
        aux("T1-1,", "T1-2,", "T1-5,", "T1-6,");
    } else if (digits == "04") {
        add("T1-5,T1-8,", "", "T1-6,T1-7,T1-9,T1-10,");
        aux("T1-1,", "T1-2,", "T1-3,", "T1-4,");
    } else if (digits == "32") {
        add("T1-2,T1-4,T1-5,", "T1-6,T1-7,T1-8,", "");
        l[SOT] += "T1-1,T1-3,";
        l[AUX1a] += "T1-9,T1-10,";
    }
}

} // namespace

CString TerminalModel::getTerminalKind(const CString& keyword) const
{
    if (!m_helper)
        return CString();
    const DD_Helper& h = *m_helper;
    Lists l;
    if (h.designation().isDesignationLetterB()) {
        l[COM] = "T0-7,T0-11,";
        l[IN] = "T0-8,T0-9,T0-10,";
        l[OUT] = "T0-12,T0-13,";
    } else {
        l[COM] = "T0-7,T0-12,";
        l[IN] = "T0-8,T0-9,T0-10,T0-11,";
        l[OUT] = "T0-13,";
    }
    CString digits;
    digits.Format("%i%i", h.getDesignationDigit14(), h.getDesignationDigit15());
    if (h.isFamilyI())
        familyI(h, digits, l);
    else if (h.hasUserConfiguration())
        configurationPair(h, l);
    else if (h.isFamilyPQR())
        familyPQR(h, digits, l);
    else if (h.designation().isDesignationLetterB())
        classicB(h, digits, l);
    // Every keyword starts with a letter and ends with a comma: T1-1 is not
    // found inside T1-11.
    const CString key = (keyword.IsEmpty() ? getTypeKeyword() : keyword) + ",";
    for (int kind = 0; kind < kKindCount; ++kind)
        if (l[static_cast<size_t>(kind)].Find(key) >= 0)
            return kKindNames[kind];
    return CString();
}

bool TerminalModel::pulsePartsBound() const
{
    return m_pulse.threshold && m_pulse.constant && m_pulse.quantity1 && m_pulse.channelOperation &&
           m_pulse.portConfiguration && m_pulse.energyDirection;
}

bool TerminalModel::staticPartsBound() const
{
    return m_controlSignal && m_outputPolarity;
}

bool TerminalModel::isPulseOutput(bool force) const
{
    if (!force && !isAvailable())
        return false;
    const CString kind = ownKind();
    return (kind == "OUT" || kind == "PUL") && isOnMeter(m_pulseOutput) && m_pulse.portConfiguration &&
           m_pulse.portConfiguration->getValue64() == 1;
}

bool TerminalModel::isEnergyDirectionOutput(bool force) const
{
    if (!force && !isAvailable())
        return false;
    return ownKind() == "OUT" && m_pulse.portConfiguration && isOnMeter(m_pulseOutput) &&
           m_pulse.portConfiguration->getValue64() == 8;
}

bool TerminalModel::isStaticOutput(bool force) const
{
    if (!force && !isAvailable())
        return false;
    const CString kind = ownKind();
    if (kind != "OUT" && kind != "SOT")
        return false;
    if (m_pulse.portConfiguration && isOnMeter(m_pulseOutput))
        return false;
    return isOnMeter(m_staticOutput);
}

bool TerminalModel::isPulseKind() const
{
    return isAvailable() && ownKind() == "PUL";
}

bool TerminalModel::isStaticKind() const
{
    return isAvailable() && ownKind() == "SOT";
}

bool TerminalModel::isTestOutput() const
{
    if (!isAvailable())
        return false;
    const CString kind = ownKind();
    return (kind == "OUT" || kind == "PUL") && isOnMeter(m_testOutput);
}

bool TerminalModel::isRs485Terminal() const
{
    return m_helper && m_helper->isFamilyI() && (m_terminal == "TRM13" || m_terminal == "TRM12") &&
           m_helper->fields().getComBoardCode() == "4";
}
