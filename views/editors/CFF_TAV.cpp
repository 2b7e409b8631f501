/*
 * Builds, fills and reads back a dialog of feature check boxes and lists whose state travels as
 * one text of numbered fields. setValueText spreads the text over controls and members, and
 * getValueText joins it again with 15 to 23 fields, depending on the firmware version. Edits
 * arrive in onNotify, which settles dependent controls before it reports the change. The version
 * queries rest on the helper taken from the model and on the chosen firmware; without a helper
 * they answer false. enable derives both visibility and availability from them, so a newly chosen
 * firmware shows only once enable runs again.
 */
#include "views/editors/CFF_TAV.h"

#include <mutex>
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/framework/Res2ndGenView.h"

namespace {

using E = CFF_TAV;
using ui::ItemKind;
constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kCheck = kVisible | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX;
constexpr ui::Style kList = kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL;
constexpr ui::Style kReadOnly = kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY;

// The option tables of the model that the lists show.
constexpr int kTarifficationSpec = 9;
constexpr int kCalendarSpec = 16;
constexpr int kMemorySpec = 20;

// A letter field: the first character when ticked, the second when not.
struct Letter {
    int field;
    int id;
    const char* letters;
};
// The numbers skip 3, 11, 13 and 14: two lists and two plain strings fill those, and getValueText
// sets them by hand. Field 4 uses digits instead of letters, "7" for ticked and "0" for not.
constexpr Letter kHeadLetters[] = {
    {0, E::kDemandId, "Mm"},          {1, E::kFraudId, "Tt"},         {2, E::kQualityId, "Vv"},
    {4, E::kLoadProfileId, "70"},     {5, E::kStoredValuesId, "Ss"},  {6, E::kSmsId, "Ss"},
    {7, E::kStrongFieldId, "Ss"},     {8, E::kTerminalCoverId, "Tt"}, {9, E::kFrontCoverId, "Ff"},
    {10, E::kAlertLedId, "Ll"},       {12, E::kMaxLoadId, "Mm"},
};
// Fields 18 to 20 follow these without a table: two carried flags and the memory list.
// getValueText appends the entries in table order, so the order here must match the field numbers.
constexpr Letter kVersion5Letters[] = {
    {15, E::kDistortionId, "Hh"}, {16, E::kLoadProfile2Id, "Ll"}, {17, E::kCoincidentalId, "Cc"}};
constexpr Letter kVersion6Letters[] = {{21, E::kLossesId, "Ll"}, {22, E::kReactiveId, "Rr"}};

CString letterOf(bool on, const char* letters)
{
    return CString(letters[on ? 0 : 1]);
}

// Only an exact match with the first character counts as on. With "Mm", the field "M" ticks the
// box, while "m" or other content leaves it clear.
bool ticked(const std::vector<CString>& f, int i, const char* letters)
{
    return valueText::fieldAt(f, static_cast<std::size_t>(i)) == CString(letters[0]);
}

} // namespace

