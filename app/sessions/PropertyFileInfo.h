#pragma once
// The header of an options file: a typed data file whose format name is
// "Property_Version_V_2_1" (files of "Property_Version_V_2_0" are read too)
// and whose declarations say the file's kind ("PropertyType": "mcp" for
// communication options, "mgp" for general ones) and which program made and
// last changed it.
#include "base/GeneralFileInfo.h"
#include "platform/CString.h"

class PropertyFileInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "Property_Version_V_2_1";
    static constexpr const char* kOldFormatName = "Property_Version_V_2_0";
    static constexpr const char* kHeaderText = "QorOptions";
    static constexpr const char* kPropertyType = "PropertyType";
    static constexpr const char* kSerialInterfaceType = "SerialInterfaceType";
    static constexpr const char* kCommunicationType = "mcp";
    static constexpr const char* kGeneralType = "mgp";

    PropertyFileInfo();
    explicit PropertyFileInfo(const CString& path);

    // The tool values first, then the header.
    bool openForWritingChecked(bool append) override;
    // Tries the older format name when the current one is not found.
    bool openForReadingDefault() override;
    using GeneralFileInfo::openForReading;

    // Version, build text and package of the program, as "Create" values of
    // a new file and "Modify" values of one read before.
    virtual void addToolInfo();
    // "<name>Create" unless that holds a value already, else "<name>Modify".
    void setToolValue(const CString& name, const CString& value);

    bool isOldVersion() const { return m_oldVersion; }
    // The header of an existing file (true when there is none), so that a
    // rewrite keeps its "Create" values.
    bool readIfExists();

private:
    bool m_oldVersion = false;
};

// Writes a communication options file with the profile text as its body, as
// the communication centre saves a profile: an existing file keeps its
// "Create" values and its format name. False when it cannot be written.
bool writeProfileFile(const CString& path, const CString& profileText);
