/*
 * Edits three linked choices of a register pair as one text, "quantity|signal|rate", and hosts two
 * identification editors beneath them. The constructor attaches the boxes to the dialog items,
 * fills them from the model's references and then places the editors. A refresh splits the text
 * and selects each part, and a user's choice is reported so that the text can be read back in the
 * same order. If construction stops early the boxes have no window, which the methods that read or
 * fill them test for.
 */
#include "views/forms/measurement/DemandRegisterView.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/DemandRegisterModel.h"
#include "views/forms/IdEditorPlacement.h"

void DemandRegisterView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 300;
    t.cy = 167;
    t.style = ui::WS_CHILD;
    // The rate box is CBS_DROPDOWN and so accepts typed text, while the other two are pure lists;
    // the notification handler depends on this difference.
    t.items = {
        {ItemKind::Button, kFrameId, "", 4, 2, 292, 54, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kQuantityLabelId, "Measured Quantity", 10, 14, 90, 8, shown},
        {ItemKind::ComboBox, kQuantityId, "", 104, 12, 186, 100, list},
        {ItemKind::Static, kSignalLabelId, "Control Signal", 10, 28, 90, 8, shown},
        {ItemKind::ComboBox, kSignalId, "", 104, 26, 186, 100, list},
        {ItemKind::Static, kRateLabelId, "Rate Number", 10, 42, 90, 8, shown},
        {ItemKind::ComboBox, kRateId, "", 104, 40, 40, 100, shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Static, kMaximumTextId, "Maximum Demand ME1 +AXXX", 4, 62, 292, 48, shown},
        {ItemKind::Static, kCumulativeTextId, "Cumulative Maximum Demand ME1 +AXXX", 4, 114, 292, 48, shown},
    };
    ui::registerDialogTemplate(t);
}

DemandRegisterView::DemandRegisterView(DemandRegisterModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    // The boxes must be attached to their dialog items before the fills below, which work on these
    // members.
    m_quantity.subclass(*content, kQuantityId);
    m_signal.subclass(*content, kSignalId);
    m_rate.subclass(*content, kRateId);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    m_signal.fillFromReference(model->getSignals(), helper, true, true, false);
    // The classic family offers only the quantities its processing allows.
    const bool filtered = helper && helper->isClassicFamily();
    m_quantity.fillFromReference(model->getMeasuredText(), helper, true, true, filtered);
    refillRates();
    // The parameter list is positional: entry 0 belongs to the maximum editor, entry 1 to the
    // cumulative one.
    const CString registers = model->getParameterList();
    placeIdEditor(*this, m_maximumEditor, kMaximumTextId, parameterAt(registers, 0), false);
    placeIdEditor(*this, m_cumulativeEditor, kCumulativeTextId, parameterAt(registers, 1), false);
    if (helper && helper->designation().isVariantLetterT())
        fitDialogHeight(&m_maximumEditor);
    registerControl(kFrameId, 1, 0, false);
    registerSubControl(kMaximumTextId, &m_maximumEditor, kFrameId, 0, 0, true);
    registerSubControl(kCumulativeTextId, &m_cumulativeEditor, kFrameId, 0, 0, true);
}

void DemandRegisterView::refillRates()
{
    if (m_rate.hasWindow())
        m_rate.fillFromModel(getModelName(), getDeviceDescriptionHelper());
}

CString DemandRegisterView::getValueString() const
{
    if (!m_quantity.hasWindow())
        return CString();
    // The order of the parts must match the indexes in refreshFromModel: 0 quantity, 1 signal, 2
    // rate.
    return m_quantity.getValue() + "|" + m_signal.getValue() + "|" + m_rate.getValue();
}

void DemandRegisterView::refreshFromModel(const CString& text)
{
    // Text with fewer than three parts changes nothing, which also keeps the indexes below in
    // range; further parts are ignored.
    const std::vector<CString> fields = valueText::split(text);
    if (!m_quantity.hasWindow() || fields.size() < 3)
        return;
    m_quantity.selectValue(fields[0]);
    m_signal.selectValue(fields[1]);
    // The rate list is refilled before the rate is selected, so the selection is made against the
    // current entries.
    refillRates();
    m_rate.selectValue(fields[2]);
}

void DemandRegisterView::afterRefresh()
{
    refillRates();
}

void DemandRegisterView::enableControls(bool enable)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    content->enableItem(kRateId, enable);
    content->enableItem(kSignalId, enable);
    bool quantity = enable;
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (enable && helper && helper->isFamilyI())
        quantity = helper->versions().isVersionI05Plus() && helper->fields().getERegCount() == 8;
    content->enableItem(kQuantityId, quantity);
}

bool DemandRegisterView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kQuantityId:
    case kSignalId:
        if (n.code == ui::CBN_SELCHANGE)
            notifyValueChanged();
        break;
    case kRateId:
        // A typed rate raises no CBN_SELCHANGE, so leaving the box has to report it as well;
        // otherwise the typed number would go unnoticed.
        if (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS)
            notifyValueChanged();
        break;
    default:
        break;
    }
    return true;
}
