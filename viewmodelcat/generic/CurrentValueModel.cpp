/*
 * Turns the text a meter delivers for a current value into display text: a decoded date-time,
 * decoded characters, or a number scaled and followed by its unit. The constructor finds the three
 * attributes and observes the value, the scaler and the unit; getValueString then works everything
 * out anew at each call and stores nothing. With a unit scale present, the unit code, the scaler
 * and the logical name decide which decoding may be tried before the text is taken as a number.
 */
#include "viewmodelcat/generic/CurrentValueModel.h"

#include <cmath>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "dlms/types/DLMS_UnitTexts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/ElementModelSupport.h"

namespace {

constexpr int kUnitOtherUnit = 254;
constexpr int kUnitNone = 255;
// This is 2^64, the double nearest to the largest unsigned 64-bit integer.
constexpr double kLargestUInt64 = 1.8446744073709552e19;

// Objects whose current value is never decoded as a date-time or text.
const StringList& undecodedLogicalNames()
{
    static const StringList names(
        "0-0:C.240.12|0-0:C.240.15|0-0:C.240.16|0-0:C.240.17|0-0:C.240.18|1-0:0.9.5|0-0:C.90.2|1-1:0.4.0|"
        "1-1:0.4.1|1-1:0.4.2|1-1:0.4.3|0-0:C.2.0|1-0:0.1.0|1-0:0.1.3|0-0:C.7.1|0-0:C.7.2|0-0:C.7.3|0-0:C.7.0|"
        "0-0:C.5.0|0-0:C.4.0|0-1:C.240.8|0-2:C.240.9|0-2:C.240.8|0-0:F.97.0|1-0:0.2.1|0-0:C.2.7|1-0:0.2.7|"
        "1-0:0.0.3|0-0:C.1|0-0:C.1.0|0-0:C.1.1|1-0:0.0|0-0:C.90.1|1-0:C.105.8|1-0:82.8.1|1-0:82.8.2",
        "|", true);
    return names;
}

CString textOf(const MorivaAttribute* attribute)
{
    const auto* text = attribute ? dynamic_cast<const MorivaVisibleString*>(attribute->getValuePart()) : nullptr;
    return text ? text->getValue() : CString();
}

MorivaStructure* structureOf(const MorivaAttribute* attribute)
{
    return attribute ? dynamic_cast<MorivaStructure*>(attribute->getValuePart()) : nullptr;
}

// The prefix makes stringToInt read the digits as base 16: "07EA" gives 2026.
int hexField(const CString& value, int at, int length)
{
    return stringToInt("0x" + value.Mid(at, length));
}

// An unsigned 64-bit integer when the text is one, else what the C
// library finds at its start (an infinite result counts as 0).
double numberOf(const CString& value)
{
    bool ok = false;
    const std::uint64_t whole = convertToUInt64(value, ok);
    // A double holds whole numbers exactly up to 2^53; larger ones are rounded here.
    if (ok)
        return static_cast<double>(whole);
    const double x = stringToDouble(value);
    return std::isinf(x) ? 0 : x;
}

} // namespace

CurrentValueModel::CurrentValueModel(MorivaObject* object, const CString& specification)
    : m_object(object),
      m_logicalName(object ? object->findAttribute("LogicalName") : nullptr),
      m_currentValue(object ? object->findAttribute("CurrentValue") : nullptr),
      m_unitScale(object ? object->findAttribute("UnitScale") : nullptr)
{
    // Builds the static list now, so that getValueString finds it ready.
    undecodedLogicalNames();
    setTitle(specification);
    if (m_currentValue) {
        // The cast picks the attach overload that takes an InterThreadNotifyPost; none is given.
        m_currentValue->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
        elementModels::observe(m_currentValue->getValuePart(), this);
    }
    if (m_unitScale) {
        m_unitScale->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
        if (MorivaStructure* structure = structureOf(m_unitScale)) {
            // Element 0 is the scaler and element 1 the unit, the same places getValueString
            // reads.
            elementModels::observe(structure->getElement(0), this);
            elementModels::observe(structure->getElement(1), this);
        }
    }
}

CurrentValueModel::~CurrentValueModel() = default;

void CurrentValueModel::collectParts(ModelInfo& info) const
{
    if (m_object)
        info.addObject(m_object);
}

CString CurrentValueModel::unitText(int code)
{
    // The table is built once, at the first call. In these literals \xB3 must not be followed
    // directly by a hex digit or a letter from A to F, or the compiler reads it as part of the
    // escape.
    static const DLMS_UnitTexts texts(
        DLMS_UnitTexts::kFirstCode, DLMS_UnitTexts::kLastCode,
        {{1, "yr"},       {9, "degree centigrade"}, {10, "amount"}, {14, "m\xB3N"}, {16, "m\xB3N/h"},
         {18, "m\xB3N/d"}, {19, "L"},              {38, "Ohm"},    {39, "rho"},     {45, "1/Wh"},
         {46, "1/varh"},  {47, "1/VAh"},            {50, "Kg/s"},   {55, "1/m\xB3    "},
         {kUnitOtherUnit, "other unit"}});
    return texts.text(code);
}

