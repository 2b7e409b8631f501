/*
 * Exchanges a date and time with the view as nine fields joined by "|", in the order second,
 * minute, hour, day, month, year and three flags, and prints it in a form for reading. DateModel
 * keeps the data in the members of a structure; its constructor reads the specification, notes
 * which optional members exist and replaces a default date before it starts to observe.
 * DateModelVS hands its base a null structure and overrides the methods that read or write the
 * data, so that they work on a visible string instead.
 */
#include "viewmodelcat/generic/DateModel.h"

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/DateTimeParts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

constexpr const char* kDateMembers[] = {"Second", "Minute", "Hour", "Day", "Month", "Year"};

// A member that is missing or of another kind reads as 0.
int memberValue(MorivaStructure* structure, const char* name)
{
    MorivaPart* part = structure ? structure->findByPath(name) : nullptr;
    if (const auto* byte = dynamic_cast<const MorivaUInt8*>(part))
        return byte->getValue();
    if (const auto* word = dynamic_cast<const MorivaUInt16*>(part))
        return word->getValue();
    return 0;
}

// Tests presence alone; a member of an unexpected kind counts as present, though memberValue reads
// it as 0.
bool hasMember(MorivaStructure* structure, const char* name)
{
    return structure && structure->findByPath(name) != nullptr;
}

CString formatted(const char* format, int value)
{
    CString text;
    // The cast matches the %u formats the callers pass.
    text.Format(format, static_cast<unsigned>(value));
    return text;
}

} // namespace

// --- DateModel

DateModel::DateModel(MorivaStructure* structure, const CString& specification, DeviceDescription* description)
    : m_structure(structure), m_description(description)
{
    useGregorianCalendar(true);
    setTitle(splitKeepingEmpty(specification, '|')[0]);
    setSpecRange(specification, 1, 7);
    setShape(new Shape("100|140|160|20|20|50", 10, 5, 20, 700, 180));
    if (m_structure) {
        m_hasValidDate = hasMember(m_structure, "ValidDate");
        m_hasSeason = hasMember(m_structure, "Season");
    }
    const std::vector<CString> fields = splitKeepingEmpty(specRange(), '|');
    // The search starts at the second field of the kept range, so "Date" in the first one does not
    // turn the date on.
    for (size_t i = 1; i < fields.size(); ++i)
        if (fields[i] == "Date")
            m_showDate = true;
    if (m_structure) {
        // A virtual call in a constructor runs this class's own version, here the one that reads
        // m_structure. For a DateModelVS the structure is null and the block is skipped.
        const CString value = getValueString();
        // Both texts mean 00:00:00 on day 1, month 1, year 1; they differ in the two validity
        // flags.
        if (value == "0|0|0|1|1|1|0|0|0" || value == "0|0|0|1|1|1|1|1|0")
            setDateTimePartsFromText(kUnspecified, m_structure, '|', false);
        // Observing starts after the reset, so the model is not notified of its own write.
        elementModels::observe(m_structure, this);
    }
}

DateModel::~DateModel() = default;

// Without refresh the answer is the one kept from the last refresh, the first of which the
// constructor makes.
bool DateModel::useGregorianCalendar(bool refresh)
{
    if (!refresh)
        return m_gregorian;
    m_gregorian = !elementModels::holdsJalaliDates(m_description);
    return m_gregorian;
}

CString DateModel::getValueString() const
{
    return dateTimePartsToText(m_structure, '|', false);
}

void DateModel::setValueString(const CString& text)
{
    setDateTimePartsFromText(text, m_structure, '|', false);
}

void DateModel::collectParts(ModelInfo& info) const
{
    if (!m_structure)
        return;
    for (const char* name : kDateMembers)
        elementModels::addPart(info, m_structure->findByPath(name));
    // ValidTime is looked up on the strength of ValidDate alone; the two are expected as a pair.
    if (m_hasValidDate) {
        elementModels::addPart(info, m_structure->findByPath("ValidDate"));
        elementModels::addPart(info, m_structure->findByPath("ValidTime"));
    }
    if (m_hasSeason)
        elementModels::addPart(info, m_structure->findByPath("Season"));
    if (MorivaAttribute* attribute = m_structure->getAttribute())
        info.addAttribute(attribute);
}

