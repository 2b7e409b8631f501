/*
 * Keeps a table of profile files, one entry per title, and turns profile names into file paths.
 * reload() empties the table, lets copyShippedProfiles() fill an empty user folder and then scans
 * the folder that getProfileFolder() picks. Lookups, the combo box and removal work from that
 * table, while registerProfile() adds a single file without a new scan. Each path built from a
 * name goes through pathIn(), which refuses unsafe names by returning an empty string. The last
 * used name lives in the registry, not in the object.
 */
#include "app/sessions/SessionComProfileHandler.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <istream>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "app/sessions/PropertyFileInfo.h"
#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/FileString.h"
#include "base/JoinPath.h"
#include "base/SafeFileName.h"
#include "platform/FileMode.h"
#include "platform/Module.h"
#include "platform/TextFile.h"

namespace {

constexpr std::uint32_t kProfileBuckets = 1009;
constexpr std::size_t kCopyBlock = 20000;
constexpr const char* kLastProfileValue = "OptionsComFilePostfix";

CString withoutTrailingSeparators(CString folder)
{
    folder.TrimRight("\\/");
    return folder;
}

// The extension comes with its dot, so "A.MCP" yields ".MCP" and "MCP" is compared without regard
// to case. A size of 1 or less means no extension or a bare dot.
bool hasExtension(const std::filesystem::path& file, const char* extension)
{
    const std::string ext = file.extension().string();
    return ext.size() > 1 && CString(ext.substr(1)).CompareNoCase(extension) == 0;
}

} // namespace

bool isSafeProfileName(const CString& name) { return isSafeFileNameText(name); }

SessionComProfileHandler::SessionComProfileHandler(const CString& shippedFolder)
    : m_profiles(kProfileBuckets), m_shippedFolder(withoutTrailingSeparators(shippedFolder))
{
}

SessionComProfileHandler::~SessionComProfileHandler() = default;

CString SessionComProfileHandler::defaultShippedFolder()
{
    // No separator is put in between, so the module folder has to end with one.
    return platform::moduleFolder() + kShippedSubFolder;
}

CString SessionComProfileHandler::fileTitle(const CString& path) { return FileString(path).getFileTitle(); }

CString SessionComProfileHandler::userFolder() const
{
    return withoutTrailingSeparators(getAppDataFolder(true, true, kUserSubFolder, true));
}

CString SessionComProfileHandler::getProfileFolder()
{
    CString configured = CAppRegistry().readString(keys::propertyPages::kSection,
                                                   keys::propertyPages::kCommSettingLocation, CString());
    configured.TrimRight('\\');
    // A configured folder that does not exist is passed over without an error, and the user's
    // folder is used instead.
    if (!configured.IsEmpty() && isExistingDirectory(FileString(configured).getNormalizedPath()))
        return withoutTrailingSeparators(FileString(configured).getNormalizedPath());
    return userFolder();
}

CString SessionComProfileHandler::pathIn(const CString& folder, const CString& name, bool folderOnly)
{
    // Tested before the name, so asking for the folder works even with an unsafe name.
    if (folderOnly)
        return folder;
    CString title = name;
    if (title.IsEmpty()) {
        title = getLastProfileName();
        if (title.IsEmpty())
            return folder;
    }
    // Also covers the name read back from the registry. "meter1" gives "meter1.mcp" in the folder;
    // "../x" gives an empty path, which callers must test for.
    if (!isSafeProfileName(title))
        return CString();
    return FileString(joinPath(folder, title + "." + kExtension)).getNormalizedPath();
}

CString SessionComProfileHandler::profilePath(const CString& name, bool folderOnly)
{
    return pathIn(getProfileFolder(), name, folderOnly);
}

CString SessionComProfileHandler::userDefaultProfilePath(const CString& name, bool folderOnly)
{
    return pathIn(userFolder(), name, folderOnly);
}

CString SessionComProfileHandler::commonProfilePath(const CString& name, bool folderOnly)
{
    return pathIn(m_shippedFolder, name, folderOnly);
}

void SessionComProfileHandler::reload()
{
    // The order matters: addProfile() skips titles already listed, so old entries must go first,
    // and the copies must exist before the scan to be listed.
    m_profiles.deleteAll();
    copyShippedProfiles();
    scanProfiles(getProfileFolder());
}

CString SessionComProfileHandler::findProfilePath(const CString& name, bool existingOnly)
{
    ComProfileItem* item = nullptr;
    // An empty name is never looked up; without existingOnly it goes on to profilePath(), which
    // then takes the last used profile.
    if (!name.IsEmpty() && m_profiles.lookup(StringKey(name), item) && item)
        return item->getPath();
    return existingOnly ? CString() : profilePath(name);
}

void SessionComProfileHandler::fillComboBox(ProfileNameBox& box)
{
    box.clearNames();
    const auto& map = m_profiles.getMap();
    for (MapPosition pos = map.getStartPosition(); pos;) {
        const StringKey* key = nullptr;
        ComProfileItem* item = nullptr;
        map.nextAssoc(pos, key, item);
        if (item)
            box.addName(item->getName());
    }
}