bool CurrentValueModel::decodeDateTime(const CString& value, CString& text)
{
    if (value.GetLength() != 24)
        return false;
    const int year = hexField(value, 0, 4);
    const int month = hexField(value, 4, 2);
    const int day = hexField(value, 6, 2);
    const int hour = hexField(value, 10, 2);
    const int minute = hexField(value, 12, 2);
    const int second = hexField(value, 14, 2);
    if (year <= 1989 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return false;
    text.Format("%02i.%02i.%i %02i:%02i:%02i", day, month, year, hour, minute, second);
    return true;
}

// Each round either returns or shortens the text, so the loop ends. "41420000" holds zero bytes,
// is cut to "4142" and gives "AB"; "410042" fails, since its unprintable byte is not at the end;
// "0000" is cut to nothing and fails. Plain digits can qualify too, so a number with a real unit
// must not be sent through here.
bool CurrentValueModel::decodeCharacters(const CString& value, CString& text)
{
    CString rest = value;
    for (;;) {
        if (rest.IsEmpty() || rest.GetLength() % 2 != 0)
            return false;
        ByteArray bytes;
        hexStringToByteArray(rest, bytes);
        if (bytes.empty())
            return false;
        bool printable = true;
        for (BYTE b : bytes)
            printable = printable && b >= 0x20;
        if (printable) {
            // Converting back rejects a text that is not written exactly as byteArrayToHexString
            // writes it, such as one with characters that are no hex digits.
            if (byteArrayToHexString(bytes) != rest)
                return false;
            text.Empty();
            for (BYTE b : bytes)
                text += static_cast<char>(b);
            return true;
        }
        if (rest.Right(2) != "00")
            return false;
        while (rest.GetLength() >= 2 && rest.Right(2) == "00")
            rest = rest.Left(rest.GetLength() - 2);
    }
}

CString CurrentValueModel::getValueString() const
{
    const CString v = textOf(m_currentValue);
    CString decoded;
    // Without a unit scale the list of logical names is not consulted.
    if (!m_unitScale || !m_currentValue) {
        if (decodeDateTime(v, decoded) || decodeCharacters(v, decoded))
            return decoded;
        return v;
    }
    MorivaStructure* structure = structureOf(m_unitScale);
    const auto* scalerPart = structure ? dynamic_cast<const MorivaInt8*>(structure->getElement(0)) : nullptr;
    const auto* unitPart = structure ? dynamic_cast<const MorivaEnum*>(structure->getElement(1)) : nullptr;
    // A missing scaler counts as 0 and a missing unit as kUnitNone, so the value is then treated
    // as a plain number or text.
    const int s = scalerPart ? scalerPart->getValue() : 0;
    const int u = unitPart ? unitPart->getValue() : kUnitNone;
    const CString e = structure ? unitText(u) : CString();

    CString prefix;
    int exponent = 0;
    // For these units the prefix takes part of the scaling: with s 0, "12345" becomes 12.345 with
    // "k"; with s 2 the power is 2 - 6 = -4, which gives 1.2345 with "M".
    if (!e.IsEmpty() && u >= 25 && u <= 32) {
        prefix = s == 2 ? "M" : "k";
        exponent = s == 2 ? -6 : -3;
    } else if (s == 0 && !undecodedLogicalNames().contains(textOf(m_logicalName))) {
        if (u == kUnitNone && decodeDateTime(v, decoded))
            return decoded;
        if ((u == kUnitOtherUnit || u == kUnitNone) && decodeCharacters(v, decoded))
            return decoded;
    }

    // A text with a point or colon counts as already formatted and skips the scaling.
    if (v.Find('.') < 0 && v.Find(':') < 0) {
        const double x = numberOf(v);
        // Without unit text and with kUnitNone, a text that starts with "0" is returned as it is,
        // so "00123" keeps its zeros.
        const bool scale = (x <= kLargestUInt64 && !e.IsEmpty()) || u != kUnitNone || v.Left(1) != "0";
        if (!scale)
            return v;
        const int power = exponent + s;
        // A negative power asks for as many decimals as it shifts digits behind the point, so none
        // are cut off.
        CString text = doubleToStringWithDecimals(x * std::pow(10.0, power), power < 0 ? -power : 0);
        if (!prefix.IsEmpty() || !e.IsEmpty())
            text += " " + prefix + e;
        return text;
    }
    // The scaler is not applied here: "12.5" with unit 19 gives "12.5 L" whatever s is. A unit
    // already in the text is not added twice.
    if (!e.IsEmpty() && e != "other unit" && v.Find(e) < 0)
        return v + " " + e;
    return v;
}
