#pragma once
// Paths of the program's files, completed from settings: a bare file name
// gets a folder and an extension from the program's profile key, with
// built-in defaults.
//
// Separators: "\" and "/" both separate path levels in what callers and
// settings pass in (settings may come from older installations); every
// path made or taken apart here is given back with "/".
#include "platform/CString.h"
#include "platform/Registry.h"

// Kinds of the special-folder constructor.
enum class SpecialFolder : int {
    None = 0,
    ProgramFile = 1,     // full path of the program's executable
    ProgramFileAlt = 2,  // the same
    WindowsFolder = 3,   // no counterpart here: empty
    SystemFolder = 4,    // no counterpart here: empty
    TempFolder = 5,      // the temporary folder, ending with "/"
    Desktop = 6,         // the user's "Desktop" shell folder
    Favorites = 7,       // the user's "Favorites" shell folder
    NewTempFile = 8,     // a new, unique, private file in the temporary folder, prefix "~"
};

// Default folders of the registry-driven completion.
struct DefaultFolderKind {
    enum : int {
        ProgramFolder = 0,  // the folder of the program's executable
        AppDataFolder = 1,  // getAppDataFolder(true, true, "", true)
        PersonalFolder = 2, // getPersonalFolder(true, true, "", true)
    };
};

class FileString : public CString {
public:
    FileString() = default;
    FileString(const FileString&) = default;
    FileString(const CString& text) : CString(text) {}
    FileString(const char* text) : CString(text) {}
    FileString(const char* text, int length) : CString(text, length) {}
    explicit FileString(char c, int repeat = 1) : CString(c, repeat) {}
    FileString(const unsigned char* text) : CString(text) {}
    FileString(const wchar_t* text) : CString(text) {}
    explicit FileString(SpecialFolder kind);
    // Completes fileName:
    // - a name with an extension (a "." after its last separator) keeps it;
    //   otherwise defaultPostfix, "." and the extension are appended (the
    //   "." also when the extension is empty);
    // - a name without a folder part goes into a folder: with useDataPath the
    //   "DataPath" setting below "Path", else the setting keyPrefix + "Path"
    //   of section (default defaultFolder); when that is empty, the folder
    //   of defaultFolderKind;
    // - without useDataPath, keyPrefix + "Ext" and keyPrefix + "Postfix" of
    //   section may replace the default extension and postfix.
    FileString(const CString& fileName, const CString& section, const CString& keyPrefix,
               const CString& defaultFolder, const CString& defaultExtension, const CString& defaultPostfix,
               bool useDataPath, int defaultFolderKind);
    virtual ~FileString() = default;

    FileString& operator=(const FileString&) = default;
    FileString& assign(const CString& text);
    void setSpecialFolder(SpecialFolder kind);

    // "C:" or empty.
    CString getDrive() const;
    CString getDriveLetter() const;
    // The folder part without the drive, ending with "/" (empty without one).
    CString getFolderPart() const;
    // Drive and folder part.
    CString getDirectory() const;
    // The file name without folder and extension.
    CString getFileTitle() const;
    // Without its dot; empty when there is none.
    CString getExtension() const;
    // Drive, folder, title and extension joined again, with one trailing
    // separator removed.
    CString getNormalizedPath() const;
    // Files and folders alike.
    bool exists() const;
    // The path names a folder (ends with a separator), not a file.
    bool isFolder() const;
    bool hasFileName() const { return !isFolder(); }

    static CString getUserShellFolder(const CString& name);
};

// A shell folder ("AppData", "Local AppData", "Personal", "Common AppData",
// ...) ending with "/": the value of that name below the root's
// "Shell Folders" key when one is set there, else the platform's folder.
// Empty when neither exists.
CString readShellFolder(HKEY root, const CString& name);
// A folder value of the root's Windows setup key ("ProgramFilesDir", ...),
// ending with "/"; empty when it is not set.
CString readWindowsSetupValue(HKEY root, const CString& name);

// The shell folder, then optionally the maker's folder, the program's folder
// and subFolder, each ending with "/", created when asked. Empty when the
// base folder is missing or not absolute, or when creating failed.
CString getShellFolderPath(HKEY root, const CString& name, bool appendMaker, bool appendProgram,
                           const CString& subFolder, bool create);
CString getWindowsSetupFolderPath(HKEY root, const CString& name, bool appendMaker, bool appendProgram,
                                  const CString& subFolder, bool create);
CString getAppDataFolder(bool appendMaker, bool appendProgram, const CString& subFolder, bool create);
CString getPersonalFolder(bool appendMaker, bool appendProgram, const CString& subFolder, bool create);
CString getUserFolder(const CString& name, bool appendMaker, bool appendProgram, const CString& subFolder,
                      bool create);
CString getCommonAppDataFolder(bool appendMaker, bool appendProgram, const CString& subFolder, bool create);
CString getProgramFilesFolder(bool appendMaker, bool appendProgram, const CString& subFolder, bool create);

// Creates every missing level of a folder path, each the user's alone
// whatever the umask (what the program keeps there is). A drive ("C:") is
// never created. True when the folder exists afterwards; a level that
// cannot be made ends it with false, keeping the levels made so far.
bool createDirectories(const CString& path);
bool isExistingDirectory(const char* path);
