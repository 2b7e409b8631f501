// The frame text: the short caption under which the parameter views frame
// an object ("Demand Monitor 3", "Overvoltage L2", "TI-KA", "TOU-E2"), the
// control-signal text built on it, and two register-list helpers.
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

using namespace dd_tables;

namespace {

// Whole-name rows of the frame table.
struct NamedFrame {
    const char* name;
    int id;
};
// Compared with the full name, so only number 01 of these codes has a caption here; other numbers
// go on to the dynamic name.
constexpr NamedFrame kNamedFrames[] = {{"NTU01", 2575}, {"ALW01", 2574}, {"NVR01", 2576}, {"KAS01", 2891},
                                       {"KBS01", 2892}, {"SNC01", 2893}, {"SET01", 2894}, {"CAL01", 2895},
                                       {"RLK01", 2896}, {"CUP01", 2897}, {"APS01", 2903}};
constexpr int kLightingFrames[] = {3271, 3272, 3273, 3274, 3275, 3276};
constexpr int kStatusFrames[] = {2889, 3004, 3005};
// Both alarm tables are read with index - 8 for the inputs 8 to 11, so each needs exactly four
// entries.
constexpr int kAlarmInputFramesB32[] = {3216, 3217, 3218, 3219};
constexpr int kAlarmInputFramesOld[] = {2886, 2887, 2888, 2976};

// Text first + (index - low) when index is within low..high; else empty.
CString countingText(int index, int low, int high, int first)
{
    return between(index, low, high) ? stringTableText(first + index - low) : CString();
}

// Tariff outputs.
CString tariffOutputText(int index, bool variantT, bool p50Plus, bool familyI)
{
    // The variant is asked before the version, so a variant T meter keeps its own outputs whatever
    // its version. Index 6 reads 2973 there, 2868 from P50 on and in the general numbering.
    if (variantT) {
        if (between(index, 1, 4))
            return stringTableText(2863 + index - 1);
        return countingText(index, 5, 8, 2972);
    }
    if (p50Plus) {
        if (between(index, 1, 6))
            return stringTableText(2863 + index - 1);
        return countingText(index, 7, 8, 3176);
    }
    if (index == 5)
        return stringTableText(familyI ? 2869 : 2867);
    if (between(index, 1, 6))
        return stringTableText(2863 + index - 1);
    if (between(index, 7, 12))
        return stringTableText(2869 + index - 7);
    if (index == 16)
        return stringTableText(2878);
    return countingText(index, 13, 15, 2875);
}

// Control inputs.
CString controlInputText(int index, bool b32Plus)
{
    if (between(index, 1, 7))
        return stringTableText(2879 + index - 1);
    // The version chooses the table, the index the entry: input 9 reads 3217 from B32 on and 2887
    // before.
    if (between(index, 8, 11))
        return stringTableText((b32Plus ? kAlarmInputFramesB32 : kAlarmInputFramesOld)[index - 8]);
    if (between(index, 12, 14))
        return stringTableText(3220 + index - 12);
    if (index == 15)
        return stringTableText(3223);
    if (index == 16)
        return stringTableText(3224);
    return CString();
}

// CTS01 → CS1.
CString controlSignalCode(CString name)
{
    name.Remove('T');
    name.Replace("CS0", "CS");
    return name;
}

} // namespace

// Derives a caption from the groups of the object's dynamic name, then lets the index decide: 17
// to 20 replace that caption and the indices with a display-list text of their own return it. The
// groups are still needed for 17 to 20, as they supply the phase.
CString DD_Texts::getEventCounterFrameText(MorivaObject* object, const CString& name, int index) const
{
    CString text;
    CString phase;
    // The phase goes with the frequency and power texts only where it went
    // with the quantity's own text.
    bool phaseWithLimits = false;
    CString dynamicName = ::getDynamicNameText(object);
    // Twelve characters are the six two-digit hexadecimal groups of a logical name, A to F, so C
    // starts at 4, D at 6 and E at 8. A name of another length leaves caption and phase empty.
    if (dynamicName.GetLength() == 12) {
        // The comparisons with values such as "5B" and "1F" below are case-sensitive.
        dynamicName.MakeUpper();
        const CString c = dynamicName.Mid(4, 2);
        const CString d = dynamicName.Mid(6, 2);
        const CString e = dynamicName.Mid(8, 2);
        phase = phaseSuffixOf(c);
        if (d == "23") {
            if (isVoltageGroup(c))
                text = stringTableText(2570) + phase;
            else if (isCurrentGroup(c))
                text = stringTableText(2572) + phase;
            else if (c == "5B")
                text = stringTableText(2573);
        } else if (d == "1F" && e == "81") {
            // The branch with E = "81" has to stand before the general "1F" one, which would
            // otherwise take its names. Only the voltage groups carry the phase here.
            phaseWithLimits = isVoltageGroup(c);
            text = phaseWithLimits ? stringTableText(2978) + phase : stringTableText(2571);
        } else if (d == "1F") {
            // Set for each C group, even where the caption itself gets no phase, so indices 17 to
            // 20 still append what phaseSuffixOf returned.
            phaseWithLimits = true;
            if (isVoltageGroup(c))
                text = stringTableText(2571) + phase;
            else if (isCurrentGroup(c))
                text = stringTableText(2982) + phase;
            else
                text = stringTableText(2571);
        } else if (d == "27") {
            if (isVoltageGroup(c))
                text = stringTableText(2834) + phase;
            else if (isCurrentGroup(c))
                text = stringTableText(2835) + phase;
        }
    }
    // Index 18 reads 2837; the phase follows only if one of the "1F" branches allowed it.
    if (between(index, 17, 20))
        return stringTableText(2836 + index - 17) + (phaseWithLimits ? phase : CString());
    // These are the ranges of the rows in kImcTexts; an index listed only there would keep the
    // caption derived above.
    if (between(index, 54, 59) || between(index, 61, 68) || between(index, 70, 73) || between(index, 75, 85))
        return getDisplayListText(name);
    return text;
}

