#include "views/forms/communication/FormatedCommandView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/FormatedCommandModel.h"

namespace {

int lengthOf(int protection)
{
    return protection == 1 ? 8 : protection == 2 ? 32 : -1;
}

} // namespace

void FormatedCommandView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style radio = shown | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 260;
    t.cy = 62;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kNoneId, "no password (P0)", 4, 4, 150, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kStaticId, "static password (P1)", 4, 16, 150, 10, radio},
        {ItemKind::Button, kKeyedId, "keyed password (P2) ", 4, 28, 150, 10, radio},
        {ItemKind::Static, kPasswordLabelId, "AMR Password", 4, 46, 60, 8, shown},
        {ItemKind::Edit, kPasswordId, "", 70, 44, 180, 12,
         shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::WS_GROUP},
    };
    ui::registerDialogTemplate(t);
}

FormatedCommandView::FormatedCommandView(FormatedCommandModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    if (MessDialog* content = getContentDialog(); model && content && m_password.subclass(*content, kPasswordId))
        m_password.setPasswordChar(0x2022);
}

int FormatedCommandView::protection() const
{
    return isChecked(kKeyedId) ? 2 : isChecked(kStaticId) ? 1 : 0;
}

CString FormatedCommandView::cleanPassword(const CString& text, int protection)
{
    int run = 0;
    while (run < text.GetLength() && ((text[run] >= '0' && text[run] <= '9') || (text[run] >= 'A' && text[run] <= 'F')))
        ++run;
    const int most = lengthOf(protection);
    return text.Left(most > 0 && run > most ? most : run);
}

CString FormatedCommandView::getValueString() const
{
    return valueText::join({int64ToString(protection()), m_password.getText(), CString()});
}

void FormatedCommandView::refreshFromModel(const CString& text)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    const std::vector<CString> fields = valueText::split(text);
    const int p = stringToInt(valueText::fieldAt(fields, 0));
    content->checkButton(kNoneId, p == 0 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kStaticId, p == 1 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kKeyedId, p == 2 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    m_password.setText(valueText::fieldAt(fields, 1));
    if (const int most = lengthOf(p); most > 0)
        m_password.setValid(m_password.getText().GetLength() == most);
}

void FormatedCommandView::enableControls(bool enable)
{
    m_enabled = enable;
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    for (int id : {kNoneId, kStaticId, kKeyedId})
        content->enableItem(id, enable);
    m_password.enable(enable && protection() != 0);
}

void FormatedCommandView::checkPassword()
{
    const CString typed = m_password.getText();
    const int p = protection();
    const CString cleaned = cleanPassword(typed, p);
    if (const int most = lengthOf(p); most > 0)
        m_password.setValid(cleaned.GetLength() == most);
    if (cleaned != typed && !m_cleaning) {
        m_cleaning = true;
        m_password.setText(cleaned);
        m_password.setSel(cleaned.GetLength(), cleaned.GetLength());
        m_cleaning = false;
    }
}

bool FormatedCommandView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kNoneId:
        if (n.code == ui::BN_CLICKED) {
            notifyValueChanged();
            m_password.setText(CString());
            m_password.enable(false);
            notifyValueChanged();
        }
        break;
    case kStaticId:
    case kKeyedId:
        if (n.code == ui::BN_CLICKED) {
            m_password.enable(m_enabled);
            notifyValueChanged();
            checkPassword();
        }
        break;
    case kPasswordId:
        if (n.code == ui::EN_CHANGE) {
            notifyValueChanged();
            checkPassword();
        } else if (n.code == ui::EN_KILLFOCUS) {
            notifyValueChanged();
        }
        break;
    default:
        break;
    }
    return true;
}
