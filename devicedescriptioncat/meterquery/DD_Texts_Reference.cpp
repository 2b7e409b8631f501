// Reference texts: what an object is ("Energy", "Voltage L1"), from the
// string table by group code and index, joined with the object's
// display-list text or identification string; and the variant led by the
// OBIS code for lists of logical names.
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
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

using namespace dd_tables;

namespace {

// Indexes first..last with the texts id, id + 1, ... (step 0: one text).
struct KindRange {
    int first;
    int last;
    int id;
    int step = 1;
};

template <size_t N>
int rangeKind(const KindRange (&table)[N], int index)
{
    for (const KindRange& range : table)
        if (between(index, range.first, range.last))
            return range.id + (index - range.first) * range.step;
    return 0;
}

struct CodeKind {
    const char* code;
    int id;
};
// Groups led by the display-list text whose kind does not depend on the
// index or the family.
constexpr CodeKind kRegisterKinds[] = {{"MQT", 2521}, {"MQE", 2522}, {"ERG", 2523}, {"ERT", 2538}, {"LAD", 2540},
                                       {"CAD", 2539}, {"CDR", 2541}, {"MDR", 2524}, {"DMT", 2564}, {"MPF", 2610},
                                       {"PMC", 2607}, {"CDM", 3157}, {"CCM", 3158}, {"GTR", 2971}, {"EPC", 3156}};
// Groups shown by their kind alone, without the identification string.
constexpr CodeKind kPlainKinds[] = {{"CFG", 2591}, {"PRV", 2592}, {"MRT", 2595}, {"TRF", 2775}};

constexpr KindRange kChrKinds[] = {{1, 3, 2993}, {4, 6, 2979}};
constexpr KindRange kImcKinds[] = {{1, 10, 2596}};
constexpr KindRange kImcKindsB32[] = {{30, 35, 3228}, {36, 39, 3250}};
// The event counters with the event texts (no phase suffix).
constexpr KindRange kImcEventKinds[] = {{61, 61, 2989},    {62, 62, 2983},    {63, 63, 2984}, {64, 64, 2985},
                                        {65, 65, 2986},    {66, 68, 2987, 0}, {70, 72, 2990, 0}, {73, 73, 2991},
                                        {75, 77, 2992, 0}, {78, 80, 2988, 0}};
constexpr KindRange kImvKinds[] = {{1, 3, 3283}, {4, 6, 3286}};
constexpr KindRange kLavKinds[] = {{1, 3, 2634}, {4, 6, 3225}, {7, 7, 3242},  {8, 10, 3243},
                                   {11, 11, 3242}, {12, 14, 3243}};
constexpr KindRange kIvcKinds[] = {{4, 4, 2640}, {5, 7, 2814}, {8, 10, 2968}, {11, 11, 3257}};
constexpr KindRange kIvaKinds[] = {{1, 6, 2644}};
constexpr KindRange kIvpKinds[] = {{1, 1, 2650}, {2, 4, 2651}, {5, 5, 3242}, {6, 8, 3243}};
constexpr KindRange kIpqKinds[] = {{1, 2, 3240}};
constexpr KindRange kIvqKinds[] = {{1, 2, 2642},   {3, 3, 3030},   {4, 12, 3031},  {13, 14, 3267},
                                   {15, 17, 3261}, {18, 20, 3264}, {21, 21, 3289}, {22, 24, 3290}};
constexpr KindRange kCscKinds[] = {{1, 2, 3269}};
constexpr KindRange kDpsKinds[] = {{1, 2, 2751}, {3, 3, 2741}, {4, 5, 2746}, {6, 7, 3028}, {8, 8, 3155}, {9, 9, 3051}};
constexpr KindRange kThdKindsF[] = {{1, 4, 3159}};
constexpr KindRange kThdKinds[] = {{1, 3, 2820}, {13, 13, 2832}, {14, 14, 2827}, {15, 15, 2830}};
constexpr KindRange kIdnKinds[] = {{1, 4, 2685},   {5, 6, 2689},   {7, 14, 2691},
                                   {15, 17, 2841}, {18, 18, 2997}, {20, 20, 3277}};
constexpr KindRange kDelClassicKinds[] = {{1, 9, 3199}, {10, 15, 3234}};
constexpr KindRange kDelOtherKinds[] = {{1, 15, 3008}};
constexpr KindRange kDelCommonKinds[] = {{16, 16, 3043}, {17, 20, 3044}, {21, 21, 3049}, {22, 22, 3061}};
constexpr KindRange kGdoMKinds[] = {{1, 7, 3065},  {9, 9, 3072},   {10, 10, 3081},
                                    {11, 11, 3082}, {13, 13, 3088}, {14, 14, 3089}};
constexpr KindRange kGdoKinds[] = {
    {1, 6, 2654},   {7, 7, 2699},   {9, 15, 2660},  {16, 16, 2754}, {19, 21, 2668}, {22, 23, 2671},
    {24, 32, 2673}, {33, 33, 2833}, {34, 34, 2840}, {35, 35, 2844}, {36, 46, 2845}, {47, 47, 2904},
    {48, 48, 2905}, {49, 55, 2960}, {56, 56, 3006}, {57, 57, 3007}, {58, 59, 3041}, {60, 60, 3048},
    {61, 62, 3052}, {63, 63, 3060}, {64, 64, 3062}, {65, 65, 3097}, {66, 66, 3096}, {67, 70, 3098},
    {71, 72, 3104}, {73, 76, 3163}, {77, 77, 3168}, {78, 78, 3169}, {79, 79, 3170}, {80, 83, 3171},
    {84, 84, 3178}, {85, 88, 3187}, {93, 93, 3256}, {94, 95, 3313}};

// CHR01 → 1, OTR07 → 7.
CString objectNumber(const CString& name, const CString& code)
{
    CString number = name;
    number.Replace(code + "0", "");
    number.Replace(code, "");
    return number;
}

} // namespace

