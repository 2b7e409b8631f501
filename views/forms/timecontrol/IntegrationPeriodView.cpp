/*
 * Edits the integration period with its subintervals, restart conditions, time base, output
 * detent, triggers and face plate inscription, for several meter families in one form. The
 * constructor ties and fills the controls, loads the model's text and then hides or moves whole
 * groups to suit the device. Period and subinterval lists hold every possible entry and show a
 * group of them; the period's length picks the subinterval group. The value text starts with nine
 * common fields and ends in a tail that depends on family and version. While the form loads itself
 * a flag silences the notifications, so filling the controls does not write back to the model.
 */
#include "views/forms/timecontrol/IntegrationPeriodView.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/IntegrationPeriodModel.h"
#include "views/dialogs/SaveCursor.h"

namespace {

using View = IntegrationPeriodView;

// Values and texts belong together by position. 12 and 180 stand at the end, out of numeric order;
// the groups below refer to positions, so an entry inserted before them would change every group.
constexpr const char* kPeriodValues = "1~2~3~5~10~15~20~30~60~12~180";
constexpr const char* kPeriodTexts =
    "1 min~2 min~3 min~5 min~10 min~15 min~20 min~30 min~60 min~12 min~180 min";
// Groups are parted by '~' and list positions, not minutes. Group 4, "0|2|3|4|9|5|7|8", offers 1,
// 3, 5, 10, 12, 15, 30 and 60 minutes; the order in the group puts 12 between 10 and 15.
constexpr const char* kPeriodGroups = "0|1|2|3|4|5|6|7|8~1|2|3|4|5|6|7|8~3|4|5|6|7|8~0|2|3|4|5|7|8~0|2|3|4|9|5|7|8~"
                                      "1|2|3|4|5|6|7|8|10~2|3|4|5|6|7|8~2|3|4|5|6|7|8|10~3|4|5|7|8";
// Serves as both texts and values of the subinterval counts. The group tables below give positions
// in it: position 4 is a count of 5, position 8 a count of 15.
constexpr const char* kSubValues = "1~2~3~4~5~6~10~12~15~20~30~60";
// One table per family, indexed by what getSubintervalGroup returns. For 10 minutes it returns 4,
// "1|4|6", which stands for 2, 5 or 10 subintervals.
constexpr const char* kSubGroupsPqrT = "0~0~2~4~1|4|6~2|4|8~3|6|9~5|6|8|10~7|9|10|11";
constexpr const char* kSubGroupsPqr = "0~1~2~4~1|4|6~2|4|8~1|3|4|6~1|2|4|5|6|8~1|2|3|4|5|6|7|8~5";
// Groups 12 to 15 are for meters with a user configuration at 10, 15, 30 and 60 minutes. Group 13,
// "2|8", lets 15 minutes be split into 3 or 15 parts.
constexpr const char* kSubGroupsOther = "0~1~2~4~1|4|6~2|4|8~1|3|4|6~1|2|4|5|6|8~1|2|3|4|5|6|7|8~0|1~0|2|4~0|1|2|4~"
                                        "1|6~2|8~1|2|4|10~1|2|4|11";
// The position of a button is the number stored in the value text: 0 synchronous, 1 asynchronous,
// 2 external. Reordering the ids would change the meaning of stored values.
constexpr int kTimeBaseIds[] = {View::kSynchronousId, View::kAsynchronousId, View::kExternalId};
constexpr int kTriggerIds[] = {View::kTriggerLp1Id, View::kTriggerLp2Id};

// Adds the styles of a visible child to every item made with it. An item that has to start hidden
// is written out in braces instead.
ui::DialogItem control(ui::ItemKind kind, int id, const char* text, int x, int y, int cx, int cy, ui::Style extra)
{
    return {kind, id, text, x, y, cx, cy, ui::WS_CHILD | ui::WS_VISIBLE | extra};
}

} // namespace