void SessionComProfileHandler::registerProfile(const CString& path, ProfileNameBox& box)
{
    const CString title = fileTitle(path);
    if (path.IsEmpty() || title.IsEmpty())
        return;
    // addProfile() keeps an entry that is already there, so the old one is dropped first to let
    // the new path take its place.
    m_profiles.removeAndDelete(StringKey(title));
    addProfile(path);
    fillComboBox(box);
}

void SessionComProfileHandler::removeProfile(const CString& nameOrPath, ProfileNameBox& box)
{
    const CString title = fileTitle(nameOrPath);
    ComProfileItem* item = nullptr;
    if (title.IsEmpty() || !m_profiles.lookup(StringKey(title), item) || !item)
        return;
    std::error_code ignored;
    // The file deleted is the one in the table, even if the caller passed a path to another folder
    // with the same title. The item must still exist here, as its path is read from it.
    std::filesystem::remove(platform::toFileSystemPath(item->getPath()), ignored);
    m_profiles.removeAndDelete(StringKey(title));
    fillComboBox(box);
}

CString SessionComProfileHandler::getLastProfileName()
{
    return CAppRegistry().readString(keys::propertyPages::kSection, kLastProfileValue, CString());
}

void SessionComProfileHandler::setLastProfileName(const CString& path)
{
    // Only the title is kept, so the name still works after the profile folder changes. An empty
    // path leaves the stored name as it was.
    if (!path.IsEmpty())
        CAppRegistry().writeString(keys::propertyPages::kSection, kLastProfileValue, fileTitle(path));
}

void SessionComProfileHandler::scanProfiles(const CString& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator it(platform::toFileSystemPath(folder), error);
    // A folder that cannot be opened ends the loop at once. increment() sets the error anew, so an
    // entry whose type cannot be read is skipped without ending the scan.
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && hasExtension(it->path(), kExtension))
            addProfile(platform::fromFileSystemPath(it->path().string()));
    }
}

void SessionComProfileHandler::addProfile(const CString& path)
{
    const CString title = fileTitle(path);
    ComProfileItem* present = nullptr;
    if (title.IsEmpty() || m_profiles.lookup(StringKey(title), present))
        return;
    m_profiles.setAt(StringKey(title), new ComProfileItem(title, FileString(path).getNormalizedPath()));
}

void SessionComProfileHandler::copyShippedProfiles()
{
    const CString configured = getProfileFolder();
    const CString user = userFolder();
    // Shipped profiles go to the user's folder only, so nothing is copied while another folder is
    // configured.
    if (!configured.IsEmpty() && configured != user)
        return;
    auto profilesIn = [](const CString& folder) {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        std::filesystem::directory_iterator it(platform::toFileSystemPath(folder), error);
        for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error))
            if (it->is_regular_file(error) && hasExtension(it->path(), kExtension))
                files.push_back(it->path());
        return files;
    };
    // One profile in the user's folder is enough to stop the copying: a deleted shipped profile
    // stays away while another remains, but deleting the last one brings them all back at the next
    // reload().
    if (!profilesIn(user).empty())
        return;
    for (const std::filesystem::path& shipped : profilesIn(m_shippedFolder)) {
        const CString source = platform::fromFileSystemPath(shipped.string());
        const CString target = userDefaultProfilePath(fileTitle(source));
        if (!target.IsEmpty())
            copyProfileFile(source, target);
    }
}

bool SessionComProfileHandler::copyProfileFile(const CString& source, const CString& target)
{
    // Copied from the very file the check read, opened once: another
    // opened by the name may be another file by then, or a pipe.
    PropertyFileInfo check(source);
    std::istream* in = check.openForReadingDefault() ? check.getInputStream() : nullptr;
    if (!in)
        return false;
    // The check may have left the stream at its end or in a failed state, in which seeking would
    // fail.
    in->clear();
    const std::istream::pos_type size = in->seekg(0, std::ios::end).tellg();
    if (size < 0 || !in->seekg(0))
        return false;
    // Created here or not at all: a file of the user's is never replaced.
    // A session's settings are the owner's alone.
    const int fd = ::open(platform::toFileSystemPath(target).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, platform::kOwnerOnlyFileMode);
    std::FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!out) {
        // When fdopen() fails the descriptor is still ours to close; after success fclose() closes
        // it too.
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    std::vector<char> block(kCopyBlock);
    std::streamoff copied = 0;
    bool ok = true;
    // The last, short read sets the fail state but still reports its bytes, so gcount() decides.
    // 45000 bytes come as 20000, 20000 and 5000, then 0 ends the loop.
    while (ok && in->read(block.data(), static_cast<std::streamsize>(block.size())).gcount() > 0) {
        const auto got = static_cast<std::size_t>(in->gcount());
        ok = std::fwrite(block.data(), 1, got, out) == got;
        copied += static_cast<std::streamoff>(got);
    }
    // A read that failed ends the stream early: less than the file holds.
    ok = std::fclose(out) == 0 && ok && copied == static_cast<std::streamoff>(size);
    // The exclusive open above proves that this call made the target, so removing a partial copy
    // cannot hit a file that was there before.
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(platform::toFileSystemPath(target), ignored);
    }
    return ok;
}
