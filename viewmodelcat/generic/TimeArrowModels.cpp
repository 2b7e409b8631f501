#include "viewmodelcat/generic/TimeArrowModels.h"

#include <optional>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/generic/ElementModelSupport.h"

// --- TimeModel

TimeModel::TimeModel(MorivaNumValue* part, const CString& specification) : m_part(part)
{
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    m_seconds = fields.size() > 3 && fields[3] == "Sec";
    setSpecRange(specification, 1, 3);
    setTitle(fields[0]);
    elementModels::observe(m_part, this);
}

TimeModel::~TimeModel() = default;

CString TimeModel::getValueString() const
{
    return m_part ? uint64ToString(static_cast<std::uint64_t>(m_part->getValue64())) : CString();
}

void TimeModel::setValueString(const CString& text)
{
    if (text.IsEmpty()) {
        notify();
        return;
    }
    // Never cut into the part's width.
    if (m_part)
        if (const std::optional<std::int64_t> count =
                numberEntry::read(valueText::split(text)[0], m_part->numberRange()))
            m_part->setValue64(*count);
}

CString TimeModel::refusalOfTyped(const CString& text) const
{
    return m_part ? numberEntry::refusal(valueText::split(text)[0], m_part->numberRange()) : CString();
}

void TimeModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString TimeModel::printText() const
{
    const auto value = static_cast<std::uint32_t>(m_part ? m_part->getValue64() : 0);
    const auto byte = [](std::uint32_t n) { return static_cast<int>(n & 0xFF); };
    CString text;
    if (m_seconds)
        text.Format("%02i:%02i:%02i", byte(value / 3600), byte((value % 3600) / 60), byte(value % 60));
    else
        text.Format("%02i:%02i", byte(value / 60), byte(value % 60));
    return text;
}

CString TimeModel::getPlainText() const
{
    return elementModels::withoutTabs(printText());
}

// --- ArrowModel

namespace {

bool isTypeField(const CString& field, CString& expression)
{
    const int equals = field.Find('=');
    if (equals < 0 || field.Left(equals).CompareNoCase("TYPE") != 0)
        return false;
    const CString rest = field.Mid(equals + 1);
    const int further = rest.Find('=');
    expression = further < 0 ? rest : rest.Left(further);
    return true;
}

} // namespace

ArrowModel::ArrowModel(DeviceDescription* description, const CString& keyText, const CString& specification)
    : m_description(description)
{
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    bool first = true;
    for (const CString& field : fields) {
        if (isTypeField(field, m_typeExpression))
            continue;
        m_arrowText += (first ? "" : "|") + field;
        first = false;
    }
    // A P, Q or R family meter keeps its arrow text here; the widths of
    // later queries are those of isValid.
    followMeterType(nullptr);
    setTitle(fields[0]);
    if (m_description)
        m_description->addRuleInterfacePart(keyText, this);
}

ArrowModel::~ArrowModel() = default;

void ArrowModel::followMeterType(const char* otherWidth)
{
    DD_Helper* helper = m_description ? m_description->getHelper() : nullptr;
    if (helper && helper->isFamilyPQR()) {
        const StringList pieces(m_arrowText, "|", true);
        const bool wide = helper->designation().isHardwareVariant(1);
        const bool letterT = helper->designation().isVariantLetterT();
        if (pieces.getCount() > 1) {
            if (wide)
                m_arrowText = pieces.getAt(0) + "|32";
            else if (letterT)
                m_arrowText = pieces.getAt(0) + "|16";
            else if (otherWidth)
                m_arrowText = pieces.getAt(0) + "|" + otherWidth;
        }
        setShape(new Shape(CString(), 3, 4, 20, static_cast<std::uint16_t>(wide ? 900 : letterT ? 700 : 720), 200));
    }
    setSpecRange(m_arrowText, 1, 1);
}

bool ArrowModel::isValid() const
{
    // The width follows a change of the meter type without a new tree.
    const_cast<ArrowModel*>(this)->followMeterType("24");
    return true;
}

bool ArrowModel::isVisibleInTree(bool) const
{
    if (m_typeExpression.IsEmpty() || !m_description)
        return true;
    DD_Helper* helper = m_description->getHelper();
    return !helper || helper->parameters().evaluateFeatureExpression(m_typeExpression);
}

SeparatorModel::~SeparatorModel() = default;
