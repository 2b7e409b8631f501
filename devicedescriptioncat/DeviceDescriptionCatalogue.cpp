// The catalogue fields of a stored description: family, type, versions and
// the texts the database lists it with.
#include <optional>

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ServiceTool.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaComposite.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace {

constexpr int kSecondGenerationFamily = 255;
constexpr int kFamilyCode6 = 6;
constexpr int kFamilyCode8 = 8;
constexpr int kQjFamily = 2;
constexpr int kBelmoraFamily = 9;
// Defaults of the first-generation logical models that name a family.
constexpr const char* kDefaultFamily6Model = "NVF100";
constexpr const char* kDefaultFamily8Models = "NVA100;NVA200;NVA300";

// The family code of a first-generation logical model.
int familyCodeOfModel(const CString& modelId)
{
    namespace k = keys::meterType;
    CAppRegistry settings;
    if (modelId == settings.readString(k::kSection, k::kFamily6Model, kDefaultFamily6Model))
        return kFamilyCode6;
    const StringList models(settings.readString(k::kSection, k::kFamily8Models, kDefaultFamily8Models), ";", true);
    return models.contains(modelId) ? kFamilyCode8 : kSecondGenerationFamily;
}

// The value part of a member of a first-generation object, or one element
// of its list (never growing the list).
MorivaPart* partOf(DeviceDescription& description, const char* object, const char* member, int element = -1)
{
    const MorivaAttribute* attribute = description.findAttribute(object, member);
    MorivaPart* value = attribute != nullptr ? attribute->getValuePart() : nullptr;
    if (element < 0 || value == nullptr)
        return value;
    auto* list = dynamic_cast<MorivaComposite*>(value);
    return list != nullptr && element < list->getElementCount() ? list->getElement(element) : nullptr;
}

std::optional<std::int64_t> numberOf(MorivaPart* part)
{
    if (const auto* number = dynamic_cast<const MorivaNumValue*>(part))
        return number->getValue64();
    return std::nullopt;
}

// Hundredths of a volt in the QJ family's voltage text.
CString withDecimalPoint(const CString& text)
{
    if (text.GetLength() == 3)
        return "0.0" + text;
    if (text.GetLength() == 4)
        return "0." + text;
    CString pointed = text;
    pointed.Insert(text.GetLength() - 4, '.');
    return pointed;
}

} // namespace

void DeviceDescription::updateCatalogueFields()
{
    DD_Helper* helper = getHelper();
    const bool secondGeneration = isSecondGeneration();
    CString meterType;
    CString software;
    CString facePlate;
    CString cuSoftware;
    CString voltage;
    CString current;
    CString label;
    int countryCode = 0;

    int familyCode = kSecondGenerationFamily;
    if (secondGeneration) {
        if (const std::optional<std::int64_t> country = numberOf(findPart("DMM01.CountryCode.0")))
            countryCode = static_cast<int>(*country);
    } else {
        familyCode = familyCodeOfModel(m_logicalModelId);
    }

    const int type = isArticle() ? 1 : isTemplate() ? 2 : 0;
    software = helper->getSoftwareVersion();

    bool cuArticle = false;
    if (secondGeneration) {
        cuArticle = helper->configuration().isCuArticle() && !helper->configuration().isBmArticle();
        if (cuArticle)
            software.Empty();
        // A unit of its own is listed by its version too.
        helper->configuration().getCuSoftwareVersion(cuSoftware);
    } else {
        cuArticle = numberOf(partOf(*this, "ArticleSpecification", "ArticleDefinition")) == 1;
        if (const std::optional<std::int64_t> entry = numberOf(partOf(*this, "LogicalRubbish", "Enums", 70)))
            cuSoftware = DD_Families::getFirmwareGenerationCode(static_cast<int>(*entry),
                                                              DD_Families::kCommunicationUnitFamily);
        const int generations = familyCode == kSecondGenerationFamily ? 0 : familyCode;
        if (const std::optional<std::int64_t> entry = numberOf(partOf(*this, "LogicalRubbish", "Enums", 23)))
            software = DD_Families::getFirmwareGenerationCode(static_cast<int>(*entry), generations);
        else
            software = DD_ServiceTool::stringText(partOf(*this, "NonDSW_NonMeterParameter1", "octet_list", 29));
    }

    int familyIndex = familyCode;
    if (familyCode == kSecondGenerationFamily)
        familyIndex = DD_Families::getFamilyIndexFromVersion(software, cuSoftware, cuArticle);
    else if (familyCode == kFamilyCode8 && software.IsEmpty())
        software = "Axx";

    if (!cuArticle) {
        if (secondGeneration) {
            meterType = helper->fields().getMeterTypeName();
            voltage = helper->families().getNominalVoltageText();
            if (voltage.GetLength() < 3)
                voltage.Empty();
            else if (familyIndex == kQjFamily)
                voltage = withDecimalPoint(voltage);
            if (familyIndex == kQjFamily) {
                if (const std::optional<std::int64_t> secondary = numberOf(findPart("PRV01.SecondaryCurrent.0"))) {
                    CString digits;
                    digits.Format("%03lld", static_cast<long long>(*secondary));
                    digits.Insert(digits.GetLength() - 2, '.');
                    current = digits + " A";
                }
            } else {
                current = helper->families().getBasicCurrentString();
            }
            if (familyIndex == kBelmoraFamily)
                voltage.Empty();
        } else {
            meterType = DD_ServiceTool::stringText(partOf(*this, "Inscriptions", "MeterType"));
        }
    }

    if (secondGeneration) {
        facePlate = helper->families().getFacePlateDefaultValueType();
        label = helper->families().getPisString21();
    } else {
        facePlate = DD_ServiceTool::stringText(partOf(*this, "LogicalRubbish", "VisibleStrings", 69));
        label = familyCode == kFamilyCode6 ? DD_ServiceTool::stringText(partOf(*this, "LogicalRubbish", "VisibleStrings", 5))
                                           : DD_ServiceTool::stringText(partOf(*this, "AdditionalLabel4", "LabelID"));
    }
    facePlate.TrimRight(' ');

    m_catalogueType = type;
    m_meterTypeText = meterType;
    m_softwareText = software;
    m_facePlateText = facePlate;
    m_cuSoftwareText = cuSoftware;
    m_voltageText = voltage;
    m_currentText = current;
    m_labelText = label;
    m_familyIndex = familyIndex;
    m_countryCode = countryCode;
}
