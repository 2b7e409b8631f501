#include "base/FileString.h"

#include <sys/stat.h>

#include "base/CAppRegistry.h"
#include "base/CRegistryEdit.h"
#include "base/ConfigKeys.h"
#include "base/JoinPath.h"
#include "platform/Folders.h"
#include "platform/Module.h"
#include "platform/TextFile.h"

namespace {

const char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kWindowsSetupKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char kPathSection[] = "Path";
const char kDataPath[] = "DataPath";
const char kPathSuffix[] = "Path";
const char kExtSuffix[] = "Ext";
const char kPostfixSuffix[] = "Postfix";
const char kApplicationName[] = "Quorla";

// The completion works in the backslash form that joinPath and the settings
// use; what leaves this file uses "/".
CString withBackslashes(CString path)
{
    path.Replace('/', '\\');
    return path;
}

CString withSlashes(CString path)
{
    path.Replace('\\', '/');
    return path;
}

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

int lastSeparator(const CString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}

// A drive is a letter and a colon.
bool hasDrive(const CString& path)
{
    if (path.GetLength() < 2 || path[1] != ':')
        return false;
    const char letter = path[0];
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

// The path taken apart as the system's path splitting does it.
struct PathParts {
    CString drive;
    CString folder; // ends with its separator
    CString title;
    CString extension; // with its dot
};

PathParts split(const CString& path)
{
    PathParts parts;
    CString rest = path;
    if (hasDrive(rest)) {
        parts.drive = rest.Left(2);
        rest = rest.Mid(2);
    }
    const int sep = lastSeparator(rest);
    parts.folder = rest.Left(sep + 1);
    CString name = rest.Mid(sep + 1);
    const int dot = name.ReverseFind('.');
    if (dot >= 0) {
        parts.extension = name.Mid(dot);
        name = name.Left(dot);
    }
    parts.title = name;
    return parts;
}

CString withTrailingSlash(CString folder)
{
    folder = withSlashes(folder);
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/')
        folder += '/';
    return folder;
}

CString readFolderValue(HKEY root, const char* key, const CString& name)
{
    CRegistryEdit edit;
    if (edit.open(root, key, KEY_READ) != ERROR_SUCCESS)
        return CString();
    CString folder;
    if (edit.readText(name, folder) != ERROR_SUCCESS)
        return CString();
    return withTrailingSlash(folder);
}

// The one folder name the program keeps its own folders under: the
// executable's title, whatever the command line carries.
CString programFolderName()
{
    const CString title = platform::moduleTitle();
    return title.IsEmpty() ? CString(kApplicationName) : title;
}

CString completeFolderPath(CString base, bool appendMaker, bool appendProgram, const CString& subFolder,
                           bool create)
{
    if (base.IsEmpty() || base[0] != '/')
        return CString();
    if (appendMaker)
        base += CString(keys::app::kMakerName) + '/';
    if (appendProgram)
        base += programFolderName() + '/';
    if (!subFolder.IsEmpty())
        base += withTrailingSlash(subFolder);
    if (create && !createDirectories(base))
        return CString();
    return base;
}

bool statPath(const CString& path, struct stat& st)
{
    return ::stat(platform::toFileSystemPath(path).c_str(), &st) == 0;
}

} // namespace

// --- FileString

FileString::FileString(SpecialFolder kind)
{
    setSpecialFolder(kind);
}

FileString& FileString::assign(const CString& text)
{
    CString::operator=(text);
    return *this;
}

void FileString::setSpecialFolder(SpecialFolder kind)
{
    CString path;
    switch (kind) {
    case SpecialFolder::ProgramFile:
    case SpecialFolder::ProgramFileAlt: path = platform::modulePath(); break;
    case SpecialFolder::TempFolder: path = platform::specialFolderPath(platform::SpecialFolder::Temp); break;
    case SpecialFolder::Desktop: path = readShellFolder(HKEY_CURRENT_USER, "Desktop"); break;
    case SpecialFolder::Favorites: path = readShellFolder(HKEY_CURRENT_USER, "Favorites"); break;
    case SpecialFolder::NewTempFile:
        // Made as a private file at once, so no one can take the name first.
        if (!platform::createTempFile(CString(), "~", path))
            path.Empty();
        break;
    default: break;
    }
    assign(path);
}

FileString::FileString(const CString& fileName, const CString& section, const CString& keyPrefix,
                       const CString& defaultFolder, const CString& defaultExtension, const CString& defaultPostfix,
                       bool useDataPath, int defaultFolderKind)
{
    CAppRegistry settings(HKEY_CURRENT_USER, RegistryScope::Profile, CString(), true, CString());

    const CString name = withBackslashes(fileName);
    const bool hasExtension = name.ReverseFind('.') > name.ReverseFind('\\');
    const bool hasFolder = name.Find('\\') >= 0;

    CString extension = defaultExtension;
    CString postfix = defaultPostfix;
    if (!useDataPath) {
        extension = settings.readString(section, keyPrefix + kExtSuffix, defaultExtension);
        postfix = settings.readString(section, keyPrefix + kPostfixSuffix, defaultPostfix);
    }
    const CString completedName = hasExtension ? name : name + postfix + '.' + extension;

    if (hasFolder) {
        assign(withSlashes(completedName));
        return;
    }
    CString folder = useDataPath ? settings.readString(kPathSection, kDataPath, CString())
                                 : settings.readString(section, keyPrefix + kPathSuffix, defaultFolder);
    if (folder.IsEmpty()) {
        CString fallback;
        switch (defaultFolderKind) {
        case DefaultFolderKind::ProgramFolder: fallback = platform::modulePath(); break;
        case DefaultFolderKind::AppDataFolder: fallback = getAppDataFolder(true, true, CString(), true); break;
        case DefaultFolderKind::PersonalFolder: fallback = getPersonalFolder(true, true, CString(), true); break;
        default: break;
        }
        fallback.Remove('"');
        folder = FileString(fallback).getDirectory();
    }
    assign(withSlashes(joinPath(withBackslashes(folder), completedName)));
}

CString FileString::getDrive() const
{
    return split(*this).drive;
}

CString FileString::getDriveLetter() const
{
    return getDrive().Left(1);
}

CString FileString::getFolderPart() const
{
    return withSlashes(split(*this).folder);
}

CString FileString::getDirectory() const
{
    const PathParts parts = split(*this);
    return parts.drive + withSlashes(parts.folder);
}

CString FileString::getFileTitle() const
{
    return split(*this).title;
}

CString FileString::getExtension() const
{
    return split(*this).extension.Mid(1);
}

CString FileString::getNormalizedPath() const
{
    const PathParts parts = split(*this);
    CString path = parts.drive + withSlashes(parts.folder) + parts.title + parts.extension;
    if (!path.IsEmpty() && path[path.GetLength() - 1] == '/')
        path.Delete(path.GetLength() - 1);
    return path;
}

bool FileString::exists() const
{
    struct stat st {};
    return statPath(getNormalizedPath(), st);
}

bool FileString::isFolder() const
{
    return getNormalizedPath() + '/' == getDirectory();
}

CString FileString::getUserShellFolder(const CString& name)
{
    return readShellFolder(HKEY_CURRENT_USER, name);
}

// --- folders

CString readShellFolder(HKEY root, const CString& name)
{
    const CString configured = readFolderValue(root, kShellFoldersKey, name);
    if (!configured.IsEmpty())
        return configured;
    return platform::shellFolderPath(name);
}

CString readWindowsSetupValue(HKEY root, const CString& name)
{
    return readFolderValue(root, kWindowsSetupKey, name);
}

CString getShellFolderPath(HKEY root, const CString& name, bool appendMaker, bool appendProgram,
                           const CString& subFolder, bool create)
{
    return completeFolderPath(readShellFolder(root, name), appendMaker, appendProgram, subFolder, create);
}

CString getWindowsSetupFolderPath(HKEY root, const CString& name, bool appendMaker, bool appendProgram,
                                  const CString& subFolder, bool create)
{
    return completeFolderPath(readWindowsSetupValue(root, name), appendMaker, appendProgram, subFolder, create);
}

CString getAppDataFolder(bool appendMaker, bool appendProgram, const CString& subFolder, bool create)
{
    return getShellFolderPath(HKEY_CURRENT_USER, "AppData", appendMaker, appendProgram, subFolder, create);
}

CString getPersonalFolder(bool appendMaker, bool appendProgram, const CString& subFolder, bool create)
{
    return getShellFolderPath(HKEY_CURRENT_USER, "Personal", appendMaker, appendProgram, subFolder, create);
}

CString getUserFolder(const CString& name, bool appendMaker, bool appendProgram, const CString& subFolder,
                      bool create)
{
    return getShellFolderPath(HKEY_CURRENT_USER, name, appendMaker, appendProgram, subFolder, create);
}

CString getCommonAppDataFolder(bool appendMaker, bool appendProgram, const CString& subFolder, bool create)
{
    return getShellFolderPath(HKEY_LOCAL_MACHINE, "Common AppData", appendMaker, appendProgram, subFolder, create);
}

CString getProgramFilesFolder(bool appendMaker, bool appendProgram, const CString& subFolder, bool create)
{
    return getWindowsSetupFolderPath(HKEY_LOCAL_MACHINE, "ProgramFilesDir", appendMaker, appendProgram, subFolder,
                                     create);
}

bool createDirectories(const CString& path)
{
    CString folder = withSlashes(path);
    if (folder.IsEmpty())
        return false;
    folder.TrimRight('/');
    if (folder.IsEmpty())
        return true; // the root
    if (isExistingDirectory(folder))
        return true;
    if (hasDrive(folder) && !isExistingDirectory(folder.Left(2)))
        return false;
    return platform::makeFolders(platform::toFileSystemPath(folder), 0700);
}

bool isExistingDirectory(const char* path)
{
    if (!path)
        return false;
    struct stat st {};
    return statPath(withSlashes(path), st) && S_ISDIR(st.st_mode);
}
