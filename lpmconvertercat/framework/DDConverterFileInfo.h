#pragma once
// The typed data file of converter definitions (".lpc"). Setting its path
// also names it to the converter tracer, so that every converter trace
// line tells the file it came from.
#include "base/GeneralFileInfo.h"

class DDConverterFileInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "Device_Description_Translator_V_1_1";

    DDConverterFileInfo();
    void setFileName(const CString& path);
    // The lines of the file before the first token of its body (the body
    // reader's line count goes on from there); 0 before a header was read.
    std::uint32_t countHeaderLines();
};

// The full path of a converter file of that name and default extension:
// the folder from the setting "LPMConverterPath" of "ZuraViv" (else the
// data folder), the extension from "LPMConverterExt". A bare name must be
// a safe file name and a name with folders must be absolute; empty
// otherwise.
CString converterFilePath(const CString& name, const char* defaultExtension);
