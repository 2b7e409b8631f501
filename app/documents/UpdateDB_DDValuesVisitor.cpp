#include "app/documents/UpdateDB_DDValuesVisitor.h"

#include <ctime>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/UpdateDBFiles.h"
#include "base/StreamReader.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"
#include "viewmodelcat/framework/ViewModelMaskInfo.h"
#include "viewmodelcat/generic/IdStringModels.h"

UpdateDB_DDValuesVisitor::UpdateDB_DDValuesVisitor(UpdateDBFileInfo& file) : m_tracer("UpdateDB")
{
    // The update writes identification strings of its own.
    setIdStringCheckEnabled(false);
    openLog();
    load(file);
}

UpdateDB_DDValuesVisitor::UpdateDB_DDValuesVisitor(const CString& filePath) : m_tracer("UpdateDB")
{
    setIdStringCheckEnabled(false);
    openLog();
    updateViewMasks(filePath);
    UpdateDBFileInfo file(filePath);
    load(file);
}

void UpdateDB_DDValuesVisitor::updateViewMasks(const CString& path)
{
    ViewModelMaskInfo sections;
    sections.setFileName(path);
    for (int n = 0; sections.openSection(n) && !sections.hasError(); ++n) {
        sections.close();
        ViewMask mask;
        ViewMaskObjectInfo request(path, 1);
        request.setSection(n);
        request.setOutsideMaskFolderAllowed(true);
        if (!mask.readFromFile(request)) {
            m_tracer.trace("Bad Mask in Update File\n");
            continue;
        }
        const CString name = mask.getName();
        if (!ViewMaskFilters().existsByName(name))
            continue;
        ViewMask stored;
        stored.setName(name);
        if (!stored.load(true)) {
            traceName("Mask [%s], load from DB failed\n", name);
            continue;
        }
        if (stored.getFileVersionNr() >= mask.getFileVersionNr()) {
            traceName("Mask [%s] is same, newer in DB\n", name);
            stored.close();
            continue;
        }
        // Stored over the old data set in one step: a failed store keeps
        // it. A locked one is unlocked for that and locked again.
        const BYTE level = stored.getLockLevel();
        mask.setLockLevel(level);
        mask.setDataSetHandle(stored.getPersistenceId());
        const bool unlocked = level == 0 || stored.setDataSetLockLevel(0);
        if (unlocked && mask.store(false)) {
            traceName("Mask [%s], save from DB success\n", name);
            mask.close();
            if (level != 0)
                mask.setDataSetLockLevel(level);
        } else {
            if (unlocked && level != 0)
                stored.setDataSetLockLevel(level);
            traceName("Mask [%s], save from DB failed\n", name);
        }
    }
    sections.close();
}

UpdateDB_DDValuesVisitor::~UpdateDB_DDValuesVisitor()
{
    m_tracer.attachTraceFile(nullptr);
    setIdStringCheckEnabled(true);
}

void UpdateDB_DDValuesVisitor::traceName(const char* format, const CString& name)
{
    m_tracer.traceFormat(format, name.GetString());
}

void UpdateDB_DDValuesVisitor::openLog()
{
    const CString name = DocumentSettings::readText(kLogSection, "FileNameLog", kDefaultLogName);
    const bool flush = DocumentSettings::readNumber(kLogSection, "FlushLog", 1) != 0;
    const bool on = DocumentSettings::readNumber(kLogSection, "TraceLog", 1) != 0;
    CString path;
    // A setting may come from an older installation: the log stays in the
    // user's data folder.
    if (Trace::resolveImportedPath(name, path) && !path.IsEmpty()) {
        m_log = std::make_unique<Trace>(path, flush, true);
        m_tracer.attachTraceFile(m_log.get());
    }
    if (on)
        m_tracer.enable();
    else
        m_tracer.disable();
    m_tracer.trace("Update DB");
    m_tracer.trace("=========");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    const bool known = ::localtime_r(&now, &local) != nullptr;
    m_tracer.traceFormat("Date - Time:  %i-%i-%i  %i:%02i:%02i", known ? local.tm_year + 1900 : -1,
                         known ? local.tm_mon + 1 : -1, known ? local.tm_mday : -1, known ? local.tm_hour : -1,
                         known ? local.tm_min : -1, known ? local.tm_sec : -1);
}

void UpdateDB_DDValuesVisitor::load(UpdateDBFileInfo& file)
{
    m_filePath = file.getFileName();
    if (!file.openUpdate() || file.getInputStream() == nullptr) {
        const CString why = file.openFailureText();
        file.close();
        m_tracer.trace("UpdateFile not valid: " + why);
        return;
    }
    m_valid = true;
    if (!file.hasKeys()) {
        file.close();
        return;
    }
    m_updateVersion = file.getVersion();
    m_logicalModel = file.getLogicalModel();
    m_tracer.traceFormat("FileName <%s> Update Version <%i>", m_filePath.GetString(), int(m_updateVersion));

    const CString endMarker = file.getEndMarker();
    const CString endToken = CString("end_") + UpdateDBFileInfo::kFormatName;
    bool marked = false;
    {
        StreamReader reader(*file.getInputStream(), true);
        while (!reader.isEof() && !reader.isTooLong()) {
            const CString word = reader.getToken();
            if (word.IsEmpty() && reader.isEof())
                break;
            if (word.CompareNoCase(endToken) == 0)
                break;
            if (word.CompareNoCase(endMarker) == 0) {
                marked = true;
                break;
            }
            reader.ungetToken();
            if (auto command = parseUpdateCommand(reader, m_tracer))
                m_commands.push_back(std::move(command));
            else
                m_tracer.trace("Error during reading update file");
        }
    }
    // A file that carries the typed file's end marker carries a check value
    // too: a damaged one applies nothing.
    if (marked && !file.verifyCheckValue()) {
        m_tracer.trace("UpdateFile not valid: " + file.checkFailureText());
        m_commands.clear();
        m_valid = false;
    }
    file.close();
    m_tracer.traceFormat("Loaded updaters [%i]", static_cast<int>(m_commands.size()));
}

