#include "viewmodelcat/resourcemodelbased/timecontrol/DaylightSavingModel.h"

#include <algorithm>
#include <iterator>

#include "base/Conversion.h"
#include "base/UTCConvert.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DateNames.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

constexpr const char* kGregorianBegin = "FFFF0319070200FFFF8000FF";
constexpr const char* kGregorianEnd = "FFFF0A19070300FFFF8000FF";
constexpr const char* kJalaliBegin = "FFFF0101FF0000FFFF8000FF";
constexpr const char* kJalaliEnd = "FFFF061FFF0000FFFF8000FF";
// The rule that one-off periods leave in place.
constexpr const char* kOneOffEnd = "FFFF0A19070200FFFF8000FF";

constexpr const char* kPeriodNames[] = {"DaylightSavingBegin1", "DaylightSavingEnd1",   "DaylightSavingBegin2",
                                        "DaylightSavingEnd2",   "DaylightSavingBegin3", "DaylightSavingEnd3"};

int daysInMonth2000(int month)
{
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1];
}

CString clockOf(const UTCConvert& time)
{
    CString text;
    text.Format("%02i:%02i", time.getHour(), time.getMinute());
    return text;
}

} // namespace

DaylightSavingModel::DaylightSavingModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    m_object = info ? info->getObject(0) : nullptr;
    const DD_Helper* helper = getDDHelper();
    if (m_object) {
        DeviceDescriptionBase* description = info->getDeviceDescription();
        const CString name = m_object->getName();
        const auto text = [&](const char* attribute) {
            return timeParts::resolveText(description, name + "." + attribute + ".0");
        };
        const auto number = [&](const char* attribute) {
            return timeParts::resolveNumber(description, name + "." + attribute + ".0");
        };
        m_begin = text("DaylightSavingBegin");
        m_end = text("DaylightSavingEnd");
        m_shift = number("TimeShifting");
        m_enable = number("DaylightSavingEnable");
        m_deviation = number("Deviation");
        if (helper && helper->designation().isVariantLetterF()) {
            for (size_t i = 0; i < std::size(kPeriodNames); ++i)
                m_periods[i] = text(kPeriodNames[i]);
            m_mode = number("DayLightSavingMode");
        }
    }
    addWatchedSubject(m_enable, false);
    if (helper && helper->designation().isVariantLetterF())
        watchElement("CFG01.MeterConfiguration.0", false);
    if (helper && helper->designation().isVariantLetterT() && m_shift && m_enable) {
        m_shift->setValue64(0);
        m_enable->setValue64(0);
        timeParts::setText(m_end, kNotSpecified);
    }
}

DaylightSavingModel::~DaylightSavingModel() = default;

CString DaylightSavingModel::defaultRule(bool gregorian)
{
    return gregorian ? CString(kGregorianBegin) + "|" + kGregorianEnd + "|60"
                     : CString(kJalaliBegin) + "|" + kJalaliEnd + "|60";
}

CString DaylightSavingModel::shiftText(int minutes)
{
    switch (minutes) {
    case 60: return "+1 h";
    case 120: return "+2 h";
    case -60: return "-1 h";
    case -120: return "-2 h";
    default: return CString();
    }
}

bool DaylightSavingModel::isOneOff() const
{
    return m_mode && m_mode->getValue64() != 0;
}

CString DaylightSavingModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    if (!isBound())
        return defaultRule(!helper || helper->designation().isCalendarBaseG());
    const CString shift = int32ToString(static_cast<std::int32_t>(m_shift->getValue64()));
    if (isOneOff()) {
        return valueText::join({timeParts::text(m_periods[0]), timeParts::text(m_periods[1]), shift,
                                timeParts::text(m_periods[2]), timeParts::text(m_periods[3]),
                                timeParts::text(m_periods[4]), timeParts::text(m_periods[5])});
    }
    std::vector<CString> fields = {m_begin->getValue(), m_end->getValue(), shift};
    if (helper && helper->isFamilyPQR())
        fields.resize(7);
    return valueText::join(fields);
}

