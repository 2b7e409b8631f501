#pragma once
// Identification-string files: typed data files mapping logical names (or
// their placeholder patterns) to the codes a meter shows on its display,
// one record "[logical name] IDString value" a line. A name without a
// folder lies in the "DataPath" folder (or the program's); ".ids" is added
// to a name without an extension. The empty name is the machine-wide
// setting "IDStringFile" of "ZuraViv" (default "OBIS").
#include <functional>

#include "base/GeneralFileInfo.h"
#include "platform/CString.h"

class DD_IdStringFileInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "DD_IdString_Version_1_0";
    static constexpr const char* kExtension = "ids";
    static constexpr const char* kSection = "ZuraViv";
    static constexpr const char* kFileKey = "IDStringFile";
    static constexpr const char* kDefaultFileName = "OBIS";
    static constexpr const char* kRecordKey = "IDSTRING";

    explicit DD_IdStringFileInfo(const CString& fileName);
    ~DD_IdStringFileInfo() override = default;

    // Opened, and its header read.
    bool openForReadingDefault() override;
    // Calls record for every record of the body in file order (logical name
    // without its brackets, value); false when the file cannot be read.
    bool readRecords(const std::function<void(const CString& logicalName, const CString& value)>& record);

    static CString getDefaultFilePath();
    static CString completePath(const CString& fileName);

private:
    CString m_version;
};
