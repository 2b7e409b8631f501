#pragma once
// The program's settings: numbers and texts below the user's key of the
// maker, the program and its version, with reads falling back to the same
// key below the machine root and then to the caller's default. Built on the
// stack for each access; it holds no key open between calls.
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "platform/Registry.h"
#include "platform/Types.h"

class CRegistryEdit;

// Where a key path starts (an int, so that callers may pass any value; other
// values start it empty).
struct RegistryScope {
    enum : int {
        Software = 1, // "Software"
        Maker = 2,    // "Software\<registry key>"
        Profile = 3,  // "Software\<registry key>\<profile name>"
        Program = 4,  // "Software\<registry key>\<application name>"
    };
};

// The application's names that the key paths start with.
struct AppRegistryNames {
    CString registryKey;     // the maker's name
    CString profileName;     // application name, "\", "<major>.<minor>" of the file version
    CString applicationName;

    // What the application sets at start-up: "Norvane", "Quorla\<major>.<minor>"
    // and "Quorla".
    static AppRegistryNames forProgram();
};

class CAppRegistry {
public:
    explicit CAppRegistry(HKEY root = HKEY_CURRENT_USER, int scope = RegistryScope::Profile,
                          const CString& subKey = CString(), bool fallbackToMachine = true,
                          const CString& base = CString());
    virtual ~CAppRegistry() = default;

    // Every operation works on the key path joined with subKey (an empty
    // subKey is the key path itself).
    DWORD readNumber(const CString& subKey, const CString& name, DWORD defaultValue);
    // Creates every missing level; no fallback.
    bool writeNumber(const CString& subKey, const CString& name, DWORD value);
    // The whole text, however long (the store holds up to 1 MiB a value).
    CString readString(const CString& subKey, const CString& name, const CString& defaultValue);
    bool writeString(const CString& subKey, const CString& name, const CString& text);
    // Several texts (name, text) of one key, all of them or none.
    bool writeStrings(const CString& subKey, const std::vector<std::pair<CString, CString>>& texts);

    // Always below HKEY_CURRENT_USER, whatever the root. True only when the
    // value or the key was deleted.
    bool deleteValue(const CString& subKey, const CString& name);
    // Deletes the named sub-key of the key path with its subtree. A name
    // without any level is refused: it would take the program's whole key.
    bool deleteKey(const CString& name);

    CString getKeyPath() const { return m_keyPath; }
    void setKeyPath(const CString& keyPath) { m_keyPath = keyPath; }

    // Opens the key path joined with subKey into key level by level: a read
    // needs every level to exist, a write creates the missing ones.
    bool openKey(HKEY root, CRegistryEdit& key, const CString& subKey, bool readOnly);

    // The base used instead of the application's names while none are set.
    static void setDefaultBase(const CString& base);
    static CString getDefaultBase();

    // Set by the application at start-up, before any settings access; until
    // then (and after clearing) paths start with the default base.
    static void setApplicationNames(const AppRegistryNames& names);
    static void clearApplicationNames();
    static bool getApplicationNames(AppRegistryNames& names);

private:
    CString fullPath(const CString& subKey) const;

    HKEY m_root;
    CString m_keyPath;
    bool m_fallbackToMachine;
};
