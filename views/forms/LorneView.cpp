#include "views/forms/LorneView.h"

#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/LorneModel.h"
#include "viewmodelcat/framework/ValueText.h"

void LorneView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 254;
    t.cy = 38;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Lorne Value", 4, 4, 44, 8, shown},
        {ItemKind::Edit, kValueId, "", 50, 2, 90, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, ui::IDC_STATIC, "Lorne Nr", 148, 4, 32, 8, shown},
        {ItemKind::Edit, kNumberId, "", 182, 2, 40, 12, edit | ui::ES_READONLY},
        {ItemKind::Button, kChainId, "", 230, 0, 19, 18,
         shown | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX | ui::BS_PUSHLIKE},
        {ItemKind::Static, 25576, "Linked to", 4, 22, 44, 8, ui::WS_CHILD},
        {ItemKind::Edit, kLinkedToId, "", 50, 20, 90, 12, (edit | ui::ES_READONLY) & ~ui::WS_VISIBLE},
        {ItemKind::Button, kEnumId, "Enum", 148, 21, 40, 10, ui::WS_CHILD | ui::WS_DISABLED | ui::BS_AUTOCHECKBOX},
        {ItemKind::Button, kReadWriteId, "RW", 190, 21, 30, 10,
         ui::WS_CHILD | ui::WS_DISABLED | ui::BS_AUTOCHECKBOX},
    };
    ui::registerDialogTemplate(t);
}

LorneView::LorneView(LorneModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_value.subclass(*content, kValueId);
    m_number.subclass(*content, kNumberId);
    m_linkedTo.subclass(*content, kLinkedToId);
    m_chain.subclass(*content, kChainId);
    m_chain.show(isLinked());
    if (isLinked())
        m_chain.setTicked(true);
}

bool LorneView::isLinked() const
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    return m && m->getTypeKeyword() == "LINKED";
}

CString LorneView::textOf(const StatusEdit& edit) const
{
    return ui::toCp1252(static_cast<const ui::Window&>(edit).getText());
}

CString LorneView::getValueString() const
{
    const MessDialog* content = getContentDialog();
    if (!isLinked() || !content)
        return CString();
    return valueText::join({textOf(m_value), textOf(m_linkedTo), textOf(m_number),
                            content->isButtonChecked(kEnumId) == ui::BST_CHECKED ? "1" : "0",
                            content->isButtonChecked(kReadWriteId) == ui::BST_CHECKED ? "YES" : "NO",
                            m_chain.isTicked() ? CString() : textOf(m_value)});
}

void LorneView::refreshFromModel(const CString& text)
{
    MessDialog* content = getContentDialog();
    auto* m = dynamic_cast<LorneModel*>(getRes2ndGenModel());
    if (!content || !m)
        return;
    std::vector<CString> fields = valueText::split(text);
    fields.resize(6);
    m_value.setText(fields[0]);
    m_linkedTo.setText(fields[1]);
    m_number.setText(fields[2]);
    content->checkButton(kEnumId, fields[3] == "1" ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kReadWriteId, fields[4] == "YES" ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    if (isLinked())
        m_chain.setTicked(fields[5].IsEmpty());
    CString shown;
    m_value.setValid(m->getEnumValueText(shown));
    m_linkedTo.setValid(!fields[1].IsEmpty());
    m_number.setValid(fields[2] != "0");
}

void LorneView::afterRefresh()
{
    m_value.setEditable(isLinked() && !m_chain.isTicked());
}

bool LorneView::isModified() const
{
    return isLinked() && Res2ndGenView::isModified();
}

bool LorneView::onContentNotify(const ui::Notification& n)
{
    if (!isLinked())
        return true;
    if (n.id == kChainId && n.code == ui::BN_CLICKED) {
        m_value.setEditable(!m_chain.isTicked());
        notifyValueChanged();
    } else if (n.id == kValueId && n.code == ui::EN_KILLFOCUS) {
        notifyValueChanged();
    }
    return true;
}
