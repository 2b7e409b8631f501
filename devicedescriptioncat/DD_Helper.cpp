// Construction, the identity texts, the family classification, the object
// groups and the basic features of the type designation.
#include "devicedescriptioncat/DD_Helper.h"

#include <cstring>

#include "base/Conversion.h"
#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_CUConfigAnalyzer.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr int kLastObjectIndex = 99;

using namespace dd_tables;

// Columns: no family, Classic, ConfigurationPair, I, P/Q/R, T, M.
constexpr FamilyCharTests kDemand = {kNever, td(6, "P"), ucNot(17, "p"), td(6, "P"), td(6, "P"), kNever, kNever};
constexpr FamilyCharTests kTou = {kNever, td(7, "TX"), uc(11, "TX"), td(7, "TXZ"), td(7, "TXZ"), kAlways, kNever};
constexpr FamilyCharTests kStoredValues = {kNever, td(8, "S"), uc(3, "P"), td(8, "S"), td(8, "S"), kNever, kNever};
constexpr FamilyCharTests kInstantaneousValues = {kNever,      td(11, "D"), uc(5, "D"), kNever,
                                                  td(11, "D"), kAlways,     kNever};
constexpr FamilyCharTests kDemandMonitoring = {kNever, td(10, "M"), kNever, kNever, td(10, "M"), kNever, kNever};
// The T family: see hasControlTable.
constexpr FamilyCharTests kControlTable = {kNever, td(9, "C"), uc(2, "C"), td(9, "C"), td(9, "C"), kAlways, kNever};
constexpr FamilyCharTests kPrimaryValues = {kNever,     td(3, "45"), tdNot(10, "E"), td(3, "2"),
                                            td(3, "4"), kNever,      kNever};
constexpr FamilyCharTests kReactive = {kNever, td(5, "C"), kAlways, kNever, td(5, "C"), kNever, kNever};
constexpr FamilyCharTests kRcr = {kNever, td(16, "3"), kNever, td(16, "3"), kNever, kNever, kNever};
// P/Q/R: see hasPowerFactor.
constexpr FamilyCharTests kPowerFactor = {kNever, td(12, "O"), uc(17, "P"), kNever, td(12, "O"), kNever, kNever};
constexpr FamilyCharTests kUserConfigR17 = {kNever, kNever, uc(17, "R"), kNever, kNever, kNever, kNever};

} // namespace

DD_Helper::DD_Helper(DeviceDescription* description, bool isSecondGeneration)
    : m_description(description), m_parts(std::make_unique<DD_PartReader>(*this, description)),
      m_areas(makeAreas(*this, *m_parts)),
      m_secondGeneration(isSecondGeneration)
{
    if (m_description != nullptr) {
        for (int i = 0; i < m_description->getObjectCount(); ++i) {
            MorivaObject* object = m_description->getObject(i);
            if (object == nullptr)
                continue;
            const CString code = object->getName().Left(3);
            ObjectGroup* group = nullptr;
            if (!m_objectGroups.lookup(StringKey(code), group)) {
                group = new ObjectGroup(code, this);
                m_objectGroups.setAt(StringKey(code), group);
            }
            group->addObject(object);
        }
    }

    CString numbers;
    for (int i = 1; i <= kLastObjectIndex; ++i)
        numbers.AppendFormat(i == 1 ? "%d" : "|%d", i);
    m_objectIndexList.Format("|%s|", numbers.GetString());

    m_parts->resolveParts();

    m_variantOne = getToolKind() == ToolKind::ThisProgram;

    const MorivaVisibleString* meterConfiguration = m_parts->meterConfigurationPart();
    const MorivaVisibleString* userConfiguration = m_parts->userConfigurationPart();
    const bool pairKnown = meterConfiguration != nullptr && userConfiguration != nullptr &&
                           !meterConfiguration->getValue().IsEmpty() && !userConfiguration->getValue().IsEmpty();
    const MorivaVisibleString* typeDesignation = m_parts->typeDesignationPart();
    const bool designationKnown = typeDesignation != nullptr && !typeDesignation->getValue().IsEmpty();
    if (pairKnown || designationKnown)
        classifyFamily(isSecondGeneration);
}

DD_Helper::~DD_Helper()
{
    m_objectIndexList.Empty();
    m_cuConfigAnalyzer.reset();
    m_objectGroups.deleteAll();
}

