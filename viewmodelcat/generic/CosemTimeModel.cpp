/*
 * Shows a COSEM date-time, date or time held in an octet string as readable text, and turns typed
 * text back into octets. The kind is fixed at construction, while the calendar is looked up again
 * for each parse. refusalOfTyped runs the same parse as setValueString but stores nothing; it
 * builds the message that tells why a text is not taken.
 */
#include "viewmodelcat/generic/CosemTimeModel.h"

#include "base/ResourceMgmt.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/generic/ElementModelSupport.h"

namespace {

// A value of each kind in the form it is typed in, a date of the calendar:
// 31 December 2026, 31 Shahrivar 1405.
const char* exampleOctets(cosemTime::Kind kind, cosemTime::Calendar calendar)
{
    const bool jalali = calendar == cosemTime::Calendar::Jalali;
    switch (kind) {
    case cosemTime::Kind::Date: return jalali ? "057D061F02" : "07EA0C1F04";
    // A time carries no date, so the calendar makes no difference here.
    case cosemTime::Kind::Time: return "04112B34";
    case cosemTime::Kind::DateTime: break;
    }
    return jalali ? "057D061F0204112B34003C00" : "07EA0C1F0404112B34003C00";
}

} // namespace

CosemTimeModel::CosemTimeModel(MorivaOctetString* part, const CString& title, cosemTime::Kind kind)
    : m_part(part), m_kind(kind)
{
    setTitle(title);
    elementModels::observe(m_part, this);
}

CosemTimeModel::~CosemTimeModel() = default;

// Compares the type's exact name. The argument kind is written only on a match, so read it only
// after a true result.
bool CosemTimeModel::kindOfType(const MorivaTypeDescr* type, cosemTime::Kind& kind)
{
    if (!type)
        return false;
    const CString name = type->getName();
    if (name == "UTC" || name == "UtcOctetString")
        kind = cosemTime::Kind::DateTime;
    else if (name == "DateOctetString")
        kind = cosemTime::Kind::Date;
    else if (name == "TimeOctetString")
        kind = cosemTime::Kind::Time;
    else
        return false;
    return true;
}

CString CosemTimeModel::getValueString() const
{
    return m_part ? cosemTime::toText(m_kind, m_part->getValue()) : CString();
}

void CosemTimeModel::setValueString(const CString& text)
{
    if (!m_part)
        return;
    // The first field of the joined text is the typed one. Trim works in place, so fromText gets
    // the text without outer blanks, and a text of blanks alone clears the octets.
    CString typed = valueText::split(text)[0];
    if (typed.Trim().IsEmpty()) {
        m_part->setValue(ByteArray());
        return;
    }
    ByteArray octets;
    if (cosemTime::fromText(m_kind, typed, octets, calendar()) == cosemTime::Fault::None)
        m_part->setValue(octets);
}

cosemTime::Calendar CosemTimeModel::calendar() const
{
    return elementModels::holdsJalaliDates(elementModels::documentDescription(this)) ? cosemTime::Calendar::Jalali
                                                                                    : cosemTime::Calendar::Gregorian;
}

CString CosemTimeModel::getExportText() const
{
    return m_part ? byteArrayToHexString(m_part->getValue()) : CString();
}

void CosemTimeModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString CosemTimeModel::refusalOfTyped(const CString& text) const
{
    CString typed = text;
    if (typed.Trim().IsEmpty())
        return CString();
    ByteArray octets;
    int dateWeekday = 0;
    const cosemTime::Calendar documentCalendar = calendar();
    const cosemTime::Fault fault = cosemTime::fromText(m_kind, typed, octets, documentCalendar, &dateWeekday);
    if (fault == cosemTime::Fault::None)
        return CString();
    // Fault None has no text of its own, hence the - 1: the fault with value 1 takes text 29784,
    // the one with value 2 takes 29785.
    const unsigned faultId = kFirstFaultTextId + static_cast<unsigned>(fault) - 1;
    CString reason;
    // This fault's text has a place for a weekday, the one fromText returned in dateWeekday.
    if (fault == cosemTime::Fault::WrongWeekday)
        ResourceMgmt::formatString(reason, faultId, {cosemTime::weekdayName(dateWeekday)});
    else
        ResourceMgmt::loadString(reason, faultId);
    CString kindName;
    ResourceMgmt::loadString(kindName, kFirstKindTextId + static_cast<unsigned>(m_kind));
    ByteArray example;
    // The example passes through toText, so the message shows it in the same form as the field's
    // own value.
    hexStringToByteArray(exampleOctets(m_kind, documentCalendar), example);
    CString message;
    ResourceMgmt::formatString(message, kRefusalTextId, {kindName, reason, cosemTime::toText(m_kind, example)});
    return message;
}
