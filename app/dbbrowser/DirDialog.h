#pragma once
// The browser's folder picker over the layer's folder dialog: a folder the
// user chose, or an empty path when the user cancelled.
#include "platform/CString.h"
#include "platform/Types.h"

namespace ui {
class Window;
}

class CDirDialog {
public:
    static constexpr UINT kExportFolderTitle = 11106; // "Select the export folder"

    // The initial folder is the folder's text as it comes in; it is left as
    // it was on Cancel.
    static bool browse(CString& folder, ui::Window* owner, const CString& title);
    // Starts from folder but answers an empty text on Cancel.
    static bool browseTitleId(CString& folder, ui::Window* owner, UINT titleId);
    // Titled "Select the export folder".
    static CString getFolder(ui::Window* owner, const CString& initialFolder);
};