void CFF_TAV::registerTemplate()
{
    // Each new dialog object calls this, but the template may be registered only once per process;
    // call_once also holds when two threads get here together.
    static std::once_flag once;
    std::call_once(once, [] {
        const auto check = [](int id, const char* text, int x, int y, int cx = 150) {
            return ui::DialogItem{ItemKind::Button, id, text, x, y, cx, 10, kCheck};
        };
        const auto label = [](int id, const char* text, int x, int y, int cx) {
            return ui::DialogItem{ItemKind::Static, id, text, x, y, cx, 8, kVisible};
        };
        const auto line = [](int id, int x, int y, int cx, int cy) {
            return ui::DialogItem{ItemKind::Static, id, "", x, y, cx, cy, kVisible | ui::SS_SUNKEN};
        };
        // Items with the id -1 are captions and lines that no code looks up. The two maximum load
        // lines have ids of their own because enable hides them together with their check box.
        registerChildTemplate(kTemplateId, 453, 223,
            {
                label(-1, "Tariffication", 7, 6, 70),
                {ItemKind::ComboBox, kTarifficationId, "", 80, 4, 100, 60, kList},
                label(-1, "Calendar Base", 7, 22, 70),
                {ItemKind::ComboBox, kCalendarId, "", 80, 20, 100, 60, kList},
                check(kDemandId, "Demand Monitoring", 7, 40),
                check(kLoadProfileId, "Load Profile", 7, 52),
                check(kStoredValuesId, "Stored Values", 7, 64),
                check(kSmsId, "Short Message System", 7, 76),
                check(kAlertLedId, "Alert LED", 7, 88),
                check(kQualityId, "Power Quality Monitoring", 7, 100),
                check(kFraudId, "Fraud Detection", 7, 112),
                line(-1, 11, 122, 1, 32),
                check(kFrontCoverId, "Front Cover Removal", 19, 124, 138),
                check(kTerminalCoverId, "Terminal Cover Removal", 19, 136, 138),
                check(kStrongFieldId, "Strong DC Field Detection", 19, 148, 138),
                line(kMaxLoadLine1Id, 25, 158, 1, 7),
                line(kMaxLoadLine2Id, 25, 165, 5, 1),
                check(kMaxLoadId, "Maximum Load Calculation", 31, 160, 126),
                check(kDistortionId, "Total Distortion Level", 170, 40),
                check(kLoadProfile2Id, "Load Profile 2", 170, 52),
                check(kCoincidentalId, "Coincidental Demand", 170, 64),
                check(kLossesId, "Losses", 170, 76),
                check(kReactiveId, "Extended Reactive Energy Calculation", 170, 88, 180),
                label(-1, "Software Configuration ID", 170, 104, 120),
                {ItemKind::Edit, kConfigurationIdId, "", 170, 114, 276, 12, kReadOnly},
                label(-1, "Meter Type", 170, 133, 56),
                {ItemKind::Static, kMeterTypeId, "", 230, 131, 216, 14, kVisible},
                {ItemKind::Button, kMemoryGroupId, "Load Profile Memory Management", 170, 150, 276, 68,
                 kVisible | ui::BS_GROUPBOX},
                label(-1, "Memory Usage", 176, 164, 60),
                {ItemKind::ComboBox, kMemoryId, "", 240, 162, 160, 120, kList},
                label(-1, "Capacity Profile 1", 176, 182, 80),
                label(kCapacity1Id, "", 260, 182, 40),
                label(-1, "days", 304, 182, 30),
                label(-1, "Capacity Profile 2", 176, 198, 80),
                label(kCapacity2Id, "", 260, 198, 40),
                label(-1, "days", 304, 198, 30),
            });
    });
}

// The base class gets only the template's number; the template itself is registered here, before
// the dialog can be created from this object.
CFF_TAV::CFF_TAV() : SubDlgView(kTemplateId)
{
    registerTemplate();
}

bool CFF_TAV::onInitDialog()
{
    SubDlgView::onInitDialog();
    m_tariffication.subclass(*this, kTarifficationId);
    m_tariffication.setItemTexts("energy~energy and demand", '~');
    m_calendar.subclass(*this, kCalendarId);
    m_calendar.setItemTexts("Gregorian~Jalali (Persian)", '~');
    m_memory.subclass(*this, kMemoryId);
    // Builds eleven entries in steps of ten, from "100% Profile 1 / 0% Profile 2" through "50%
    // Profile 1 / 50% Profile 2" to "0% Profile 1 / 100% Profile 2". The separator goes before
    // each entry but the first, so the list gets no empty item.
    CString memoryTexts;
    for (int first = 100; first >= 0; first -= 10)
        memoryTexts += (first == 100 ? "" : "~") + int32ToString(first) + "% Profile 1 / " +
                       int32ToString(100 - first) + "% Profile 2";
    m_memory.setItemTexts(memoryTexts, '~');
    m_distortion.subclass(*this, kDistortionId);
    m_reactive.subclass(*this, kReactiveId);
    if (ui::Window* meterType = getItem(kMeterTypeId))
        meterType->setFont(m_meterTypeFont);
    return true;
}

