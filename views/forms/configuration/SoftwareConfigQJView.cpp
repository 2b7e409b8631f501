/*
 * Shows a meter's software configuration as check boxes, radio buttons and lists, and encodes them
 * as a string with one letter per position. refreshFromModel fills the form largely from the
 * helper's answers, afterRefresh corrects it for the firmware version and network, and
 * enableControls decides what may be edited. Picking another configuration class resets the
 * dependent options through applyConfigClass before the model is notified. Where the form itself
 * forces a value, postNotify reports it if the resulting text differs from the model's. m_class
 * remembers the last accepted class, so a refused change can be undone.
 */
#include "views/forms/configuration/SoftwareConfigQJView.h"

#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

using View = SoftwareConfigQJView;

// Parallel to kClassIds: index 3, the C.7 button, gives '7' as the first character. Both arrays
// have to keep the same order.
constexpr char kClassDigits[] = {'2', '4', '6', '7', '8'};

// The check boxes and their letter position; upper case means on.
struct Letter {
    int id;
    int position;
    char on;
};
// Positions 0, 11 and 14 are missing because the class, the tariff control and the contacts fill
// them. Position 1 is not edited by this form at all.
constexpr Letter kLetters[] = {
    {View::kControlLogicId, 2, 'C'}, {View::kEnergyProfileId, 3, 'P'},   {View::kSinglePhasesId, 4, 'S'},
    {View::kInstantaneousId, 5, 'D'}, {View::kApparentId, 6, 'O'},       {View::kLossesId, 7, 'L'},
    {View::kFrequencyId, 8, 'F'},     {View::kPowerMonitoringId, 9, 'R'}, {View::kVoltageDipsId, 10, 'Q'},
    {View::kBypassId, 12, 'A'},       {View::kCtVtId, 13, 'V'},
};

// Works for the letters 'A' to 'Z' only, which holds for the table above: 'C' becomes 'c'.
char lower(char c)
{
    return static_cast<char>(c - 'A' + 'a');
}

// SetAt needs an existing character, so the text is first filled up with '?'. Writing position 22
// into a text of length 20 adds three of them and gives length 23.
void put(CString& text, int position, char c)
{
    while (text.GetLength() <= position)
        text += '?';
    text.SetAt(position, c);
}

// Lets the caller say what remains when a list has no selection, since reading character 0 of an
// empty value is not allowed.
char firstOf(const CString& value, char fallback)
{
    return value.IsEmpty() ? fallback : value[0];
}

} // namespace

