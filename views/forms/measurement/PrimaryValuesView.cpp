/*
 * Shows and edits the primary and secondary voltage and current, the maximum current and the
 * no-decimals flag, next to the ratios, powers and meter constants that belong to them. The input
 * travels as one joined text of six fields: getValueString builds it from the controls and
 * refreshFromModel puts it back into them. rebuildLists refills the lists and computed texts from
 * the model and the device description and ends with refreshFromModel, so that values are matched
 * against the new lists. User input first passes a check or a switch step, and notifyValueChanged
 * follows once the controls hold the corrected values.
 */
#include "views/forms/measurement/PrimaryValuesView.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/PrimaryValuesModel.h"
#include "views/controls/FieldNote.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

constexpr int kUnNeutralTextId = 27739;
constexpr int kUnPhaseTextId = 27740;
constexpr int kU2RangeTextId = 27741;
constexpr int kI2AboveImaxTextId = 27742;
// The basic current is recognised by this exact text. Where it matches, I1 is entered with one
// decimal and travels in tenths, and enableControls keeps I2 disabled.
constexpr const char* kTenthsCurrent = "0.3 A";

constexpr int kVariant5Hidden[] = {25500, 25513, 25509, 25498, 26801, 26802, 26803, 26804, 26805,
                                   26806, 26807, 26808, 26809};
// fillContainers collects these ids into m_left and m_right, which enableControls shifts
// vertically as blocks. A control added below the resolution frame has to join one of the groups,
// or it stays behind when the others move.
constexpr int kLeftGroup[] = {26816, 26818, 25499, 26820, 25504, 26821, 25502, 26822};
constexpr int kRightGroup[] = {26817, 26804, 25505, 26805, 26806, 25509, 26807, 25513, 26808, 25500, 26809};

CString formatted(const char* format, double value)
{
    CString s;
    s.Format(format, value);
    return s;
}

CString integerText(std::int64_t value)
{
    return int64ToString(value);
}

// A typed number the box refused left it as it was.
bool refused(const StatusComboBox& box)
{
    // A note counts only if it carries the id of this box, so one that belongs to another field
    // does not block the input here.
    return box.typedNote() && box.typedNote()->getFieldId() == box.getId();
}

} // namespace

