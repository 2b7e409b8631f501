// The display-list text of an object: the code the meter's display uses
// for it ("ER1", "ME3"), and when the object exists on the meter type its
// identification string and the text of the quantity behind it; fixed or
// per-index names for objects that are no registers.
#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

using namespace dd_tables;

namespace {

struct CodeText {
    const char* code;
    int id;
};
// Matched by the three-letter code alone; the index in the name plays no part.
constexpr CodeText kFixedTexts[] = {{"TOU", 2608}, {"CFG", 2591}, {"PRV", 2592}, {"ERC", 2593}, {"DRC", 2594},
                                    {"PWI", 3054}, {"SVM", 3058}, {"CLK", 2585}, {"MMS", 2609}, {"SMS", 2763},
                                    {"TRF", 2775}};

struct IndexText {
    int first;
    int last;
    int id;
    // The ids count up over the range; with phase " L1" … appended.
    bool counting;
    bool phase;
};
// Indices 30 to 39 are answered from kImcVoltageTexts before this table is asked.
// getEventCounterFrameText lists the same index ranges to hand them over to the display-list text,
// so a new row here needs its range there too.
constexpr IndexText kImcTexts[] = {
    {54, 56, 2977, false, true}, {57, 59, 2982, false, true}, {61, 61, 2989, false, false},
    {62, 62, 2983, false, false}, {63, 63, 2984, false, false}, {64, 64, 2985, false, false},
    {65, 65, 2986, false, false}, {66, 68, 2987, false, true}, {70, 72, 2990, false, true},
    {73, 73, 2991, false, false}, {75, 77, 2992, false, true}, {78, 80, 2988, false, true},
    {81, 81, 3093, false, false}, {82, 82, 3094, false, false}, {83, 85, 3095, false, true},
};
constexpr IndexText kDelOtherTexts[] = {{1, 15, 3008, true, false}, {16, 16, 3043, false, false},
                                        {17, 20, 3044, true, false}, {21, 21, 3049, false, false},
                                        {22, 22, 3061, false, false}};
constexpr IndexText kDelClassicTexts[] = {{1, 9, 3199, true, false}, {10, 15, 3234, true, false}};
constexpr IndexText kMasTexts[] = {{1, 12, 3139, true, false}};
constexpr IndexText kMivTexts[] = {{1, 3, 2776, true, false}};
constexpr IndexText kCmcTexts[] = {{1, 2, 3281, true, false}};
// Entry 0 belongs to index 30. The ids run in two separate blocks, 3228 to 3233 and 3250 to 3253,
// so they cannot be counted up from one start.
constexpr int kImcVoltageTexts[] = {3228, 3229, 3230, 3231, 3232, 3233, 3250, 3251, 3252, 3253};
// Entry 0 belongs to index 1. The 0 keeps the place of index 11, which getDisplayListKindText
// answers itself; without it the texts of 12 to 18 would move by one.
constexpr int kDisplayListTexts[] = {2618, 2619, 2620, 2621, 2622, 2623, 2624, 2625, 2626, 2627,
                                     0,    2742, 2743, 2744, 2745, 2748, 3027, 3175};

// The text of the index in the table; empty, and found false, without one.
template <size_t N>
CString indexedText(const IndexText (&table)[N], int index, bool& found)
{
    // The flag is set on both ways out, so callers need not preset it, and it tells "no row" apart
    // from a string table text that happens to be empty.
    for (const IndexText& entry : table) {
        if (index < entry.first || index > entry.last)
            continue;
        found = true;
        // A counting row adds the distance from its start: index 12 in {10, 15, 3234} reads id
        // 3236.
        CString text = stringTableText(entry.counting ? entry.id + index - entry.first : entry.id);
        // Phases are numbered from the start of the row: index 84 in {83, 85, 3095} reads text
        // 3095 and gets " L2".
        if (entry.phase)
            text += formatPattern(" L%i", {index - entry.first + 1});
        return text;
    }
    found = false;
    return CString();
}

} // namespace

CString getDynamicNameText(MorivaObject* object)
{
    // The part is dereferenced only after getDynamicNamePart has reported success; otherwise the
    // name is empty.
    MorivaVisibleString* part = nullptr;
    return getDynamicNamePart(object, part) ? part->getValue() : CString();
}

CString DD_Texts::getDynamicNameTextByName(const CString& name) const
{
    return ::getDynamicNameText(m_helper.objects().findObject(name));
}

CString DD_Texts::getObjectDisplayListText(MorivaObject* object) const
{
    return object != nullptr ? getDisplayListText(object->getName()) : CString();
}

