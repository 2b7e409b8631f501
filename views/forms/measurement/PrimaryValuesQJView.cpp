/*
 * Edits the transformer data of a meter, primary and secondary voltage and current with Imax, and
 * shows the ratios, powers and meter constants that follow. Changes come through onContentNotify;
 * getValueString turns the controls into seven numeric fields and updates the ratio labels on the
 * way, and refreshFromModel takes the same fields apart again. The two check boxes say whether a
 * transformer is present; without one the primary value simply mirrors the secondary. Ratios
 * travel as fixed-point numbers, 65536 standing for 1. U1 and I1 keep the last accepted number in
 * their NumberField, which stands in while the text in the box is unusable.
 */
#include "views/forms/measurement/PrimaryValuesQJView.h"

#include <algorithm>
#include <cstdint>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/PrimaryValuesQJModel.h"
#include "views/editors/NominalCurrentDlg.h"

namespace {

constexpr int kU1RangeTextId = 27866;

CString format(const char* f, double value)
{
    CString s;
    s.Format(f, value);
    return s;
}

// Hundredths shown as "%.2f" without a trailing ".00".
CString volts(double value)
{
    // Only an exact ".00" is dropped: 110 becomes "110", while 57.7 stays "57.70".
    CString s = format("%.2f", value);
    if (s.Right(3) == ".00")
        s = s.Left(s.GetLength() - 3);
    return s;
}

// Converts a ratio to 16.16 fixed point, so 4 gives 262144. Adding 0.5 before the cast, which cuts
// off, rounds to the nearest step and relies on the ratio not being negative: 2/3 gives 43691
// instead of 43690.
std::int64_t fixed1616(double ratio)
{
    return static_cast<std::int64_t>(ratio * 65536 + 0.5);
}

} // namespace

