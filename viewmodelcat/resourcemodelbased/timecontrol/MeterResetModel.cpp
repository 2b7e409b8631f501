/*
 * Keeps the schedule on which the meter closes its billing period, in the meter's own value
 * objects rather than in a copy. Edited text enters through applyValueString, is split at "$" into
 * numbers and entries and is stored; getValueString builds the same form back. After an edit and
 * on prepare, an empty schedule switches the internal reset off, and then the stored values are
 * fitted to the device version and calendar. Checks and printing read the stored entries, so they
 * rely on that fitting having run. The device helper decides nearly every length and limit.
 */
#include "viewmodelcat/resourcemodelbased/timecontrol/MeterResetModel.h"

#include "base/Conversion.h"
#include "base/StopSubject.h"
#include "base/TextFormat.h"
#include "base/UTCConvert.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DateNames.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

// Both patterns start with FFFF, the mark scheduleFields looks for, so a schedule preset with them
// counts as in use. The first one means day 1 of every month at midnight.
constexpr const char* kMonthlyFirst = "FFFFFF01FF000000008000FF";
constexpr const char* kVariant5Second = "FFFFFF0101000000008000FF";

CString repeated(const CString& entry, int n, const char* separator)
{
    CString out;
    for (int i = 0; i < n; ++i)
        out += (i ? CString(separator) : CString()) + entry;
    return out;
}

// Entries joined by ",", the rest of n filled with free entries.
CString entryList(std::vector<CString> entries, int n)
{
    // The vector is taken by value because it is padded here. One entry and n = 6 give that entry,
    // five free ones and five commas; a list longer than n is not cut.
    while (static_cast<int>(entries.size()) < n)
        entries.emplace_back(MeterResetModel::kFreeEntry);
    CString out;
    for (size_t i = 0; i < entries.size(); ++i)
        out += (i ? "," : "") + entries[i];
    return out;
}

// The calendar base has to be the one the device uses, since the caller asks the result for days,
// months and daylight saving marks.
UTCConvert dateOf(const CString& entry, bool gregorian)
{
    UTCConvert time(gregorian);
    time.fromHexString(entry);
    return time;
}

} // namespace

MeterResetModel::MeterResetModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    // Parts that cannot be found leave null pointers behind; isBound, or a test of the single
    // pointer, stands before the direct uses.
    const MorivaObject* object = getModelInfo() ? getModelInfo()->getObject(0) : nullptr;
    m_stamps = timeParts::arrayMember(object, "ResetTimeStamps");
    m_internalReset = timeParts::numberMember(object, "InternalResetEnable");
    m_recovery = timeParts::numberMember(object, "RecoveryAfterPowerFail");
    m_demandReset = timeParts::numberMember(object, "PerformDemandReset");
    m_maxResets = timeParts::numberMember(object, "MaxResetsPerMonth");
    addWatchedSubject(m_internalReset, false);
    watchMeterConfiguration(1);
    // Group 0 of this spec is the range 0 to 7 that checkRules accepts for the resets per month.
    m_resetCounts = std::make_unique<GroupSpec>("0~1~2~3~4~5~6~7", "0|1|2|3|4|5|6|7~0");
    addGroupSpec(m_resetCounts.get());
    const DD_Helper* helper = getDDHelper();
    // Remembers the calendar the stored schedule belongs to, so that keepScheduleConsistent can
    // notice a later change. Without a helper the Gregorian calendar is assumed.
    m_gregorian = !helper || helper->designation().isCalendarBaseG();
    getPrintShape().labelColumnCount = 1;
}

// Defaulted here and not in the header, where GroupSpec is only forward declared and the
// unique_ptr could not delete it.
MeterResetModel::~MeterResetModel() = default;

// The internal reset switch is left out on purpose of this test: a node without it can still hold
// and edit a schedule.
bool MeterResetModel::isBound() const
{
    return m_stamps && m_recovery && m_demandReset && m_maxResets;
}

// The family test comes first, so a P05 device outside the P/Q/R family and below B31 still gets
// 6. A P/Q/R device from P05 on shows 12 entries and stores 18; an older one has 12 for both.
int MeterResetModel::getScheduleEntryCount(bool fromView) const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !(helper->isFamilyPQR() || helper->versions().isVersionB31Plus()))
        return 6;
    if (!(helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus()))
        return 12;
    return fromView ? 12 : 18;
}

CString MeterResetModel::storedEntry(int i) const
{
    // The range test lets callers loop over the 12 or 18 entries a device may have, even when the
    // array is shorter.
    if (!m_stamps || i < 0 || i >= m_stamps->getValueCount())
        return CString();
    return timeParts::text(dynamic_cast<const MorivaVisibleString*>(m_stamps->getElement(i)));
}

