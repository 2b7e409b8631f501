#pragma once
// What the exporters add to the documents' messages: their texts, the
// folder they write to and the messages that fill in a file name.
#include "platform/CString.h"
#include "ui/Services.h"

class ErrorHandlerInterface;

enum : UINT {
    kTextProceedQuestion = 6033,    // "Would you like to proceed?"
    kTextTransferExported = 6034,   // "Transfer File %s successfully exported!"
    kTextExportCancelled = 6039,    // "File export cancelled!"
    kTextPrdFilter = 6040,          // "Qor Device Document (*.prd)|*.prd|All Files (*.*)|*.*||"
    kTextInconsistentExport = 6041, // "File %s exported but may contains inconsistent data!"
    kTextReplaceQuestion = 6043,    // "One or more file with this name exists. Replace?"
    kTextQorFilter = 6044,          // "Production Line Data (*.qor)|*.qor|All Files (*.*)|*.*||"
    kTextConversionQuestion = 6217, // "An error occured during conversion of\n<%s>.\n\nSave production file anyway?"
    kTextFileExported = 20050,      // "File %s successfully exported!"
    kTextExportFailed = 20054,      // "Export data to %s failed!\n[Error: %s]"
    kTextNotConsistent = 20056,     // "not consistent"
    kTextConverterErrors = 20058,   // "converter file has errors"
    kTextConverterMissing = 20059,  // "converter file not found"
    kTextBadError = 20060,          // "bad error"
};

// The folder as an absolute folder ending with "/": a relative or empty one
// becomes the user's documents folder.
CString exportFolderOrDocuments(const CString& folder);
// Folder and name joined with one "/"; a name that is an absolute path
// stays as it is.
CString joinExportPath(const CString& folder, const CString& name);

// A save dialog in the folder proposing the name; the chosen path, which is
// absolute. False when cancelled.
bool askSaveFile(const CString& folder, const CString& name, const CString& filter, const CString& defaultExtension,
                 CString& chosen);

// "Can't write file <path>" with the system's reason.
CString fileWriteFailureText(const CString& path);

// The string-table text with one "%s" filled in (the text alone when it has
// no placeholder); the message box's button.
int showExportMessage(UINT textId, const CString& argument, unsigned type);
// The closing messages of the production exports: "File %s successfully
// exported!" with the path (information icon), or "Export data to %s
// failed!\n[Error: %s]" with the path and the reason (error icon).
int showFileExported(const CString& path);
int showExportFailed(const CString& path, const CString& reason);
// The errors of the holder in one box, under the header when one is given.
int showErrorReport(const ErrorHandlerInterface& errors, const CString& header, unsigned type = ui::MB_OK);
