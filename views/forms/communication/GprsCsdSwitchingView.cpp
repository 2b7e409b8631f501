#include "views/forms/communication/GprsCsdSwitchingView.h"

#include "base/Conversion.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/GprsCsdSwitchingModel.h"

namespace {

constexpr const char* kLineEnd = "<CR><LF>";

} // namespace

void GprsCsdSwitchingView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style button = shown | ui::WS_TABSTOP | ui::BS_PUSHBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 300;
    t.cy = 96;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, ui::IDC_STATIC, "GPRS to CSD switching", 2, 2, 296, 30, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "Command", 8, 15, 40, 8, shown},
        {ItemKind::Edit, kToCsdId, "", 50, 13, 170, 12, edit},
        {ItemKind::Button, kInsertToCsdId, "Insert <CR><LF>", 226, 12, 66, 14, button},
        {ItemKind::Button, ui::IDC_STATIC, "CSD to GPRS switching", 2, 36, 296, 56, shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kWithResetId, "with Reset", 8, 48, 100, 10,
         shown | ui::WS_TABSTOP | ui::WS_GROUP | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Button, kWithCommandId, "with Command", 8, 62, 100, 10, shown | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Edit, kToGprsId, "", 50, 74, 170, 12, edit | ui::WS_GROUP},
        {ItemKind::Button, kInsertToGprsId, "Insert <CR><LF>", 226, 73, 66, 14, button},
    };
    ui::registerDialogTemplate(t);
}

GprsCsdSwitchingView::GprsCsdSwitchingView(GprsCsdSwitchingModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
}

CString GprsCsdSwitchingView::getValueString() const
{
    const auto text = [this](int id) {
        const ui::Window* w = contentControl(id);
        return w ? ui::toCp1252(w->getText()) : CString();
    };
    return valueText::join({text(kToCsdId), text(kToGprsId), isChecked(kWithCommandId) ? "1" : "0"});
}

void GprsCsdSwitchingView::followReturnMode()
{
    if (!m_enabled)
        return;
    MessDialog* content = getContentDialog();
    const bool command = !isChecked(kWithResetId);
    content->enableItem(kToGprsId, command);
    content->enableItem(kInsertToGprsId, command);
}

void GprsCsdSwitchingView::refreshFromModel(const CString& text)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    const std::vector<CString> fields = valueText::split(text);
    setItemText(kToCsdId, valueText::fieldAt(fields, 0));
    setItemText(kToGprsId, valueText::fieldAt(fields, 1));
    const CString mode = valueText::fieldAt(fields, 2);
    content->checkButton(kWithResetId, mode == "0" ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kWithCommandId, mode == "1" ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    followReturnMode();
}

void GprsCsdSwitchingView::enableControls(bool enable)
{
    m_enabled = enable;
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    for (int id : {kToCsdId, kInsertToCsdId, kWithResetId, kWithCommandId, kToGprsId, kInsertToGprsId})
        content->enableItem(id, enable);
    followReturnMode();
}

void GprsCsdSwitchingView::insertLineEnd(int editId)
{
    auto* edit = getContentDialog()->getItemAs<ui::Edit>(editId);
    if (!edit)
        return;
    int start = 0;
    int end = 0;
    edit->getSel(start, end);
    std::string text = edit->getText();
    const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(end, 0)), text.size());
    text.insert(at, kLineEnd);
    {
        // The insert alone is no edit: the next change or leaving reports it.
        ApplyScope quiet(*this);
        edit->setText(text);
    }
    const int caret = static_cast<int>(at + std::char_traits<char>::length(kLineEnd));
    edit->setSel(caret, caret);
    edit->setFocus();
}

bool GprsCsdSwitchingView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kWithResetId:
    case kWithCommandId:
        if (n.code == ui::BN_CLICKED) {
            if (isChecked(kWithResetId))
                setItemText(kToGprsId, CString());
            followReturnMode();
            notifyValueChanged();
        }
        break;
    case kInsertToCsdId:
    case kInsertToGprsId:
        if (n.code == ui::BN_CLICKED)
            insertLineEnd(n.id == kInsertToCsdId ? kToCsdId : kToGprsId);
        break;
    case kToCsdId:
    case kToGprsId:
        if (n.code == ui::EN_KILLFOCUS)
            notifyValueChanged();
        break;
    default:
        break;
    }
    return true;
}