void PrimaryValuesView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style check = input | ui::BS_AUTOCHECKBOX;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    // U2 and I2 use this style and accept typed numbers besides the listed ones; Imax uses the
    // list style below, where an entry can only be picked.
    constexpr ui::Style dropDown = input | ui::WS_VSCROLL | ui::CBS_DROPDOWN;
    constexpr ui::Style dropList = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 330;
    t.cy = 178;
    t.style = ui::WS_CHILD;
    // Texts such as "10 MVA" or "5 // 1 A" are placeholders that rebuildLists overwrites with the
    // values of the device.
    t.items = {
        {ItemKind::Button, kVoltageRatioId, "Voltage Ratio", 4, 4, 70, 10, check},
        {ItemKind::Static, ui::IDC_STATIC, "U1 = 3 x", 8, 20, 34, 8, shown},
        {ItemKind::Edit, kU1Id, "", 44, 18, 40, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "V", 86, 20, 8, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "U2 = 3 x", 8, 36, 34, 8, shown},
        {ItemKind::ComboBox, kU2Id, "", 44, 34, 40, 80, dropDown},
        {ItemKind::Static, ui::IDC_STATIC, "V", 86, 36, 8, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "U1/U2 =", 8, 52, 34, 8, shown},
        {ItemKind::Static, kU1U2Id, "100.0000", 44, 52, 50, 8, shown},
        {ItemKind::Button, kCurrentRatioId, "Current Ratio", 110, 4, 70, 10, check},
        {ItemKind::Static, ui::IDC_STATIC, "I1 =", 114, 20, 26, 8, shown},
        {ItemKind::Edit, kI1Id, "", 142, 18, 40, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "A", 184, 20, 8, 8, shown},
        {ItemKind::Static, 26801, "I2 =", 114, 36, 26, 8, shown},
        {ItemKind::ComboBox, kI2Id, "", 142, 34, 40, 80, dropDown},
        {ItemKind::Static, 26802, "A", 184, 36, 8, 8, shown},
        {ItemKind::Static, 26803, "I1/I2 =", 114, 52, 26, 8, shown},
        {ItemKind::Static, kI1I2Id, "10", 142, 52, 50, 8, shown},
        {ItemKind::Button, kResolutionFrameId, " Transformer Ratio Resolution ", 4, 66, 322, 24,
         ui::WS_CHILD | ui::BS_GROUPBOX},
        {ItemKind::Button, kNoDecimalsId, "no decimals", 10, 76, 80, 10, check},
        {ItemKind::Button, kSystemFrameId, " Measurement System Data ", 4, 96, 150, 78, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, 26818, "Pmax =", 10, 110, 34, 8, shown},
        {ItemKind::Static, kPmaxId, "10 MVA", 46, 110, 100, 8, shown},
        {ItemKind::Static, 26820, "Pn =", 10, 126, 34, 8, shown},
        {ItemKind::Static, kPnId, "19 MVA", 46, 126, 100, 8, shown},
        {ItemKind::Static, 26821, "R1 =", 10, 142, 34, 8, shown},
        {ItemKind::Static, kR1Id, "1000", 46, 142, 60, 8, shown},
        {ItemKind::Static, 26822, "imp/kWh  imp/kvarh", 46, 154, 100, 8, shown},
        {ItemKind::Button, kRightFrameId, "", 160, 96, 166, 78, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, 26804, "Imax =", 166, 108, 30, 8, shown},
        {ItemKind::ComboBox, kImaxId, "", 198, 106, 50, 80, dropList},
        {ItemKind::Static, 26805, "A", 250, 108, 8, 8, shown},
        {ItemKind::Static, 26806, "Un =", 166, 124, 30, 8, shown},
        {ItemKind::Static, kUnId, "400V  [390..410 V]\n(Phase to Phase)", 198, 124, 124, 16, shown},
        {ItemKind::Static, 26807, "In =", 166, 144, 30, 8, shown},
        {ItemKind::Static, kInId, "5 // 1 A", 198, 144, 60, 8, shown},
        {ItemKind::Static, 26808, "R2 =", 166, 158, 30, 8, shown},
        {ItemKind::Static, kR2Id, "1000", 198, 158, 40, 8, shown},
        {ItemKind::Static, 26809, "imp/kWh  imp/kvarh", 240, 158, 82, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

PrimaryValuesView::PrimaryValuesView(PrimaryValuesModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_u2.subclass(*content, kU2Id);
    m_i2.subclass(*content, kI2Id);
    // The boxes get the addresses of the range members. bindTypedRanges later parses new limits
    // into the same objects, so these have to stay members of the view and must not become
    // temporaries.
    m_u2.setTypedRange(&m_u2Range);
    m_i2.setTypedRange(&m_i2Range);
    rebuildLists();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!helper)
        return;
    // The PQR family offers a voltage ratio only from certain versions on, other families without
    // condition. enableControls tests the same condition, and the two have to stay in step.
    const bool pqrVersionOk =
        !helper->isFamilyPQR() || helper->versions().isVersionP04Plus() || helper->versions().isVersionP50Plus();
    // A ratio of exactly 1 stands for no transformer and leaves the box unchecked; 20000 V to 200
    // V gives 100 and checks it. This fits switchVoltageRatio, which writes the same line voltage
    // into U1 and U2 when the box is cleared.
    const bool voltage = model->getVoltageRatio() != 1.0 && pqrVersionOk;
    check(kVoltageRatioId, voltage);
    enableItem(kU1Id, voltage);
    m_u2.setEnabled(voltage);
    const bool current = !(model->getCurrentRatio() == 1.0 || helper->designation().isVariantLetterT());
    check(kCurrentRatioId, current);
    enableItem(kI1Id, current);
    enableItem(kI2Id, current);
    if (helper->designation().isB40WithVariant5()) {
        show(kI2Id, false);
        show(kImaxId, false);
        for (int id : kVariant5Hidden)
            show(id, false);
    }
}

PrimaryValuesView::~PrimaryValuesView()
{
    *m_alive = false;
}

PrimaryValuesModel* PrimaryValuesView::primaryModel() const
{
    return dynamic_cast<PrimaryValuesModel*>(getRes2ndGenModel());
}

ui::ComboBox* PrimaryValuesView::combo(int id) const
{
    MessDialog* content = getContentDialog();
    return content ? dynamic_cast<ui::ComboBox*>(content->getItem(id)) : nullptr;
}

// A selected entry wins over the text of the edit part. Code that writes a free text into a box
// therefore sets the selection to -1 first; otherwise the old entry would still be read here. The
// result is converted to code page 1252, while the controls work in UTF-8.
CString PrimaryValuesView::comboText(int id) const
{
    const ui::ComboBox* box = combo(id);
    if (!box)
        return {};
    const int sel = box->getCurSel();
    return ui::toCp1252(sel >= 0 ? box->getLBText(sel) : box->getText());
}

// Selects an entry only if it is identical to the text, which is why the hit is compared once
// more: "5" does not select "5.0". On failure the selection stays as it was and the caller decides
// what to show.
bool PrimaryValuesView::selectExact(int id, const CString& text)
{
    ui::ComboBox* box = combo(id);
    if (!box)
        return false;
    const int found = box->findStringExact(-1, ui::toUtf8(text));
    if (found < 0 || box->getLBText(found) != ui::toUtf8(text))
        return false;
    box->setCurSel(found);
    return true;
}

// Compares the text and not the float, because 0.3 has no exact binary form and an equality test
// on the number would be fragile.
bool PrimaryValuesView::isTenthsCurrent() const
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!helper)
        return false;
    float amperes = 0;
    CString text;
    helper->ratings().getBasicCurrentText(amperes, text);
    return text == kTenthsCurrent;
}

