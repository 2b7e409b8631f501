#include "views/forms/communication/TerminalFunctionalityView.h"

#include "ui/Dialog.h"
#include "viewmodelcat/resourcemodelbased/communication/TerminalFunctionalityModel.h"

namespace {

// Group 6 offers CS and S0; the groups below it the item of their number.
constexpr int kCsOrS0 = 6;
constexpr int kMBus = 5;
constexpr int kS0 = 4;

} // namespace

void TerminalFunctionalityView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 228;
    t.cy = 31;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Functionality of Terminal", 4, 8, 100, 8, shown},
        {ItemKind::ComboBox, kFunctionId, "", 110, 6, 100, 80,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
    };
    ui::registerDialogTemplate(t);
}

TerminalFunctionalityView::TerminalFunctionalityView(TerminalFunctionalityModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_function.subclass(*content, kFunctionId);
    m_function.setItemTexts("none~RS232~RS485~CS~S0~M-Bus", '~');
    m_function.setGroupSpec(model->getGroupSpec(0));
}

int TerminalFunctionalityView::groupOfBoard(int board)
{
    switch (board) {
    case 0:
    case 1:
    case 2:
    case 3:
        return board;
    case 4:
        return kCsOrS0;
    case 6:
        return kS0;
    default:
        return kMBus;
    }
}

CString TerminalFunctionalityView::getValueString() const
{
    return m_function.getValue();
}

void TerminalFunctionalityView::refreshFromModel(const CString& text)
{
    const auto* m = dynamic_cast<const TerminalFunctionalityModel*>(getRes2ndGenModel());
    if (!m)
        return;
    m_function.selectGroup(groupOfBoard(m->getComBoardNumber()));
    if (!text.IsEmpty())
        m_function.selectValue(text);
}

void TerminalFunctionalityView::enableControls(bool enable)
{
    m_function.enable(enable);
}

bool TerminalFunctionalityView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kFunctionId && n.code == ui::CBN_SELCHANGE)
        notifyValueChanged();
    return true;
}
