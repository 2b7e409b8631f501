#include "app/options/CFileLocationsPropertyPage.h"

#include "app/sessions/SessionComProfileHandler.h"
#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "views/dialogs/FolderDialog.h"
#include "ui/Text.h"

namespace {

CString missingFolderText()
{
    return ResourceMgmt::loadStringOr(CFileLocationsPropertyPage::kMissingFolderText, "This folder does not exist.");
}

} // namespace

CFileLocationsPropertyPage::CFileLocationsPropertyPage(CQorOptions* sheet)
    : PersistentPropertyPage(kTemplateId, "FileLocations", sheet, GeneralGroup)
{
    using namespace pageStyle;
    registerPageTemplate(kTemplateId, 250, 60, "File Locations",
                         {
                             {ui::ItemKind::Button, ID_GROUP, "Communication Settings", 7, 7, 236, 40, kGroupBox},
                             {ui::ItemKind::Edit, ID_FOLDER, "", 14, 22, 170, 14, kEdit},
                             {ui::ItemKind::Button, ID_BROWSE, "Browse...", 188, 22, 50, 14, kTab},
                         });
}

CString CFileLocationsPropertyPage::proposedFolder()
{
    return SessionComProfileHandler().getProfileFolder();
}

bool CFileLocationsPropertyPage::folderExists()
{
    if (m_folder.hasWindow())
        m_path = ui::toCp1252(m_folder.ui::Edit::getText());
    CString path = m_path;
    if (path.IsEmpty())
        return false;
    while (path.GetLength() > 1 && (path.Right(1) == "\\" || path.Right(1) == "/"))
        path = path.Left(path.GetLength() - 1);
    return isExistingDirectory(FileString(path).getNormalizedPath());
}

void CFileLocationsPropertyPage::refreshValid()
{
    const bool valid = folderExists();
    m_folder.setValid(valid);
    if (valid || !changedByUser(ID_FOLDER))
        clearNote(ID_FOLDER);
    else
        noteField(ID_FOLDER, missingFolderText());
}

bool CFileLocationsPropertyPage::onInitDialog()
{
    PersistentPropertyPage::onInitDialog();
    m_folder.subclass(*this, ID_FOLDER);
    m_folder.enable(!isReadOnly());
    m_path = proposedFolder();
    m_folder.setText(m_path);
    m_folder.setValid(folderExists());
    return true;
}

bool CFileLocationsPropertyPage::validate()
{
    // A folder the user left as shown is the one in use.
    if (!m_folder.hasWindow() || !changedByUser(ID_FOLDER))
        return PersistentPropertyPage::validate();
    refreshValid();
    if (!m_folder.isValid())
        return refuseField(ID_FOLDER, missingFolderText());
    return PersistentPropertyPage::validate();
}

void CFileLocationsPropertyPage::onOK()
{
    if (hasWindow() && changedByUser(ID_FOLDER)) {
        m_path = ui::toCp1252(m_folder.ui::Edit::getText());
        if (!CAppRegistry().writeString(keys::propertyPages::kSection, keys::propertyPages::kCommSettingLocation,
                                        m_path))
            noteSaveFailure();
    }
    PersistentPropertyPage::onOK();
}

bool CFileLocationsPropertyPage::onNotify(const ui::Notification& n)
{
    if (n.id == ID_FOLDER && n.code == ui::EN_KILLFOCUS) {
        refreshValid();
        return true;
    }
    if (n.id == ID_BROWSE && n.code == ui::BN_CLICKED) {
        CString start = ui::toCp1252(m_folder.ui::Edit::getText());
        if (!folderExists())
            start = proposedFolder();
        CString title;
        ResourceMgmt::loadString(title, kChooserTitle);
        CFolderDialog chooser(title, start, this,
                              CFolderDialog::kReturnOnlyFsDirs | CFolderDialog::kEditBox |
                                  CFolderDialog::kNewDialogStyle);
        if (chooser.DoModal() == ui::IDOK)
            m_folder.setText(chooser.getPath());
        refreshValid();
        return true;
    }
    return PersistentPropertyPage::onNotify(n);
}