void SoftwareConfigQJView::registerTemplate()
{
    using K = ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style box = input | ui::BS_AUTOCHECKBOX;
    constexpr ui::Style radio = input | ui::BS_AUTORADIOBUTTON;
    constexpr ui::Style list = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style readOnly = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY;
    const auto check = [](int id, const char* text, int x, int y) {
        return ui::DialogItem{K::Button, id, text, x, y, 150, 10, box};
    };
    const auto label = [](int id, const char* text, int x, int y, int cx) {
        return ui::DialogItem{K::Static, id, text, x, y, cx, 8, shown};
    };
    const auto combo = [](int id, int x, int y, int cx) {
        return ui::DialogItem{K::ComboBox, id, "", x, y, cx, 80, list};
    };
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 340;
    t.cy = 252;
    t.style = ui::WS_CHILD;
    // WS_GROUP on the first class button opens the radio group, and the same style on the tariff
    // control list ends it. Without the two, the automatic unchecking and the arrow keys would not
    // be confined to the five classes.
    t.items = {
        {K::Button, kFunctionalRangeId, "Functional Range", 4, 2, 332, 26, shown | ui::BS_GROUPBOX},
        {K::Button, kClassIds[0], "C.2", 12, 14, 40, 10, radio | ui::WS_GROUP},
        {K::Button, kClassIds[1], "C.4", 60, 14, 40, 10, radio},
        {K::Button, kClassIds[2], "C.6", 108, 14, 40, 10, radio},
        {K::Button, kClassIds[3], "C.7 (ABT)", 156, 14, 60, 10, radio},
        {K::Button, kClassIds[4], "C.8", 224, 14, 40, 10, radio},
        label(ui::IDC_STATIC, "Tariff Control", 8, 36, 70),
        {K::ComboBox, kTariffControlId, "", 80, 34, 90, 80, list | ui::WS_GROUP},
        check(kControlLogicId, "Control Logic", 8, 52),
        check(kEnergyProfileId, "Energy Profile", 8, 64),
        check(kSnapshotId, "Daily Snapshot", 8, 76),
        check(kVoltageDipsId, "Voltage Dips", 8, 88),
        check(kThdId, "Total Harmonic Distortion THD", 8, 100),
        check(kThdEnergyId, "|+A|+|-THD| Energy", 8, 112),
        check(kInstantaneousId, "Instantaneous Values Monitoring", 8, 124),
        check(kLossesId, "Losses", 8, 136),
        check(kPowerMonitoringId, "Power Monitoring", 8, 148),
        check(kCtVtId, "CT / VT Error Correction", 8, 160),
        check(kSinglePhasesId, "Energy Single Phases", 176, 52),
        check(kApparentId, "Apparent Energy", 176, 64),
        check(kFrequencyId, "Frequency Monitoring", 176, 76),
        check(kProfile2Id, "Profile 2", 176, 88),
        check(kSlidingDemandId, "Sliding Demand", 176, 100),
        check(kSubsetId, "Subset IEC 60870", 176, 112),
        {K::Button, kNetEnergyId, "Net Active and Net Reactive Energy", 176, 124, 150, 10, box | ui::WS_DISABLED},
        check(kBypassId, "Bypass Feeder Operation Mode", 176, 136),
        label(kDemandLabelId, "Demand Configuration", 8, 178, 90),
        combo(kDemandId, 100, 176, 60),
        label(kQuadrantLabelId, "Quadrant Splitting", 176, 178, 70),
        combo(kQuadrantId, 248, 176, 88),
        label(kCalendarLabelId, "Calendar Base", 8, 194, 90),
        combo(kCalendarId, 100, 192, 60),
        label(kContactsLabelId, "Transmitting Contacts Function", 176, 194, 70),
        combo(kContactsId, 248, 192, 40),
        label(ui::IDC_STATIC, "Software Configuration ID", 8, 214, 90),
        {K::Edit, kSoftwareIdId, "", 100, 212, 160, 12, readOnly},
        label(ui::IDC_STATIC, "Meter Type", 8, 230, 90),
        {K::Edit, kMeterTypeId, "", 100, 228, 160, 12, readOnly},
    };
    ui::registerDialogTemplate(t);
}

SoftwareConfigQJView::SoftwareConfigQJView(SoftwareConfigQJModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false), m_model(model), m_helper(getDeviceDescriptionHelper())
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_demand.subclass(*content, kDemandId);
    m_calendar.subclass(*content, kCalendarId);
    m_tariffControl.subclass(*content, kTariffControlId);
    m_demand.setItemTexts("p~P~S~R", '~');
    m_calendar.setItemTexts("Gregorian~Jalali~j", '~');
    m_tariffControl.setItemTexts("none~control inputs~time of use", '~');
    // The spec numbers follow the model's tables and are not consecutive here: demand is 0,
    // calendar 2 and tariff control 3.
    m_demand.setGroupSpec(model->getGroupSpec(0));
    m_calendar.setGroupSpec(model->getGroupSpec(2));
    m_tariffControl.setGroupSpec(model->getGroupSpec(3));
    // The item order is part of the encoding: index 0 is written as 't' and index 1 as 'T'.
    if (auto* quadrant = dynamic_cast<ui::ComboBox*>(content->getItem(kQuadrantId))) {
        quadrant->addString("+R, -R");
        quadrant->addString("+Ri, +Rc, -Ri, -Rc");
    }
    // Index 0 is written as '3' and index 1 as '4', matching the item names.
    if (auto* contacts = dynamic_cast<ui::ComboBox*>(content->getItem(kContactsId))) {
        contacts->addString("r3");
        contacts->addString("r4");
    }
    updateDemandGroup();
    updateTariffControlGroup();
    m_calendar.setLockSelectedSingle(false);
}

