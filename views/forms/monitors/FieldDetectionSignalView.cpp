/*
 * Offers the control signal for field detection in a combo box whose selectable entries come with
 * each value text. The first field is the chosen signal, the second the list of offered ones. The
 * list is kept unchanged for sending back, while a converted copy fills the box.
 */
#include "views/forms/monitors/FieldDetectionSignalView.h"

#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/FieldDetectionSignalModel.h"

namespace {

// The "~" divides the entries when the box takes them over, so no entry's text may contain it.
constexpr const char* kSignalTexts = "none~TI-E1~TI-E2~TI-E3~TI-P1~TI-P2~TI-P3~TI-SY~TI-mB~TI-KA~TI-KB~"
                                     "TI-Alarm 4~TI-Alarm 5~TI-Alarm 6~TI-Alarm 7~TI-Terminal Cover~"
                                     "TI-Strong DC-Field";

} // namespace

void FieldDetectionSignalView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 260;
    t.cy = 22;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Control Signal for Strong DC-Field Detection", 4, 6, 160, 8, shown},
        {ItemKind::ComboBox, kSignalId, "", 168, 4, 86, 140,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
    };
    ui::registerDialogTemplate(t);
}

FieldDetectionSignalView::FieldDetectionSignalView(FieldDetectionSignalModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_signal.subclass(*content, kSignalId);
    m_signal.setItemTexts(kSignalTexts, '~');
    m_signal.setGroupSpec(model->getGroupSpec(0));
    m_signal.selectGroup(0);
}

CString FieldDetectionSignalView::getValueString() const
{
    // The list goes out with the model's own separator; with "|" in it, it would break up into
    // further fields.
    return valueText::join({m_signal.getValue(), m_offered});
}

void FieldDetectionSignalView::refreshFromModel(const CString& text)
{
    if (!m_signal.hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    m_offered = valueText::fieldAt(fields, 1);
    // "|" separates the value's fields, so the model writes its list with
    // another character.
    CString group = m_offered;
    group.Replace(FieldDetectionSignalModel::kSeparator, '|');
    m_signal.setGroups(group);
    // The value is selected last, after the box has received the groups and the current one is
    // set.
    m_signal.selectGroup(0);
    m_signal.selectValue(valueText::fieldAt(fields, 0));
}

void FieldDetectionSignalView::enableControls(bool enable)
{
    setControlReadOnly(kSignalId, enable);
}

bool FieldDetectionSignalView::onContentNotify(const ui::Notification& n)
{
    // Leaving the box reports a change too, even when the selection is the same as before.
    if (n.id == kSignalId && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS))
        notifyValueChanged();
    return true;
}