void IntegrationPeriodView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style tab = ui::WS_TABSTOP;
    constexpr ui::Style box = tab | ui::BS_AUTOCHECKBOX;
    constexpr ui::Style radio = tab | ui::BS_AUTORADIOBUTTON;
    constexpr ui::Style edit = tab | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style list = tab | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    // A check box that looks like a push button: it stays pressed while the default applies.
    constexpr ui::Style chain = tab | ui::BS_AUTOCHECKBOX | ui::BS_PUSHLIKE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 300;
    t.cy = 306;
    t.style = ui::WS_CHILD;
    // The dialog order is behaviour: the layout hides and moves runs of it.
    t.items = {
        control(ItemKind::Static, kPeriodLabelId, "Period Length", 4, 6, 70, 8, 0),
        control(ItemKind::ComboBox, kPeriodId, "", 100, 4, 60, 120, list),
        control(ItemKind::Button, kHasSubintervalsId, "Has Subintervals", 4, 20, 100, 10, box),
        control(ItemKind::Static, kSubCountLabelId, "Number of Subintervals", 4, 36, 90, 8, 0),
        control(ItemKind::ComboBox, kSubCountId, "", 100, 34, 40, 120, list),
        control(ItemKind::Static, kSubLengthLabelId, "Subinterval Length", 4, 52, 90, 8, 0),
        control(ItemKind::Edit, kSubLengthId, "", 100, 50, 40, 12, edit | ui::WS_DISABLED),
        {ItemKind::Static, kSameAsCaptureId, "(Same as Capture Period)", 145, 52, 100, 8, ui::WS_CHILD},
        control(ItemKind::Button, kMaxDemandTriggerId, "Maximum Demand triggered by Integration Period", 4, 66, 200,
                10, box),
        control(ItemKind::Button, kRestartGroupId, "Restart of Period after ", 4, 80, 292, 26, ui::BS_GROUPBOX),
        control(ItemKind::Button, kPowerFailId, "Power Fail", 10, 92, 70, 10, box),
        control(ItemKind::Button, kBillingResetId, "Billing Period Reset", 90, 92, 90, 10, box),
        control(ItemKind::Button, kRateSwitchId, "Rate Switching", 190, 92, 90, 10, box),
        control(ItemKind::Button, kControlGroupId, "Period Control ", 4, 110, 292, 84, ui::BS_GROUPBOX),
        control(ItemKind::Static, kInternalLabelId, "Internal Time Base:", 10, 122, 76, 8, 0),
        control(ItemKind::Button, kSynchronousId, "Synchronous to internal Clock", 90, 122, 150, 10,
                radio | ui::WS_GROUP),
        control(ItemKind::Button, kAsynchronousId, "Asynchronous to internal Clock", 90, 134, 150, 10, radio),
        control(ItemKind::Static, kExternalLabelId, "External Time Base:", 10, 146, 76, 8, 0),
        control(ItemKind::Button, kExternalId, "Asynchronous to internal Clock ", 90, 146, 150, 10, radio),
        control(ItemKind::Edit, kNoteId,
                "Note that external period control requires a control input terminal switched to TI-mB and a meter "
                "without loadprofile. ",
                10, 158, 280, 18, ui::ES_MULTILINE | ui::ES_READONLY | ui::WS_GROUP),
        control(ItemKind::Button, kInhibitionId, "Enable Demand Inhibition", 10, 180, 120, 10, box),
        control(ItemKind::Button, kOutputGroupId, "Period Output", 4, 198, 292, 40, ui::BS_GROUPBOX),
        control(ItemKind::Static, kOutputTextId, "The period output signals the end of each integration period.",
                10, 208, 280, 8, 0),
        control(ItemKind::Static, kDetentLabelId, "Detent time:", 10, 222, 48, 8, 0),
        control(ItemKind::Edit, kDetentId, "", 60, 220, 30, 12, edit),
        control(ItemKind::Static, kDetentUnitId, "s", 94, 222, 8, 8, 0),
        control(ItemKind::Button, kDetentDefaultId, "", 110, 218, 19, 18, chain),
        control(ItemKind::Button, kTriggerGroupId, "End of integration period triggers", 4, 242, 292, 30,
                ui::BS_GROUPBOX),
        control(ItemKind::Button, kTriggerLp1Id, "capture period Load Profile", 10, 254, 130, 10,
                radio | ui::WS_GROUP),
        control(ItemKind::Button, kTriggerLp2Id, "capture period Load Profile 2", 150, 254, 130, 10, radio),
        control(ItemKind::Button, kFacePlateGroupId, "Period Inscription on Face Plate", 4, 276, 292, 26,
                ui::BS_GROUPBOX | ui::WS_GROUP),
        control(ItemKind::Edit, kFacePlateId, "", 10, 288, 200, 12, edit),
        control(ItemKind::Button, kFacePlateDefaultId, "", 215, 285, 19, 18, chain),
    };
    ui::registerDialogTemplate(t);
}