// Gives exactly as many fields as the view shows, each at its stored position. A free entry starts
// with 0000 and becomes an empty field, so gaps in the schedule survive the round trip.
std::vector<CString> MeterResetModel::scheduleFields() const
{
    std::vector<CString> fields;
    for (int i = 0; i < getScheduleEntryCount(true); ++i) {
        const CString entry = storedEntry(i);
        fields.push_back(entry.Left(4) == "FFFF" ? entry : CString());
    }
    return fields;
}

// With six entries, recovery on and only the monthly pattern set, the text is
// "1|0|0$FFFFFF01FF000000008000FF|||||".
CString MeterResetModel::getValueString() const
{
    CString text;
    text.Format("%i|%i|%i$", static_cast<int>(timeParts::number(m_recovery)),
                static_cast<int>(timeParts::number(m_demandReset)), static_cast<int>(timeParts::number(m_maxResets)));
    const std::vector<CString> fields = scheduleFields();
    for (size_t i = 0; i < fields.size(); ++i)
        text += (i ? "|" : "") + fields[i];
    return text;
}

void MeterResetModel::setSchedule(const CString& text, int n)
{
    if (!m_stamps)
        return;
    const std::vector<CString> fields = splitKeepingEmpty(text, '|');
    // Lives to the end of the method and so spans both the rebuilding of the array and the writing
    // of the entries.
    const StopSubject hold(m_stamps);
    // Elements are reused when the length already fits; otherwise the whole array is built anew,
    // and the loop below then fills every element.
    if (m_stamps->getValueCount() != n) {
        m_stamps->resetValue();
        for (int i = 0; i < n; ++i)
            m_stamps->appendElement(new MorivaVisibleString());
    }
    // Fields missing at the end count as empty, and empty fields are stored as free entries, so no
    // old entry stays behind. Fields beyond n are dropped.
    for (int i = 0; i < n; ++i) {
        const CString field = i < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(i)] : CString();
        timeParts::setText(dynamic_cast<MorivaVisibleString*>(m_stamps->getElement(i)),
                           field.IsEmpty() ? CString(kFreeEntry) : field);
    }
}

// The inverse of getValueString. Nothing is written unless all required parts are bound. Numbers
// missing from the text become 0, and a text without "$" frees the whole schedule.
void MeterResetModel::setFromValueText(const CString& text, bool fromView)
{
    if (!isBound())
        return;
    const int at = text.Find('$');
    const std::vector<CString> numbers = splitKeepingEmpty(at < 0 ? text : text.Left(at), '|');
    const auto number = [&numbers](size_t i) { return i < numbers.size() ? stringToInt(numbers[i]) : 0; };
    m_recovery->setValue64(number(0));
    m_demandReset->setValue64(number(1));
    m_maxResets->setValue64(number(2));
    setSchedule(at < 0 ? CString() : text.Mid(at + 1), getScheduleEntryCount(fromView));
}

// Works in one direction only: a schedule in use never switches the internal reset on.
void MeterResetModel::switchOffEmptySchedule()
{
    for (const CString& field : scheduleFields())
        if (!field.IsEmpty())
            return;
    timeParts::setNumber(m_internalReset, 0);
}

void MeterResetModel::fitScheduleLength()
{
    const DD_Helper* helper = getDDHelper();
    if (!m_stamps || !helper || !(helper->isFamilyPQR() || helper->isClassicFamily()))
        return;
    const int n = getScheduleEntryCount(false);
    // These devices are only trimmed, from the end, to 12 or 6 entries; a shorter array stays as
    // it is.
    if (!(helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus() ||
          helper->versions().isVersionB31Plus())) {
        const StopSubject hold(m_stamps);
        const int storage = helper->isFamilyPQR() ? 12 : 6;
        while (m_stamps->getValueCount() > storage)
            m_stamps->deleteElement(m_stamps->getValueCount() - 1);
        return;
    }
    // Lengthens the array by passing the visible entries through the text form. With 12 stored and
    // n = 18, six empty fields are added and setSchedule turns them into free entries.
    if (n > m_stamps->getValueCount()) {
        std::vector<CString> fields = scheduleFields();
        fields.resize(static_cast<size_t>(n));
        CString text;
        for (size_t i = 0; i < fields.size(); ++i)
            text += (i ? "|" : "") + fields[i];
        setSchedule(text, n);
    }
}

