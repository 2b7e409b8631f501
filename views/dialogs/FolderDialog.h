#pragma once
// Chooses a folder through the layer's folder dialog service. The caption
// follows the title rule (the program's title, " - " and the caption).
#include "platform/CString.h"
#include "platform/Types.h"

namespace ui {
class Window;
}

class CFolderDialog {
public:
    // Flags of the shell's folder browser as the program passes them.
    static constexpr UINT kReturnOnlyFsDirs = 0x01;
    static constexpr UINT kStatusText = 0x04;
    static constexpr UINT kEditBox = 0x10;
    static constexpr UINT kNewDialogStyle = 0x40;
    static constexpr UINT kMaxPath = 260;

    CFolderDialog(const CString& title, const CString& initialFolder, ui::Window* parent, UINT flags);
    virtual ~CFolderDialog() = default;

    void setCaption(const CString& caption) { m_caption = caption; }
    // IDOK (1) with the folder in getPath, IDCANCEL (2), or -1 when what was
    // chosen is no folder of the file system.
    virtual int DoModal();
    const CString& getPath() const { return m_chosenPath; }

private:
    CString m_title;
    CString m_initialFolder;
    CString m_caption;
    CString m_chosenPath;
    ui::Window* m_parent;
    UINT m_flags;
};
