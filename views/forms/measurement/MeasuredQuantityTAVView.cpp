/*
 * Builds and runs the form for one measuring channel, whose four lists narrow each other from
 * processing down to reverse stop. The constructor binds the lists to the dialog, hands them the
 * model's groups and adapts the layout to the registers the channel names. A user's choice passes
 * through onContentNotify to notifyValueChanged, which regroups, sends and regroups again; a value
 * from the model comes in through refreshFromModel. Both ways end up in updateGroups, and both use
 * one five-field text, in which the quadrants take two fields. Without a window on the processing
 * list the value and group methods do nothing.
 */
#include "views/forms/measurement/MeasuredQuantityTAVView.h"

#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityTAVModel.h"
#include "views/dialogs/SaveCursor.h"
#include "views/forms/IdEditorPlacement.h"

namespace {

// The texts are matched to entries by position, so inserting or moving one shifts the wording of
// those after it.
constexpr const char* kProcessingTexts = "active energy~reactive energy~apparent energy~active energy (AT)~"
                                         "Ampere hours~losses~active energy (normal or maximum load)~"
                                         "active energy (maximum load only)";
// The lists are split at '~' because these texts contain '|' themselves, as in "|+A|+|-A|". The
// space after \xB2 ends the hex escape; a hex digit put there would be read as part of it.
constexpr const char* kQuadrantTexts =
    "QI~QII~QIII~QIV~+A (QI + QIV)~-A (QII + QIII)~+R (QI + QII)~-R (QIII + QIV)~+VA (QI + QIV)~"
    "-VA (QII + QIII)~|+A|+|-A| (|QI + QIV| + |QII + QIII|)~|+A|-|-A| (|QI + QIV| - |QII + QIII|)~"
    "|+R|+|-R| (|QI + QII| + |QIII + QIV|)~|+R|-|-R| (|QI + QII| - |QIII + QIV|)~+R (QI + QIV)~"
    "-R (QII + QIII)~|AL1|+|AL2|+|AL3| ~+VA (QI)~-VA (QIII)~Ri (Sum |QILx| + Sum |QIIILx|)~"
    "Rc (Sum |QIILx| + Sum |QIVLx|)~+A (Sorvik)~Ri (Sorvik)~Rc (Sorvik)~OLA~NLA~I\xB2 (Cu)~U\xB2 (Fe)~+A (QI + QIV)";
constexpr const char* kPhaseTexts = "L1~L2~L3~all phases";
constexpr const char* kReverseStopTexts = "over all phases (as ferraris)~per phase~none ";
constexpr int kHardwareVariantT = 3;

// Processing values for which updateGroups shows the reverse stop row; for others the list and its
// label are hidden, though its value still goes into the value string.
bool stopsReverse(const CString& processing)
{
    return processing == "1" || processing == "12" || processing == "13";
}

} // namespace

void MeasuredQuantityTAVView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    // CBS_DROPDOWNLIST lets the user pick but not type, so a list can hold only an entry it
    // offers. The heights of 100 and 160 given to these boxes below include the dropped-down part.
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 227;
    t.cy = 228;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kFrameId, "", 4, 2, 219, 68, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "Processing", 10, 14, 56, 8, shown},
        {ItemKind::ComboBox, kProcessingId, "", 70, 12, 146, 100, list},
        {ItemKind::Static, kQuadrantsLabelId, "Quadrants", 10, 28, 56, 8, shown},
        {ItemKind::ComboBox, kQuadrantsId, "", 70, 26, 146, 160, list},
        {ItemKind::Static, kPhasesLabelId, "Phases", 10, 42, 56, 8, shown},
        {ItemKind::ComboBox, kPhasesId, "", 70, 40, 146, 100, list},
        {ItemKind::Static, kReverseStopLabelId, "Reverse Stop", 10, 56, 56, 8, shown},
        {ItemKind::ComboBox, kReverseStopId, "", 70, 54, 146, 100, list},
        {ItemKind::Button, kEnergyTextId, "Energy Total ME1 +AXXX", 4, 74, 219, 48, shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kCurrentDemandTextId, "Current Average Demand ME1 +AXXX", 4, 126, 219, 48,
         shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kLastDemandTextId, "Last Average Demand ME1 +AXXX", 4, 178, 219, 48,
         shown | ui::BS_GROUPBOX},
    };
    ui::registerDialogTemplate(t);
}

