#include "viewmodelcat/resourcemodelbased/timecontrol/TOUCalendarText.h"

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/UTCConvert.h"
#include "base/XMLHelper.h"

namespace touCalendar {

namespace {

CString text(unsigned id)
{
    CString out;
    return ResourceMgmt::loadString(out, id) ? out : CString();
}

CString scriptPath(bool active)
{
    return active ? "TOU/ACTIVE_DAY_TABLE/DAY/TIME_SPAN/@SCRIPT" : "TOU/PASSIVE_DAY_TABLE/DAY/TIME_SPAN/@SCRIPT";
}

CString scriptBits(std::uint32_t value, const ScriptColumns& columns)
{
    CString out;
    for (int bit : columns.bits)
        out += (value >> bit) & 1U ? " x\t" : " .\t";
    return out;
}

CString dateText(const CString& pattern)
{
    UTCConvert date(true);
    return date.fromHexString(pattern) ? date.toDateText() : pattern;
}

std::string weekKey(bool active, const CString& name)
{
    return (active ? "A" : "P") + name.str();
}

} // namespace

CString defaultCalendar(bool gregorian, bool weekOneTwoThree)
{
    CString out = "<TOU>";
    out += gregorian
               ? "<ACTIVE_SEASON_TABLE><SEASON START_DATE='01.01 - 31.12' WEEK_TABLE='00'/></ACTIVE_SEASON_TABLE>"
               : "<ACTIVE_SEASON_TABLE><SEASON START_DATE='01.01 - 30.12' WEEK_TABLE='00'/></ACTIVE_SEASON_TABLE>";
    out += "<PASSIVE_SEASON_TABLE/>";
    out += weekOneTwoThree ? "<ACTIVE_WEEK_TABLE><WEEK NAME='00' MO='1' TU='2' WD='3' TH='1' FR='2' SA='3' "
                             "SU='1'/></ACTIVE_WEEK_TABLE>"
                           : "<ACTIVE_WEEK_TABLE><WEEK NAME='00' MO='1' TU='1' WD='1' TH='1' FR='1' SA='1' "
                             "SU='1'/></ACTIVE_WEEK_TABLE>";
    out += "<PASSIVE_WEEK_TABLE/>";
    out += "<ACTIVE_DAY_TABLE><DAY ID='1'><TIME_SPAN FROM='00:00' SCRIPT='0'/></DAY></ACTIVE_DAY_TABLE>";
    out += "<PASSIVE_DAY_TABLE/><SPECIAL_DAY_TABLE/>";
    out += "<CALENDAR_NAME_ACTIVE></CALENDAR_NAME_ACTIVE><CALENDAR_NAME_PASSIVE></CALENDAR_NAME_PASSIVE>";
    out += "<ACTIVATION_TIME>FFFFFFFFFFFFFFFFFF8000FF</ACTIVATION_TIME><EMERGENCY_SCRIPT></EMERGENCY_SCRIPT>";
    out += "</TOU>";
    return out;
}

std::uint32_t scriptValue(const CString& value)
{
    return static_cast<std::uint32_t>(stringToLong(value.Left(1) == "-" ? CString() : value));
}

bool maskScripts(XmlDocument& document, bool active, std::uint32_t mask)
{
    bool changed = false;
    for (const XmlNode& node : document.getDocumentNode().selectNodes(scriptPath(active))) {
        const std::uint32_t value = static_cast<std::uint32_t>(stringToLong(node.getNodeValue()));
        const std::uint32_t masked = value & mask;
        if (masked == value)
            continue;
        CString number;
        number.Format("%d", static_cast<std::int32_t>(masked));
        node.setNodeValue(number);
        changed = true;
    }
    return changed;
}

bool hasSingleBitScripts(const XmlDocument& document, bool active)
{
    for (const XmlNode& node : document.getDocumentNode().selectNodes(scriptPath(active))) {
        const std::uint32_t value = static_cast<std::uint32_t>(stringToLong(node.getNodeValue()));
        if (value > 128 || (value & (value - 1)) != 0)
            return false;
    }
    return true;
}

bool calendarName(const XmlDocument& document, bool active, CString& name)
{
    const XmlNode element =
        document.getDocumentNode().selectSingleNode(active ? "TOU/CALENDAR_NAME_ACTIVE" : "TOU/CALENDAR_NAME_PASSIVE");
    if (element.isNull())
        return false;
    name = element.getText();
    return true;
}

bool isNumberedName(const CString& name)
{
    if (name == "---")
        return true;
    bool ok = false;
    const std::int32_t number = convertToInt32(name, ok);
    return ok && number >= 0 && number <= 255;
}

CString withoutActivationClock(const CString& text)
{
    // Year, month and day stay; the ten digits after them go. A value too
    // short for them is compared whole.
    static constexpr const char* kTag = "<ACTIVATION_TIME>";
    const int at = text.Find(kTag);
    const int digits = at + static_cast<int>(std::strlen(kTag));
    if (at < 0 || text.GetLength() < digits + 18)
        return text;
    for (int i = digits; i < digits + 18; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return text;
    CString out = text;
    out.Delete(digits + 8, 10);
    return out;
}

CString detailText(const CString& calendar, const ScriptColumns& columns, bool gregorian)
{
    XmlDocument document;
    if (XMLHelper::loadFromText(document, calendar) != XMLHelper::XML_OK)
        return CString();
    const XmlNode root = document.getDocumentElement();
    if (root.isNull() || root.getNodeName() != "TOU")
        return CString();
    CString out = text(14822) + "\t\n";
    // The days of each week profile go behind the seasons that name it,
    // once the whole calendar is read; a season whose week is missing
    // shows none.
    std::map<std::string, CString> weeks;
    std::vector<std::pair<int, std::string>> seasonWeeks;
    const unsigned firstDay = gregorian ? 14871 : 14942;
    for (const XmlNode& table : root.getChildNodes()) {
        if (table.getNodeType() != XmlNode::kElement)
            continue;
        const CString name = table.getNodeName();
        const bool active = name.Left(7) == "ACTIVE_" || name == "CALENDAR_NAME_ACTIVE";
        if (name == "ACTIVE_SEASON_TABLE" || name == "PASSIVE_SEASON_TABLE") {
            out += text(active ? 14823 : 14824) + "\t\t";
            for (unsigned day = 0; day < 7; ++day)
                out += text(firstDay + day) + "\t";
            out += "\n";
            for (const XmlNode& season : table.getChildNodes()) {
                if (season.getNodeName() != "SEASON")
                    continue;
                out += "\t" + season.getAttribute("START_DATE");
                seasonWeeks.emplace_back(out.GetLength(), weekKey(active, season.getAttribute("WEEK_TABLE")));
                out += "\n";
            }
        } else if (name == "ACTIVE_WEEK_TABLE" || name == "PASSIVE_WEEK_TABLE") {
            for (const XmlNode& week : table.getChildNodes()) {
                if (week.getNodeName() != "WEEK")
                    continue;
                CString days = "\t";
                for (const char* day : {"MO", "TU", "WD", "TH", "FR", "SA", "SU"})
                    days += week.getAttribute(day) + "\t";
                weeks.emplace(weekKey(active, week.getAttribute("NAME")), days);
            }
        } else if (name == "ACTIVE_DAY_TABLE" || name == "PASSIVE_DAY_TABLE") {
            for (const XmlNode& day : table.getChildNodes()) {
                if (day.getNodeName() != "DAY")
                    continue;
                out += text(active ? 14826 : 14827) + day.getAttribute("ID") + "\t\t" + columns.labels + "\n";
                for (const XmlNode& span : day.getChildNodes())
                    if (span.getNodeName() == "TIME_SPAN")
                        out += "\t" + span.getAttribute("FROM") + "\t" +
                               scriptBits(scriptValue(span.getAttribute("SCRIPT")), columns) + "\n";
            }
        } else if (name == "SPECIAL_DAY_TABLE") {
            out += "\n" + text(14828) + "\t\t" + text(14829) + "\n";
            for (const XmlNode& special : table.getChildNodes())
                if (special.getNodeName() == "SPEC_DAY")
                    out +=
                        "\t" + dateText(special.getAttribute("DATE")) + "\t" + special.getAttribute("DAY_TABLE") + "\n";
        } else if (name == "CALENDAR_NAME_ACTIVE" || name == "CALENDAR_NAME_PASSIVE") {
            out += "\n" + text(active ? 14830 : 14831) + "\t\t" + table.getText() + "\n";
        } else if (name == "ACTIVATION_TIME") {
            UTCConvert time(true);
            const CString value = table.getText();
            out += "\n" + text(14832) + "\t\t";
            if (!time.fromHexString(value))
                out += value;
            else if (time.isNotSpecified())
                out += text(15207) + "\n";
            else
                out += time.toDateText();
            out += "\n";
        } else if (name == "EMERGENCY_SCRIPT") {
            out += "\n" + text(14833) + "\t\t" + columns.labels + "\n\t\t" +
                   scriptBits(scriptValue(table.getText()), columns);
        }
    }
    CString shown;
    int from = 0;
    for (const auto& [at, key] : seasonWeeks) {
        shown += out.Mid(from, at - from);
        if (const auto week = weeks.find(key); week != weeks.end())
            shown += week->second;
        from = at;
    }
    return shown + out.Mid(from);
}

} // namespace touCalendar