// The signal and switching rows of the frame table (inputs, outputs,
// states); empty where none applies.
CString DD_Texts::getSwitchingFrameText(const CString& name, const CString& code, int index) const
{
    if (code == "RCR") {
        if (!m_helper.designation().isDesignationChar36L()) {
            CString digits = name;
            digits.Remove('0');
            return digits;
        }
        // The lighting captions exist for 1 to 6; the check keeps index - 1 inside the table.
        return between(index, 1, 6) ? stringTableText(kLightingFrames[index - 1]) : CString();
    }
    if (code == "RCS")
        return countingText(index, 1, 2, 2755);
    if (code == "TOO")
        return tariffOutputText(index, m_helper.designation().isVariantLetterT(),
                                m_helper.versions().isVersionP50Plus(), m_helper.isFamilyI());
    if (code == "SIS")
        return controlInputText(index, m_helper.versions().isVersionB32Plus());
    if (code == "MIV")
        return countingText(index, 1, 3, 2776);
    if (code == "STM")
        return between(index, 1, 3) ? stringTableText(kStatusFrames[index - 1]) : CString();
    if (code == "CIS") {
        if (m_helper.isFamilyPQR() || m_helper.versions().isVersionB23Plus())
            return formatPattern("%s %i", {stringTableText(3001), index});
        if (index == 1)
            return stringTableText(2890);
        if (index == 2)
            return stringTableText(2901);
        if (m_helper.isFamilyI() && m_helper.versions().isVersionI05Plus() && between(index, 5, 8))
            return formatPattern("%s %i", {stringTableText(3001), index - 4});
        return CString();
    }
    if (name == "CUC01")
        return stringTableText(m_helper.isFamilyPQR() ? 3064 : 2898);
    if (code == "ERL")
        return index == 1 ? stringTableText(m_helper.hasUserConfiguration() ? 2967 : 2899) : CString();
    if (code == "IEV")
        return stringTableText(index == 3 ? 3197 : 2900);
    return CString();
}

// Tries the rows from special to general: captions by code, captions by full name, the dynamic
// name, and at last the object's own name. A code with a row of its own returns there even when
// the caption is empty, so it does not reach the fallbacks.
CString DD_Texts::getFrameText(CString name) const
{
    name.Remove('$');
    if (name.GetLength() < 3)
        return CString();
    MorivaObject* object = m_helper.objects().findObject(name);
    const CString code = name.Left(3);
    const int index = m_helper.getObjectIndex(name);

    // These are framed by the quantity behind them, not by their own display code.
    if (codeIn(code, {"MQT", "MQE", "CAD"}))
        return getDisplayListText(m_helper.activation().getSourceQuantityName(name));
    if (code == "DMC")
        return formatPattern(stringTableText(2861), {index});
    if (code == "PMC")
        return formatPattern(stringTableText(2862), {index});
    // This call and getControlSignalText use each other. It ends here, because for a CTS object
    // that method returns before it reads any further signal.
    if (code == "CTS")
        return getControlSignalText(object, true);
    if (code == "IMC")
        return getEventCounterFrameText(object, name, index);
    if (code == "VQM")
        return between(index, 1, 3) ? stringTableText(2992) : CString();
    if (code == "PMF")
        return getObjectDisplayListText(object);
    if (code == "LDP")
        return name == "LDP01" ? stringTableText(2906) : CString();
    if (code == "EVL")
        return name == "EVL01" ? stringTableText(2909) : CString();
    if (code == "PWI")
        return stringTableText(3055);
    if (code == "SVM")
        return stringTableText(3059);
    if (code == "CTV")
        return stringTableText(3056);
    if (code == "BCC")
        return stringTableText(name == "BCC02" ? 3059 : 3057);
    if (code == "STV") {
        // Other numbers of this code get no caption, not even their dynamic name.
        if (name != "STV01")
            return CString();
        return stringTableText(m_helper.hasUserConfiguration() ? 2908 : 2907);
    }
    // The list has to match the codes getSwitchingFrameText handles; a code missing here would
    // fall through to the rows below.
    if (codeIn(code, {"RCR", "RCS", "TOO", "SIS", "MIV", "STM", "CIS", "ERL", "IEV"}) || name == "CUC01")
        return getSwitchingFrameText(name, code, index);
    for (const NamedFrame& named : kNamedFrames)
        if (name == named.name)
            return stringTableText(named.id);
    if (code == "MDR")
        return getDisplayListText(name);
    if (code == "CMC" && (index == 1 || index == 2))
        return stringTableText(3281 + index - 1);
    // A CMC object other than 1 and 2 returns its dynamic name even when that is empty; the
    // remaining codes then go on to the object name.
    const CString dynamicName = ::getDynamicNameText(object);
    if (code == "CMC" || !dynamicName.IsEmpty())
        return dynamicName;
    // Without the object there is nothing to name it by.
    return object != nullptr ? name : CString();
}