// Last stage of getDisplayListText, for codes without a register layout. Fixed texts come first,
// then the codes whose text depends on index, family or version. What is left is described by the
// logical name in the object's dynamic name.
CString DD_Texts::getOtherDisplayListText(const CString& code, const CString& first) const
{
    // A lambda, so that the object lookup and the analysis run only for the branches that need
    // them.
    const auto obisDescription = [this, &first] {
        return LogicalNameAnalyser(getDynamicNameTextByName(first)).getDefaultDescription();
    };
    for (const CodeText& fixed : kFixedTexts)
        if (code == fixed.code)
            return stringTableText(fixed.id);
    if (code == "MRT")
        return stringTableText(m_helper.configuration().hasEnergyProfile() ? 2783 : 2595);
    const int index = m_helper.getObjectIndex(first);
    bool found = false;
    if (code == "IMC") {
        // Before version B32 all ten of these indices share the general text 2606, which is also
        // the answer for an index without a row.
        if (between(index, 30, 39))
            return stringTableText(m_helper.versions().isVersionB32Plus() ? kImcVoltageTexts[index - 30] : 2606);
        const CString text = indexedText(kImcTexts, index, found);
        return found ? text : stringTableText(2606);
    }
    if (code == "VQM")
        return between(index, 1, 3) ? stringTableText(2992) : CString();
    if (code == "MIV")
        return indexedText(kMivTexts, index, found);
    if (code == "CMC")
        return indexedText(kCmcTexts, index, found);
    if (code == "DPL") {
        // An id of 0 means there is no text, and must not reach the string table.
        const int id = getDisplayListKindText(index);
        return id != 0 ? stringTableText(id) : CString();
    }
    if (code == "LDP") {
        switch (index) {
        case 1:
            // The user configuration outranks family T: a meter with both reads 3122.
            return stringTableText(m_helper.hasUserConfiguration() ? 3122 : m_helper.isFamilyT() ? 3109 : 2906);
        case 2:
            return stringTableText(3106);
        case 3:
            return stringTableText(3107);
        default:
            return CString();
        }
    }
    if (code == "STV") {
        if (index == 1) {
            // Family T is decided first. With a user configuration, text 2908 applies outside
            // versions H02 to 89, and inside them only for configuration class 2; the remaining
            // cases read 3111.
            if (m_helper.isFamilyT())
                return stringTableText(3106);
            if (m_helper.hasUserConfiguration() &&
                (!m_helper.versions().isVersionH02To89() || m_helper.configuration().isConfigClass2()))
                return stringTableText(2908);
            return stringTableText(3111);
        }
        return index == 2 ? stringTableText(3108) : obisDescription();
    }
    if (code == "EVL") {
        if (index == 1)
            return stringTableText(2909);
        if (index == 2)
            return stringTableText(m_helper.isFamilyPQR() ? 3112 : 3110);
        return obisDescription();
    }
    if (code == "MAS") {
        const CString text = indexedText(kMasTexts, index, found);
        return found ? text : obisDescription();
    }
    // found is not needed here, as an index without a row yields an empty text: 16 is empty in the
    // classic family and reads 3043 in the others.
    if (code == "DEL")
        return m_helper.isClassicFamily() ? indexedText(kDelClassicTexts, index, found)
                                          : indexedText(kDelOtherTexts, index, found);
    return obisDescription();
}

