// Feature questions read from the user configuration and the meter
// configuration of the configuration-pair family, from the article and the
// communication unit, and from single parts.
#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_CUConfigAnalyzer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

using namespace dd_tables;

namespace {

// The pair family's own configuration characters.
constexpr FamilyCharTests pairOnly(int position, const char* chars)
{
    // Only the pair family's column is filled; the others keep the default test that the tables
    // call kNever. Positions count from 0.
    return only(MeterFamily::ConfigurationPair, uc(position, chars));
}

// The five class tests look at the same character, so at most one of them can hold for a meter.
constexpr FamilyCharTests kConfigClass2 = pairOnly(0, "2");
constexpr FamilyCharTests kConfigClass4 = pairOnly(0, "4");
constexpr FamilyCharTests kConfigClass6 = pairOnly(0, "6");
constexpr FamilyCharTests kConfigClass7 = pairOnly(0, "7");
constexpr FamilyCharTests kConfigClass8 = pairOnly(0, "8");
constexpr FamilyCharTests kUserConfigS4 = pairOnly(4, "S");
constexpr FamilyCharTests kFrequencyMonitoring = pairOnly(8, "F");
constexpr FamilyCharTests kPowerMonitoring = pairOnly(9, "R");
constexpr FamilyCharTests kUserConfigQ10 = pairOnly(10, "Q");
constexpr FamilyCharTests kUserConfigA12 = pairOnly(12, "A");
constexpr FamilyCharTests kConfigR4 = pairOnly(14, "4");
constexpr FamilyCharTests kQuadrantSplit = pairOnly(16, "T");
constexpr FamilyCharTests kStom = pairOnly(18, "I");
constexpr FamilyCharTests kSnapshot = pairOnly(19, "S");
constexpr FamilyCharTests kUserConfigN20 = pairOnly(20, "N");
// Unlike the tests above, these two read the meter configuration, at its third character.
constexpr FamilyCharTests kWireW = only(MeterFamily::ConfigurationPair, mc(2, "W"));
constexpr FamilyCharTests kWireR = only(MeterFamily::ConfigurationPair, mc(2, "R"));

bool isArticleValue(const MorivaNumValue* article, std::initializer_list<std::int64_t> values)
{
    // A missing article part counts as a match for any list of values, so the callers answer yes
    // when the article is unknown.
    if (article == nullptr)
        return true;
    for (std::int64_t value : values)
        if (article->getValue64() == value)
            return true;
    return false;
}

} // namespace

bool DD_Helper::isConfigClass2() const { return familyTest(kConfigClass2); }
bool DD_Helper::isConfigClass4() const { return familyTest(kConfigClass4); }
bool DD_Helper::isConfigClass6() const { return familyTest(kConfigClass6); }
bool DD_Helper::isConfigClass7() const { return familyTest(kConfigClass7); }
bool DD_Helper::isConfigClass8() const { return familyTest(kConfigClass8); }
bool DD_Helper::hasUserConfigS4() const { return familyTest(kUserConfigS4); }
bool DD_Helper::hasFrequencyMonitoring() const { return familyTest(kFrequencyMonitoring); }
bool DD_Helper::hasPowerMonitoring() const { return familyTest(kPowerMonitoring); }
bool DD_Helper::hasUserConfigQ10() const { return familyTest(kUserConfigQ10); }
bool DD_Helper::hasUserConfigA12() const { return familyTest(kUserConfigA12); }
bool DD_Helper::isConfigR4() const { return familyTest(kConfigR4); }
bool DD_Helper::hasQuadrantSplit() const { return familyTest(kQuadrantSplit); }
bool DD_Helper::hasStom() const { return familyTest(kStom); }
bool DD_Helper::hasSnapshot() const { return familyTest(kSnapshot); }
bool DD_Helper::hasUserConfigN20() const { return familyTest(kUserConfigN20); }
bool DD_Helper::isWireW() const { return familyTest(kWireW); }
bool DD_Helper::isWireR() const { return familyTest(kWireR); }

bool DD_Helper::isApparent() const
{
    // The pair family states this in its own configuration character; for the others it follows
    // from hasReactive.
    return m_configurationPair ? ucAt(6, 'O') : hasReactive();
}