// Without a model, content or device description the controls stay untied, and the other methods
// return early or find no items.
IntegrationPeriodView::IntegrationPeriodView(IntegrationPeriodModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* h = helper();
    if (!model || !content || !h)
        return;
    // Silences onContentNotify while the lists are filled; otherwise half-filled controls would be
    // reported as a change by the user.
    m_loading = true;
    m_period.subclass(*content, kPeriodId);
    m_subintervals.subclass(*content, kSubCountId);
    m_note.subclass(*content, kNoteId);
    m_facePlate.subclass(*content, kFacePlateId);
    m_detentDefault.subclass(*content, kDetentDefaultId);
    m_facePlateDefault.subclass(*content, kFacePlateDefaultId);

    m_period.setItemTexts(kPeriodTexts, '~');
    m_period.setItemValues(kPeriodValues);
    m_period.setGroups(kPeriodGroups);
    m_period.setDefaultValue("-1");
    m_subintervals.setItemTexts(kSubValues, '~');
    m_subintervals.setItemValues(kSubValues);
    // The table has to suit the family, because getSubintervalGroup returns the same number for
    // several families and the table gives it its meaning.
    m_subintervals.setGroups(isPqr() ? (h->designation().isVariantLetterT() ? kSubGroupsPqrT : kSubGroupsPqr)
                                     : kSubGroupsOther);
    m_period.selectGroup(-1);

    bool subintervals = h->hasDemand();
    if (isFamilyI())
        subintervals = false;
    else if (isPair())
        subintervals = subintervals && h->versions().isVersionH04To79() && h->configuration().hasUserConfigS24();
    showSubintervalControls(subintervals);
    show(kHasSubintervalsId, subintervals);
    show(kSameAsCaptureId, false);

    show(kBillingResetId, h->hasStoredValues());
    show(kRateSwitchId, !isPair());
    const bool sis08 = h->objects().isObjectAvailable(IntegrationPeriodModel::kExternalSignal);
    // A load profile rules out both asynchronous bases; the external one also needs the signal
    // object. enableControls repeats these conditions, so the two places have to agree.
    enableItem(kAsynchronousId, !h->designation().hasLoadProfile());
    enableItem(kExternalId, sis08 && !h->designation().hasLoadProfile());
    enableItem(kInhibitionId, sis08);

    refreshFromModel(model->getValueString());
    // The refresh ends by clearing the flag, so it is set again for the layout.
    m_loading = true;
    // Follows the refresh, which may show subinterval controls that the layout then hides for
    // good.
    layout();
    show(kDetentDefaultId, hasDetentDefault());
    m_loading = false;
}

// Null if the model is of another type; the callers test for it.
IntegrationPeriodModel* IntegrationPeriodView::periodModel() const
{
    return dynamic_cast<IntegrationPeriodModel*>(getRes2ndGenModel());
}

// In this form the pair means the meters with a user configuration. Like the two tests after it,
// this one answers false without a device description.
bool IntegrationPeriodView::isPair() const
{
    return helper() && helper()->hasUserConfiguration();
}

bool IntegrationPeriodView::isPqr() const
{
    return helper() && helper()->isFamilyPQR();
}

bool IntegrationPeriodView::isFamilyI() const
{
    return helper() && helper()->isFamilyI();
}

// Tells whether the meter can hold a detent time of its own. Where it cannot, the button stays
// hidden and the detent follows the period's length.
bool IntegrationPeriodView::hasDetentDefault() const
{
    const DD_Helper* h = helper();
    return h && (h->versions().isVersionB23Plus() || h->versions().isVersionQ01Plus() ||
                 h->versions().isVersionP02Plus() || h->versions().isVersionP50Plus());
}

// --- small helpers

int IntegrationPeriodView::radioIndex(const int* ids, int count) const
{
    // The first checked button wins. With none checked the result is 0, the synchronous base or
    // the first load profile.
    for (int i = 0; i < count; ++i)
        if (isChecked(ids[i]))
            return i;
    return 0;
}

void IntegrationPeriodView::showSubintervalControls(bool shown)
{
    for (int id : {kHasSubintervalsId, kSubCountId, kSubLengthId, kSubCountLabelId, kSubLengthLabelId})
        show(id, shown);
}

// The whole period in minutes as the model holds it, not as the lists show it: "5|3|..." gives 15.
// Returns 0 without a model or with fewer than two fields.
std::int64_t IntegrationPeriodView::modelLength() const
{
    const IntegrationPeriodModel* m = periodModel();
    if (!m)
        return 0;
    const std::vector<CString> fields = valueText::split(m->getValueString());
    return fields.size() > 1 ? std::int64_t{stringToInt(fields[0])} * stringToInt(fields[1]) : 0;
}

CString IntegrationPeriodView::defaultFacePlate() const
{
    const IntegrationPeriodModel* m = periodModel();
    return m ? m->getDefaultFacePlateText(modelLength()) : CString();
}

// --- groups of the lists

int IntegrationPeriodView::getPeriodLengthGroup(bool subintervals) const
{
    const DD_Helper* h = helper();
    if (!h)
        return 0;
    if (h->isFamilyI())
        return 2;
    // From P05 on the lengths start at 3 minutes, and 180 is added when there are subintervals.
    // Before that, variant digit 3 has the same list without 180, and the other variants start at
    // 5 minutes.
    if (h->isFamilyPQR()) {
        if (h->versions().isVersionP05Plus())
            return subintervals ? 7 : 6;
        return h->fields().getVariantDigit() == "3" ? 6 : 2;
    }
    // Group 8, with 5, 10, 15, 30 and 60 minutes, needs a version from H04 to H79, configuration
    // class 8 and subintervals together. Otherwise versions H03 to H89 use group 4, which is group
    // 3 with 12 minutes added.
    if (h->hasUserConfiguration()) {
        if (h->versions().isVersionH04To79() && h->configuration().isConfigClass8() && subintervals)
            return 8;
        return h->versions().isVersionH03To89() ? 4 : 3;
    }
    // One minute is left out with subintervals, as it cannot be divided into whole minutes.
    return subintervals ? 1 : 0;
}

