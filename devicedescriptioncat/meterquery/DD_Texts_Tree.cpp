// Tree texts: the label of an object in the parameter tree and the lists
// built from it, its identification string, a tab and the kind text; the
// caption of a group node; and the OBIS line of capture-object lists.
#include <optional>
#include <string>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

using namespace dd_tables;

namespace {

constexpr int kTimestampText = 2578;

struct GroupCaption {
    const char* code;
    int id;
};
// Group nodes without an object; CAD, PFR and THD depend on more.
constexpr GroupCaption kGroupCaptions[] = {
    {"MQE", 2522}, {"MQT", 2521}, {"ERG", 2523}, {"ERT", 2538}, {"MDR", 2524}, {"CDR", 2541}, {"OTR", 2525},
    {"CDM", 3157}, {"CCM", 3158}, {"GTR", 2971}, {"CHR", 2996}, {"LAD", 2540}, {"DMC", 2563}, {"DMT", 2564},
    {"ERR", 2584}, {"CLK", 2739}, {"IDN", 2586}, {"GDO", 2588}, {"IVV", 2589}, {"IVB", 2589}, {"IMV", 2589},
    {"LAV", 3255}, {"IVC", 2757}, {"IVA", 2758}, {"IVP", 2759}, {"IVF", 2760}, {"IVQ", 2761}, {"IPQ", 2606},
    {"EVT", 2590}, {"MPF", 2610}, {"DPL", 2629}, {"PMC", 2607}, {"PMT", 2632}, {"IMC", 2606}, {"EVM", 3102},
    {"MUR", 3123}, {"PSV", 3124}, {"SVP", 3125}, {"MAS", 3138}, {"EPC", 3156}, {"TOU", 2608}, {"HMD", 3196},
    {"LOS", 3198}};

struct RegisterKind {
    const char* code;
    int id;
};
constexpr RegisterKind kRegisterKinds[] = {{"ERT", 2538}, {"CAD", 2539}, {"LAD", 2540}, {"EVM", 3102},
                                           {"ERG", 2523}, {"EPC", 3156}, {"MDR", 2524}, {"CDR", 2541},
                                           {"DMC", 2563}, {"DMT", 2564}, {"MPF", 2610}};
constexpr int kErtMKinds[] = {3075, 3076, 3077};
constexpr int kErgMKinds[] = {3079, 3080, 3083, 3084, 3086, 3087, 3090, 3091};

// The marks of the name: "-SV" for a secondary value, else the number
// after the first "-" (a capture column).
struct NameMarks {
    bool secondary = false;
    bool hasColumn = false;
    int column = 0;
};

NameMarks nameMarks(const CString& name)
{
    NameMarks marks;
    const int dash = name.Find('-');
    if (dash < 0)
        return marks;
    if (name.Find("-SV") >= 0) {
        marks.secondary = true;
        return marks;
    }
    marks.column = convertToInt32(name.Mid(dash + 1), marks.hasColumn);
    return marks;
}

// ".VV" after the identification string of a secondary value.
void insertSecondary(CString& text, bool secondary)
{
    const int tab = text.Find('\t');
    if (secondary && tab > 0)
        text.Insert(tab, ".VV");
}

CString replaced(CString text, const char* from, const char* to)
{
    text.Replace(from, to);
    return text;
}

int captionOf(const CString& name, const CString& code, bool configurationPair, bool familyPQR)
{
    if (code == "CAD")
        return name.Find("-3") >= 0 ? 2762 : 2539;
    if (code == "PFR")
        return configurationPair ? 2792 : 2587;
    if (code == "THD")
        return familyPQR ? 3211 : 2819;
    for (const GroupCaption& entry : kGroupCaptions)
        if (code == entry.code)
            return entry.id;
    return 0;
}

} // namespace

CString DD_Texts::getTreeText(CString name, bool showAddress, bool removeBlanks) const
{
    name.Remove('$');
    return getObjectTreeText(m_helper.objects().findObject(name), name, showAddress, removeBlanks);
}