void PrimaryValuesQJView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style check = input | ui::BS_AUTOCHECKBOX;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    // U2 uses this style and accepts typed voltages besides the listed ones; I2 and Imax use the
    // list style and take listed values only.
    constexpr ui::Style dropDown = input | ui::WS_VSCROLL | ui::CBS_DROPDOWN;
    constexpr ui::Style dropList = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 330;
    t.cy = 150;
    t.style = ui::WS_CHILD;
    // Several texts are only initial: the ratios, powers and constants are overwritten when values
    // are shown, and the two voltage ranges in the constructor. The ids 26720 and 26721 are
    // repeated as numbers in enableControls, which hides those labels.
    t.items = {
        {ItemKind::Button, kVoltageRatioId, "  Voltage Ratio  ", 4, 4, 80, 10, check},
        {ItemKind::Static, 26720, "3 x", 8, 20, 14, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "U1 =", 24, 20, 20, 8, shown},
        {ItemKind::Edit, kU1Id, "", 46, 18, 44, 12, edit},
        {ItemKind::Static, kU1RangeId, "400 V .. 800'000 V", 94, 20, 60, 8, shown},
        {ItemKind::Static, 26721, "3 x", 8, 36, 14, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "U2 =", 24, 36, 20, 8, shown},
        {ItemKind::ComboBox, kU2Id, "", 46, 34, 44, 80, dropDown},
        {ItemKind::Static, kU2RangeId, "90 V .. 230 V", 94, 36, 60, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "U1/U2 =", 8, 52, 36, 8, shown},
        {ItemKind::Static, kU1U2Id, "100.0000", 46, 52, 60, 8, shown},
        {ItemKind::Button, kCurrentRatioId, "  Current Ratio  ", 164, 4, 80, 10, check},
        {ItemKind::Static, ui::IDC_STATIC, "I1 =", 168, 20, 20, 8, shown},
        {ItemKind::Edit, kI1Id, "", 190, 18, 40, 12, edit},
        {ItemKind::Static, kI1RangeId, "1 A .. 40'000 A", 234, 20, 60, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "I2 =", 168, 36, 20, 8, shown},
        {ItemKind::ComboBox, kI2Id, "", 190, 34, 40, 80, dropList},
        {ItemKind::Static, ui::IDC_STATIC, "Imax =", 168, 52, 20, 8, shown},
        {ItemKind::ComboBox, kImaxId, "", 190, 50, 40, 80, dropList},
        {ItemKind::Static, ui::IDC_STATIC, "% of I2", 234, 52, 30, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "I1/I2 =", 168, 68, 20, 8, shown},
        {ItemKind::Static, kI1I2Id, "10", 190, 68, 60, 8, shown},
        {ItemKind::Button, kNominalCurrentId, "Set Nominal Current I2", 164, 82, 100, 14, input},
        {ItemKind::Button, ui::IDC_STATIC, " Measurement System Data ", 4, 100, 322, 46, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "Pmax =", 10, 112, 30, 8, shown},
        {ItemKind::Static, kPmaxId, "10 MVA", 42, 112, 100, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Pn =", 10, 128, 30, 8, shown},
        {ItemKind::Static, kPnId, "19 MVA", 42, 128, 100, 8, shown},
        {ItemKind::Static, kR2Id, "R2 = 1000 imp/kWh", 170, 112, 150, 8, shown},
        {ItemKind::Static, kR1Id, "R1 = 1000 imp/kWh", 170, 128, 150, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

PrimaryValuesQJView::PrimaryValuesQJView(PrimaryValuesQJModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_u2.subclass(*content, kU2Id);
    m_i2.subclass(*content, kI2Id);
    m_imax.subclass(*content, kImaxId);
    m_serviceTree = getTypeText().CompareNoCase("ServiceTree") == 0;
    m_imax.setItemTexts("120~150~200", '~');
    m_u2.setItemTexts("100~110~115~200~400", '~');
    m_i2.setItemTexts("1~2~5", '~');
    // The group specs are numbered Imax 0, U2 1 and I2 2, which is not the order of the boxes on
    // screen.
    m_imax.setGroupSpec(model->getGroupSpec(0));
    m_u2.setGroupSpec(model->getGroupSpec(1));
    m_i2.setGroupSpec(model->getGroupSpec(2));
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool primaryValues = helper && helper->hasPrimaryValues();
    m_u2.selectGroup(primaryValues ? 0 : 1);
    // These limits are repeated as numbers in u2Range, which checks the typed voltage; a change in
    // one place needs the other as well.
    setItemText(kU2RangeId, primaryValues ? "90 V .. 230 V" : "380 V .. 420 V");
    double low = 0;
    double high = 0;
    u2Range(low, high);
    m_u2Range.parse("REAL=" + doubleToString(low) + ";" + doubleToString(high));
    m_u2.setTypedRange(&m_u2Range, numberEntry::Step{2, 1});
    m_i2.selectGroup(helper && helper->configuration().isConfigClass7() ? 1 : 0);

    // Whether a transformer exists is not kept as a value of its own but derived from the ratio:
    // any ratio other than one ticks the box.
    check(kVoltageRatioId, model->getVoltageRatioPart() != kOneRatio);
    if (!voltageTransformer()) {
        enableItem(kU1Id, false);
        // The secondary voltage is held in hundredths of a volt, so 23000 is shown as "230".
        // Without a transformer it is the primary voltage too.
        showU1(volts(static_cast<double>(model->getSecondaryVoltagePart()) / 100));
    }
    check(kCurrentRatioId, model->getCurrentRatioPart() != kOneRatio);
    if (!currentTransformer())
        enableItem(kI1Id, false);
    show(kNominalCurrentId, m_serviceTree);
    // In the service tree I2 and Imax cannot be changed directly; the nominal current button shown
    // above is the way to them.
    if (m_serviceTree) {
        m_i2.setEnabled(false);
        m_imax.setEnabled(false);
    }
    CString range;
    // If the text cannot be loaded, the range written in the template remains.
    if (ResourceMgmt::loadString(range, kU1RangeTextId))
        setItemText(kU1RangeId, range);
}

PrimaryValuesQJModel* PrimaryValuesQJView::qjModel() const
{
    return dynamic_cast<PrimaryValuesQJModel*>(getRes2ndGenModel());
}

bool PrimaryValuesQJView::isWritable() const
{
    const NodeModel* m = getModel();
    return m && m->isReadWrite(false, -1, -1, false);
}

bool PrimaryValuesQJView::voltageTransformer() const
{
    return isChecked(kVoltageRatioId);
}

bool PrimaryValuesQJView::currentTransformer() const
{
    return isChecked(kCurrentRatioId);
}

void PrimaryValuesQJView::u2Range(double& low, double& high) const
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool primaryValues = helper && helper->hasPrimaryValues();
    low = primaryValues ? 90 : 380;
    high = primaryValues ? 230 : 420;
}

int PrimaryValuesQJView::imaxGroupOf(const CString& i2)
{
    // The Imax choices depend on I2: 2 A uses group 1, 5 A group 2, and anything else, an empty
    // text included, group 0.
    return i2 == "2" ? 1 : i2 == "5" ? 2 : 0;
}

// Packs I2 and Imax into one code: 1 to 3 for 1 A, 4 for 2 A, 5 to 7 for 5 A, and 0 for a pair
// without a code. Thus I2 "5" with Imax "2" gives 6. refreshFromModel reverses this, so both must
// change together.
int PrimaryValuesQJView::systemCode(const CString& i2, const CString& imax)
{
    // Imax arrives as the list's value, 1 to 3, not as the percentage on display.
    const int column = stringToInt(imax);
    if (column < 1 || column > 3)
        return 0;
    if (i2 == "1")
        return column;
    if (i2 == "2")
        return column == 1 ? 4 : 0;
    if (i2 == "5")
        return column + 4;
    return 0;
}

// Sets the accepted number together with the visible text. Changing only the text would let
// typedOrHeld fall back to an outdated number.
void PrimaryValuesQJView::showU1(const CString& text)
{
    m_u1Field.setTaken(text);
    setItemText(kU1Id, text);
}

void PrimaryValuesQJView::showI1(const CString& text)
{
    m_i1Field.setTaken(text);
    setItemText(kI1Id, text);
}

// Reads the number in the box if it lies in the field's range, otherwise the last one accepted. A
// half-typed or refused entry therefore does not reach the value string.
std::int64_t PrimaryValuesQJView::typedOrHeld(int id, const NumberField& field) const
{
    return numberEntry::read(itemText(id), field.getRange()).value_or(stringToInt64(CString(field.getTaken()).Trim()));
}

CString PrimaryValuesQJView::getValueString() const
{
    const PrimaryValuesQJModel* m = qjModel();
    if (!m)
        return {};
    // The method is const for its callers but also brings the ratio labels and U1 up to date,
    // which needs the non-const view.
    auto* self = const_cast<PrimaryValuesQJView*>(this);
    const bool vt = voltageTransformer();
    std::int64_t u1 = typedOrHeld(kU1Id, m_u1Field);
    double low = 0;
    double high = 0;
    u2Range(low, high);
    // An empty value means that no listed voltage is selected and the typed text counts instead.
    CString u2 = m_u2.getSelectedItemIndex() >= 0 ? m_u2.getValue() : CString();
    if (u2.IsEmpty()) {
        // A number the box took, in hundredths, or one the meter holds
        // beyond the range, framed: never one moved into it.
        const double typed = stringToDouble(m_u2.getTakenText());
        u2 = volts(typed);
        // The text is not rewritten while the user is still in the box.
        if (!m_u2.hasFocus())
            m_u2.setText(ui::toUtf8(u2));
        m_u2.setValid(typed >= low && typed <= high);
    }
    const double u2Volts = stringToDouble(u2);
    // U2 is passed on in hundredths. The added 0.5 guards against a product that falls just below
    // the whole number and would lose a step when cut off.
    const std::int64_t u2Field = static_cast<std::int64_t>(u2Volts * 100 + 0.5);
    if (!vt) {
        // Without a transformer the field gets U2 cut to whole volts, 110.5 becoming 110, while
        // the box shows U2 in full. refreshFromModel likewise shows U2 in place of this field when
        // the ratio is one.
        u1 = static_cast<std::int64_t>(u2Volts);
        self->showU1(u2);
    }
    // With the box unticked the model's ratio is passed back unchanged; switchVoltageRatio is what
    // sets it to one.
    std::int64_t voltageRatio = m->getVoltageRatioPart();
    if (vt) {
        // U1 is in volts and U2 in hundredths, hence the factor 100: 400 / 10000 * 100 is 4. A U2
        // of zero is replaced by 1 so that nothing is divided by zero.
        const double ratio = static_cast<double>(u1) / static_cast<double>(u2Field == 0 ? 1 : u2Field) * 100;
        self->setItemText(kU1U2Id, format("%.3f", ratio));
        voltageRatio = fixed1616(ratio);
    } else {
        self->setItemText(kU1U2Id, "1.000");
    }
    const bool ct = currentTransformer();
    const std::int64_t i1 = typedOrHeld(kI1Id, m_i1Field);
    const CString i2 = m_i2.getValue();
    // The Imax group has to follow I2 before Imax is read for the system code below. In the
    // service tree the list is then disabled once more.
    m_imax.selectGroup(imaxGroupOf(i2));
    if (m_serviceTree)
        m_imax.setEnabled(false);
    const double i2Amperes = stringToDouble(i2);
    std::int64_t currentRatio = m->getCurrentRatioPart();
    if (ct) {
        // 100 A over 5 A gives 20, passed on as 1310720; an empty or zero I2 divides by 1.
        const double ratio = static_cast<double>(i1) / (i2Amperes == 0 ? 1 : i2Amperes);
        self->setItemText(kI1I2Id, format("%.4f", ratio));
        currentRatio = fixed1616(ratio);
    } else {
        self->setItemText(kI1I2Id, "1");
    }
    const CString i1Field = ct ? int64ToString(i1) : itemText(kI1Id);
    // The order is fixed by refreshFromModel, which reads by index. 400 V to 100 V and 100 A to 5
    // A with Imax 2 give 400, 10000, 262144, 100, 500, 1310720 and 6.
    return valueText::join({int64ToString(u1), int64ToString(u2Field), int64ToString(voltageRatio), i1Field,
                            int64ToString(static_cast<std::int64_t>(i2Amperes * 100)), int64ToString(currentRatio),
                            int64ToString(systemCode(i2, m_imax.getValue()))});
}

void PrimaryValuesQJView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    // An incomplete value is ignored and the controls keep what they show.
    if (fields.size() < 7 || !getContentDialog())
        return;
    const double voltageRatio = stringToDouble(fields[2]) / 65536;
    const CString u2 = volts(stringToDouble(fields[1]) / 100);
    // Comparing with 1.0 exactly works because 65536 / 65536 is exact and the neighbouring steps
    // are distinct values.
    showU1(voltageRatio == 1.0 ? u2 : fields[0]);
    m_u2.selectValue(u2);
    // A voltage that is not among the listed entries is written into the box as text, so it is
    // displayed and not replaced by a list entry.
    if (m_u2.getCurSel() < 0 || m_u2.getLBText(m_u2.getCurSel()) != ui::toUtf8(u2))
        m_u2.setText(ui::toUtf8(u2));
    double low = 0;
    double high = 0;
    u2Range(low, high);
    const double u2Volts = stringToDouble(u2);
    m_u2.setValid(u2Volts >= low && u2Volts <= high);
    setItemText(kU1U2Id, format("%.3f", voltageRatio));
    const double currentRatio = stringToDouble(fields[5]) / 65536;
    // I2 comes in hundredths of an ampere, and its first digit is the ampere value: 100, 200 and
    // 500 give 1, 2 and 5. This holds only for single-digit currents.
    const CString i2 = fields[4].Left(1);
    showI1(currentRatio != 1.0 ? fields[3] : i2);
    m_i2.selectValue(i2);
    m_imax.selectGroup(imaxGroupOf(i2));
    setItemText(kI1I2Id, format("%.4f", currentRatio));
    const int code = stringToInt(fields[6]);
    // Reverses systemCode: 2 and 6 are Imax 2, 3 and 7 are Imax 3, and 1, 4 and 5 are Imax 1.
    // Other codes select the empty value. The Imax group was set beforehand from I2, so the value
    // is looked up in the right one.
    const char* imax = code == 2 || code == 6 ? "2" : code == 3 || code == 7 ? "3" : code >= 1 && code <= 5 ? "1" : "";
    m_imax.selectValue(imax);
}

void PrimaryValuesQJView::afterRefresh()
{
    PrimaryValuesQJModel* m = qjModel();
    DD_Helper* helper = getDeviceDescriptionHelper();
    if (!m || !helper)
        return;
    // Derived values are brought up to date before the constant and the powers are read below, and
    // only where the model may be written.
    if (isWritable())
        m->updateDerivedValues();
    const std::int64_t r2 = m->getMeterConstantR2();
    CString text;
    text.Format("R2 = %d imp / kWh", static_cast<int>(r2));
    setItemText(kR2Id, text);
    std::uint64_t nominal = 0;
    // The call returns the maximum power and fills in the nominal power through its argument.
    const std::uint64_t power = helper->ratings().getMaxPrimaryPower(nominal);
    const bool kilo = helper->ratings().getDisplayResolutionIndex() < 3;
    // Powers come in VA; the display resolution chooses the unit for both. 12500 reads 12.500 in
    // kVA, and 10000000 reads 10.000 in MVA.
    const auto shownPower = [kilo](std::uint64_t va) {
        return kilo ? format("%8.3f kVA", static_cast<double>(va) / 1000)
                    : format("%8.3f MVA", static_cast<double>(va) / 1000000);
    };
    setItemText(kPmaxId, shownPower(power));
    setItemText(kPnId, shownPower(nominal));
    const double ru = static_cast<double>(m->getVoltageRatioPart()) / 65536;
    const double ri = static_cast<double>(m->getCurrentRatioPart()) / 65536;
    // R1 relates the constant to the primary side by dividing by both ratios: 1000 with ratios 4
    // and 100 gives 2.5. If either ratio is zero, 0 is shown instead of dividing.
    text.Format("R1 = %.4f imp / kWh", ru != 0 && ri != 0 ? static_cast<double>(r2) / ru / ri : 0.0);
    setItemText(kR1Id, text);
}

void PrimaryValuesQJView::enableControls(bool enable)
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!getContentDialog() || !helper)
        return;
    // A primary value can be edited only with its transformer ticked; otherwise it mirrors the
    // secondary one.
    enableItem(kU1Id, enable && voltageTransformer());
    enableItem(kI1Id, enable && currentTransformer());
    m_u2.setEnabled(enable);
    enableItem(kNominalCurrentId, enable);
    const bool class7 = helper->configuration().isConfigClass7();
    enableItem(kVoltageRatioId, enable && !class7);
    enableItem(kCurrentRatioId, enable && !class7);
    if (m_serviceTree) {
        // Automatic enabling is switched off as well, so that a later group change does not open
        // the list again.
        m_imax.setAutoEnable(false);
        m_imax.setEnabled(false);
        m_i2.setEnabled(false);
    } else {
        m_imax.setAutoEnable(enable);
        m_imax.setEnabled(enable);
        m_i2.setEnabled(enable);
    }
    show(kI1RangeId, currentTransformer());
    show(kU1RangeId, voltageTransformer());
    if (helper->hasUserConfiguration() && helper->network().getNetworkType(false) == "C") {
        show(26720, false);
        show(26721, false);
    }
    // Stands last because it overrides the enabling above: for these versions the three lists stay
    // locked except in the database edition.
    if (helper->versions().isVersionH80To89() && getToolKind() != ToolKind::DatabaseEdition) {
        m_u2.setEnabled(false);
        m_i2.setEnabled(false);
        m_imax.setEnabled(false);
    }
}