// Returns 0 when there is no device description.
float PrimaryValuesView::basicCurrent() const
{
    float amperes = 0;
    CString text;
    if (const DD_Helper* helper = getDeviceDescriptionHelper())
        helper->ratings().getBasicCurrentText(amperes, text);
    return amperes;
}

// The limits are in volt-amperes. For the same version, the limit without a summation channel is
// twice the one with it or, expressed by version, 7.2 against 3.6 GVA from B41 on and 10 against 5
// GVA before. The second member is the id of the warning text.
PrimaryValuesView::PowerLimit PrimaryValuesView::powerLimit(bool summationChannel, bool b41Plus)
{
    if (summationChannel)
        return b41Plus ? PowerLimit{3600000000ULL, 27873} : PowerLimit{5000000000ULL, 27864};
    return b41Plus ? PowerLimit{7200000000ULL, 27874} : PowerLimit{10000000000ULL, 27768};
}

// The field order is U1, U2, I1, I2, Imax, no-decimals flag. refreshFromModel, checkU2 and checkI2
// address the fields by position, so the order must not change in one place alone. A typed number
// outside its range is not passed on; the last number taken is used in its place.
CString PrimaryValuesView::getValueString() const
{
    // U1 too: what is no number of 32 bits travels as the voltage held.
    const std::optional<std::int64_t> typedU1 = numberEntry::read(itemText(kU1Id), m_u1Field.getRange());
    const CString u1 =
        typedU1 ? int64ToString(*typedU1) : uint64ToString(stringToUInt64(CString(m_u1Field.getTaken()).Trim()));
    // I1 travels as the field takes it, else as it is held; the meter holds
    // tenths for the smallest basic current in every family.
    const CString typed = itemText(kI1Id);
    CString i1;
    if (isTenthsCurrent()) {
        const double amperes = numberEntry::readReal(typed, 0.0, kMostTenths, 1)
                                   .value_or(stringToDouble(m_i1Tenths.getTaken()));
        // Adding 0.5 before the cast rounds to the nearest tenth: 12.3 A becomes 123.5 and is cut
        // to 123. Without it, a product slightly below 123 would end up as 122. A negative number
        // becomes 0, since the target type is unsigned.
        i1 = uint64ToString(static_cast<std::uint64_t>(std::max(0.0, amperes * 10 + 0.5)));
    } else if (const std::optional<std::int64_t> whole = numberEntry::read(typed, m_i1Whole.getRange())) {
        i1 = int64ToString(*whole);
    } else {
        const DD_Helper* helper = getDeviceDescriptionHelper();
        const bool asHeld =
            helper && (helper->designation().isVariantLetterT() || helper->versions().isVersionP06Plus());
        i1 = asHeld ? m_i1Whole.getTaken() : uint64ToString(stringToUInt64(CString(m_i1Whole.getTaken()).Trim()));
    }
    return valueText::join({u1, comboText(kU2Id), i1, comboText(kI2Id), comboText(kImaxId),
                            isChecked(kNoDecimalsId) ? "1" : "0"});
}

