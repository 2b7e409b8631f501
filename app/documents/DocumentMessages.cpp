/*
 * Shows the message boxes and the save dialog with the shell's main window as parent. All boxes go
 * through show, which converts the text to UTF-8; functions that take a text id look it up in the
 * string table first.
 */
#include "app/documents/DocumentMessages.h"

#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "base/ErrorHandlerInterface.h"
#include "base/TextFormat.h"
#include "platform/TextFile.h"
#include "ui/Text.h"

namespace {

constexpr UINT kSaveFailedText = 15594;
constexpr UINT kChangedOnDiskText = 29930;
constexpr const char* kChangedOnDiskFallback =
    "The file %s was changed on disk since this document read or last saved it.\n"
    "Replace it with this document, and lose those changes?";

} // namespace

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

// A questionId of 0 means no question: the report is then built with an empty text.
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
    // When the dialog is left, path keeps its old value. An OK without any path gives true with an
    // empty path, so callers have to test for both, as PanicSaveVisitor does.
    if (!result.ok)
        return false;
    path = result.paths.empty() ? CString() : ui::toCp1252(result.paths.front());
    return true;
}

CString saveFailureText()
{
    CString text = DocumentSettings::text(kSaveFailedText);
    const CString reason = platform::lastWriteFailureText();
    // Trailing white space is trimmed first, so that the reason starts on the very next line.
    if (!reason.IsEmpty())
        text.TrimRight() += "\n" + reason;
    return text;
}

bool askReplaceChangedFile(const CString& path)
{
    CString pattern = DocumentSettings::text(kChangedOnDiskText);
    // A missing text loads as empty and has no "%s" either; the built-in wording then makes sure
    // the question names the file.
    if (pattern.Find("%s") < 0)
        pattern = kChangedOnDiskFallback;
    CString question;
    // If formatting fails, the raw pattern is shown, since an empty box would ask nothing.
    if (!textFormat::format(question, pattern, {path}))
        question = pattern;
    return show(question, ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

} // namespace documentMessages
