// The browser's production-file import and the migration files that carry
// a stored description's default values to another database.
#include <memory>
#include <string>
#include <vector>

#include "app/dbbrowser/DBTable.h"
#include "app/dbbrowser/DBView.h"
#include "app/dbbrowser/DirDialog.h"
#include "app/documents/DocumentMessages.h"
#include "app/documents/ExchangeFiles.h"
#include "app/documents/ExportDDXVisitor.h"
#include "app/documents/ImportPRDsVisitor.h"
#include "app/documents/ProductionFileCheck.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "base/SaveStatusBar.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "platform/AtomicFile.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"

namespace {

constexpr const char* kSection = "ZuraViv";
constexpr const char* kLastImport = "LastImport";
constexpr const char* kLastExport = "LastExport";
constexpr const char* kMigrationFilter = "Migration File (*.def)|*.def||";

CString withoutOneSeparator(CString folder)
{
    const int n = folder.GetLength();
    if (n > 1 && (folder[n - 1] == '\\' || folder[n - 1] == '/'))
        folder = folder.Left(n - 1);
    return folder;
}

void tell(const CString& message, UINT icon)
{
    MessageBoxA::showMessageBox(message, MessageBoxA::ButtonsOk, icon, 0);
}

} // namespace

void CDBView::onImportPrdFiles()
{
    m_refreshOnNotify = false;
    try {
        ImportPRDsVisitor visitor{CString()};
        visitor.visit();
    } catch (...) {
    }
    m_refreshOnNotify = true;
    refreshList(false);
}

void CDBView::onMigrationExport()
{
    CAppRegistry registry;
    const CString initial = withoutOneSeparator(registry.readString(kSection, kLastExport, CString()));
    CString folder = initial;
    if (!CDirDialog::browseTitleId(folder, this, CDirDialog::kExportFolderTitle) || folder.IsEmpty())
        return;
    folder = withoutOneSeparator(folder);
    registry.writeString(kSection, kLastExport, folder);
    for (const auto& info : m_table->makeInfoList(selectedIds())) {
        auto* header = dynamic_cast<DeviceDescription*>(info->getObject());
        const bool description = dynamic_cast<DDObjectInfo*>(info.get()) != nullptr;
        const CString extension = description ? "def" : "ttm";
        // A data-set name that is no file name is asked for.
        CString path = exchangeFiles::exportPath(folder, info->getName(), extension);
        if (path.IsEmpty() || FileString(path).exists()) {
            ui::FileDialogRequest request;
            request.kind = ui::FileDialogRequest::Save;
            request.defaultExtension = ui::toUtf8(extension);
            request.fileName = ui::toUtf8(info->getName());
            request.filter = ui::toUtf8(CString("Data Exchange (*.") + extension + ")|*." + extension + "||");
            request.folder = ui::toUtf8(initial);
            request.parent = this;
            const ui::FileDialogResult chosen = ui::fileDialog(request);
            path = chosen.ok && !chosen.paths.empty() ? ui::toCp1252(chosen.paths.front()) : CString();
        } else {
            path = FileString(path).getNormalizedPath();
        }
        if (path.IsEmpty())
            continue;
        SaveCursor wait;
        if (!description) {
            ExportTTMVisitor mask(info.get(), path);
            if (mask.visit() != 0)
                tellExportFailed(path, mask.getFailure());
            continue;
        }
        SaveStatusBar status("Migration file export in progress: " + path + " ...");
        DeviceDescription copy;
        if (header != nullptr)
            copy.setLogicalModelId(header->getLogicalModelId());
        copy.setName(header != nullptr ? header->getName() : info->getName());
        DD_DefValueHandler_V_3_0 handler(&copy, path, true);
        platform::clearLastWriteFailure();
        if (!handler.exportFromDatabase()) {
            SaveStatusBar failed("(!) Migration file export failed: " + path);
            tell(documentMessages::saveFailureText(), MessageBoxA::IconExclamation);
        }
    }
    registry.writeString(kSection, kLastExport, folder);
    SaveStatusBar done(CString("Migration file export complete."));
    tell("Export complete.", MessageBoxA::IconInformation);
}

void CDBView::onMigrationImport()
{
    CAppRegistry registry;
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Open;
    request.defaultExtension = "def";
    request.multiSelect = true;
    request.filter = kMigrationFilter;
    request.folder = ui::toUtf8(registry.readString(kSection, kLastImport, CString()));
    request.parent = this;
    const ui::FileDialogResult chosen = ui::fileDialog(request);
    if (!chosen.ok || chosen.paths.empty())
        return;
    m_refreshOnNotify = false;
    try {
        for (const std::string& utf8 : chosen.paths) {
            SaveCursor wait;
            const CString path = ui::toCp1252(utf8);
            SaveStatusBar status("Migration file import in progress: " + path + " ...");
            // A file that is none is told as what it is, as the production
            // import tells it.
            if (const CString refused = migrationFile::refusal(path); !refused.IsEmpty()) {
                SaveStatusBar failed("(!) Migration file import failed: " + path);
                tell(refused, MessageBoxA::IconExclamation);
                break;
            }
            DeviceDescription target;
            DD_DefValueHandler_V_3_0 handler(&target, path, true);
            if (!handler.importToDatabase()) {
                const int code = target.getErrorCode() != 0 ? static_cast<int>(target.getErrorCode()) : -1;
                CString message;
                ResourceMgmt::loadString(message, kImportFailed);
                CString number;
                number.Format("%d", code);
                SaveStatusBar failed("(!) Migration file import failed: " + path);
                tell(message + number, MessageBoxA::IconStop);
                break;
            }
        }
        registry.writeString(kSection, kLastImport, FileString(ui::toCp1252(chosen.paths.front())).getDirectory());
        SaveStatusBar done(CString("Migration file import complete."));
        tell("Import complete.", MessageBoxA::IconInformation);
    } catch (...) {
    }
    m_refreshOnNotify = true;
    SaveCursor wait;
    refreshList(false);
}