// Takes the text in the field order of getValueString. A text with fewer than six fields is
// ignored as a whole, so the controls are not left half updated.
void PrimaryValuesView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < 6 || !getContentDialog())
        return;
    showU1(fields[0]);
    if (selectExact(kU2Id, fields[1])) {
        m_u2.setValid(true);
    } else {
        m_u2.setCurSel(-1);
        // An empty or zero U2 is shown as "0" and marked as not valid; a voltage that is merely
        // missing from the list is shown as typed text and counts as valid.
        const bool none = fields[1].IsEmpty() || fields[1] == "0";
        m_u2.setText(none ? "0" : ui::toUtf8(fields[1]));
        m_u2.setValid(!none);
    }
    // The reverse of the tenths in getValueString: the field "123" is shown as "12.3".
    showI1(isTenthsCurrent() ? formatted("%.1f", stringToDouble(fields[2]) / 10) : fields[2]);
    for (const auto& [id, field] : {std::pair{kI2Id, fields[3]}, std::pair{kImaxId, fields[4]}}) {
        // An empty field leaves the box as it is. Other text without a matching entry is written
        // into the box after its selection has been cleared.
        if (!selectExact(id, field) && !field.IsEmpty())
            if (ui::ComboBox* box = combo(id)) {
                box->setCurSel(-1);
                box->setText(ui::toUtf8(field));
            }
    }
    check(kNoDecimalsId, stringToInt(fields[5]) != 0);
    // Has to come last, because the upper limit of I2 is read from the Imax entry selected just
    // above.
    bindTypedRanges();
}

void PrimaryValuesView::showU1(const CString& text)
{
    m_u1Field.setTaken(text);
    setItemText(kU1Id, text);
}

// Both number fields receive the text, although only one is in use at a time, so the fallback in
// getValueString is the same whichever of them i1Field picks.
void PrimaryValuesView::showI1(const CString& text)
{
    m_i1Whole.setTaken(text);
    m_i1Tenths.setTaken(text);
    setItemText(kI1Id, text);
}

NumberField& PrimaryValuesView::i1Field()
{
    return isTenthsCurrent() ? m_i1Tenths : m_i1Whole;
}

// Sets the limits for typed U2 and I2 values from the device and the current Imax. It has to run
// again whenever Imax changes.
void PrimaryValuesView::bindTypedRanges()
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!helper)
        return;
    int lower = 0;
    int upper = 0;
    bool wide = false;
    helper->ratings().getNominalVoltageLimits(lower, upper, wide, false);
    // Without limits any voltage of 32 bits, as the meter holds it.
    m_u2Range.parse(lower != 0 && upper != 0 ? "INT=" + int64ToString(lower) + ";" + int64ToString(upper)
                                             : CString("INT=0;2147483647"));
    const double imax = stringToDouble(comboText(kImaxId));
    // With an Imax of 6 A the range runs from 0.2 to 6, the same bounds that checkI2 applies.
    // Without an Imax there is no practical upper limit.
    m_i2Range.parse(imax != 0 ? "REAL=0.2;" + doubleToString(imax) : CString("REAL=0;3.4028234663852886e+38"));
    // I2 in the steps the meter holds it, never cut to them.
    if (const PrimaryValuesModel* m = primaryModel())
        m_i2.setTypedRange(&m_i2Range, m->secondaryCurrentStep());
}

