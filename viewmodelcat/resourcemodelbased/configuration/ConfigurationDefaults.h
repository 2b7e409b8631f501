#pragma once
// The family default-value files that a configuration change re-applies.
// Their names are made from texts the meter reports (class digit, firmware
// version), so a name is taken only as a plain file name inside the folder
// of the setting "IDStringFilePath" of "ZuraViv".
#include "platform/CString.h"

class DD_Helper;

// The file's path; empty for a name that is no plain file name ("../x") or
// a file that does not exist.
CString resolveFamilyDefaultsFile(const CString& name);
// Applies the named file when it exists; false otherwise.
bool applyFamilyDefaults(DD_Helper& helper, const CString& name);
// The same; when the file is missing and its name ends in the firmware
// version, the files of the earlier versions of that line are tried
// newest first ("C4_H03": "C4_H02", "C4_H01", "C4_H00").
bool applyFamilyDefaultsWithFallback(DD_Helper& helper, const CString& name, const CString& version);
