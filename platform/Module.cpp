/*
 * Answers where the running program lies, which version it is, where its folders are, and makes
 * uniquely named temporary files. The paths start from the link the kernel keeps at
 * /proc/self/exe, or from the folder helpers, and are converted from file-system form to code-page
 * text before they are returned. A version block is built in memory from the build's macros; no
 * file is parsed for it. The one piece of changeable state is the folder override for tests, which
 * has a mutex of its own.
 */
#include "platform/Module.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/Cp1252.h"
#include "platform/Folders.h"
#include "platform/LastError.h"
#include "platform/TextFile.h"

#if !defined(QUORLA_VERSION_MAJOR) || !defined(QUORLA_VERSION_MINOR) || !defined(QUORLA_VERSION_PATCH)
#error "the build must define QUORLA_VERSION_MAJOR, QUORLA_VERSION_MINOR and QUORLA_VERSION_PATCH"
#endif
// Major 0 marks a pre-release build, which the program treats as a demo.
static_assert(QUORLA_VERSION_MAJOR >= 1, "a release needs a major version of at least 1");

#ifndef QUORLA_SPECIAL_BUILD
#define QUORLA_SPECIAL_BUILD ""
#endif

namespace platform {
namespace {

// The build's own text, else the day this file was built ("dd.mm.yyyy", from
// the compiler's "Mmm dd yyyy"): a build always says when it was made.
CString specialBuild()
{
    if (*QUORLA_SPECIAL_BUILD)
        return QUORLA_SPECIAL_BUILD;
    // The compiler pads a one-digit day with a space, so the day is read with atoi, which skips
    // it. For "Mar  5" the month is found at offset 6, 6 / 3 + 1 gives 3, and the text starts with
    // "05.03.".
    const std::string date = __DATE__;
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const std::size_t month = months.find(date.substr(0, 3));
    if (date.size() != 11 || month == std::string::npos)
        return CString();
    CString text;
    text.Format("%02d.%02d.%s", std::atoi(date.substr(4, 2).c_str()), static_cast<int>(month / 3 + 1),
                date.substr(7).c_str());
    return text;
}

// readlink neither ends the text with a null nor says that it cut it. A result that fills the
// buffer exactly may therefore be cut, and is read again into one twice the size; only a shorter
// one is taken as complete. A failed call gives an empty string.
std::string executablePath()
{
    std::vector<char> buf(PATH_MAX);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return std::string();
        if (static_cast<size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

// Resolves links, "." and ".." so that two spellings of one file compare equal. Empty when the
// path cannot be resolved, for example because nothing is there. realpath allocates the result
// itself, hence the free.
std::string canonical(const std::string& path)
{
    char* r = ::realpath(path.c_str(), nullptr);
    if (!r)
        return std::string();
    std::string out(r);
    std::free(r);
    return out;
}

CString versionText(const std::array<DWORD, 4>& v)
{
    CString s;
    s.Format("%u.%u.%u.%u", v[0], v[1], v[2], v[3]);
    return s;
}

} // namespace

CString modulePath()
{
    return fromFileSystemPath(executablePath());
}

namespace {

std::mutex g_moduleFolderMutex;
CString g_moduleFolderForTesting;

} // namespace

// Affects moduleFolder only: modulePath and moduleTitle go on describing the real executable.
void setModuleFolderForTesting(const CString& folder)
{
    std::lock_guard<std::mutex> lock(g_moduleFolderMutex);
    g_moduleFolderForTesting = folder;
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/')
        g_moduleFolderForTesting += "/";
}

CString moduleFolder()
{
    {
        // The lock covers just the look at the override and the copy returned from it; the
        // executable's path is read without it.
        std::lock_guard<std::mutex> lock(g_moduleFolderMutex);
        if (!g_moduleFolderForTesting.IsEmpty())
            return g_moduleFolderForTesting;
    }
    const CString path = modulePath();
    const int slash = path.ReverseFind('/');
    // The slash itself is kept: in "/opt/app/prog" it is at 8, so Left(9) gives "/opt/app/". An
    // empty path has no slash and gives an empty folder.
    return slash < 0 ? CString() : path.Left(slash + 1);
}

CString moduleTitle()
{
    const CString path = modulePath();
    // Without a slash ReverseFind gives -1, so Mid starts at 0 and takes the whole name.
    CString name = path.Mid(path.ReverseFind('/') + 1);
    const int dot = name.ReverseFind('.');
    // Only the last extension goes, "a.b.c" becoming "a.b". A dot at position 0 does not count as
    // the start of one, so ".tool" stays whole instead of becoming empty.
    return dot > 0 ? name.Left(dot) : name;
}

ProgramVersion programVersion()
{
    return ProgramVersion{QUORLA_VERSION_MAJOR, QUORLA_VERSION_MINOR, QUORLA_VERSION_PATCH, 0};
}

// --- VersionBlock

VersionBlock VersionBlock::forProgram()
{
    const ProgramVersion v = programVersion();
    VersionBlock b;
    // Formatted by queryString as four hex digits each, these two make "040904b0", the one block
    // name under which the strings are found.
    b.m_language = 0x0409;
    b.m_codePage = 0x04B0;
    b.m_fileVersion = {v.major, v.minor, v.patch, v.build};
    b.m_productVersion = b.m_fileVersion;
    const CString version = versionText(b.m_fileVersion);
    const std::pair<const char*, CString> values[] = {
        {"CompanyName", "Norvane"},
        {"ProductName", "Quorla"},
        {"InternalName", "Quorla"},
        {"FileVersion", version},
        {"ProductVersion", version},
        {"SpecialBuild", specialBuild()},
    };
    for (const auto& [name, value] : values)
        b.m_strings[CString(name).MakeUpper()] = value;
    return b;
}

VersionBlock VersionBlock::load(const CString& path)
{
    const std::string self = canonical(executablePath());
    // An unresolvable path is empty, so without the first test two failures would compare equal
    // and a file that does not exist would pass for the program.
    if (!self.empty() && canonical(toFileSystemPath(path)) == self)
        return forProgram();
    return VersionBlock();
}

// Splits the path at its separators and accepts exactly three parts: the fixed first name, the
// language block and the value name. Leading separators yield no part. value is written only when
// the result is true.
bool VersionBlock::queryString(const CString& subBlock, CString& value) const
{
    if (isEmpty())
        return false;
    CString path(subBlock);
    path.Replace('/', '\\');
    CStringArray parts;
    int pos = 0;
    // Tokenize sets pos to -1 once no token is left, which ends the loop before that last empty
    // result is added.
    for (CString t = path.Tokenize("\\", pos); pos >= 0; t = path.Tokenize("\\", pos))
        parts.Add(t);
    if (parts.GetSize() != 3 || parts[0].CompareNoCase("StringFileInfo") != 0)
        return false;
    CString block;
    block.Format("%04x%04x", m_language, m_codePage);
    if (parts[1].CompareNoCase(block) != 0)
        return false;
    CString key(parts[2]);
    const auto it = m_strings.find(key.MakeUpper());
    if (it == m_strings.end())
        return false;
    value = it->second;
    return true;
}

// On false both outputs keep what the caller had in them.
bool VersionBlock::queryTranslation(WORD& language, WORD& codePage) const
{
    if (isEmpty())
        return false;
    language = m_language;
    codePage = m_codePage;
    return true;
}

// --- special folders

CString specialFolderPath(SpecialFolder folder)
{
    // Stays empty when the helper has no folder to offer; that is returned as empty instead of
    // turning into "/", the root folder.
    std::string path;
    switch (folder) {
    case SpecialFolder::UserConfig: path = userConfigFolder(); break;
    case SpecialFolder::UserData: path = userDataFolder(); break;
    case SpecialFolder::UserDocuments: path = userDocumentsFolder(); break;
    case SpecialFolder::MachineConfig: path = machineConfigFolder(); break;
    case SpecialFolder::Temp: path = tempFolder(); break;
    }
    if (path.empty())
        return CString();
    if (path.back() != '/')
        path += '/';
    return fromFileSystemPath(path);
}

CString shellFolderPath(const CString& name)
{
    static const std::pair<const char*, SpecialFolder> names[] = {
        {"AppData", SpecialFolder::UserConfig},
        {"Local AppData", SpecialFolder::UserData},
        {"Personal", SpecialFolder::UserDocuments},
        {"Common AppData", SpecialFolder::MachineConfig},
    };
    for (const auto& [shellName, folder] : names)
        if (name.CompareNoCase(shellName) == 0)
            return specialFolderPath(folder);
    return CString();
}

// --- temporary files

namespace {

// The start of a unique name in the folder (the temporary folder when
// empty): the prefix never leaves the folder. Empty when there is none.
std::string tempNameStart(const CString& folder, const CString& prefix)
{
    CString dir = folder.IsEmpty() ? specialFolderPath(SpecialFolder::Temp) : folder;
    if (dir.IsEmpty()) {
        // Set here because the callers simply return false on an empty start, and their contract
        // promises a last error.
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::string();
    }
    if (dir[dir.GetLength() - 1] != '/')
        dir += '/';
    CString safePrefix(prefix);
    // With the separator replaced, a prefix "a/b" makes a file "a_b..." in the folder itself and
    // not one in a subfolder "a".
    safePrefix.Replace('/', '_');
    return toFileSystemPath(dir + safePrefix);
}

} // namespace

bool createTempFile(const CString& folder, const CString& prefix, CString& path)
{
    path.Empty();
    const std::string start = tempNameStart(folder, prefix);
    if (start.empty())
        return false;
    std::string tmpl = start + "XXXXXX.tmp";
    // The 4 is the length of ".tmp", which mkstemps skips to find the six X before it. It replaces
    // them inside tmpl, so afterwards tmpl is the real name. The file is created by the same call,
    // which keeps the name taken once the descriptor is closed.
    const int fd = ::mkstemps(tmpl.data(), 4);
    if (fd < 0) {
        setLastErrorForOpen(errno, tmpl);
        return false;
    }
    ::close(fd);
    path = fromFileSystemPath(tmpl);
    return true;
}

bool createTempFolder(const CString& prefix, CString& path)
{
    path.Empty();
    const std::string start = tempNameStart(CString(), prefix);
    if (start.empty())
        return false;
    std::string tmpl = start + "XXXXXX";
    // mkdtemp wants the six X at the very end, so the closing slash is added only after it has
    // succeeded.
    if (::mkdtemp(tmpl.data()) == nullptr) {
        setLastErrorForOpen(errno, tmpl);
        return false;
    }
    path = fromFileSystemPath(tmpl) + "/";
    return true;
}

} // namespace platform