// Runs its body once; a second pass would add the same controls to the containers again.
void PrimaryValuesView::fillContainers()
{
    if (m_containersFilled)
        return;
    m_containersFilled = true;
    addControlsById(&m_left, kLeftGroup, static_cast<int>(std::size(kLeftGroup)));
    addControlsById(&m_right, kRightGroup, static_cast<int>(std::size(kRightGroup)));
}

// Each input depends on the enable flag, on what the device allows and, for the ratio values, on
// the check box above them. The check boxes therefore need their state before this is called.
void PrimaryValuesView::enableControls(bool enable)
{
    MessDialog* content = getContentDialog();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!content || !helper)
        return;
    const bool variant5 = helper->designation().isB40WithVariant5();
    enableItem(kCurrentRatioId, enable && !variant5 && !helper->designation().isVariantLetterT());
    const bool voltageAllowed =
        !helper->isFamilyPQR() || helper->versions().isVersionP04Plus() || helper->versions().isVersionP50Plus();
    enableItem(kVoltageRatioId, enable && voltageAllowed);
    enableItem(kImaxId, enable);
    const bool current = enable && isChecked(kCurrentRatioId) && !variant5;
    enableItem(kI1Id, current);
    enableItem(kI2Id, current && !isTenthsCurrent());
    const bool voltage = enable && isChecked(kVoltageRatioId);
    enableItem(kU1Id, voltage);
    m_u2.setEnabled(voltage);
    // The no-decimals box follows the flag like every other input.
    enableItem(kNoDecimalsId, enable);
    const PrimaryValuesModel* m = primaryModel();
    if (!m)
        return;
    const bool option = m->offersRatioResolution();
    show(kNoDecimalsId, option);
    show(kResolutionFrameId, option);
    // m_movedUp records where the lower groups stand now. The shift is done only when that does
    // not fit the visibility of the resolution frame; without this test every call would move the
    // groups further.
    if (option == !m_movedUp)
        return;
    fillContainers();
    const int dy = getVerticalOffset(content->getItem(kResolutionFrameId), content->getItem(kSystemFrameId));
    m_left.moveAllTo(*this, option ? -dy : dy);
    m_right.moveAllTo(*this, option ? -dy : dy);
    m_movedUp = !option;
}

void PrimaryValuesView::refresh()
{
    Res2ndGenView::refresh();
    if (!hasWindow() || !getRes2ndGenModel())
        return;
    rebuildLists();
}