GroupComboBox* SoftwareConfigQJView::groupBox(int id) const
{
    switch (id) {
    case kTariffControlId: return &m_tariffControl;
    case kDemandId: return &m_demand;
    case kCalendarId: return &m_calendar;
    default: return nullptr;
    }
}

// --- small helpers

bool SoftwareConfigQJView::isWritable() const
{
    // Stricter than the test in enableControls, because the model elements have to pass their
    // check too. A missing model counts as not writable.
    return checkAllModelElements() && m_model && m_model->getTypeKeyword().CompareNoCase("READONLY") != 0;
}

bool SoftwareConfigQJView::isInParameterTree() const
{
    // In this mode the configuration class and the bypass option are locked, even when the rest
    // can be edited.
    return m_model && m_model->getTypeKeyword().CompareNoCase("ParaTree") == 0;
}

bool SoftwareConfigQJView::isH00() const
{
    return m_helper && m_helper->getSoftwareVersion() == "H00";
}

bool SoftwareConfigQJView::isRailway() const
{
    // The nominal frequency is compared as the whole number 16, and the network must have three
    // wires too. The result switches voltage dips off and keeps them locked.
    return m_helper && m_helper->network().isThreeWire() && m_helper->network().getNominalFrequency() == 16;
}

int SoftwareConfigQJView::selectedIndex(int id) const
{
    const auto* box = dynamic_cast<const ui::ComboBox*>(item(id));
    return box ? box->getCurSel() : -1;
}

void SoftwareConfigQJView::selectIndex(int id, int index)
{
    // The index is passed on without a range check. Callers use 0, 1 or -1, the last for no
    // selection.
    if (auto* box = dynamic_cast<ui::ComboBox*>(item(id)))
        box->setCurSel(index);
}

void SoftwareConfigQJView::setShown(int id, bool shown)
{
    show(id, shown);
}

// Gives the index into kClassIds, or -1 when no button is checked, as happens for an unsupported
// configuration.
int SoftwareConfigQJView::checkedClass() const
{
    for (int i = 0; i < 5; ++i)
        if (isChecked(kClassIds[i]))
            return i;
    return -1;
}

// Updates m_class along with the buttons, so that onConfigClassClicked does not later take this
// change for one made by the user. An index of -1 clears all five buttons.
void SoftwareConfigQJView::showClass(int index)
{
    m_class = index;
    for (int i = 0; i < 5; ++i)
        check(kClassIds[i], i == index);
}

// --- the value text

