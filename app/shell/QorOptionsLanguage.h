#pragma once
// The start-up language: lists the languages whose string table is
// installed in a two-letter folder beside the program and stores the
// choice for the next start.
#include <vector>

#include "platform/CString.h"
#include "ui/Dialog.h"

class CQorOptions_Language : public ui::Dialog {
public:
    enum : int { kTemplateId = 4502, ID_NOTE = 4574, ID_LABEL = 4518, ID_LIST = 4520 };

    // programFolder: where the language folders are looked for; empty is
    // the executable's folder.
    explicit CQorOptions_Language(ui::Window* parent, const CString& programFolder = CString());

    void scanLanguageFolders();
    const std::vector<CString>& getCodes() const { return m_codes; }

    bool onInitDialog() override;
    void onOK() override;

private:
    CString m_programFolder;
    std::vector<CString> m_codes;
};
