// Feature questions read from the user configuration and the meter
// configuration of the configuration-pair family, from the article and the
// communication unit, and from single parts.
#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_CUConfigAnalyzer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

using namespace dd_tables;

namespace {

// The pair family's own configuration characters.
constexpr FamilyCharTests pairOnly(int position, const char* chars)
{
    // Ties the character test to the configuration pair, so a table entry below needs to state
    // just the position and the accepted characters.
    return only(MeterFamily::ConfigurationPair, uc(position, chars));
}

// Positions count from 0, so the class digit is the first character of the user configuration. The
// five class tests look at the same character and exclude each other.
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
// The two wire tests are built with mc instead of uc, which is why pairOnly cannot be used for
// them.
constexpr FamilyCharTests kWireW = only(MeterFamily::ConfigurationPair, mc(2, "W"));
constexpr FamilyCharTests kWireR = only(MeterFamily::ConfigurationPair, mc(2, "R"));

bool isArticleValue(const MorivaNumValue* article, std::initializer_list<std::int64_t> values)
{
    // A description without an article part is not narrowed down, so every article question is
    // answered with yes. With a part, article 1 is in the list of isCuArticle only, 0 and 3 in
    // that of isBmArticle only, and 2 in both.
    if (article == nullptr)
        return true;
    for (std::int64_t value : values)
        if (article->getValue64() == value)
            return true;
    return false;
}

} // namespace

bool DD_Configuration::isConfigClass2() const { return m_parts.familyTest(kConfigClass2); }
bool DD_Configuration::isConfigClass4() const { return m_parts.familyTest(kConfigClass4); }
bool DD_Configuration::isConfigClass6() const { return m_parts.familyTest(kConfigClass6); }
bool DD_Configuration::isConfigClass7() const { return m_parts.familyTest(kConfigClass7); }
bool DD_Configuration::isConfigClass8() const { return m_parts.familyTest(kConfigClass8); }
bool DD_Configuration::hasUserConfigS4() const { return m_parts.familyTest(kUserConfigS4); }
bool DD_Configuration::hasFrequencyMonitoring() const { return m_parts.familyTest(kFrequencyMonitoring); }
bool DD_Configuration::hasPowerMonitoring() const { return m_parts.familyTest(kPowerMonitoring); }
bool DD_Configuration::hasUserConfigQ10() const { return m_parts.familyTest(kUserConfigQ10); }
bool DD_Configuration::hasUserConfigA12() const { return m_parts.familyTest(kUserConfigA12); }
bool DD_Configuration::isConfigR4() const { return m_parts.familyTest(kConfigR4); }
bool DD_Configuration::hasQuadrantSplit() const { return m_parts.familyTest(kQuadrantSplit); }
bool DD_Configuration::hasStom() const { return m_parts.familyTest(kStom); }
bool DD_Configuration::hasSnapshot() const { return m_parts.familyTest(kSnapshot); }
bool DD_Configuration::hasUserConfigN20() const { return m_parts.familyTest(kUserConfigN20); }
bool DD_Configuration::isWireW() const { return m_parts.familyTest(kWireW); }
bool DD_Configuration::isWireR() const { return m_parts.familyTest(kWireR); }

bool DD_Configuration::isApparent() const
{
    // With a user configuration its character alone decides; the reactive feature is asked only
    // for meters without one.
    return m_helper.hasUserConfiguration() ? m_parts.ucAt(6, 'O') : m_helper.hasReactive();
}

bool DD_Configuration::hasVoltageQuality() const
{
    // The "V" sits at a different place in each identity text: 13 in the user configuration, 24 in
    // the designation from B23 on and 37 from P05 or P50 on. The first text that applies settles
    // the answer, even when it says no.
    if (m_helper.hasUserConfiguration())
        return m_parts.ucAt(13, 'V');
    if (m_helper.versions().isVersionB23Plus())
        return m_parts.tdAt(24, 'V');
    if (m_helper.versions().isVersionP05Plus() || m_helper.versions().isVersionP50Plus())
        return m_parts.tdAt(37, 'V');
    return false;
}

bool DD_Configuration::hasThd() const
{
    if (m_helper.hasUserConfiguration())
        return m_parts.ucAt(15, 'H');
    // For this variant the designation's "H" is the final answer. All remaining meters have the
    // feature only if they are classic and have the extended power quality.
    if (m_helper.isFamilyPQR() && m_helper.designation().isVariantLetterF() &&
        (m_helper.versions().isVersionP05Plus() || m_helper.versions().isVersionP50Plus()))
        return m_parts.tdAt(34, 'H');
    return m_helper.isClassicFamily() && m_helper.designation().hasExtPowerQuality();
}

