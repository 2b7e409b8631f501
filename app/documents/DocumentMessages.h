#pragma once
// Message boxes and the save dialog of the documents and visitors, through
// the GUI layer's services (whose sinks answer them in tests). Texts are
// the program's narrow texts; they become UTF-8 only here.
#include <string>

#include "platform/CString.h"
#include "ui/Services.h"
#include "ui/Styles.h"

class ErrorHandlerInterface;

namespace documentMessages {

// The button pressed (IDOK, IDYES ...).
int show(const CString& text, unsigned type);
int showById(UINT textId, unsigned type);
// The collected errors of the holder, then the question's text.
int showErrorReport(const ErrorHandlerInterface& errors, UINT questionId, unsigned type);

struct SaveRequest {
    CString fileName;         // proposed path or name
    CString folder;           // start folder, empty for none
    CString filter;           // "text|pattern|...||"
    CString defaultExtension; // without the dot
    int filterIndex = 0;
};
// The chosen absolute path; false when the dialog was left without OK.
bool askSavePath(const SaveRequest& request, CString& path);

// "An Error occured during saving the data to file." and, on a line of its
// own, why the calling thread's last write failed, in words that name the
// file (nothing more when no write failed since the last clear).
CString saveFailureText();
// Asks whether a save may replace path, which changed on disk since the
// document read or last saved it; true for Yes.
bool askReplaceChangedFile(const CString& path);

} // namespace documentMessages