void MeterResetModel::keepScheduleConsistent()
{
    const DD_Helper* helper = getDDHelper();
    if (!isBound() || !helper || m_keeping)
        return;
    // A nested call returns at the test above, so the writes below cannot start a second pass. Any
    // return added before the flag is cleared would block all later passes.
    m_keeping = true;
    const int n = getScheduleEntryCount(false);
    // The old patterns belong to the other calendar, so a change replaces the schedule with day 1
    // of each month at 10:00. The n - 1 bars make n fields: 17 bars for 18 entries. The text has
    // no third number, so the resets per month become 0 too.
    if (isAvailable() && helper->designation().isCalendarBaseG() != m_gregorian) {
        m_gregorian = helper->designation().isCalendarBaseG();
        setFromValueText("0|0$FFFFFF01FF0A0000008000FF" + CString('|', n - 1), false);
    }
    // Comes after the calendar step and so wins over it: this class gets one daily pattern at
    // midnight. It is stored at the view's length, which fitScheduleLength may extend again below.
    if (helper->configuration().isConfigClass7())
        setFromValueText("0|0$FFFFFFFFFF000000008000FF|||||", true);
    // The same versions for which printText shows the recovery line; the two conditions have to
    // stay alike, or a forced 0 would be printed.
    if (!(helper->versions().isVersionB23Plus() || helper->versions().isVersionP03Plus() ||
          helper->versions().isVersionP50Plus() || helper->versions().isVersionQ02Plus()))
        m_recovery->setValue64(0);
    if (!helper->versions().isVersionP50Plus())
        m_maxResets->setValue64(0);
    fitScheduleLength();
    m_keeping = false;
}

// Whether the schedule is empty is decided on what was entered, before the consistency pass may
// put a pattern of its own in.
void MeterResetModel::applyValueString(const CString& text)
{
    setFromValueText(text, true);
    switchOffEmptySchedule();
    keepScheduleConsistent();
}

void MeterResetModel::onPrepare(bool flag)
{
    const DD_Helper* helper = getDDHelper();
    // Brings the second spelling of a free entry to the plain one on these versions, so that only
    // one form of "free" is stored.
    if (flag && m_stamps && helper && helper->versions().isVersionH03To89())
        for (int i = 0; i < m_stamps->getValueCount(); ++i)
            if (auto* entry = dynamic_cast<MorivaVisibleString*>(m_stamps->getElement(i));
                entry && entry->getValue() == kFreeEntryWithDeviation)
                entry->setValue(kFreeEntry);
    switchOffEmptySchedule();
    keepScheduleConsistent();
}

bool MeterResetModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!isBound() || !helper)
        return true;
    bool valid = true;
    const bool gregorian = helper->designation().isCalendarBaseG();
    std::vector<CString> entries;
    // Gaps are left out, so entries[0] is the first entry in use and not necessarily the first one
    // stored.
    for (const CString& field : scheduleFields())
        if (!field.IsEmpty())
            entries.push_back(field);
    // Without daylight saving its begin and end can never come, so the first pattern must not be
    // tied to them.
    if (!helper->network().isDaylightSavingEnabled()) {
        if (!entries.empty()) {
            const UTCConvert first = dateOf(entries[0], gregorian);
            valid = !first.isDaylightSavingBegin() && !first.isDaylightSavingEnd();
        }
    } else if ((helper->designation().isVariantLetterF() || helper->versions().isVersionB22Plus()) && !gregorian) {
        // Goes over the stored length, not the view's, and refuses a yearly pattern on month 0C,
        // day 1F. Positions past the end read as empty and pass.
        const int n = getScheduleEntryCount(false);
        for (int i = 0; valid && i < n; ++i)
            valid = storedEntry(i).Left(10) != "FFFF0C1FFF";
    }
    if (helper->versions().isVersionP50Plus()) {
        const CString count = int32ToString(static_cast<std::int32_t>(m_maxResets->getValue64()));
        valid = valid && m_resetCounts->isInGroup(0, count, false);
    }
    // The first entry is exempt on this variant; each later one has to fall on day 2 or later of
    // the month.
    if (valid && helper->designation().isHardwareVariant(5))
        for (size_t i = 1; valid && i < entries.size(); ++i) {
            const BYTE day = dateOf(entries[i], gregorian).getDayOfMonth();
            valid = day > 1;
        }
    return valid;
}