// Puts a tab before the text, which getExportText takes out again. With the date shown, no
// ValidDate member and a season set, 5 March 2024 at 14:07:30 prints as "05/03/2024 14:07:30 S"
// after the tab.
CString DateModel::printText() const
{
    const int s = memberValue(m_structure, "Second");
    const int mi = memberValue(m_structure, "Minute");
    const int h = memberValue(m_structure, "Hour");
    const int d = memberValue(m_structure, "Day") & 0xFF;
    const int mo = memberValue(m_structure, "Month") & 0xFF;
    const int y = memberValue(m_structure, "Year");

    CString dayText = formatted("%02u", d);
    if (d == 253)
        dayText = "2nd last";
    else if (d == 254)
        dayText = "last";
    else if (d == 255)
        dayText = "XX";
    const CString monthText = mo == 255 ? CString("XX") : formatted("%02u", mo);
    const CString yearText = y == 65535 ? CString("XXXX") : formatted("%04u", y);
    CString dateText = dayText + "/" + monthText + "/" + yearText;
    // A date that is all zeros is left out, like one the specification does not ask for.
    if (!m_showDate || (d == 0 && mo == 0 && y == 0))
        dateText.Empty();

    CString hourText = formatted("%02u", h);
    CString minuteText = formatted(":%02u", mi);
    CString secondText = formatted(":%02u", s);
    // The unspecified code 255 falls under this test, while 60 is still printed.
    if (s > 60)
        secondText.Empty();
    // Hour and minute go together: an hour out of range drops both, whatever the minute holds.
    if (h > 24) {
        hourText.Empty();
        minuteText.Empty();
    }
    const CString timeText = hourText + minuteText + secondText;

    CString text;
    // With validity members the flags alone decide what appears; without them the values do.
    if (m_hasValidDate) {
        // Without a ValidTime member the time counts as not valid.
        if (memberValue(m_structure, "ValidDate") != 0)
            text += dateText + " ";
        if (memberValue(m_structure, "ValidTime") != 0)
            text += timeText;
    } else {
        // Can match only when the date is shown, as dateText is empty otherwise. A wholly
        // unspecified date is dropped, but in a calendar other than the Gregorian a time keeps
        // zeros in the date's place.
        if (dateText == "XX/XX/XXXX") {
            dateText.Empty();
            if (!m_gregorian && !timeText.IsEmpty())
                dateText = "00/00/0000";
        }
        text = dateText + " " + timeText;
    }
    if (m_hasSeason && memberValue(m_structure, "Season") != 0)
        text += " S";
    return "\t" + text;
}

CString DateModel::getExportText() const
{
    return elementModels::withoutTabs(printText());
}

// --- DateModelVS

DateModelVS::DateModelVS(MorivaVisibleString* part, const CString& specification)
    : DateModel(nullptr, specification, nullptr), m_part(part)
{
    // The base observes nothing when its structure is null, so the string has to be observed here.
    elementModels::observe(m_part, this);
}

DateModelVS::~DateModelVS() = default;

// "2024-03-05 14:07:30" becomes "30|07|14|05|03|2024|1|1|0". Missing pieces at the end take
// defaults, so "2024-03" stands for its first day at midnight. The string has no flags, so date
// and time are reported as valid and the season as 0.
CString DateModelVS::getValueString() const
{
    const StringList pieces(m_part ? m_part->getValue() : CString(), "-: ", false);
    const char* const defaults[] = {"2000", "1", "1", "0", "0", "0"};
    CString field[6];
    for (int i = 0; i < 6; ++i)
        field[i] = i < pieces.getCount() ? pieces.getAt(i) : CString(defaults[i]);
    return field[5] + "|" + field[4] + "|" + field[3] + "|" + field[2] + "|" + field[1] + "|" + field[0] + "|1|1|0";
}

// Reverses the field order and drops the three flags. Defaults replace missing fields but not
// empty ones, and no zeros are added: "30|7|14|5|3|2024" is stored as "2024-3-5 14:7:30".
void DateModelVS::setValueString(const CString& text)
{
    if (!m_part)
        return;
    const std::vector<CString> fields = splitKeepingEmpty(text, '|');
    const char* const defaults[] = {"0", "0", "0", "1", "1", "2000"};
    CString f[6];
    for (size_t i = 0; i < 6; ++i)
        f[i] = i < fields.size() ? fields[i] : CString(defaults[i]);
    m_part->setValue(f[5] + "-" + f[4] + "-" + f[3] + " " + f[2] + ":" + f[1] + ":" + f[0]);
}

void DateModelVS::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString DateModelVS::printText() const
{
    return m_part ? m_part->getValue() : CString();
}

CString DateModelVS::getExportText() const
{
    return elementModels::withoutTabs(printText());
}
