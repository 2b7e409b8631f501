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
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kTypeDesignationPath = "CFG01.MeterConfiguration.0";
constexpr const char* kSoftwareVersionPath = "CFG01.SoftwareVersion.0";
constexpr const char* kConfigurationPairParts =
    "CFG01.MeterConfiguration.0!CFG01.TransmittingContacts.0!CFG01.UserConfiguration.0";
constexpr const char* kIdentityParts = "CFG01.MeterConfiguration.0!CFG01.SoftwareVersion.0";
constexpr const char* kArticleDefinitionPath = "DMM01.ArticleDefinition.0";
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
    : m_description(description), m_secondGeneration(isSecondGeneration)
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

    if (m_description != nullptr) {
        ModelInfo pair(m_description);
        if (pair.setReferences(kConfigurationPairParts, false, true)) {
            m_meterConfigurationPart = dynamic_cast<MorivaVisibleString*>(pair.getPart(0));
            m_transmittingContactsPart = dynamic_cast<MorivaNumValue*>(pair.getPart(1));
            m_userConfigurationPart = dynamic_cast<MorivaVisibleString*>(pair.getPart(2));
        }
        ModelInfo identity(m_description);
        if (identity.setReferences(kIdentityParts, false, true)) {
            m_typeDesignationPart = dynamic_cast<MorivaVisibleString*>(identity.getPart(0));
            m_softwareVersionPart = dynamic_cast<MorivaVisibleString*>(identity.getPart(1));
        }
        ModelInfo article(m_description);
        if (article.setReferences(kArticleDefinitionPath, false, true))
            m_articleDefinitionPart = dynamic_cast<MorivaNumValue*>(article.getPart(0));
    }

    m_variantOne = getToolKind() == ToolKind::ThisProgram;

    const bool pairKnown = m_meterConfigurationPart != nullptr && m_userConfigurationPart != nullptr &&
                           !m_meterConfigurationPart->getValue().IsEmpty() &&
                           !m_userConfigurationPart->getValue().IsEmpty();
    const bool designationKnown = m_typeDesignationPart != nullptr && !m_typeDesignationPart->getValue().IsEmpty();
    if (pairKnown || designationKnown)
        classifyFamily(isSecondGeneration);
}

DD_Helper::~DD_Helper()
{
    m_objectIndexList.Empty();
    m_cuConfigAnalyzer.reset();
    m_idStringCache.deleteAll();
    m_configPairIdStringCache.deleteAll();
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

    if (m_meterConfigurationPart != nullptr && m_userConfigurationPart != nullptr &&
        !m_meterConfigurationPart->getValue().IsEmpty() && !m_userConfigurationPart->getValue().IsEmpty()) {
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
    if (DD_CUConfigAnalyzer* analyzer = m_cuConfigAnalyzer.get(); analyzer && analyzer->getCuState() != isCuArticle())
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
    if (m_typeDesignationPart == nullptr)
        m_typeDesignationPart = findTextPart(kTypeDesignationPath);
    return m_typeDesignationPart != nullptr ? m_typeDesignationPart->getValue() : CString(kNoTypeDesignation);
}

CString DD_Helper::getSoftwareVersion() const
{
    if (m_softwareVersionPart == nullptr)
        m_softwareVersionPart = findTextPart(kSoftwareVersionPath);
    return m_softwareVersionPart != nullptr ? m_softwareVersionPart->getValue() : CString();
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
    m_cuConfigAnalyzer.set(new DD_CUConfigAnalyzer(self, m_articleDefinitionPart, m_variantOne));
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

// ---- part access

DD_Helper::InProgressGuard::InProgressGuard(std::vector<CString>& names, const CString& name) : m_names(names)
{
    m_names.push_back(name);
}

DD_Helper::InProgressGuard::~InProgressGuard()
{
    m_names.pop_back();
}

bool DD_Helper::isInProgress(const std::vector<CString>& names, const CString& name)
{
    for (const CString& entry : names)
        if (entry == name)
            return true;
    return false;
}

bool DD_Helper::readTextInto(const CString& path, CString& out) const
{
    const std::optional<CString> text = readText(path);
    if (text)
        out = *text;
    return text.has_value();
}

bool DD_Helper::query(ModelInfo& info, const CString& references) const
{
    return m_description != nullptr && info.setReferences(references, false, true);
}

bool DD_Helper::queryNumbers(ModelInfo& info, const CString& references, std::span<MorivaNumValue*> parts) const
{
    if (!query(info, references))
        return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i] = dynamic_cast<MorivaNumValue*>(info.getPart(static_cast<int>(i)));
        if (parts[i] == nullptr)
            return false;
    }
    return true;
}