MeasuredQuantityTAVView::MeasuredQuantityTAVView(MeasuredQuantityTAVModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    // Leaving here keeps the lists without a window, a state the other methods test for before
    // they touch them.
    if (!model || !content || !helper)
        return;
    m_variantT = helper->designation().isHardwareVariant(kHardwareVariantT);
    // The three arrays run in parallel, and the same index asks the model for the group spec. The
    // order processing, quadrants, phases, reverse stop must therefore agree in all of them and in
    // the model.
    GroupComboBox* boxes[] = {&m_processing, &m_quadrants, &m_phases, &m_reverseStop};
    const int ids[] = {kProcessingId, kQuadrantsId, kPhasesId, kReverseStopId};
    const char* texts[] = {kProcessingTexts, kQuadrantTexts, kPhaseTexts, kReverseStopTexts};
    for (int i = 0; i < 4; ++i) {
        boxes[i]->subclass(*content, ids[i]);
        boxes[i]->setItemTexts(texts[i], '~');
        boxes[i]->setGroupSpec(model->getGroupSpec(i));
    }
    m_quadrants.selectValue("0|0");

    // Entries 0 to 2 name the registers for energy, current and last average demand; entry 3 is
    // the current input that hasCurrentInput tests.
    const std::vector<CString> names = valueText::split(model->getParameterList());
    for (size_t i = 0; i < m_objects.size(); ++i)
        m_objects[i] = valueText::fieldAt(names, i);
    const int places[] = {kEnergyTextId, kCurrentDemandTextId, kLastDemandTextId};
    for (size_t i = 0; i < m_idEditors.size(); ++i) {
        placeIdEditor(*this, m_idEditors[i], places[i], m_objects[i], true);
        // The energy editor stays even with an empty name; only the two demand editors are hidden
        // for lack of a register.
        if (i > 0 && m_objects[i].IsEmpty())
            m_idEditors[i].show(false);
    }
    if (!hasCurrentInput()) {
        // With no demand to show, the form ends below the energy editor instead of leaving two
        // blank places.
        if ((m_objects[1].IsEmpty() && m_objects[2].IsEmpty()) || !helper->hasDemand())
            fitDialogHeight(&m_idEditors[0]);
    } else {
        // An Ampere-hour channel has no quadrants: the phases take their row.
        const int d = getVerticalOffset(content->getItem(kQuadrantsId), content->getItem(kPhasesId));
        // The distance d had to be measured before this move, since afterwards the two rows no
        // longer lie apart. In the template it spans 14 units, from 26 to 40.
        shiftSubDialog(content->getItem(kPhasesId), d);
        shiftSubDialog(content->getItem(kPhasesLabelId), d);
        show(kQuadrantsId, false);
        show(kQuadrantsLabelId, false);
        if (d != 0) {
            if (ui::Window* frame = content->getItem(kFrameId)) {
                ui::Rect r = frame->getRect();
                // Two rows are given up, the one for quadrants and the one for reverse stop, so
                // the frame's lower edge and the editor below it both move by twice the distance.
                r.bottom += 2 * d;
                frame->move(r);
            }
            shiftSubDialog(&m_idEditors[0], 2 * d);
            fitDialogHeight(&m_idEditors[0]);
        }
    }
    registerControl(kFrameId, 1, 0, false);
    for (size_t i = 0; i < m_idEditors.size(); ++i)
        registerSubControl(places[i], &m_idEditors[i], kFrameId, 0, 0, true);
}

// Gives null when there is no model or it is of another type; callers check for that.
MeasuredQuantityTAVModel* MeasuredQuantityTAVView::tavModel() const
{
    return dynamic_cast<MeasuredQuantityTAVModel*>(getRes2ndGenModel());
}

CString MeasuredQuantityTAVView::getValueString() const
{
    if (!m_processing.hasWindow())
        return CString();
    // The quadrants value is itself a pair such as "0|0", so four lists make five fields: 1,
    // "0|0", 3 and 2 give "1|0|0|3|2".
    return m_processing.getValue() + "|" + m_quadrants.getValue() + "|" + m_phases.getValue() + "|" +
           m_reverseStop.getValue();
}