void DaylightSavingModel::clearPeriods()
{
    for (MorivaVisibleString* period : m_periods)
        timeParts::setText(period, kNotSpecified);
}

void DaylightSavingModel::applyValueString(const CString& text)
{
    if (!isBound())
        return;
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < 3)
        return;
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    if (field(0).Left(4) != "FFFF") {
        m_shift->setValue64(stringToInt(field(2)));
        const DD_Helper* helper = getDDHelper();
        if (helper && helper->designation().isVariantLetterF()) {
            static constexpr size_t kFieldOfPeriod[] = {0, 1, 3, 4, 5, 6};
            for (size_t i = 0; i < std::size(m_periods); ++i)
                timeParts::setText(m_periods[i], field(kFieldOfPeriod[i]));
            timeParts::setNumber(m_mode, 1);
            m_begin->setValue(kGregorianBegin);
            m_end->setValue(kOneOffEnd);
        }
    } else {
        m_begin->setValue(field(0));
        m_end->setValue(field(1));
        m_shift->setValue64(stringToInt(field(2)));
        if (m_mode) {
            m_mode->setValue64(0);
            clearPeriods();
        }
    }
    repairRules();
}

void DaylightSavingModel::onPrepare(bool /*flag*/)
{
    repairRules();
}

void DaylightSavingModel::repairRules()
{
    const DD_Helper* helper = getDDHelper();
    if (!isBound() || !helper || !helper->designation().isVariantLetterF())
        return;
    if (!helper->designation().isCalendarBaseG()) {
        clearPeriods();
        timeParts::setNumber(m_mode, 0);
        return;
    }
    bool replaced = false;
    if (m_begin->getValue() == kJalaliBegin) {
        m_begin->setValue(kGregorianBegin);
        replaced = true;
    }
    if (m_end->getValue() == kJalaliEnd) {
        m_end->setValue(kGregorianEnd);
        replaced = true;
    }
    if (replaced || timeParts::text(m_periods[0]).IsEmpty())
        clearPeriods();
}

bool DaylightSavingModel::isAvailable() const
{
    return isBound() && evaluateAvailable() && m_enable && m_enable->getValue64() == 1;
}

bool DaylightSavingModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return !(helper && helper->designation().isVariantLetterT());
}

void DaylightSavingModel::writeDefaultValues(bool enabled)
{
    if (!isBound())
        return;
    const DD_Helper* helper = getDDHelper();
    const bool familyT = helper && helper->isFamilyT() && !helper->versions().isVersionTLastDigitAbove1();
    if (!enabled) {
        timeParts::setNumber(m_enable, 0);
        if (familyT)
            m_shift->setValue64(0);
        return;
    }
    timeParts::setNumber(m_enable, 1);
    if (m_mode) {
        m_mode->setValue64(0);
        clearPeriods();
    }
    if (helper && (helper->designation().isVariantLetterF() || helper->versions().isVersionB23Plus()) &&
        !helper->designation().isCalendarBaseG()) {
        m_begin->setValue("FFFF0102FF0000FFFF8000FF");
        m_end->setValue("FFFF0701FF0000FFFF8000FF");
        m_shift->setValue64(60);
    }
    if (familyT)
        m_shift->setValue64(60);
}

CString DaylightSavingModel::getFullTitle() const
{
    const DD_Helper* helper = getDDHelper();
    if (!m_object || !helper)
        return CString();
    return getTitleText() + helper->texts().getObjectDisplayListText(m_object);
}