CString DD_Texts::getRegisterTreeText(MorivaObject* object, const CString& code, int index, int column,
                                       bool showAddress, bool removeBlanks, bool secondary) const
{
    const CString shortName = object->getName();
    int kind = 0;
    for (const RegisterKind& entry : kRegisterKinds)
        if (code == entry.code)
            kind = entry.id;
    if (code == "ERT" && m_helper.isFamilyM() && between(index, 1, 3))
        kind = kErtMKinds[index - 1];
    else if (code == "ERG" && m_helper.isFamilyM() && between(index, 1, 8))
        kind = kErgMKinds[index - 1];
    else if (code == "CAD" && column == 3)
        kind = 2762;
    CString text = m_helper.objects().getObjectLabel(object, kind, false, true, removeBlanks);
    insertSecondary(text, secondary);
    text += " " + getDisplayListText(m_helper.activation().getSourceQuantityName(shortName));
    if (code == "MPF")
        text += replaced(shortName, "MPF0", " MPF");
    text.TrimRight();
    if (showAddress) {
        if (const std::optional<std::int64_t> address = m_parts.readNumber(shortName + ".MVAddress.0")) {
            const int tab = text.Find('\t');
            if (tab >= 0)
                text = text.Mid(tab + 1);
            if (*address != 0)
                text = formatPattern("%s\t%s", {CString(std::to_string(*address).c_str()), text});
        }
    }
    return text;
}

CString DD_Texts::getEventCounterTreeText(MorivaObject* object, bool removeBlanks) const
{
    CString dynamicName = ::getDynamicNameText(object);
    if (dynamicName.GetLength() != 12)
        return CString();
    dynamicName.MakeUpper();
    const CString c = dynamicName.Mid(4, 2);
    const CString d = dynamicName.Mid(6, 2);
    const CString e = dynamicName.Mid(8, 2);
    const CString phase = phaseSuffixOf(c);
    if (d == "23") {
        if (isVoltageGroup(c))
            return m_helper.objects().getObjectLabel(object, 2566, false, true, removeBlanks) + phase;
        if (isCurrentGroup(c))
            return m_helper.objects().getObjectLabel(object, 2568, false, true, removeBlanks) + phase;
        return c == "5B" ? m_helper.objects().getObjectLabel(object, 2569, false, true, removeBlanks) + phase
                         : CString();
    }
    if (d == "1F" && e == "81")
        return isCurrentGroup(c) ? stringTableText(2978) + phase : CString();
    if (d == "1F") {
        if (isVoltageGroup(c))
            return m_helper.objects().getObjectLabel(object, 2567, false, true, removeBlanks) + phase;
        return isCurrentGroup(c) ? stringTableText(2982) + phase : CString();
    }
    return CString();
}