void PrimaryValuesQJView::switchVoltageRatio()
{
    PrimaryValuesQJModel* m = qjModel();
    if (!m)
        return;
    const bool on = voltageTransformer();
    // The parts follow the box only where the model may be written.
    std::unique_ptr<ModelInfoStopNotify> hold;
    // A non-null hold also serves as the sign that the model may be written. It lives until the
    // function returns and so covers the closing notifyValueChanged too.
    if (isWritable() && m->getModelInfo())
        hold = std::make_unique<ModelInfoStopNotify>(*m->getModelInfo());
    if (on) {
        // The start value of 400 V goes with 262144, a ratio of 4, which fits a U2 of 100 V. With
        // another U2 getValueString works out the ratio anew; 110 V gives 238313.
        showU1("400");
        if (hold)
            m->setVoltageTransformer(400, 262144);
    } else {
        showU1(ui::toCp1252(m_u2.getText()));
        if (hold)
            m->setVoltageTransformer(-1, kOneRatio);
    }
    enableItem(kU1Id, on);
    m_u2.setEnabled(true);
    show(kU1RangeId, on);
    notifyValueChanged();
}

void PrimaryValuesQJView::switchCurrentRatio()
{
    PrimaryValuesQJModel* m = qjModel();
    if (!m)
        return;
    const bool on = currentTransformer();
    std::unique_ptr<ModelInfoStopNotify> hold;
    if (isWritable() && m->getModelInfo())
        hold = std::make_unique<ModelInfoStopNotify>(*m->getModelInfo());
    if (on) {
        // 100 A goes with 6553600, a ratio of 100, which fits an I2 of 1 A; for other currents
        // getValueString computes it again.
        showI1("100");
        m_imax.selectGroup(0);
        // For an I2 of 2 A systemCode has a code only with Imax 1, so that entry is selected in
        // advance.
        if (m_i2.getValue() == "2")
            m_imax.selectValue("1");
        if (hold)
            m->setCurrentTransformer(100, 6553600);
    } else {
        showI1(m_i2.getValue());
        if (hold)
            m->setCurrentTransformer(-1, kOneRatio);
    }
    enableItem(kI1Id, on);
    show(kI1RangeId, on);
    notifyValueChanged();
}