bool DD_Helper::hasVoltageQuality() const
{
    // The pair family is decided here for good: a missing 'V' means no, and the designation is not
    // consulted. For the others the position of the 'V' depends on the version, 24 or 37.
    if (m_configurationPair)
        return ucAt(13, 'V');
    if (isVersionB23Plus())
        return tdAt(24, 'V');
    if (isVersionP05Plus() || isVersionP50Plus())
        return tdAt(37, 'V');
    return false;
}

bool DD_Helper::hasThd() const
{
    if (m_configurationPair)
        return ucAt(15, 'H');
    if (m_familyPQR && isVariantLetterF() && (isVersionP05Plus() || isVersionP50Plus()))
        return tdAt(34, 'H');
    return m_classic && hasExtPowerQuality();
}

bool DD_Helper::hasUserConfigS24() const
{
    return m_userConfigurationPart != nullptr && isVersionH04To79() && hasDemand() && ucAt(24, 'S');
}

bool DD_Helper::isSlidingDemand() const
{
    if (!hasUserConfigS24())
        return false;
    const std::optional<std::int64_t> subintervals = readNumber("ITP01.NumberOfSubintervals.0");
    // One subinterval is the whole period, so nothing slides; 3 gives true, while 1 or an
    // unreadable number gives false.
    return subintervals && *subintervals > 1;
}

bool DD_Helper::isVersionH03To89WithA() const
{
    return m_configurationPair && isVersionH03To89() && ucAt(23, 'A');
}

bool DD_Helper::hasEnergyProfile() const
{
    // Exact counterpart of hasStoredValuesQJ: on a pair family meter with stored values, one of
    // the two holds and never both. A change to the version or class condition here must be
    // mirrored there.
    return m_configurationPair && ((isVersionH03To89() && isConfigClass2()) || !isVersionH02To89()) &&
           hasStoredValues();
}

bool DD_Helper::hasStoredValuesQJ() const
{
    return m_configurationPair && !(isVersionH03To89() && isConfigClass2()) && isVersionH02To89() &&
           hasStoredValues();
}

bool DD_Helper::isMeterConfigChar11NotP() const
{
    const std::optional<CString> text = meterConfiguration();
    // The length test guards the index: a text of 11 characters has no position 11 and gives
    // false, not "not p". The comparison is with a lower-case 'p'.
    return m_configurationPair && text && text->GetLength() > 11 && (*text)[11] != 'p';
}

// ---- articles and the communication unit

bool DD_Helper::isBmArticle() const
{
    // Article value 2 is in this list and in that of isCuArticle, so both can be true for the same
    // meter.
    return m_variantOne || isArticleValue(m_articleDefinitionPart, {0, 2, 3});
}

bool DD_Helper::isCuArticle() const
{
    // With the op flag set, variant one gets no shortcut and is judged by its family below.
    if (m_variantOne && (m_description == nullptr || !m_description->getFileInfo().getOpFlag()))
        return true;
    switch (getMeterFamily()) {
    case MeterFamily::Classic:
    case MeterFamily::ConfigurationPair:
        return isArticleValue(m_articleDefinitionPart, {1, 2});
    case MeterFamily::None:
        return true;
    default:
        return false;
    }
}

bool DD_Helper::hasCsSignal() const
{
    if (m_variantOne)
        return true;
    return m_classic && isArticleValue(m_articleDefinitionPart, {1, 2});
}

bool DD_Helper::isOpDescription() const
{
    // Without a description the answer is false, even in the database edition.
    return m_description != nullptr && (m_description->getFileInfo().getOpFlag() || getToolKind() == ToolKind::DatabaseEdition);
}

bool DD_Helper::isCuTypeT() const
{
    const DD_CUConfigAnalyzer* analyzer = m_cuConfigD ? getCuConfigAnalyzer() : nullptr;
    return analyzer != nullptr && analyzer->isConfigIdT6(-1);
}

bool DD_Helper::isCuConfigT6() const
{
    // Without m_cuConfigD the id stays empty, so the length test fails before the seventh
    // character is read.
    const CString id = m_cuConfigD ? getCuConfigurationId() : CString();
    return id.GetLength() >= 7 && id[6] == 'T';
}

