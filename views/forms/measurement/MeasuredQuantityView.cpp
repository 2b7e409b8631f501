/*
 * Builds and runs the form of one measured quantity, keeping its four dependent lists in step with
 * the model. The constructor binds the lists and places three register text editors. A user's
 * change goes through notifyValueChanged, which sends it, lets regroup fetch the entries now
 * allowed, and sends again if that moved a list. During this m_sending holds off refreshFromModel,
 * the path for values coming from the model; once it is cleared, a last comparison brings the
 * lists back to what the model holds. The groups are asked of the model without passing it the
 * lists' contents, so they can only follow a change after it has been sent.
 */
#include "views/forms/measurement/MeasuredQuantityView.h"

#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityModel.h"
#include "views/dialogs/SaveCursor.h"
#include "views/forms/IdEditorPlacement.h"

namespace {

constexpr const char* kProcessingTexts =
    "active energy~reactive energy~apparent energy~active energy (AT)~losses";
// The first sixteen entries agree by position with those of the TAV form and the later ones do
// not: entry 16 is "R (QI + QIII)" here but "|AL1|+|AL2|+|AL3|" there. The two tables cannot be
// swapped.
constexpr const char* kQuadrantTexts =
    "QI~QII~QIII~QIV~+A (QI + QIV)~-A (QII + QIII)~+R (QI + QII)~-R (QIII + QIV)~+VA (QI + QIV)~"
    "-VA (QII + QIII)~|+A|+|-A| (|QI + QIV| + |QII + QIII|)~|+A|-|-A| (|QI + QIV| - |QII + QIII|)~"
    "|+R|+|-R| (|QI + QII| + |QIII + QIV|)~|+R|-|-R| (|QI + QII| - |QIII + QIV|)~+R (QI + QIV)~"
    "-R (QII + QIII)~R (QI + QIII)~R (QII + QIV)~+THD~-THD~OLA~NLA~I\xB2 (Cu)~U\xB2 (Fe)~"
    "|AL1|+|AL2|+|AL3|~+OLA~+NLA~-OLA~-NLA";
// The last two entries read alike but are separate positions, 3 and 4; dropping one would leave an
// entry without its text.
constexpr const char* kPhaseTexts = "L1~L2~L3~all phases~all phases";
constexpr const char* kReverseStopTexts = "over all phases (as ferraris)~per phase~none ";

} // namespace

void MeasuredQuantityView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 227;
    t.cy = 247;
    t.style = ui::WS_CHILD;
    // The three lower group boxes mark where the constructor places the register text editors, so
    // moving one moves its editor.
    t.items = {
        {ItemKind::Button, kFrameId, "", 4, 2, 219, 68, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kProcessingLabelId, "Processing", 10, 14, 56, 8, shown},
        {ItemKind::ComboBox, kProcessingId, "", 70, 12, 146, 100, list},
        {ItemKind::Static, kQuadrantsLabelId, "Quadrants", 10, 28, 56, 8, shown},
        {ItemKind::ComboBox, kQuadrantsId, "", 70, 26, 146, 160, list},
        {ItemKind::Static, kPhasesLabelId, "Phases", 10, 42, 56, 8, shown},
        {ItemKind::ComboBox, kPhasesId, "", 70, 40, 146, 100, list},
        {ItemKind::Static, kReverseStopLabelId, "Reverse Stop", 10, 56, 56, 8, shown},
        {ItemKind::ComboBox, kReverseStopId, "", 70, 54, 146, 100, list},
        {ItemKind::Button, kEnergyTextId, "Energy Total ME1 +AXXX", 4, 76, 219, 52, shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kCurrentDemandTextId, "Current Average Demand ME1 +AXXX", 4, 134, 219, 52,
         shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kLastDemandTextId, "Last Average Demand ME1 +AXXX", 4, 192, 219, 52,
         shown | ui::BS_GROUPBOX},
    };
    ui::registerDialogTemplate(t);
}

MeasuredQuantityView::MeasuredQuantityView(MeasuredQuantityModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    // One index serves all three arrays and the model's group specs, so a list added or moved in
    // one must be so in the others.
    GroupComboBox* boxes[] = {&m_processing, &m_quadrants, &m_phases, &m_reverseStop};
    const int ids[] = {kProcessingId, kQuadrantsId, kPhasesId, kReverseStopId};
    const char* texts[] = {kProcessingTexts, kQuadrantTexts, kPhaseTexts, kReverseStopTexts};
    for (int i = 0; i < 4; ++i) {
        boxes[i]->subclass(*content, ids[i]);
        boxes[i]->setItemTexts(texts[i], '~');
        boxes[i]->setGroupSpec(model->getGroupSpec(i));
    }
    m_quadrants.selectValue("0|0");
    const int places[] = {kEnergyTextId, kCurrentDemandTextId, kLastDemandTextId};
    const CString registers = model->getParameterList();
    for (size_t i = 0; i < m_idEditors.size(); ++i)
        placeIdEditor(*this, m_idEditors[i], places[i], parameterAt(registers, i), true);
    // Without demand registers the form ends below the energy editor, the first of the three.
    if (!model->hasDemandRegisters())
        fitDialogHeight(&m_idEditors[0]);
    registerControl(kFrameId, 1, 0, false);
    for (size_t i = 0; i < m_idEditors.size(); ++i)
        registerSubControl(places[i], &m_idEditors[i], kFrameId, 0, 0, true);
}

