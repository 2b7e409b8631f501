#pragma once
// Applies one database update file to a description's tree: the file's
// commands in file order, every step written to the update log. Run on an
// application object (the importer does so), or on a stored description
// after setObjectInfo. The description reaches the file's version only when
// every command took. GUI thread.
#include <memory>
#include <vector>

#include "app/documents/AppVisitor.h"
#include "app/documents/UpdateDDAppObject.h"
#include "base/Trace.h"
#include "base/Tracer.h"
#include "platform/CString.h"
#include "platform/Types.h"

class ApplicationObject;
class ObjectInfo;
class UpdateDBFileInfo;

class UpdateDB_DDValuesVisitor : public AppVisitor {
public:
    static constexpr int kCommandFailed = -6;
    static constexpr const char* kLogSection = "GUIDBCat";
    // In the user's data folder unless the setting names another place
    // there.
    static constexpr const char* kDefaultLogName = "UpdateDB.log";

    // A file of the update handler, read at once.
    explicit UpdateDB_DDValuesVisitor(UpdateDBFileInfo& file);
    // A file of its own: first the stored view masks it carries newer
    // versions of are replaced (none is added), then it is read.
    explicit UpdateDB_DDValuesVisitor(const CString& filePath);
    ~UpdateDB_DDValuesVisitor() override;
    UpdateDB_DDValuesVisitor(const UpdateDB_DDValuesVisitor&) = delete;
    UpdateDB_DDValuesVisitor& operator=(const UpdateDB_DDValuesVisitor&) = delete;

    int visit(ApplicationObject* application, ApplicationInfo* info) override;
    // 0, or kCommandFailed when any command failed (all of them run).
    int applyCommands(ApplicationObject* application, ApplicationInfo* info);
    // The stored description that visit() updates next; not owned.
    void setObjectInfo(ObjectInfo* info) { m_objectInfo = info; }
    // 0 also when the file does not apply; -1 to -5 on failures.
    int visit() override;

    bool isValid() const { return m_valid; }
    WORD getUpdateVersion() const { return m_updateVersion; }
    const CString& getLogicalModel() const { return m_logicalModel; }
    std::size_t getCommandCount() const { return m_commands.size(); }

private:
    void openLog();
    void updateViewMasks(const CString& path);
    void load(UpdateDBFileInfo& file);
    void traceName(const char* format, const CString& name);

    std::vector<std::unique_ptr<UpdateDDAppObject>> m_commands;
    Tracer m_tracer;
    std::unique_ptr<Trace> m_log;
    WORD m_updateVersion = 0;
    CString m_logicalModel;
    bool m_valid = false;
    ObjectInfo* m_objectInfo = nullptr;
    CString m_filePath;
};

// Every update file of the description's logical model above its update
// version, in order, until one fails: -1, with "Can't update DD to version
// [n]\n" added to the report.
int runDescriptionUpdates(ApplicationObject* application, CString& report);
// An update file of the description's logical model has a higher version
// than the description.
bool isDescriptionUpdateDue(ApplicationObject* application);
