#include "views/forms/communication/GPRSRandomizationView.h"

#include "ui/Dialog.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/communication/GPRSRandomizationModel.h"

void GPRSRandomizationView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 200;
    t.cy = 35;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Maximum randomization offset", 4, 6, 110, 8, shown},
        {ItemKind::Edit, kOffsetId, "", 118, 4, 40, 12,
         shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_NUMBER},
        {ItemKind::Static, ui::IDC_STATIC, "s", 162, 6, 10, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Enter a value between 60s to 3600s", 4, 22, 190, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

GPRSRandomizationView::GPRSRandomizationView(GPRSRandomizationModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_offset.subclass(*content, kOffsetId);
    if (const RangeSpec* range = model->getRangeSpec(0)) {
        m_offset.setRangeSpec(range);
        addToolTip(&m_offset, range->getRangeText(3));
    }
}

CString GPRSRandomizationView::getValueString() const
{
    return m_offset.getText();
}

void GPRSRandomizationView::refreshFromModel(const CString& text)
{
    m_offset.setText(text);
}

void GPRSRandomizationView::enableControls(bool enable)
{
    m_offset.enable(enable);
}

bool GPRSRandomizationView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kOffsetId && n.code == ui::EN_KILLFOCUS)
        notifyValueChanged();
    return true;
}