// Writes the monthly pattern followed by free entries as the enabled default and an all-free list
// as its counterpart. When enabled, a second write pairs the same default with the free entries
// spelled with a deviation.
void MeterResetModel::writeDefaultValues(bool enabled)
{
    const DD_Helper* helper = getDDHelper();
    if (!m_stamps || !helper)
        return;
    if (!(helper->isFamilyPQR() || helper->versions().isVersionB31Plus())) {
        const CString on = entryList({kMonthlyFirst}, 6);
        writeDefaultValue("ResetTimeStamps", "STRING[]", on, entryList({}, 6), enabled, CString());
        if (enabled)
            writeDefaultValue("ResetTimeStamps", "STRING[]", on, repeated(kFreeEntryWithDeviation, 6, ","), true,
                              CString());
        return;
    }
    // Has to agree with getScheduleEntryCount(false), or the default list would differ in length
    // from the stored schedule.
    const int n = helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus() ? 18 : 12;
    std::vector<CString> first = {kMonthlyFirst};
    if (helper->designation().isHardwareVariant(5))
        first.emplace_back(kVariant5Second);
    const CString on = entryList(first, n);
    writeDefaultValue("ResetTimeStamps", "STRING[]", on, entryList({}, n), enabled, CString());
    if (enabled)
        writeDefaultValue("ResetTimeStamps", "STRING[]", on, repeated(kFreeEntryWithDeviation, n, ","), true,
                          CString());
}

CString MeterResetModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    const bool gregorian = helper->designation().isCalendarBaseG();
    CString text = getResourceText(helper->configuration().hasEnergyProfile() ? 14589 : 14587) + "\t\t";
    std::vector<UTCConvert> entries;
    for (const CString& field : scheduleFields())
        if (!field.IsEmpty())
            entries.push_back(dateOf(field, gregorian));
    if (!entries.empty()) {
        const UTCConvert& first = entries[0];
        int kind;
        // The order of the tests matters: the hardware variant and daylight saving go before
        // weekday, and weekday before day of month. The monthly pattern alone gives 0, but with a
        // second entry in use it gives 1, so that the days get listed.
        if (helper->designation().isHardwareVariant(5))
            kind = 6;
        else if (first.isDaylightSavingBegin() || first.isDaylightSavingEnd())
            kind = 4;
        else if (first.isDayOfWeekSpecified())
            kind = 2;
        else if (first.getDayOfMonth() == 1 && !first.isMonthSpecified() && entries.size() == 1)
            kind = 0;
        else if (first.isMonthSpecified())
            kind = first.isDayOfMonthSpecified() ? 3 : 0;
        else
            kind = first.isDayOfMonthSpecified() ? 1 : 5;
        if (helper->isFamilyI() && (kind == 0 || kind == 5))
            kind = 1;
        // Indexed by kind, so a new kind needs its text at the same position. Hour and minute come
        // from the first entry only.
        static constexpr unsigned kKindTexts[] = {14582, 14583, 14584, 14585, 14586, 14670, 15164};
        CString kindText;
        textFormat::format(kindText, getResourceText(kKindTexts[kind]),
                           {static_cast<int>(first.getHour()), static_cast<int>(first.getMinute())});
        text += kindText;
        const auto yearly = [gregorian](const UTCConvert& entry) {
            CString line;
            line.Format("\n\t\t%i. ", entry.getDayOfMonth());
            return line + dateNames::month(entry.getMonth(), gregorian);
        };
        if (kind == 1) {
            for (const UTCConvert& entry : entries) {
                CString line;
                line.Format("\n\t\t%i.", entry.getDayOfMonth());
                text += line;
            }
        } else if (kind == 2) {
            text += "\n\t\t" + dateNames::weekday(first.getDayOfWeek(), gregorian);
        } else if (kind == 3) {
            for (const UTCConvert& entry : entries)
                text += yearly(entry);
        } else if (kind == 6) {
            // Starts at the second entry, as the first has already given the time of day in the
            // heading.
            for (size_t i = 1; i < entries.size(); ++i)
                text += yearly(entries[i]);
            text += "\n\t" + getResourceText(15165) + "\t" +
                    getResourceText(timeParts::number(m_demandReset) == 0 ? 14757 : 14758);
        }
    }
    if (helper->versions().isVersionB23Plus() || helper->versions().isVersionP03Plus() ||
        helper->versions().isVersionP50Plus() || helper->versions().isVersionQ02Plus())
        text += "\n\t" + getResourceText(15017) + "\t" +
                getResourceText(timeParts::number(m_recovery) == 0 ? 15018 : 14758);
    if (helper->versions().isVersionP50Plus()) {
        const CString count = int32ToString(static_cast<std::int32_t>(timeParts::number(m_maxResets)));
        text += "\n\t" + getResourceText(15209) + "\t" + count;
    }
    return text;
}
