#pragma once
// The "File Locations" page: the folder of the communication settings
// files. A folder that does not exist is framed red and keeps the sheet
// open on the page.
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
    };
    explicit CFileLocationsPropertyPage(CQorOptions* sheet);

    // False for an empty text; trailing separators do not count.
    bool folderExists();
    static CString proposedFolder();

    bool onInitDialog() override;
    void onOK() override;
    bool validate() override;
    bool onNotify(const ui::Notification& n) override;

private:
    void refreshValid();

    StatusEdit m_folder{false};
    CString m_path;
};