MorivaPart* DD_Helper::findPart(const CString& path) const
{
    if (m_description == nullptr)
        return nullptr;
    ModelInfo info(m_description);
    return query(info, path) ? info.getPart(0) : nullptr;
}

MorivaNumValue* DD_Helper::findNumPart(const CString& path) const
{
    return dynamic_cast<MorivaNumValue*>(findPart(path));
}

MorivaVisibleString* DD_Helper::findTextPart(const CString& path) const
{
    return dynamic_cast<MorivaVisibleString*>(findPart(path));
}

std::optional<std::int64_t> DD_Helper::readNumber(const CString& path) const
{
    if (const MorivaNumValue* part = findNumPart(path))
        return part->getValue64();
    return std::nullopt;
}

std::optional<CString> DD_Helper::readText(const CString& path) const
{
    if (const MorivaVisibleString* part = findTextPart(path))
        return part->getValue();
    return std::nullopt;
}

MorivaPart* DD_Helper::findListElement(const CString& objectName, const CString& memberName, int index) const
{
    if (m_description == nullptr || index < 0)
        return nullptr;
    const MorivaAttribute* attribute = m_description->findAttribute(objectName, memberName);
    auto* list = attribute != nullptr ? dynamic_cast<MorivaComposite*>(attribute->getValuePart()) : nullptr;
    if (list == nullptr || index >= list->getElementCount())
        return nullptr;
    return list->getElement(index);
}

std::optional<CString> DD_Helper::userConfiguration() const
{
    if (m_userConfigurationPart == nullptr)
        return std::nullopt;
    return m_userConfigurationPart->getValue();
}

std::optional<CString> DD_Helper::meterConfiguration() const
{
    if (m_meterConfigurationPart == nullptr)
        return std::nullopt;
    return m_meterConfigurationPart->getValue();
}

bool DD_Helper::ucAt(int position, char c) const
{
    const std::optional<CString> text = userConfiguration();
    return text && text->GetLength() > position && (*text)[position] == c;
}

bool DD_Helper::mcAt(int position, char c) const
{
    const std::optional<CString> text = meterConfiguration();
    return text && text->GetLength() > position && (*text)[position] == c;
}

bool DD_Helper::tdAt(int position, char c) const
{
    const CString text = getTypeDesignation();
    return text.GetLength() > position && text[position] == c;
}

bool DD_Helper::tdIn(int position, const char* chars) const
{
    return charMatches(getTypeDesignation(), FamilyCharTest{FamilyCharTest::Designation, position, chars, false});
}

bool DD_Helper::familyTest(const FamilyCharTests& tests) const
{
    const FamilyCharTest& test = tests[static_cast<size_t>(getMeterFamily())];
    switch (test.source) {
    case FamilyCharTest::Always:
        return true;
    case FamilyCharTest::Designation:
        return charMatches(getTypeDesignation(), test);
    case FamilyCharTest::UserConfiguration: {
        const std::optional<CString> text = userConfiguration();
        return text ? charMatches(*text, test) : test.whenShort;
    }
    case FamilyCharTest::MeterConfiguration: {
        const std::optional<CString> text = meterConfiguration();
        return text ? charMatches(*text, test) : test.whenShort;
    }
    case FamilyCharTest::Never:
        break;
    }
    return false;
}

// ---- basic features

bool DD_Helper::hasDemand() const
{
    return familyTest(kDemand);
}

bool DD_Helper::hasTou() const
{
    return familyTest(kTou);
}

bool DD_Helper::hasStoredValues() const
{
    return familyTest(kStoredValues);
}

bool DD_Helper::hasInstantaneousValues() const
{
    return familyTest(kInstantaneousValues);
}

bool DD_Helper::hasDemandMonitoring() const
{
    return familyTest(kDemandMonitoring);
}

bool DD_Helper::hasControlTable() const
{
    if (m_familyT)
        return !isVersionTx0();
    return familyTest(kControlTable);
}

bool DD_Helper::hasPrimaryValues() const
{
    return familyTest(kPrimaryValues);
}

bool DD_Helper::hasReactive() const
{
    return familyTest(kReactive);
}

bool DD_Helper::hasRcr() const
{
    return familyTest(kRcr);
}

bool DD_Helper::hasPowerFactor() const
{
    if (m_familyPQR && hasReactiveCalculation())
        return false;
    return familyTest(kPowerFactor);
}

bool DD_Helper::hasUserConfigR17() const
{
    return familyTest(kUserConfigR17);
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
