/*
 * Converts a tariff calendar between its XML text and the five tables handed over by setHost.
 * readXml walks the children of the root in document order and gives each to its reader; writeXml
 * builds the same elements back. The limits and the signal mask, taken from the device description
 * or from setLimits, bound what the readers store and what checkPastedXml accepts. Special days
 * rely on state left by earlier elements, the numbering base of the week table and the day tables
 * defined so far, so they have to come after both. checkPastedXml changes no table, and
 * pasteSpecialDays replaces the special days alone.
 */
#include "views/editors/TOUData.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/Conversion.h"
#include "base/XMLHelper.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/editors/DayTableData.h"
#include "views/editors/SeasonTableData.h"
#include "views/editors/SpecialDayTableData.h"
#include "views/editors/TouSignals.h"

namespace {

// Seven tables and four single texts. writeXml appends an element for each of them, even for an
// empty one, so that its output meets this count.
constexpr int kRootChildren = 11;
// Attribute names for days 0 to 6. readWeeks finds the days by position and not by these names, so
// the order here must stay that of dayTables.
constexpr const char* kWeekdays[7] = {"MO", "TU", "WD", "TH", "FR", "SA", "SU"};

// Text and comments between the tags are child nodes too. Dropping them lets the readers treat
// each remaining node as one row.
std::vector<XmlNode> elements(const XmlNode& parent)
{
    std::vector<XmlNode> out;
    for (const XmlNode& child : parent.getChildNodes())
        if (child.getNodeType() == XmlNode::kElement)
            out.push_back(child);
    return out;
}

// Attributes are addressed by position, so their order in the text matters. An absent one reads as
// empty text.
CString attribute(const XmlNode& element, int index)
{
    const XmlNode a = element.getAttributeAt(index);
    return a ? a.getNodeValue() : CString();
}

// A week-table name is read as hexadecimal.
int weekName(const XmlNode& element)
{
    return stringToInt("0x" + attribute(element, 0));
}

// The document's TOU text with its eleven children; false when it is none.
bool loadTouText(XmlDocument& document, const CString& text)
{
    // The size is refused before anything is parsed.
    if (static_cast<std::size_t>(text.GetLength()) > XMLHelper::kMaxDocumentBytes)
        return false;
    if (XMLHelper::loadFromText(document, text) != XMLHelper::XML_OK)
        return false;
    return document.getDocumentNode().selectNodes("TOU/*").size() == kRootChildren;
}

// Returns an empty node when creating or appending fails; the loops in writeXml test for that
// before they go on.
XmlNode appendElement(XmlDocument& document, const XmlNode& parent, const char* name)
{
    XmlNode node = XMLHelper::createNode(document, XmlNode::kElement, name);
    if (!node || !parent.appendChild(node))
        return XmlNode();
    return node;
}

} // namespace

TOUData::TOUData(Res2ndGenModel* model) : m_model(model), m_dd(model ? model->getDDHelper() : nullptr)
{
    takeLimits();
}

TOUData::TOUData(const DD_Helper* dd, bool oka) : m_dd(dd), m_oka(oka)
{
    takeLimits();
}

// Without a device description the members keep their initial values.
void TOUData::takeLimits()
{
    if (!m_dd)
        return;
    int seasons = 0, dayTables = 0, specialDays = 0, switching = 0, total = 0, signals = 0;
    m_dd->calendar().getCalendarLimits(seasons, dayTables, specialDays, switching, total, signals);
    // A limit of 0 or less counts as not given and becomes the capacity of the table. With a
    // capacity of 12, a 0 gives 12, a 4 stays 4 and a 20 is cut to 12.
    auto clamp = [](int v, int hi) { return v > 0 ? std::min(v, hi) : hi; };
    m_seasons = clamp(seasons, SeasonTableData::kMaxSeasons);
    m_dayTables = clamp(dayTables, DayTableData::kMaxDayTables);
    m_specialDays = clamp(specialDays, SpecialDayTableData::kMaxSpecialDays);
    m_switchingTimes = clamp(switching, DayTableEntry::kMaxSwitchingTimes);
    m_signalCount = static_cast<int>(tou::signalWeights(*m_dd).size());
    m_mask = tou::signalMask(*m_dd);
}

