/*
 * Builds the form for external clock synchronisation and carries its state as one text of five
 * fields parted by "|": rhythm, time, window, deviation and source. A text from the model is
 * spread over the controls, and getValueString joins them again in the same order, so both sides
 * must change together. The rhythm is kept nowhere but in the radio buttons, and the layout
 * follows from it. The two number fields hold the last number taken beside what the edit shows,
 * and it is the held one that travels. User input arrives as notifications, which adjust the
 * layout and report the change.
 */
#include "views/forms/timecontrol/ClockSynchView.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ClockSynchModel.h"

namespace {

// The index in this array is the rhythm number that getRhythm returns and refreshFromModel ticks,
// so the order is part of the contract: 0 period, 1 minute, 2 daily.
constexpr int kRhythmIds[] = {ClockSynchView::kEveryPeriodId, ClockSynchView::kEveryMinuteId,
                              ClockSynchView::kDailyId};
// These controls matter for the daily rhythm alone; updateLayout shows or hides them together.
constexpr int kDailyIds[] = {ClockSynchView::kDailyGroupId, ClockSynchView::kDailyTimeLabelId,
                             ClockSynchView::kDailyTimeId,  ClockSynchView::kWindowLabelId,
                             ClockSynchView::kWindowId,     ClockSynchView::kWindowUnitId};

} // namespace

