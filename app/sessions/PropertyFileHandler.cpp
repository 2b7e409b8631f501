#include "app/sessions/PropertyFileHandler.h"

#include <istream>
#include <string>

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyFileInfo.h"
#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "base/StringList.h"

namespace {

constexpr const char* kUserRoot = "HKEY_CURRENT_USER";
constexpr const char* kSessionSection = "Session";
constexpr const char* kImportPrefix = "OptionsFile";
constexpr const char* kOptionsFolder = "Options";
constexpr const char* kProposedTitle = "QorOptions.";
constexpr const char* kDwordMark = "dword:";

constexpr const char* kDlmsSection = "DLMS";
constexpr const char* kRequestEntriesAccToSWVersion = "RequestEntriesAccToSWVersion";
constexpr const char* kMaxShortNameRequestEntries = "MaxShortNameRequestEntries";
constexpr DWORD kMaxRequestEntries = 45;

constexpr const char* kLoadProfileSection = "Load Profile Options";
constexpr const char* kLoadProfileSwitches[] = {
    "PeriodicDataFilter", "Excel Text", "Overwrite File", "Add Date to Filename",
    "Include Period",     "Excel Format", "QX Format",
};
constexpr const char* kLoadProfileFolder = "Save to";

// The sections the option pages write into a general file.
constexpr const char* kGeneralSections[] = {
    "PropertyPages", "MeterInterface", "ZuraViv",    "ConverterCat",  "DeviceDescription",
    "ViewModelCat",  "DBInterfaceCat", "LorneSettings",
};
// Where a file could send output or read from: never taken from a file.
constexpr const char* kPathValues[] = {"DDLogPhysPath", "DDPLoad", "DDPSave", "CommSettingLocation", "Save to"};

bool endsWithNoCase(const CString& text, const char* tail)
{
    const int n = static_cast<int>(std::char_traits<char>::length(tail));
    return text.GetLength() >= n && text.Right(n).CompareNoCase(tail) == 0;
}

CString withoutLineEnd(CString line)
{
    if (!line.IsEmpty() && line[line.GetLength() - 1] == '\r')
        line.Delete(line.GetLength() - 1);
    return line;
}

CString text(UINT id)
{
    CString out;
    ResourceMgmt::loadString(out, id);
    return out;
}

} // namespace

PropertyFileHandler::PropertyFileHandler(int fileKind, ConnectionSettings* settings, PropertyFileChooser* chooser)
    : m_fileKind(fileKind), m_settings(settings), m_chooser(chooser)
{
}

PropertyFileHandler::~PropertyFileHandler() = default;

CString PropertyFileHandler::proposedPath() const
{
    const CString extension = isCommunication() ? PropertyFileInfo::kCommunicationType : PropertyFileInfo::kGeneralType;
    return FileString(getAppDataFolder(true, true, kOptionsFolder, true) + kProposedTitle + extension)
        .getNormalizedPath();
}

bool PropertyFileHandler::askForPath(CString& path)
{
    if (!m_chooser)
        return false;
    const UINT filter = isCommunication() ? TEXT_COMMUNICATION_FILTER : TEXT_GENERAL_FILTER;
    const CString extension = isCommunication() ? PropertyFileInfo::kCommunicationType : PropertyFileInfo::kGeneralType;
    return m_chooser->chooseFile(text(filter), extension, proposedPath(), path);
}

bool PropertyFileHandler::importFile(const CString& path)
{
    m_path = path;
    if (m_path.IsEmpty() && (!askForPath(m_path) || m_path.IsEmpty()))
        return true;
    if (const UINT failure = parseFile()) {
        if (m_chooser)
            m_chooser->showError(m_failureWords.IsEmpty() ? text(failure) : m_failureWords);
        return false;
    }
    remember(kImportPrefix);
    return true;
}

void PropertyFileHandler::remember(const char* prefix) const
{
    const FileString file(m_path);
    CAppRegistry registry;
    const CString section = keys::propertyPages::kSection;
    registry.writeString(section, CString(prefix) + "Ext", file.getExtension());
    registry.writeString(section, CString(prefix) + "Path", file.getDirectory());
    registry.writeString(section, CString(prefix) + "Postfix", file.getFileTitle());
}

