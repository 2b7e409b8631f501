#include "base/ErrorTextManager.h"

#include <algorithm>
#include <mutex>

#include "base/Crc16.h"
#include "base/ResourceMgmt.h"

namespace {

// The one place where error texts meet the string tables. A missing text
// stays empty.
bool loadErrorString(CString& out, DWORD id, ErrorTextModule module)
{
    out.Empty();
    return ResourceMgmt::loadString(out, static_cast<UINT>(id), module);
}

// Category names are looked up case-insensitively, in the order of a text-
// keyed map of 1009 buckets (bucket order, newest first within a bucket):
// that order decides which of several categories sharing a range the
// reverse lookup names.
constexpr unsigned kBuckets = 1009;

unsigned bucketOf(const CString& name)
{
    CString upper = name;
    upper.MakeUpper();
    return crc16::compute(upper.str()) % kBuckets;
}

struct CategoryRow {
    const char* name;
    DWORD errorBase;
    DWORD warningBase;
    DWORD infoBase;
};

constexpr CategoryRow kCategories[] = {
    {"QuorlexCat", 20200, 20300, 20400},
    {"QuorlaCat", 20200, 20300, 20400},
    {"QuorlinCat", 20200, 20300, 20400},
    {"DisplayReadOutCat", 23200, 23300, 23400},
    {"PropertyCat", 4700, 4800, 4900},
    {"GUIDeviceDocCat", 18700, 18800, 18900},
    {"DeviceDocCat", 6200, 6300, 6400},
    {"GUIControlsCat", 27700, 27800, 27900},
    {"ViewModelCat", 14700, 14800, 14900},
    {"LPMConverterCat", 7700, 7800, 7900},
    {"DeviceDescriptionCat", 2700, 2800, 2900},
    {"DeviceModelCat", 3425, 3450, 3475},
    {"MeterInterfaceCat", 10700, 10800, 10900},
    {"GUIDBCat", 11200, 11300, 11400},
    {"LoginCat", 10200, 10300, 10400},
    {"DBInterfaceCat", 4200, 4300, 4400},
    {"ODBCDataCat", 15400, 15425, 15450},
    {"ODBCDatabaseCat", 12200, 12300, 12400},
    {"DLMSCat", 3700, 3800, 3900},
    {"DLMSCOMCat", 4000, 4050, 4100},
    {"IEC1107PlusCat", 9700, 9800, 9900},
    {"SerialCommCat", 12700, 12800, 12900},
    {"HDLCCat", 7200, 7300, 7400},
    {"ModemCat", 8200, 8300, 8400},
    {"NetworkCat", 8700, 8800, 8900},
    {"WrapperCat", 8500, 8550, 8600},
    {"GUIAssistanceCat", 5200, 5300, 5400},
    {"CommonCat", 19700, 19800, 19900},
};

constexpr DWORD kMaxCode = 999;
constexpr DWORD kModemOffset = 200;

} // namespace

SingletonSlot<ErrorTextManager> ErrorTextManager::s_slot;

CatRanges::CatRanges(DWORD errorBase, DWORD warningBase, DWORD infoBase, DWORD end)
    : m_errorBase(errorBase), m_warningBase(warningBase), m_infoBase(infoBase),
      m_end(end != 0 ? end : 2 * infoBase - warningBase)
{
}

DWORD CatRanges::classify(DWORD id) const
{
    DWORD severity = 0xFF;
    if (m_errorBase <= id && id < m_warningBase)
        severity = SEVERITY_ERROR;
    else if (m_warningBase <= id && id < m_infoBase)
        severity = SEVERITY_WARNING;
    else if (m_infoBase <= id && id < m_end)
        severity = SEVERITY_INFO;
    return (id & ~DWORD{0xFF}) | severity;
}

DWORD CatRanges::baseFor(BYTE severity) const
{
    switch (severity) {
    case SEVERITY_ERROR:
        return m_errorBase;
    case SEVERITY_WARNING:
        return m_warningBase;
    default:
        return m_infoBase;
    }
}

ErrorTextManager::ErrorTextManager()
{
    for (const CategoryRow& row : kCategories)
        addCategory(row.name, row.errorBase, row.warningBase, row.infoBase);
}

ErrorTextManager::~ErrorTextManager() = default;

ErrorTextManager* ErrorTextManager::getInstance()
{
    return s_slot.getOrCreate([] { return new ErrorTextManager; });
}

void ErrorTextManager::deleteInstance()
{
    s_slot.destroy();
}

void ErrorTextManager::addCategory(const CString& name, DWORD errorBase, DWORD warningBase,
                                   DWORD infoBase)
{
    std::unique_lock lock(m_mutex);
    CatRanges ranges(errorBase, warningBase, infoBase);
    for (Entry& e : m_entries) {
        if (e.name.CompareNoCase(name) == 0) {
            e.ranges = ranges; // a known name keeps its place
            return;
        }
    }
    Entry entry{name, ranges, bucketOf(name), m_nextSequence++};
    auto pos = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.bucket > entry.bucket || (e.bucket == entry.bucket && e.sequence < entry.sequence);
    });
    m_entries.insert(pos, std::move(entry));
}

const ErrorTextManager::Entry* ErrorTextManager::find(const CString& name) const
{
    for (const Entry& e : m_entries)
        if (e.name.CompareNoCase(name) == 0)
            return &e;
    return nullptr;
}

std::optional<CatRanges> ErrorTextManager::findCategory(const CString& name) const
{
    std::shared_lock lock(m_mutex);
    const Entry* e = find(name);
    if (!e)
        return std::nullopt;
    return e->ranges;
}

std::vector<CString> ErrorTextManager::getCategoryNames() const
{
    std::shared_lock lock(m_mutex);
    std::vector<CString> names;
    names.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        names.push_back(e.name);
    return names;
}

DWORD ErrorTextManager::adjustCode(const CString& category, DWORD code)
{
    if (category.CompareNoCase("ModemCat") == 0 && code >= kModemOffset)
        return code - kModemOffset;
    return code;
}

CString ErrorTextManager::getText(const CString& category, DWORD code, BYTE severity,
                                  ErrorTextModule module) const
{
    code = adjustCode(category, code);
    if (code > kMaxCode)
        return kTextCodeOutOfRange;
    DWORD id;
    {
        std::shared_lock lock(m_mutex);
        const Entry* e = find(category);
        if (!e)
            return kTextNoCategory;
        if (severity > SEVERITY_NONE)
            return kTextBadSeverity;
        id = e->ranges.baseFor(severity) + code;
    }
    CString text;
    loadErrorString(text, id, module);
    return text;
}

DWORD ErrorTextManager::getId(const CString& category, DWORD code, BYTE severity) const
{
    // The same offset as getText, so that the identifier names the text shown.
    code = adjustCode(category, code);
    if (code > kMaxCode || severity > SEVERITY_NONE)
        return 0;
    std::shared_lock lock(m_mutex);
    const Entry* e = find(category);
    return e ? e->ranges.baseFor(severity) + code : 0;
}

bool ErrorTextManager::findById(DWORD id, DWORD& code, BYTE& severity, CString& category) const
{
    std::shared_lock lock(m_mutex);
    for (const Entry& e : m_entries) {
        if (!e.ranges.contains(id))
            continue;
        severity = static_cast<BYTE>(e.ranges.classify(id) & 0xFF);
        code = id - e.ranges.baseFor(severity);
        category = e.name;
        return code != ERRCODE_NO_ERROR;
    }
    code = ERRCODE_NO_ERROR;
    severity = SEVERITY_ERROR;
    category.Empty();
    return false;
}