// Only the pointers are copied, so the tables must live as long as they are used here. Before this
// call they are null: readXml then does nothing and writeXml returns an empty text.
void TOUData::setHost(const TouTables& tables, std::function<void()> redraw)
{
    m_tables = tables;
    m_redraw = std::move(redraw);
}

// The model's type decides, compared without regard to case. The flag given to the other
// constructor counts only when there is no model.
bool TOUData::isOka() const
{
    return m_model ? m_model->getExtType().CompareNoCase("oka") == 0 : m_oka;
}

// Unlike in takeLimits, a 0 is raised to 1 here and does not stand for the full capacity; only the
// special days may be limited to 0. The signal count stays as it was.
void TOUData::setLimits(const Limits& limits)
{
    m_seasons = std::clamp(limits.seasons, 1, static_cast<int>(SeasonTableData::kMaxSeasons));
    m_dayTables = std::clamp(limits.dayTables, 1, static_cast<int>(DayTableData::kMaxDayTables));
    m_specialDays = std::clamp(limits.specialDays, 0, static_cast<int>(SpecialDayTableData::kMaxSpecialDays));
    m_switchingTimes = std::clamp(limits.switchingTimes, 1, static_cast<int>(DayTableEntry::kMaxSwitchingTimes));
    m_mask = limits.scriptMask;
}

// The result is a position counted from 0, or -1 when the table is not attached, while day-table
// numbers in the text written here count from 1.
int TOUData::lastDefinedDayTable(bool active) const
{
    const DayTableData* days = active ? m_tables.activeDays : m_tables.passiveDays;
    return days ? days->lastDefined() : -1;
}

// Undefined tables below the last defined one are counted as well: last positions 2 and 4 give 5.
int TOUData::getUsedDayTableCount() const
{
    if (!m_tables.activeDays || !m_tables.passiveDays)
        return 0;
    return std::max(m_tables.activeDays->lastDefined(), m_tables.passiveDays->lastDefined()) + 1;
}

// Stores the start of each season and the number of its week table. The weekdays follow when
// readWeeks matches that number, so the season table has to precede the week table of the same
// calendar.
void TOUData::readSeasons(const XmlNode& table, SeasonTableData& seasons, int calendar)
{
    int read = 0;
    for (const XmlNode& season : elements(table)) {
        if (read >= m_seasons)
            break;
        seasons.seasons[read].range = attribute(season, 0);
        // Kept as a number, so that "0A" here and "A" in the week table still match.
        m_weekNames[calendar][read] = stringToInt("0x" + attribute(season, 1));
        ++read;
    }
    m_seasonsRead[calendar] = read;
    seasons.count = read;
    seasons.selected = read > 0 ? 0 : -1;
}

// Searches the weeks once per season, so several seasons may share one week table. A season whose
// name matches no week keeps the day-table numbers it had.
void TOUData::readWeeks(const XmlNode& table, SeasonTableData& seasons, int calendar)
{
    // Starts afresh with each week table. The value left by the last one read is what
    // readSpecialDays uses.
    m_zeroBased = false;
    const std::vector<XmlNode> weeks = elements(table);
    for (int s = 0; s < m_seasonsRead[calendar]; ++s) {
        for (const XmlNode& week : weeks) {
            if (weekName(week) != m_weekNames[calendar][s])
                continue;
            for (int day = 0; day < 7; ++day) {
                int number = std::atoi(attribute(week, day + 1).GetString());
                // A 0 shows that day tables are counted from 0. From there on each number is
                // raised by one: 0 becomes 1 and 2 becomes 3.
                if (number == 0)
                    m_zeroBased = true;
                if (m_zeroBased)
                    ++number;
                // A number beyond the limit falls back to the first day table: with 12 tables, 13
                // becomes 1.
                if (number > m_dayTables)
                    number = 1;
                // A reference below 1 points at no day table: the old one stays.
                if (number >= 1)
                    seasons.seasons[s].dayTables[day] = number;
            }
        }
    }
    seasons.count = m_seasonsRead[calendar];
    seasons.selected = seasons.count > 0 ? 0 : -1;
}