int IntegrationPeriodView::getSubintervalGroup(int length)
{
    const DD_Helper* h = helper();
    if (!h)
        return 0;
    if (h->isFamilyI())
        return 8;
    // A side effect for the callers: apart from family I, asking for the group also enables the
    // list.
    m_subintervals.enable(true);
    // These meters allow fewer counts: 10 minutes gives group 12, with 2 or 10 parts. A length not
    // named here falls back to group 0, a single interval.
    if (h->hasUserConfiguration()) {
        switch (length) {
        case 5: return 3;
        case 10: return 12;
        case 15: return 13;
        case 30: return 14;
        case 60: return 15;
        default: return 0;
        }
    }
    // Here the groups hold counts that divide the length evenly, for example 9 for 180 minutes,
    // which in the P, Q, R table without letter T means 6 parts of 30 minutes.
    switch (length) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 5: return 3;
    case 10: return 4;
    case 15: return 5;
    case 20: return 6;
    case 30: return 7;
    case 60: return 8;
    case 180: return 9;
    default: return h->isFamilyPQR() ? 6 : 8;
    }
}

// --- the layout by family

std::vector<int> IntegrationPeriodView::dialogOrder()
{
    // The template's order, which the wrappers of taken-over items do not keep.
    std::vector<int> ids;
    // Without a registered template the list is empty, and the loop in layout then changes
    // nothing.
    if (const ui::DialogTemplate* t = ui::findDialogTemplate(kTemplateId))
        for (const ui::DialogItem& i : t->items)
            ids.push_back(i.id);
    return ids;
}

void IntegrationPeriodView::hideGroup(int groupId)
{
    // Works by area, not by a list of ids: what lies in the group's rectangle is hidden. A group
    // must therefore be hidden before another one is moved into its place, or the newcomer would
    // vanish with it.
    showControlsInRect(item(groupId), false);
}

void IntegrationPeriodView::moveGroupContents(int groupId, int dy)
{
    shiftControlsInRect(item(groupId), dy);
}

// Runs once, from the constructor, as the moves are relative and a second run would shift the
// groups again. Each branch hides first, then moves what remains, then fits the height to the
// lowest group left.
void IntegrationPeriodView::layout()
{
    const DD_Helper* h = helper();
    if (!h)
        return;
    // Measured before anything moves, because both positions enter into it.
    const int toOutput = getVerticalOffset(item(kControlGroupId), item(kOutputGroupId));
    if (h->designation().isVariantLetterT() || h->designation().isVariantLetterF()) {
        const bool lp2 = h->designation().hasSecondLoadProfile();
        // Applies to variant digit 3 with both load profiles, or to P05 and later with a second
        // one. The output and trigger groups rise by the same distance, which keeps the gap
        // between them.
        if ((h->fields().getVariantDigit() == "3" && lp2 && h->designation().hasLoadProfile()) ||
            (h->versions().isVersionP05Plus() && lp2)) {
            hideGroup(kControlGroupId);
            hideGroup(kFacePlateGroupId);
            moveGroupContents(kOutputGroupId, toOutput);
            moveGroupContents(kTriggerGroupId, toOutput);
            fitDialogHeight(item(kTriggerGroupId));
        } else if (item(kControlGroupId)) {
            // By dialog order: the run from the control group up to the output
            // group goes, the run from the output group to its default button
            // moves up into its place.
            int stage = 0;
            // Stage 1 hides the period control items, stage 2 shifts the output items. The loop
            // ends after the detent's default button has been moved, so the trigger and face plate
            // groups keep their place below the fitted height.
            for (int id : dialogOrder()) {
                if (id == kControlGroupId)
                    stage = 1;
                else if (id == kOutputGroupId)
                    stage = 2;
                if (stage == 1)
                    show(id, false);
                else if (stage == 2)
                    shiftSubDialog(item(id), toOutput);
                if (id == kDetentDefaultId)
                    break;
            }
            fitDialogHeight(item(kOutputGroupId));
        }
        return;
    }
    if (isPair()) {
        if (h->hasDemand()) {
            // The hint is shown where there is no second load profile, except for class 8 in
            // versions H04 to H79.
            show(kSameAsCaptureId, !h->designation().hasSecondLoadProfile() &&
                                       !(h->versions().isVersionH04To79() && h->configuration().isConfigClass8()));
            for (int id : {kControlGroupId, kOutputGroupId, kFacePlateGroupId})
                hideGroup(id);
            // With two load profiles the choice of the trigger matters, so that group takes the
            // place of the hidden period control. With one it is hidden too, and the form ends
            // after the restart group.
            if (h->designation().hasSecondLoadProfile()) {
                const int dy = getVerticalOffset(item(kControlGroupId), item(kTriggerGroupId));
                moveGroupContents(kTriggerGroupId, dy);
                fitDialogHeight(item(kTriggerGroupId));
            } else {
                hideGroup(kTriggerGroupId);
                moveGroupContents(kFacePlateGroupId, getVerticalOffset(item(kControlGroupId), item(kFacePlateGroupId)));
                fitDialogHeight(item(kRestartGroupId));
            }
        } else {
            // Without demand there is no period to set: of the whole form the face plate group
            // remains, and it rises to the row of the subinterval check box.
            for (int id : {kRestartGroupId, kControlGroupId, kOutputGroupId, kTriggerGroupId})
                hideGroup(id);
            for (int id : {kPeriodLabelId, kHasSubintervalsId, kSubCountLabelId, kSubLengthLabelId, kPeriodId,
                           kSubCountId, kSameAsCaptureId, kSubLengthId})
                show(id, false);
            moveGroupContents(kFacePlateGroupId,
                              getVerticalOffset(item(kHasSubintervalsId), item(kFacePlateGroupId)));
            fitDialogHeight(item(kFacePlateGroupId));
        }
        return;
    }
    // The P, Q and R meters with letters other than T and F keep the template's full layout.
    if (isPqr())
        return;
    // No move is needed here, since the hidden groups lie at the bottom. The trigger group stays
    // only if there is a second load profile to choose.
    if (h->designation().hasSecondLoadProfile()) {
        hideGroup(kFacePlateGroupId);
        fitDialogHeight(item(kTriggerGroupId));
    } else {
        hideGroup(kTriggerGroupId);
        hideGroup(kFacePlateGroupId);
        fitDialogHeight(item(kOutputGroupId));
    }
}

