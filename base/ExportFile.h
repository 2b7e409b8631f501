#pragma once
// Exports into a file the user chose: the file is replaced whole or not at
// all (a failed or cut-off write leaves the old one as it was), and is the
// owner's alone: what a view or a document exports is the description's
// data.
#include <string>
#include <string_view>

#include "platform/CString.h"

// The text a failed export shows: "Cannot write the export file <path>:
// <reason>".
CString exportWriteError(const std::string& path, int err);

// Writes content as the whole new file at path (a file-system path). False,
// with the text above in error, when it could not; error is left alone
// otherwise.
bool writeExportFile(const std::string& path, std::string_view content, CString& error);