void DD_Helper::classifyFamily(bool isSecondGeneration)
{
    m_configurationPair = false;
    m_familyI = false;
    m_familyPQR = false;
    m_classic = false;
    m_cuConfigD = false;
    m_familyM = false;
    m_familyT = false;
    m_secondGeneration = isSecondGeneration;

    const MorivaVisibleString* meterConfiguration = m_parts->meterConfigurationPart();
    const MorivaVisibleString* userConfiguration = m_parts->userConfigurationPart();
    if (meterConfiguration != nullptr && userConfiguration != nullptr && !meterConfiguration->getValue().IsEmpty() &&
        !userConfiguration->getValue().IsEmpty()) {
        m_configurationPair = true;
    } else if (isSecondGeneration) {
        const CString designation = getTypeDesignation();
        if (!designation.IsEmpty()) {
            switch (designation[0]) {
            case '0':
            case 'T':
                m_familyT = true;
                break;
            case 'I':
                m_familyI = true;
                break;
            case 'M':
                m_familyM = true;
                break;
            case 'P':
            case 'Q':
            case 'R':
                m_familyPQR = true;
                break;
            default:
                m_classic = true;
                break;
            }
        }
    } else {
        m_classic = true;
    }

    // A new family can change whether the meter carries a CU; the analyser
    // only hears of article changes.
    if (DD_CUConfigAnalyzer* analyzer = m_cuConfigAnalyzer.get();
        analyzer && analyzer->getCuState() != configuration().isCuArticle())
        analyzer->reload();
    const CString cuId = getCuConfigurationId();
    m_cuConfigD = !cuId.IsEmpty() && cuId[0] == 'D';
}

MeterFamily DD_Helper::getMeterFamily() const
{
    if (m_classic)
        return MeterFamily::Classic;
    if (m_configurationPair)
        return MeterFamily::ConfigurationPair;
    if (m_familyI)
        return MeterFamily::FamilyI;
    if (m_familyPQR)
        return MeterFamily::FamilyPQR;
    if (m_familyT)
        return MeterFamily::FamilyT;
    if (m_familyM)
        return MeterFamily::FamilyM;
    return MeterFamily::None;
}

CString DD_Helper::getTypeDesignation() const
{
    const MorivaVisibleString* part = m_parts->typeDesignationPart();
    return part != nullptr ? part->getValue() : CString(kNoTypeDesignation);
}

CString DD_Helper::getSoftwareVersion() const
{
    const MorivaVisibleString* part = m_parts->softwareVersionPart();
    return part != nullptr ? part->getValue() : CString();
}

DD_CUConfigAnalyzer* DD_Helper::getCuConfigAnalyzer() const
{
    if (m_cuConfigAnalyzer)
        return m_cuConfigAnalyzer.get();
    if (!m_secondGeneration)
        return nullptr;
    // The analyser only needs to hear of article changes when the article
    // decides the CU state, which it does not in tool kind 1.
    auto* self = const_cast<DD_Helper*>(this);
    m_cuConfigAnalyzer.set(new DD_CUConfigAnalyzer(self, m_parts->articleDefinitionPart(), m_variantOne));
    return m_cuConfigAnalyzer.get();
}

CString DD_Helper::getCuConfigurationId() const
{
    const DD_CUConfigAnalyzer* analyzer = getCuConfigAnalyzer();
    return analyzer != nullptr ? analyzer->getConfigurationId() : CString();
}

ObjectGroup* DD_Helper::getObjectGroup(const CString& code) const
{
    ObjectGroup* group = nullptr;
    if (code.GetLength() != 3 || !m_objectGroups.lookup(StringKey(code), group))
        return nullptr;
    return group;
}

int DD_Helper::getObjectIndex(const CString& objectName)
{
    if (objectName.GetLength() <= 3)
        return -1;
    const CString rest = objectName.Mid(3);
    int value = 0;
    for (int i = 0; i < rest.GetLength() && rest[i] >= '0' && rest[i] <= '9'; ++i)
        value = (value * 10 + (rest[i] - '0')) % 256;
    return value;
}

bool DD_Helper::isNotFamilyITM() const
{
    return !m_familyI && !m_familyT && !m_familyM;
}

// ---- basic features

bool DD_Helper::hasDemand() const
{
    return m_parts->familyTest(kDemand);
}

bool DD_Helper::hasTou() const
{
    return m_parts->familyTest(kTou);
}

bool DD_Helper::hasStoredValues() const
{
    return m_parts->familyTest(kStoredValues);
}

bool DD_Helper::hasInstantaneousValues() const
{
    return m_parts->familyTest(kInstantaneousValues);
}

bool DD_Helper::hasDemandMonitoring() const
{
    return m_parts->familyTest(kDemandMonitoring);
}

bool DD_Helper::hasControlTable() const
{
    if (m_familyT)
        return !versions().isVersionTx0();
    return m_parts->familyTest(kControlTable);
}

bool DD_Helper::hasPrimaryValues() const
{
    return m_parts->familyTest(kPrimaryValues);
}

bool DD_Helper::hasReactive() const
{
    return m_parts->familyTest(kReactive);
}

bool DD_Helper::hasRcr() const
{
    return m_parts->familyTest(kRcr);
}

bool DD_Helper::hasPowerFactor() const
{
    if (m_familyPQR && designation().hasReactiveCalculation())
        return false;
    return m_parts->familyTest(kPowerFactor);
}

bool DD_Helper::hasUserConfigR17() const
{
    return m_parts->familyTest(kUserConfigR17);
}

int DD_Helper::getDesignationDigit14() const
{
    const CString designation = getTypeDesignation();
    return designation.GetLength() >= 15 ? stringToInt(CString(designation[14])) : 0;
}

int DD_Helper::getDesignationDigit15() const
{
    const CString designation = getTypeDesignation();
    return designation.GetLength() >= 16 ? stringToInt(CString(designation[15])) : 0;
}
