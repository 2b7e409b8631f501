#include "devicedescriptioncat/DD_ObjectsFilter.h"

#include <memory>
#include <utility>

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "base/Seams.h"
#include "base/StreamReader.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_Object_Element.h"
#include "platform/StringTable.h"

namespace {

constexpr const char* kSection = "ZuraViv";
constexpr const char* kExtension = "ofp";
constexpr WORD kResetClassId = 10100;
constexpr int kHiddenValueGroupC = 127;

seams::Slot<FilterFileMessage> g_filterMessage;

void showFilterFileMessage(const CString& path)
{
    const FilterFileMessage message = g_filterMessage.get();
    if (message)
        message(DD_ObjectsFilterProfile::kFileInvalidText, path);
}

CString profilePath(const CString& name)
{
    return FileString(name, "Path", CString(), CString(), kExtension, CString(), true,
                      DefaultFolderKind::ProgramFolder);
}

CString machineValue(const char* name, const char* defaultValue)
{
    return CAppRegistry(HKEY_LOCAL_MACHINE).readString(kSection, name, defaultValue);
}

CString selectedLanguage() { return CAppRegistry().readString(CString(), keys::language::kLanguage, CString()); }

// The string table a profile names by bare name: with the program's name and
// the language, then as it stands, inside the language folder.
CString profileLibraryPath(const CString& bareName)
{
    if (!isBareLibraryName(bareName.str()))
        return CString();
    const CString folder = DD_DefValueFileInfo::getLanguageFolder();
    const CString application = AppRegistryNames::forProgram().applicationName;
    CString path = ResourceMgmt::findLibraryInFolder(folder, bareName + application + selectedLanguage());
    if (path.IsEmpty())
        path = ResourceMgmt::findLibraryInFolder(folder, bareName);
    return path;
}

bool openProfile(DD_ObjectsFilterInfo& file) { return file.openForReading(0) && file.getInputStream() != nullptr; }

} // namespace

void setFilterFileMessage(FilterFileMessage message)
{
    g_filterMessage.install(std::move(message));
}

bool isFilterFileMessageInstalled()
{
    return g_filterMessage.isInstalled();
}

// --- element

DD_ObjectsFilterElement::DD_ObjectsFilterElement()
{
    m_visibleOnly = CAppRegistry().readNumber(kSection, "VisibleElementsOnly", 1) == 1;
}

void DD_ObjectsFilterElement::read(StreamReader& reader)
{
    reader.getToken();
    reader.getToken();
    if (reader.getToken() != "DD_ObjectsFilterElement")
        return;
    // A key that does not match is consumed, its value is not.
    if (reader.getToken() == "FilterElementName")
        m_name = reader.getToken();
    if (reader.getToken() == "ClassID") {
        const CString number = reader.getToken();
        bool ok = false;
        const std::uint16_t value = convertToUInt16(number, ok);
        if (ok && !number.IsEmpty())
            m_classId = value;
    }
    if (reader.getToken() == "LogicalName")
        m_pattern = reader.getToken();
    reader.getToken();
}

bool DD_ObjectsFilterElement::matches(const DD_Object_Element& element) const
{
    if (m_classId && *m_classId != element.getClassId())
        return false;
    const CString name = element.getLogicalName();
    if (m_visibleOnly && name.GetLength() >= 6) {
        ByteArray octets;
        hexStringToByteArray(name, octets);
        if (octets.size() >= 3 && octets[2] == kHiddenValueGroupC)
            return false;
    }
    if (!m_pattern.IsEmpty()) {
        const int common = std::min(m_pattern.GetLength(), name.GetLength());
        for (int i = 0; i < common; ++i) {
            const char p = m_pattern.GetAt(i);
            if (p != '?' && p != name.GetAt(i))
                return false;
        }
    }
    return true;
}

// --- filter

void DD_ObjectsFilter::read(StreamReader& reader)
{
    reader.getTokenUpTo("DD_ObjectsFilter");
    if (reader.getToken() == "FilterName")
        m_name = reader.getToken();
    if (reader.getToken() == "VostelOnly")
        m_manufacturerSpecific = stringToInt(reader.getToken()) != 0;
    if (reader.getToken() != "ElementCount")
        return;
    const int count = stringToInt(reader.getToken());
    for (int i = 0; i < count && !reader.isEof(); ++i) {
        auto* element = new DD_ObjectsFilterElement;
        element->read(reader);
        m_elements.add(element);
    }
}

void DD_ObjectsFilter::setClassIdRange(int minimum, int maximum)
{
    m_minClassId = minimum;
    m_maxClassId = maximum;
}

void DD_ObjectsFilter::addElementsOf(const DD_ObjectsFilter& other)
{
    if (other.m_minClassId > 0 && other.m_maxClassId > 0)
        setClassIdRange(other.m_minClassId, other.m_maxClassId);
    for (int i = 0; i < other.m_elements.getCount(); ++i) {
        const DD_ObjectsFilterElement* source = other.m_elements.getAt(i);
        auto* copy = new DD_ObjectsFilterElement;
        copy->setName(source->getName());
        copy->setPattern(source->getPattern());
        copy->setClassId(source->getClassId());
        m_elements.add(copy);
    }
}

