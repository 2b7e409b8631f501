#include "app/documents/DocumentMessages.h"

#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "base/ErrorHandlerInterface.h"
#include "ui/Text.h"

namespace documentMessages {

int show(const CString& text, unsigned type)
{
    ui::MessageBoxRequest request;
    request.text = ui::toUtf8(text);
    request.caption = "Quorla";
    request.type = type;
    request.parent = DocumentShell::get().getMainWindow();
    return ui::messageBox(request);
}

int showById(UINT textId, unsigned type)
{
    return show(DocumentSettings::text(textId), type);
}

int showErrorReport(const ErrorHandlerInterface& errors, UINT questionId, unsigned type)
{
    return show(errors.buildErrorReport(questionId != 0 ? DocumentSettings::text(questionId) : CString()), type);
}

bool askSavePath(const SaveRequest& request, CString& path)
{
    ui::FileDialogRequest dialog;
    dialog.kind = ui::FileDialogRequest::Save;
    dialog.folder = ui::toUtf8(request.folder);
    dialog.fileName = ui::toUtf8(request.fileName);
    dialog.filter = ui::toUtf8(request.filter);
    dialog.defaultExtension = ui::toUtf8(request.defaultExtension);
    dialog.confirmOverwrite = true;
    dialog.parent = DocumentShell::get().getMainWindow();
    const ui::FileDialogResult result = ui::fileDialog(dialog);
    if (!result.ok)
        return false;
    path = result.paths.empty() ? CString() : ui::toCp1252(result.paths.front());
    return true;
}

} // namespace documentMessages