CString SoftwareConfigQJView::getValueString() const
{
    if (!getContentDialog() || !m_helper)
        return {};
    // Starts from the stored configuration so that characters without a control survive. The
    // result grows with the firmware version: 15, 17, 20, 24 or 25 characters. The padding has to
    // reach index 19, because the positions up to there are written directly.
    CString text = m_helper->fields().getUserConfiguration();
    while (text.GetLength() < kMinimumLength)
        text += '?';
    const int selected = checkedClass();
    text.SetAt(0, selected >= 0 ? kClassDigits[selected] : '?');
    for (const Letter& l : kLetters)
        text.SetAt(l.position, isChecked(l.id) ? l.on : lower(l.on));
    // With nothing selected the stored character stays.
    text.SetAt(11, firstOf(m_tariffControl.getValue(), text[11]));
    // Anything but the first item, including no selection, is written as '4'.
    text.SetAt(14, selectedIndex(kContactsId) == 0 ? '3' : '4');
    if (!m_helper->versions().isVersionH01Plus())
        return text.Left(15);
    text.SetAt(15, isChecked(kThdId) ? 'H' : 'h');
    text.SetAt(16, selectedIndex(kQuadrantId) == 0 ? 't' : 'T');
    if (!m_helper->versions().isVersionH02To89() && !m_helper->versions().isVersionH90())
        return text.Left(17);
    text.SetAt(17, firstOf(m_demand.getValue(), text[17]));
    text.SetAt(18, isChecked(kSubsetId) ? 'I' : 'i');
    text.SetAt(19, isChecked(kSnapshotId) ? 'S' : 's');
    // The stored tail is cut off here and rebuilt from position 20, so a stored text of 25
    // characters does not leave old letters behind when fewer are written.
    text = text.Left(20);
    if (!m_helper->versions().isVersionH03To89())
        return text;
    put(text, 20, isChecked(kNetEnergyId) ? 'N' : 'n');
    put(text, 21, isChecked(kProfile2Id) ? 'L' : 'l');
    // The fallback is '?' and not the stored character, because that was removed by the cut to 20.
    put(text, 22, firstOf(m_calendar.getValue(), '?'));
    // The upper case letter needs both the check mark and a meter with THD, so a leftover check
    // mark alone has no effect.
    put(text, 23, m_helper->configuration().hasThd() && isChecked(kThdEnergyId) ? 'A' : 'a');
    if (!m_helper->versions().isVersionH04To79())
        return text;
    // Outside the database edition the position is written only for a
    // meter whose text already carries it.
    const CString current = m_model ? m_model->getValueString() : CString();
    // An empty model text yields '\0', which is neither 'S' nor 's', and so counts as not carrying
    // the position.
    const char last = current.IsEmpty() ? '\0' : current[current.GetLength() - 1];
    if (getToolKind() != ToolKind::DatabaseEdition && last != 'S' && last != 's')
        return text;
    put(text, 24, isChecked(kSlidingDemandId) ? 'S' : 's');
    return text;
}

// --- filling

void SoftwareConfigQJView::refreshFromModel(const CString& text)
{
    if (!getContentDialog() || !m_helper || !m_model)
        return;
    // The letter text is one list: empty fields before it are skipped.
    CString letters;
    // Takes the first field with content and ignores the rest: "||abc|def" gives "abc". If there
    // is none, letters stays empty and the padding below turns it into question marks, so the
    // fixed indexes used later are valid.
    for (const CString& f : splitKeepingEmpty(text, '|'))
        if (!f.IsEmpty()) {
            letters = f;
            break;
        }
    while (letters.GetLength() < kMinimumLength)
        letters += '?';
    const DD_Helper& h = *m_helper;
    // C.8 is the fallback, so it is also shown when the helper confirms none of the other classes.
    // afterRefresh clears the buttons again if the configuration is not supported.
    showClass(h.configuration().isConfigClass2()   ? kClassC2
              : h.configuration().isConfigClass4() ? kClassC4
              : h.configuration().isConfigClass6() ? kClassC6
              : h.configuration().isConfigClass7() ? kClassC7
                                                   : kClassC8);
    check(kControlLogicId, h.hasControlTable());
    check(kEnergyProfileId, h.hasStoredValues());
    check(kSinglePhasesId, h.configuration().hasUserConfigS4());
    check(kInstantaneousId, h.hasInstantaneousValues());
    check(kApparentId, h.configuration().isApparent());
    check(kLossesId, h.network().hasLosses());
    check(kFrequencyId, h.configuration().hasFrequencyMonitoring());
    check(kPowerMonitoringId, h.configuration().hasPowerMonitoring());
    check(kVoltageDipsId, h.configuration().hasUserConfigQ10());
    check(kThdId, h.configuration().hasThd());
    selectIndex(kQuadrantId, h.configuration().hasQuadrantSplit() ? 1 : 0);
    check(kBypassId, h.configuration().hasUserConfigA12());
    check(kCtVtId, h.configuration().hasVoltageQuality());
    check(kSubsetId, h.configuration().hasStom());
    check(kSnapshotId, h.configuration().hasSnapshot());
    // Tariff control, contacts, demand and calendar are read from the letters, while the check
    // boxes follow the helper. Both sources have to describe the same meter.
    m_tariffControl.selectValue(CString(letters[11]));
    // A '?' from the padding selects nothing.
    selectIndex(kContactsId, letters[14] == '3' ? 0 : letters[14] == '4' ? 1 : -1);
    m_demand.selectValue(CString(letters[17]));
    if (h.versions().isVersionH03To89()) {
        check(kNetEnergyId, h.configuration().hasUserConfigN20());
        check(kProfile2Id, h.designation().hasSecondLoadProfile());
        check(kThdEnergyId, h.configuration().isVersionH03To89WithA());
        // When the designation says calendar base G but the model reports 1, the box shows "j" and
        // is marked invalid instead of presenting the stored letter as a normal choice.
        if (h.designation().isCalendarBaseG() && m_model->getCalendarBase() == 1) {
            m_calendar.selectValue("j");
            m_calendar.setValid(false);
        } else {
            // Classes C.4, C.6 and C.8 get calendar group 0 and the others group 1. The group is
            // set before the value is selected in it.
            const bool fullCalendar = h.configuration().isConfigClass4() || h.configuration().isConfigClass6() ||
                                      h.configuration().isConfigClass8();
            m_calendar.selectGroup(fullCalendar ? 0 : 1);
            m_calendar.selectValue(letters.GetLength() > 22 ? CString(letters[22]) : CString());
        }
        if (h.versions().isVersionH04To79())
            check(kSlidingDemandId, h.configuration().hasUserConfigS24());
    }
    // Passing false adapts visibility to the class but leaves the check marks just filled in.
    applyConfigClass(false);
    // The helper's answers may give other letters than the text passed in, in which case the
    // difference has to reach the model.
    postNotify();
}

