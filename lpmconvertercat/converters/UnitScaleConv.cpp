/*
 * Converts between a scaler-unit structure and a short text such as "10^-1 V". Both directions
 * find the physical scale and unit through readPhysical. The text rules sit in formatUnitScale and
 * parseUnitScale, which share one table of unit spellings, so a change to a spelling affects
 * writing and reading together. The logical side may also be a structure of the same shape, and
 * then updateLogicalPart copies the numbers without making a text.
 */
#include "lpmconvertercat/converters/UnitScaleConv.h"

#include <cstdlib>

#include "dlms/types/DLMS_UnitTexts.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {
constexpr const char* kUnitScaleSource = "lpmconvertercat\\unitscaleconv";

// Codes 1 to 49 in the converter's ASCII spelling.
const DLMS_UnitTexts& unitTexts()
{
    // Built on the first call and kept, so later calls use the same table.
    static const DLMS_UnitTexts texts(
        1, 49,
        {{1, "yr"},         {9, "degree centigrade"}, {10, "amount"},    {13, "m^3"},      {14, "m^3N"},
         {15, "m^3/h"},     {16, "m^3N/h"},          {17, "m^3/d"},     {18, "m^3N/d"},   {19, "L"},
         {29, "Var"},       {32, "Varh"},            {38, "Ohm"},       {39, "rho"},      {45, "imp/kWh"},
         {46, "imp/kVarh"}, {47, "imp/kVAh"},        {48, "V^2h"},      {49, "A^2h"},
         {DLMS_UnitTexts::kOtherUnit, "other unit"}, {DLMS_UnitTexts::kNoUnit, "no unit"}});
    return texts;
}

// Splits "10^<signed digits> " off the front; false when the text does not
// start that way.
bool splitPowerPrefix(const CString& text, std::int64_t& scale, CString& rest)
{
    // Five characters are the shortest possible prefix: "10^", one digit and the blank.
    if (text.GetLength() < 5 || text.Left(3) != "10^")
        return false;
    const char* digits = text.GetString() + 3;
    char* end = nullptr;
    // strtoll skips leading blanks and accepts a plus sign, so the first character is tested
    // separately and "10^ 3 V" and "10^+3 V" are refused. A number too large for long long comes
    // back as the type's limit and fails the range test.
    const long long value = std::strtoll(digits, &end, 10);
    // The scaler is one signed byte in the meter.
    if (end == digits || *end != ' ' || (*digits != '-' && (*digits < '0' || *digits > '9')) || value < -128 ||
        value > 127)
        return false;
    // The outputs are set only on success, so the caller's defaults survive a refused prefix.
    scale = value;
    rest = CString(end + 1);
    return true;
}

MorivaStructure* valueStructure(MorivaAttribute* attribute)
{
    return attribute != nullptr ? dynamic_cast<MorivaStructure*>(attribute->getValuePart()) : nullptr;
}
} // namespace

CString UnitScaleConv::formatUnitScale(int unit, std::int64_t scale)
{
    CString text;
    // Only 3 and 6 have a letter. A scale of -1 gives "10^-1 " before the unit, and 0 gives no
    // prefix.
    if (scale == 3)
        text = "k";
    else if (scale == 6)
        text = "M";
    else if (scale != 0)
        text.Format("10^%lld ", static_cast<long long>(scale));
    text += unitTexts().text(unit);
    // The power prefix ends in a blank, which would be left at the end of the text if the unit had
    // no spelling.
    text.TrimRight(" ");
    return text;
}

void UnitScaleConv::parseUnitScale(const CString& text, int& unit, std::int64_t& scale)
{
    unit = 255;
    scale = 0;
    if (text.IsEmpty())
        return;
    CString rest = text;
    // The power prefix is tried first, and after it no letter is looked for: "10^-1 kg" gives
    // scale -1 and the unit "kg".
    if (!splitPowerPrefix(text, scale, rest)) {
        // "kg" alone is a unit, not a prefix before "g". With scale 3 the text is "kkg", which
        // differs from "kg" and so loses its first k and leaves "kg".
        if (text[0] == 'k' && text != "kg") {
            scale = 3;
            rest = text.Mid(1);
        } else if (text[0] == 'M') {
            scale = 6;
            rest = text.Mid(1);
        }
    }
    // "no unit" is written but not read back.
    if (const int code = unitTexts().find(rest); code > 0)
        unit = code;
    else if (rest == unitTexts().text(DLMS_UnitTexts::kOtherUnit))
        unit = DLMS_UnitTexts::kOtherUnit;
}