void ClockSynchView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 290;
    t.cy = 102;
    t.style = ui::WS_CHILD;
    // The first radio button carries WS_GROUP so that the three rhythms form one group. The source
    // can only be picked from its list, while the daily time is a CBS_DROPDOWN and also takes
    // typed text. The "(... min)" label is a placeholder until showPeriodLength fills it.
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Synchronization source", 4, 4, 90, 8, shown},
        {ItemKind::ComboBox, kSourceId, "", 100, 2, 150, 100, input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
        {ItemKind::Button, kEveryPeriodId, "Integration period length", 4, 20, 100, 10,
         input | ui::WS_GROUP | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Static, kPeriodLabelId, "(... min)", 108, 21, 50, 8, shown},
        {ItemKind::Button, kEveryMinuteId, "One minute (+/- 30 sec) ", 4, 34, 120, 10, input | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Button, kDailyId, "One day", 4, 48, 60, 10, input | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Button, kDailyGroupId, "", 70, 44, 200, 36, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kDailyTimeLabelId, "Synchronization Time", 76, 54, 84, 8, shown},
        {ItemKind::ComboBox, kDailyTimeId, "", 164, 52, 50, 100, input | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Static, kWindowLabelId, "Time Window +/-", 76, 68, 84, 8, shown},
        {ItemKind::Edit, kWindowId, "", 164, 66, 30, 12, edit},
        {ItemKind::Static, kWindowUnitId, "min", 198, 68, 20, 8, shown},
        {ItemKind::Static, kDeviationLabelId,
         "Maximal time deviation without end of integration/capture period [2 .. 9 s]", 4, 88, 252, 8, shown},
        {ItemKind::Edit, kDeviationId, "", 258, 86, 14, 12, edit},
        {ItemKind::Static, kDeviationUnitId, "s", 276, 88, 8, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

// Without a model or a content dialog the constructor stops before a control is attached; the
// other methods therefore check the content dialog themselves.
ClockSynchView::ClockSynchView(ClockSynchModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_source.subclass(*content, kSourceId);
    content->subclassItem(kDailyTimeId, m_dailyTime);
    // Offers the full hours "00:00" to "23:00"; other times can be typed.
    for (int hour = 0; hour < 24; ++hour) {
        CString text;
        text.Format("%02d:00", hour);
        m_dailyTime.addString(ui::toUtf8(text));
    }
    const DD_Helper* helper = getDeviceDescriptionHelper();
    m_source.fillFromReference(model->getEnumText(), helper, true, true, false);
    // With no device description the period rhythm is hidden, just as for a device that has no
    // integration period.
    const bool period = helper && helper->designation().hasIntegrationPeriod();
    content->showItem(kEveryPeriodId, period);
    content->showItem(kPeriodLabelId, period);
    // The deviation row is the lowest of the template, so the height is fitted again once it is
    // hidden.
    if (helper && helper->isFamilyI()) {
        for (int id : {kDeviationLabelId, kDeviationId, kDeviationUnitId})
            content->showItem(id, false);
        fitDialogHeight(nullptr);
    }
}

// Asks the buttons themselves; the loop condition also covers a missing content dialog, which
// gives -1.
int ClockSynchView::getRhythm() const
{
    const MessDialog* content = getContentDialog();
    for (int i = 0; content && i < 3; ++i)
        if (content->isButtonChecked(kRhythmIds[i]) == ui::BST_CHECKED)
            return i;
    return -1;
}

// Both rhythms without a time send an empty time and a window of 1, which keeps the count at five
// fields. A daily 02:00 with window 5, deviation 9 and source X gives "|02:00|5|9|X": the empty
// first field is what marks the daily rhythm. When no button is ticked, the daily form is sent
// too.
CString ClockSynchView::getValueString() const
{
    CString text;
    switch (getRhythm()) {
    case 0: text = CString(ClockSynchModel::kEveryPeriod) + "||1"; break;
    case 1: text = "1||1"; break;
    default: {
        // The cast selects the getText of ui::Window, the plain text of the box, of which at most
        // eight characters are sent.
        const CString time = ui::toCp1252(static_cast<const ui::Window&>(m_dailyTime).getText()).Left(8);
        // A number typed and not yet taken travels as the one held.
        text = "|" + time + "|" + m_window.getTaken();
        break;
    }
    }
    return text + "|" + m_deviation.getTaken().Left(8) + "|" + m_source.getValue();
}

void ClockSynchView::refreshFromModel(const CString& text)
{
    MessDialog* content = getContentDialog();
    // A text that does not split into exactly five fields leaves the whole form as it was.
    const std::vector<CString> fields = valueText::split(text);
    if (!content || fields.size() != 5)
        return;
    // Anything that is neither "1" nor kEveryPeriod counts as daily, the empty field included.
    const int rhythm = fields[0] == "1" ? 1 : fields[0] == ClockSynchModel::kEveryPeriod ? 0 : 2;
    // The other rhythms bring an empty time, so the box keeps the one it shows.
    if (rhythm == 2)
        m_dailyTime.setTimeText(fields[1]);
    // The held numbers and the visible texts are set separately, because getValueString reads only
    // the held ones.
    m_window.setTaken(fields[2]);
    m_deviation.setTaken(fields[3]);
    content->setItemText(kWindowId, ui::toUtf8(fields[2]));
    content->setItemText(kDeviationId, ui::toUtf8(fields[3]));
    m_source.selectValue(fields[4]);
    // Every button is set, so that one is left ticked. This has to come before updateLayout, which
    // reads the rhythm back from the buttons.
    for (int i = 0; i < 3; ++i)
        content->checkButton(kRhythmIds[i], i == rhythm ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    updateLayout();
}

void ClockSynchView::showPeriodLength()
{
    const auto* m = dynamic_cast<const ClockSynchModel*>(getRes2ndGenModel());
    MessDialog* content = getContentDialog();
    if (!m || !content)
        return;
    CString text;
    text.Format("(%lld min)", static_cast<long long>(m->getPeriodLength()));
    content->setItemText(kPeriodLabelId, ui::toUtf8(text));
}

// The value text does not contain the period length, so the label is read from the model
// separately after a refresh.
void ClockSynchView::afterRefresh()
{
    showPeriodLength();
}

void ClockSynchView::updateLayout()
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    const bool daily = getRhythm() == 2;
    for (int id : kDailyIds)
        content->showItem(id, daily);
    showPeriodLength();
}

void ClockSynchView::enableControls(bool enable)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    m_source.enable(enable);
    m_dailyTime.enable(enable);
    content->enableItem(kWindowId, enable);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    // The model fixes the deviation at 9 there.
    const bool fixed = helper && helper->versions().isVersionH03To89() && helper->configuration().isConfigClass7();
    // A fixed deviation stays locked even when the rest of the form is enabled.
    content->enableItem(kDeviationId, enable && !fixed);
    for (int id : kRhythmIds)
        setControlReadOnly(id, enable);
}

bool ClockSynchView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kEveryPeriodId:
    case kEveryMinuteId:
        if (n.code == ui::BN_CLICKED) {
            updateLayout();
            notifyValueChanged();
        }
        break;
    case kDailyId:
        if (n.code == ui::BN_CLICKED) {
            notifyValueChanged();
            updateLayout();
        }
        break;
    case kDailyTimeId:
    case kSourceId:
        // Picking, typing and leaving the box are all reported, since the daily time may be typed
        // and not picked.
        if (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS || n.code == ui::CBN_EDITCHANGE)
            notifyValueChanged();
        break;
    case kWindowId:
    case kDeviationId: {
        // Taken when left: a number beyond the field's range is refused, not
        // cut to it. The window's change reaches the model with the next
        // notification.
        NumberField& number = n.id == kWindowId ? m_window : m_deviation;
        ui::Window* field = getContentDialog() ? getContentDialog()->getItem(n.id) : nullptr;
        // Entering the field makes its present text the held number, and typing only removes the
        // note. On leaving, take comes before the test of the id on purpose: the window's number
        // has to be taken as well, though only the deviation is reported at once. With the id
        // tested first, the window's entry would never be taken.
        if (n.code == ui::EN_SETFOCUS)
            number.setTaken(itemText(n.id));
        else if (n.code == ui::EN_CHANGE)
            number.hideNote();
        else if (n.code == ui::EN_KILLFOCUS && field && number.take(*field) && n.id == kDeviationId)
            notifyValueChanged();
        break;
    }
    default:
        break;
    }
    return true;
}