void TOUData::readDays(const XmlNode& table, DayTableData& days)
{
    // Every position is cleared first, also those above the meter's limit, so that a day missing
    // from the text ends up undefined and does not keep old times.
    for (int i = 0; i < DayTableData::kMaxDayTables; ++i) {
        DayTableEntry& e = days.entry(i);
        e.defined = false;
        e.count = 0;
        e.selected = -1;
    }
    const std::uint32_t mask = m_mask;
    bool zeroBased = false;
    int walked = 0;
    for (const XmlNode& day : elements(table)) {
        // Counts the days seen, not those stored, so a day that is dropped further down uses up
        // one turn as well.
        if (walked++ >= m_dayTables)
            break;
        const int id = std::atoi(attribute(day, 0).GetString());
        if (id == 0)
            zeroBased = true;
        // ID 3 goes to position 2, or to position 3 once an ID 0 has been seen.
        const int position = zeroBased ? id : id - 1;
        // A day outside the table is dropped.
        if (position < 0 || position >= m_dayTables)
            continue;
        DayTableEntry& e = days.entry(position);
        int read = 0;
        for (const XmlNode& span : elements(day)) {
            if (read >= m_switchingTimes)
                break;
            e.times[read].time = attribute(span, 0);
            // Signal bits outside the mask are cleared here without notice. checkPastedXml counts
            // such entries, so a caller can learn of them beforehand.
            e.times[read].signals = static_cast<std::uint32_t>(stringToLong(attribute(span, 1))) & mask;
            ++read;
        }
        // A day without any time span stays undefined, and writeXml then leaves it out.
        if (read > 0) {
            e.defined = true;
            e.count = read;
            e.selected = 0;
        }
    }
}

void TOUData::readSpecialDays(const XmlNode& table)
{
    SpecialDayTableData& special = *m_tables.specialDays;
    special.count = 0;
    for (const XmlNode& day : elements(table)) {
        // Both the meter's limit and the table's own limit hold; the smaller one ends the reading.
        if (special.count >= std::min(m_specialDays, special.getLimit()))
            break;
        int number = std::atoi(attribute(day, 1).GetString());
        if (m_zeroBased)
            ++number;
        if (number > m_dayTables)
            number = 1;
        if (number < 1)
            continue;
        // The day table must not lie beyond the last defined one of at least one calendar: number
        // 3 needs a last position of 2 or more. While no day table is defined, all entries are
        // dropped.
        if (lastDefinedDayTable(true) >= number - 1 || lastDefinedDayTable(false) >= number - 1)
            special.append(attribute(day, 0), number);
    }
    special.selected = 0;
}

