#pragma once
// The release notes: the program's read-me of the current language, shown
// in a fixed-pitch font.
#include "platform/CString.h"
#include "views/dialogs/DialogBase.h"

class CViewReadMe : public DialogBase {
public:
    static constexpr UINT kTemplateId = 15813;
    static constexpr int IDC_TEXT = 16127;
    static constexpr UINT kFileNotFoundTextId = 4740;

    // The read-me of the current language in the program's folder.
    static CString readMePath();
    // The whole file, or string 4740 "File not found".
    static CString loadText(const CString& path);

    explicit CViewReadMe(ui::Window* parent, const CString& path = readMePath());
    const CString& getText() const { return m_text; }

    bool onInitDialog() override;
    void onCancel() override;

private:
    CString m_path;
    CString m_text;
};
