/*
 * Builds one key path when the object is constructed, from the scope, the application's names and
 * a sub-key, then reads, writes and deletes settings below it. Names and default base are shared
 * by the whole process behind one mutex; the constructor copies what it needs, so names set later
 * leave existing objects on their old path. Reads and writes go through openKey, and a read may
 * try the machine root before it gives the caller's default. Deletions open the key directly, so
 * they create nothing.
 */
#include "base/CAppRegistry.h"

#include <mutex>
#include <optional>

#include "base/CRegistryEdit.h"
#include "base/ConfigKeys.h"
#include "base/JoinPath.h"
#include "base/ModuleVersionInfo.h"

namespace {

const char kSoftware[] = "Software";
const char kApplicationName[] = "Quorla";
// Key of test programs that run without the application.
const char kTestProgramKey[] = "ASWTest";

// names is optional so that "not set" differs from "set to empty texts": only the former sends the
// constructor to the default base.
struct ClassState {
    std::mutex lock;
    CString defaultBase;
    std::optional<AppRegistryNames> names;
};

// The local static is built once on first use, so static initialisers elsewhere may call the
// setters in any order.
ClassState& state()
{
    static ClassState s;
    return s;
}

} // namespace

AppRegistryNames AppRegistryNames::forProgram()
{
    const ModuleVersionInfo version;
    CString profile;
    profile.Format("%s\\%d.%d", kApplicationName, version.fileVersionNumbers[0], version.fileVersionNumbers[1]);
    return AppRegistryNames{keys::app::kMakerName, profile, kApplicationName};
}

void CAppRegistry::setDefaultBase(const CString& base)
{
    std::lock_guard<std::mutex> guard(state().lock);
    state().defaultBase = base;
}

CString CAppRegistry::getDefaultBase()
{
    std::lock_guard<std::mutex> guard(state().lock);
    return state().defaultBase;
}

void CAppRegistry::setApplicationNames(const AppRegistryNames& names)
{
    std::lock_guard<std::mutex> guard(state().lock);
    state().names = names;
}

void CAppRegistry::clearApplicationNames()
{
    std::lock_guard<std::mutex> guard(state().lock);
    state().names.reset();
}

// On false, names keeps what the caller had in it.
bool CAppRegistry::getApplicationNames(AppRegistryNames& names)
{
    std::lock_guard<std::mutex> guard(state().lock);
    if (!state().names)
        return false;
    names = *state().names;
    return true;
}

// With names set and default arguments the path is for example "Software\Norvane\Quorla\4.12";
// with neither names nor any base it is "Software\Norvane\ASWTest".
CAppRegistry::CAppRegistry(HKEY root, int scope, const CString& subKey, bool fallbackToMachine, const CString& base)
    : m_root(root), m_fallbackToMachine(fallbackToMachine)
{
    AppRegistryNames names;
    if (getApplicationNames(names)) {
        switch (scope) {
        case RegistryScope::Software: m_keyPath = kSoftware; break;
        case RegistryScope::Maker: m_keyPath = joinPath(kSoftware, names.registryKey); break;
        case RegistryScope::Profile:
            m_keyPath = joinPath(joinPath(kSoftware, names.registryKey), names.profileName);
            break;
        case RegistryScope::Program:
            m_keyPath = joinPath(joinPath(kSoftware, names.registryKey), names.applicationName);
            break;
        default: break;
        }
        // A given base replaces the whole path chosen by scope, the maker's level included.
        if (!base.IsEmpty())
            m_keyPath = joinPath(kSoftware, base);
    } else {
        // Scope has no effect without names; the first non-empty base wins.
        CString start = base;
        if (start.IsEmpty())
            start = getDefaultBase();
        if (start.IsEmpty())
            start = joinPath(keys::app::kMakerName, kTestProgramKey);
        m_keyPath = joinPath(kSoftware, start);
    }
    m_keyPath = joinPath(m_keyPath, subKey);
}

CString CAppRegistry::fullPath(const CString& subKey) const
{
    CString path = joinPath(m_keyPath, subKey);
    // The emptiness test keeps the index from becoming -1.
    if (!path.IsEmpty() && path[path.GetLength() - 1] == '\\')
        path.Delete(path.GetLength() - 1);
    return path;
}

