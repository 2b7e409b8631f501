/*
 * Builds the dialog template once in code, then runs a round trip between the caller's fields and
 * the controls. The constructor registers the template, onInitDialog fills the type list for the
 * current mode and shows the name and prompt, and onOK reads them back before it closes the
 * dialog. The setters must therefore be called before the dialog runs, and the getters give the
 * user's choice only after OK.
 */
#include "app/dbbrowser/SaveAsDlg.h"

#include <mutex>
#include <vector>

#include "base/ResourceMgmt.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "views/dialogs/WindowTitle.h"

namespace {
constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = SaveAsDlg::kTemplateId;
        t.cx = 236;
        t.cy = 92;
        t.caption = "Save As";
        t.items = {
            {ui::ItemKind::Static, SaveAsDlg::kPromptId, "", 7, 7, 222, 18, kVisible},
            {ui::ItemKind::Static, -1, "Name:", 7, 31, 60, 8, kVisible},
            {ui::ItemKind::Edit, SaveAsDlg::kNameId, "", 70, 29, 159, 12,
             kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::WS_TABSTOP},
            {ui::ItemKind::Static, -1, "Save as t&ype:", 7, 49, 60, 8, kVisible},
            {ui::ItemKind::ComboBox, SaveAsDlg::kTypeId, "", 70, 47, 159, 60,
             kVisible | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL | ui::WS_TABSTOP},
            {ui::ItemKind::Button, ui::IDOK, "OK", 125, 71, 50, 14, kVisible | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 179, 71, 50, 14, kVisible | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

CString text(UINT id)
{
    CString out;
    ResourceMgmt::loadString(out, id);
    return out;
}
} // namespace

SaveAsDlg::SaveAsDlg(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerTemplate();
}

bool SaveAsDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    // Indexed by the mode; a mode outside 0 to 3 falls back to row 0. The first text of a row is
    // preselected, so mode 3 starts on the article text and mode 1 on the order text.
    static const std::vector<UINT> entries[] = {
        {kDataText}, {kOrderText, kDataText}, {kViewMaskText}, {kArticleText, kOrderText, kDataText}};
    if (auto* box = getItemAs<ui::ComboBox>(kTypeId)) {
        box->resetContent();
        for (UINT id : entries[m_mode >= 0 && m_mode <= 3 ? m_mode : 0])
            box->addString(ui::toUtf8(text(id)));
        box->setCurSel(0);
    }
    setItemText(kNameId, ui::toUtf8(m_name));
    setItemText(kPromptId, ui::toUtf8(m_prompt));
    WindowTitle::setTitle(this, CString(), CString());
    return true;
}

void SaveAsDlg::onOK()
{
    m_name = ui::toCp1252(getItemText(kNameId));
    m_prompt = ui::toCp1252(getItemText(kPromptId));
    CString selected;
    if (auto* box = getItemAs<ui::ComboBox>(kTypeId); box && box->getCurSel() >= 0)
        selected = ui::toCp1252(box->getLBText(box->getCurSel()));
    // The choice is recognised by its text, not its position, because the same type stands at
    // different places: the order text is entry 0 in mode 1 but entry 1 in mode 3.
    m_asOrder = selected == text(kOrderText);
    m_asArticle = selected == text(kArticleText);
    m_name.Trim();
    endDialog(ui::IDOK);
}