CString DD_Texts::getObjectTreeText(MorivaObject* object, const CString& name, bool showAddress,
                                     bool removeBlanks) const
{
    const NameMarks marks = nameMarks(name);
    bool columnCounts = marks.hasColumn;
    CString text;
    const auto label = [&](int id) { return m_helper.objects().getObjectLabel(object, id, false, true, removeBlanks); };

    if (object == nullptr) {
        const CString code = name.Left(3);
        if (const int id = captionOf(name, code, m_helper.hasUserConfiguration(), m_helper.isFamilyPQR()))
            text = stringTableText(id);
    } else {
        const CString shortName = object->getName();
        const CString code = shortName.Left(3);
        const int index = m_helper.getObjectIndex(shortName);
        int second = 0;
        if (codeIn(code, {"ERT", "CAD", "LAD", "EVM", "ERG", "EPC", "MDR", "CDR", "DMC", "DMT", "MPF"})) {
            text = getRegisterTreeText(object, code, index, marks.hasColumn ? marks.column : -1, showAddress,
                                       removeBlanks, marks.secondary);
        } else if (code == "OTR") {
            const bool total = (m_helper.isFamilyI() && index == 5) || (m_helper.isFamilyPQR() && index == 7) ||
                               (m_helper.isClassicFamily() && index == 9);
            text = label(total ? 2796 : 2525);
            insertSecondary(text, marks.secondary);
            CString number = shortName;
            if (m_helper.isClassicFamily())
                number.Replace("OTR09", "OTR0");
            number.Replace("OTR0", "OTR");
            if (m_helper.isFamilyPQR())
                number.Replace("OTR7", "OTR0");
            text += " " + number;
        } else if (code == "CDM") {
            text = label(3157) + " " + replaced(shortName, "CDM0", "CDM");
            insertSecondary(text, marks.secondary);
        } else if (code == "CCM") {
            text = label(3158) + " " + replaced(shortName, "CCM0", "");
        } else if (code == "GTR") {
            text = label(2971) + " " + replaced(shortName, "GTR0", "GTR");
        } else if (code == "CHR") {
            static constexpr int kPqrKinds[] = {2993, 2994, 2995, 2979, 2980, 2981};
            if (m_helper.isFamilyPQR() && between(index, 1, 6)) {
                text = label(kPqrKinds[index - 1]);
                insertSecondary(text, marks.secondary);
            }
            text += " " + replaced(shortName, "CHR0", "AHR");
        } else if (code == "IMC") {
            text = getEventCounterTreeText(object, removeBlanks);
        } else if (code == "EVT") {
            if (marks.hasColumn) {
                int id = 0;
                if (marks.column == 2)
                    id = m_helper.isFamilyT() && shortName != "EVT03" && shortName != "EVT04" ? 3063 : 2579;
                else if (marks.column == 12)
                    id = 2580;
                else if (marks.column == 18 || marks.column == 19)
                    id = 2581;
                else if (marks.column == 20 || marks.column == 22)
                    id = 3103;
                if (id != 0)
                    text = label(id);
                columnCounts = false;
            } else {
                text = label(2590);
            }
        } else if (code == "CLK") {
            text = label(marks.hasColumn && marks.column != 2 ? 2582 : 2739);
        } else if (code == "RST") {
            text = label(2583);
            insertSecondary(text, marks.secondary);
        } else if (code == "PMT") {
            text = label(2632) + replaced(shortName, "PMT0", " PMT");
        } else if (code == "PMC") {
            text = label(2607) + replaced(shortName, "PMC0", " PMC");
        } else if (code == "IDN") {
            static constexpr int kMKinds[] = {3073, 3074, 3078};
            const int id = m_helper.isFamilyM() && between(index, 1, 3) ? kMKinds[index - 1]
                                                                        : getIndexedKindText(code, index, second);
            if (id > 0)
                text = label(id);
        } else if (code == "ERR") {
            text = label(2682);
        } else if (code == "PFR") {
            if (index == 1)
                text = label(m_helper.hasUserConfiguration() ? 2749 : 2683);
            else if (index == 2)
                text = label(m_helper.hasUserConfiguration() ? 2790 : 2684);
            insertSecondary(text, marks.secondary);
        } else if (code == "GDO") {
            if (const int id = getGdoKindText(index))
                text = label(id);
            if (between(index, 18, 21) || between(index, 74, 76) || between(index, 78, 83) || between(index, 86, 89))
                insertSecondary(text, marks.secondary);
        } else if (code == "LDT") {
            text = label(2774);
        } else if (code == "IVA" && (index == 5 || index == 6) &&
                   m_parts.readNumber("IVG05.Reference.0").value_or(0) == 1) {
            text = label(index == 5 ? 2817 : 2818);
        } else if (code == "IVP" && between(index, 2, 4) && marks.hasColumn && marks.column == 11) {
            text = label(3278 + index - 2);
        } else if (code == "DPL") {
            if (const int id = getDisplayListKindText(index))
                text = label(id);
        } else if (codeIn(code, {"IVV", "IMV", "LAV", "IVC", "IVF", "IVQ", "CSC", "IPQ", "THD", "DPS", "IVA", "IVP"})) {
            if (const int id = getIndexedKindText(code, index, second); id > 0)
                text = label(id);
        } else if (code == "END") {
            text = label(2631);
        } else if (code == "DEL") {
            if (const int id = getOtherDelKindText(index))
                text = label(id);
        } else if (code == "MUR" || code == "PSV" || code == "SVP" || code == "MAS") {
            const int first = code == "MUR" ? 3126 : code == "PSV" ? 3130 : 3134;
            if (between(index, 1, 4))
                text = label(first + index - 1);
        }
    }

    if (!text.IsEmpty() && columnCounts && marks.column == 5)
        text += " " + stringTableText(kTimestampText);
    text.TrimLeft();
    if (text.Find('\t') < 0)
        text.Insert(0, '\t');
    return text;
}

CString DD_Texts::getObisLine(CString objectName, bool showAddress, bool removeBlanks, bool cLetters) const
{
    objectName.Remove('$');
    MorivaObject* object = m_helper.objects().findObject(objectName);
    CString label = getObjectTreeText(object, objectName, showAddress, removeBlanks);
    const int tab = label.Find('\t');
    if (tab >= 0)
        label = label.Mid(tab + 1);
    const CString group = objectName.Left(3);
    const bool classicImc = m_helper.isClassicFamily() && group == "IMC";
    const int kind = codeIn(group, {"IVV", "IVC", "IVF", "IVQ", "IVA", "IVP", "IPQ"}) ? 11 : -1;
    const CString logicalName = ::getDynamicNameText(object);
    // The analyser keeps its default name for a text of another length.
    const CString obis =
        logicalName.GetLength() == 12 ? LogicalNameAnalyser(logicalName).getObisText(kind, classicImc, cLetters) : CString();
    return formatPattern("%s\t%s", {obis, label});
}
