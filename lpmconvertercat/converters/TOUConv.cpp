#include "lpmconvertercat/converters/TOUConv.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

#include "base/UTCConvert.h"
#include "base/XMLHelper.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "platform/Time.h"

namespace {

constexpr const char* kTouSource = "lpmconvertercat\\touconv";
constexpr DWORD kWriteMarks = MorivaPartFlags::P_ASWDEFINED | MorivaPartFlags::P_MODIFIED;
const ByteArray kTouScript{0x00, 0x00, 0x0A, 0x00, 0x64, 0xFF};

void touError(int line, const char* text)
{
    strategyTrace::error(kTouSource, line, "%s", text);
}

bool isIdentity(const CString& name)
{
    return name == "LogicalName" || name == "AttrVaaAccList" || name == "IdString";
}

bool nameContains(const CString& text, const char* part)
{
    return text.Find(part) >= 0;
}

void markTouAttribute(DescriptionComponent* node)
{
    node->setFlagsDeep(kWriteMarks, true);
}

// The C library's atoi without its overflow: clamped to int.
int toInt(const CString& text)
{
    const long value = std::strtol(text.GetString(), nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

CString decimal(std::int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

CString dayMonth(unsigned day, unsigned month)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u", day, month);
    return text;
}

MorivaPart* touValueOf(const TByValueList<ElementAccessStrategy>& side, int position)
{
    MorivaAttribute* attribute = side.getAt(position)->getAttributeAt(0);
    return attribute != nullptr ? attribute->getValuePart() : nullptr;
}

MorivaAttribute* touAttributeOf(const TByValueList<ElementAccessStrategy>& side, int position)
{
    return side.getAt(position)->getAttributeAt(0);
}

// A copy of every attribute value of an object, to compare with afterwards.
std::vector<std::unique_ptr<MorivaAttribute>> backupOf(const MorivaObject& object)
{
    std::vector<std::unique_ptr<MorivaAttribute>> backup;
    for (int i = 0; i < object.getAttributeCount(); ++i) {
        MorivaAttribute* attribute = object.getAttribute(i);
        if (attribute == nullptr) {
            backup.push_back(nullptr);
            continue;
        }
        auto copy = std::make_unique<MorivaAttribute>(attribute->getTypeDescr(), attribute->getIndex());
        copy->assignFrom(attribute);
        backup.push_back(std::move(copy));
    }
    return backup;
}

bool touDiffers(MorivaAttribute* attribute, const std::unique_ptr<MorivaAttribute>& backup)
{
    return attribute != nullptr && backup != nullptr && attribute->isNotEqual(backup.get());
}

XmlNode appendTouElement(XmlDocument& document, const XmlNode& parent, const char* name)
{
    XmlNode element = XMLHelper::createNode(document, XmlNode::kElement, name);
    return element && parent.appendChild(element) ? element : XmlNode();
}

template <class Part>
Part* partOf(MorivaStructure& element, const char* name, const char* error, bool& ok)
{
    auto* part = dynamic_cast<Part*>(element.findByPath(name));
    if (part == nullptr) {
        touError(__LINE__, error);
        ok = false;
    }
    return part;
}

// A new element ends its reading with every flag but TEMPORARY_VISIBLE cleared.
bool finishElement(MorivaStructure& element)
{
    element.clearFlagsDeep(MorivaPartFlags::ALL_FLAGS, true);
    return true;
}

} // namespace

bool TOUConv::isGregorian() const
{
    return m_helper == nullptr || m_helper->designation().isCalendarBaseG();
}

int TOUConv::tariffCount() const
{
    return m_helper != nullptr ? m_helper->calendar().getMaxDayProfiles() : INT_MAX;
}

int TOUConv::dayActionCount() const
{
    return m_helper != nullptr ? m_helper->calendar().getSwitchingTimeCount() : INT_MAX;
}

bool TOUConv::bindParts()
{
    if (m_left.getCount() != kLeftCount || m_right.getCount() != kRightCount) {
        touError(__LINE__, "TOUConv: two left and thirteen right access strategies needed");
        return false;
    }
    m_calendar = m_right.getAt(10)->getObjectAt(0);
    if (m_calendar == nullptr) {
        touError(__LINE__, "TOUConv: no access to the activity calendar object");
        return false;
    }
    m_specialDayTable = m_right.getAt(12)->getObjectAt(0);
    if (m_specialDayTable == nullptr) {
        touError(__LINE__, "TOUConv: no access to the special day table object");
        return false;
    }
    m_specialDays = dynamic_cast<MorivaArray*>(touValueOf(m_right, 11));
    if (m_specialDays == nullptr) {
        touError(__LINE__, "TOUConv: no access to SpecialDaysTable.Entries");
        return false;
    }
    struct Binding {
        int position;
        const char* error;
    };
    const Binding bindings[] = {
        {0, "TOUConv: no access to Calendar_name_active"},         {4, "TOUConv: no access to Calendar_name_passive"},
        {2, "TOUConv: no access to Week_profile_table_active"},    {6, "TOUConv: no access to Week_profile_table_passive"},
        {1, "TOUConv: no access to Season_profile_active"},        {5, "TOUConv: no access to Season_profile_passive"},
        {3, "TOUConv: no access to Day_profile_table_active"},     {7, "TOUConv: no access to Day_profile_table_passive"},
        {8, "TOUConv: no access to activate_passive_calendar_time"},
    };
    for (const Binding& b : bindings) {
        MorivaPart* part = touValueOf(m_right, b.position);
        const bool octets = b.position == 0 || b.position == 4 || b.position == 8;
        const bool found = octets ? dynamic_cast<MorivaOctetString*>(part) != nullptr : dynamic_cast<MorivaArray*>(part) != nullptr;
        if (!found) {
            touError(__LINE__, b.error);
            return false;
        }
    }
    m_nameActive = dynamic_cast<MorivaOctetString*>(touValueOf(m_right, 0));
    m_seasonActive = dynamic_cast<MorivaArray*>(touValueOf(m_right, 1));
    m_weekActive = dynamic_cast<MorivaArray*>(touValueOf(m_right, 2));
    m_dayActive = dynamic_cast<MorivaArray*>(touValueOf(m_right, 3));
    m_namePassive = dynamic_cast<MorivaOctetString*>(touValueOf(m_right, 4));
    m_seasonPassive = dynamic_cast<MorivaArray*>(touValueOf(m_right, 5));
    m_weekPassive = dynamic_cast<MorivaArray*>(touValueOf(m_right, 6));
    m_dayPassive = dynamic_cast<MorivaArray*>(touValueOf(m_right, 7));
    m_activationTime = dynamic_cast<MorivaOctetString*>(touValueOf(m_right, 8));

    auto* script = dynamic_cast<MorivaStructure*>(touValueOf(m_right, 9));
    m_emergencySelector = script != nullptr ? dynamic_cast<MorivaNumValue*>(script->findByPath("ScriptSelector")) : nullptr;
    m_emergencyScriptName =
        script != nullptr ? dynamic_cast<MorivaOctetString*>(script->findByPath("ScriptLogicalName")) : nullptr;
    if (m_emergencySelector == nullptr || m_emergencyScriptName == nullptr) {
        touError(__LINE__, "TOUConv: no access to the emergency script script selector");
        return false;
    }

    bool ok = false;
    const long double number = m_left.getAt(0)->getNumber(ok);
    if (!ok) {
        touError(__LINE__, "TOUConv: no access to the season profile length static / dynamic parameter");
        return false;
    }
    const auto option = static_cast<std::uint8_t>(static_cast<int>(number) & 0xFF);
    m_fillDayTables = (option & 0x01) != 0;
    m_checkEmergencyScript = (option & 0x02) == 0;
    m_checkSpecialDays = (option & 0x04) == 0;
    m_checkPassive = (option & 0x08) == 0;
    m_checkActive = (option & 0x10) != 0;

    m_helper = nullptr;
    if (auto* set = dynamic_cast<DDConverterBase*>(getInfo().getOwner()))
        if (DeviceDescription* logical = set->getLogicalDescription())
            m_helper = logical->getHelper();
    return true;
}

bool TOUConv::updatePhysicalPart()
{
    if (!bindParts())
        return false;
    bool ok = false;
    const CString text = m_left.getAt(1)->getString(ok);
    if (!ok) {
        touError(__LINE__, "TOUConv: no access to the logical TOU data");
        return false;
    }
    XmlDocument document;
    if (XMLHelper::loadFromText(document, text) != XMLHelper::XML_OK) {
        touError(__LINE__, "TOUConv: failed to load XML DOM tree");
        strategyTrace::info(kTouSource, __LINE__, "TOUConv: %s", document.getLastError().GetString());
        return false;
    }
    const auto calendarBackup = backupOf(*m_calendar);
    const auto specialBackup = backupOf(*m_specialDayTable);

    for (MorivaPart* part : std::initializer_list<MorivaPart*>{m_specialDays, m_nameActive, m_namePassive, m_seasonActive,
                                                               m_seasonPassive, m_weekActive, m_weekPassive, m_dayActive,
                                                               m_dayPassive, m_activationTime})
        part->resetValue();

    bool result = walkNode(document.getDocumentNode(), nullptr);

    trimDayTable(*m_dayActive);
    trimDayTable(*m_dayPassive);
    if (m_fillDayTables) {
        completeDayTable(*m_dayActive);
        completeDayTable(*m_dayPassive);
    }

    for (int i = 1; i < m_calendar->getAttributeCount(); ++i)
        if (MorivaAttribute* a = m_calendar->getAttribute(i); a != nullptr && !isIdentity(a->getName()))
            a->clearFlagsDeep(kWriteMarks, true);
    for (int i = 0; i < m_specialDayTable->getAttributeCount(); ++i)
        if (MorivaAttribute* a = m_specialDayTable->getAttribute(i); a != nullptr && !isIdentity(a->getName()))
            a->clearFlagsDeep(kWriteMarks, true);

    auto traceMarked = [](const CString& name) {
        strategyTrace::info(kTouSource, __LINE__, "TOUConv: MODIFIED flag of attribute \"%s\" set", name.GetString());
    };
    const int calendarCount = m_calendar->getAttributeCount();
    bool activeChanged = false;
    if (m_checkActive) {
        for (int i = 1; i <= 4 && i < calendarCount; ++i)
            activeChanged = activeChanged || touDiffers(m_calendar->getAttribute(i), calendarBackup[i]);
        if (activeChanged) {
            for (int i = 1; i <= 9 && i < calendarCount; ++i) {
                MorivaAttribute* a = m_calendar->getAttribute(i);
                if (a == nullptr)
                    continue;
                if (nameContains(a->getName(), "active"))
                    a->setPhase(3);
                markTouAttribute(a);
                traceMarked(a->getName());
            }
        }
    }
    for (int i = 5; i < calendarCount; ++i) {
        MorivaAttribute* a = m_calendar->getAttribute(i);
        if (a == nullptr)
            continue;
        const CString name = a->getName();
        if (name == "EmergencyScript") {
            if (m_checkEmergencyScript && touDiffers(a, calendarBackup[i])) {
                markTouAttribute(a);
                traceMarked(m_calendar->getAttributeName(i));
            }
        } else if (isIdentity(name)) {
        } else if (m_checkPassive) {
            if (touDiffers(a, calendarBackup[i])) {
                markTouAttribute(a);
                traceMarked(m_calendar->getAttributeName(i));
                if (nameContains(name, "passive"))
                    markTouAttribute(touAttributeOf(m_right, 8));
            }
        } else if (activeChanged && nameContains(name, "passive") && calendarBackup[i] != nullptr) {
            a->assignFrom(calendarBackup[i].get());
            markTouAttribute(a);
        }
    }
    if (m_checkSpecialDays) {
        for (int i = 0; i < m_specialDayTable->getAttributeCount(); ++i) {
            MorivaAttribute* a = m_specialDayTable->getAttribute(i);
            if (a != nullptr && !isIdentity(a->getName()) && touDiffers(a, specialBackup[i])) {
                markTouAttribute(a);
                traceMarked(m_specialDayTable->getAttributeName(i));
            }
        }
    }
    if (result)
        strategyTrace::info(kTouSource, __LINE__, "TOUConv: completed successfully");
    else
        touError(__LINE__, "TOUConv: errors in conversion");
    return result;
}

bool TOUConv::updateLogicalPart()
{
    if (!bindParts())
        return false;
    bool ok = false;
    m_left.getAt(1)->getString(ok);
    if (!ok) {
        touError(__LINE__, "TOUConv: no access to the logical TOU data");
        return false;
    }
    XmlDocument document;
    if (!buildDocument(document))
        return false;
    CString text;
    if (XMLHelper::saveToText(document, text) != XMLHelper::XML_OK)
        return false;
    return m_left.getAt(1)->setString(text);
}

void TOUConv::trimDayTable(MorivaArray& table)
{
    const int days = tariffCount();
    const int actions = dayActionCount();
    while (table.getElementCount() > days)
        table.deleteElement(table.getElementCount() - 1);
    for (int d = 0; d < table.getElementCount(); ++d) {
        auto* day = dynamic_cast<MorivaStructure*>(table.getElement(d));
        auto* schedule = day != nullptr ? dynamic_cast<MorivaArray*>(day->findByPath("day_profile")) : nullptr;
        while (schedule != nullptr && schedule->getElementCount() > actions)
            schedule->deleteElement(schedule->getElementCount() - 1);
    }
}

void TOUConv::completeDayTable(MorivaArray& table)
{
    if (m_helper == nullptr)
        return;
    for (int b = 0; b < tariffCount(); ++b) {
        auto* day = dynamic_cast<MorivaStructure*>(table.getElement(b));
        if (day == nullptr)
            continue;
        if (auto* id = dynamic_cast<MorivaNumValue*>(day->getElement(0)))
            id->setValue64(b + 1);
        auto* schedule = dynamic_cast<MorivaArray*>(day->getElement(1));
        for (int i = 0; schedule != nullptr && i < dayActionCount(); ++i) {
            auto* action = dynamic_cast<MorivaStructure*>(schedule->getElement(i));
            auto* script = action != nullptr ? dynamic_cast<MorivaOctetString*>(action->getElement(1)) : nullptr;
            if (script != nullptr)
                script->setValue(kTouScript);
        }
    }
}

// ---- reading the document

bool TOUConv::walkNode(const XmlNode& node, MorivaArray* container)
{
    bool ok = true;
    MorivaArray* childContainer = processNode(node, container, ok);
    for (XmlNode child = node.getFirstChild(); child; child = child.getNextSibling())
        ok = walkNode(child, childContainer) && ok;
    return ok;
}

MorivaArray* TOUConv::processNode(const XmlNode& node, MorivaArray* container, bool& ok)
{
    ok = true;
    const CString name = node.getNodeName();
    strategyTrace::info(kTouSource, __LINE__, "TOUConv: processing node <%s>", name.GetString());
    if (node.getNodeType() != XmlNode::kElement)
        return nullptr;

    const struct {
        const char* name;
        MorivaArray* table;
    } tables[] = {
        {"ACTIVE_SEASON_TABLE", m_seasonActive}, {"PASSIVE_SEASON_TABLE", m_seasonPassive},
        {"ACTIVE_WEEK_TABLE", m_weekActive},     {"PASSIVE_WEEK_TABLE", m_weekPassive},
        {"ACTIVE_DAY_TABLE", m_dayActive},       {"PASSIVE_DAY_TABLE", m_dayPassive},
        {"SPECIAL_DAY_TABLE", m_specialDays},
    };
    for (const auto& t : tables)
        if (name == t.name)
            return t.table;

    const bool entry = name == "SEASON" || name == "WEEK" || name == "TIME_SPAN" || name == "SPEC_DAY" || name == "DAY";
    if (entry) {
        if (container == nullptr) {
            strategyTrace::error(kTouSource, __LINE__, "TOUConv: element <%s> outside its table", name.GetString());
            ok = false;
            return nullptr;
        }
        auto* element = dynamic_cast<MorivaStructure*>(container->createElement(container->getMember()));
        if (element == nullptr) {
            strategyTrace::error(kTouSource, __LINE__, "TOUConv: no element for <%s>", name.GetString());
            ok = false;
            return nullptr;
        }
        container->appendElement(element);
        if (name == "SEASON")
            ok = readSeason(node, *element);
        else if (name == "WEEK")
            ok = readWeek(node, *element);
        else if (name == "TIME_SPAN")
            ok = readTimeSpan(node, *element);
        else if (name == "SPEC_DAY")
            ok = readSpecialDay(node, *element);
        if (name != "DAY")
            return container;
        auto* id = partOf<MorivaNumValue>(*element, "day_id", "TOUConv: no access to part \"day_id\"", ok);
        if (id != nullptr)
            id->setValue64(toInt(node.getAttributeAt(0).getNodeValue()));
        auto* schedule = partOf<MorivaArray>(*element, "day_profile", "TOUConv: no access to part \"day_profile\"", ok);
        return schedule;
    }
    if (name == "CALENDAR_NAME_ACTIVE" || name == "CALENDAR_NAME_PASSIVE") {
        ByteArray octets;
        appendTextToByteArray(node.getText(), octets);
        (name == "CALENDAR_NAME_ACTIVE" ? m_nameActive : m_namePassive)->setValue(octets);
    } else if (name == "ACTIVATION_TIME") {
        ByteArray octets;
        hexStringToByteArray(node.getText(), octets);
        m_activationTime->setValue(octets);
    } else if (name == "EMERGENCY_SCRIPT") {
        m_emergencySelector->setValue64(stringToUInt16(node.getText()));
        m_emergencyScriptName->setValue(kTouScript);
    }
    return nullptr;
}

bool TOUConv::readSeason(const XmlNode& node, MorivaStructure& season)
{
    bool ok = true;
    auto* start = partOf<MorivaOctetString>(season, "season_start", "TOUConv: no access to part \"season_start\"", ok);
    if (start == nullptr)
        return false;
    const CString range = node.getAttribute("START_DATE");
    UTCConvert date(isGregorian());
    date.setDayOfMonth(static_cast<BYTE>(toInt(range.Mid(0, 2))));
    date.setMonth(static_cast<BYTE>(toInt(range.Mid(3, 2))));
    ByteArray octets;
    date.toOctets(octets);
    start->setValue(octets);
    if (auto* week = dynamic_cast<MorivaOctetString*>(season.findByPath("week_name")))
        week->setValue(parseWeekName(node.getAttribute("WEEK_TABLE")));
    if (auto* name = dynamic_cast<MorivaOctetString*>(season.findByPath("season_profile_name")))
        name->setValue({0x41});
    return finishElement(season);
}

bool TOUConv::readWeek(const XmlNode& node, MorivaStructure& week)
{
    bool ok = true;
    auto* name = partOf<MorivaOctetString>(week, "week_profile_name", "TOUConv: no access to part \"week_profile_name\"", ok);
    if (name == nullptr)
        return false;
    name->setValue(parseWeekName(node.getAttributeAt(0).getNodeValue()));
    for (int d = 1; d <= 7; ++d) {
        XmlNode attribute = node.getAttributeAt(d);
        auto* id = dynamic_cast<MorivaNumValue*>(week.getElement(d));
        if (!attribute || id == nullptr)
            continue;
        int value = toInt(attribute.getNodeValue());
        if (value > tariffCount())
            value = 1;
        id->setValue64(value);
    }
    return finishElement(week);
}

bool TOUConv::readTimeSpan(const XmlNode& node, MorivaStructure& action)
{
    bool ok = true;
    auto* start = partOf<MorivaOctetString>(action, "start_time", "TOUConv: no access to part \"start_time\"", ok);
    if (start == nullptr)
        return false;
    const CString from = node.getAttribute("FROM");
    const int hour = toInt(from.Left(2));
    const int minute = toInt(from.GetLength() >= 2 ? from.Right(2) : from);
    start->setValue({static_cast<BYTE>(hour), static_cast<BYTE>(minute), 0, 0});
    auto* script =
        partOf<MorivaOctetString>(action, "script_logical_name", "TOUConv: no access to part \"script_logical_name\"", ok);
    if (script == nullptr)
        return false;
    script->setValue(kTouScript);
    auto* selector = partOf<MorivaNumValue>(action, "script_selector", "TOUConv: no access to part \"script_selector\"", ok);
    if (selector == nullptr)
        return false;
    selector->setValue64(toInt(node.getAttribute("SCRIPT")));
    return finishElement(action);
}

bool TOUConv::readSpecialDay(const XmlNode& node, MorivaStructure& entry)
{
    bool ok = true;
    auto* date = partOf<MorivaOctetString>(entry, "Date", "TOUConv: no access to part \"Date\"", ok);
    if (date == nullptr)
        return false;
    ByteArray octets;
    hexStringToByteArray(node.getAttribute("DATE").Left(10), octets);
    date->setValue(octets);
    auto* dayId = partOf<MorivaNumValue>(entry, "DayId", "TOUConv: no access to part \"DayId\"", ok);
    if (dayId == nullptr)
        return false;
    int value = toInt(node.getAttribute("DAY_TABLE"));
    if (value > tariffCount())
        value = 1;
    dayId->setValue64(value);
    return finishElement(entry);
}

// ---- writing the document

CString TOUConv::formatWeekName(const ByteArray& name)
{
    if (name.empty())
        return CString();
    if (name[0] > 11) {
        const CString text = byteArrayToText(name);
        return text.GetLength() <= 1 ? "0" + text : text;
    }
    return byteArrayToHexString(name);
}

ByteArray TOUConv::parseWeekName(const CString& text)
{
    ByteArray octets;
    hexStringToByteArray(text.GetLength() <= 1 ? "0" + text : text, octets);
    return octets;
}

void TOUConv::formatSeasonRange(const ByteArray& seasonStart, CString& ownRange, CString& previousRange)
{
    const bool gregorian = isGregorian();
    UTCConvert date(gregorian);
    date.fromHexString(byteArrayToHexString(seasonStart));
    const CString first = dayMonth(date.getDayOfMonth(), date.getMonth());
    ownRange = first + (gregorian ? " - 31.12" : " - 30.12");
    // The day before, in a leap year so that 29 February can end a season.
    date.setYear(gregorian ? 2000 : 1383);
    const COleDateTime dayBefore(static_cast<DATE>(date.toOleDateTime()) - 1.0);
    UTCConvert before(gregorian);
    before.setFromOleDateTime(dayBefore);
    previousRange = m_previousSeasonStart + " - " + dayMonth(before.getDayOfMonth(), before.getMonth());
    m_previousSeasonStart = first;
}

void TOUConv::writeSeasonTable(XmlDocument& document, const XmlNode& root, const char* name, MorivaArray& seasons)
{
    XmlNode table = appendTouElement(document, root, name);
    if (!table)
        return;
    XmlNode previous;
    for (int i = 0; i < seasons.getElementCount(); ++i) {
        auto* season = dynamic_cast<MorivaStructure*>(seasons.getElement(i));
        auto* start = season != nullptr ? dynamic_cast<MorivaOctetString*>(season->findByPath("season_start")) : nullptr;
        auto* week = season != nullptr ? dynamic_cast<MorivaOctetString*>(season->findByPath("week_name")) : nullptr;
        CString own, before;
        formatSeasonRange(start != nullptr ? start->getValue() : ByteArray(), own, before);
        if (i > 0 && previous)
            XMLHelper::setAttribute(previous, "START_DATE", before);
        XmlNode element = XMLHelper::createNode(document, XmlNode::kElement, "SEASON");
        XMLHelper::setAttribute(element, "START_DATE", own);
        XMLHelper::setAttribute(element, "WEEK_TABLE", week != nullptr ? formatWeekName(week->getValue()) : CString());
        if (!table.appendChild(element))
            return;
        previous = element;
    }
}

bool TOUConv::writeWeek(XmlDocument& document, const XmlNode& table, MorivaStructure& week)
{
    static constexpr const char* kDays[7][2] = {{"MO", "monday"},   {"TU", "tuesday"},  {"WD", "wednesday"},
                                                {"TH", "thursday"}, {"FR", "friday"},   {"SA", "saturday"},
                                                {"SU", "sunday"}};
    XmlNode element = XMLHelper::createNode(document, XmlNode::kElement, "WEEK");
    auto* name = dynamic_cast<MorivaOctetString*>(week.findByPath("week_profile_name"));
    XMLHelper::setAttribute(element, "NAME", name != nullptr ? formatWeekName(name->getValue()) : CString());
    for (const auto& day : kDays) {
        auto* id = dynamic_cast<MorivaNumValue*>(week.findByPath(day[1]));
        XMLHelper::setAttribute(element, day[0], id != nullptr ? decimal(id->getValue64()) : CString("0"));
    }
    return table.appendChild(element);
}

void TOUConv::writeWeekTable(XmlDocument& document, const XmlNode& root, const char* name, MorivaArray& weeks)
{
    XmlNode table = appendTouElement(document, root, name);
    if (!table)
        return;
    for (int i = 0; i < weeks.getElementCount(); ++i)
        if (auto* week = dynamic_cast<MorivaStructure*>(weeks.getElement(i)); week != nullptr && !writeWeek(document, table, *week))
            return;
}

void TOUConv::writeDayTable(XmlDocument& document, const XmlNode& root, const char* name, MorivaArray& days)
{
    XmlNode table = appendTouElement(document, root, name);
    if (!table)
        return;
    for (int i = 0; i < days.getElementCount(); ++i) {
        auto* day = dynamic_cast<MorivaStructure*>(days.getElement(i));
        auto* schedule = day != nullptr ? dynamic_cast<MorivaArray*>(day->findByPath("day_profile")) : nullptr;
        // A day profile without a first switching time ends the table; an
        // empty schedule is not filled in for that.
        auto* first = schedule != nullptr && schedule->getElementCount() > 0
                          ? dynamic_cast<MorivaStructure*>(schedule->getElement(0))
                          : nullptr;
        auto* firstStart = first != nullptr ? dynamic_cast<MorivaOctetString*>(first->findByPath("start_time")) : nullptr;
        if (firstStart == nullptr || firstStart->getValue().empty())
            return;
        XmlNode element = XMLHelper::createNode(document, XmlNode::kElement, "DAY");
        auto* id = dynamic_cast<MorivaNumValue*>(day->findByPath("day_id"));
        XMLHelper::setAttribute(element, "ID", id != nullptr ? decimal(id->getValue64()) : CString("0"));
        if (!table.appendChild(element))
            return;
        for (int a = 0; a < schedule->getElementCount(); ++a) {
            auto* action = dynamic_cast<MorivaStructure*>(schedule->getElement(a));
            auto* start = action != nullptr ? dynamic_cast<MorivaOctetString*>(action->findByPath("start_time")) : nullptr;
            if (start == nullptr || start->getValue().size() < 2)
                continue;
            auto* selector = dynamic_cast<MorivaNumValue*>(action->findByPath("script_selector"));
            char from[16];
            std::snprintf(from, sizeof from, "%02u:%02u", static_cast<unsigned>(start->getValue()[0]),
                          static_cast<unsigned>(start->getValue()[1]));
            XmlNode span = XMLHelper::createNode(document, XmlNode::kElement, "TIME_SPAN");
            XMLHelper::setAttribute(span, "FROM", from);
            XMLHelper::setAttribute(span, "SCRIPT", selector != nullptr ? decimal(selector->getValue64()) : CString("0"));
            if (!element.appendChild(span))
                return;
        }
    }
}

void TOUConv::writeSpecialDayTable(XmlDocument& document, const XmlNode& root, const char* name, MorivaArray& entries)
{
    XmlNode table = appendTouElement(document, root, name);
    if (!table)
        return;
    for (int i = 0; i < entries.getElementCount(); ++i) {
        auto* entry = dynamic_cast<MorivaStructure*>(entries.getElement(i));
        if (entry == nullptr)
            continue;
        auto* date = dynamic_cast<MorivaOctetString*>(entry->findByPath("Date"));
        auto* dayId = dynamic_cast<MorivaNumValue*>(entry->findByPath("DayId"));
        XmlNode element = XMLHelper::createNode(document, XmlNode::kElement, "SPEC_DAY");
        XMLHelper::setAttribute(element, "DATE",
                                (date != nullptr ? byteArrayToHexString(date->getValue()) : CString()) + "FFFFFFFF8000FF");
        XMLHelper::setAttribute(element, "DAY_TABLE", dayId != nullptr ? decimal(dayId->getValue64()) : CString("0"));
        if (!table.appendChild(element))
            return;
    }
}

bool TOUConv::buildDocument(XmlDocument& document)
{
    m_previousSeasonStart.Empty();
    XmlNode root = appendTouElement(document, document.getDocumentNode(), "TOU");
    if (!root)
        return true;
    writeSeasonTable(document, root, "ACTIVE_SEASON_TABLE", *m_seasonActive);
    writeSeasonTable(document, root, "PASSIVE_SEASON_TABLE", *m_seasonPassive);
    strategyTrace::info(kTouSource, __LINE__, "TOUConv: successfully processed the season tables");
    writeWeekTable(document, root, "ACTIVE_WEEK_TABLE", *m_weekActive);
    writeWeekTable(document, root, "PASSIVE_WEEK_TABLE", *m_weekPassive);
    strategyTrace::info(kTouSource, __LINE__, "TOUConv: successfully processed the week tables");
    writeDayTable(document, root, "ACTIVE_DAY_TABLE", *m_dayActive);
    writeDayTable(document, root, "PASSIVE_DAY_TABLE", *m_dayPassive);
    strategyTrace::info(kTouSource, __LINE__, "TOUConv: successfully processed the day tables");
    writeSpecialDayTable(document, root, "SPECIAL_DAY_TABLE", *m_specialDays);
    strategyTrace::info(kTouSource, __LINE__, "TOUConv: successfully processed the special day tables");

    const struct {
        const char* name;
        CString text;
    } texts[] = {
        {"CALENDAR_NAME_ACTIVE", byteArrayToText(m_nameActive->getValue())},
        {"CALENDAR_NAME_PASSIVE", byteArrayToText(m_namePassive->getValue())},
        {"ACTIVATION_TIME", byteArrayToHexString(m_activationTime->getValue())},
        {"EMERGENCY_SCRIPT", decimal(m_emergencySelector->getValue64())},
    };
    for (const auto& t : texts) {
        XmlNode element = appendTouElement(document, root, t.name);
        if (!element || !element.setText(t.text))
            break;
    }
    return true;
}