bool DD_ObjectsFilter::accepts(const DD_Object_Element& element)
{
    if (m_minClassId >= 0 && m_maxClassId >= 0 && element.getClassId() != kResetClassId &&
        (element.getClassId() < m_minClassId || element.getClassId() > m_maxClassId))
        return false;
    if (m_elements.getCount() == 0)
        m_elements.add(new DD_ObjectsFilterElement);
    for (int i = 0; i < m_elements.getCount(); ++i)
        if (m_elements.getAt(i)->matches(element))
            return true;
    return false;
}

// --- file

DD_ObjectsFilterInfo::DD_ObjectsFilterInfo(const CString& path) : GeneralFileInfo(path)
{
    setFormatName(m_formatName);
    setSourceName("CORVELL");
}

int DD_ObjectsFilterInfo::headerNumber(const char* key)
{
    CString text;
    if (!getValue(key, text))
        return -1;
    bool ok = false;
    const std::int32_t value = convertToInt32(text, ok);
    return ok ? value : -1;
}

// --- profile

CString DD_ObjectsFilterProfile::getDefaultFilePath()
{
    return profilePath(machineValue("DDObjectsFilterFile", "DDObjectFilter"));
}

CString DD_ObjectsFilterProfile::getLanguageFilePath()
{
    return profilePath(machineValue("DDObjectsFilterFile", "DDObjectFilter") + "_" + selectedLanguage());
}

CString DD_ObjectsFilterProfile::getBillingFilePath()
{
    return profilePath(machineValue("BillingValuesFilterFile", "DDObjectBillingFilter"));
}

bool DD_ObjectsFilterProfile::load(const CString& path)
{
    if (!path.IsEmpty())
        return loadFile(path);
    {
        DD_ObjectsFilterInfo language(getLanguageFilePath());
        if (openProfile(language))
            return loadFile(getLanguageFilePath());
    }
    return loadFile(getDefaultFilePath());
}

bool DD_ObjectsFilterProfile::loadFile(const CString& path)
{
    m_filters.removeAll();
    m_names.removeAll();
    DD_ObjectsFilterInfo file(path);
    if (!openProfile(file))
        return false;
    m_maxClassId = file.getMaxClassId();
    m_minClassId = file.getMinClassId();
    StreamReader reader(*file.getInputStream());
    read(reader);
    return true;
}

void DD_ObjectsFilterProfile::read(StreamReader& reader)
{
    if (reader.getToken() != "DD_ObjectsFilterCount")
        return;
    const int count = stringToInt(reader.getToken());
    for (int i = 0; i < count && !reader.isEof(); ++i) {
        auto* filter = new DD_ObjectsFilter;
        filter->read(reader);
        m_filters.add(filter);
        m_names.add(new CString(filter->getName()));
    }
}

bool DD_ObjectsFilterProfile::loadFilterNames(bool includeManufacturerSpecific, const CString& path)
{
    m_names.removeAll();
    const CString filePath = path.IsEmpty() ? getDefaultFilePath() : path;
    DD_ObjectsFilterInfo file(filePath);
    if (!openProfile(file)) {
        showFilterFileMessage(filePath);
        return false;
    }
    CString library;
    file.getValue("ResDLL", library);
    const CString libraryPath = library.IsEmpty() ? CString() : profileLibraryPath(library);
    ResourceMgmt::loadResourceLibrary(libraryPath.GetString());

    StreamReader reader(*file.getInputStream());
    while (!reader.isEof()) {
        if (reader.getToken() != "FilterName")
            continue;
        const CString name = reader.getToken();
        const CString key = reader.getToken();
        if (!includeManufacturerSpecific && (key != "VostelOnly" || stringToInt(reader.getToken()) != 0))
            continue;
        bool allFound = false;
        m_names.add(new CString(ResourceMgmt::resolveTextIds(name, allFound)));
    }
    ResourceMgmt::loadResourceLibrary("");
    const bool listed = m_names.getCount() > 0;
    if (!listed)
        showFilterFileMessage(filePath);
    return listed;
}

DD_ObjectsFilter* DD_ObjectsFilterProfile::mergeFilters(const CString& selection)
{
    auto merged = std::make_unique<DD_ObjectsFilter>();
    for (int i = 0; i < m_filters.getCount(); ++i)
        if (selection.IsEmpty() || (i < selection.GetLength() && selection.GetAt(i) == '1'))
            merged->addElementsOf(*m_filters.getAt(i));
    return merged.release();
}

DD_ObjectsFilter* DD_ObjectsFilterProfile::getSelectedFilter(const CString& section)
{
    if (!load(CString()))
        return nullptr;
    const CString selection = CAppRegistry().readString(section, "Selection", CString());
    if (selection.IsEmpty())
        return nullptr;
    return mergeFilters(selection);
}

DD_ObjectsFilter* DD_ObjectsFilterProfile::getBillingFilter()
{
    if (load(getBillingFilePath()) && m_filters.getCount() > 0)
        return mergeFilters(CString());
    showFilterFileMessage(getBillingFilePath());
    return nullptr;
}