// --- value text

void IntegrationPeriodView::refreshFromModel(const CString& text)
{
    const DD_Helper* h = helper();
    if (!h || !getContentDialog())
        return;
    m_loading = true;
    std::vector<CString> fields = valueText::split(text);
    // The tail differs by family and may be missing; padding to twelve makes the indexes up to 11
    // valid for every text.
    fields.resize(12);
    // The text holds the length of a subinterval and their number, the list shows the product:
    // "5|3" selects 15 minutes with 3 subintervals. A count of 0 or 1 means no subintervals.
    const int sub = stringToInt(fields[0]);
    const int count = stringToInt(fields[1]);
    const bool on = count >= 2 && !isFamilyI();
    const int length = sub * count;

    m_period.enable(true);
    // The group comes before the value, so that the length is looked up among the entries this
    // meter offers.
    m_period.selectGroup(getPeriodLengthGroup(on));
    m_period.selectValue(int32ToString(length));
    m_subintervals.enable(true);
    if (on) {
        m_subintervals.selectGroup(getSubintervalGroup(length));
        show(kMaxDemandTriggerId, h->versions().isVersionB31Plus());
    } else {
        m_subintervals.selectGroup(0);
        // Group 0 has the single entry 1, so there is nothing to choose.
        m_subintervals.enable(false);
        show(kMaxDemandTriggerId, false);
    }
    m_subintervals.selectValue(int32ToString(count));
    // The check box stands for the whole row of subinterval controls. Where the constructor or the
    // layout has hidden it, the others stay hidden on every refresh.
    const bool shown = item(kHasSubintervalsId) && item(kHasSubintervalsId)->isVisible();
    if (m_period.isValid() && m_subintervals.isValid()) {
        check(kHasSubintervalsId, on);
        for (int id : {kSubCountId, kSubLengthId, kSubCountLabelId, kSubLengthLabelId})
            show(id, shown && on);
    } else {
        // One of the lists does not accept the model's value. The subinterval controls are then
        // opened even for a count of 1, so that the user can see and correct the combination.
        check(kHasSubintervalsId, true);
        for (int id : {kSubCountId, kSubLengthId, kSubCountLabelId, kSubLengthLabelId})
            show(id, shown);
    }
    if (on) {
        CString minutes;
        minutes.Format("%i min", sub);
        setItemText(kSubLengthId, minutes);
    }
    check(kBillingResetId, stringToInt(fields[2]) != 0);
    check(kPowerFailId, stringToInt(fields[3]) != 0);
    check(kRateSwitchId, stringToInt(fields[4]) != 0);
    // Kept beside the radio buttons, as afterRefresh and enableControls decide by it which boxes
    // are open.
    m_timeBase = stringToInt(fields[5]);
    enableItem(kInhibitionId, m_timeBase == 2);
    check(kInhibitionId, stringToInt(fields[6]) != 0);
    setItemText(kDetentId, fields[7]);
    // Version P01 of the P, Q, R family counts as having the default, whatever the text says.
    const bool detentDefault = fields[8] == "1" || (isPqr() && h->getSoftwareVersion() == "P01");
    m_detentDefault.setTicked(detentDefault);
    if (detentDefault)
        enableItem(kDetentId, false);
    // Field 10 has two meanings: the inscription on meters with a user configuration, the maximum
    // demand trigger on meters from B31 on. It must not be read before the family is known.
    if (isPair()) {
        m_trigger = stringToInt(fields[9]);
        m_facePlate.setText(fields[10]);
        m_facePlateDefault.setTicked(fields[11] == "1");
    } else if (isPqr()) {
        m_trigger = stringToInt(fields[9]);
    } else {
        if (h->versions().isVersionB31Plus()) {
            m_trigger = stringToInt(fields[9]);
            check(kMaxDemandTriggerId, stringToInt(fields[10]) != 0);
        }
        m_facePlateDefault.setTicked(false);
    }
    // Sets and clears every button of both runs, so none keeps an older check. A number outside
    // the range leaves its run unchecked.
    for (int i = 0; i < 3; ++i)
        check(kTimeBaseIds[i], i == m_timeBase);
    for (int i = 0; i < 2; ++i)
        check(kTriggerIds[i], i == m_trigger);
    m_loading = false;
}