bool DD_Helper::getCuSoftwareVersion(CString& out) const
{
    // The article is checked first; when it does not fit, nothing is read and out keeps its old
    // content.
    return isCuArticle() && readTextInto("CFG02.SoftwareVersion.0", out);
}

bool DD_Helper::hasCuDhcpSetting() const
{
    // Tells whether the setting exists, not whether DHCP is switched on; the flag's value is not
    // read.
    return findPart("TCP01.UseDhcpFlag.0") != nullptr;
}

// ---- single parts

bool DD_Helper::isTransmittingContacts1() const
{
    // A missing part makes this and the two tests that follow false, so "none of the three" is a
    // possible state.
    return m_transmittingContactsPart != nullptr && m_transmittingContactsPart->getValue64() == 1;
}

bool DD_Helper::isTransmittingContacts2() const
{
    return m_transmittingContactsPart != nullptr && m_transmittingContactsPart->getValue64() == 2;
}

bool DD_Helper::isTransmittingContacts3() const
{
    return m_transmittingContactsPart != nullptr && m_transmittingContactsPart->getValue64() == 3;
}

bool DD_Helper::isInStoredValuesCaptureList(const CString& name) const
{
    // This one object is reported as captured without looking at the list.
    if (isVersionP05R05OrP50() && getDesignationChar39() == "T" && name == "GDO05")
        return true;
    CString key = name.Left(5);
    // RST02 is searched for as RST01, so both get the same answer.
    key.Replace("RST02", "RST01");
    auto* list = dynamic_cast<MorivaComposite*>(findPart("STV01.CaptureObjectList.0"));
    if (list == nullptr)
        return false;
    for (int i = 0; i < list->getElementCount(); ++i) {
        const auto* entry = dynamic_cast<const MorivaVisibleString*>(list->getElement(i));
        // Entries are compared by base name; elements that are not texts are skipped.
        if (entry != nullptr && DD_ObjectName(entry->getValue()).getBaseName() == key)
            return true;
    }
    return false;
}

bool DD_Helper::isIndexWithinLimit(bool active, const CString& code, const CString& name, int limit) const
{
    // A limit applies only when it is active and the name belongs to the given code; everything
    // else passes. With limit 4, index 4 is accepted and index 5 refused.
    return !(active && name.Left(3) == code && getObjectIndex(name) > limit);
}

bool DD_Helper::isObjectIndex7To13(const CString& name) const
{
    if (name.IsEmpty())
        return false;
    if (m_classic) {
        const int index = getObjectIndex(name);
        return index >= 7 && index <= 13;
    }
    return m_familyI;
}

bool DD_Helper::isLossProcessing(const CString& name) const
{
    if (name.IsEmpty())
        return false;
    const std::int64_t processing = readNumber(name + ".Processing.0").value_or(0);
    // 14 is excluded from the middle of the range: 13 and 15 hold, 14 does not. An unreadable
    // value becomes 0 and gives false.
    return processing >= 6 && processing <= 15 && processing != 14;
}

bool DD_Helper::isSummationQuantityName(const CString& name) const
{
    const CString number = name.Mid(3, 2);
    return m_classic && name.Left(3) == "MQT" && (number == "11" || number == "12");
}

bool DD_Helper::isApparentCalculationZero() const
{
    // A missing value counts as zero here, so the answer is then true.
    return readNumber("MMS01.ApparentCalculation.0").value_or(0) == 0;
}

bool DD_Helper::isStrongDcFieldSignal16() const
{
    // An empty optional never equals 16, so a missing value gives false; the same goes for the
    // maximum current code.
    return readNumber("IHU01.ControlSignalforStrongDCFieldDetection.0") == 16;
}

bool DD_Helper::isMaximumCurrentCode16() const
{
    return readNumber("PRV01.MaximumCurrent.0") == 16;
}

CString DD_Helper::getNum17Code() const
{
    const auto* part = dynamic_cast<const MorivaNumValue*>(findListElement("CFG01", "Num", 17));
    // Anything but a numeric element with value 1, a missing one included, gives "00".
    return part != nullptr && part->getValue64() == 1 ? "01" : "00";
}
