/*
 * Edits the display's scaler and digit counts as one text and prints them as a digit pattern with
 * a unit. The constructor binds the parts of the node, and the other methods work through those
 * pointers, which stay null when the node has another shape. Reading treats a null part as 0,
 * while writing the text needs all three number parts. The rule check compares the text from
 * getValueString with the triples of the group that the meter's ratings select.
 */
#include "viewmodelcat/resourcemodelbased/measurement/DisplayResolutionModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"

DisplayResolutionModel::DisplayResolutionModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    if (info && info->getPartCount() == 5) {
        m_digits = dynamic_cast<MorivaNumValue*>(info->getPart(0));
        m_fractionDigits = dynamic_cast<MorivaNumValue*>(info->getPart(1));
        m_scaler = dynamic_cast<MorivaNumValue*>(info->getPart(2));
        // Index 3, the scale factor, is skipped, so the unit comes from index 4. A part of another
        // type casts to null.
        m_energyUnit = dynamic_cast<MorivaNumValue*>(info->getPart(4));
    }
    addGroupSpec(&m_triples);
}

DisplayResolutionModel::~DisplayResolutionModel() = default;

CString DisplayResolutionModel::getValueString() const
{
    const auto value = [](const MorivaNumValue* part) {
        return part ? static_cast<int>(part->getValue64()) : 0;
    };
    CString text;
    text.Format("%d|%d|%d", value(m_scaler), value(m_digits), value(m_fractionDigits));
    return text;
}

void DisplayResolutionModel::applyValueString(const CString& text)
{
    if (!m_digits || !m_fractionDigits || !m_scaler)
        return;
    const std::vector<CString> fields = valueText::split(text);
    // A text with too few fields reads the missing ones as empty instead of running past the end
    // of the list.
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    m_scaler->setValue64(stringToInt64(field(0)));
    m_digits->setValue64(stringToInt64(field(1)));
    m_fractionDigits->setValue64(stringToInt64(field(2)));
}

void DisplayResolutionModel::setEnergyUnit(int unit)
{
    if (m_energyUnit && m_energyUnit->getValue64() != unit)
        m_energyUnit->setValue64(unit);
}

bool DisplayResolutionModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    return m_triples.isInGroup(helper ? helper->ratings().getDisplayResolutionIndex() : 0, getValueString(), false);
}

CString DisplayResolutionModel::printText() const
{
    const auto value = [](const MorivaNumValue* part) { return part ? part->getValue64() : 0; };
    const std::int64_t scaler = value(m_scaler);
    const std::int64_t fraction = value(m_fractionDigits);
    // The unit follows from the scaler and the fraction digits, not from m_energyUnit: the triple
    // 3|8|0 prints kVAh, 3|5|3 prints MVAh.
    return getTitleText() + "\t" + measurementParts::digitPattern(value(m_digits), fraction, true) +
           (scaler < 3 || (scaler == 3 && fraction == 0) ? " kVAh" : " MVAh");
}

CString DisplayResolutionModel::getOneLineText() const
{
    CString text = printText();
    text.Replace('\t', ' ');
    return text;
}
