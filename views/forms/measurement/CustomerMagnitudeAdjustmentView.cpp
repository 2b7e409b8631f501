/*
 * Edits a percentage stored as whole hundredths, through a visible text field and a spin button
 * whose position sits in a hidden edit control. Typing is committed on Enter or on loss of focus
 * and moves the spin to match, while a spin step rewrites the text; both paths then report the
 * change. A refresh runs the other way, from the stored hundredths to text and spin position. If
 * the constructor returns early there is no spin button, so the methods here that use it test for
 * it first.
 */
#include "views/forms/measurement/CustomerMagnitudeAdjustmentView.h"

#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/CustomerMagnitudeAdjustmentModel.h"
#include "views/dialogs/SaveCursor.h"

namespace {

CString percent(double value)
{
    CString text;
    text.Format("%.2f", value);
    return text;
}

// Truncated after a nudge away from zero, so that 0.29 / 0.02 gives 14.
int wholeSteps(double quotient, double nudge)
{
    // The cast drops the fraction, so a quotient that rounding left at 14.9999999 would lose a
    // step; a nudge of 1e-6 lifts it to 15.
    return static_cast<int>(quotient + (quotient >= 0 ? nudge : -nudge));
}

} // namespace

void CustomerMagnitudeAdjustmentView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 160;
    t.cy = 22;
    t.style = ui::WS_CHILD;
    // The steps edit shares the value's rectangle but lacks WS_VISIBLE: it serves only as the
    // spin's buddy, so the user sees percent and not a step count.
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Value", 4, 8, 30, 8, shown},
        {ItemKind::Edit, kValueId, "", 40, 6, 40, 12, shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL},
        {ItemKind::Edit, kStepsId, "0", 40, 6, 40, 12, ui::WS_CHILD | ui::WS_BORDER},
        {ItemKind::Static, ui::IDC_STATIC, "%", 94, 8, 10, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

CustomerMagnitudeAdjustmentView::CustomerMagnitudeAdjustmentView(CustomerMagnitudeAdjustmentModel* model,
                                                                 ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!model || !content || !helper)
        return;
    const CString range = helper->fields().getCurrentRangeCode();
    // The length test must come first, as it guards the access to the second character.
    m_fine = helper->hasUserConfiguration() && range.GetLength() > 1 && range[1] == '2';
    m_step = std::stof(m_fine ? "0.01" : "0.02");
    m_limit = std::stof(m_fine ? "0.1" : "0.3");
    // The limit as its decimals read: 0.1 %, not the float beside it.
    m_valueField.setRealRange(m_fine ? -0.1 : -0.3, m_fine ? 0.1 : 0.3);
    const ui::Rect r = content->getItem(kValueId)->getRect();
    m_spin = std::make_unique<ui::SpinButton>();
    m_spin->create(content, kSpinId, ui::Rect {r.right, r.top, r.right + 12, r.bottom});
    m_spin->setBuddy(kStepsId);
    m_spin->setWrap(true);
    // Gives 0.3 / 0.02 = 15 or, for the fine step, 0.1 / 0.01 = 10, so the spin runs from -15 to
    // 15 or from -10 to 10 and wraps at the ends.
    const int most = wholeSteps(m_limit / m_step, 1e-6);
    m_spin->setRange(-most, most);
}

// Defined here because the header only forward-declares SpinButton, and unique_ptr needs the
// complete type to delete it.
CustomerMagnitudeAdjustmentView::~CustomerMagnitudeAdjustmentView() = default;

// The product is rounded, not cut off: "0.29" times 100 is 28.999999999999996 in doubles, which
// must still become 29.
CString CustomerMagnitudeAdjustmentView::getValueString() const
{
    // What is typed once the field takes it, else the adjustment held.
    const CString typed = itemText(kValueId).Trim();
    const CString text = m_valueField.takes(typed) ? typed : CString(m_valueField.getTaken()).Trim();
    if (text.IsEmpty())
        return CString();
    // A number of two places is exactly its hundredths.
    return int64ToString(static_cast<std::int64_t>(std::lround(stringToDouble(text) * 100)));
}

// Moving the spin changes its buddy edit, which would come back through onStepsChanged as a user's
// step. Unguarded, a typed 0.29 at step 0.02 would land on position 14 and be rewritten as 0.28.
void CustomerMagnitudeAdjustmentView::writeSteps(int steps)
{
    m_writingSteps = true;
    m_spin->setPos(steps);
    m_writingSteps = false;
}

void CustomerMagnitudeAdjustmentView::refreshFromModel(const CString& text)
{
    if (!m_spin)
        return;
    // The text "14" shows as 0.14 and, at step 0.02, puts the spin on 14 / 2 = 7.
    const double hundredths = stringToDouble(text);
    showValue(percent(hundredths / 100));
    writeSteps(wholeSteps(hundredths / (static_cast<double>(m_step) * 100), 1e-10));
}

void CustomerMagnitudeAdjustmentView::afterRefresh()
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (ui::Button* box = getGroupCheckBox())
        box->enable(helper && helper->designation().hasDesignationA27());
}

void CustomerMagnitudeAdjustmentView::enableControls(bool enable)
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    if (!m || !m_spin)
        return;
    const bool on = enable && (!hasSendToMeter() || m->mustSendToMeter());
    enableItem(kValueId, on);
    enableItem(kStepsId, on);
    m_spin->enable(on);
}

void CustomerMagnitudeAdjustmentView::applyAdjustment()
{
    if (!m_spin)
        return;
    // A number beyond the limit or finer than hundredths is refused beside
    // the field, which shows the adjustment held.
    ui::Window* field = contentControl(kValueId);
    if (!field || !m_valueField.take(*field))
        return;
    const double x = stringToDouble(m_valueField.getTaken());
    showValue(percent(x));
    // A value between two steps keeps its text while the spin takes the step nearer zero: 0.29
    // sits at 14, and the next step up gives 15, shown as 0.30.
    writeSteps(wholeSteps(x / m_step, 1e-9));
    notifyValueChanged();
}

void CustomerMagnitudeAdjustmentView::onStepsChanged()
{
    if (m_writingSteps || !m_spin)
        return;
    showValue(percent(m_spin->getPos() * static_cast<double>(m_step)));
    notifyValueChanged();
}

void CustomerMagnitudeAdjustmentView::notifyValueChanged()
{
    SaveCursor wait;
    // Qualified on purpose: an unqualified call would recurse into this override. The cursor
    // object lives until the base call returns.
    GroupView::notifyValueChanged();
}

bool CustomerMagnitudeAdjustmentView::onCommand(int id, ui::CommandSource source)
{
    // Enter in a control commits the typed text first and then goes straight to ResourceView,
    // bypassing the handler of Res2ndGenView.
    if (id == ui::IDOK && source == ui::CommandSource::Control) {
        applyAdjustment();
        return ResourceView::onCommand(id, source);
    }
    return Res2ndGenView::onCommand(id, source);
}

void CustomerMagnitudeAdjustmentView::showValue(const CString& text)
{
    // Field state and visible text are set together, since getValueString falls back on the taken
    // value when the typed one is not accepted.
    m_valueField.setTaken(text);
    setItemText(kValueId, text);
}

bool CustomerMagnitudeAdjustmentView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kValueId && n.code == ui::EN_CHANGE)
        m_valueField.hideNote();
    else if (n.id == kValueId && n.code == ui::EN_KILLFOCUS)
        applyAdjustment();
    else if (n.id == kStepsId && n.code == ui::EN_CHANGE)
        onStepsChanged();
    return true;
}
