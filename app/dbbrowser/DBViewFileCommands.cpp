// The browser's import and export commands: which files and folders it
// asks for, which visitor it runs for each, and where it remembers the
// folders ("LastImport", "LastExport" of "ZuraViv").
#include <memory>

#include "app/dbbrowser/DBView.h"
#include "app/dbbrowser/DBLoadStoreHelpers.h"
#include "app/dbbrowser/DirDialog.h"
#include "app/documents/ExchangeFiles.h"
#include "app/documents/ExportDDXVisitor.h"
#include "app/documents/ImportDD_Visitor.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "dbstorecat/DataSetOpening.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "ui/Services.h"
#include "ui/Styles.h"
#include "ui/Text.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"

namespace {

constexpr const char* kSection = "ZuraViv";
constexpr const char* kLastImport = "LastImport";
constexpr const char* kLastExport = "LastExport";
constexpr UINT kNoFileName = 29963;   // "<%s> is no file name; it is not exported."
constexpr UINT kExportFailed = 29964; // "Export to %s failed."

CString text(UINT id)
{
    CString out;
    ResourceMgmt::loadString(out, id);
    return out;
}

CString readFolder(const char* name)
{
    return CAppRegistry().readString(kSection, name, CString());
}

void writeFolder(const char* name, const CString& folder)
{
    CAppRegistry().writeString(kSection, name, folder);
}

CString withoutTrailingSeparator(CString folder)
{
    const int n = folder.GetLength();
    if (n > 1 && (folder[n - 1] == '\\' || folder[n - 1] == '/'))
        folder = folder.Left(n - 1);
    return folder;
}

bool isDescription(const ObjectInfo& info)
{
    return dynamic_cast<const DDObjectInfo*>(&info) != nullptr;
}

CString extensionOf(const ObjectInfo& info, bool order)
{
    return isDescription(info) ? CString(order ? "ddo" : "ddx") : CString("ttm");
}

// Filter index of the import dialog, from 1.
std::unique_ptr<ImportDD_Visitor> makeImporter(int filterIndex, const CString& path)
{
    switch (filterIndex) {
    case 2: return std::make_unique<ImportDDAVisitor>(path);
    case 3:
    case 4: return std::make_unique<ImportDDDVisitor>(path);
    case 5: return std::make_unique<ImportTTMVisitor>(path);
    default: return std::make_unique<ImportDDXVisitor>(path);
    }
}

void tell(const CString& message, UINT icon)
{
    MessageBoxA::showMessageBox(message, MessageBoxA::ButtonsOk, icon, 0);
}

} // namespace

void CDBView::onImport()
{
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Open;
    request.defaultExtension = "ddx";
    request.multiSelect = true;
    request.filter = ui::toUtf8(text(kImportFilter));
    request.folder = ui::toUtf8(readFolder(kLastImport));
    request.parent = this;
    const ui::FileDialogResult chosen = ui::fileDialog(request);
    if (!chosen.ok || chosen.paths.empty())
        return;
    m_refreshOnNotify = false;
    try {
        CString message;
        int result = 0;
        for (const std::string& utf8 : chosen.paths) {
            SaveCursor wait;
            const CString path = ui::toCp1252(utf8);
            std::unique_ptr<ImportDD_Visitor> importer = makeImporter(chosen.filterIndex, path);
            result = importer->visit();
            message = text(result != 0 ? kImportFailed : kImportComplete) + importer->getReport();
            if (result == 0 && dynamic_cast<ImportDDXVisitor*>(importer.get()) != nullptr &&
                !importer->getResultName().IsEmpty()) {
                if (DeviceDescription* stored = importer->getResult())
                    openDataSetAndUpdate(importer->getResultName(), *stored);
            }
            if (result != 0)
                tell(message, MessageBoxA::IconStop);
            // A conversion after the import keeps the result but records
            // what went wrong.
            else if (importer->hasError())
                MessageBoxA::showErrorHandlerReport(importer.get(), MessageBoxA::ButtonsOk, 0, CString(), false);
        }
        if (chosen.paths.size() == 1) {
            if (result == 0)
                tell(message, MessageBoxA::IconInformation);
        } else {
            tell(text(kImportComplete), MessageBoxA::IconInformation);
        }
        writeFolder(kLastImport, FileString(ui::toCp1252(chosen.paths.front())).getDirectory());
        m_refreshOnNotify = true;
    } catch (...) {
        m_refreshOnNotify = true;
    }
    SaveCursor wait;
    refreshList(false);
}

void CDBView::openDataSetAndUpdate(const CString& name, const DeviceDescription& stored)
{
    // The request carries a header of its own: the document that opens it
    // takes it over, and the importer's description dies with the importer.
    auto* header = new DeviceDescription;
    header->setName(name);
    header->setPersistenceId(stored.getPersistenceId());
    header->setLogicalModelId(stored.getLogicalModelId());
    // The tree type decides which tree and masks the opening checks.
    header->setTreeType(stored.getTreeType());
    DDObjectInfo info(header, true);
    info.setName(name);
    dbHelpers::openDataSetForViewing(info);
}