// Applies the rules of the checked class. Visibility is set on each call, and with reset the
// options also take the class defaults, which overwrites what the user had chosen. The class comes
// from the radio buttons, so they must be set beforehand.
void SoftwareConfigQJView::applyConfigClass(bool reset)
{
    if (!getContentDialog() || !m_helper)
        return;
    const DD_Helper& h = *m_helper;
    m_class = checkedClass();
    const int c = m_class;
    const bool c2 = c == kClassC2;
    const bool c4 = c == kClassC4;
    const bool c78 = c == kClassC7 || c == kClassC8;
    const bool threeWire = h.network().isThreeWire();
    const bool h00 = isH00();
    const bool h02To89 = h.versions().isVersionH02To89();
    const bool h03To89 = h.versions().isVersionH03To89();
    const bool profile2 = h03To89 && (c4 || c == kClassC6 || c == kClassC8);
    const bool snapshot = h02To89 && !c2;
    const bool frequency = c78 && threeWire;

    setShown(kControlLogicId, true);
    setShown(kEnergyProfileId, !h02To89);
    setShown(kSinglePhasesId, c78);
    setShown(kApparentId, (c78 && threeWire) || (c == kClassC8 && h.network().getNetworkType(false) == "C"));
    setShown(kLossesId, !c4);
    setShown(kFrequencyId, frequency);
    setShown(kPowerMonitoringId, !c2 && !c4);
    setShown(kVoltageDipsId, true);
    setShown(kThdId, !c2 && !c4);
    setShown(kTariffControlId, true);
    setShown(kQuadrantId, !h00);
    setShown(kQuadrantLabelId, !h00);
    setShown(kCtVtId, !c4);
    setShown(kSubsetId, c2);
    setShown(kSnapshotId, snapshot);
    setShown(kDemandId, h02To89 && c78);
    setShown(kDemandLabelId, h02To89 && c78);
    setShown(kNetEnergyId, c == kClassC7);
    // Net energy cannot be edited by hand. It follows the class and is checked by the reset for
    // C.7 alone.
    enableItem(kNetEnergyId, false);
    setShown(kProfile2Id, profile2);
    setShown(kThdEnergyId, h.configuration().hasThd() && (c2 || c4));
    // For C.4 with both version ranges true, the reset checks control logic, instantaneous values,
    // daily snapshot and profile 2, and clears energy profile, losses, power monitoring and THD.
    // Voltage dips are checked too, unless the firmware is H00 or the network is a railway one.
    if (reset) {
        check(kControlLogicId, !c2);
        check(kEnergyProfileId, !h02To89 || c2);
        check(kSinglePhasesId, c78);
        check(kInstantaneousId, true);
        check(kApparentId, !h00 && c78 && threeWire);
        check(kLossesId, !h00 && !c2 && !c4);
        check(kFrequencyId, frequency);
        check(kPowerMonitoringId, !h00 && !c2 && !c4);
        check(kVoltageDipsId, !h00 && !isRailway() && !c2);
        check(kThdId, !h00 && !c2 && !c4);
        // C.2 and C.7 have tariff control groups of their own, so the group is chosen again. The
        // other classes select the value "T".
        if (c2 || c == kClassC7)
            updateTariffControlGroup();
        else
            m_tariffControl.selectValue("T");
        selectIndex(kQuadrantId, 0);
        check(kCtVtId, !h00 && h.hasPrimaryValues() && !c2 && !c4);
        check(kSubsetId, c2);
        check(kSnapshotId, snapshot);
        m_demand.selectValue("p");
        check(kNetEnergyId, c == kClassC7);
        check(kProfile2Id, profile2);
        check(kThdEnergyId, false);
    }
    // Outside the reset block, so that these two classes are held to calendar group 1 on a plain
    // refresh as well.
    if (h03To89 && (c2 || c == kClassC7))
        m_calendar.selectGroup(1);
}