CString DaylightSavingModel::ruleText(const CString& pattern, bool begin, bool gregorian, const CString& shift) const
{
    UTCConvert time(gregorian);
    const bool read = time.fromHexString(pattern);
    const int month = time.getMonth();
    const int day = time.getDayOfMonth();
    const bool dayOk =
        day == UTCConvert::kLastDayOfMonth || day == UTCConvert::kSecondLastDayOfMonth ||
        (day >= 1 && day <= 31 && (!gregorian || (month >= 1 && month <= 12 && day <= daysInMonth2000(month))));
    CString date = pattern;
    if (read && month >= 1 && month <= 12 && dayOk) {
        CString dayText;
        if (day == UTCConvert::kLastDayOfMonth)
            dayText = getResourceText(29731);
        else if (day == UTCConvert::kSecondLastDayOfMonth)
            dayText = getResourceText(29730);
        else
            dayText.Format("%i.", day);
        date = dayText + " " + dateNames::month(month, gregorian);
    }
    const CString clock = clockOf(time);
    CString text = "\n\t" + getResourceText(begin ? 14797 : 14802) + "\n\t\t" + getResourceText(14798) + "\t" + date;
    if (gregorian)
        text += "\n\t\t" + getResourceText(14799) + "\t" + dateNames::weekday(time.getDayOfWeek(), gregorian);
    text += "\n\t\t" + getResourceText(14800) + "\t" + clock;
    if (begin)
        text += "\n\t\t" + getResourceText(14801) + "\t" + shift;
    return text;
}

CString DaylightSavingModel::oneOffText(const std::vector<CString>& fields) const
{
    // The layout follows the text it goes with.
    PrintShape& shape = const_cast<DaylightSavingModel*>(this)->getPrintShape();
    shape.set(7, "0.5|0.25|0.25", true, CString());
    shape.labelColumnCount = 1;
    const auto dateOf = [](const CString& pattern) {
        UTCConvert time(true);
        return time.fromHexString(pattern) ? time.toDateText() : pattern;
    };
    CString text = "\t\t" + getResourceText(14882) + "\t" + getResourceText(14883) + "\n";
    for (const auto& [from, to] : {std::pair {0, 1}, std::pair {3, 4}, std::pair {5, 6}})
        text +=
            "\t\t" + dateOf(fields[static_cast<size_t>(from)]) + "\t" + dateOf(fields[static_cast<size_t>(to)]) + "\n";
    const auto clock = [](const CString& pattern) {
        UTCConvert time(true);
        time.fromHexString(pattern);
        return clockOf(time);
    };
    text += "\n\t\t" + getResourceText(14800) + "\t" + getResourceText(14800);
    text += "\n\t\t" + clock(fields[0]) + "\t" + clock(fields[1]);
    text += "\n\t\t" + getResourceText(14801) + "\t" + shiftText(stringToInt(fields[2]));
    return text;
}

CString DaylightSavingModel::recurringText(const std::vector<CString>& fields) const
{
    const_cast<DaylightSavingModel*>(this)->getPrintShape().labelColumnCount = 2;
    const DD_Helper* helper = getDDHelper();
    const bool gregorian = !helper || helper->designation().isCalendarBaseG();
    const int shift = stringToInt(fields[2]);
    CString text = ruleText(fields[0], true, gregorian, shiftText(shift));
    text += ruleText(fields[1], false, gregorian, CString());
    UTCConvert begin(gregorian);
    UTCConvert end(gregorian);
    const bool european = begin.fromHexString(fields[0]) && end.fromHexString(fields[1]) && begin.getMonth() == 3 &&
                          begin.getDayOfMonth() == 25 && begin.getDayOfWeek() == 7 && clockOf(begin) == "02:00" &&
                          shift == 60 && end.getMonth() == 10 && end.getDayOfMonth() == 25 && end.getDayOfWeek() == 7 &&
                          clockOf(end) == "03:00";
    if (european)
        text += "\n\t" + getResourceText(14803);
    return text;
}

CString DaylightSavingModel::printText() const
{
    std::vector<CString> fields = valueText::split(getValueString());
    const bool oneOff = fields.size() == 7 && !fields[3].IsEmpty() && !fields[4].IsEmpty();
    fields.resize(std::max<size_t>(fields.size(), 7));
    return getResourceText(14796) + (oneOff ? oneOffText(fields) : recurringText(fields));
}