// An element missing from the text leaves its table unchanged, since each reader clears only what
// it fills. The redraw comes once, after all elements are read.
void TOUData::readXml(const CString& text)
{
    if (!m_tables.activeDays || !m_tables.passiveDays || !m_tables.activeSeasons || !m_tables.passiveSeasons ||
        !m_tables.specialDays)
        return;
    if (static_cast<std::size_t>(text.GetLength()) > XMLHelper::kMaxDocumentBytes)
        return;
    XmlDocument document;
    if (XMLHelper::loadFromText(document, text) != XMLHelper::XML_OK)
        return;
    // The document element, whatever comments or instructions stand before it.
    const XmlNode root = document.getDocumentElement();
    for (const XmlNode& child : elements(root)) {
        const CString name = child.getNodeName();
        if (name == "ACTIVE_SEASON_TABLE")
            readSeasons(child, *m_tables.activeSeasons, 0);
        else if (name == "PASSIVE_SEASON_TABLE")
            readSeasons(child, *m_tables.passiveSeasons, 1);
        else if (name == "ACTIVE_WEEK_TABLE")
            readWeeks(child, *m_tables.activeSeasons, 0);
        else if (name == "PASSIVE_WEEK_TABLE")
            readWeeks(child, *m_tables.passiveSeasons, 1);
        else if (name == "ACTIVE_DAY_TABLE")
            readDays(child, *m_tables.activeDays);
        else if (name == "PASSIVE_DAY_TABLE")
            readDays(child, *m_tables.passiveDays);
        else if (name == "SPECIAL_DAY_TABLE")
            readSpecialDays(child);
        else if (name == "CALENDAR_NAME_ACTIVE")
            m_tables.activeSeasons->calendarName = child.getText();
        else if (name == "CALENDAR_NAME_PASSIVE")
            m_tables.passiveSeasons->calendarName = child.getText();
        else if (name == "ACTIVATION_TIME") {
            // Both calendars get the same time; writeXml takes it back from the passive one.
            m_tables.activeSeasons->activationTime = child.getText();
            m_tables.passiveSeasons->activationTime = child.getText();
        } else if (name == "EMERGENCY_SCRIPT") {
            const CString script = child.getText();
            m_tables.activeSeasons->emergencyScript = static_cast<std::uint16_t>(stringToUInt16(script));
            // The 16-bit field cannot tell an empty text from the number it was converted to. Both
            // facts are kept so that writeXml can give the empty text back.
            m_emergencyEmpty = script.IsEmpty();
            m_emergencyRead = m_tables.activeSeasons->emergencyScript;
        }
    }
    if (m_redraw)
        m_redraw();
}