int DD_Texts::getGdoKindText(int index) const
{
    if (m_helper.isFamilyM()) {
        if (const int id = rangeKind(kGdoMKinds, index))
            return id;
    }
    const bool letterT = m_helper.ratings().isHardwareLetterT();
    switch (index) {
    case 11:
        return letterT ? 3182 : 2662;
    case 12:
        return m_helper.isFamilyI() ? 2859 : 2663;
    case 18:
        return m_helper.network().isFourWire() ? 2667 : 3085;
    case 24:
        return letterT ? 3184 : 2673;
    case 57:
        return letterT ? 3183 : 3007;
    case 89:
        return m_helper.versions().isVersionH90() ? 3212 : m_helper.network().isFourWire() ? 3191 : 3192;
    case 90:
    case 91:
    case 92:
        return (m_helper.versions().isVersionH90() ? 3213 : 3193) + index - 90;
    default:
        return rangeKind(kGdoKinds, index);
    }
}

int DD_Texts::getIndexedKindText(const CString& code, int index, int& second) const
{
    second = 0;
    if (code == "IMC") {
        if (const int id = rangeKind(kImcKinds, index))
            return id;
        return m_helper.versions().isVersionB32Plus() ? rangeKind(kImcKindsB32, index) : 0;
    }
    if (code == "IVV") {
        if (between(index, 1, 3))
            return (m_helper.hasUserConfiguration() ? 2805 : 2634) + index - 1;
        if (between(index, 4, 6))
            return m_helper.hasUserConfiguration() || m_helper.versions().isVersionB32Plus() ? 2808 + index - 4 : 0;
        if (!m_helper.versions().isVersionB32Plus())
            return 0;
        if (between(index, 10, 12))
            return 3225 + index - 10;
        return between(index, 13, 15) ? 3258 + index - 13 : 0;
    }
    if (code == "IMV")
        return m_helper.versions().isVersionB33Plus() ? rangeKind(kImvKinds, index) : 0;
    if (code == "LAV") {
        const int id = rangeKind(kLavKinds, index);
        second = id != 0 ? 3254 : 0;
        return id;
    }
    if (code == "IVC") {
        if (between(index, 1, 3))
            return (m_helper.hasUserConfiguration() ? 2811 : 2637) + index - 1;
        return rangeKind(kIvcKinds, index);
    }
    if (code == "IVF")
        return index == 1 ? (m_helper.hasUserConfiguration() ? 2740 : 2641) : 0;
    if (code == "IVA")
        return rangeKind(kIvaKinds, index);
    if (code == "IVP")
        return rangeKind(kIvpKinds, index);
    if (code == "IPQ")
        return rangeKind(kIpqKinds, index);
    if (code == "IVQ")
        return rangeKind(kIvqKinds, index);
    if (code == "CSC")
        return rangeKind(kCscKinds, index);
    if (code == "DPS")
        return rangeKind(kDpsKinds, index);
    if (code == "THD") {
        if (m_helper.designation().isVariantLetterF())
            return rangeKind(kThdKindsF, index);
        if (between(index, 4, 12))
            return (m_helper.versions().isVersionB33Plus() ? 3296 : 2823) + index - 4;
        return rangeKind(kThdKinds, index);
    }
    if (code == "IDN")
        return rangeKind(kIdnKinds, index);
    if (code == "DEL")
        return m_helper.isClassicFamily() && rangeKind(kDelClassicKinds, index) != 0
                   ? rangeKind(kDelClassicKinds, index)
                   : getOtherDelKindText(index);
    if (code == "GDO")
        return getGdoKindText(index);
    return -1;
}

int DD_Texts::getOtherDelKindText(int index)
{
    if (const int id = rangeKind(kDelOtherKinds, index))
        return id;
    return rangeKind(kDelCommonKinds, index);
}

CString DD_Texts::getReferenceText(CString name) const
{
    name.Remove('$');
    return getObjectReferenceText(m_helper.objects().findObject(name));
}

