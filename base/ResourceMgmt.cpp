#include "base/ResourceMgmt.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "base/Conversion.h"
#include "base/StringList.h"

namespace {

// The library of loadResourceLibrary. Readers hold the lock while they use
// it, so that replacing it never frees a table that is being read.
std::shared_mutex g_libraryLock;
HMODULE g_library = nullptr;

bool loadFrom(HMODULE module, CString& out, UINT id)
{
    CString text;
    const int len = LoadString(module, id, text.GetBuffer(ResourceMgmt::LOAD_BUFFER_SIZE),
                               ResourceMgmt::LOAD_BUFFER_SIZE);
    text.ReleaseBuffer(len);
    if (len <= 0)
        return false;
    out = text;
    return true;
}

// resolveTextIds with the module already chosen (the caller holds the lock
// when it is the process-wide library).
CString resolveWith(const CString& text, bool& allFound, HMODULE module)
{
    allFound = true;
    // Plain splits: empty items keep their place in the joined result.
    StringList items(text, "|", false);
    StringList results;
    for (int i = 0; i < items.getCount(); ++i) {
        const StringList parts(items.getAt(i), "@", false);
        CString itemText;
        if (!module || parts.getCount() == 1) {
            itemText = parts.getAt(0);
        } else if (parts.getCount() == 2) {
            bool isNumber = false;
            const std::int32_t id = convertToInt32(parts.getAt(1), isNumber);
            if (!isNumber || id < 0 || !loadFrom(module, itemText, static_cast<UINT>(id))) {
                itemText = parts.getAt(0);
                allFound = false;
            }
        }
        results.add(itemText);
    }
    return results.join("|");
}

bool fileExists(const CString& path)
{
    std::error_code ec;
    return !path.IsEmpty() && std::filesystem::is_regular_file(path.GetString(), ec);
}

} // namespace

ResourceMgmt::ResourceMgmt(const char* /*category*/) {}

ResourceMgmt::~ResourceMgmt() = default;

CString ResourceMgmt::loadStringOr(UINT id, const char* fallback)
{
    CString text;
    if (!loadString(text, id) || text.IsEmpty())
        text = fallback;
    return text;
}

bool ResourceMgmt::loadString(CString& out, UINT id, HMODULE module)
{
    if (module) {
        out.Empty();
        return loadFrom(module, out, id);
    }
    {
        std::shared_lock<std::shared_mutex> guard(g_libraryLock);
        if (g_library) {
            out.Empty();
            return loadFrom(g_library, out, id);
        }
    }
    HMODULE current = platform::resourceModule();
    HMODULE own = platform::programModule();
    if (current && loadFrom(current, out, id))
        return true;
    return own && own != current && loadFrom(own, out, id);
}

bool ResourceMgmt::formatString(CString& out, UINT id, std::initializer_list<textFormat::Arg> args)
{
    CString pattern;
    CString text;
    if (!loadString(pattern, id) || !textFormat::format(text, pattern, args))
        return false;
    out = text;
    return true;
}

bool ResourceMgmt::loadResourceLibrary(const char* path)
{
    HMODULE loaded = nullptr;
    loadLibraryInto(path, loaded);
    HMODULE old;
    {
        std::unique_lock<std::shared_mutex> guard(g_libraryLock);
        old = g_library;
        g_library = loaded;
    }
    FreeStringLibrary(old);
    return loaded != nullptr;
}

bool ResourceMgmt::loadLibraryInto(const char* path, HMODULE& handle)
{
    FreeStringLibrary(handle);
    handle = nullptr;
    if (path && *path && fileExists(path))
        handle = LoadStringLibrary(path);
    return handle != nullptr;
}

HMODULE ResourceMgmt::getResourceLibrary()
{
    std::shared_lock<std::shared_mutex> guard(g_libraryLock);
    return g_library;
}

CString ResourceMgmt::findLibraryInFolder(const CString& folder, const CString& bareName)
{
    const CString path = libraryPathInFolder(folder, bareName);
    return fileExists(path) ? path : CString();
}

CString ResourceMgmt::resolveTextIds(const CString& text, bool& allFound, HMODULE module)
{
    if (module)
        return resolveWith(text, allFound, module);
    std::shared_lock<std::shared_mutex> guard(g_libraryLock);
    return resolveWith(text, allFound, g_library);
}

CString ResourceMgmt::resolveTextIdsSimple(const CString& text, HMODULE module)
{
    bool allFound;
    return resolveTextIds(text, allFound, module);
}

SingletonSlot<LinkedResourceMgmt> LinkedResourceMgmt::s_slot;

LinkedResourceMgmt* LinkedResourceMgmt::getInstance(const char* path)
{
    return s_slot.getOrCreate([path] {
        auto* instance = new LinkedResourceMgmt;
        if (path && *path)
            ResourceMgmt::loadLibraryInto(path, instance->m_library);
        return instance;
    });
}

LinkedResourceMgmt* LinkedResourceMgmt::peekInstance()
{
    return s_slot.get();
}

void LinkedResourceMgmt::deleteInstance()
{
    s_slot.destroy();
}

LinkedResourceMgmt::~LinkedResourceMgmt()
{
    FreeStringLibrary(m_library);
}

bool LinkedResourceMgmt::translate(CString& text) const
{
    if (text.IsEmpty())
        return true;
    bool allFound = true;
    text = ResourceMgmt::resolveTextIds(text, allFound, m_library);
    return allFound;
}

bool LinkedResourceMgmt::translateList(CString& text, const CString& separator) const
{
    if (text.IsEmpty())
        return true;
    // Plain split at any of the separator characters, empty parts kept.
    std::vector<CString> parts;
    int from = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (separator.Find(text[i]) >= 0) {
            parts.push_back(text.Mid(from, i - from));
            from = i + 1;
        }
    }
    parts.push_back(text.Mid(from));

    bool allFound = true;
    CString joined;
    for (CString& part : parts) {
        if (!translate(part))
            allFound = false;
        joined += separator;
        joined += part;
    }
    joined.TrimLeft(separator);
    text = joined;
    return allFound;
}