bool DD_Configuration::hasUserConfigS24() const
{
    return m_parts.userConfigurationPart() != nullptr && m_helper.versions().isVersionH04To79() &&
           m_helper.hasDemand() && m_parts.ucAt(24, 'S');
}

bool DD_Configuration::isSlidingDemand() const
{
    if (!hasUserConfigS24())
        return false;
    const std::optional<std::int64_t> subintervals = m_parts.readNumber("ITP01.NumberOfSubintervals.0");
    // One subinterval spans the whole period, so nothing slides; a missing part counts as no as
    // well.
    return subintervals && *subintervals > 1;
}

bool DD_Configuration::isVersionH03To89WithA() const
{
    return m_helper.hasUserConfiguration() && m_helper.versions().isVersionH03To89() && m_parts.ucAt(23, 'A');
}

bool DD_Configuration::hasEnergyProfile() const
{
    // Exact counterpart of hasStoredValuesQJ: with a user configuration and stored values, one of
    // the two is true and never both. An H03 meter of class 2, or one outside the H02 range, lands
    // here. A change to the version condition has to be made in both methods.
    return m_helper.hasUserConfiguration() &&
           ((m_helper.versions().isVersionH03To89() && isConfigClass2()) || !m_helper.versions().isVersionH02To89()) &&
           m_helper.hasStoredValues();
}

bool DD_Configuration::hasStoredValuesQJ() const
{
    return m_helper.hasUserConfiguration() && !(m_helper.versions().isVersionH03To89() && isConfigClass2()) &&
           m_helper.versions().isVersionH02To89() && m_helper.hasStoredValues();
}

bool DD_Configuration::isMeterConfigChar11NotP() const
{
    const std::optional<CString> text = m_parts.meterConfiguration();
    // The length is checked before the twelfth character is read. A missing or shorter text
    // answers false, so false does not prove that there is a "p"; the comparison is with the
    // lower-case letter.
    return m_helper.hasUserConfiguration() && text && text->GetLength() > 11 && (*text)[11] != 'p';
}

// ---- articles and the communication unit

bool DD_Configuration::isBmArticle() const
{
    return m_helper.isVariantOne() || isArticleValue(m_parts.articleDefinitionPart(), {0, 2, 3});
}

bool DD_Configuration::isCuArticle() const
{
    // Variant one counts without a look at the article, unless its description carries the op
    // flag; then the family decides as for other meters.
    if (m_helper.isVariantOne() &&
        (m_helper.getDeviceDescription() == nullptr || !m_helper.getDeviceDescription()->getFileInfo().getOpFlag()))
        return true;
    switch (m_helper.getMeterFamily()) {
    case MeterFamily::Classic:
    case MeterFamily::ConfigurationPair:
        return isArticleValue(m_parts.articleDefinitionPart(), {1, 2});
    // A meter whose family is unknown is not ruled out.
    case MeterFamily::None:
        return true;
    default:
        return false;
    }
}

bool DD_Configuration::hasCsSignal() const
{
    // Unlike in isCuArticle, the op flag plays no part for variant one, and the configuration pair
    // is left out below.
    if (m_helper.isVariantOne())
        return true;
    return m_helper.isClassicFamily() && isArticleValue(m_parts.articleDefinitionPart(), {1, 2});
}

bool DD_Configuration::isOpDescription() const
{
    // The tool kind alone is not enough: without a description the answer is no, even in the
    // database edition.
    return m_helper.getDeviceDescription() != nullptr &&
           (m_helper.getDeviceDescription()->getFileInfo().getOpFlag() || getToolKind() == ToolKind::DatabaseEdition);
}

bool DD_Configuration::isCuTypeT() const
{
    // The analyzer is fetched only for a D configuration, so for other units the pointer stays
    // null and the answer is no.
    const DD_CUConfigAnalyzer* analyzer = m_helper.isCuConfigD() ? m_helper.getCuConfigAnalyzer() : nullptr;
    return analyzer != nullptr && analyzer->isConfigIdT6(-1);
}

bool DD_Configuration::isCuConfigT6() const
{
    const CString id = m_helper.isCuConfigD() ? m_helper.getCuConfigurationId() : CString();
    // The seventh character decides, and an id of up to six characters answers false. Units
    // without a D configuration get an empty id and end the same way.
    return id.GetLength() >= 7 && id[6] == 'T';
}

bool DD_Configuration::getCuSoftwareVersion(CString& out) const
{
    // If the article rules out a communication unit, nothing is read and out keeps the caller's
    // value.
    return isCuArticle() && m_parts.readTextInto("CFG02.SoftwareVersion.0", out);
}

