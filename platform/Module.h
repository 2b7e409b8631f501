#pragma once
// The running program as a file: its own path and folder, the version block
// that the build stamps into it, the special folders it keeps its files
// below, and unique temporary files. Paths are code-page texts with '/' as
// separator; folders end with '/'.
#include <array>
#include <map>

#include "platform/CString.h"
#include "platform/Types.h"

namespace platform {

// Full path of the program's executable file; empty when the system cannot
// tell it.
CString modulePath();
// The executable's folder, with a trailing '/'.
CString moduleFolder();
// Tests: the folder the program runs from as installed, its data files
// beside it; an empty folder restores the executable's.
void setModuleFolderForTesting(const CString& folder);
// The executable's file name without folder and extension: the one name
// under which the program keeps its own folders.
CString moduleTitle();

// The numbers of the build's version (major at least 1 for a release).
struct ProgramVersion {
    DWORD major;
    DWORD minor;
    DWORD patch;
    DWORD build;
};
ProgramVersion programVersion();

// A version block: string values in language-and-code-page blocks and the
// translation table, looked up by the block paths of the system's version
// query ("\StringFileInfo\040904b0\FileVersion", "\VarFileInfo\Translation").
class VersionBlock {
public:
    // The block of a program file. Only the running program carries one; any
    // other file (or none at that path) gives an empty block.
    static VersionBlock load(const CString& path);
    // The running program's block.
    static VersionBlock forProgram();

    bool isEmpty() const { return m_strings.empty(); }
    // A string value by block path (names compared ignoring case, "\" or "/"
    // as separator). False when the block has no such value.
    bool queryString(const CString& subBlock, CString& value) const;
    // The first entry of the translation table; false for an empty block.
    bool queryTranslation(WORD& language, WORD& codePage) const;
    // The four numbers of the file and of the product version.
    std::array<DWORD, 4> fileVersion() const { return m_fileVersion; }
    std::array<DWORD, 4> productVersion() const { return m_productVersion; }

private:
    WORD m_language = 0;
    WORD m_codePage = 0;
    std::map<CString, CString> m_strings; // upper-cased name -> value
    std::array<DWORD, 4> m_fileVersion{};
    std::array<DWORD, 4> m_productVersion{};
};

// The folders the program keeps its files below, in the user's XDG places.
enum class SpecialFolder {
    UserConfig,    // per-user settings and application data
    UserData,      // per-user data that is not configuration
    UserDocuments, // the user's documents
    MachineConfig, // machine-wide, installed settings (read only)
    Temp,          // temporary files
};
// The folder with a trailing '/'; empty when it is not available.
CString specialFolderPath(SpecialFolder folder);
// The same by the system's shell-folder names: "AppData" (user config),
// "Local AppData" (user data), "Personal" (documents), "Common AppData"
// (machine config); empty for names without a counterpart here ("Desktop",
// "Favorites", ...).
CString shellFolderPath(const CString& name);

// Creates a new empty file, readable and writable by the user only, with a
// unique name that cannot be guessed: folder + prefix + six random
// characters + ".tmp". An empty folder means the temporary folder; a '/' in
// the prefix becomes '_'. Returns false (last error set) when no file could
// be made; path is then empty.
bool createTempFile(const CString& folder, const CString& prefix, CString& path);
// The same for a folder (mode 0700, no extension), ending with '/'.
bool createTempFolder(const CString& prefix, CString& path);

} // namespace platform