// The helper is cached together with the model, so both change only here. A null model clears the
// helper too, which turns off the version-dependent features.
void CFF_TAV::setModel(ConfigurationTAVModel* model)
{
    m_model = model;
    m_helper = model ? model->getDDHelper() : nullptr;
}

// Decides whether the text carries fields 15 to 20. It is wider than showsVersion5Features, which
// leaves out the R05 line: such a meter has the fields written although their boxes stay hidden.
bool CFF_TAV::isVersion5() const
{
    return m_helper &&
           (m_helper->versions().isVersionP05Plus(m_firmware) || m_helper->versions().isVersionR05Plus(m_firmware) ||
            m_helper->versions().isVersionP50Plus(m_firmware));
}

bool CFF_TAV::showsVersion5Features() const
{
    return m_helper &&
           (m_helper->versions().isVersionP05Plus(m_firmware) || m_helper->versions().isVersionP50Plus(m_firmware));
}

bool CFF_TAV::isVersion6() const
{
    return m_helper &&
           (m_helper->versions().isVersionP06Plus(m_firmware) || m_helper->versions().isVersionR06Plus(m_firmware));
}

bool CFF_TAV::hasBothProfiles() const
{
    return m_helper && m_helper->designation().hasLoadProfile() && m_helper->designation().hasSecondLoadProfile();
}

// Asks for the version as well as the tick, because setValueText sets the box on each meter and a
// tick in a hidden box must not count.
bool CFF_TAV::isMarkOptionSet() const
{
    return hasQueries() && isVersion6() && isChecked(kReactiveId);
}

// --- the value text

void CFF_TAV::setValueText(const CString& text)
{
    // Must come first: the version queries below it, in this method and in later calls, would
    // otherwise still judge by a firmware chosen for the previous value.
    m_firmware.Empty();
    if (m_model) {
        // Each list gets its option table and its group before a value is selected further down,
        // since the selection is made among the group's entries.
        m_tariffication.setGroupSpec(m_model->getGroupSpec(kTarifficationSpec));
        m_tariffication.selectGroup(0);
        m_calendar.setGroupSpec(m_model->getGroupSpec(kCalendarSpec));
        m_calendar.selectGroup(m_helper && m_helper->versions().isVersionP50Plus() ? 1 : 0);
        m_memory.setGroupSpec(m_model->getGroupSpec(kMemorySpec));
        const bool first = m_helper && m_helper->designation().hasLoadProfile();
        const bool second = m_helper && m_helper->designation().hasSecondLoadProfile();
        // Group 0 is for meters with both load profiles, 2 for the first alone, 1 for the second
        // alone and -1 for neither. setMemorySplit uses the same numbers, so change them together.
        m_memory.selectGroup(first && second ? 0 : first ? 2 : second ? 1 : -1);
    }
    const std::vector<CString> f = valueText::split(text);
    // The boxes are set for all versions, including those that enable hides. getValueText can
    // therefore return the flags of a feature that is not on display.
    for (const Letter& l : kHeadLetters)
        setChecked(l.id, ticked(f, l.field, l.letters));
    for (const Letter& l : kVersion5Letters)
        setChecked(l.id, ticked(f, l.field, l.letters));
    for (const Letter& l : kVersion6Letters)
        setChecked(l.id, ticked(f, l.field, l.letters));
    // No control shows these two flags. They are kept so that writing the value back does not lose
    // them.
    m_carriedV = ticked(f, 18, "Vv");
    m_carriedA = ticked(f, 19, "Aa");
    m_tariffication.selectValue(valueText::fieldAt(f, 3));
    m_calendar.selectValue(valueText::fieldAt(f, 11));
    m_memory.selectValue(valueText::fieldAt(f, 20));
    m_configurationId = valueText::fieldAt(f, 13);
    m_meterType = valueText::fieldAt(f, 14);
    setItemText(kConfigurationIdId, ui::toUtf8(m_configurationId));
    setItemText(kMeterTypeId, ui::toUtf8(m_meterType));
    // Runs after the boxes are set, because it reads the ticks of fraud detection and of the
    // strong field.
    enableFraudDependents();
    refreshCapacities();
    // Remembers the calendar now shown as the accepted one. onNotify compares with it and goes
    // back to it when the user declines a change, so it has to be taken after selectValue.
    m_calendarValue = m_calendar.getValue();
}

