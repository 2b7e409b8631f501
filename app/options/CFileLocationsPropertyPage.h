#pragma once
// The "File Locations" page: the folder of the communication settings
// files. It shows the folder the profiles are kept in now; a folder typed
// that does not exist is framed red, said so beside it, and keeps the sheet
// open on the page. Left as shown, the page stores nothing.
#include "app/options/PersistentPropertyPage.h"
#include "views/controls/StatusEdit.h"

class CFileLocationsPropertyPage : public PersistentPropertyPage {
public:
    enum : int {
        kTemplateId = 5001,
        ID_GROUP = 5060,
        ID_FOLDER = 5061,
        ID_BROWSE = 5062,
        kChooserTitle = 4899,
        kMissingFolderText = 30303,
    };
    explicit CFileLocationsPropertyPage(CQorOptions* sheet);

    // False for an empty text; trailing separators do not count.
    bool folderExists();
    // The folder the communication centre keeps its profiles in: the one
    // set here while it exists, else the user's own.
    static CString proposedFolder();

    bool onInitDialog() override;
    void onOK() override;
    bool validate() override;
    bool onNotify(const ui::Notification& n) override;

private:
    // The frame, and the note once the user changed the folder.
    void refreshValid();

    StatusEdit m_folder{false};
    CString m_path;
};