bool DD_Configuration::hasCuDhcpSetting() const
{
    // It is the existence of the part that counts; whether the flag in it is set makes no
    // difference.
    return m_parts.findPart("TCP01.UseDhcpFlag.0") != nullptr;
}

// ---- single parts

bool DD_Configuration::isTransmittingContacts1() const
{
    // Without the part, this and the two questions below all answer no, as they do for the value
    // 0.
    return m_parts.transmittingContactsPart() != nullptr && m_parts.transmittingContactsPart()->getValue64() == 1;
}

bool DD_Configuration::isTransmittingContacts2() const
{
    return m_parts.transmittingContactsPart() != nullptr && m_parts.transmittingContactsPart()->getValue64() == 2;
}

bool DD_Configuration::isTransmittingContacts3() const
{
    return m_parts.transmittingContactsPart() != nullptr && m_parts.transmittingContactsPart()->getValue64() == 3;
}

bool DD_Configuration::isInStoredValuesCaptureList(const CString& name) const
{
    // On these meters GDO05 counts as captured without a look at the list, so the answer holds
    // even if the list is missing.
    if (m_helper.versions().isVersionP05R05OrP50() && m_helper.fields().getDesignationChar39() == "T" &&
        name == "GDO05")
        return true;
    CString key = name.Left(5);
    // The second reset object is looked up under the name of the first, so "RST02" is found when
    // the list holds RST01. An entry for RST02 itself would never match.
    key.Replace("RST02", "RST01");
    auto* list = dynamic_cast<MorivaComposite*>(m_parts.findPart("STV01.CaptureObjectList.0"));
    if (list == nullptr)
        return false;
    for (int i = 0; i < list->getElementCount(); ++i) {
        const auto* entry = dynamic_cast<const MorivaVisibleString*>(list->getElement(i));
        // Entries are reduced to their base name before the comparison, so an entry that names an
        // attribute still matches its object. Elements that are not texts are skipped.
        if (entry != nullptr && DD_ObjectName(entry->getValue()).getBaseName() == key)
            return true;
    }
    return false;
}

bool DD_Configuration::isIndexWithinLimit(bool active, const CString& code, const CString& name, int limit) const
{
    // Limits a single group and lets everything else pass. With code "MQT" and limit 10, MQT10
    // passes and MQT11 fails, while ERT11 passes because its code differs. With active false,
    // every name passes.
    return !(active && name.Left(3) == code && m_helper.getObjectIndex(name) > limit);
}

bool DD_Configuration::isObjectIndex7To13(const CString& name) const
{
    if (name.IsEmpty())
        return false;
    if (m_helper.isClassicFamily()) {
        const int index = m_helper.getObjectIndex(name);
        return index >= 7 && index <= 13;
    }
    return m_helper.isFamilyI();
}

bool DD_Configuration::isLossProcessing(const CString& name) const
{
    if (name.IsEmpty())
        return false;
    const std::int64_t processing = m_parts.readNumber(name + ".Processing.0").value_or(0);
    // Accepts 6 to 13 and 15. A missing processing reads as 0 and so counts as no loss.
    return processing >= 6 && processing <= 15 && processing != 14;
}

bool DD_Configuration::isSummationQuantityName(const CString& name) const
{
    // Takes the two digits behind the code, so "MQT11" gives "11"; anything after them is ignored.
    const CString number = name.Mid(3, 2);
    return m_helper.isClassicFamily() && name.Left(3) == "MQT" && (number == "11" || number == "12");
}

bool DD_Configuration::isApparentCalculationZero() const
{
    // A missing part reads as 0 and therefore answers yes.
    return m_parts.readNumber("MMS01.ApparentCalculation.0").value_or(0) == 0;
}

bool DD_Configuration::isStrongDcFieldSignal16() const
{
    // Here a missing part answers no, since an empty optional equals no number. The same holds for
    // the maximum current below.
    return m_parts.readNumber("IHU01.ControlSignalforStrongDCFieldDetection.0") == 16;
}

bool DD_Configuration::isMaximumCurrentCode16() const
{
    return m_parts.readNumber("PRV01.MaximumCurrent.0") == 16;
}

CString DD_Configuration::getNum17Code() const
{
    const auto* part = dynamic_cast<const MorivaNumValue*>(m_parts.findListElement("CFG01", "Num", 17));
    // Only a value of exactly 1 gives "01"; other values, a missing element and one that is not a
    // number all give "00".
    return part != nullptr && part->getValue64() == 1 ? "01" : "00";
}