int UpdateDB_DDValuesVisitor::visit(ApplicationObject* application, ApplicationInfo* info)
{
    return applyCommands(application, info);
}

int UpdateDB_DDValuesVisitor::applyCommands(ApplicationObject* application, ApplicationInfo*)
{
    DeviceDescription* dd = application != nullptr ? application->getDeviceDescription() : nullptr;
    const CString name = dd != nullptr ? dd->getName() : CString();
    traceName("Start update DD [%s]", name);
    bool failed = !m_valid || dd == nullptr;
    for (const auto& command : m_commands)
        failed = !command->apply(application, m_tracer) || failed;
    if (failed) {
        traceName("End update DD [%s]", name);
        return kCommandFailed;
    }
    dd->setUpdateVersion(m_updateVersion);
    return 0;
}

int UpdateDB_DDValuesVisitor::visit()
{
    auto* info = dynamic_cast<DDObjectInfo*>(m_objectInfo);
    if (info == nullptr) {
        m_tracer.trace("No Object Info assigned!");
        return -1;
    }
    const auto notApplicable = [this](const DeviceDescription& dd) {
        if (dd.getLogicalModelId() != m_logicalModel) {
            traceName("Update not applicable for this DD [%s]", dd.getName());
            return true;
        }
        if (dd.getUpdateVersion() >= m_updateVersion) {
            traceName("Version in DD bigger or same as from update (DD[%s])", dd.getName());
            return true;
        }
        return false;
    };
    if (auto* held = dynamic_cast<DeviceDescription*>(info->getObject()); held != nullptr && notApplicable(*held)) {
        m_objectInfo = nullptr;
        return 0;
    }
    if (!m_valid) {
        m_tracer.trace("No Object Info assigned!");
        return -1;
    }
    // A request of its own: the application object takes over what a
    // request carries.
    const CString name = info->getName();
    DDObjectInfo request(info->isTemplate(), name, 0, true, false);
    request.setInitAfterLoad(false);
    request.setState(ApplicationObject::kStorageEdit);
    request.setWithObjects(0);
    ApplicationObject application;
    int result = 0;
    if (!application.loadFromObjectInfo(&request) || application.getDeviceDescription() == nullptr) {
        traceName("Can't load header of DD [%s]", name);
        result = -2;
    } else if (notApplicable(*application.getDeviceDescription())) {
        result = 0;
    } else {
        application.getDeviceDescription()->close();
        request.setWithObjects(1);
        if (!application.loadFromObjectInfo(&request) || application.getDeviceDescription() == nullptr) {
            traceName("Can't load DD [%s]", name);
            result = -3;
        } else if (!application.loadTree()) {
            traceName("Can't load tree for DD [%s]", name);
            result = -4;
        } else if ((result = applyCommands(&application, nullptr)) != 0) {
            traceName("End update DD [%s]", name);
        } else if (!application.getDeviceDescription()->store(false)) {
            traceName("Can't store DD [%s]", name);
            result = -5;
        } else {
            traceName("Update success DD [%s]", name);
        }
    }
    if (DeviceDescription* dd = application.getDeviceDescription())
        dd->close();
    m_objectInfo = nullptr;
    return result;
}

int runDescriptionUpdates(ApplicationObject* application, CString& report)
{
    DeviceDescription* dd = application != nullptr ? application->getDeviceDescription() : nullptr;
    if (dd == nullptr)
        return -1;
    // A file that could not be read may be one of these updates.
    for (const CString& why : UpdateDBFileHandler::getInstance()->getUnreadFiles())
        report += "Update file not read: " + why + "\n";
    WORD version = dd->getUpdateVersion();
    for (UpdateDBFileInfo* file : UpdateDBFileHandler::getInstance()->getUpdatesFor(dd->getLogicalModelId())) {
        if (file->getVersion() <= version)
            continue;
        UpdateDB_DDValuesVisitor visitor(*file);
        if (application->runVisitor(&visitor) != 0) {
            CString line;
            line.Format("Can't update DD to version [%i]\n", static_cast<int>(file->getVersion()));
            report += line;
            return -1;
        }
        version = file->getVersion();
    }
    return 0;
}

bool isDescriptionUpdateDue(ApplicationObject* application)
{
    DeviceDescription* dd = application != nullptr ? application->getDeviceDescription() : nullptr;
    if (dd == nullptr)
        return false;
    const auto files = UpdateDBFileHandler::getInstance()->getUpdatesFor(dd->getLogicalModelId());
    return !files.empty() && files.back()->getVersion() > dd->getUpdateVersion();
}
