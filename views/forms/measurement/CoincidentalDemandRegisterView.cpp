#include "views/forms/measurement/CoincidentalDemandRegisterView.h"

#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/CoincidentalDemandRegisterModel.h"
#include "views/forms/IdEditorPlacement.h"

void CoincidentalDemandRegisterView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 260;
    t.cy = 170;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kListsBoxId, "", 4, 2, 252, 58, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "Capture", 10, 14, 70, 8, shown},
        {ItemKind::ComboBox, kCaptureId, "", 84, 12, 166, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "coincidental to", 10, 30, 70, 8, shown},
        {ItemKind::ComboBox, kCoincidentalId, "", 84, 28, 166, 100, list},
        {ItemKind::Static, kRateLabelId, "Rate Number", 10, 46, 70, 8, shown},
        {ItemKind::ComboBox, kRateId, "", 84, 44, 40, 100,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Button, kCdmBoxId, "CDM", 4, 64, 252, 49, shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kCcmBoxId, "CCM", 4, 116, 252, 49, shown | ui::BS_GROUPBOX},
    };
    ui::registerDialogTemplate(t);
}

CoincidentalDemandRegisterView::CoincidentalDemandRegisterView(CoincidentalDemandRegisterModel* model,
                                                               ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_capture.subclass(*content, kCaptureId);
    m_coincidental.subclass(*content, kCoincidentalId);
    m_rate.subclass(*content, kRateId);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    m_coincidental.fillFromReference(model->getMonitoredValueChoices(), helper, true, false, false);
    m_capture.fillFromReference(model->getCaptureChoices(), helper, true, false, false);
    fillRates();
    const std::pair<GeneralEditID*, int> editors[] = {{&m_cdmEditor, kCdmBoxId}, {&m_ccmEditor, kCcmBoxId}};
    const CString objects[] = {model->getCoincidentalRegisterName(), model->getCumulativeRegisterName()};
    for (std::size_t i = 0; i < 2; ++i) {
        auto [editor, box] = editors[i];
        if (placeIdEditor(*this, *editor, box, objects[i], true))
            editor->setCaptionView(this);
    }
    registerControl(kListsBoxId, 1, 0, false);
    for (auto [editor, box] : editors)
        registerSubControl(box, editor, kListsBoxId, 0, 0, true);
}

void CoincidentalDemandRegisterView::fillRates()
{
    if (const Res2ndGenModel* m = getRes2ndGenModel())
        m_rate.fillFromModel(m->getResourceName(), getDeviceDescriptionHelper());
}

CString CoincidentalDemandRegisterView::getValueString() const
{
    return valueText::join({m_coincidental.getValue(), m_capture.getValue(), m_rate.getValue()});
}

void CoincidentalDemandRegisterView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](std::size_t i) { return valueText::fieldAt(fields, i); };
    m_coincidental.selectValue(field(0));
    m_capture.selectValue(field(1));
    fillRates();
    m_rate.selectValue(field(2));
}

void CoincidentalDemandRegisterView::afterRefresh()
{
    const CString rate = m_rate.getValue();
    fillRates();
    m_rate.selectValue(rate);
}

void CoincidentalDemandRegisterView::enableControls(bool enable)
{
    m_capture.enable(enable);
    m_coincidental.enable(enable);
    m_rate.enable(enable);
}

bool CoincidentalDemandRegisterView::onContentNotify(const ui::Notification& n)
{
    const bool list = (n.id == kCaptureId || n.id == kCoincidentalId || n.id == kRateId) && n.code == ui::CBN_SELCHANGE;
    if (list || (n.id == kRateId && n.code == ui::CBN_KILLFOCUS))
        notifyValueChanged();
    return true;
}
