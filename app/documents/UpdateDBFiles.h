#pragma once
// Database update files (".dbu" in the program's folder): typed data files
// whose "Version" and "LogicalModel" declarations say which descriptions
// they update and in which order, and the handler that finds them once and
// selects those of one logical model.
#include <memory>
#include <vector>

#include "base/GeneralFileInfo.h"
#include "base/Singleton.h"
#include "platform/CString.h"
#include "platform/Types.h"

class UpdateDBFileInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "DB_Update_V_1_1";

    explicit UpdateDBFileInfo(const CString& path);

    // Opens the file on its body: false when the header does not read. The
    // declarations are read either way; the caller closes.
    bool openUpdate();
    // Why openUpdate failed, beginning with the file's name: what stands
    // there, where its header ends early, or that it is no update file.
    CString openFailureText();
    bool hasKeys() const { return m_hasVersion && m_hasLogicalModel; }
    WORD getVersion() const { return m_version; }
    const CString& getLogicalModel() const { return m_logicalModel; }

private:
    CString m_formatNameText;
    bool m_hasVersion = false;
    bool m_hasLogicalModel = false;
    WORD m_version = 0;
    CString m_logicalModel;
};

class UpdateDBFileHandler : public SingletonBase {
public:
    static constexpr const char* kExtension = "dbu";

    // Searches the program's folder on the first call.
    static UpdateDBFileHandler* getInstance();
    static void destroyInstance();
    void deleteInstance() override { destroyInstance(); }
    // Where the next instance searches; empty is the program's folder again.
    static void setSearchFolderForTesting(const CString& folder);

    // The files of the logical model by ascending version (of one version,
    // the one found last first); the handler keeps them.
    std::vector<UpdateDBFileInfo*> getUpdatesFor(const CString& logicalModelId) const;
    // Kept, closed again, when its header reads as an update file; else
    // why it does not is kept.
    bool addFile(const CString& path);
    // Why each file found that reads as no update file does not, beginning
    // with its name.
    const std::vector<CString>& getUnreadFiles() const { return m_unread; }

private:
    friend class SingletonSlot<UpdateDBFileHandler>;
    UpdateDBFileHandler();
    ~UpdateDBFileHandler() override;

    std::vector<std::unique_ptr<UpdateDBFileInfo>> m_files;
    std::vector<CString> m_unread;
    static SingletonSlot<UpdateDBFileHandler> s_slot;
};
