#include "viewmodelcat/resourcemodelbased/communication/CommunicationTimeModel.h"

#include <exception>
#include <vector>

#include "base/UTCConvert.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

constexpr unsigned kCommunicationTimeTextId = 15026;
constexpr unsigned kStartTextId = 15027;
constexpr unsigned kEndTextId = 15028;
constexpr unsigned kDurationTextId = 15029;
constexpr unsigned kRecurrenceTextId = 15030;
constexpr unsigned kDailyTextId = 15031;
constexpr unsigned kWeeklyTextId = 15032;
constexpr unsigned kMonthlyTextId = 15034;
constexpr unsigned kOfEveryMonthTextId = 15035;
constexpr unsigned kLastTextId = 15037;
constexpr unsigned kSecondLastTextId = 15038;
constexpr unsigned kFirstTextId = 15039;

bool isWindow(const CString& text)
{
    const std::vector<CString> fields = splitSkippingEmpty(text, '|');
    return fields.size() == 2 && fields[0].GetLength() == 24 && fields[1].GetLength() == 24;
}

CString clockText(const UTCConvert& time)
{
    CString text;
    text.Format("%02i:%02i", time.getHour(), time.getMinute());
    return text;
}

// Names come from the system and may fail for a broken day field.
CString weekdayName(const UTCConvert& time)
{
    try {
        return time.dayOfWeekName();
    } catch (const std::exception&) {
        return CString();
    }
}

} // namespace

CommunicationTimeModel::CommunicationTimeModel(const ModelInfo& references, const CString& specification)
    : ResourceViewModel(references, specification, false, kViewTypeCode)
{
    if (specification.Find("TYPE=") >= 0) {
        const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
        for (const CString& field : fields) {
            const int equals = field.Find('=');
            if (equals > 0)
                m_fields.emplace(field.Left(equals).str(), field.Mid(equals + 1));
        }
        for (const CString& field : fields) {
            const int equals = field.Find('=');
            const CString key = equals >= 0 ? field.Left(equals) : field;
            if (key != "TYPE") {
                setTitle(key);
                continue;
            }
            m_type = m_fields["TYPE"];
            m_type.MakeUpper();
            m_tcp = m_type == "TCP";
        }
    }
    getPrintShape().set(7, getPrintShape().getColumnWidths(), getPrintShape().getFlag(), getPrintShape().getText());
    getPrintShape().labelColumnCount = 2;
}

DD_Helper* CommunicationTimeModel::getDDHelper() const
{
    ModelInfo* info = getModelInfo();
    auto* description = info ? dynamic_cast<DeviceDescription*>(info->getDeviceDescription()) : nullptr;
    return description ? description->getHelper() : nullptr;
}

CString CommunicationTimeModel::getValueString() const
{
    const CString text = ResourceViewModel::getValueString();
    return isWindow(text) ? text : CString(kDefaultPattern);
}

void CommunicationTimeModel::prepare(bool flag)
{
    ResourceViewModel::prepare(flag);
    const CString stored = ResourceViewModel::getValueString();
    CString wanted = isWindow(stored) ? stored : CString(kDefaultPattern);
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->versions().isCuVersionD81To89() && wanted == kDefaultPattern)
        wanted = kInactivePattern;
    if (m_tcp && helper && !helper->families().cuConfigurationHasT())
        wanted = kInactivePattern;
    if (wanted != stored)
        setValueString(wanted);
}

bool CommunicationTimeModel::readTimes(UTCConvert& start, UTCConvert& end) const
{
    const std::vector<CString> fields = splitSkippingEmpty(getValueString(), '|');
    return fields.size() == 2 && start.fromHexString(fields[0]) && end.fromHexString(fields[1]);
}

CString CommunicationTimeModel::durationText(const UTCConvert& start, const UTCConvert& end)
{
    for (const UTCConvert* time : {&start, &end})
        if (time->getHour() > 23 || time->getMinute() > 59)
            return CString();
    int minutes = (end.getHour() * 60 + end.getMinute()) - (start.getHour() * 60 + start.getMinute());
    if (minutes < 0)
        minutes += 24 * 60;
    CString text;
    text.Format("%02d h %02d m", minutes / 60, minutes % 60);
    return text;
}

CString CommunicationTimeModel::dayText(const UTCConvert& start) const
{
    switch (start.getDayOfMonth()) {
    case UTCConvert::kSecondLastDayOfMonth: return getResourceText(kSecondLastTextId);
    case UTCConvert::kLastDayOfMonth: return getResourceText(kLastTextId);
    case 1: return getResourceText(kFirstTextId);
    default: {
        CString day;
        day.Format("%d", start.getDayOfMonth());
        return day;
    }
    }
}

CString CommunicationTimeModel::printText() const
{
    UTCConvert start;
    UTCConvert end;
    readTimes(start, end);
    CString text = title() + "\n\t" + getResourceText(kCommunicationTimeTextId) + "\n";
    text += "\t\t" + getResourceText(kStartTextId) + "\t" + clockText(start) + "\n";
    text += "\t\t" + getResourceText(kEndTextId) + "\t" + clockText(end) + "\n";
    text += "\t\t" + getResourceText(kDurationTextId) + "\t" + durationText(start, end) + "\n";
    text += "\t" + getResourceText(kRecurrenceTextId);
    if (start.isDayOfWeekSpecified())
        text += "\n\t\t" + getResourceText(kWeeklyTextId) + " " + weekdayName(start);
    else if (start.isDayOfMonthSpecified())
        text += "\n\t\t" + getResourceText(kMonthlyTextId) + "\t" + dayText(start) + " " +
                getResourceText(kOfEveryMonthTextId);
    else
        text += "\t\t" + getResourceText(kDailyTextId);
    return text;
}

CString CommunicationTimeModel::getOneLineText() const
{
    UTCConvert start;
    UTCConvert end;
    readTimes(start, end);
    CString text = getResourceText(kStartTextId) + ": " + clockText(start) + " - " + getResourceText(kEndTextId) +
                   ": " + clockText(end) + " - ";
    if (start.isDayOfWeekSpecified()) {
        text += getResourceText(kWeeklyTextId);
        text.Replace('\t', ' ');
        return text + " " + weekdayName(start);
    }
    if (start.isDayOfMonthSpecified()) {
        text += getResourceText(kMonthlyTextId);
        text.Replace('\t', ' ');
        return text + " " + dayText(start);
    }
    return text + getResourceText(kDailyTextId);
}
