// The detail text: the multi-line hint of a register or monitor (its short
// code, what it measures, the control signal that drives it, its reset
// source and its kind). Lines are joined by a line feed and a tab.
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

using namespace dd_tables;

namespace {

// The short code on a text's first line is followed by a tab, so the tab here puts each further
// line in the same column as the text behind the code.
constexpr const char* kDetailLineBreak = "\n\t";

// The event-counter kinds by index (first..last count up from id).
struct CounterKind {
    int first;
    int last;
    int id;
    // A step of 0 gives the whole range one id: 66 to 68 all read 2987.
    int step = 1;
};
// Indices between the rows (21 to 29, 40 to 60, 69, 74) and above 80 have no kind here; the caller
// then falls back to the display-list text.
constexpr CounterKind kCounterKinds[] = {
    {1, 10, 2596},     {11, 13, 2767},    {14, 16, 2764},    {17, 20, 2770},    {30, 35, 3228},
    {36, 39, 3250},    {61, 61, 2989},    {62, 62, 2983},    {63, 63, 2984},    {64, 64, 2985},
    {65, 65, 2986},    {66, 68, 2987, 0}, {70, 72, 2990, 0}, {73, 73, 2991},    {75, 77, 2992, 0},
    {78, 80, 2988, 0}};
constexpr CounterKind kDetectorKinds[] = {
    {1, 15, 3008}, {16, 16, 3043}, {17, 20, 3044}, {21, 21, 3049}, {22, 22, 3061}};

template <size_t N>
int counterKind(const CounterKind (&table)[N], int index)
{
    // The first matching row wins. Index 12 falls in {11, 13, 2767} and gives 2767 + 1 = 2768;
    // index 67 has step 0 and stays at 2987.
    for (const CounterKind& kind : table)
        if (between(index, kind.first, kind.last))
            return kind.id + (index - kind.first) * kind.step;
    // 0 stands for "no row", so no row may use it as its id.
    return 0;
}

CString replaced(CString text, const char* from, const char* to)
{
    // Works on the by-value copy, so the caller's name keeps its full form for later lookups.
    text.Replace(from, to);
    return text;
}

} // namespace

CString DD_Texts::getObjectDetailText(CString name) const
{
    name.Remove('$');
    return getObjectDetailTextOf(m_helper.objects().findObject(name));
}

