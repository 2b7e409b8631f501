#include "app/dbbrowser/DirDialog.h"

#include "base/ResourceMgmt.h"
#include "ui/Styles.h"
#include "views/dialogs/FolderDialog.h"

bool CDirDialog::browse(CString& folder, ui::Window* owner, const CString& title)
{
    CFolderDialog dialog(title, folder, owner, CFolderDialog::kReturnOnlyFsDirs | CFolderDialog::kStatusText);
    if (dialog.DoModal() != ui::IDOK)
        return false;
    folder = dialog.getPath();
    return true;
}

bool CDirDialog::browseTitleId(CString& folder, ui::Window* owner, UINT titleId)
{
    CString title;
    ResourceMgmt::loadString(title, titleId);
    CString chosen = folder;
    const bool ok = browse(chosen, owner, title);
    folder = ok ? chosen : CString();
    return ok;
}

CString CDirDialog::getFolder(ui::Window* owner, const CString& initialFolder)
{
    CString folder = initialFolder;
    browseTitleId(folder, owner, kExportFolderTitle);
    return folder;
}