bool CAppRegistry::openKey(HKEY root, CRegistryEdit& key, const CString& subKey, bool readOnly)
{
    const CString path = fullPath(subKey);
    const REGSAM access = readOnly ? KEY_READ : KEY_WRITE;
    // Opening the whole path already needs every level: only a write walks
    // them, creating the missing ones.
    if (!readOnly) {
        CString walked;
        int pos = 0;
        // Tokenize sets pos to -1 when no level is left. For "Software\Norvane" the rounds create
        // "Software", then "Software\Norvane".
        for (CString level = path.Tokenize("\\", pos); pos >= 0; level = path.Tokenize("\\", pos)) {
            // Declared inside the loop, so each level's handle is closed before the next round.
            CRegistryEdit step;
            DWORD disposition = 0;
            if (step.create(root, walked + level, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &disposition) !=
                ERROR_SUCCESS)
                return false;
            walked += level + '\\';
        }
    }
    return key.open(root, path, access) == ERROR_SUCCESS;
}

// A missing key, a missing value and a failed read are treated alike: the next source is tried.
DWORD CAppRegistry::readNumber(const CString& subKey, const CString& name, DWORD defaultValue)
{
    DWORD value = defaultValue;
    {
        CRegistryEdit key;
        if (openKey(m_root, key, subKey, true) && key.readDword(name, value) == ERROR_SUCCESS)
            return value;
    }
    // An object on another root has no second source.
    if (m_root == HKEY_CURRENT_USER && m_fallbackToMachine) {
        CRegistryEdit key;
        if (openKey(HKEY_LOCAL_MACHINE, key, subKey, true) && key.readDword(name, value) == ERROR_SUCCESS)
            return value;
    }
    return defaultValue;
}

// A stored empty text counts as found and is returned instead of the default.
CString CAppRegistry::readString(const CString& subKey, const CString& name, const CString& defaultValue)
{
    CString text;
    {
        CRegistryEdit key;
        if (openKey(m_root, key, subKey, true) && key.readText(name, text) == ERROR_SUCCESS)
            return text;
    }
    if (m_root == HKEY_CURRENT_USER && m_fallbackToMachine) {
        CRegistryEdit key;
        if (openKey(HKEY_LOCAL_MACHINE, key, subKey, true) && key.readText(name, text) == ERROR_SUCCESS)
            return text;
    }
    return defaultValue;
}

bool CAppRegistry::writeNumber(const CString& subKey, const CString& name, DWORD value)
{
    // Levels created by openKey stay even when storing the value then fails.
    CRegistryEdit key;
    return openKey(m_root, key, subKey, false) && key.writeDword(name, value) == ERROR_SUCCESS;
}

bool CAppRegistry::writeString(const CString& subKey, const CString& name, const CString& text)
{
    CRegistryEdit key;
    return openKey(m_root, key, subKey, false) && key.writeString(name, text) == ERROR_SUCCESS;
}

bool CAppRegistry::writeStrings(const CString& subKey, const std::vector<std::pair<CString, CString>>& texts)
{
    CRegistryEdit key;
    return openKey(m_root, key, subKey, false) && key.writeStrings(texts) == ERROR_SUCCESS;
}

bool CAppRegistry::deleteValue(const CString& subKey, const CString& name)
{
    CRegistryEdit key;
    // Opened without openKey, so a missing key gives false and is not created.
    if (key.open(HKEY_CURRENT_USER, joinPath(m_keyPath, subKey), KEY_READ | KEY_WRITE) != ERROR_SUCCESS)
        return false;
    return RegDeleteValue(key.getKey(), name) == ERROR_SUCCESS;
}

bool CAppRegistry::deleteKey(const CString& name)
{
    // The store skips empty levels, so "" and "\" both name the key itself.
    CString level = name;
    // Trim changes the copy only; RegDeleteTree gets name as passed.
    if (level.Trim('\\').IsEmpty())
        return false;
    CRegistryEdit key;
    if (key.open(HKEY_CURRENT_USER, m_keyPath, KEY_READ | KEY_WRITE) != ERROR_SUCCESS)
        return false;
    return RegDeleteTree(key.getKey(), name) == ERROR_SUCCESS;
}
