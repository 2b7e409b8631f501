// The logical name (OBIS code) an object takes on the meter type: fixed
// names, names per index and patterns whose lower-case letters stand for
// whole value groups filled from the object and its source quantity.
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

using namespace dd_tables;

namespace {

constexpr const char* kNoLogicalName = "000000000000";
constexpr const char* kInactiveName = "00007F000000";
constexpr const char* kPlaceholderLetters = "acdmtlp";

struct IndexedName {
    int index;
    const char* name;
    // The name when the table's condition does not hold.
    const char* other = nullptr;
};

struct FixedName {
    const char* code;
    const char* name;
};
constexpr FixedName kFixedNames[] = {
    {"CLK", "0000010000FF"}, {"END", "0000F00E60FF"}, {"ERR", "0000616100FF"}, {"HDL", "0000160000FF"},
    {"IEC", "0000140001FF"}, {"TOU", "00000D0000FF"}, {"TRF", "000060F00EFF"}, {"PSR", "0000F01301FF"},
    {"SAL", "0000F00900FF"}, {"PFC", "01010D2300FF"}, {"LDT", "888888888888"},
};
constexpr const char* kEmptyNameCodes = "ALW,ARW,CAL,CFG,CTI,CTM,CTS,CUC,CUP,DAP,DRC,ERC,ITP,IVG,KAS,KBS,MMS,MQE,MQT,"
                                        "MRT,NTU,NVR,GTR,POP,PRF,RLK,SET,SIT,SIS,SNC,SOT,TOO";

// A logical name with value group A 01, F FF and the others 00.
constexpr const char* kMediumOneName = "0100000000FF";
constexpr const char* kAllZeroFfName = "0000000000FF";

constexpr IndexedName kDpl[] = {{1, "0000F00E10FF"}, {2, "0000F00E00FF"}, {3, "0000F00E20FF"}, {4, "0000F00E30FF"}, {5, "0000F00E21FF"}, {6, "0000F00E31FF"}, {7, "0000F00E32FF"}, {8, "0000F00E33FF"}, {9, "0000F00E22FF"}, {10, "0000F00E23FF"}, {11, "0000F00E24FF"}, {12, "0000F00E34FF"}, {13, "0000F00E25FF"}, {14, "0000F00E26FF"}, {15, "0000F00E35FF"}, {16, "0000F00E52FF"}, {17, "0000F00E36FF"}, {18, "0000F00E28FF"}};
constexpr IndexedName kDps[] = {{1, "0000F00600FF"}, {2, "0000F00601FF"}, {3, "0000F00602FF"}, {4, "0000F00604FF"}, {5, "0000F00603FF"}, {6, "0000F00605FF"}, {7, "0000F00606FF"}, {8, "0000F00608FF"}, {9, "0001F00600FF"}};
constexpr IndexedName kPsv[] = {{1, "0001600A03FF"}, {2, "0002600A03FF"}, {3, "0003600A03FF"}, {4, "0004600A03FF"}};
constexpr IndexedName kChr[] = {{1, "01011F0800FF"}, {2, "0101330800FF"}, {3, "0101470800FF"}, {4, "01011F0801FF"}, {5, "0101330801FF"}, {6, "0101470801FF"}};
constexpr IndexedName kSvp[] = {{1, "0001180300FF"}, {2, "0002180300FF"}, {3, "0003180300FF"}, {4, "0004180300FF"}};
constexpr IndexedName kEvm[] = {{1, "0701110800FF"}, {2, "0702110800FF"}, {3, "0703110800FF"}, {4, "0704110800FF"}};
constexpr IndexedName kEtr[] = {{1, "0101201A00FF"}, {2, "0101341A00FF"}, {3, "0101481A00FF"}, {4, "0101201700FF"}, {5, "0101341700FF"}, {6, "0101481700FF"}, {7, "0101200300FF"}, {8, "0101340300FF"}, {9, "0101480300FF"}, {10, "0101201A81FF"}, {11, "0101341A81FF"}, {12, "0101481A81FF"}, {13, "0101201781FF"}, {14, "0101341781FF"}, {15, "0101481781FF"}, {16, "0101200600FF"}, {17, "0101340600FF"}, {18, "0101480600FF"}};
constexpr IndexedName kAsc[] = {{1, "0000F040FFFF"}};
constexpr IndexedName kAss[] = {{1, "0000F04101FF"}, {2, "0000F04102FF"}};
constexpr IndexedName kCsc[] = {{1, "0000F04201FF"}, {2, "0000F04202FF"}};
constexpr IndexedName kSsp[] = {{1, "0000630100FF"}};
constexpr IndexedName kTmc[] = {{1, "0000F01DFFFF"}};
constexpr IndexedName kImv[] = {{1, "0101200300FF"}, {2, "0101340300FF"}, {3, "0101480300FF"}, {4, "0101200600FF"}, {5, "0101340600FF"}, {6, "0101480600FF"}};
constexpr IndexedName kLav[] = {{1, "0101200500FF"}, {2, "0101340500FF"}, {3, "0101480500FF"}, {4, "0101200581FF"}, {5, "0101340581FF"}, {6, "0101480581FF"}, {7, "01010D0581FF"}, {8, "0101210581FF"}, {9, "0101350581FF"}, {10, "0101490581FF"}, {11, "01010D0F81FF"}, {12, "0101210F81FF"}, {13, "0101350F81FF"}, {14, "0101490F81FF"}};
constexpr IndexedName kIvv[] = {{1, "0101200700FF"}, {2, "0101340700FF"}, {3, "0101480700FF"}, {4, "0104200700FF"}, {5, "0104340700FF"}, {6, "0104480700FF"}, {7, "0104200780FF"}, {8, "0104340780FF"}, {9, "0104480780FF"}, {10, "0101200781FF"}, {11, "0101340781FF"}, {12, "0101480781FF"}, {13, "0104200781FF"}, {14, "0104340781FF"}, {15, "0104480781FF"}};
constexpr IndexedName kIvc[] = {{1, "01011F0700FF"}, {2, "0101330700FF"}, {3, "0101470700FF"}, {4, "01015B0700FF"}, {5, "01041F0700FF"}, {6, "0104330700FF"}, {7, "0104470700FF"}, {8, "01041F0780FF"}, {9, "0104330780FF"}, {10, "0104470780FF"}, {11, "01045B0700FF"}};
constexpr IndexedName kIvp[] = {{1, "01010D0700FF"}, {2, "0101210700FF"}, {3, "0101350700FF"}, {4, "0101490700FF"}, {5, "01010D0781FF"}, {6, "0101210781FF"}, {7, "0101350781FF"}, {8, "0101490781FF"}};
constexpr IndexedName kVqm[] = {{1, "0101201F02FF"}, {2, "0101201F01FF"}, {3, "0101202301FF"}, {4, "0101202302FF"}, {5, "0101341F02FF"}, {6, "0101341F01FF"}, {7, "0101342301FF"}, {8, "0101342302FF"}, {9, "0101481F02FF"}, {10, "0101481F01FF"}, {11, "0101482301FF"}, {12, "0101482302FF"}};
constexpr IndexedName kIpq[] = {{1, "01010C0781FF"}, {2, "01010B0781FF"}};
constexpr IndexedName kImc[] = {{1, "0101202300FF"}, {2, "0101342300FF"}, {3, "0101482300FF"}, {4, "0101201F00FF"}, {5, "0101341F00FF"}, {6, "0101481F00FF"}, {7, "01011F2300FF"}, {8, "0101332300FF"}, {9, "0101472300FF"}, {10, "01015B2300FF"}, {11, "0101202700FF"}, {12, "0101342700FF"}, {13, "0101482700FF"}, {14, "01011F2700FF"}, {15, "0101332700FF"}, {16, "0101472700FF"}, {17, "01010E2300FF"}, {18, "01010E1F00FF"}, {19, "01010F2300FF"}, {20, "0101822300FF"}, {21, "01011F2781FF"}, {22, "0101332781FF"}, {23, "0101472781FF"}, {24, "0101201F80FF"}, {25, "0101341F80FF"}, {26, "0101481F80FF"}, {27, "0101202780FF"}, {28, "0101342780FF"}, {29, "0101482780FF"}, {30, "0101202381FF", "01011F2780FF"}, {31, "0101342381FF", "0101332780FF"}, {32, "0101482381FF", "0101472780FF"}, {33, "0101201F81FF", "01011F2782FF"}, {34, "0101341F81FF", "0101332782FF"}, {35, "0101481F81FF", "0101472782FF"}, {36, "01010C2381FF", "01011F8000FF"}, {37, "01010C1F81FF", "0101338000FF"}, {38, "01010B2381FF", "0101478000FF"}, {39, "01010B1F81FF", "01011F8080FF"}, {40, "0101338080FF"}, {41, "0101478080FF"}, {42, "0101208080FF"}, {43, "0101348080FF"}, {44, "0101488080FF"}, {45, "0101208000FF"}, {46, "0101348000FF"}, {47, "0101488000FF"}, {48, "0101C82780FF"}, {49, "0101C92780FF"}, {50, "0101CA2780FF"}, {51, "0101C82700FF"}, {52, "0101C92700FF"}, {53, "0101CA2700FF"}, {60, "01010B1F81FF"}, {66, "0101162300FF"}, {67, "01012A2300FF"}, {68, "01013E2300FF"}, {69, "01010B2381FF"}, {74, "01010C2381FF"}, {81, "01010C2380FF"}, {82, "01010C1F80FF"}, {83, "0101202781FF"}, {84, "0101342781FF"}, {85, "0101482781FF"}, {86, "01010C1F81FF"}, {87, "0101201F0001"}, {88, "0101341F0001"}, {89, "0101481F0001"}, {90, "0101201F0002"}, {91, "0101341F0002"}, {92, "0101481F0002"}, {93, "0101201F0003"}, {94, "0101341F0003"}, {95, "0101481F0003"}, {96, "0101201F0004"}, {97, "0101341F0004"}, {98, "0101481F0004"}, {99, "0101201F0005"}, {100, "0101341F0005"}, {101, "0101481F0005"}, {102, "010120230001"}, {103, "010134230001"}, {104, "010148230001"}};
constexpr IndexedName kGdo[] = {{1, "01000000FFFF"}, {2, "00006001FFFF"}, {3, "00000D0000FF"}, {4, "0100000905FF"}, {5, "0100000102FF"}, {6, "0000600207FF"}, {7, "0100000207FF"}, {9, "0000600202FF"}, {10, "0000600600FF"}, {11, "0000600603FF"}, {12, "0000600300FF", "0000600301FF"}, {13, "0101330700FF", "0000600302FF"}, {14, "0101470700FF", "0001600303FF"}, {15, "0001600304FF"}, {16, "0100000203FF"}, {18, "0000600700FF"}, {19, "0000600701FF"}, {20, "0000600702FF"}, {21, "0000600703FF"}, {22, "0000600200FF"}, {23, "0000600201FF"}, {24, "0001600205FF"}, {25, "0101000300FF"}, {26, "0101000301FF"}, {27, "0101000401FF"}, {28, "0101000400FF"}, {29, "0101000402FF"}, {30, "0101000403FF"}, {31, "0000600500FF"}, {32, "0000600400FF"}, {33, "000060020CFF"}, {34, "0100000306FF"}, {35, "0100000307FF"}, {36, "0101000600FF"}, {37, "0101000601FF"}, {38, "0104000600FF"}, {39, "0104000601FF"}, {40, "0000600303FF"}, {41, "0000600400FF"}, {42, "0000600401FF"}, {43, "0100600A02FF", "0000600402FF"}, {44, "0100600A03FF", "0000600403FF"}, {45, "0101000303FF"}, {46, "0000600204FF"}, {47, "000060F00FFF"}, {48, "01010003pFF"}, {49, "01020003pFF"}, {50, "01030003pFF"}, {51, "01040003pFF"}, {52, "01050003pFF"}, {53, "01060003pFF"}, {54, "01070003pFF"}, {55, "01080003pFF"}, {56, "0001600600FF"}, {57, "0001600603FF"}, {58, "0100520801FF"}, {59, "0100520802FF"}, {60, "0000F01E01FF"}, {61, "0000F01E02FF"}, {62, "0000F01E03FF"}, {63, "0101600500FF"}, {64, "0000F91E11FF"}, {65, "01010C0500FF"}, {66, "01010C0580FF"}, {67, "01010B0500FF"}, {68, "01010E0700FF"}, {69, "01010E0500FF"}, {70, "0101810500FF"}, {71, "01010C0700FF"}, {72, "01010B0700FF"}, {73, "0000600202FF"}, {74, "00006046FFFF"}, {75, "0000F96048FF"}, {76, "0000F96047FF"}, {77, "0000000800FF"}, {78, "0000604D04FF"}, {79, "0000604D05FF"}, {80, "0000604D00FF"}, {81, "0000604D01FF"}, {82, "0000604D02FF"}, {83, "0000604D03FF"}, {84, "000060F017FF"}, {85, "000060F018FF"}, {86, "000060070BFF"}, {87, "000060070CFF"}, {88, "000060070DFF"}, {89, "0000605A03FF", "000060070AFF"}, {90, "000060F010FE", "01016362A1FF"}, {91, "000060F011FF", "01016362A2FF"}, {92, "000060F012FF", "01016362A3FF"}, {93, "0100000208FF"}, {94, "0000190201FF"}, {95, "0000190202FF"}};
constexpr IndexedName kDelClassic[] = {{1, "010163629BFF"}, {2, "010163629CFF"}, {3, "010163629DFF"}, {4, "0101636298FF"}, {5, "0101636299FF"}, {6, "010163629AFF"}, {7, "010163629EFF"}, {8, "010163629FFF"}, {9, "01016362A0FF"}, {10, "01016362A8FF"}, {11, "01016362A9FF"}, {12, "01016362AAFF"}, {13, "01016362A5FF"}, {14, "01016362A6FF"}, {15, "01016362A7FF"}};
constexpr IndexedName kDelOther[] = {{1, "0101636281FF"}, {2, "0101636282FF"}, {3, "0101636283FF"}, {4, "0101636288FF"}, {5, "0101636289FF"}, {6, "010163628AFF"}, {7, "010163628BFF"}, {8, "010163628DFF"}, {9, "0101636284FF"}, {10, "0101636285FF"}, {11, "0101636286FF"}, {12, "0101636287FF"}, {13, "010163628EFF"}, {14, "010163628CFF"}, {15, "0101636295FF"}, {16, "0101636297FF"}, {17, "0101636290FF"}, {18, "0101636291FF"}, {19, "0101636292FF"}, {20, "0101636293FF"}, {21, "0101636294FF"}, {22, "0101636297FF"}};
constexpr IndexedName kIdn[] = {{2, "0100000001FF"}, {3, "0100000002FF"}, {4, "0100000003FF"}, {5, "0000600100FF"}, {6, "0000600101FF"}, {7, "00002A0000FF"}, {8, "0000605AFFFF"}, {9, "0000605A01FF"}, {10, "0000606308FF"}, {11, "0100000200FF"}, {12, "0100000201FF"}, {13, "0100000204FF"}, {14, "0000605A02FF"}, {17, "000060010AFF"}, {18, "0000605A04FF"}, {20, "0100000208FF"}};
constexpr IndexedName kIvq[] = {{1, "0101100700FF"}, {2, "0101830700FF"}, {3, "0101090700FF"}, {4, "0101240700FF"}, {5, "0101380700FF"}, {6, "01014C0700FF"}, {7, "0101970700FF"}, {8, "0101AB0700FF"}, {9, "0101BF0700FF"}, {10, "01011D0700FF"}, {11, "0101310700FF"}, {12, "0101450700FF"}, {13, "0104100700FF"}, {14, "0104830700FF"}, {15, "0104240700FF"}, {16, "0104380700FF"}, {17, "01044C0700FF"}, {18, "0104970700FF"}, {19, "0104AB0700FF"}, {20, "0104BF0700FF"}, {21, "0104090700FF"}, {22, "01041D0700FF"}, {23, "0104310700FF"}, {24, "0104450700FF"}};
constexpr IndexedName kIva[] = {{1, "0101510700FF"}, {2, "0101510701FF"}, {3, "0101510702FF"}, {4, "0101510704FF"}, {5, "010151070FFF", "0101510705FF"}, {6, "010151071AFF", "0101510706FF"}, {7, "010151073EFF"}, {8, "0101510733FF"}, {9, "0101510728FF"}, {10, "0101510714FF"}, {11, "010151070AFF"}};
constexpr IndexedName kThdF[] = {{1, "0101C50700FF"}, {2, "0101C60700FF"}, {3, "0101C70700FF"}, {4, "0101C40700FF"}};
constexpr IndexedName kThdOther[] = {{1, "010023077FFF"}, {2, "010037077FFF"}, {3, "01004B077FFF"}, {4, "01000F0780FF", "01000F077FFF"}, {5, "01000C0780FF", "01000C077FFF"}, {6, "01000B0780FF", "01000B077FFF"}, {7, "0100200780FF", "010020077EFF"}, {8, "0100340780FF", "010034077EFF"}, {9, "0100480780FF", "010048077EFF"}, {10, "01001F0780FF", "01001F077EFF"}, {11, "0100330780FF", "010033077EFF"}, {12, "0100470780FF", "010047077EFF"}, {13, "01005B077EFF"}};

constexpr IndexedName kErgT[] = {{1, "010801FF"}, {2, "010802FF"},  {3, "020801FF"},  {4, "020802FF"},
                                 {5, "010803FF"}, {6, "010804FF"},  {7, "020803FF"},  {8, "020804FF"},
                                 {9, "0F0801FF"}, {10, "0F0802FF"}, {11, "0F0803FF"}, {12, "0F0804FF"}};

template <size_t N>
const char* lookupIndexed(const IndexedName (&table)[N], int index, bool condition = true)
{
    for (const IndexedName& entry : table)
        if (entry.index == index)
            return entry.other != nullptr && !condition ? entry.other : entry.name;
    return nullptr;
}

bool isExternalSource(const CString& source)
{
    return source == "MQE01" || source == "MQE02";
}

bool isHexName(const CString& name)
{
    if (name.GetLength() != 12)
        return false;
    for (int i = 0; i < 12; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Characters 2 and 3 of a 12-character logical name; empty otherwise.
CString valueGroupB(const CString& logicalName)
{
    return logicalName.GetLength() == 12 ? logicalName.Mid(2, 2) : CString();
}

} // namespace

CString DD_Objects::getDynamicNameText(const CString& objectName) const
{
    return m_parts.readText(objectName + ".DynamicName.0").value_or(CString());
}

CString DD_Objects::getDemandPattern(const CString& name, const CString& tail, bool summationRule) const
{
    if (summationRule) {
        const CString source = m_helper.activation().getSourceQuantityName(name);
        if (!source.IsEmpty()) {
            const CString b = valueGroupB(getDynamicNameText("ERT" + source.Mid(3, 2)));
            if (!b.IsEmpty())
                return "01" + b + tail;
        }
    }
    return "0101" + tail;
}

CString DD_Objects::getObisPattern(const CString& name, bool resolvePlaceholders) const
{
    const CString code = name.Left(3);
    const int l = m_helper.getObjectIndex(name);
    const MeterFamily family = m_helper.getMeterFamily();
    const bool t04 = m_helper.versions().isVersionT04T05OrT23Plus();
    const bool summation = m_helper.designation().hasSummationChannel();
    const auto from = [](const char* found) { return found != nullptr ? CString(found) : CString(kNoLogicalName); };

    if (code.GetLength() == 3 && CString(kEmptyNameCodes).Find(code) >= 0)
        return CString();
    for (const FixedName& fixed : kFixedNames)
        if (code == fixed.code)
            return fixed.name;

    if (code == "CAD" || code == "LAD") {
        const CString tail = code == "CAD" ? "04" : "05";
        if (summation && (l == 11 || l == 12)) {
            const CString b = valueGroupB(getDynamicNameText(name));
            if (!b.IsEmpty())
                return "01" + b + "m" + tail + "00FF";
        }
        return "0101m" + tail + "tFF";
    }
    if (code == "CDR")
        return getDemandPattern(name, "m02tFF", m_helper.versions().isVersionB31Plus() && summation);
    if (code == "MDR")
        return getDemandPattern(name, "m06tFF", m_helper.versions().isVersionB31Plus() && summation);
    if (code == "DMC")
        return getDemandPattern(name, "m24tFF", m_helper.versions().isVersionB31Plus() && summation);
    if (code == "DMT")
        return getDemandPattern(name, "m23tFF", true);
    if (code == "CDM")
        return l == 1 || l == 2 ? CString("0101m81tFF") : CString(kNoLogicalName);
    if (code == "CCM")
        return l == 1 || l == 2 ? CString("0101m82tFF") : CString(kNoLogicalName);
    if (code == "MPF")
        return "01010D03tFF";
    if (code == "PMC")
        return "01010D20tFF";
    if (code == "PMT")
        return "01010D1FtFF";
    if (code == "OTR")
        return "00006008tFF";
    if (code == "ERG") {
        if (family == MeterFamily::FamilyT && !m_helper.isVariantOne()) {
            const char* tail = lookupIndexed(kErgT, l);
            if (tail == nullptr)
                return kNoLogicalName;
            return "01" + (t04 ? m_helper.configuration().getNum17Code() : CString("01")) + tail;
        }
        if (l == 27 && m_helper.versions().isVersionH03To89())
            return "0100810800FF";
        return "acmdtFF";
    }
    if (code == "ERT")
        return getErtPattern(name, l, resolvePlaceholders);
    if (code == "ULV") {
        if (l < 1)
            return kNoLogicalName;
        CString text;
        text.Format("0000F008%02XFF", static_cast<unsigned>(l - 1) & 0xFFu);
        return text;
    }
    if (code == "EPC")
        return m_helper.designation().isHardwareVariant(5) &&
                       (m_helper.designation().hasLoadProfile() || m_helper.designation().hasSecondLoadProfile())
                   ? CString("01c52d00FF")
                   : CString(kInactiveName);
    if (code == "DPL")
        return from(lookupIndexed(kDpl, l));
    if (code == "DPS")
        return from(lookupIndexed(kDps, l));
    if (code == "PSV")
        return from(lookupIndexed(kPsv, l));
    if (code == "EVL") {
        if (family != MeterFamily::FamilyT)
            return l == 1 ? CString("0100636200FF") : l == 2 || l == 3 ? CString(kMediumOneName) : CString(kNoLogicalName);
        static constexpr IndexedName t04Names[] = {{1, "0000636200FF"}, {2, "0000636201FF"}, {3, "00006362A0FF"}};
        static constexpr IndexedName tNames[] = {{1, "0100636200FF"}, {2, "0100636201FF"}, {3, "00006362A0FF"}};
        return from(t04 ? lookupIndexed(t04Names, l) : lookupIndexed(tNames, l));
    }
    if (code == "EVT") {
        if (family != MeterFamily::FamilyT)
            return "000060F00CFF";
        static constexpr IndexedName t04Names[] = {{1, "0000600A01FF"}, {2, "0000600A02FF"}, {3, "0000600B00FF"},
                                                   {4, "0000600B01FF"}, {5, "000060F015FF"}};
        static constexpr IndexedName tNames[] = {{1, "000160F013FF"}, {2, "000060F013FF"}, {3, "000060F00CFF"},
                                                 {4, "000060F014FF"}, {5, "000060F015FF"}};
        const char* found = t04 ? lookupIndexed(t04Names, l) : lookupIndexed(tNames, l);
        return found != nullptr ? CString(found) : CString("000060F00CFF");
    }
    if (code == "LDP") {
        static constexpr IndexedName t04Names[] = {{1, "0100630100FF"}, {2, "0100630200FF"}, {3, "0000620100FF"}};
        static constexpr IndexedName names[] = {{1, "0100630100FF"}, {2, "00006201007E"}, {3, "0100630200FF"}};
        return from(family == MeterFamily::FamilyT && t04 ? lookupIndexed(t04Names, l) : lookupIndexed(names, l));
    }
    if (code == "STV") {
        if (!m_helper.versions().isVersionH02To89())
            return "00006201007E";
        return l == 1 ? CString("00006202007E") : l == 2 ? CString("00006201007E") : CString(kNoLogicalName);
    }
    if (code == "RST") {
        if (!m_helper.versions().isVersionH02To89())
            return "0100000100FF";
        return l == 1 || l == 2 ? CString("0100000103FF") : l == 3 ? CString("0100000100FF") : CString(kNoLogicalName);
    }
    if (code == "PFR") {
        const bool pair = family == MeterFamily::ConfigurationPair;
        if (l == 1)
            return pair ? "01010D0500FF" : "01010D0000FF";
        if (l == 2)
            return pair ? "0101540500FF" : "01010D0500FF";
        return kNoLogicalName;
    }
    if (code == "CHR")
        return from(lookupIndexed(kChr, l));
    if (code == "SVP")
        return from(lookupIndexed(kSvp, l));
    if (code == "EVM")
        return from(lookupIndexed(kEvm, l));
    if (code == "MUR") {
        static constexpr IndexedName t04Names[] = {{1, "0001180200FF"}, {2, "0002180200FF"}, {3, "0003180200FF"},
                                                   {4, "0004180200FF"}};
        return from(t04 ? lookupIndexed(t04Names, l) : lookupIndexed(kEvm, l));
    }
    if (code == "DLF")
        return "0701110800FF";
    if (code == "ETR")
        return from(lookupIndexed(kEtr, l));
    if (code == "ASC")
        return from(lookupIndexed(kAsc, l));
    if (code == "ASS")
        return from(lookupIndexed(kAss, l));
    if (code == "CSC")
        return from(lookupIndexed(kCsc, l));
    if (code == "SSP")
        return from(lookupIndexed(kSsp, l));
    if (code == "GSI")
        return family == MeterFamily::FamilyPQR || family == MeterFamily::FamilyT ||
                       m_helper.versions().isCuVersionD71To89()
                   ? "0000F014FFFF"
                   : "0000F01400FF";
    if (code == "TMC")
        return from(lookupIndexed(kTmc, l));
    if (code == "CMC") {
        if (!m_helper.versions().isVersionP08Plus())
            return kNoLogicalName;
        return l == 1 ? CString("0101812300FF") : l == 2 ? CString("0101812301FF") : CString(kNoLogicalName);
    }
    if (code == "IMV")
        return from(lookupIndexed(kImv, l));
    if (code == "LAV")
        return from(lookupIndexed(kLav, l));
    if (code == "IVV")
        return from(lookupIndexed(kIvv, l));
    if (code == "IVC")
        return from(lookupIndexed(kIvc, l));
    if (code == "IVP")
        return from(lookupIndexed(kIvp, l));
    if (code == "VQM")
        return from(lookupIndexed(kVqm, l));
    if (code == "IVF")
        return l == 1 ? CString(m_helper.configuration().isConfigClass7() ? "01010E0780FF" : "01010E0700FF")
                      : CString(kNoLogicalName);
    if (code == "IPQ")
        return from(lookupIndexed(kIpq, l));
    if (code == "IMC") {
        if (between(l, 54, 59) || between(l, 61, 65) || between(l, 70, 73) || between(l, 75, 80))
            return kAllZeroFfName;
        return from(lookupIndexed(kImc, l, m_helper.versions().isVersionB32Plus()));
    }
    if (code == "GDO") {
        bool condition = true;
        if (l == 12)
            condition = family == MeterFamily::FamilyI;
        else if (l == 13 || l == 14)
            condition = family == MeterFamily::FamilyM;
        else if (l == 43 || l == 44)
            condition = family == MeterFamily::Classic;
        else if (between(l, 89, 92))
            condition = m_helper.versions().isVersionH90();
        return from(lookupIndexed(kGdo, l, condition));
    }
    if (code == "DEL")
        return from(family == MeterFamily::Classic ? lookupIndexed(kDelClassic, l) : lookupIndexed(kDelOther, l));
    if (code == "IDN")
        return l == 1 ? CString(kMediumOneName) : from(lookupIndexed(kIdn, l));
    if (code == "IVQ")
        return from(lookupIndexed(kIvq, l));
    if (code == "IVA") {
        const std::optional<std::int64_t> reference = m_parts.readNumber("IVG05.Reference.0");
        return from(lookupIndexed(kIva, l, reference == std::int64_t{1}));
    }
    if (code == "THD") {
        if (m_helper.designation().isVariantLetterF())
            return from(lookupIndexed(kThdF, l));
        return from(lookupIndexed(kThdOther, l, m_helper.versions().isVersionB33Plus()));
    }
    return kNoLogicalName;
}

CString DD_Objects::getErtPattern(const CString& name, int l, bool resolvePlaceholders) const
{
    const CString source = m_helper.activation().getSourceQuantityName(name);
    if (isExternalSource(source)) {
        const CString sourceName = getDynamicNameText(source);
        if (resolvePlaceholders)
            return sourceName;
        if (sourceName.GetLength() == 12 && sourceName.Left(2) != "01")
            return "acm" + sourceName.Right(6);
        return "acm0800FF";
    }
    if (m_helper.designation().hasSummationChannel() && (l == 11 || l == 12)) {
        const CString b = valueGroupB(getDynamicNameText(name));
        if (!b.IsEmpty())
            return "a" + b + "m0800FF";
    }
    switch (m_helper.getMeterFamily()) {
    case MeterFamily::Classic: {
        const bool s29 = m_helper.designation().hasLetterS29();
        switch (l) {
        case 13:
            return "0100010880FF";
        case 14:
            return "0100020880FF";
        case 15:
            return s29 ? "0101530801FF" : "0101530803FF";
        case 16:
            return s29 ? "0101530804FF" : "0101530806FF";
        case 17:
            return "0101530814FF";
        case 18:
            return "0101530813FF";
        case 26:
            return s29 ? "0101530802FF" : "acm0800FF";
        case 27:
            return s29 ? "0101530805FF" : "acm0800FF";
        default:
            return "acm0800FF";
        }
    }
    case MeterFamily::FamilyPQR:
        switch (l) {
        case 16:
            return "0101530803FF";
        case 17:
            return "0101530806FF";
        case 18:
            return "0101530814FF";
        case 19:
            return "0101530813FF";
        default:
            return "acm0800FF";
        }
    case MeterFamily::ConfigurationPair:
        switch (l) {
        case 21:
            return "0100010880FF";
        case 22:
            return "0100020880FF";
        case 37:
            return "0101100800FF";
        case 38:
            return "0101830800FF";
        case 41:
            return "0101530809FF";
        case 42:
            return "0101530812FF";
        case 43:
            return m_helper.parameters().isBruttoNettoACTPCAZero() ? "0101530815FF" : "0101530816FF";
        case 44:
            return m_helper.parameters().isBruttoNettoACTNCAZero() ? "0101530817FF" : "0101530818FF";
        case 45:
            return m_helper.parameters().isBruttoNettoREAPCRZero() ? "0101530819FF" : "010153081AFF";
        case 46:
            return m_helper.parameters().isBruttoNettoREANCRZero() ? "010153081BFF" : "010153081CFF";
        default:
            return "acm08lFF";
        }
    default:
        return "acm0800FF";
    }
}

CString DD_Objects::getObisCode(const CString& objectName, bool skipAvailabilityCheck, bool resolvePlaceholders) const
{
    CString name = objectName;
    name.Remove('$');
    if (!skipAvailabilityCheck && !isObjectAvailable(name))
        return kInactiveName;
    CString result = getObisPattern(name, resolvePlaceholders);
    if (!resolvePlaceholders)
        return result;
    // An energy register of an external input takes the input's name as it
    // stands.
    if (name.Left(3) == "ERT" && isExternalSource(m_helper.activation().getSourceQuantityName(name)))
        return isHexName(result) ? result : CString();
    if (result.FindOneOf(kPlaceholderLetters) < 0)
        return result;
    fillObisPlaceholders(name, result);
    // A name that is not six octets (a value that did not fit) is no name.
    return isHexName(result) ? result : CString();
}

void DD_Objects::fillObisPlaceholders(const CString& name, CString& result) const
{
    const CString code = name.Left(3);
    CString sourceName = name;
    if (code == "DMT")
        sourceName.Replace('T', 'C');
    const CString source = m_helper.activation().getSourceQuantityName(sourceName);
    const bool external = isExternalSource(source);

    // The four numbers of the source quantity.
    ModelInfo info(m_helper.getDeviceDescription());
    MorivaNumValue* parts[4] = {};
    const bool haveQuantity = !source.IsEmpty() &&
                              m_parts.queryNumbers(info,
                                           source + ".Processing.0!" + source + ".Phase.0!" + source + ".Quadrants.0!" +
                                               source + ".QuadrantOperation.0",
                                           parts);
    const auto quantity = [&parts](int i) { return static_cast<int>(parts[i]->getValue64()); };

    const CString a = external ? "00" : "01";

    CString c = "01";
    if (m_helper.versions().isVersionT04T05OrT23Plus() || m_helper.versions().isVersionTLastDigitAbove1())
        c = m_helper.configuration().getNum17Code();
    if (external)
        c = "00";
    if (result.Find('c') >= 0 && !m_helper.designation().isVariantLetterT()) {
        if (code == "EPC") {
            const int index = m_helper.getObjectIndex(source);
            CString text;
            text.Format("%02X", static_cast<unsigned>(index < 0 ? 0 : index) & 0xFFu);
            c = text;
        } else if (m_parts.readNumber(name + ".SecondaryValues.0") == std::int64_t{1}) {
            c = "04";
        }
    }

    CString m = "00";
    if (code == "CHR") {
        const std::int64_t phase = m_parts.readNumber(name + ".Phase.0").value_or(0);
        m = phase == 1 ? "15" : phase == 2 ? "29" : phase == 3 ? "3D" : "00";
    } else if (haveQuantity && !external) {
        m = m_helper.ratings().getQuantityCodeC(quantity(0), quantity(1), quantity(2), quantity(3));
    }

    CString t = "00";
    if (result.Find('t') >= 0) {
        const int rate = m_helper.activation().getDynamicNameEField(name);
        // No rate: the total.
        if (rate >= 0 && rate <= 0xFF)
            t.Format("%02X", static_cast<unsigned>(rate));
    }

    CString d = "08";
    if (const std::optional<std::int64_t> reset = m_parts.readNumber(name + ".ResetSourceSelection.0")) {
        if (*reset == 1)
            d = "09";
        else if (*reset == 4)
            d = "1D";
        else if (*reset == 8)
            d = "1E";
    }
    if (external)
        d = "00";

    const CString lCode = haveQuantity
                              ? m_helper.ratings().getQuantityCodeE(quantity(0), quantity(1), quantity(2), quantity(3))
                              : CString("00");

    CString p = "03";
    if (code == "GDO") {
        const int index = m_helper.getObjectIndex(name);
        CString pulseObject = "POP01";
        if (between(index, 49, 55))
            pulseObject.Format("POP%02d", index - 47);
        const CString unit = m_parts.readText(pulseObject + ".PulseUnit.0").value_or(CString());
        if (unit.CompareNoCase("var") == 0)
            p = "04";
        else if (unit.CompareNoCase("VA") == 0)
            p = "05";
    }

    result.Replace("a", a);
    result.Replace("c", c);
    result.Replace("m", m);
    result.Replace("t", t);
    result.Replace("d", d);
    result.Replace("l", lCode);
    result.Replace("p", p);
}