void CDBView::onExport()
{
    const std::vector<std::unique_ptr<ObjectInfo>> infos = m_table->makeInfoList(selectedIds());
    if (infos.empty())
        return;
    CString open;
    // The program's check cannot tell a read-only document from one that
    // edits: any document that shows the description blocks.
    for (const auto& info : infos)
        if (info->isObjectOpen() || !DataSetOpening::checkNotOpen(*info, false))
            open += info->getName() + " ";
    if (!open.IsEmpty()) {
        CString message;
        ResourceMgmt::formatString(message, kOpenDescriptions, {open});
        tell(message, MessageBoxA::IconExclamation);
        return;
    }
    if (infos.size() == 1)
        exportWithFileDialog(*infos.front());
    else
        exportToFolder(infos);
}

void CDBView::onExportOrder()
{
    const std::vector<std::unique_ptr<ObjectInfo>> infos = m_table->makeInfoList(selectedIds());
    if (infos.size() == 1)
        exportOrderWithFileDialog(*infos.front());
    else if (!infos.empty())
        exportOrdersToFolder(infos);
}

bool CDBView::askExportPath(ObjectInfo& info, bool order, CString& path)
{
    const CString extension = extensionOf(info, order);
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Save;
    request.defaultExtension = ui::toUtf8(extension);
    request.fileName = ui::toUtf8(info.getName());
    request.filter = ui::toUtf8(text(kDataExchangeText) + " (*." + extension + ")|*." + extension + "||");
    request.folder = ui::toUtf8(readFolder(kLastExport));
    request.confirmOverwrite = true;
    request.parent = this;
    const ui::FileDialogResult chosen = ui::fileDialog(request);
    if (!chosen.ok || chosen.paths.empty())
        return false;
    path = ui::toCp1252(chosen.paths.front());
    return true;
}

void CDBView::runExport(ObjectInfo& info, const CString& path, bool order)
{
    SaveCursor wait;
    std::unique_ptr<ExportVisitor> visitor;
    if (!isDescription(info))
        visitor = std::make_unique<ExportTTMVisitor>(&info, path);
    else if (order)
        visitor = std::make_unique<ExportDDOVisitor>(&info, path);
    else
        visitor = std::make_unique<ExportDDXVisitor>(&info, path);
    // A declined question of the order export is the user's answer.
    const int result = visitor->visit();
    if (result == -1 || result == 1)
        tellExportFailed(path, visitor->getFailure());
}

void CDBView::tellExportFailed(const CString& path, const CString& why)
{
    CString message;
    ResourceMgmt::formatString(message, kExportFailed, {path});
    if (!why.IsEmpty())
        message += "\n" + why;
    tell(message, MessageBoxA::IconStop);
}

void CDBView::exportWithFileDialog(ObjectInfo& info)
{
    exportViaDialog(info, false);
}

void CDBView::exportOrderWithFileDialog(ObjectInfo& info)
{
    exportViaDialog(info, true);
}

void CDBView::exportViaDialog(ObjectInfo& info, bool order)
{
    CString path;
    if (!askExportPath(info, order, path))
        return;
    runExport(info, path, order);
    writeFolder(kLastExport, FileString(path).getDirectory());
}

void CDBView::exportAllToFolder(const std::vector<std::unique_ptr<ObjectInfo>>& infos, const CString& folder,
                                bool order)
{
    for (const auto& info : infos) {
        const CString path = exchangeFiles::exportPath(folder, info->getName(), extensionOf(*info, order));
        if (path.IsEmpty()) {
            MessageBoxA::showMessageBoxF(kNoFileName, MessageBoxA::ButtonsOk, MessageBoxA::IconStop, {info->getName()});
            continue;
        }
        if (exchangeFiles::exists(path)) {
            exportViaDialog(*info, order);
        } else {
            runExport(*info, FileString(path).getNormalizedPath(), order);
        }
    }
    writeFolder(kLastExport, folder);
}

void CDBView::exportToFolder(const std::vector<std::unique_ptr<ObjectInfo>>& infos)
{
    CString folder = withoutTrailingSeparator(readFolder(kLastExport));
    if (!CDirDialog::browseTitleId(folder, this, CDirDialog::kExportFolderTitle) || folder.IsEmpty())
        return;
    folder = withoutTrailingSeparator(folder);
    writeFolder(kLastExport, folder);
    exportAllToFolder(infos, folder, false);
}

void CDBView::exportOrdersToFolder(const std::vector<std::unique_ptr<ObjectInfo>>& infos)
{
    const CString folder = CDirDialog::getFolder(this, withoutTrailingSeparator(readFolder(kLastExport)));
    if (folder.IsEmpty())
        return;
    writeFolder(kLastExport, folder);
    exportAllToFolder(infos, folder, true);
}
