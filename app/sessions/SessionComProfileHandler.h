#pragma once
// The communication profiles that the communication centre offers: one
// options file ("<name>.mcp") per profile in the profile folder. The handler
// finds them, keeps them by name (without regard to case), fills the
// profile box, registers new files and deletes removed ones, remembers the
// profile used last and, on first use, copies the profiles shipped with the
// program into the user's folder, never over a file of the user's.
//
// The profile folder is the "CommSettingLocation" setting when that names an
// existing folder, else the user's folder ("Communication" below the
// program's application data). A name becomes a file name only when it is a
// safe one (isSafeProfileName).
#include "base/StringKey.h"
#include "base/TByValueMap.h"
#include "platform/CString.h"

// The profile box of the communication centre; the GUI implements it.
class ProfileNameBox {
public:
    virtual ~ProfileNameBox() = default;
    virtual void clearNames() = 0;
    // The box sorts its names.
    virtual void addName(const CString& name) = 0;
};

// Letters, digits, "_", "-" and inner dots, at most 64 characters.
bool isSafeProfileName(const CString& name);

class SessionComProfileHandler {
public:
    class ComProfileItem {
    public:
        ComProfileItem(const CString& name, const CString& path) : m_name(name), m_path(path) {}
        virtual ~ComProfileItem() = default;
        CString getName() const { return m_name; }
        CString getPath() const { return m_path; }

    private:
        CString m_name;
        CString m_path;
    };

    static constexpr const char* kExtension = "mcp";
    static constexpr const char* kUserSubFolder = "Communication";
    static constexpr const char* kShippedSubFolder = "Profiles";

    // The shipped profiles lie in shippedFolder; by default in "Profiles"
    // beside the program, where the build installs them.
    explicit SessionComProfileHandler(const CString& shippedFolder = defaultShippedFolder());
    virtual ~SessionComProfileHandler();
    SessionComProfileHandler(const SessionComProfileHandler&) = delete;
    SessionComProfileHandler& operator=(const SessionComProfileHandler&) = delete;

    // Empties the table, copies the shipped profiles on first use and scans
    // the profile folder.
    void reload();
    // The listed file of that name; else, unless existingOnly, the path a
    // new profile of that name gets (empty for a name that is not safe).
    CString findProfilePath(const CString& name, bool existingOnly);
    void fillComboBox(ProfileNameBox& box);
    void registerProfile(const CString& path, ProfileNameBox& box);
    // Deletes the listed file (a failure is ignored) and drops the entry.
    void removeProfile(const CString& nameOrPath, ProfileNameBox& box);
    CString getLastProfileName();
    void setLastProfileName(const CString& path);

    // A path in the profile folder, the user's folder or the shipped folder:
    // the folder alone, or the file of the name (an empty name: of the last
    // profile, or the folder when there is none). Empty for a name that is
    // not safe.
    CString profilePath(const CString& name, bool folderOnly = false);
    CString userDefaultProfilePath(const CString& name, bool folderOnly = false);
    CString commonProfilePath(const CString& name, bool folderOnly = false);
    // Adds every "*.mcp" file of the folder not listed yet.
    void scanProfiles(const CString& folder);
    void addProfile(const CString& path);
    void copyShippedProfiles();
    // Only a valid options file, and never over an existing file.
    bool copyProfileFile(const CString& source, const CString& target);

    CString getProfileFolder();
    int getProfileCount() const { return m_profiles.getCount(); }

    static CString defaultShippedFolder();

private:
    CString pathIn(const CString& folder, const CString& name, bool folderOnly);
    CString userFolder() const;
    static CString fileTitle(const CString& path);

    TByValueMap<StringKey, ComProfileItem, 1> m_profiles;
    CString m_shippedFolder;
};