// Fills everything that depends on the device and the model: voltage texts, lists, constants and
// powers. The input values are set last, because emptying a list also loses its selection.
void PrimaryValuesView::rebuildLists()
{
    PrimaryValuesModel* m = primaryModel();
    DD_Helper* helper = getDeviceDescriptionHelper();
    if (!m || !helper || !getContentDialog())
        return;
    ApplyScope applying(*this);
    const bool neutral = helper->network().getNetworkType(false) == "M";
    int lower = 0;
    int upper = 0;
    bool wide = false;
    helper->ratings().getNominalVoltageLimits(lower, upper, wide, neutral);
    CString un;
    ResourceMgmt::formatString(un, neutral ? kUnNeutralTextId : kUnPhaseTextId,
                               {helper->ratings().getNominalVoltage(), lower, upper});
    setItemText(kUnId, un);
    setItemText(kU1U2Id, formatted("%.4f", m->getVoltageRatio()));
    setItemText(kI1I2Id, formatted("%.4f", m->getCurrentRatio()));

    int phaseLower = 0;
    int phaseUpper = 0;
    // The list uses the limits without neutral even if the Un text above shows those with neutral,
    // because checkU2 and bindTypedRanges test against the same limits.
    helper->ratings().getNominalVoltageLimits(phaseLower, phaseUpper, wide, false);
    const int line = helper->ratings().getLineVoltage();
    m_u2.resetContent();
    // Entries are lower limit, line voltage and upper limit, with equal values left out. 390, 400
    // and 410 give three entries; 400, 400 and 410 give two. switchVoltageRatio relies on this:
    // only with three entries is index 1 certain to be the line voltage.
    m_u2.addString(ui::toUtf8(integerText(phaseLower)));
    if (line != phaseLower)
        m_u2.addString(ui::toUtf8(integerText(line)));
    if (phaseUpper != phaseLower && phaseUpper != line)
        m_u2.addString(ui::toUtf8(integerText(phaseUpper)));

    float basic = 0;
    CString basicText;
    helper->ratings().getBasicCurrentText(basic, basicText);
    if (ui::ComboBox* i2 = combo(kI2Id)) {
        i2->resetContent();
        // The only entry is the basic current with one decimal. checkI2 falls back to index 0 and
        // switchCurrentRatio searches for the same format, so both depend on this line.
        i2->addString(ui::toUtf8(formatted("%.1f", basic)));
    }
    setItemText(kInId, basicText);
    const std::int64_t r2 = m->getMeterConstantR2();
    setItemText(kR2Id, integerText(r2));

    if (ui::ComboBox* imax = combo(kImaxId)) {
        imax->resetContent();
        // These versions take the maximum currents from the model, as a list separated by "$". The
        // others get one or two computed values, and a second equal to the first is not added.
        if (helper->versions().isVersionP04Plus() || helper->versions().isVersionR05Plus() ||
            helper->versions().isVersionP50Plus() || helper->versions().isVersionB24Plus()) {
            const StringList entries(m->getMaximumCurrentOptions(), "$", true);
            for (int i = 0; i < entries.getCount(); ++i)
                imax->addString(ui::toUtf8(formatted("%.1f", stringToDouble(entries.getAt(i)))));
        } else {
            float first = 0;
            float second = 0;
            helper->ratings().computeLedPulseValues(first, second);
            imax->addString(ui::toUtf8(formatted("%.1f", first)));
            if (second != first)
                imax->addString(ui::toUtf8(formatted("%.1f", second)));
        }
    }
    const double currentRatio = m->getCurrentRatio();
    const double voltageRatio = m->getVoltageRatio();
    // The constant related to the primary side is R2 divided by both ratios: 5000 with a current
    // ratio of 10 and a voltage ratio of 100 gives 5.0000. A ratio of 0 gives 0 instead of a
    // division by zero.
    const double r1 = currentRatio != 0 && voltageRatio != 0 ? static_cast<double>(r2) / currentRatio / voltageRatio : 0;
    setItemText(kR1Id, formatted("%.4f", r1));

    // The model writes the power on preparation and apply; here it is read.
    std::uint64_t nominalPower = 0;
    // The call returns the maximum power and fills nominalPower on the way, so it has to precede
    // both power texts. The values are in volt-amperes: 10000000 is shown as 10.00 MVA, or as
    // 10000.00 kVA when the scaler is 0.
    const std::uint64_t maxPower = helper->ratings().getMaxPrimaryPower(nominalPower);
    checkPower(maxPower);
    setItemText(kPnId, formatted("%.2f kVA", static_cast<double>(nominalPower) / 1000));
    setItemText(kPmaxId, m->getMeasurementScaler() != 0
                             ? formatted("%.2f MVA", static_cast<double>(maxPower) / 1000000)
                             : formatted("%.2f kVA", static_cast<double>(maxPower) / 1000));
    refreshFromModel(m->getValueString());
}

