#include "app/shell/InterruptedSaves.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/shell/RecentFileList.h"
#include "base/FileString.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

namespace {

constexpr const char* kRecordName = "SaveFolders.lst";
// The newest folders are kept; a folder not written into for so long has
// had its sweeps.
constexpr size_t kMaxRecorded = 64;

std::mutex g_mutex;
std::set<std::string>& recordedThisRun()
{
    static std::set<std::string>& folders = *new std::set<std::string>;
    return folders;
}

std::string recordFile()
{
    const std::string data = platform::userDataFolder();
    return data.empty() ? std::string() : data + "/" + kRecordName;
}

std::vector<std::string> ownFolders()
{
    std::vector<std::string> own{platform::userConfigFolder(), platform::userDataFolder(),
                                 platform::toFileSystemPath(getAppDataFolder(true, true, CString(), false)),
                                 platform::toFileSystemPath(getPersonalFolder(true, true, CString(), false))};
    own.erase(std::remove(own.begin(), own.end(), std::string()), own.end());
    return own;
}

bool isBelow(const std::string& folder, const std::string& root)
{
    return folder == root || (folder.size() > root.size() && folder.compare(0, root.size(), root) == 0
                              && folder[root.size()] == '/');
}

std::vector<std::string> readRecord()
{
    std::vector<std::string> folders;
    std::string text;
    const std::string file = recordFile();
    if (file.empty() || platform::readWholeFile(file, text, 1 << 20) != 0)
        return folders;
    CStringArray lines;
    platform::splitLines(text, lines);
    for (int i = 0; i < lines.GetSize(); ++i) {
        const std::string folder = lines[i].str();
        if (!folder.empty() && folder[0] == '/') {
            folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
            folders.push_back(folder);
        }
    }
    return folders;
}

} // namespace

void recordSaveFolder(const std::string& folder)
{
    if (folder.empty() || folder[0] != '/' || folder.find_first_of("\r\n") != std::string::npos)
        return;
    // The start sweeps these whole. No setting is read here: the hook runs
    // inside every write, the settings' own among them.
    for (const std::string& root : {platform::userConfigFolder(), platform::userDataFolder()})
        if (!root.empty() && isBelow(folder, root))
            return;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!recordedThisRun().insert(folder).second)
        return;
    const std::string file = recordFile();
    const int fd = file.empty() ? -1 : platform::openForWriting(file, O_APPEND, 0600);
    if (fd < 0)
        return;
    // One write: lines of two instances never mix.
    const std::string line = folder + "\r\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

void removeWhatInterruptedSavesLeft(const RecentFileList& recent)
{
    for (const std::string& folder : ownFolders())
        platform::removeStaleTempFilesIn(folder, true);
    // The user's folders hold more than ours: no sub-folder is looked into.
    std::set<std::string> users{platform::userDocumentsFolder()};
    for (size_t i = 0; i < recent.count(); ++i) {
        const std::string path = platform::toFileSystemPath(recent[i]);
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos && slash > 0)
            users.insert(path.substr(0, slash));
    }
    std::vector<std::string> recorded;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        recorded = readRecord();
        if (recorded.size() > kMaxRecorded)
            recorded.erase(recorded.begin(), recorded.end() - static_cast<std::ptrdiff_t>(kMaxRecorded));
        std::string text;
        for (const std::string& folder : recorded)
            text += folder + "\r\n";
        const std::string file = recordFile();
        if (!file.empty() && !recorded.empty())
            platform::writeFileAtomically(file, text, 0600);
    }
    users.insert(recorded.begin(), recorded.end());
    for (const std::string& folder : users)
        if (!folder.empty())
            platform::removeStaleTempFilesIn(folder);
}