// Class 7 is tested first and wins over apparent energy. For the other classes with apparent
// energy the wiring decides between group 0 for three wires and group 3.
void SoftwareConfigQJView::updateDemandGroup()
{
    if (!m_helper)
        return;
    if (m_helper->configuration().isConfigClass7())
        m_demand.selectGroup(2);
    else if (m_helper->configuration().isApparent())
        m_demand.selectGroup(m_helper->network().isThreeWire() ? 0 : 3);
    else
        m_demand.selectGroup(1);
}

// The class is the one the helper reports, not the checked button: group 1 for C.7, 2 for C.2 and
// 0 for the rest.
void SoftwareConfigQJView::updateTariffControlGroup()
{
    if (!m_helper)
        return;
    m_tariffControl.selectGroup(m_helper->configuration().isConfigClass7()   ? 1
                                : m_helper->configuration().isConfigClass2() ? 2
                                                                             : 0);
}

// Corrects the filled form for combinations the meter does not allow. Several controls are forced
// here and not merely hidden, because getValueString reads hidden controls too. The posted
// comparison near the end passes such corrections on to the model.
void SoftwareConfigQJView::afterRefresh()
{
    if (!getContentDialog() || !m_helper || !m_model)
        return;
    const DD_Helper& h = *m_helper;
    m_classValid = m_model->isConfigurationSupported();
    const bool h90 = h.versions().isVersionH90();
    const bool h8x = h.versions().isVersionH80To89();
    const bool writable = isWritable();
    const bool tree = isInParameterTree();
    if (h90) {
        // Firmware H90 knows C.2 alone. If another class is shown, it is replaced, the options are
        // reset to its defaults and the change is posted, without a question to the user.
        for (int i = 0; i < 5; ++i)
            setShown(kClassIds[i], i == kClassC2);
        if (checkedClass() != kClassC2) {
            showClass(kClassC2);
            applyConfigClass(true);
            postNotify();
        }
    } else {
        // C.7 is offered from H03 to H89 except for the range H80 to H89.
        const bool c7 = h.versions().isVersionH03To89() && !h8x;
        setShown(kClassIds[kClassC2], false);
        setShown(kClassIds[kClassC4], true);
        setShown(kClassIds[kClassC6], true);
        setShown(kClassIds[kClassC8], true);
        setShown(kClassIds[kClassC7], c7);
        // With no button checked, m_class is -1, so the next click on a class counts as a change.
        // No question is asked then, since there is no supported configuration to lose.
        if (!m_model->isConfigurationSupported())
            showClass(-1);
        const bool c46 = !h8x && writable && !tree;
        enableItem(kClassIds[kClassC4], c46);
        enableItem(kClassIds[kClassC6], c46);
        enableItem(kClassIds[kClassC7], c7 && writable && !tree);
        // For H80 to H89 C.4 and C.6 are disabled and C.7 is hidden, so locking C.8 fixes the
        // class.
        if (h8x && h.configuration().isConfigClass8())
            enableItem(kClassIds[kClassC8], false);
    }
    if (h.versions().isVersionH02To89()) {
        setShown(kEnergyProfileId, true);
        const bool profile = h.versions().isVersionH03To89() && h.configuration().isConfigClass2();
        setItemText(kEnergyProfileId, m_model->getResourceText(profile ? kEnergyProfileTextId : kStoredValuesTextId));
    } else {
        setItemText(kEnergyProfileId, m_model->getResourceText(kEnergyProfileTextId));
    }
    // A meter with tariffs needs the control logic, so it is checked and locked. Otherwise it can
    // be changed on a writable form unless the firmware is H90.
    if (h.designation().hasTariffs()) {
        check(kControlLogicId, true);
        enableItem(kControlLogicId, false);
    } else {
        enableItem(kControlLogicId, !h90 && writable);
    }
    // Instantaneous values monitoring is fixed on. enableControls keeps it disabled as well, so
    // the two have to be changed together.
    check(kInstantaneousId, true);
    enableItem(kInstantaneousId, false);
    const bool c78 = h.configuration().isConfigClass8() || h.configuration().isConfigClass7();
    const bool threeWire = h.network().isThreeWire();
    setShown(kApparentId, threeWire && c78);
    // The check mark is removed before the box is hidden, or position 8 would still be written as
    // 'F'.
    if (!threeWire)
        check(kFrequencyId, false);
    setShown(kFrequencyId, threeWire && c78);
    updateDemandGroup();
    updateTariffControlGroup();
    // Without this contacts kind the list is hidden and set to index 1, so position 14 becomes
    // '4'.
    const bool contacts1 = h.configuration().isTransmittingContacts1();
    if (!contacts1)
        selectIndex(kContactsId, 1);
    setShown(kContactsId, contacts1);
    setShown(kContactsLabelId, contacts1);
    // For these contacts kinds and for H00 the quadrant choice is fixed at index 0, which is
    // written as 't' where the version has that position.
    if (contacts1 || h.configuration().isTransmittingContacts2() || isH00()) {
        selectIndex(kQuadrantId, 0);
        setShown(kQuadrantId, false);
        setShown(kQuadrantLabelId, false);
    } else {
        setShown(kQuadrantId, true);
        setShown(kQuadrantLabelId, true);
        enableItem(kQuadrantId, writable);
    }
    if (h.versions().isVersionH03To89()) {
        setShown(kCalendarId, true);
        setShown(kCalendarLabelId, true);
        m_calendar.setEnabled(writable && (h.configuration().isConfigClass4() || h.configuration().isConfigClass6() ||
                                           h.configuration().isConfigClass8()));
        setShown(kThdEnergyId, h.configuration().isConfigClass6() || h.configuration().isConfigClass8());
        setShown(kNetEnergyId, h.configuration().isConfigClass7());
        setShown(kProfile2Id, true);
    } else {
        for (int id : {kCalendarId, kCalendarLabelId, kThdEnergyId, kNetEnergyId, kProfile2Id})
            setShown(id, false);
    }
    // Version, demand and class C.8 have to come together for sliding demand to appear.
    setShown(kSlidingDemandId, h.versions().isVersionH04To79() && h.hasDemand() && h.configuration().isConfigClass8());
    postNotify();
    setItemText(kSoftwareIdId, h.fields().getUserConfiguration());
    setItemText(kMeterTypeId, h.fields().getMeterTypeName());
}

