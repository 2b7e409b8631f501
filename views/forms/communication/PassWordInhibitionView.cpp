#include "views/forms/communication/PassWordInhibitionView.h"

#include <string>

#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/PassWordInhibitionModel.h"

void PassWordInhibitionView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 250;
    t.cy = 38;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Number of attempts before inhibition", 4, 6, 140, 8, shown},
        {ItemKind::ComboBox, kAttemptsId, "", 150, 4, 36, 120, list},
        {ItemKind::Static, ui::IDC_STATIC, "Recover from inhibition after", 4, 22, 140, 8, shown},
        {ItemKind::ComboBox, kHoursId, "", 150, 20, 36, 120, list},
        {ItemKind::Static, ui::IDC_STATIC, "hours", 190, 22, 30, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

PassWordInhibitionView::PassWordInhibitionView(PassWordInhibitionModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_attempts.subclass(*content, kAttemptsId);
    CString attempts;
    for (int i = 0; i <= 15; ++i)
        attempts.AppendFormat(i ? "~%d" : "%d", i);
    m_attempts.setItemTexts(attempts, '~');
    // Group 1 of the model leaves "0" out: the meter would lock at once.
    m_attempts.setGroupSpec(model->getGroupSpec(0));
    m_attempts.selectGroup(1);
    if (auto* hours = content->getItemAs<ui::ComboBox>(kHoursId))
        for (int i = 1; i <= 24; ++i)
            hours->addString(std::to_string(i));
}

CString PassWordInhibitionView::selectedText(const ui::ComboBox* box)
{
    return box && box->getCurSel() >= 0 ? ui::toCp1252(box->getLBText(box->getCurSel())) : CString();
}

void PassWordInhibitionView::selectByPrefix(ui::ComboBox& box, const CString& text)
{
    if (text.IsEmpty())
        return;
    for (int i = 0; i < box.getCount(); ++i)
        if (ui::toCp1252(box.getLBText(i)).Left(text.GetLength()) == text) {
            box.setCurSel(i);
            return;
        }
}

CString PassWordInhibitionView::getValueString() const
{
    const MessDialog* content = getContentDialog();
    if (!content)
        return CString();
    return valueText::join({selectedText(&m_attempts), selectedText(content->getItemAs<ui::ComboBox>(kHoursId))});
}

void PassWordInhibitionView::refreshFromModel(const CString& text)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    const std::vector<CString> fields = valueText::split(text);
    if (m_attempts.hasWindow())
        selectByPrefix(m_attempts, valueText::fieldAt(fields, 0));
    if (auto* hours = content->getItemAs<ui::ComboBox>(kHoursId))
        selectByPrefix(*hours, valueText::fieldAt(fields, 1));
}

void PassWordInhibitionView::enableControls(bool enable)
{
    setControlReadOnly(kAttemptsId, enable);
    setControlReadOnly(kHoursId, enable);
}

bool PassWordInhibitionView::onContentNotify(const ui::Notification& n)
{
    if ((n.id == kAttemptsId || n.id == kHoursId) && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS))
        notifyValueChanged();
    return true;
}