void PrimaryValuesQJView::runNominalCurrentDialog()
{
    const PrimaryValuesQJModel* m = qjModel();
    if (!m)
        return;
    // The present state is noted because the dialog receives this view; if it is not confirmed,
    // everything noted here is put back.
    const int i2Index = m_i2.getSelectedItemIndex();
    const CString i2 = m_i2.getValue();
    const CString imax = m_imax.getValue();
    const CString i1 = itemText(kI1Id);
    const CString ratio = itemText(kI1I2Id);
    NominalCurrentDlg dialog(this, m->getCurrentRatioPart() == kOneRatio);
    if (dialog.doModal() == ui::IDOK) {
        notifyValueChanged();
    } else {
        // The Imax group is restored before its value, which must be looked up in that group. The
        // I2 entries 1, 2 and 5 stand at positions 0, 1 and 2, matching the groups imaxGroupOf
        // gives.
        m_imax.selectGroup(i2Index);
        m_i2.selectValue(i2);
        m_imax.selectValue(imax);
        showI1(i1);
        setItemText(kI1I2Id, ratio);
    }
    // Whatever the outcome, the two lists are locked again afterwards.
    m_i2.setEnabled(false);
    m_imax.setEnabled(false);
}

bool PrimaryValuesQJView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kU1Id:
    case kI1Id: {
        // Both primary fields work alike: typing only hides the note, and the number is taken and
        // sent when the box loses the focus.
        NumberField& field = n.id == kU1Id ? m_u1Field : m_i1Field;
        ui::Window* edit = contentControl(n.id);
        if (n.code == ui::EN_CHANGE)
            field.hideNote();
        // A number refused is not taken, and nothing changed.
        else if (n.code == ui::EN_KILLFOCUS && edit && field.take(*edit))
            notifyValueChanged();
        break;
    }
    case kU2Id:
        // A typed voltage causes no selection change, so it is sent when the box loses the focus.
        if (n.code == ui::CBN_KILLFOCUS)
            notifyValueChanged();
        if (n.code == ui::CBN_SELCHANGE) {
            // U1 is adjusted before the send, so the mirrored value is already in place when the
            // value string is built.
            if (!voltageTransformer())
                showU1(m_u2.getValue());
            notifyValueChanged();
        }
        break;
    case kI2Id:
        if (n.code == ui::CBN_SELCHANGE) {
            // The new I2 decides which Imax entries are allowed, so the group changes before the
            // value is sent.
            m_imax.selectGroup(imaxGroupOf(m_i2.getValue()));
            if (!currentTransformer())
                showI1(m_i2.getValue());
            notifyValueChanged();
        }
        break;
    case kImaxId:
        if (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS)
            notifyValueChanged();
        break;
    case kVoltageRatioId:
        if (n.code == ui::BN_CLICKED)
            switchVoltageRatio();
        break;
    case kCurrentRatioId:
        if (n.code == ui::BN_CLICKED)
            switchCurrentRatio();
        break;
    case kNominalCurrentId:
        if (n.code == ui::BN_CLICKED)
            runNominalCurrentDialog();
        break;
    default:
        break;
    }
    return true;
}