CString DD_Texts::getObjectReferenceText(MorivaObject* object) const
{
    if (object == nullptr)
        return CString();
    CString name = object->getName();
    const CString code = name.Left(3);
    const int index = m_helper.getObjectIndex(name);
    bool lead = true;
    bool addId = true;
    int kind = 0;
    int second = 0;
    for (const CodeKind& entry : kRegisterKinds)
        if (code == entry.code)
            kind = entry.id;
    for (const CodeKind& entry : kPlainKinds)
        if (code == entry.code) {
            kind = entry.id;
            lead = false;
            addId = false;
        }
    if (code == "DMC") {
        kind = m_helper.isFamilyPQR() ? 2526 : 2563;
        if (m_helper.isFamilyPQR()) {
            name.Replace("DMC", "DMT");
            object = m_helper.objects().findObject(name);
        }
    } else if (code == "PMT") {
        kind = m_helper.isFamilyPQR() ? 2633 : 2632;
    } else if (code == "OTR") {
        kind = (m_helper.isFamilyI() || m_helper.isFamilyPQR() || m_helper.isClassicFamily()) &&
                       m_helper.activation().getDynamicNameEField(name) == 0
                   ? 2796
                   : 2525;
    } else if (code == "CHR") {
        kind = rangeKind(kChrKinds, index);
    } else if (code == "CLK") {
        kind = 2739;
        lead = false;
    } else if (kind == 0) {
        const int indexed = getIndexedKindText(code, index, second);
        if (indexed >= 0) {
            kind = indexed;
            lead = false;
        }
    }

    const bool available = m_helper.objects().isObjectAvailable(name);
    const CString id = ::getIdStringText(object, true);
    if (kind <= 0) {
        const CString displayList = getObjectDisplayListText(object);
        return available && !id.IsEmpty() ? formatPattern("%s (%s)", {displayList, id}) : displayList;
    }
    CString kindText = stringTableText(kind);
    if (second != 0)
        kindText += " " + stringTableText(second);
    if (lead) {
        CString result = formatPattern("%s %s", {getObjectDisplayListText(object), kindText});
        if (code == "PMC" || code == "PMT")
            result.Replace("PFM", code);
        return result;
    }
    return addId && available ? formatPattern("%s (%s)", {kindText, id}) : kindText;
}

CString DD_Texts::getObisReferenceText(CString name) const
{
    name.Remove('$');
    return getObjectObisReferenceText(m_helper.objects().findObject(name));
}

CString DD_Texts::getObjectObisReferenceText(MorivaObject* object) const
{
    if (object == nullptr)
        return CString();
    const CString name = object->getName();
    if (!m_helper.objects().isObjectAvailable(name))
        return CString();
    const CString code = name.Left(3);
    const int index = m_helper.getObjectIndex(name);
    const CString number = objectNumber(name, code);

    int kind = 0;
    for (const CodeKind& entry : kRegisterKinds)
        if (code == entry.code && code != "EPC")
            kind = entry.id;
    for (const CodeKind& entry : kPlainKinds)
        if (code == entry.code)
            kind = entry.id;
    int second = 0;
    if (code == "DMC")
        kind = 2563;
    else if (code == "PMT")
        kind = 2632;
    else if (code == "OTR")
        kind = (m_helper.isFamilyI() || m_helper.isFamilyPQR() || m_helper.isClassicFamily()) &&
                       m_helper.activation().getDynamicNameEField(name) == 0
                   ? 2796
                   : 2525;
    else if (code == "CLK")
        kind = 2739;
    else if (code == "IMC")
        kind = index <= 10 ? rangeKind(kImcKinds, index) : rangeKind(kImcEventKinds, index);
    else if (code == "VQM")
        kind = between(index, 1, 3) ? 2992 : 0;
    else if (codeIn(code, {"IVV", "IMV", "LAV", "IVC", "IVF", "IVA", "IPQ", "IVP", "DPS", "GDO"}))
        kind = getIndexedKindText(code, index, second);

    LogicalNameAnalyser analyser;
    analyser.setLogicalName(::getDynamicNameText(object));
    const CString obis = analyser.getObisText(-1, false, true);
    if (kind <= 0) {
        CString result = formatPattern("[%s] %s", {obis, analyser.getCompactDescription(-1)});
        result.Replace(" ]", "]");
        return result;
    }
    const CString kindText = stringTableText(kind);
    if (codeIn(code, {"ERG", "ERT", "MDR", "LAD", "CAD", "CDR", "DMC", "DMT"})) {
        const CString source = m_helper.activation().getSourceQuantityName(name);
        CString text;
        if (source.Left(3) == "MQT")
            text = getMeasuredQuantityText(source, 3, false);
        else if (source.Left(3) == "MQE")
            text = getExternalInputText(source, 1);
        return formatPattern("[%s] %s %s %s", {obis, kindText, number, text});
    }
    if ((code == "OTR" && kind == 2525) || codeIn(code, {"CDM", "CCM", "GTR"}))
        return formatPattern("[%s] %s %s", {obis, kindText, number});
    return formatPattern("[%s] %s", {obis, kindText});
}
