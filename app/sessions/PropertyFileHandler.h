#pragma once
// Loads an options file: a communication options file ("mcp") into a
// session's connection profile, or any options file into the user's
// settings. The registry-export body is read line by line; a value keeps any
// "=" and quote inside it, and files with LF line ends load as well as those
// with CR LF. A file whose check value does not match is refused. Loading
// always leaves the load-profile export switches off.
#include "base/TOptionalByValue.h"
#include "platform/CString.h"
#include "platform/Types.h"

class ConnectionSettings;
class PropertyFileInfo;

// What loading asks of the user; the GUI implements it.
class PropertyFileChooser {
public:
    virtual ~PropertyFileChooser() = default;
    // The file-open dialog (the file must exist); false when cancelled.
    virtual bool chooseFile(const CString& filter, const CString& defaultExtension, const CString& proposedPath,
                            CString& chosenPath) = 0;
    // A message box with the error icon.
    virtual void showError(const CString& text) = 0;
};

class PropertyFileHandler {
public:
    enum FileKind : int { COMMUNICATION_FILE = 0, GENERAL_FILE = 1 };
    // Message and filter texts.
    enum : UINT {
        TEXT_WRONG_FORMAT = 4738,
        TEXT_FILE_NOT_FOUND = 4740,
        TEXT_COMMUNICATION_FILTER = 4558,
        TEXT_GENERAL_FILTER = 4898,
    };

    // The settings and the chooser are not owned; without settings, or for a
    // general file, the values go into the user's settings.
    PropertyFileHandler(int fileKind, ConnectionSettings* settings, PropertyFileChooser* chooser = nullptr);
    ~PropertyFileHandler();
    PropertyFileHandler(const PropertyFileHandler&) = delete;
    PropertyFileHandler& operator=(const PropertyFileHandler&) = delete;

    // Asks for the file when no path is given. False only when a file was
    // chosen and did not load (after the message); a cancelled choice is true.
    bool importFile(const CString& path);
    // The header of the last file read, or null.
    PropertyFileInfo* getFileInfo() const { return m_fileInfo.get(); }

    // 0, or the text id of the failure.
    UINT parseFile();

    void applySectionLine(const CString& line);
    void applyValueLine(const CString& line);
    void fixUpAfterImport();

    // The folder and name proposed to the file dialog.
    CString proposedPath() const;

private:
    bool askForPath(CString& path);
    void remember(const char* prefix) const;
    bool isCommunication() const { return m_fileKind == COMMUNICATION_FILE; }
    // A general file sets only the values the option pages write, never a
    // path, a file name or the session list.
    bool takesValue(const CString& name) const;

    int m_fileKind;
    ConnectionSettings* m_settings;
    PropertyFileChooser* m_chooser;
    CString m_path;
    TOptionalByValue<PropertyFileInfo> m_fileInfo;
    bool m_sectionValid = false;
    bool m_machineSection = false;
    CString m_section;
    // The reader's words of what stood where parseFile found no file at
    // all (a named pipe, a folder ...), told for its text; else empty.
    CString m_failureWords;
};