CString TOUData::writeXml(bool withCalendarBase) const
{
    if (!m_tables.activeDays || !m_tables.passiveDays || !m_tables.activeSeasons || !m_tables.passiveSeasons ||
        !m_tables.specialDays)
        return CString();
    const bool oka = isOka();
    XmlDocument document;
    const XmlNode root = XMLHelper::createNode(document, XmlNode::kElement, "TOU");
    document.getDocumentNode().appendChild(root);
    // The attribute is written only when the meter's calendar is not Gregorian; checkPastedXml
    // reads its absence as Gregorian.
    if (withCalendarBase && m_dd && !m_dd->designation().isCalendarBaseG())
        XMLHelper::setAttribute(root, "CalendarBase", "Jalali");

    // Each season gets a week table of its own, named after its position in two hexadecimal
    // digits: position 10 gives "0A". The season and week loops must both use this name, or
    // readWeeks finds no match. Names read earlier are not written again.
    auto name = [](int i) {
        CString s;
        s.Format("%02X", i);
        return s;
    };
    for (const SeasonTableData* seasons : {m_tables.activeSeasons, m_tables.passiveSeasons}) {
        const XmlNode table =
            appendElement(document, root, seasons == m_tables.activeSeasons ? "ACTIVE_SEASON_TABLE" : "PASSIVE_SEASON_TABLE");
        for (int i = 0; table && i < seasons->count && i < SeasonTableData::kMaxSeasons; ++i) {
            const XmlNode season = appendElement(document, table, "SEASON");
            if (!season)
                break;
            XMLHelper::setAttribute(season, "START_DATE", seasons->seasons[i].range);
            XMLHelper::setAttribute(season, "WEEK_TABLE", name(i));
        }
    }
    for (const SeasonTableData* seasons : {m_tables.activeSeasons, m_tables.passiveSeasons}) {
        const XmlNode table =
            appendElement(document, root, seasons == m_tables.activeSeasons ? "ACTIVE_WEEK_TABLE" : "PASSIVE_WEEK_TABLE");
        for (int i = 0; table && i < seasons->count && i < SeasonTableData::kMaxSeasons; ++i) {
            const XmlNode week = appendElement(document, table, "WEEK");
            if (!week)
                break;
            // The name goes in before the weekdays because readWeeks takes it from attribute 0 and
            // the days from attributes 1 to 7.
            XMLHelper::setAttribute(week, "NAME", name(i));
            for (int day = 0; day < 7; ++day)
                XMLHelper::setIntAttribute(week, kWeekdays[day], seasons->seasons[i].dayTables[day]);
        }
    }
    for (const DayTableData* days : {m_tables.activeDays, m_tables.passiveDays}) {
        const XmlNode table =
            appendElement(document, root, days == m_tables.activeDays ? "ACTIVE_DAY_TABLE" : "PASSIVE_DAY_TABLE");
        for (int i = 0; table && i < m_dayTables; ++i) {
            const DayTableEntry& e = days->entry(i);
            if (!e.defined)
                continue;
            const XmlNode day = appendElement(document, table, "DAY");
            if (!day)
                break;
            // IDs count from 1 and keep the gaps: positions 0 and 2 become IDs 1 and 3, which
            // readDays puts back at 0 and 2.
            XMLHelper::setIntAttribute(day, "ID", i + 1);
            for (int t = 0; t < e.count && t < DayTableEntry::kMaxSwitchingTimes; ++t) {
                const XmlNode span = appendElement(document, day, "TIME_SPAN");
                if (!span)
                    break;
                XMLHelper::setAttribute(span, "FROM", e.times[t].time);
                // For oka only the low 8 bits are written: 0x1FF goes out as 255. The table itself
                // keeps all its bits.
                const std::uint32_t script = oka ? e.times[t].signals & 0xFFu : e.times[t].signals;
                XMLHelper::setIntAttribute(span, "SCRIPT", static_cast<std::int32_t>(script));
            }
        }
    }
    if (const XmlNode table = appendElement(document, root, "SPECIAL_DAY_TABLE")) {
        const SpecialDayTableData& special = *m_tables.specialDays;
        for (int i = 0; i < special.count; ++i) {
            const XmlNode day = appendElement(document, table, "SPEC_DAY");
            if (!day)
                break;
            XMLHelper::setAttribute(day, "DATE", special.days[i].date);
            XMLHelper::setIntAttribute(day, "DAY_TABLE", special.days[i].dayTable);
        }
    }
    const std::uint16_t emergency = m_tables.activeSeasons->emergencyScript;
    CString script;
    // The script stays empty only if it was read empty and its number has not changed since. A
    // number set later is written in decimal.
    if (!(m_emergencyEmpty && emergency == m_emergencyRead))
        script.Format("%u", oka ? emergency & 0xFFu : emergency);
    const std::pair<const char*, CString> texts[] = {
        {"CALENDAR_NAME_ACTIVE", m_tables.activeSeasons->calendarName},
        {"CALENDAR_NAME_PASSIVE", m_tables.passiveSeasons->calendarName},
        {"ACTIVATION_TIME", m_tables.passiveSeasons->activationTime},
        {"EMERGENCY_SCRIPT", script},
    };
    // The element is appended before its text is set, so an empty value still leaves an element
    // behind.
    for (const auto& [element, value] : texts)
        if (const XmlNode node = appendElement(document, root, element))
            node.setText(value, true);
    CString out;
    XMLHelper::saveToText(document, out);
    return out;
}

