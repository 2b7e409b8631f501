#pragma once
// The settings and program facts that the documents and visitors read: the
// user's values of section "ZuraViv" and friends, the last-used folders
// (always in the user's key), the program's version record and the
// installed package release.
#include <cstdint>

#include "platform/CString.h"
#include "platform/Types.h"

// The program's file version and build text.
struct ToolVersionInfo {
    int numbers[4] = {};
    CString specialBuild;
    bool isPreRelease() const { return numbers[0] == 0; }
};

class DocumentSettings {
public:
    static constexpr const char* kSection = "ZuraViv";

    // The version of the running program, or the one set for tests.
    static ToolVersionInfo programVersion();
    // Null goes back to the program's own version.
    static void setProgramVersionForTesting(const ToolVersionInfo* version);

    // "Package Release" of the installation (machine key); "0.0.0" when
    // absent.
    static CString packageRelease();
    // The account name of the user; written as the modifier of saved
    // descriptions.
    static CString userName();

    static CString readText(const CString& section, const CString& name, const CString& defaultValue);
    static DWORD readNumber(const CString& section, const CString& name, DWORD defaultValue);
    static bool writeText(const CString& section, const CString& name, const CString& value);
    // A machine-wide value (read only store).
    static CString readMachineText(const CString& section, const CString& name, const CString& defaultValue);

    // The folder last used for a category ("<category>Path" of "ZuraViv" in
    // the user's key); empty when none.
    static CString lastFolder(const CString& category);
    // The folder of the path (a path ending in "/" is a folder) is kept.
    static bool setLastFolder(const CString& category, const CString& path);
    // The user's documents folder, ending with "/".
    static CString documentsFolder();

    // Seconds since 1970 (fixed by tests).
    static std::int64_t now();
    static void setNowForTesting(std::int64_t seconds);

    // A text of the program's string table; empty when it has none.
    static CString text(UINT id);
};