// Warns when the limit is crossed, not as long as it is exceeded. Exactly the limit is still
// allowed. Once the power has dropped back, the next excess warns again.
void PrimaryValuesView::checkPower(std::uint64_t maxPower)
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const PowerLimit limit =
        powerLimit(helper->designation().hasSummationChannel(), helper->versions().isVersionB41Plus());
    const bool over = maxPower > limit.va;
    const bool crossed = over && !m_overLimit;
    m_overLimit = over;
    if (!crossed)
        return;
    // Told after the rebuild: a box inside it would open on every notification.
    const int textId = limit.textId;
    // The posted call keeps its own share of the flag, so the flag outlives the view. The
    // destructor sets it to false, and a warning that runs after that shows nothing.
    std::shared_ptr<bool> alive = m_alive;
    const auto warn = [alive, textId] {
        if (*alive)
            MessageBoxA::showMessageBoxById(textId, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
    };
    // If the call cannot be posted, the warning is shown at once rather than lost.
    if (!ui::GuiThread::post(warn))
        warn();
}

// Replaces a U2 outside the nominal limits by the line voltage and tells the user the allowed
// range. An empty or zero U2 and a device without limits are left alone. The caller reports the
// change.
void PrimaryValuesView::checkU2()
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!helper)
        return;
    const CString u2 = valueText::fieldAt(valueText::split(getValueString()), 1);
    int lower = 0;
    int upper = 0;
    bool wide = false;
    helper->ratings().getNominalVoltageLimits(lower, upper, wide, false);
    if (u2.IsEmpty() || u2 == "0" || lower == 0 || upper == 0 ||
        helper->ratings().isNominalVoltageInRange(stringToInt(u2)))
        return;
    m_u2.setCurSel(-1);
    m_u2.setText(ui::toUtf8(integerText(helper->ratings().getLineVoltage())));
    MessageBoxA::showMessageBoxF(kU2RangeTextId, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation,
                                 {lower, upper});
}

// Allows I2 from 0.2 A up to Imax, both included. With an Imax of 6.0 a value of 10 is set back to
// the basic current, the first list entry. Without an Imax there is nothing to compare with.
void PrimaryValuesView::checkI2()
{
    const std::vector<CString> fields = valueText::split(getValueString());
    const CString imaxText = valueText::fieldAt(fields, 4);
    const double i2 = stringToDouble(valueText::fieldAt(fields, 3));
    const double imax = stringToDouble(imaxText);
    if (imax == 0 || (i2 <= imax && i2 >= 0.2))
        return;
    if (ui::ComboBox* box = combo(kI2Id))
        box->setCurSel(0);
    MessageBoxA::showMessageBoxF(kI2AboveImaxTextId, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation,
                                 {imaxText});
}

void PrimaryValuesView::checkI1()
{
    // A current beyond what the meter holds is refused, never cut to it.
    ui::Window* field = contentControl(kI1Id);
    if (!field || !i1Field().take(*field))
        return;
    // An entry of zero means no usable current and is replaced by the basic current. The tiny
    // bound stands in for an equality test on a floating-point number.
    if (stringToDouble(itemText(kI1Id)) < 0.000001)
        showI1(formatted("%.1f", basicCurrent()));
    // For whole amperes the text is rewritten as a plain integer, which also turns the one-decimal
    // basic current set just above into a whole number.
    if (!isTenthsCurrent())
        showI1(uint64ToString(stringToUInt64(itemText(kI1Id).Trim())));
    notifyValueChanged();
}

