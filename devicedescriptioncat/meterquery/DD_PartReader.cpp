/*
 * Finds parts of the device description by path and turns them into typed pointers, numbers, texts
 * or character tests for the other query areas. Single lookups run through findPart and a
 * short-lived ModelInfo, while queryNumbers fetches several numeric parts at once. resolveParts
 * has to run before the user and meter configuration texts can be read, since those are not looked
 * up again later; the type designation, software version and measurement scaler are found on
 * demand and then kept. Without a description every lookup comes back empty.
 */
#include "devicedescriptioncat/meterquery/DD_PartReader.h"

#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kTypeDesignationPath = "CFG01.MeterConfiguration.0";
constexpr const char* kSoftwareVersionPath = "CFG01.SoftwareVersion.0";
// The order of the paths fixes the indexes that resolveParts passes to getPart, so both must
// change together.
constexpr const char* kConfigurationPairParts =
    "CFG01.MeterConfiguration.0!CFG01.TransmittingContacts.0!CFG01.UserConfiguration.0";
constexpr const char* kIdentityParts = "CFG01.MeterConfiguration.0!CFG01.SoftwareVersion.0";
constexpr const char* kArticleDefinitionPath = "DMM01.ArticleDefinition.0";

using dd_tables::charMatches;

} // namespace

DD_PartReader::DD_PartReader(const DD_Helper& helper, DeviceDescription* description)
    : m_helper(helper), m_description(description)
{
}

DD_PartReader::~DD_PartReader()
{
    m_idStringCache.deleteAll();
    m_configPairIdStringCache.deleteAll();
}

// Uses three separate queries because each succeeds or fails as a whole. A description without
// transmitting contacts loses the meter and user configuration parts, yet can still supply the
// designation and version through the second query, although the designation has the same path as
// the meter configuration.
void DD_PartReader::resolveParts()
{
    if (m_description == nullptr)
        return;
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

// Repeats the lookup as long as nothing has been found and keeps the pointer once it has. The part
// must therefore stay alive as long as this reader is used.
MorivaVisibleString* DD_PartReader::typeDesignationPart() const
{
    if (m_typeDesignationPart == nullptr)
        m_typeDesignationPart = findTextPart(kTypeDesignationPath);
    return m_typeDesignationPart;
}

MorivaVisibleString* DD_PartReader::softwareVersionPart() const
{
    if (m_softwareVersionPart == nullptr)
        m_softwareVersionPart = findTextPart(kSoftwareVersionPath);
    return m_softwareVersionPart;
}

// Not covered by resolveParts, so the first call that finds the part fills the pointer.
MorivaNumValue* DD_PartReader::measurementScalerPart() const
{
    if (m_measurementScalerPart == nullptr)
        m_measurementScalerPart = findNumPart("PRV01.MeasurementScaler.0");
    return m_measurementScalerPart;
}

DD_PartReader::InProgressGuard::InProgressGuard(std::vector<CString>& names, const CString& name) : m_names(names)
{
    m_names.push_back(name);
}

// Removes the last name, whichever it is. Guards on one list must therefore end in the reverse
// order of their creation, as nested local variables do.
DD_PartReader::InProgressGuard::~InProgressGuard()
{
    m_names.pop_back();
}

bool DD_PartReader::isInProgress(const std::vector<CString>& names, const CString& name)
{
    for (const CString& entry : names)
        if (entry == name)
            return true;
    return false;
}

bool DD_PartReader::readTextInto(const CString& path, CString& out) const
{
    const std::optional<CString> text = readText(path);
    if (text)
        out = *text;
    return text.has_value();
}

bool DD_PartReader::query(ModelInfo& info, const CString& references) const
{
    return m_description != nullptr && info.setReferences(references, false, true);
}

// The size of the span decides how many parts are fetched and must match the number of references.
// When a part is not numeric the earlier entries are already filled, so the results may be used
// only after a return of true.
bool DD_PartReader::queryNumbers(ModelInfo& info, const CString& references, std::span<MorivaNumValue*> parts) const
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

// The query object ends with this call while the part pointer is handed on, and some callers keep
// it for good.
MorivaPart* DD_PartReader::findPart(const CString& path) const
{
    if (m_description == nullptr)
        return nullptr;
    ModelInfo info(m_description);
    return query(info, path) ? info.getPart(0) : nullptr;
}

// Casting a null pointer gives null again, so a missing part and one of another kind look the same
// to the caller.
MorivaNumValue* DD_PartReader::findNumPart(const CString& path) const
{
    return dynamic_cast<MorivaNumValue*>(findPart(path));
}

MorivaVisibleString* DD_PartReader::findTextPart(const CString& path) const
{
    return dynamic_cast<MorivaVisibleString*>(findPart(path));
}

// The empty optional keeps a missing part apart from a stored 0, which callers may treat
// differently.
std::optional<std::int64_t> DD_PartReader::readNumber(const CString& path) const
{
    if (const MorivaNumValue* part = findNumPart(path))
        return part->getValue64();
    return std::nullopt;
}

std::optional<CString> DD_PartReader::readText(const CString& path) const
{
    if (const MorivaVisibleString* part = findTextPart(path))
        return part->getValue();
    return std::nullopt;
}

// The index is checked against the element count before the element is fetched, so a negative
// index or one past the end gives null.
MorivaPart* DD_PartReader::findListElement(const CString& objectName, const CString& memberName, int index) const
{
    if (m_description == nullptr || index < 0)
        return nullptr;
    const MorivaAttribute* attribute = m_description->findAttribute(objectName, memberName);
    auto* list = attribute != nullptr ? dynamic_cast<MorivaComposite*>(attribute->getValuePart()) : nullptr;
    if (list == nullptr || index >= list->getElementCount())
        return nullptr;
    return list->getElement(index);
}

std::optional<CString> DD_PartReader::userConfiguration() const
{
    if (m_userConfigurationPart == nullptr)
        return std::nullopt;
    return m_userConfigurationPart->getValue();
}

std::optional<CString> DD_PartReader::meterConfiguration() const
{
    if (m_meterConfigurationPart == nullptr)
        return std::nullopt;
    return m_meterConfigurationPart->getValue();
}

// The position counts from 0 and must not be negative. A text that ends before it gives false:
// position 5 needs at least six characters.
bool DD_PartReader::ucAt(int position, char c) const
{
    const std::optional<CString> text = userConfiguration();
    return text && text->GetLength() > position && (*text)[position] == c;
}

bool DD_PartReader::mcAt(int position, char c) const
{
    const std::optional<CString> text = meterConfiguration();
    return text && text->GetLength() > position && (*text)[position] == c;
}

// Takes the designation from the helper instead of reading the part directly, unlike ucAt and
// mcAt.
bool DD_PartReader::tdAt(int position, char c) const
{
    const CString text = m_helper.getTypeDesignation();
    return text.GetLength() > position && text[position] == c;
}

bool DD_PartReader::tdIn(int position, const char* chars) const
{
    return charMatches(m_helper.getTypeDesignation(),
                       FamilyCharTest{FamilyCharTest::Designation, position, chars, false});
}

// The numeric value of the meter family picks the entry, so the table needs one for each family in
// the order of the enumeration. If the configuration text was not found, the entry's whenShort
// value is the answer.
bool DD_PartReader::familyTest(const FamilyCharTests& tests) const
{
    const FamilyCharTest& test = tests[static_cast<size_t>(m_helper.getMeterFamily())];
    switch (test.source) {
    case FamilyCharTest::Always:
        return true;
    case FamilyCharTest::Designation:
        return charMatches(m_helper.getTypeDesignation(), test);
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