void MeasuredQuantityTAVView::updateGroups()
{
    const MeasuredQuantityTAVModel* m = tavModel();
    if (!m || !m_processing.hasWindow())
        return;
    // The order matters: each later group is chosen from the values of the lists before it, and a
    // new group can change a list's value. Each value is therefore read only after its own group
    // is set.
    m_processing.selectGroup(m->getProcessingGroup());
    const CString processing = m_processing.getValue();
    m_quadrants.selectGroup(m->getQuadrantGroup(processing));
    const CString quadrants = m_quadrants.getValue();
    m_phases.selectGroup(m->getPhaseGroup(quadrants, processing));
    m_reverseStop.selectGroup(m->getReverseStopGroup(processing, quadrants, m_phases.getValue()));
    show(kReverseStopId, stopsReverse(processing));
    show(kReverseStopLabelId, stopsReverse(processing));
}

void MeasuredQuantityTAVView::refreshFromModel(const CString& text)
{
    if (!m_processing.hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    // Group -1 replaces the narrowed group before each value is selected, so the group left from
    // the previous state does not decide the lookup. The closing updateGroups puts the lists back
    // on the groups that fit the new values.
    m_processing.selectGroup(-1);
    m_processing.selectValue(valueText::fieldAt(fields, 0));
    updateGroups();
    m_quadrants.selectGroup(-1);
    // Fields 1 and 2 are joined again because the quadrants list knows its entries only as pairs.
    m_quadrants.selectValue(valueText::fieldAt(fields, 1) + "|" + valueText::fieldAt(fields, 2));
    m_phases.selectGroup(-1);
    m_phases.selectValue(valueText::fieldAt(fields, 3));
    m_reverseStop.selectGroup(-1);
    m_reverseStop.selectValue(valueText::fieldAt(fields, 4));
    updateGroups();
    enableControls(checkAllModelElements());
}

void MeasuredQuantityTAVView::notifyValueChanged()
{
    const MeasuredQuantityTAVModel* m = tavModel();
    // While values are being applied, the base class alone handles the change; regrouping then
    // would alter lists that are still being filled.
    if (!m || isApplying()) {
        GroupView::notifyValueChanged();
        return;
    }
    SaveCursor wait;
    updateGroups();
    GroupView::notifyValueChanged();
    // The model may answer the send with other groups, and these can move a list to another entry.
    // A second send passes that on; there is no third, so the exchange ends.
    updateGroups();
    if (m->getValueString() != getValueString()) {
        GroupView::notifyValueChanged();
        updateGroups();
    }
}

void MeasuredQuantityTAVView::enableControls(bool enable)
{
    const MeasuredQuantityTAVModel* m = tavModel();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!m || !helper || !m_processing.hasWindow())
        return;
    const bool plain = !hasCurrentInput();
    m_quadrants.setEnabled(enable);
    m_reverseStop.setEnabled(enable);
    m_processing.setEnabled(enable && plain);
    // A list with a single entry leaves nothing to choose and stays disabled. The current input of
    // an Ampere-hour channel settles both processing and phases.
    m_phases.setEnabled(enable && plain && m_phases.getCount() > 1);
    ui::Button* groupBox = getGroupCheckBox();
    // Comes after the general rules because it overrides them. For a fixed channel only the
    // quadrants may remain open, and only when m_variantT is set and the model reports an active
    // import power factor. The reverse stop row then appears for processing "1" alone, not for
    // "12" or "13" as in updateGroups.
    if (enable && m->isChannelFixed()) {
        m_phases.setEnabled(false);
        m_processing.setEnabled(false);
        m_quadrants.setEnabled(m_variantT && m->isPowerFactorActiveImport(CString()));
        m_reverseStop.setEnabled(false);
        const bool stops = m_processing.getValue() == "1";
        show(kReverseStopId, stops);
        show(kReverseStopLabelId, stops);
        if (groupBox)
            groupBox->enable(false);
    } else if (groupBox) {
        groupBox->enable(enable && plain);
    }
    // Starts at 1 because the energy editor does not depend on demand. The demand editors need
    // both a meter with demand and a register name.
    for (size_t i = 1; i < m_idEditors.size(); ++i)
        if (m_idEditors[i].hasWindow())
            m_idEditors[i].show(helper->hasDemand() && !m_objects[i].IsEmpty());
}

bool MeasuredQuantityTAVView::onContentNotify(const ui::Notification& n)
{
    if (n.code == ui::CBN_SELCHANGE &&
        (n.id == kProcessingId || n.id == kQuadrantsId || n.id == kPhasesId || n.id == kReverseStopId))
        notifyValueChanged();
    return true;
}
