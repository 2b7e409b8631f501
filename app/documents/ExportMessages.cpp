#include "app/documents/ExportMessages.h"

#include "app/documents/DocumentSettings.h"
#include "base/ErrorHandlerInterface.h"
#include "base/ErrorSystemText.h"
#include "base/TextFormat.h"
#include "platform/Cp1252.h"
#include "platform/LastError.h"

namespace {

std::string utf8(const CString& text)
{
    return cp1252::toUtf8(text.str());
}

bool isAbsoluteFolder(const CString& folder)
{
    return !folder.IsEmpty() && folder[0] == '/';
}

bool runFileDialog(ui::FileDialogRequest& request, CString& chosen)
{
    const ui::FileDialogResult result = ui::fileDialog(request);
    if (!result.ok || result.paths.empty())
        return false;
    const CString path(cp1252::fromUtf8(result.paths.front()).c_str());
    if (!isAbsoluteFolder(path))
        return false;
    chosen = path;
    return true;
}

} // namespace

CString exportFolderOrDocuments(const CString& folder)
{
    CString out = isAbsoluteFolder(folder) ? folder : DocumentSettings::documentsFolder();
    if (!out.IsEmpty() && out.Right(1) != "/")
        out += "/";
    return out;
}

CString joinExportPath(const CString& folder, const CString& name)
{
    if (isAbsoluteFolder(name) || folder.IsEmpty())
        return name;
    return folder.Right(1) == "/" ? folder + name : folder + "/" + name;
}

bool askSaveFile(const CString& folder, const CString& name, const CString& filter, const CString& defaultExtension,
                 CString& chosen)
{
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Save;
    request.folder = utf8(folder);
    request.fileName = utf8(name);
    request.filter = utf8(filter);
    request.defaultExtension = utf8(defaultExtension);
    request.confirmOverwrite = true;
    return runFileDialog(request, chosen);
}

bool askOpenFile(const CString& folder, const CString& filter, CString& chosen)
{
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Open;
    request.folder = utf8(folder);
    request.filter = utf8(filter);
    request.confirmOverwrite = false;
    return runFileDialog(request, chosen);
}

CString fileWriteFailureText(const CString& path)
{
    const DWORD code = GetLastError();
    const CString reason = code != 0 ? LastErrorCode::formatMessage(code) : CString();
    CString text = "Can't write file <" + path + ">";
    if (!reason.IsEmpty())
        text += ": " + reason;
    return text;
}

int showMessageText(const CString& text, unsigned type)
{
    ui::MessageBoxRequest request;
    request.text = utf8(text);
    request.type = type;
    return ui::messageBox(request);
}

int showExportMessage(UINT textId, const CString& argument, unsigned type)
{
    const CString pattern = DocumentSettings::text(textId);
    CString text;
    if (pattern.Find("%s") < 0 || !textFormat::format(text, pattern, {argument}))
        text = pattern;
    return showMessageText(text, type);
}

int showErrorReport(const ErrorHandlerInterface& errors, const CString& header, unsigned type)
{
    const CString report = errors.buildErrorReport();
    return showMessageText(header.IsEmpty() ? report : header + "\n\n" + report, type);
}