MeasuredQuantityModel* MeasuredQuantityView::quantityModel() const
{
    return dynamic_cast<MeasuredQuantityModel*>(getRes2ndGenModel());
}

CString MeasuredQuantityView::getValueString() const
{
    if (!m_processing.hasWindow())
        return CString();
    return m_processing.getValue() + "|" + m_quadrants.getValue() + "|" + m_phases.getValue() + "|" +
           m_reverseStop.getValue();
}

// Puts the four lists on the groups the model currently allows while holding on to their values.
// It is called around each step that changes the model or a list.
void MeasuredQuantityView::regroup()
{
    const MeasuredQuantityModel* m = quantityModel();
    if (!m || !m_processing.hasWindow())
        return;
    // A box that changes group keeps its wanted value where the new group
    // has it.
    const auto keep = [](GroupComboBox& box, int group) {
        // The value has to be read before the group changes, since the change may select another
        // entry.
        const CString value = box.getValue();
        box.selectGroup(group);
        box.selectValue(value);
    };
    keep(m_processing, m->getProcessingGroup());
    keep(m_quadrants, m->getQuadrantGroup());
    keep(m_phases, m->getPhaseGroup(false));
    keep(m_reverseStop, m->getReverseStopGroup());
}

void MeasuredQuantityView::refreshFromModel(const CString& text)
{
    if (m_sending || !m_processing.hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    // The quadrants fill two fields, so a whole value has five; a shorter text leaves the lists as
    // they are. From "1|2|3|4|5" processing takes 1, quadrants "2|3", phases 4 and reverse stop 5.
    if (fields.size() < 5)
        return;
    regroup();
    m_processing.selectValue(fields[0]);
    regroup();
    m_quadrants.selectValue(fields[1] + "|" + fields[2]);
    m_phases.selectValue(fields[3]);
    m_reverseStop.selectValue(fields[4]);
    // Runs once more with all four values in place, so what is carried into the groups is the new
    // state and not the former one.
    regroup();
    enableControls(checkAllModelElements());
}

// Sends at most twice, then settles any remaining difference in favour of the model.
void MeasuredQuantityView::notifyValueChanged()
{
    MeasuredQuantityModel* m = quantityModel();
    if (!m || isApplying()) {
        GroupView::notifyValueChanged();
        return;
    }
    SaveCursor wait;
    {
        m_sending = true;
        GroupView::notifyValueChanged();
        regroup();
        // Differs when regroup had to give up an entry the new group lacks; the model still holds
        // the old one and is told of the replacement.
        if (m->getValueString() != getValueString()) {
            GroupView::notifyValueChanged();
            regroup();
        }
        // Must be cleared before the comparison below, because refreshFromModel returns at once
        // while it is set.
        m_sending = false;
    }
    // The model may have pulled a value back that the boxes do not show.
    const CString held = m->getValueString();
    if (held != getValueString())
        refreshFromModel(held);
    enableControls(checkAllModelElements());
}

void MeasuredQuantityView::enableControls(bool enable)
{
    const MeasuredQuantityModel* m = quantityModel();
    if (!m || !m_processing.hasWindow())
        return;
    for (GroupComboBox* box : {&m_phases, &m_quadrants, &m_processing, &m_reverseStop})
        box->setEnabled(enable);
    // An invalid combination of quadrants is only marked; the list stays usable so that the user
    // can choose another.
    m_quadrants.setValid(m->isQuadrantSelectionValid());
    const DD_Helper* h = getDeviceDescriptionHelper();
    // A quantity that serves the power factor keeps its definition: three lists are locked and
    // only the reverse stop stays open.
    if (enable && h && h->hasPowerFactor() && m->isPowerFactorQuantity()) {
        for (GroupComboBox* box : {&m_phases, &m_processing, &m_quadrants})
            box->setEnabled(false);
        // From here on the flag reaches nothing but the group's check box, which is thereby locked
        // too.
        enable = false;
    }
    if (ui::Button* box = getGroupCheckBox())
        box->enable(enable);
    // Hands each demand editor its own state back, so nothing is newly shown or hidden here.
    for (size_t i = 1; i < m_idEditors.size(); ++i)
        m_idEditors[i].show(m_idEditors[i].isShown());
}

bool MeasuredQuantityView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kProcessingId:
    case kPhasesId:
    case kReverseStopId:
        if (n.code == ui::CBN_SELCHANGE)
            notifyValueChanged();
        break;
    case kQuadrantsId:
        // The quadrants are also sent when the list loses the focus, not only on a new selection
        // as with the other three.
        if (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS)
            notifyValueChanged();
        break;
    default:
        break;
    }
    return true;
}