void SoftwareConfigQJView::enableControls(bool enable)
{
    if (!getContentDialog() || !m_helper || !m_model)
        return;
    const DD_Helper& h = *m_helper;
    // Two levels are used below: e for what a writable form allows, and f for options that
    // firmware H00 lacks as well.
    const bool e = enable && m_model->getTypeKeyword().CompareNoCase("READONLY") != 0;
    const bool f = e && !isH00();
    const bool tree = isInParameterTree();
    const bool class7 = h.configuration().isConfigClass7();
    enableItem(kQuadrantId, e);
    enableItem(kSinglePhasesId, e);
    m_tariffControl.setEnabled(e && !h.versions().isVersionH90());
    enableItem(kControlLogicId, e && !h.versions().isVersionH90());
    enableItem(kEnergyProfileId, e && !class7);
    enableItem(kFrequencyId, e && !class7);
    // Profile 2 and sliding demand can be changed in the database edition alone, in line with the
    // extra condition getValueString puts on position 24.
    enableItem(kProfile2Id, e && getToolKind() == ToolKind::DatabaseEdition);
    enableItem(kSlidingDemandId, e && getToolKind() == ToolKind::DatabaseEdition);
    enableItem(kThdEnergyId, e && h.configuration().hasThd());
    for (int id : kClassIds)
        enableItem(id, e && !tree);
    for (int id : {kContactsId, kApparentId, kThdId, kLossesId, kPowerMonitoringId, kSubsetId})
        enableItem(id, f);
    m_demand.setEnabled(f);
    enableItem(kBypassId, f && !tree);
    enableItem(kVoltageDipsId, f && !isRailway());
    enableItem(kCtVtId, f && h.hasPrimaryValues());
    enableItem(kSnapshotId, f && !class7);
    enableItem(kInstantaneousId, false);
    // H00 does not have these options, so they are cleared and not just disabled, because a
    // disabled check mark would still be encoded. The post then tells the model about the change.
    if (isH00()) {
        selectIndex(kContactsId, 1);
        for (int id : {kApparentId, kBypassId, kVoltageDipsId, kThdId, kCtVtId, kLossesId, kPowerMonitoringId})
            check(id, false);
        postNotify();
    }
    if (isRailway())
        check(kVoltageDipsId, false);
    if (!h.hasPrimaryValues())
        check(kCtVtId, false);
}

