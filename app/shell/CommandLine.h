#pragma once
// The command line of the start: the document to open (the last argument
// that does not start with "-" and names an existing file; arguments as
// given, never re-split), and the splash request, always on.
//
// The file type: a desktop entry and a MIME type of the documents under the
// user's XDG data folder, registered by the "Associate PRD file type"
// command. The entry's Exec line quotes the program's path as the desktop
// entry rules say; nothing is ever started through a shell.
#include <string>
#include <vector>

#include "platform/CString.h"

class CCustomCommandLineInfo {
public:
    // argv as the program got it (argv[0] is skipped).
    void parse(int argc, const char* const* argv);
    void parse(const std::vector<std::string>& args);

    CString m_strFileName;
    bool m_bShowSplash = true;
};

class CRegisterFileExtension {
public:
    // programPath: the executable (the running one when empty); dataHome:
    // the XDG data folder (the user's when empty).
    explicit CRegisterFileExtension(const std::string& programPath = {}, const std::string& dataHome = {});
    virtual ~CRegisterFileExtension() = default;

    // Writes the registration unless one of a program with a lower major
    // version than this one is there; true when it was written.
    bool registerIfNeeded(const CString& extension);
    // The version of the program the existing entry names; false when
    // there is none or it cannot be read.
    bool getRegisteredVersion(const CString& extension, int& major, int& minor);
    bool registerExtension(const CString& extension);
    // The desktop entry's path for the extension.
    CString getCommandKey(const CString& extension) const;
    // The Exec line's value: the program path quoted and escaped, then %f.
    CString getOpenCommand() const;
    CString getMimeFile(const CString& extension) const;

    // A path as one quoted argument of an Exec line.
    static std::string quoteExecArgument(const std::string& path);

    int getMajor() const { return m_major; }
    int getMinor() const { return m_minor; }

private:
    std::string m_programPath;
    std::string m_dataHome;
    int m_major = -1;
    int m_minor = -1;
};
