#include "app/documents/ExportMessages.h"

#include "app/documents/DocumentMessages.h"
#include "app/documents/DocumentSettings.h"
#include "base/ErrorHandlerInterface.h"
#include "base/ErrorSystemText.h"
#include "base/TextFormat.h"
#include "platform/AtomicFile.h"
#include "platform/LastError.h"
#include "platform/TextFile.h"

namespace {

// The string-table text filled in, or the built-in English one.
CString filledText(UINT id, const char* fallback, std::initializer_list<textFormat::Arg> arguments)
{
    CString pattern = DocumentSettings::text(id);
    if (pattern.IsEmpty())
        pattern = fallback;
    CString text;
    if (!textFormat::format(text, pattern, arguments))
        text = pattern;
    return text;
}

bool isAbsolutePath(const CString& path)
{
    return !path.IsEmpty() && path[0] == '/';
}

} // namespace

CString exportFolderOrDocuments(const CString& folder)
{
    CString out = isAbsolutePath(folder) ? folder : DocumentSettings::documentsFolder();
    if (!out.IsEmpty() && out.Right(1) != "/")
        out += "/";
    return out;
}

CString joinExportPath(const CString& folder, const CString& name)
{
    if (isAbsolutePath(name) || folder.IsEmpty())
        return name;
    return folder.Right(1) == "/" ? folder + name : folder + "/" + name;
}

bool askSaveFile(const CString& folder, const CString& name, const CString& filter, const CString& defaultExtension,
                 CString& chosen)
{
    documentMessages::SaveRequest request;
    request.folder = folder;
    request.fileName = name;
    request.filter = filter;
    request.defaultExtension = defaultExtension;
    CString path;
    if (!documentMessages::askSavePath(request, path) || !isAbsolutePath(path))
        return false;
    chosen = path;
    return true;
}

CString fileWriteFailureText(const CString& path)
{
    // The words of the write's own failure where it was this file's.
    const platform::WriteFailure failure = platform::lastWriteFailure();
    const DWORD code = GetLastError();
    const CString reason = failure.error != 0 && failure.path == platform::toFileSystemPath(path)
        ? platform::lastWriteFailureText()
        : code != 0 ? LastErrorCode::formatMessage(code) : CString();
    CString text = "Can't write file <" + path + ">";
    if (!reason.IsEmpty())
        text += ": " + reason;
    return text;
}

int showExportMessage(UINT textId, const CString& argument, unsigned type)
{
    const CString pattern = DocumentSettings::text(textId);
    CString text;
    if (pattern.Find("%s") < 0 || !textFormat::format(text, pattern, {argument}))
        text = pattern;
    return documentMessages::show(text, type);
}

int showFileExported(const CString& path)
{
    return documentMessages::show(filledText(kTextFileExported, "File %s successfully exported!", {path}),
                                  ui::MB_ICONINFORMATION);
}

int showExportFailed(const CString& path, const CString& reason)
{
    return documentMessages::show(
        filledText(kTextExportFailed, "Export data to %s failed!\n[Error: %s]", {path, reason}), ui::MB_ICONSTOP);
}

int showErrorReport(const ErrorHandlerInterface& errors, const CString& header, unsigned type)
{
    const CString report = errors.buildErrorReport();
    return documentMessages::show(header.IsEmpty() ? report : header + "\n\n" + report, type);
}