CString CFF_TAV::getValueText() const
{
    // The first 15 fields exist in each version and are filled by index. All later ones are
    // appended, so the order of the push_back calls decides their numbers.
    std::vector<CString> f(15);
    for (const Letter& l : kHeadLetters)
        f[static_cast<std::size_t>(l.field)] = letterOf(isChecked(l.id), l.letters);
    f[3] = m_tariffication.getValue();
    f[11] = m_calendar.getValue();
    f[13] = m_configurationId;
    f[14] = m_meterType;
    // Adds six fields: three ticks as 15 to 17, the carried flags as 18 and 19, and the memory
    // split as 20.
    if (m_model && isVersion5()) {
        for (const Letter& l : kVersion5Letters)
            f.push_back(letterOf(isChecked(l.id), l.letters));
        f.push_back(letterOf(m_carriedV, "Vv"));
        f.push_back(letterOf(m_carriedA, "Aa"));
        f.push_back(m_memory.getValue());
    }
    // After the six fields above, these two land on 21 and 22, where setValueText looks for them.
    // A new field put in between would shift them.
    if (isVersion6())
        for (const Letter& l : kVersion6Letters)
            f.push_back(letterOf(isChecked(l.id), l.letters));
    return valueText::join(f);
}

// --- enabling and validity

void CFF_TAV::enableFraudDependents()
{
    const bool fraud = isChecked(kFraudId);
    for (int id : {kStrongFieldId, kFrontCoverId, kTerminalCoverId})
        enableItem(id, fraud);
    enableItem(kMaxLoadId, fraud && isChecked(kStrongFieldId));
}

void CFF_TAV::enable(bool on)
{
    // The base class goes first so that the finer rules below have the last word on each control.
    SubDlgView::enable(on);
    m_calendar.enable(on);
    m_tariffication.enable(on);
    for (int id : {kLoadProfileId, kStoredValuesId, kQualityId, kFraudId, kAlertLedId})
        enableItem(id, on);
    // Without a helper nothing is known about the meter, so the feature stays open; with one, the
    // meter must have demand.
    enableItem(kDemandId, on && (!hasQueries() || m_helper->hasDemand()));
    const CString board = hasQueries() ? m_helper->fields().getComBoardCode() : CString();
    // With a helper, only the communication board codes "1" and "4" open this box.
    enableItem(kSmsId, on && (!hasQueries() || board == "1" || board == "4"));
    const bool fraud = isChecked(kFraudId);
    for (int id : {kStrongFieldId, kFrontCoverId, kTerminalCoverId})
        enableItem(id, on && fraud);
    enableItem(kMaxLoadId, on && fraud && isChecked(kStrongFieldId));

    const bool v5 = hasQueries() && showsVersion5Features();
    const bool v6 = isVersion6();
    // Visibility follows the version and ignores the on argument, so a disabled dialog still shows
    // which features the meter offers.
    for (int id : {kDistortionId, kLoadProfile2Id, kCoincidentalId})
        showItem(id, v5);
    for (int id : {kLossesId, kReactiveId})
        showItem(id, v6);
    // The maximum load box and its two connecting lines belong to P04 alone and disappear as one,
    // or the lines would point at nothing.
    const bool p04 = m_helper && m_helper->versions().isVersionP04(m_firmware);
    for (int id : {kMaxLoadId, kMaxLoadLine1Id, kMaxLoadLine2Id})
        showItem(id, p04);
    // Unlike the boxes above, this one stays disabled when there is no model.
    enableItem(kLossesId, on && m_model && m_model->isLossesAllowed());
    enableItem(kReactiveId, on);
    // Showing these three does not yet open them: the first two also need version 6. The second
    // load profile opens earlier, except in the ranges S, M and N. For example, P05 with range "S"
    // keeps it disabled, while P05 with range "T" enables it.
    if (showsVersion5Features()) {
        enableItem(kCoincidentalId, on && v6 && (!hasQueries() || m_helper->hasDemand()));
        enableItem(kDistortionId, on && v6);
        const bool restricted =
            m_functionalRange == "S" || m_functionalRange == "M" || m_functionalRange == "N";
        enableItem(kLoadProfile2Id, on && (!restricted || v6));
    }
    m_memory.enable(on);
    // A split of the memory makes sense only with two profiles, so the whole group box and what
    // lies inside it are shown or hidden at once. Without a helper the visibility is left as it
    // is.
    if (hasQueries())
        showControlsInRect(getItem(kMemoryGroupId), hasBothProfiles());
    refreshCapacities();
}