// Writes the fields in the order refreshFromModel reads them, from the controls and not from the
// model.
CString IntegrationPeriodView::getValueString() const
{
    const DD_Helper* h = helper();
    const int length = stringToInt(m_period.getValue());
    int count = 1;
    int sub = length;
    // The reverse of the refresh: 15 minutes in 3 subintervals are sent as "5|3". Without
    // subintervals the count is 1 and the whole length goes out.
    if (isChecked(kHasSubintervalsId)) {
        count = stringToInt(m_subintervals.getValue());
        // No division by a count that reads as 0: the model rejects the 0.
        sub = count == 0 ? 0 : length / count;
    }
    const int timeBase = radioIndex(kTimeBaseIds, 3);
    // A detent typed and not yet taken travels as the one held.
    const ui::Window* detentField = contentControl(kDetentId);
    const CString detent = detentField && detentField->hasFocus() ? m_detent.getTaken() : itemText(kDetentId);
    CString text;
    text.Format("%d|%d|%i|%i|%i|%i|%i|%s|%i", sub, count, isChecked(kBillingResetId) ? 1 : 0,
                isChecked(kPowerFailId) ? 1 : 0, isChecked(kRateSwitchId) ? 1 : 0, timeBase,
                isChecked(kInhibitionId) ? 1 : 0, detent.GetString(), m_detentDefault.isTicked() ? 1 : 0);
    const int trigger = radioIndex(kTriggerIds, 2);
    CString tail;
    // Three tails: trigger, inscription and its default with a user configuration; trigger and
    // maximum demand for P, Q, R and from B31 on; none for the rest. The inscription is converted
    // to code page 1252 for the text.
    if (isPair())
        tail.Format("|%i|%s|%i", trigger, ui::toCp1252(static_cast<const ui::Window&>(m_facePlate).getText()).GetString(),
                    m_facePlateDefault.isTicked() ? 1 : 0);
    else if (isPqr() || (h && h->versions().isVersionB31Plus()))
        tail.Format("|%i|%i", trigger, isChecked(kMaxDemandTriggerId) ? 1 : 0);
    return text + tail;
}

void IntegrationPeriodView::afterRefresh()
{
    markNote();
    // The restart after a power failure is free to choose only with the synchronous base; the
    // other two bases force it on.
    enableItem(kPowerFailId, checkAllModelElements() && m_timeBase == 0);
}

// Marks the note invalid when the external base is set but the meter lacks the signal it needs. It
// reads the model's text, so a handler has to notify the model before calling it.
void IntegrationPeriodView::markNote()
{
    const IntegrationPeriodModel* m = periodModel();
    const DD_Helper* h = helper();
    if (!m || !h)
        return;
    const std::vector<CString> fields = valueText::split(m->getValueString());
    const bool external = fields.size() > 5 && stringToInt(fields[5]) == 2;
    m_note.setValid(!(external && !h->objects().isObjectAvailable(IntegrationPeriodModel::kExternalSignal)));
}