// Takes one object name or two joined names. Unavailable objects get just their short code;
// available ones also get identification, source or quantity text, depending on the code. The
// source text is built by calling this method again.
CString DD_Texts::getDisplayListText(CString text) const
{
    text.Remove('$');
    // Also ends the recursion through source() when a register has no source quantity and the name
    // is empty.
    if (text.GetLength() <= 3)
        return CString();
    const StringList fields(text, "+", true);
    const CString first = fields.getAt(0);
    const CString second = fields.getAt(1);
    MorivaObject* firstObject = m_helper.objects().findObject(first);
    const MorivaObject* secondObject = second.IsEmpty() ? nullptr : m_helper.objects().findObject(second);
    const CString code = first.Left(3);

    // Registers may name themselves (or each other) as their source in file
    // data: a text being built counts as unavailable when it is asked again.
    const bool again = m_parts.isInProgress(m_parts.textsInProgress(), text);
    // Has to come after the check above, or each text would find itself in progress at once. It
    // stays in force until the method returns and so covers the nested source() calls. If ERG01 is
    // its own source, the inner call yields just "ER1" and the outer text ends in "; ER1)".
    const DD_PartReader::InProgressGuard guard(m_parts.textsInProgress(), text);
    bool available = !again && m_helper.objects().isObjectAvailable(first);
    CString separator;
    // A second name that finds no object is left out: availability then rests on the first alone
    // and the separator stays empty.
    if (secondObject != nullptr) {
        available = available && m_helper.objects().isObjectAvailable(second);
        separator = text.Find('+') >= 0 ? "+" : text.Find('-') >= 0 ? "-" : "";
    }
    const CString id = available ? getIdStringText(firstObject, true) : CString();
    const auto source = [this](const CString& name) {
        return getDisplayListText(m_helper.activation().getSourceQuantityName(name));
    };
    // "short (id ; source)" of the available registers.
    const auto registerText = [&](const CString& shortCode, const CString& idText) {
        // source() runs only for an available register, which is what stops a chain of registers
        // that name each other.
        return available ? formatPattern("%s (%s ; %s)", {shortCode, idText, source(first)}) : shortCode;
    };

    if (code == "MQE") {
        CString shortCode = first;
        // MQE01 becomes EX01 and then EX1; MQE10 becomes EX10 and keeps its zero.
        shortCode.Replace("MQE", "EX");
        shortCode.Replace("EX0", "EX");
        return available ? formatPattern("%s %s", {shortCode, getExternalInputText(first, 1)}) : shortCode;
    }
    if (code == "MQT") {
        const auto shorten = [](CString name) {
            name.Replace("MQT", "ME");
            name.Replace("ME0", "ME");
            return name;
        };
        CString shortCode = shorten(first);
        // The sum names apply to the first operand only; a second one goes through shorten alone.
        if (m_helper.versions().isVersionB31Plus()) {
            if (shortCode == "ME11")
                shortCode = "SUM1 (ME11)";
            else if (shortCode == "ME12")
                shortCode = "SUM2 (ME12)";
        }
        // With quantity texts a and b, MQT01+MQT02 gives "ME1+ME2 |a|+|b|".
        if (available && secondObject != nullptr)
            return formatPattern("%s%s%s |%s|%s|%s|",
                               {shortCode, separator, shorten(second), getMeasuredQuantityText(first, 3, false),
                                separator, getMeasuredQuantityText(second, 3, false)});
        if (available)
            return formatPattern("%s %s", {shortCode, getMeasuredQuantityText(first, 3, false)});
        return shortCode;
    }
    if (code == "ERG" || code == "ERT" || code == "DMC" || code == "DMT") {
        CString shortCode = first;
        CString idText = id;
        // One letter of the code is dropped, then the leading zero: ERT01 becomes ET1, DMC01
        // becomes DM1 and DMT01 becomes DT1. Remove works on the whole string, which is why the
        // short code is finished before identification and source are added.
        if (code == "ERG") {
            shortCode.Remove('G');
            shortCode.Replace("ER0", "ER");
        } else if (code == "ERT") {
            shortCode.Remove('R');
            shortCode.Replace("ET0", "ET");
        } else if (code == "DMC") {
            // In the PQR family the identification comes from the threshold of the same number, so
            // DMC03 shows that of DMT03.
            if (m_helper.isFamilyPQR() && available) {
                CString threshold = first;
                threshold.Replace("DMC", "DMT");
                idText = getIdStringText(m_helper.objects().findObject(threshold), false);
            }
            shortCode.Remove('C');
            shortCode.Replace("DM0", "DM");
        } else {
            shortCode.Remove('M');
            shortCode.Replace("DT0", "DT");
        }
        return registerText(shortCode, idText);
    }
    if (codeIn(code, {"MDR", "LAD", "CAD", "CDR", "CHR", "CDM", "CCM"})) {
        // The replacements below work on the finished text, so they also reach a matching code
        // inside the identification or source part.
        CString result = registerText(first, id);
        // The display codes of CHR, CDM and CCM first: after the general
        // shortening no "CHR0" would be left to become "AHR".
        if (code == "CHR")
            result.Replace("CHR0", "AHR");
        if (code == "CDM")
            result.Replace("CDM0", "MCD");
        // Only the number is left of the code: CCM01 starts with "1".
        if (code == "CCM")
            result.Replace("CCM0", "");
        result.Replace(code + "0", code);
        return result;
    }
    if (code == "OTR" || code == "GTR") {
        CString result = available ? formatPattern("%s (%s)", {first, id}) : first;
        result.Replace(code + "0", code);
        // Relies on the line before: OTR07 must already be OTR7 to become OTR0.
        if (code == "OTR" && m_helper.isFamilyPQR())
            result.Replace("OTR7", "OTR0");
        return result;
    }
    // Monitor and threshold share a display code: PMC01 and PMT01 both read PFM1.
    if (code == "MPF" || code == "PMC" || code == "PMT") {
        CString result = first;
        result.Replace("MPF0", "MPF");
        result.Replace("PMC0", "PFM");
        result.Replace("PMT0", "PFM");
        return available ? formatPattern("%s (%s)", {result, id}) : result;
    }
    // Shows the source but no identification string.
    if (code == "EPC") {
        CString result = first;
        result.Replace("EPC0", "EPC");
        return available ? formatPattern("%s (%s)", {result, source(first)}) : result;
    }
    return getOtherDisplayListText(code, first);
}

// Returns a string table id, or 0 when the index has no text. Index 11 depends on user
// configuration and family and is settled first, because its table entry is only a placeholder;
// the range check keeps index - 1 inside the 18 entries.
int DD_Texts::getDisplayListKindText(int index) const
{
    if (index == 11)
        return m_helper.hasUserConfiguration() ? 3026 : m_helper.isFamilyPQR() ? 3167 : 2628;
    return between(index, 1, 18) ? kDisplayListTexts[index - 1] : 0;
}