// From version 6 on, distortion and extended reactive energy exclude each other, and ticking both
// marks both. Reactive energy alone is also wrong on a wide voltage range, and then only its own
// box is marked. Both marks are set on each call, so an earlier error clears once the conflict is
// gone.
bool CFF_TAV::isValid() const
{
    bool distortionValid = true;
    bool reactiveValid = true;
    if (isVersion6()) {
        const bool distortion = isChecked(kDistortionId);
        const bool reactive = isChecked(kReactiveId);
        distortionValid = !(distortion && reactive);
        reactiveValid = !(reactive && ((m_model && m_model->isWideVoltageRange()) || distortion));
    }
    m_distortion.setValid(distortionValid);
    m_reactive.setValid(reactiveValid);
    return distortionValid && reactiveValid && SubDlgView::isValid();
}

// --- functional ranges

void CFF_TAV::applyFunctionalRange(bool preset, const CString& letter)
{
    const bool p08 = m_helper && m_helper->versions().isVersionP08(m_firmware);
    if (preset) {
        const auto set = [this](std::initializer_list<int> ids, bool on) {
            for (int id : ids)
                setChecked(id, on);
        };
        if (letter == "M") {
            m_tariffication.selectValue("P");
            set({kStoredValuesId}, true);
            set({kAlertLedId, kStrongFieldId, kTerminalCoverId, kFrontCoverId, kSmsId, kFraudId, kLoadProfile2Id,
                 kDistortionId},
                false);
        } else if (letter == "T") {
            m_tariffication.selectValue("P");
            set({kLoadProfileId, kLoadProfile2Id, kAlertLedId, kStoredValuesId, kQualityId, kFraudId, kStrongFieldId,
                 kTerminalCoverId, kFrontCoverId},
                true);
            set({kSmsId, kDistortionId}, false);
        } else if (letter == "S") {
            if (p08)
                setChecked(kReactiveId, false);
            // From version 6 on, range S may have these two features, so their ticks are left
            // alone; range N below clears them in each version.
            if (!isVersion6())
                set({kLoadProfile2Id, kDistortionId}, false);
        } else if (letter == "N") {
            set({kLoadProfile2Id, kDistortionId}, false);
        }
    } else {
        const auto lock = [this](std::initializer_list<int> ids) {
            for (int id : ids)
                enableItem(id, false);
        };
        if (letter == "M") {
            m_tariffication.enable(false);
            lock({kStoredValuesId, kFraudId, kFrontCoverId, kTerminalCoverId, kStrongFieldId, kAlertLedId,
                  kDistortionId, kLoadProfile2Id});
        } else if (letter == "T") {
            m_tariffication.enable(false);
            lock({kAlertLedId, kStoredValuesId, kQualityId, kFraudId, kFrontCoverId, kTerminalCoverId, kStrongFieldId,
                  kDistortionId});
        } else if (letter == "S" && p08) {
            lock({kReactiveId});
        }
    }
    refreshCapacities();
}