void IntegrationPeriodView::enableControls(bool enabled)
{
    const DD_Helper* h = helper();
    if (!h || !getContentDialog())
        return;
    // Kept for the click handlers, which may open a field again only if the form as a whole is
    // enabled.
    m_controlsEnabled = enabled;
    const bool sis08 = h->objects().isObjectAvailable(IntegrationPeriodModel::kExternalSignal);
    // Locked for meters with a user configuration, even on an enabled form.
    enableItem(kBillingResetId, enabled && !isPair());
    for (int id : {kRateSwitchId, kHasSubintervalsId, kMaxDemandTriggerId, kSynchronousId})
        enableItem(id, enabled);
    m_facePlateDefault.enable(enabled);
    enableItem(kInhibitionId, enabled && m_timeBase == 2);
    // Configuration class 7 keeps its period fixed.
    m_period.enable(enabled && !h->configuration().isConfigClass7());
    // A list with a single entry stays locked, which covers the case without subintervals.
    m_subintervals.enable(enabled && m_subintervals.getCount() > 1);
    enableItem(kExternalId, enabled && sis08 && !h->designation().hasLoadProfile());
    enableItem(kAsynchronousId, enabled && !h->designation().hasLoadProfile());
    // The detent and the inscription are locked while their default is ticked, since the form then
    // supplies the text itself.
    enableItem(kDetentId, enabled && !m_detentDefault.isTicked());
    enableControlsInRect(item(kTriggerGroupId), enabled, enabled, true);
    m_facePlate.enable(isPair() ? enabled && !m_facePlateDefault.isTicked() : enabled);
    enableItem(kPowerFailId, enabled && m_timeBase == 0);
}

// --- handlers

void IntegrationPeriodView::onPeriodLengthChanged()
{
    const int length = stringToInt(m_period.getValue());
    // The counts on offer depend on the length: going from 10 to 15 minutes on a meter with a user
    // configuration replaces 2 and 10 by 3 and 15.
    m_subintervals.selectGroup(getSubintervalGroup(length));
    // A detent of the user's own survives the change of length only if the meter has the default
    // button and it is not ticked.
    if (!hasDetentDefault() || m_detentDefault.isTicked())
        setItemText(kDetentId, int32ToString(IntegrationPeriodModel::getDefaultDetentTime(length)));
    if (m_facePlateDefault.isTicked())
        m_facePlate.setText(defaultFacePlate());
    notifyValueChanged();
    // The tree's refresh may delete this form: it runs once the handler is
    // done, and nothing of the form is touched after the request.
    configurationChangeHost().postToGuiThread([] { configurationChangeHost().refreshActiveDocument(); });
}

void IntegrationPeriodView::onHasSubintervalsClicked()
{
    const DD_Helper* h = helper();
    if (!h)
        return;
    const bool on = isChecked(kHasSubintervalsId);
    for (int id : {kSubCountId, kSubLengthId, kSubCountLabelId, kSubLengthLabelId})
        show(id, on);
    show(kMaxDemandTriggerId, h->versions().isVersionB31Plus() && on);
    // The period's group depends on the check box too, for example to drop 1 minute, so it is
    // regrouped before a length is selected.
    m_period.selectGroup(getPeriodLengthGroup(on));
    // Each family starts from a valid pair with subintervals of one minute: 5 minutes in 5 parts,
    // 15 in 15 or 2 in 2. Without subintervals the count is 1. The former choice is not kept, as
    // it might not exist in the new group.
    if (isPqr()) {
        m_period.selectValue("5");
        m_subintervals.selectGroup(on ? 3 : 0);
        m_subintervals.selectValue(on ? "5" : "1");
    } else if (isPair()) {
        m_period.selectValue("15");
        m_subintervals.selectGroup(on ? getSubintervalGroup(15) : 0);
        m_subintervals.selectValue(on ? "15" : "1");
    } else {
        m_subintervals.selectGroup(on ? 1 : 0);
        m_period.selectValue(on ? "2" : "1");
        m_subintervals.selectValue(on ? "2" : "1");
    }
    // The box is hidden without subintervals, but getValueString still reads it; a tick left
    // behind would be sent unseen.
    if (!on)
        check(kMaxDemandTriggerId, false);
    setItemText(kDetentId, int32ToString(IntegrationPeriodModel::getDefaultDetentTime(on ? 2 : 1)));
    notifyValueChanged();
}

void IntegrationPeriodView::onExternalClicked()
{
    // The external base forces the restart after a power failure and locks it. Inhibition opens
    // with this base alone and is ticked as a starting value that the user may take back.
    m_timeBase = 2;
    enableItem(kInhibitionId, true);
    check(kInhibitionId, true);
    check(kPowerFailId, true);
    enableItem(kPowerFailId, false);
    notifyValueChanged();
}

void IntegrationPeriodView::onAsynchronousClicked()
{
    m_timeBase = 1;
    // Inhibition belongs to the external base; the tick is removed before the box is locked, so
    // that it is not sent along.
    check(kInhibitionId, false);
    enableItem(kInhibitionId, false);
    // The model's check needs the restart by power failure for this base.
    check(kPowerFailId, true);
    enableItem(kPowerFailId, false);
    check(kExternalId, false);
    notifyValueChanged();
    // After the notification, because the note is judged by the base the model now holds.
    markNote();
}