// Picks the layout by the first three letters of the object's name. The source quantity and its
// display-list text are resolved before the choice because most branches end in them; a code
// without a branch gives an empty text, as does a null object.
CString DD_Texts::getObjectDetailTextOf(MorivaObject* object) const
{
    if (object == nullptr)
        return CString();
    const CString name = object->getName();
    const CString code = name.Left(3);
    const int index = m_helper.getObjectIndex(name);
    const CString sourceName = m_helper.activation().getSourceQuantityName(name);
    // A register without a source quantity gives an empty text here, because getDisplayListText
    // returns nothing for names of three characters or fewer.
    const CString source = getDisplayListText(sourceName);
    const auto label = [this, object](int id) {
        return m_helper.objects().getObjectLabel(object, id, true, false, false);
    };
    const auto signal = [this, object](bool withRate) { return getControlSignalText(object, withRate); };
    // Only the OTR branch uses this: in these families an E field of 0 marks the total register
    // instead of a rate.
    const bool timeFamilies = m_helper.isFamilyI() || m_helper.isFamilyPQR() || m_helper.isClassicFamily();

    if (code == "MQE")
        return getExternalInputText(name, 15);
    if (code == "MQT")
        return getMeasuredQuantityText(name, 7, true);
    // The quantity text is asked for the source name, not for the register's own name.
    if (code == "ERT")
        return getMeasuredQuantityText(sourceName, 3, true) + "\n" + label(2538) + " " + source;
    if (code == "CAD")
        return label(2539) + " " + source;
    if (code == "LAD")
        return label(2540) + " " + source;
    // The conditional binds weaker than +, so label, blank and source together form the second
    // alternative and variant T of the PQR family gets nothing at all.
    if (code == "CDR")
        return m_helper.isFamilyPQR() && m_helper.designation().isVariantLetterT() ? CString()
                                                                                   : label(2541) + " " + source;
    if (code == "ERG") {
        // ERG01 loses its G and then its leading zero: ER01, ER1. ERG12 becomes ER12, since "ER0"
        // does not occur in it.
        CString shortCode = name;
        shortCode.Remove('G');
        shortCode.Replace("ER0", "ER");
        CString text = shortCode + "\t" + source;
        if (!m_helper.isFamilyI()) {
            text += " ";
            // An unreadable number compares unequal to both 0 and 1, so the optional is
            // dereferenced only when it holds a value, and other values add no bracket.
            const std::optional<std::int64_t> secondary = m_parts.readNumber(name + ".SecondaryValues.0");
            if (secondary == 0 || secondary == 1)
                text += "(" + stringTableText(*secondary == 0 ? 2611 : 2612) + ")";
        }
        text += "; " + signal(true) + kDetailLineBreak;
        if (!m_helper.isFamilyI())
            text += m_helper.network().getResetSourceText(object) + kDetailLineBreak;
        return text + label(2523) + " " + source;
    }
    if (code == "MDR")
        return replaced(name, "MDR0", "MDR") + "\t" + source + "; " + signal(true) + kDetailLineBreak + label(2524) +
               " " + source;
    if (code == "OTR") {
        CString shortCode = replaced(name, "OTR0", "OTR");
        // Must follow the dropping of the zero: OTR07 is first OTR7 and only then matches, ending
        // as OTR0. getDisplayListText does the same, so both texts show one code.
        if (m_helper.isFamilyPQR())
            shortCode.Replace("OTR7", "OTR0");
        // The rate argument passed to signal below is the exact opposite of total: a total
        // register shows its control signal without a rate and takes label 2796.
        const bool total = timeFamilies && m_helper.activation().getDynamicNameEField(name) == 0;
        CString text = shortCode + "\t" +
                       signal(m_helper.activation().getDynamicNameEField(name) != 0 || !timeFamilies) +
                       kDetailLineBreak;
        if (m_helper.designation().isVariantLetterF())
            text += m_helper.network().getResetSourceText(object) + kDetailLineBreak;
        return text + label(total ? 2796 : 2525) + source;
    }
    if (code == "GTR")
        return replaced(name, "GTR0", "GTR") + "\t" + signal(true) + kDetailLineBreak + label(2971) + source;
    // Indices 1 to 3 show no rate and use label 3023; from 4 on the rate is shown with label 3024.
    // CHR04 is displayed as AHR4.
    if (code == "CHR")
        return replaced(name, "CHR0", "AHR") + "\t" + source + "; " + signal(index > 3) + kDetailLineBreak +
               label(index > 3 ? 3024 : 3023) + " " + source;
    if (code == "DMC") {
        CString text = replaced(name, "DMC0", "DM") + "\t" + source + "; " + getMonitorPrimaryValueText(object) +
                       kDetailLineBreak + signal(true);
        if (!m_helper.isFamilyPQR())
            text += kDetailLineBreak + label(2563) + " " + source;
        return text;
    }
    if (code == "DMT") {
        CString text = label(2564) + " " + source;
        // Drops the blank after the label when there is no source text.
        text.TrimRight();
        return text;
    }
    if (code == "MPF")
        return replaced(name, "MPF0", "MPF") + "\t" + signal(true) + kDetailLineBreak + label(2610) + source;
    if (code == "PMC") {
        const CString s = replaced(name, "PMC0", "PF");
        CString text =
            s + "\t" + m_helper.ratings().getPrimaryValueText(s, true) + "; " + signal(true) + kDetailLineBreak;
        // The label comes from the PMT object of the same number (PMC02 asks PMT02); in the PQR
        // family the monitor itself supplies it.
        MorivaObject* threshold =
            m_helper.isFamilyPQR() ? object : m_helper.objects().findObject(replaced(name, "PMC", "PMT"));
        text += m_helper.objects().getObjectLabel(threshold, 2616, true, false, false) + " " + s;
        if (!m_helper.isFamilyPQR())
            text += kDetailLineBreak + label(2617) + " " + s;
        return text;
    }
    if (code == "IMC") {
        // Indices such as 54 to 59 or 81 to 85 have no row in kCounterKinds; getDisplayListText
        // names them from its own table.
        const int kind = counterKind(kCounterKinds, index);
        return kind != 0 ? label(kind) : getDisplayListText(name);
    }
    if (code == "VQM")
        return between(index, 1, 3) ? label(2992) : getDisplayListText(name);
    if (code == "DEL") {
        const int kind = counterKind(kDetectorKinds, index);
        return kind != 0 ? label(kind) : getDisplayListText(name);
    }
    if (code == "EPC")
        return replaced(name, "EPC0", "EPC") + "\t" + source + kDetailLineBreak +
               m_helper.network().getResetSourceText(object) + kDetailLineBreak + label(3156) + " " + source;
    if (code == "CDM")
        return label(3157);
    if (code == "CCM")
        return label(3158);
    return CString();
}

// Builds one line: the display-list text, for five register codes the secondary values after a
// blank, then the identification string after a tab. Blank and tab are added only with a non-empty
// part, so no separator is left hanging.
CString DD_Texts::getObjectSummaryText(MorivaObject* object) const
{
    if (object == nullptr)
        return CString();
    CString text = getObjectDisplayListText(object);
    if (codeIn(object->getName().Left(3), {"ERG", "ERT", "CAD", "LAD", "MDR"})) {
        const CString secondary = getSecondaryValuesText(object);
        if (!secondary.IsEmpty())
            text += " " + secondary;
    }
    const CString id = getIdStringText(object, true);
    if (!id.IsEmpty())
        text += "\t" + id;
    return text;
}