// --- the user's edits

void CFF_TAV::setMemorySplit()
{
    const bool first = isChecked(kLoadProfileId);
    const bool second = isChecked(kLoadProfile2Id);
    if (first && second) {
        m_memory.selectGroup(0);
        m_memory.selectValue("50");
    } else if (!second) {
        m_memory.selectGroup(2);
        m_memory.selectValue("100");
    } else {
        m_memory.selectGroup(1);
        m_memory.selectValue("0");
    }
}

// The day counts come from the model and not from the memory list, so they are only as current as
// the model. Without a model both texts are blank.
void CFF_TAV::refreshCapacities()
{
    setItemText(kCapacity1Id, m_model ? ui::toUtf8(m_model->getProfile1DaysText()) : std::string());
    setItemText(kCapacity2Id, m_model ? ui::toUtf8(m_model->getProfile2DaysText()) : std::string());
}

bool CFF_TAV::onNotify(const ui::Notification& n)
{
    const bool clicked = n.code == ui::BN_CLICKED;
    const bool selected = n.code == ui::CBN_SELCHANGE;
    if (selected && n.id == kCalendarId) {
        const CString value = m_calendar.getValue();
        // Picking the accepted entry again is no change, so neither the question nor a report
        // follows.
        if (value == m_calendarValue)
            return true;
        // The new calendar counts only after a Yes. Any other answer puts the old entry back and
        // reports nothing, so the outside never sees the declined value.
        if (MessageBoxA::showMessageBoxById(kCalendarQuestionId, MessageBoxA::ButtonsYesNo,
                                            MessageBoxA::IconInformation, 0) == MessageBoxA::AnswerYes) {
            m_calendarValue = value;
            notifyValueChanged();
        } else {
            m_calendar.selectValue(m_calendarValue);
        }
        return true;
    }
    if (selected && n.id == kTarifficationId) {
        const bool v5 =
            m_helper && (m_helper->versions().isVersionP05Plus() || m_helper->versions().isVersionR05Plus() ||
                         m_helper->versions().isVersionP50Plus());
        // Coincidental demand cannot stay ticked with the value "E", so it is cleared before the
        // change is reported and the reported text is already consistent.
        if (v5 && m_tariffication.getValue() == "E")
            setChecked(kCoincidentalId, false);
        notifyValueChanged();
        return true;
    }
    if (selected && n.id == kMemoryId) {
        refreshCapacities();
        notifyValueChanged();
        // The report lets the outside react to the new split, so the day counts are read from the
        // model once more afterwards.
        refreshCapacities();
        return true;
    }
    if (!clicked)
        return SubDlgView::onNotify(n);
    switch (n.id) {
    case kLoadProfileId:
    case kLoadProfile2Id:
        setMemorySplit();
        refreshCapacities();
        break;
    case kFraudId:
        // Switching fraud detection off also clears what depends on it; otherwise disabled boxes
        // would still write their "on" letters into the text.
        if (!isChecked(kFraudId))
            for (int id : {kStrongFieldId, kFrontCoverId, kTerminalCoverId, kMaxLoadId})
                setChecked(id, false);
        enableFraudDependents();
        break;
    case kStrongFieldId:
        if (!isChecked(kStrongFieldId))
            setChecked(kMaxLoadId, false);
        // Fraud detection need not be checked here, since the strong field box is itself enabled
        // only while fraud detection is ticked.
        enableItem(kMaxLoadId, isChecked(kStrongFieldId));
        break;
    default:
        break;
    }
    // Each click ends here, also those without a case of their own, and the dependent controls are
    // settled by then.
    notifyValueChanged();
    return true;
}