void IntegrationPeriodView::onSynchronousClicked()
{
    m_timeBase = 0;
    check(kInhibitionId, false);
    enableItem(kInhibitionId, false);
    check(kExternalId, false);
    // Opens the box again but leaves its tick, which one of the other bases may have set.
    enableItem(kPowerFailId, m_controlsEnabled);
    notifyValueChanged();
    markNote();
}

void IntegrationPeriodView::onDetentDefaultClicked()
{
    // Ticking locks the field and fills in the detent for the selected length. Unticking leaves
    // that text as the starting point for typing.
    if (m_detentDefault.isTicked()) {
        enableItem(kDetentId, false);
        setItemText(kDetentId,
                    int32ToString(IntegrationPeriodModel::getDefaultDetentTime(stringToInt(m_period.getValue()))));
        notifyValueChanged();
    } else {
        enableItem(kDetentId, m_controlsEnabled);
    }
}

void IntegrationPeriodView::onDetentKillFocus()
{
    // A detent beyond its minutes is refused, not cut to them.
    if (ui::Window* detent = contentControl(kDetentId); detent && m_detent.take(*detent))
        notifyValueChanged();
}

void IntegrationPeriodView::onFacePlateDefaultClicked()
{
    if (m_facePlateDefault.isTicked()) {
        m_facePlate.enable(false);
        m_facePlate.setText(defaultFacePlate());
        notifyValueChanged();
    } else {
        m_facePlate.enable(m_controlsEnabled);
    }
}

void IntegrationPeriodView::onFacePlateKillFocus()
{
    // An inscription typed exactly like the default counts as the default: the button is ticked
    // and the field locked. Both sides are compared in code page 1252, the form in which the text
    // is sent.
    const bool isDefault = ui::toCp1252(static_cast<const ui::Window&>(m_facePlate).getText()) == defaultFacePlate();
    m_facePlateDefault.setTicked(isDefault);
    m_facePlate.enable(!isDefault && m_controlsEnabled);
    notifyValueChanged();
}

void IntegrationPeriodView::onTriggerClicked()
{
    // The default inscription is fetched anew from the model before the change goes out; one typed
    // by the user is left alone.
    if (m_facePlateDefault.isTicked())
        m_facePlate.setText(defaultFacePlate());
    notifyValueChanged();
}

bool IntegrationPeriodView::onContentNotify(const ui::Notification& n)
{
    // The form's own changes to the controls end here and reach neither a handler nor the model.
    if (m_loading)
        return true;
    // On entry the present text becomes the held detent. While the field has the focus,
    // getValueString sends this one and not the unfinished typing.
    if (n.id == kDetentId && n.code == ui::EN_SETFOCUS)
        m_detent.setTaken(itemText(kDetentId));
    else if (n.id == kDetentId && n.code == ui::EN_CHANGE)
        m_detent.hideNote();
    const bool clicked = n.code == ui::BN_CLICKED;
    // These controls have no effect on others in the form, so reporting the change is enough.
    switch (n.id) {
    case kMaxDemandTriggerId:
    case kRateSwitchId:
    case kPowerFailId:
    case kBillingResetId:
    case kInhibitionId:
        if (clicked)
            notifyValueChanged();
        return true;
    case kSubCountId:
        if (n.code == ui::CBN_SELCHANGE)
            notifyValueChanged();
        return true;
    default:
        break;
    }
    // Stays null for codes that are of no interest, such as a list merely dropping down, and then
    // nothing runs.
    void (IntegrationPeriodView::*handler)() = nullptr;
    switch (n.id) {
    case kPeriodId: handler = n.code == ui::CBN_SELCHANGE ? &View::onPeriodLengthChanged : nullptr; break;
    case kHasSubintervalsId: handler = clicked ? &View::onHasSubintervalsClicked : nullptr; break;
    case kExternalId: handler = clicked ? &View::onExternalClicked : nullptr; break;
    case kAsynchronousId: handler = clicked ? &View::onAsynchronousClicked : nullptr; break;
    case kSynchronousId: handler = clicked ? &View::onSynchronousClicked : nullptr; break;
    case kDetentDefaultId: handler = clicked ? &View::onDetentDefaultClicked : nullptr; break;
    case kDetentId: handler = n.code == ui::EN_KILLFOCUS ? &View::onDetentKillFocus : nullptr; break;
    case kFacePlateDefaultId: handler = clicked ? &View::onFacePlateDefaultClicked : nullptr; break;
    case kFacePlateId: handler = n.code == ui::EN_KILLFOCUS ? &View::onFacePlateKillFocus : nullptr; break;
    case kTriggerLp1Id:
    case kTriggerLp2Id: handler = clicked ? &View::onTriggerClicked : nullptr; break;
    default: break;
    }
    if (handler) {
        // Shows the wait cursor for as long as the handler runs and restores it on leaving the
        // block. The form must still exist then, which is why a handler posts a refresh of the
        // document instead of calling it.
        SaveCursor wait;
        (this->*handler)();
    }
    return true;
}
