#include "views/forms/communication/APNStructView.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/APNStructModel.h"

namespace {

// In value-text order, each with its model range.
constexpr int kEditIds[4] = {APNStructView::kRequestId, APNStructView::kTimeoutId, APNStructView::kResponseId,
                             APNStructView::kDelayId};

} // namespace

void APNStructView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 568;
    t.cy = 67;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, kRequestLabelId, "Request", 4, 6, 90, 8, shown},
        {ItemKind::Edit, kRequestId, "", 100, 4, 460, 12, edit},
        {ItemKind::Static, kTimeoutLabelId, "Timeout", 4, 22, 90, 8, shown},
        {ItemKind::Edit, kTimeoutId, "", 100, 20, 40, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, kTimeoutHintId, "[ms x100] = %s s", 146, 22, 300, 8, shown},
        {ItemKind::Static, kResponseLabelId, "Response", 4, 38, 90, 8, shown},
        {ItemKind::Edit, kResponseId, "", 100, 36, 120, 12, edit},
        {ItemKind::Static, kDelayLabelId, "Delay until next command", 4, 54, 90, 8, shown},
        {ItemKind::Edit, kDelayId, "", 100, 52, 40, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, kDelayHintId, "[ms x100] = %s s", 146, 54, 300, 8, shown},
        {ItemKind::Button, kDefaultsId, "Defaults", 500, 36, 60, 14, shown | ui::WS_TABSTOP | ui::BS_PUSHBUTTON},
    };
    ui::registerDialogTemplate(t);
}

APNStructView::APNStructView(APNStructModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    for (int i = 0; i < 4; ++i) {
        m_edits[i].subclass(*content, kEditIds[i]);
        if (const RangeSpec* range = model->getRangeSpec(i))
            addToolTip(&m_edits[i], range->getRangeText(3));
    }
    m_edits[1].setKeyFilter(1);
    m_edits[3].setKeyFilter(1);
    if (!isLongForm()) {
        for (int id : {kTimeoutLabelId, kTimeoutId, kTimeoutHintId, kResponseLabelId, kResponseId, kDelayLabelId,
                       kDelayId, kDelayHintId, kDefaultsId})
            content->showItem(id, false);
        fitDialogHeight(&m_edits[0]);
    }
}

APNStructModel* APNStructView::apnModel() const
{
    return dynamic_cast<APNStructModel*>(getRes2ndGenModel());
}

bool APNStructView::isLongForm() const
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    return helper && helper->versions().isCuVersionD81To89();
}

StatusEdit& APNStructView::edit(int id)
{
    for (int i = 0; i < 4; ++i)
        if (kEditIds[i] == id)
            return m_edits[i];
    return m_edits[0];
}

void APNStructView::bindRanges() const
{
    const APNStructModel* model = apnModel();
    if (!model)
        return;
    for (int i = 0; i < (isLongForm() ? 4 : 1); ++i)
        m_edits[i].setRangeSpec(model->getRangeSpec(i));
}

void APNStructView::showHint(int hintId, int kind, int editId)
{
    if (const APNStructModel* model = apnModel())
        setItemText(hintId, model->formatDuration(kind, edit(editId).getText(), false));
}

CString APNStructView::getValueString() const
{
    bindRanges();
    std::vector<CString> fields;
    for (StatusEdit& e : m_edits)
        fields.push_back(e.getText());
    return valueText::join(fields);
}

void APNStructView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    for (std::size_t i = 0; i < 4; ++i)
        m_edits[i].setText(valueText::fieldAt(fields, i));
    if (isLongForm()) {
        showHint(kTimeoutHintId, APNStructModel::Timeout, kTimeoutId);
        showHint(kDelayHintId, APNStructModel::Delay, kDelayId);
    }
    bindRanges();
}

void APNStructView::enableControls(bool enable)
{
    for (StatusEdit& e : m_edits)
        e.enable(enable);
    if (MessDialog* content = getContentDialog())
        content->enableItem(kDefaultsId, enable);
}

bool APNStructView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kRequestId:
    case kResponseId:
    case kTimeoutId:
    case kDelayId:
        if (n.code == ui::EN_CHANGE) {
            bindRanges();
            if (n.id == kTimeoutId && isLongForm())
                showHint(kTimeoutHintId, APNStructModel::Timeout, kTimeoutId);
            if (n.id == kDelayId && isLongForm())
                showHint(kDelayHintId, APNStructModel::Delay, kDelayId);
        } else if (n.code == ui::EN_KILLFOCUS) {
            notifyValueChanged();
        }
        break;
    case kDefaultsId:
        if (n.code == ui::BN_CLICKED)
            if (APNStructModel* model = apnModel()) {
                model->setStandardReply();
                refreshFromModel(model->getValueString());
            }
        break;
    default:
        break;
    }
    return true;
}
