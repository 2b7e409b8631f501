#include "platform/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/OrdinaryFile.h"

namespace platform {

namespace {

std::mutex g_rootMutex;
std::string g_testRoot;

std::string testRoot()
{
    std::lock_guard<std::mutex> lock(g_rootMutex);
    return g_testRoot;
}

// Environment values that are not absolute are to be ignored, as the XDG
// conventions ask; a relative value would depend on the working folder.
std::string absoluteEnv(const char* name)
{
    const char* v = std::getenv(name);
    if (!v || v[0] != '/')
        return {};
    return v;
}

std::string withoutTrailingSlashes(std::string p)
{
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the folder and checks that it is really ours: a directory owned by
// this user (a link is followed: users link their own folders). Otherwise
// another user could have prepared it to read or replace what we store.
std::string ownFolder(const std::string& path)
{
    if (path.empty() || !makeFolders(path, 0700))
        return {};
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    return path;
}

std::string underTestRoot(const char* leaf)
{
    std::string root = testRoot();
    if (root.empty())
        return {};
    return withoutTrailingSlashes(root) + "/" + leaf;
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a quoted path that is
// either absolute or starts with $HOME/.
std::string configuredDocuments(const std::string& home)
{
    std::string configHome = absoluteEnv("XDG_CONFIG_HOME");
    if (configHome.empty()) {
        if (home.empty())
            return {};
        configHome = home + "/.config";
    }
    // A pipe or a device in its place would hold the start, or never end.
    InputFile in(withoutTrailingSlashes(configHome) + "/user-dirs.dirs");
    std::string line;
    std::string found;
    int lines = 0;
    while (std::getline(in, line) && ++lines < 1000) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#')
            continue;
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.compare(i, key.size(), key) != 0)
            continue;
        std::string v = line.substr(i + key.size());
        if (v.size() < 2 || v.front() != '"')
            continue;
        size_t close = v.find('"', 1);
        if (close == std::string::npos)
            continue;
        v = v.substr(1, close - 1);
        if (v.rfind("$HOME", 0) == 0) {
            if (home.empty())
                continue;
            v = home + v.substr(5);
        }
        if (v.empty() || v[0] != '/')
            continue;
        found = withoutTrailingSlashes(v);
    }
    return found;
}

} // namespace

bool makeFolders(const std::string& path, unsigned mode)
{
    if (path.empty())
        return false;
    if (isDirectory(path))
        return true;
    std::string partial;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos)
            next = path.size();
        partial = path.substr(0, next);
        pos = next + 1;
        if (partial.empty() || partial.back() == '/')
            continue;
        if (::mkdir(partial.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
            return false;
    }
    return isDirectory(path);
}

std::string homeFolder()
{
    std::string home = absoluteEnv("HOME");
    if (!home.empty())
        return withoutTrailingSlashes(home);
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd* result = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir
        && result->pw_dir[0] == '/')
        return withoutTrailingSlashes(result->pw_dir);
    return {};
}

std::string userConfigFolder()
{
    std::string t = underTestRoot("config");
    if (!t.empty())
        return ownFolder(t);
    std::string base = absoluteEnv("XDG_CONFIG_HOME");
    if (base.empty()) {
        std::string home = homeFolder();
        if (home.empty())
            return {};
        base = home + "/.config";
    }
    return ownFolder(withoutTrailingSlashes(base) + "/quorla");
}

std::string userDataFolder()
{
    std::string t = underTestRoot("data");
    if (!t.empty())
        return ownFolder(t);
    std::string base = absoluteEnv("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = homeFolder();
        if (home.empty())
            return {};
        base = home + "/.local/share";
    }
    return ownFolder(withoutTrailingSlashes(base) + "/quorla");
}

std::string userDocumentsFolder()
{
    std::string t = underTestRoot("documents");
    if (!t.empty())
        return makeFolders(t) ? t : std::string();
    std::string home = homeFolder();
    std::string configured = configuredDocuments(home);
    // A documents entry equal to the home folder means "switched off".
    if (!configured.empty() && configured != home && makeFolders(configured))
        return configured;
    if (!home.empty() && isDirectory(home + "/Documents"))
        return home + "/Documents";
    return home;
}

std::string tempFolder()
{
    std::string t = underTestRoot("tmp");
    if (!t.empty())
        return makeFolders(t) ? t : std::string();
    std::string tmp = absoluteEnv("TMPDIR");
    if (tmp.empty())
        return "/tmp";
    tmp = withoutTrailingSlashes(tmp);
    return makeFolders(tmp) ? tmp : std::string("/tmp");
}

std::string machineConfigFolder()
{
    std::string t = underTestRoot("machine");
    if (!t.empty())
        return t;
    return "/etc/xdg/quorla";
}

void setFolderRootForTesting(const std::string& root)
{
    std::lock_guard<std::mutex> lock(g_rootMutex);
    g_testRoot = root;
}

} // namespace platform