UINT PropertyFileHandler::parseFile()
{
    m_fileInfo.set(new PropertyFileInfo(m_path));
    m_failureWords.Empty();
    PropertyFileInfo& info = *m_fileInfo;
    if (!info.openForReadingDefault()) {
        // What stands there is no file at all: the reader's words of it.
        if (info.isNoFile())
            m_failureWords = info.getSpecificDetailText();
        return info.getErrorCode() == GeneralFileInfo::ERR_OPEN_FOR_READ ? TEXT_FILE_NOT_FOUND : TEXT_WRONG_FORMAT;
    }
    CString type;
    const char* expected = isCommunication() ? PropertyFileInfo::kCommunicationType : PropertyFileInfo::kGeneralType;
    if (!info.getValue(PropertyFileInfo::kPropertyType, type) || type != expected)
        return TEXT_WRONG_FORMAT;

    if (!info.verifyCheckValue())
        return TEXT_WRONG_FORMAT;

    const bool toProfile = isCommunication() && m_settings;
    if (toProfile)
        m_settings->rebuildFromRegistry();
    m_sectionValid = false;
    std::istream* in = info.getInputStream();
    const CString formatName = info.getFormatName();
    std::string raw;
    while (in && std::getline(*in, raw)) {
        const CString line(raw);
        if (withoutLineEnd(line).IsEmpty() || line.Find(formatName) >= 0)
            continue;
        if (toProfile) {
            m_settings->parse(line, false);
        } else if (line.Find("[HKEY_") >= 0) {
            applySectionLine(line);
        } else {
            applyValueLine(line);
        }
    }
    fixUpAfterImport();
    return 0;
}

void PropertyFileHandler::applySectionLine(const CString& line)
{
    CString head = withoutLineEnd(line);
    head.TrimRight();
    const StringList pieces(head, "[|]", true);
    if (pieces.getCount() != 2)
        return;
    m_machineSection = pieces.getAt(0) != kUserRoot;
    m_section = pieces.getAt(1);
    m_sectionValid = true;
    // An imported session list replaces the stored one; a general file
    // carries none.
    if (isCommunication() && m_section.CompareNoCase(kSessionSection) == 0)
        CAppRegistry().deleteKey(kSessionSection);
}

bool PropertyFileHandler::takesValue(const CString& name) const
{
    if (isCommunication())
        return true;
    bool known = false;
    for (const char* section : kGeneralSections)
        known = known || m_section.CompareNoCase(section) == 0;
    if (!known || m_machineSection)
        return false;
    for (const char* path : kPathValues)
        if (name.CompareNoCase(path) == 0)
            return false;
    return !endsWithNoCase(name, "File") && !endsWithNoCase(name, "FileName");
}

void PropertyFileHandler::applyValueLine(const CString& rawLine)
{
    const CString line = withoutLineEnd(rawLine);
    if (!m_sectionValid || line.IsEmpty() || line.Find('"') < 0 || line.Find('=') < 0)
        return;
    CAppRegistry registry(m_machineSection ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER);
    auto writeNumberText = [&](const CString& name, const CString& digits) {
        if (!takesValue(name))
            return;
        bool ok = false;
        const std::int32_t number = convertToInt32(digits, ok);
        if (ok)
            registry.writeNumber(m_section, name, static_cast<DWORD>(number));
    };

    // "name"=dword:number, "name"="text" (the text whole, whatever it holds)
    // or "name"= for an empty text.
    const int nameEnd = line[0] == '"' ? line.Find('"', 1) : -1;
    if (nameEnd > 0 && nameEnd + 1 < line.GetLength() && line[nameEnd + 1] == '=') {
        const CString name = line.Mid(1, nameEnd - 1);
        const CString value = line.Mid(nameEnd + 2);
        if (value.Find(kDwordMark) == 0) {
            writeNumberText(name, value.Mid(static_cast<int>(std::char_traits<char>::length(kDwordMark))));
        } else if (!takesValue(name)) {
            return;
        } else if (value.GetLength() >= 2 && value[0] == '"' && value[value.GetLength() - 1] == '"') {
            registry.writeString(m_section, name, value.Mid(1, value.GetLength() - 2));
        } else if (value.IsEmpty()) {
            registry.writeString(m_section, name, CString());
        }
        return;
    }

    // Anything else as the older reader took it apart.
    const StringList pieces(line, "\"=:", true);
    if (pieces.getCount() == 3 && line.Find("=dword:") >= 0) {
        writeNumberText(pieces.getAt(0), pieces.getAt(2));
        return;
    }
    const StringList parts(line, "\"=", true);
    if (parts.getCount() <= 2 && parts.getCount() > 0 && takesValue(parts.getAt(0)))
        registry.writeString(m_section, parts.getAt(0), parts.getAt(1));
}

void PropertyFileHandler::fixUpAfterImport()
{
    CAppRegistry registry;
    if (isCommunication() && m_fileInfo && m_fileInfo->isOldVersion()) {
        const DWORD bySoftware = registry.readNumber(kDlmsSection, kRequestEntriesAccToSWVersion, 1);
        const DWORD entries = registry.readNumber(kDlmsSection, kMaxShortNameRequestEntries, kMaxRequestEntries);
        const DWORD least = bySoftware > 0 ? 1 : 0;
        if (entries > kMaxRequestEntries || entries <= least)
            registry.writeNumber(kDlmsSection, kMaxShortNameRequestEntries, kMaxRequestEntries);
    }
    for (const char* name : kLoadProfileSwitches)
        if (registry.readNumber(kLoadProfileSection, name, 0) != 0)
            registry.writeNumber(kLoadProfileSection, name, 0);
    if (!registry.readString(kLoadProfileSection, kLoadProfileFolder, CString()).IsEmpty())
        registry.writeString(kLoadProfileSection, kLoadProfileFolder, CString());
}
