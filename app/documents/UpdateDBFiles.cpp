#include "app/documents/UpdateDBFiles.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/Conversion.h"
#include "platform/Module.h"
#include "platform/TextFile.h"

namespace {

CString& searchFolderForTesting()
{
    static CString folder;
    return folder;
}

} // namespace

SingletonSlot<UpdateDBFileHandler> UpdateDBFileHandler::s_slot;

UpdateDBFileInfo::UpdateDBFileInfo(const CString& path) : GeneralFileInfo(path), m_formatNameText(kFormatName)
{
    setFormatName(m_formatNameText);
}

bool UpdateDBFileInfo::openUpdate()
{
    close();
    resetError();
    const bool opened = openForReadingDefault();
    CString text;
    m_hasVersion = false;
    m_hasLogicalModel = getValue("LogicalModel", m_logicalModel);
    if (getValue("Version", text)) {
        bool ok = false;
        m_version = convertToUInt16(text, ok);
        m_hasVersion = ok;
    }
    return opened;
}

CString UpdateDBFileInfo::openFailureText()
{
    const bool cut = getErrorCode() == ERR_END_MARK_NOT_FOUND;
    return checkFailureText(cut ? DataSetCheck::CutShort : DataSetCheck::Missing, cut ? cutShortAtLine() : 0);
}

UpdateDBFileHandler::UpdateDBFileHandler()
{
    CString folder = searchFolderForTesting();
    if (folder.IsEmpty())
        folder = platform::moduleFolder();
    // Sorted, so that the order in which files are found does not depend on
    // the file system.
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(platform::toFileSystemPath(folder), error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        std::string extension = it->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (extension == std::string(".") + kExtension && it->is_regular_file(error))
            names.push_back(it->path().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        addFile(platform::fromFileSystemPath(name));
}

UpdateDBFileHandler::~UpdateDBFileHandler() = default;

UpdateDBFileHandler* UpdateDBFileHandler::getInstance()
{
    return s_slot.getOrCreate([] { return new UpdateDBFileHandler; });
}

void UpdateDBFileHandler::destroyInstance()
{
    s_slot.destroy();
}

void UpdateDBFileHandler::setSearchFolderForTesting(const CString& folder)
{
    destroyInstance();
    searchFolderForTesting() = folder;
}

bool UpdateDBFileHandler::addFile(const CString& path)
{
    auto file = std::make_unique<UpdateDBFileInfo>(path);
    const bool readable = file->openUpdate();
    if (!readable)
        m_unread.push_back(file->openFailureText());
    file->close();
    if (!readable)
        return false;
    m_files.push_back(std::move(file));
    return true;
}

std::vector<UpdateDBFileInfo*> UpdateDBFileHandler::getUpdatesFor(const CString& logicalModelId) const
{
    std::vector<UpdateDBFileInfo*> selected;
    for (const auto& file : m_files) {
        if (!file->hasKeys() || file->getLogicalModel() != logicalModelId)
            continue;
        const auto at = std::find_if(selected.begin(), selected.end(), [&](const UpdateDBFileInfo* taken) {
            return taken->getVersion() >= file->getVersion();
        });
        selected.insert(at, file.get());
    }
    return selected;
}
