#include "views/dialogs/FolderDialog.h"

#include <sys/stat.h>

#include "ui/Application.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "views/dialogs/WindowTitle.h"

CFolderDialog::CFolderDialog(const CString& title, const CString& initialFolder, ui::Window* parent, UINT flags)
    : m_title(title), m_initialFolder(initialFolder), m_parent(parent), m_flags(flags)
{
}

int CFolderDialog::DoModal()
{
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Folder;
    const CString own = m_caption.IsEmpty() ? m_title : m_caption;
    const CString head = getApplicationTitle();
    request.title = ui::toUtf8(own.IsEmpty() ? head : head + " - " + own);
    request.folder = ui::toUtf8(m_initialFolder);
    request.parent = m_parent ? m_parent : ui::Application::mainWindow();
    const ui::FileDialogResult result = ui::fileDialog(request);
    if (!result.ok)
        return ui::IDCANCEL;
    m_chosenPath.Empty();
    if (result.paths.empty())
        return -1;
    const CString path = ui::toCp1252(result.paths.front());
    struct stat st {};
    if (path.IsEmpty() || path.GetLength() >= static_cast<int>(kMaxPath) || ::stat(result.paths.front().c_str(), &st) != 0
        || !S_ISDIR(st.st_mode))
        return -1;
    m_chosenPath = path;
    return ui::IDOK;
}