// Callers must look at valid first. A text that does not load gives false with valid false, and a
// wrong calendar base gives true with valid false; in both cases the counts stay 0 and say nothing
// about the limits.
bool TOUData::checkPastedXml(const CString& text, PasteCounts& counts, bool& valid, bool checkCalendar) const
{
    counts = PasteCounts();
    valid = true;
    XmlDocument document;
    if (!loadTouText(document, text)) {
        valid = false;
        return false;
    }
    const XmlNode top = document.getDocumentNode();
    if (checkCalendar) {
        const XmlNode base = top.selectSingleNode("/TOU/@CalendarBase");
        const bool jalali = base && base.getNodeValue() == "Jalali";
        const bool gregorianMeter = !m_dd || m_dd->designation().isCalendarBaseG();
        // Equal flags mean a conflict: a Gregorian meter with a Jalali text, or the reverse.
        // Without a device description the meter counts as Gregorian.
        if (gregorianMeter == jalali) {
            valid = false;
            return true;
        }
    }
    // The number of rows above the limit, never negative: 14 rows with a limit of 12 give 2, and 5
    // rows give 0.
    auto excess = [](std::size_t n, int limit) { return std::max(0, static_cast<int>(n) - limit); };
    counts.seasons = std::max(excess(top.selectNodes("TOU/ACTIVE_SEASON_TABLE/*").size(), m_seasons),
                              excess(top.selectNodes("TOU/PASSIVE_SEASON_TABLE/*").size(), m_seasons));
    counts.dayTables = std::max(excess(top.selectNodes("TOU/ACTIVE_DAY_TABLE/*").size(), m_dayTables),
                                excess(top.selectNodes("TOU/PASSIVE_DAY_TABLE/*").size(), m_dayTables));
    counts.specialDays = excess(top.selectNodes("TOU/SPECIAL_DAY_TABLE/*").size(), m_specialDays);

    // References are judged by the day tables there are now: the paste of
    // special days brings no day tables along.
    const int lastActive = lastDefinedDayTable(true) + 1;
    // With no active day table defined the check fails even if the text brings no special days.
    bool missing = lastActive == 0;
    for (const XmlNode& ref : top.selectNodes("TOU/SPECIAL_DAY_TABLE/SPEC_DAY/@DAY_TABLE"))
        missing = missing || stringToInt(ref.getNodeValue()) > lastActive;
    if (missing)
        counts.specialDays = -counts.specialDays;

    const std::uint32_t mask = m_mask;
    for (const char* table : {"TOU/ACTIVE_DAY_TABLE", "TOU/PASSIVE_DAY_TABLE"}) {
        const XmlNode node = top.selectSingleNode(table);
        const std::vector<XmlNode> days = node ? elements(node) : std::vector<XmlNode>();
        int outside = 0;
        // Days beyond the limit are not examined for switching times, as readDays stops there too;
        // they already show up in counts.dayTables.
        for (size_t i = 0; i < days.size() && i < static_cast<size_t>(m_dayTables); ++i) {
            const std::vector<XmlNode> spans = elements(days[i]);
            counts.switchingTimes = std::max(counts.switchingTimes, excess(spans.size(), m_switchingTimes));
        }
        // Counts the time spans with at least one bit outside the mask: with a mask of 0xFF, 0x100
        // counts and 0x80 does not. The larger count of the two calendars is reported.
        for (const XmlNode& day : days)
            for (const XmlNode& span : elements(day))
                if (static_cast<std::uint32_t>(stringToLong(span.getAttribute("SCRIPT"))) & ~mask)
                    ++outside;
        counts.signals = std::max(counts.signals, outside);
    }
    // missing is tested on its own because negating a count of 0 leaves 0, so the counts alone
    // would not show it.
    return !missing && counts.seasons == 0 && counts.dayTables == 0 && counts.specialDays == 0 &&
           counts.switchingTimes == 0 && counts.signals == 0;
}

// Does not compare the text with the limits; that is the part of checkPastedXml. False means that
// the table is not attached or the text is no TOU text, and the special days are then unchanged.
bool TOUData::pasteSpecialDays(const CString& text)
{
    if (!m_tables.specialDays)
        return false;
    XmlDocument document;
    if (!loadTouText(document, text))
        return false;
    const XmlNode table = document.getDocumentNode().selectSingleNode("TOU/SPECIAL_DAY_TABLE");
    if (!table)
        return false;
    // Replaces the present special days and does not add to them. The references are resolved
    // against the day tables already held here.
    readSpecialDays(table);
    if (m_redraw)
        m_redraw();
    return true;
}
