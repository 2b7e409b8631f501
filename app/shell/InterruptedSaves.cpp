#include "app/shell/InterruptedSaves.h"

#include <set>
#include <string>

#include "app/shell/RecentFileList.h"
#include "base/FileString.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

void removeWhatInterruptedSavesLeft(const RecentFileList& recent)
{
    const std::set<std::string> own{
        platform::userConfigFolder(), platform::userDataFolder(),
        platform::toFileSystemPath(getAppDataFolder(true, true, CString(), false)),
        platform::toFileSystemPath(getPersonalFolder(true, true, CString(), false))};
    for (const std::string& folder : own)
        if (!folder.empty())
            platform::removeStaleTempFilesIn(folder, true);
    // The user's folders hold more than ours: no sub-folder is looked into.
    std::set<std::string> users{platform::userDocumentsFolder()};
    for (size_t i = 0; i < recent.count(); ++i) {
        const std::string path = platform::toFileSystemPath(recent[i]);
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos && slash > 0)
            users.insert(path.substr(0, slash));
    }
    for (const std::string& folder : users)
        if (!folder.empty())
            platform::removeStaleTempFilesIn(folder);
}
