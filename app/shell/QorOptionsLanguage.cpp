/*
 * Offers the installed languages in a sorted drop-down list and hands the chosen entry to
 * LanguageHandler on OK. scanLanguageFolders fills m_codes from the disk, onInitDialog turns the
 * codes into display names, and onOK reads the text back. The list works by text throughout,
 * because its own sorting breaks any match between list positions and m_codes.
 */
#include "app/shell/QorOptionsLanguage.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "app/shell/LanguageHandler.h"
#include "app/shell/Quorla.h"
#include "base/ResourceMgmt.h"
#include "platform/Module.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "views/dialogs/WindowTitle.h"

namespace {

void registerLanguageTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style kChild = ui::WS_CHILD | ui::WS_VISIBLE;
        ui::DialogTemplate t;
        t.id = CQorOptions_Language::kTemplateId;
        t.cx = 186;
        t.cy = 92;
        t.caption = "Language";
        t.items = {
            {ui::ItemKind::Static, CQorOptions_Language::ID_NOTE,
             "IMPORTANT: \nChange of language only takes effect after restarting the application.", 7, 7, 172, 26,
             kChild},
            {ui::ItemKind::Static, CQorOptions_Language::ID_LABEL, "Language", 7, 42, 50, 8, kChild},
            {ui::ItemKind::ComboBox, CQorOptions_Language::ID_LIST, "", 60, 40, 119, 80,
             kChild | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST | ui::CBS_SORT},
            {ui::ItemKind::Button, ui::IDOK, "OK", 36, 70, 50, 14, kChild | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 100, 70, 50, 14, kChild | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

} // namespace

CQorOptions_Language::CQorOptions_Language(ui::Window* parent, const CString& programFolder)
    : ui::Dialog(kTemplateId, parent), m_programFolder(programFolder)
{
    registerLanguageTemplate();
}

void CQorOptions_Language::scanLanguageFolders()
{
    m_codes.clear();
    // A folder given to the constructor takes precedence over the program's own.
    const CString folder = m_programFolder.IsEmpty() ? LanguageHandler::getProgramFolder() : m_programFolder;
    std::error_code error;
    std::vector<CString> found;
    // With the error code passed, a folder that cannot be opened gives an empty range instead of
    // an exception, and the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder.str(), error)) {
        if (!entry.is_directory(error))
            continue;
        const std::string name = entry.path().filename().string();
        // Only names of exactly two bytes count, so "de" goes on to the library test and "deu"
        // does not.
        if (name.size() != 2)
            continue;
        // The folder name alone is not enough: without a library for this tool inside, the
        // language is not offered.
        if (!ResourceMgmt::findLibraryInFolder(CString(entry.path().string()), Quorla::getToolName()).IsEmpty())
            found.emplace_back(name);
    }
    // The folder order of the system is no order at all.
    std::sort(found.begin(), found.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
    m_codes = std::move(found);
}

bool CQorOptions_Language::onInitDialog()
{
    ui::Dialog::onInitDialog();
    centerOver(nullptr);
    LanguageHandler* handler = LanguageHandler::getInstance();
    scanLanguageFolders();
    auto* list = getItemAs<ui::ComboBox>(ID_LIST);
    if (list) {
        list->resetContent();
        for (const CString& code : m_codes) {
            const LanguageElement* language = handler->findLanguage(code);
            // A code the handler does not know is listed as the bare code, so an installed
            // language is never left out.
            list->addString(ui::toUtf8(language ? language->getDisplayName() : code));
        }
        // A program version with major number 0 gets an additional empty entry.
        if (platform::programVersion().major == 0)
            list->addString("");
        list->enable(list->getCount() > 0);
        const std::string current = ui::toUtf8(LanguageHandler::getCurrentLanguage(true));
        // The current language is looked up by its shown text, from the start of the list.
        list->setCurSel(list->findStringExact(-1, current));
    }
    WindowTitle::setTitle(this, "Language", CString());
    return true;
}

void CQorOptions_Language::onOK()
{
    // Stays empty when nothing is selected. Otherwise it holds the text as listed, a display name
    // or a bare code, converted back from UTF-8.
    CString chosen;
    if (auto* list = getItemAs<ui::ComboBox>(ID_LIST); list && list->getCurSel() >= 0)
        chosen = ui::toCp1252(list->getLBText(list->getCurSel()));
    LanguageHandler::setLanguage(chosen, false);
    ui::Dialog::onOK();
}