bool UnitScaleConv::readPhysical(MorivaNumValue*& scale, MorivaEnum*& unit)
{
    MorivaStructure* structure = m_right.getCount() > 0 ? valueStructure(m_right.getAt(0)->getAttributeAt(0)) : nullptr;
    if (structure == nullptr) {
        strategyTrace::error(kUnitScaleSource, __LINE__, "UnitScaleConverter: physical part isn't a MorivaStructure");
        return false;
    }
    // Element 0 is the scale and element 1 the unit; the callers use these pointers to read and to
    // write the values.
    scale = dynamic_cast<MorivaNumValue*>(structure->getElement(0));
    unit = dynamic_cast<MorivaEnum*>(structure->getElement(1));
    if (scale == nullptr || unit == nullptr) {
        strategyTrace::error(kUnitScaleSource, __LINE__,
                             "UnitScaleConverter: couldn't get a unit and/or a scale value out of the MorivaStructure");
        return false;
    }
    return true;
}

bool UnitScaleConv::updatePhysicalPart()
{
    MorivaNumValue* scalePart = nullptr;
    MorivaEnum* unitPart = nullptr;
    if (!readPhysical(scalePart, unitPart))
        return false;
    strategyTrace::info(kUnitScaleSource, __LINE__, "UnitScaleConverter: initial scale value %d",
                        static_cast<int>(scalePart->getValue64()));
    strategyTrace::info(kUnitScaleSource, __LINE__, "UnitScaleConverter: initial unit value %d",
                        static_cast<int>(unitPart->getValue()));
    bool ok = false;
    // With no logical strategy ok stays false, so an empty list ends in the same error as a failed
    // read.
    const CString text = m_left.getCount() > 0 ? m_left.getAt(0)->getString(ok) : CString();
    if (!ok) {
        strategyTrace::error(kUnitScaleSource, __LINE__,
                             "UnitScaleConverter: couldn't read logical part UnitScale visibe string");
        return false;
    }
    int unit = 255;
    std::int64_t scale = 0;
    // A text with an unknown unit is not an error: unit 255 is written. An empty text writes 255
    // and scale 0. The scale always fits a signed byte, being 0, 3, 6 or a checked power.
    parseUnitScale(text, unit, scale);
    scalePart->setValue64(scale);
    unitPart->setValue(static_cast<BYTE>(unit));
    strategyTrace::error(kUnitScaleSource, __LINE__, "UnitScaleConverter: wrote unit value %d to physical DD", unit);
    strategyTrace::error(kUnitScaleSource, __LINE__, "UnitScaleConverter: wrote scale value %d to physical DD",
                         static_cast<int>(scale));
    return true;
}

bool UnitScaleConv::updateLogicalPart()
{
    MorivaNumValue* scalePart = nullptr;
    MorivaEnum* unitPart = nullptr;
    if (!readPhysical(scalePart, unitPart) || m_left.getCount() == 0)
        return false;
    const std::int64_t scale = scalePart->getValue64();
    const int unit = unitPart->getValue();
    strategyTrace::info(kUnitScaleSource, __LINE__, "UnitScaleConverter: read scale value %d", static_cast<int>(scale));
    strategyTrace::info(kUnitScaleSource, __LINE__, "UnitScaleConverter: read unit value %d", unit);
    ElementAccessStrategy& logical = *m_left.getAt(0);
    if (dynamic_cast<MorivaVisibleString*>(logical.getPartAt(0)) != nullptr)
        return logical.setString(formatUnitScale(unit, scale));
    // When the logical part is not a visible string, its attribute must hold a structure with
    // scale and unit in the same positions. Both are checked before either is written.
    MorivaStructure* structure = valueStructure(logical.getAttributeAt(0));
    auto* logicalScale = structure != nullptr ? dynamic_cast<MorivaNumValue*>(structure->getElement(0)) : nullptr;
    auto* logicalUnit = structure != nullptr ? dynamic_cast<MorivaEnum*>(structure->getElement(1)) : nullptr;
    if (logicalScale == nullptr || logicalUnit == nullptr)
        return false;
    logicalScale->setValue64(scale);
    logicalUnit->setValue(static_cast<BYTE>(unit));
    return true;
}
