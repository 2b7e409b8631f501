#include "app/shell/ChildFrameTools.h"

#include <mutex>

#include "app/shell/AdvancedTreeCtrl.h"
#include "app/shell/TreeDocument.h"
#include "ui/Text.h"

namespace {

void registerToolTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
        ui::DialogTemplate find;
        find.id = FindFullTxt::kTemplateId;
        find.cx = 220;
        find.cy = 50;
        find.caption = "Full Text Search";
        find.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU;
        find.items = {
            {ui::ItemKind::ComboBox, FindFullTxt::IDC_TEXT, "", 7, 7, 150, 80, child | ui::CBS_DROPDOWN | ui::CBS_SORT},
            {ui::ItemKind::Button, FindFullTxt::IDC_FIND, "Find!", 163, 7, 50, 14, child | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 163, 25, 50, 14, child},
        };
        ui::registerDialogTemplate(find);

        ui::DialogTemplate desc;
        desc.id = ChangeDesc::kTemplateId;
        desc.cx = 240;
        desc.cy = 70;
        desc.caption = "Change Descriptive Name";
        desc.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME;
        desc.items = {
            {ui::ItemKind::Static, ui::IDC_STATIC, "Fix Desc", 7, 9, 40, 8, ui::WS_CHILD | ui::WS_VISIBLE},
            {ui::ItemKind::Edit, ChangeDesc::IDC_FIX_DESC, "", 50, 7, 183, 14,
             child | ui::WS_BORDER | ui::ES_READONLY | ui::ES_AUTOHSCROLL},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Var Desc", 7, 27, 40, 8, ui::WS_CHILD | ui::WS_VISIBLE},
            {ui::ItemKind::Edit, ChangeDesc::IDC_VAR_DESC, "", 50, 25, 183, 14, child | ui::WS_BORDER | ui::ES_AUTOHSCROLL},
            {ui::ItemKind::Button, ui::IDOK, "OK", 129, 49, 50, 14, child | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 183, 49, 50, 14, child},
        };
        ui::registerDialogTemplate(desc);
    });
}

} // namespace

// --- FindFullTxt

FindFullTxt::FindFullTxt(ui::Window* parent) : DialogBase(kTemplateId, parent)
{
    registerToolTemplates();
}

FindFullTxt* FindFullTxt::open(ui::Window* parent)
{
    NonModalDialogManager* manager = NonModalDialogManager::getInstance();
    if (auto* found = dynamic_cast<FindFullTxt*>(manager->findDialog(kTemplateId, true)))
        return found;
    return dynamic_cast<FindFullTxt*>(manager->addDialog(std::make_unique<FindFullTxt>(parent), true));
}

bool FindFullTxt::onInitDialog()
{
    return DialogBase::onInitDialog();
}

void FindFullTxt::onShowWindow(bool show)
{
    DialogBase::onShowWindow(show);
    if (show)
        if (ui::ComboBox* box = getTextBox())
            box->setFocus();
}

bool FindFullTxt::listHasPrefix(const std::string& utf8) const
{
    ui::ComboBox* box = getTextBox();
    const std::string wanted = CAdvancedTreeCtrl::lowered(utf8);
    for (int i = 0; box && i < box->getCount(); ++i)
        if (CAdvancedTreeCtrl::lowered(box->getLBText(i)).rfind(wanted, 0) == 0)
            return true;
    return false;
}

void FindFullTxt::OnFind()
{
    ui::ComboBox* box = getTextBox();
    if (!box)
        return;
    const std::string text = box->getText();
    ui::Window* frame = NonModalDialogManager::getInstance()->getActiveFrame();
    auto* hooks = dynamic_cast<TreeFrameHooks*>(frame);
    if (!hooks || !hooks->findText(text))
        return;
    if (!listHasPrefix(text))
        box->addString(text);
}

bool FindFullTxt::onNotify(const ui::Notification& n)
{
    if (n.id == IDC_FIND && n.code == ui::BN_CLICKED) {
        OnFind();
        return true;
    }
    return DialogBase::onNotify(n);
}

// --- ChangeDesc

ChangeDesc::ChangeDesc(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerToolTemplates();
}

bool ChangeDesc::onInitDialog()
{
    if (ui::Window* fixed = getItem(IDC_FIX_DESC))
        fixed->setText(ui::toUtf8(fixedText));
    if (ui::Window* variable = getItem(IDC_VAR_DESC))
        variable->setText(ui::toUtf8(variableText));
    return ui::Dialog::onInitDialog();
}

void ChangeDesc::onOK()
{
    if (ui::Window* variable = getItem(IDC_VAR_DESC))
        variableText = ui::toCp1252(variable->getText());
    ui::Dialog::onOK();
}