// Switching on keeps U1 and fills in a missing U2; switching off sets both to the line voltage. It
// does not report the change itself, which onContentNotify does afterwards.
void PrimaryValuesView::switchVoltageRatio()
{
    const PrimaryValuesModel* m = primaryModel();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!m || !helper)
        return;
    const bool on = isChecked(kVoltageRatioId);
    if (on) {
        const std::uint64_t u1 = stringToUInt64(itemText(kU1Id).Trim());
        showU1(uint64ToString(u1));
        const CString u2 = comboText(kU2Id);
        const auto fixed = static_cast<std::uint64_t>(m->getVoltageRatio() * 65536);
        if ((u2.IsEmpty() || u2 == "0") && fixed != 0) {
            // U2 is U1 divided by the ratio, calculated with the ratio in 16.16 form and rounded
            // to the nearest volt. For 20000 V and a ratio of 100, fixed is 6553600 and the result
            // is 200. The test for fixed above prevents a division by zero.
            const double nearest = std::floor(static_cast<double>(u1) * 65536 / static_cast<double>(fixed) + 0.5);
            m_u2.setCurSel(-1);
            m_u2.setText(ui::toUtf8(uint64ToString(static_cast<std::uint64_t>(nearest))));
        }
    } else {
        const CString line = integerText(helper->ratings().getLineVoltage());
        showU1(line);
        if (m_u2.getCount() == 3) {
            m_u2.setCurSel(1);
        } else {
            m_u2.setCurSel(-1);
            m_u2.setText(ui::toUtf8(line));
        }
    }
    enableItem(kU1Id, on);
    m_u2.setEnabled(on);
}

void PrimaryValuesView::switchCurrentRatio()
{
    const bool on = isChecked(kCurrentRatioId);
    if (on) {
        // I1 takes the one-decimal form here, so "10" becomes "10.0"; checkI1 brings it back to
        // whole amperes when the field is left, unless tenths are in use.
        showI1(formatted("%.1f", stringToDouble(itemText(kI1Id))));
        enableItem(kI1Id, true);
        enableItem(kI2Id, !isTenthsCurrent());
        return;
    }
    // Without a transformer I1 and I2 both show the basic current, which corresponds to a ratio of
    // 1.
    const CString basic = formatted("%.1f", basicCurrent());
    showI1(basic);
    if (ui::ComboBox* box = combo(kI2Id)) {
        const int found = box->findStringExact(-1, ui::toUtf8(basic));
        box->setCurSel(found);
        if (found < 0)
            box->setText(ui::toUtf8(basic));
    }
    enableItem(kI1Id, false);
    enableItem(kI2Id, false);
}

bool PrimaryValuesView::onCommand(int id, ui::CommandSource source)
{
    // checkI1 otherwise runs when the field loses focus. Confirming from a control runs it first,
    // so that a number just typed is checked before the base class handles the command.
    if (id == ui::IDOK && source == ui::CommandSource::Control)
        checkI1();
    return Res2ndGenView::onCommand(id, source);
}

bool PrimaryValuesView::onContentNotify(const ui::Notification& n)
{
    // A combo box is evaluated when an entry is picked and again when it loses focus, because a
    // typed number causes no selection change.
    const bool pick = n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS;
    switch (n.id) {
    case kU1Id:
        if (n.code == ui::EN_CHANGE)
            m_u1Field.hideNote();
        else if (n.code == ui::EN_KILLFOCUS && contentControl(kU1Id) && m_u1Field.take(*contentControl(kU1Id)))
            notifyValueChanged();
        break;
    case kU2Id:
        if (pick && !refused(m_u2)) {
            checkU2();
            notifyValueChanged();
        }
        break;
    case kI2Id:
        if (pick && !refused(m_i2)) {
            checkI2();
            notifyValueChanged();
        }
        break;
    case kI1Id:
        if (n.code == ui::EN_CHANGE)
            i1Field().hideNote();
        else if (n.code == ui::EN_KILLFOCUS)
            checkI1();
        break;
    case kImaxId:
        if (pick) {
            // The new Imax is the upper limit of I2, so the range has to follow before the change
            // is reported.
            bindTypedRanges();
            notifyValueChanged();
        }
        break;
    case kVoltageRatioId:
        if (n.code == ui::BN_CLICKED) {
            switchVoltageRatio();
            notifyValueChanged();
        }
        break;
    case kCurrentRatioId:
        if (n.code == ui::BN_CLICKED) {
            switchCurrentRatio();
            notifyValueChanged();
        }
        break;
    case kNoDecimalsId:
        if (n.code == ui::BN_CLICKED)
            notifyValueChanged();
        break;
    default:
        break;
    }
    return true;
}