CString DD_Texts::getObjectFrameText(MorivaObject* object) const
{
    return object != nullptr ? getFrameText(object->getName()) : CString();
}

CString DD_Texts::getCaptureObjectText(const CString& entry) const
{
    // Splits at the first dash: "ERG01-2" gives the caption of ERG01, a tab and "2". Without a
    // dash the tab still follows, with nothing behind it, so the result keeps two columns.
    const int dash = entry.Find('-');
    const CString object = dash < 0 ? entry : entry.Left(dash);
    const CString attribute = dash < 0 ? CString() : entry.Mid(dash + 1);
    return getFrameText(object) + "\t" + attribute;
}

// Signal objects describe themselves by code and dynamic name, and withRate has no effect on them.
// Other objects are described by the signal named in their ControlSignal part, followed by the
// rate if asked for.
CString DD_Texts::getControlSignalText(MorivaObject* object, bool withRate) const
{
    if (object == nullptr)
        return CString();
    CString name = object->getName();
    name.Remove('$');
    const CString group = name.Left(3);
    if (codeIn(group, {"CTS", "ALW", "NTU", "NVR"})) {
        // Only CTS objects show a code in front, as in "CS1 name"; the other three groups give the
        // dynamic name alone.
        CString result = group == "CTS" ? controlSignalCode(name) : CString();
        const CString dynamicName = ::getDynamicNameText(object);
        if (!result.IsEmpty() && !dynamicName.IsEmpty())
            result += " ";
        return result + dynamicName;
    }
    CString result;
    // An unreadable part counts as no signal; the rate can still follow.
    CString signal = m_parts.readText(name + ".ControlSignal.0").value_or(CString());
    signal.Remove('$');
    if (!signal.IsEmpty()) {
        // A known signal is shown with its full caption. An unknown one can show no more than its
        // code, and only if it is a CTS name.
        if (m_helper.objects().findObject(signal) != nullptr) {
            result += " " + getFrameText(signal);
            result.TrimLeft();
        } else if (signal.Left(3) == "CTS") {
            result = controlSignalCode(signal);
        }
    }
    MorivaVisibleString* dynamicNamePart = nullptr;
    // The part serves only as proof that the object has a dynamic name; the number itself comes
    // from the E field. Signal CS1 and E field 2 give "CS1; ", text 2562 and " 2".
    if (withRate && getDynamicNamePart(object, dynamicNamePart)) {
        if (!result.IsEmpty())
            result += "; ";
        result += formatPattern("%s %i", {stringTableText(2562), m_helper.activation().getDynamicNameEField(name)});
    }
    return result;
}

char DD_Texts::getUserConfigurationChar17() const
{
    if (!m_helper.hasUserConfiguration())
        return '\0';
    const std::optional<CString> configuration = m_parts.userConfiguration();
    // Position 17 counts from zero, so at least 18 characters are needed. A missing or shorter
    // configuration gives '\0', the same as having none.
    return configuration && configuration->GetLength() > 17 ? (*configuration)[17] : '\0';
}

// Keeps the entries of a comma-separated list whose source quantity has a Processing value from 6
// to 15 except 14, in their old order. Without a user configuration the list comes back unchanged.
CString DD_Texts::filterLossesQuantities(const CString& list) const
{
    if (!m_helper.hasUserConfiguration())
        return list;
    const StringList entries(list, ",", false);
    CString kept;
    for (int i = 0; i < entries.getCount(); ++i) {
        const CString entry = entries.getAt(i);
        // Starting value for an entry without a source or with an unreadable Processing part:
        // END01 then stays in the list and others drop out. A value that can be read replaces it,
        // for END01 too.
        std::int64_t value = entry == "END01" ? 6 : 0;
        const CString source = m_helper.activation().getSourceQuantityName(entry);
        if (!source.IsEmpty())
            value = m_parts.readNumber(source + ".Processing.0").value_or(value);
        if (value >= 6 && value <= 15 && value != 14)
            kept += "," + entry;
    }
    // Each kept entry was added with a comma in front, so the first one goes. With values 6 and
    // 14, "ERG01,ERG02" becomes ",ERG01" and then "ERG01"; if nothing is kept the result is empty.
    kept.TrimLeft(',');
    return kept;
}
