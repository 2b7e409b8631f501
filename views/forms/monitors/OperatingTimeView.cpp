/*
 * Shows one register's signal, rate and integration choice, and turns them into the value text and
 * back. The constructor derives three flags from the model and fills the lists; the flags then
 * decide which fields are sent, whether the rate list is refilled and whether the form can be
 * edited. refreshFromModel selects the stored values, afterRefresh renews the rate list around the
 * current choice, and changes in the boxes are reported through notifyValueChanged. The
 * integration row can be collapsed from the constructor or later from enableControls.
 */
#include "views/forms/monitors/OperatingTimeView.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/OperatingTimeModel.h"
#include "views/forms/IdEditorPlacement.h"

void OperatingTimeView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 242;
    t.cy = 118;
    t.style = ui::WS_CHILD;
    // The height of a combo box includes its dropped-down list, which is why 60 or 100 units do
    // not collide with rows only 16 apart. The last Static gives the id editor its place.
    t.items = {
        {ItemKind::Button, kGroupBoxId, "", 2, 0, 236, 60, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, 25266, "Control Signals", 8, 12, 90, 8, shown},
        {ItemKind::ComboBox, kSignalId, "", 100, 10, 130, 100, input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
        {ItemKind::Static, kIntegrationLabelId, "Time integration period", 8, 28, 90, 8, shown},
        {ItemKind::ComboBox, kIntegrationId, "", 100, 26, 130, 60, input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
        {ItemKind::Static, kRateLabelId, "Rate Number", 8, 44, 90, 8, shown},
        {ItemKind::ComboBox, kRateId, "", 100, 42, 50, 100, input | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Static, kEditorId, "Operating TimeXXX", 2, 64, 236, 49, shown},
    };
    ui::registerDialogTemplate(t);
}

OperatingTimeView::OperatingTimeView(OperatingTimeModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    // These flags come from the keyword and from parts of the resource name, and must be set
    // before the code below that branches on them.
    m_total = model->getTypeKeyword() == "TOTAL";
    m_group = model->getResourceName().Find("GTR") >= 0;
    m_minPowerFactor = model->getResourceName().Find("MPF") >= 0;
    const DD_Helper* helper = getDeviceDescriptionHelper();
    m_signal.subclass(*content, kSignalId);
    m_integration.subclass(*content, kIntegrationId);
    m_rate.subclass(*content, kRateId);
    m_signal.fillFromReference(model->getSignals(), helper, true, true, false);
    m_rate.fillFromModel(model->getResourceName(), helper);
    m_integration.setItemTexts("continuous (standard)~billing period delta value~capture period delta value", '~');
    m_integration.setGroupSpec(model->getGroupSpec(0));
    m_integration.selectGroup(2);
    const bool pqr = helper && helper->isFamilyPQR();
    // The total register gets an extra "0" at the top of its rate list. Both later refills skip
    // this register, so the entry stays.
    if (m_total)
        m_rate.insertString(0, "0");
    else if (pqr)
        m_integration.selectGroup(0);
    if (placeIdEditor(*this, m_editor, kEditorId, model->getResourceName(), false))
        m_editor.setCaptionView(this);
    registerSubControl(kEditorId, &m_editor, kGroupBoxId, 0, 0, true);
    // This runs after the id editor is placed and registered, because collapsing moves the editor
    // too and fits the dialog height to it.
    if (model->isAvailable() && (!pqr || m_group || m_minPowerFactor))
        collapseIntegrationRow();
}

void OperatingTimeView::collapseIntegrationRow()
{
    ui::Window* integration = contentControl(kIntegrationId);
    ui::Window* rate = contentControl(kRateId);
    if (!integration || !integration->isVisible() || !rate)
        return;
    // The offset is measured before anything moves, since shifting the rate box would change it.
    // The same offset then goes to the rate row, the editor and the bottom edge of the group box,
    // which keeps their spacing.
    const int dy = getVerticalOffset(integration, rate);
    show(kIntegrationId, false);
    show(kIntegrationLabelId, false);
    for (int id : {kRateId, kRateLabelId, kEditorId})
        shiftSubDialog(contentControl(id), dy);
    shiftSubDialog(&m_editor, dy);
    if (ui::Window* box = contentControl(kGroupBoxId)) {
        ui::Rect r = box->getRect();
        r.bottom += dy;
        box->move(r);
    }
    fitDialogHeight(&m_editor);
}

CString OperatingTimeView::getValueString() const
{
    if (!getContentDialog())
        return CString();
    // The order is signal, rate, integration. The minimum power-factor register sends two fields,
    // and refreshFromModel leaves the third alone for it in the same way.
    std::vector<CString> fields = {m_signal.getValue(), m_rate.getValue()};
    if (!m_minPowerFactor)
        fields.push_back(m_integration.getValue());
    return valueText::join(fields);
}

void OperatingTimeView::refreshFromModel(const CString& text)
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    if (!getContentDialog() || !m)
        return;
    std::vector<CString> fields = valueText::split(text);
    // Padding to three fields makes a short value text read as empty fields instead of running
    // past the end.
    fields.resize(3);
    if (!m_total)
        m_rate.fillFromModel(m->getResourceName(), getDeviceDescriptionHelper());
    m_signal.selectValue(fields[0]);
    m_rate.selectValue(fields[1]);
    if (!m_minPowerFactor)
        m_integration.selectValue(fields[2]);
}

void OperatingTimeView::afterRefresh()
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    if (!m_total && m) {
        // The chosen rate is read before the refill and selected again afterwards, so that
        // renewing the list does not lose it.
        const CString rate = m_rate.getValue();
        m_rate.fillFromModel(m->getResourceName(), getDeviceDescriptionHelper());
        m_rate.selectValue(rate);
    }
}

void OperatingTimeView::enableControls(bool enable)
{
    const bool on = enable && !m_total;
    m_signal.enable(on);
    m_rate.enable(on);
    m_integration.enable(on);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const Res2ndGenModel* m = getRes2ndGenModel();
    const bool pqr = helper && helper->isFamilyPQR();
    // The constructor collapses the row only for an available model, so the test is made again
    // here. If the row is already hidden, the call returns at once.
    if (m && m->isAvailable() && (!pqr || m_minPowerFactor))
        collapseIntegrationRow();
}

bool OperatingTimeView::onContentNotify(const ui::Notification& n)
{
    // The rate box also accepts typed text, which raises no CBN_SELCHANGE; leaving the box reports
    // it instead. The other two are pure lists, where a selection change is enough.
    if (((n.id == kSignalId || n.id == kIntegrationId || n.id == kRateId) && n.code == ui::CBN_SELCHANGE)
        || (n.id == kRateId && n.code == ui::CBN_KILLFOCUS))
        notifyValueChanged();
    return true;
}
