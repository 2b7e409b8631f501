#include "app/documents/ExportTOUdlmsVisitor.h"

#include <ctime>
#include <ostream>

#include "app/documents/ApplicationObject.h"
#include "app/documents/CDlgExportTOU.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "app/documents/TouExportBlocks.h"
#include "base/Conversion.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Cp1252.h"
#include "platform/Time.h"

namespace {

constexpr const char* kNameOpen = "<CALENDAR_NAME_PASSIVE>";
constexpr const char* kNameClose = "</CALENDAR_NAME_PASSIVE>";

struct ElementRule {
    const char* contains;
    const char* element;
};
// Later rules override earlier ones.
constexpr ElementRule kElementRules[] = {
    {"Calendar_name_passive", "par-id"},
    {"Season_profile_passive", "season"},
    {"Week_profile_table_passive", "week"},
    {"Day_profile_table_passive", "day"},
    {"activate_passive_calendar_time", "active"},
    {"EmergencyScript", "emergency"},
    {"Entries", "special"},
};

// A code-page text as escaped UTF-8 character data. Line breaks become
// character references so that every item keeps its one line; other
// control characters have no place in XML and are dropped.
std::string xmlText(const CString& text)
{
    std::string out;
    for (const char c : cp1252::toUtf8(text.str())) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
        }
    }
    return out;
}

// The local time of writing.
CString creationDate()
{
    const auto now = static_cast<std::time_t>(DocumentSettings::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

} // namespace

ExportTOUdlmsVisitor::ExportTOUdlmsVisitor(const CString& caption)
    : TariffExportVisitor(caption, kDefaultFile, "TOUExport", "xml", "XML (*.xml)|*.xml|All Files (*.*)|*.*||")
{
}

CString ExportTOUdlmsVisitor::proposedCalendarName(DeviceDescription* description)
{
    if (description == nullptr)
        return CString();
    ModelInfo info(description);
    if (!info.setReferences(kXmlDataPath, false, false))
        return CString();
    const auto* part = dynamic_cast<const MorivaVisibleString*>(info.getPart(0));
    if (part == nullptr)
        return CString();
    const CString text = part->getValue();
    const int open = text.Find(kNameOpen);
    if (open < 0)
        return CString();
    const int start = open + static_cast<int>(std::char_traits<char>::length(kNameOpen));
    const int close = text.Find(kNameClose, start);
    return close < 0 ? CString() : text.Mid(start, close - start);
}

int ExportTOUdlmsVisitor::visit(ApplicationObject* application, ApplicationInfo* info)
{
    DeviceDescription* description = info != nullptr ? info->getDeviceDescription() : nullptr;
    m_calendarName = proposedCalendarName(description);
    runDialog();
    if (application == nullptr || description == nullptr || m_cancelled)
        return kDone;
    if (!chooseFile(description->getName()))
        return kDone;
    const int result = convertAndWrite(*application);
    reportResult();
    return result;
}

void ExportTOUdlmsVisitor::runDialog()
{
    CDlgExportTOU dialog(DocumentShell::get().getMainWindow(), m_calendarName, m_expirationDate, m_cancelled);
    dialog.doModal();
}

CString ExportTOUdlmsVisitor::getElementName(const CString& line)
{
    CString name;
    for (const ElementRule& rule : kElementRules) {
        if (line.Find(rule.contains) >= 0)
            name = rule.element;
    }
    return name;
}

void ExportTOUdlmsVisitor::writeHeader(std::ostream& out)
{
    out << "<?xml version='1.0' encoding='UTF-8'?>\n"
        << "<tou>\n"
        << "<origin>\n"
        << "<name>\n"
        << xmlText(m_calendarName) << "\n"
        << "</name>\n";
    if (!m_expirationDate.IsEmpty())
        out << "<expiration-date>\n" << xmlText(m_expirationDate) << "\n</expiration-date>\n";
    out << "<creation-date>\n"
        << creationDate().str() << "\n"
        << "</creation-date>\n"
        << "<qor-version>\n"
        << xmlText(DocumentSettings::packageRelease()) << "\n"
        << "</qor-version>\n"
        << "</origin>\n";
}

void ExportTOUdlmsVisitor::writeElement(std::ostream& out, const TouExportBlock& block)
{
    const std::string name = getElementName(block.line).str();
    out << "<" << name << ">\n" << byteArrayToHexString(block.octets).str() << "\n</" << name << ">\n";
}

void ExportTOUdlmsVisitor::writeContent(std::ostream& out, DeviceDescription& physical)
{
    writeHeader(out);
    out << "<data>\n";
    TouExportBlocks blocks;
    blocks.collect(physical);
    for (const TouExportBlock& block : blocks.getBlocks())
        writeElement(out, block);
    out << "</data>\n"
        << "</tou>\n";
    reportUnencoded(blocks);
}