// --- the user's edits

void SoftwareConfigQJView::postNotify()
{
    // The texts are compared inside the posted function, so the form counts as it stands when that
    // runs. Several posts in a row do no harm: once the model holds the same text, the later ones
    // do nothing, which also stops a refresh from triggering the next one.
    postToView([this] {
        if (m_model && getValueString() != m_model->getValueString())
            notifyValueChanged();
    });
}

void SoftwareConfigQJView::onConfigClassClicked()
{
    // m_class still holds the class from before the click, because the click changes only the
    // buttons. It has to be read before applyConfigClass overwrites it.
    const int previous = m_class;
    const int selected = checkedClass();
    if (selected == previous)
        return;
    // The user is asked because the reset discards the present options. An unsupported
    // configuration is replaced without a question, and C.7 has a question text of its own.
    if (m_model && m_model->isConfigurationSupported()) {
        const unsigned question = selected == kClassC7 ? kClassQuestionAbtId : kClassQuestionId;
        if (MessageBoxA::showMessageBoxById(question, MessageBoxA::ButtonsOkCancel, MessageBoxA::IconInformation,
                                            0) != MessageBoxA::AnswerOk) {
            showClass(previous);
            return;
        }
    }
    // The defaults have to be in place before the notification, or the new class would be reported
    // together with the old class's options.
    applyConfigClass(true);
    notifyValueChanged();
}

bool SoftwareConfigQJView::onContentNotify(const ui::Notification& n)
{
    // Changes made while the view applies values are not user edits and must not be reported back.
    if (isApplying())
        return true;
    for (int id : kClassIds)
        if (n.id == id && n.code == ui::BN_CLICKED) {
            onConfigClassClicked();
            return true;
        }
    // The five lists report a selection change and the other controls a click. A new list has to
    // be added here, or its selection change is ignored.
    const bool list = n.id == kTariffControlId || n.id == kContactsId || n.id == kQuadrantId || n.id == kDemandId ||
                      n.id == kCalendarId;
    if ((list && n.code == ui::CBN_SELCHANGE) || (!list && n.code == ui::BN_CLICKED))
        notifyValueChanged();
    return true;
}
