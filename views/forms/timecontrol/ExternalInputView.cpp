/*
 * Puts the settings of one pulse input into its controls and reads them back as one text of twelve
 * fields parted by '|'. The medium leads: its position in the list picks which quadrants, phases
 * and units are offered, so it has to be set and followed up before the lists that hang on it. The
 * constant and the logical name's bytes pass through number fields that hold the last accepted
 * entry, and that held entry is what goes out for a byte still being typed. Validity is shown on
 * the constant's field and by a warning, while the scale factors travel through unedited.
 */
#include "views/forms/timecontrol/ExternalInputView.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalInputModel.h"

namespace {

// The position of an entry is its meaning to onMediumChanged: 0 to 2 are the energies, 3 to 5 gas,
// heat and water, and 6 the pulses of kPulsesMedium. A new entry in the middle would shift the
// group numbers chosen there.
constexpr const char* kMediumTexts = "active energy~reactive energy~apparent energy~gas~heat~water~pulses";
constexpr const char* kQuadrantTexts =
    "QI~QII~QIII~QIV~+A (QI + QIV)~-A (QII + QIII)~+R (QI + QII)~-R (QIII + QIV)~+VA (QI + QIV)~"
    "-VA (QII + QIII)~|+A| + |-A|~|+A| - |-A|~|+R| + |-R|~|+R| - |-R|~ ";
constexpr const char* kPhaseTexts = "L1~L2~L3~all phases~ ";
constexpr const char* kUnitTexts = "(no unit)~imp/Wh~imp/kWh~imp/MWh~imp/m3~imp/VAh~imp/kVAh~imp/MVAh~imp/varh~"
                                   "imp/kvarh~imp/Mvarh~imp/J~imp/kJ~imp/MJ";
constexpr const char* kByteCaptions[] = {"A", "B", "C", "D", "E", "F"};

// Reads the number at the start of a trimmed copy. Empty text or text without a leading number
// gives 0, which isConstantValid then turns down.
double numberOf(const CString& text)
{
    return std::atof(CString(text).Trim().GetString());
}

} // namespace

void ExternalInputView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 310;
    t.cy = 210;
    t.style = ui::WS_CHILD;
    // The warning of a too small constant and the placeholder have no WS_VISIBLE and start hidden;
    // the warning appears through afterRefresh or when the constant is left.
    t.items = {
        {ItemKind::Button, kSettingsGroupId, "", 4, 2, 300, 116, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "Medium", 10, 14, 80, 8, shown},
        {ItemKind::ComboBox, kMediumId, "", 94, 12, 120, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "Quadrants", 10, 30, 80, 8, shown},
        {ItemKind::ComboBox, kQuadrantsId, "", 94, 28, 120, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "Phases", 10, 46, 80, 8, shown},
        {ItemKind::ComboBox, kPhasesId, "", 94, 44, 120, 100, list},
        {ItemKind::Static, kChannelLabelId, "Channel", 10, 62, 80, 8, shown},
        {ItemKind::ComboBox, kChannelId, "", 94, 60, 40, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "Pulse Input Constant", 10, 78, 80, 8, shown},
        {ItemKind::Edit, kConstantId, "", 94, 76, 60, 12, edit},
        {ItemKind::ComboBox, kUnitId, "", 158, 76, 60, 100, list},
        {ItemKind::Static, kTooSmallId, "pulse input constant too small", 94, 91, 150, 8, ui::WS_CHILD},
        {ItemKind::Static, kScaleTextId, "Scaler or not", 10, 104, 290, 8, shown},
        {ItemKind::Button, kLogicalNameGroupId, "Logical Name Total Register", 4, 122, 300, 36,
         shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kIdPlaceholderId, "Energy Total EX1 heatXXX", 4, 162, 300, 44, ui::WS_CHILD},
    };
    // The six bytes need consecutive ids, as the rest of the form addresses them as kFirstByteId +
    // i. For i = 2 this gives the caption "C" at x 72 and the edit 25460 at x 70.
    for (int i = 0; i < 6; ++i) {
        t.items.push_back({ItemKind::Static, ui::IDC_STATIC, kByteCaptions[i], 12 + 30 * i, 132, 20, 8, shown});
        t.items.push_back({ItemKind::Edit, kFirstByteId + i, "", 10 + 30 * i, 141, 24, 12,
                           edit | ui::ES_NUMBER | (i == 0 ? ui::ES_READONLY : 0)});
    }
    ui::registerDialogTemplate(t);
}

ExternalInputView::ExternalInputView(ExternalInputModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true),
      m_constantField(kConstantNoteId, 0.0, std::numeric_limits<float>::max()),
      m_input(model)
{
    // The six number fields are made before the early return below, because reading and refreshing
    // the form index them without a check of the size.
    for (int i = 0; i < 6; ++i)
        m_byteFields.push_back(std::make_unique<NumberField>(kByteNoteId, numberEntry::Range::ofKind(1, false)));
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    ApplyScope building(*this);
    m_constant.subclass(*content, kConstantId);
    // From B40 on the meter holds the constant to six places: a finer one
    // is refused, never rounded to them.
    if (const DD_Helper* helper = getDeviceDescriptionHelper(); helper && helper->versions().isVersionB40Plus())
        m_constantField.setPlaces(6);
    // A table of 0 or more names the model's group specification for the list. The channel has -1,
    // since its values are fixed and do not depend on the medium.
    const struct {
        GroupComboBox& box;
        int id;
        const char* texts;
        int table;
        const char* wanted;
    } boxes[] = {
        {m_medium, kMediumId, kMediumTexts, 0, "0|0"},
        {m_quadrants, kQuadrantsId, kQuadrantTexts, 1, "0|0"},
        {m_phases, kPhasesId, kPhaseTexts, 2, "0"},
        {m_channel, kChannelId, "1~2~3~4~5~6~7~8~9", -1, "0"},
        {m_unit, kUnitId, kUnitTexts, 3, "0"},
    };
    for (const auto& b : boxes) {
        b.box.subclass(*content, b.id);
        b.box.setItemTexts(b.texts, '~');
        if (b.table >= 0)
            b.box.setGroupSpec(model->getGroupSpec(b.table));
        else
            b.box.setItemValues("1~2~3~4~5~6~7~8~9");
        b.box.selectValue(b.wanted);
    }
    if (placeSubDialog(&m_id, GeneralEditID::kTemplateId, kIdPlaceholderId))
        m_id.attachObject(model->getParameterList(), getDeviceDescriptionHelper());
}

// Scales the value by a power of two so that its 16 leading bits are whole, rounds there and
// scales back. For 1000.3, log2 is about 9.97 and e becomes 10; 1000.3 * 32 = 32009.6 rounds to
// 32010, and 32010 / 32 gives 1000.3125.
double ExternalInputView::roundTo16Bits(double w)
{
    // Written as a negation so that NaN leaves here too. A 0 would give log2 minus infinity, which
    // cannot be converted to int.
    if (!(w > 0))
        return w;
    const int e = static_cast<int>(std::log2(w) + 0.5);
    return std::ldexp(std::trunc(std::ldexp(w, 15 - e) + 0.5), e - 15);
}

// Gives the constant as it will be sent, with six places: "12" becomes "12.000000". Without a
// device description it is rounded as for a meter before B40.
CString ExternalInputView::formattedConstant() const
{
    const CString typed = m_constant.getText();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    double w = numberOf(typed);
    if (!(helper && helper->versions().isVersionB40Plus()))
        w = roundTo16Bits(w);
    CString text;
    text.Format("%.6f", w);
    return text;
}

// Brings the dependent lists, the byte fields and the channel into line with the medium. It must
// run after each change of the medium and before a value is selected in those lists.
void ExternalInputView::onMediumChanged()
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!helper)
        return;
    const bool summation = helper->designation().hasSummationChannel();
    const bool oldScale = helper->ratings().isScaleFactorNotOne() && !helper->versions().isVersionB21Plus();
    m_medium.selectGroup(oldScale || summation ? 0 : 1);
    // The index is taken after the group is selected, so that it belongs to the list now offered.
    const int k = m_medium.getSelectedItemIndex();
    m_quadrants.selectGroup(k);
    m_phases.selectGroup(k);
    int unitGroup = k;
    const bool scalerOne = helper->ratings().isMeasurementScalerOne();
    // With a summation channel the three energies have unit groups of their own, one higher where
    // the measurement scaler is one: reactive energy (k = 1) takes 12 then and 11 otherwise. The
    // other media keep the group of their index.
    if (summation) {
        if (k == 0)
            unitGroup = scalerOne ? 8 : 7;
        else if (k == 1)
            unitGroup = scalerOne ? 12 : 11;
        else if (k == 2)
            unitGroup = scalerOne ? 10 : 9;
    } else if (helper->versions().isVersionB40Plus()) {
        // From B40 on the energies use groups 13 to 15 and heat uses 16, while gas, water and
        // pulses stay at their index. The range check below keeps an index of -1, or one past the
        // table, from reading outside it.
        const int b40Groups[] = {13, 14, 15, 3, 16, 5, 6};
        if (k >= 0 && k < 7)
            unitGroup = b40Groups[k];
    }
    m_unit.selectGroup(unitGroup);
    // Pulses are counted one to one, so the constant is set here and afterRefresh locks its field.
    // During a refresh the model's own constant is written afterwards and replaces this one.
    if (k == kPulsesMedium)
        showConstant("1.000");
    // Energies and pulses derive the register's name from the settings.
    const bool derived = k < 3 || k > 5 || !checkAllModelElements();
    // Byte A stays read-only for every medium. B to F can be typed for gas, heat and water,
    // provided checkAllModelElements holds; otherwise the channel is shown instead.
    for (int i = 0; i < 6; ++i)
        if (auto* byte = dynamic_cast<ui::Edit*>(contentControl(kFirstByteId + i)))
            byte->setReadOnly(i == 0 || derived);
    show(kChannelId, derived);
    show(kChannelLabelId, derived);
}

// The constant is tested first, so its field is marked even when the rest of the input is not
// valid.
bool ExternalInputView::checkPulseInputConstant() const
{
    return isConstantValid() && isInputValid();
}

// Compares the number now in the field with the smallest one the meter takes, and marks the field
// with the result. It works on the text as typed, before any rounding.
bool ExternalInputView::isConstantValid() const
{
    const double w = numberOf(m_constant.getText());
    const DD_Helper* helper = getDeviceDescriptionHelper();
    bool valid = true;
    if (helper && helper->designation().hasSummationChannel()) {
        valid = m_input && w >= m_input->getMinimumPulseConstant();
    } else if (helper && helper->versions().isVersionB40Plus()) {
        // The second part of the unit's value sets the limit. With "1" the minimum is 0.001, so
        // 0.0005 is marked invalid, while with "0" it would pass the limit of 0.000001.
        const CString scale = valueText::field(m_unit.getValue(), 1);
        const double minimum = scale == "0" ? 0.000001 : scale == "1" ? 0.001 : 1;
        valid = w >= minimum;
    }
    // A constant of 0 or below counts nothing.
    valid = valid && w > 0;
    m_constant.setValid(valid);
    return valid;
}

// Spreads the twelve fields over the controls. A shorter text is kept by the base class but leaves
// the controls as they are.
void ExternalInputView::refreshFromModel(const CString& text)
{
    GroupView::setValueString(text);
    const std::vector<CString> f = valueText::split(text);
    if (f.size() < 12)
        return;
    m_medium.selectValue(f[0] + "|" + f[1]);
    // Stands between the medium and the other lists: it selects the groups in which the values
    // below are looked up.
    onMediumChanged();
    m_quadrants.selectValue(f[2] + "|" + f[3]);
    m_phases.selectValue(f[4]);
    m_channel.selectValue(f[5]);
    showConstant(f[6]);
    m_unit.selectValue(f[7] + "|" + f[8]);
    for (int i = 0; i < 6; ++i) {
        // Two hex digits per byte, shown in decimal: in "0100010800FF" the pair for i = 5 is "FF"
        // and shows 255. The number is also stored as taken, so getValueString returns it even if
        // the user never touches the field.
        const CString pair = f[9].Mid(2 * i, 2);
        CString shown;
        shown.Format("%u", static_cast<unsigned>(std::strtoul(pair.GetString(), nullptr, 16)) & 0xFFu);
        m_byteFields[static_cast<std::size_t>(i)]->setTaken(shown);
        setItemText(kFirstByteId + i, shown);
    }
    // Neither factor can be edited here; both are held to be sent back unchanged.
    m_scaleFactor = stringToInt(f[10]);
    m_displayScaleFactor = stringToInt(f[11]);
    checkPulseInputConstant();
}

// Joins the controls in the order refreshFromModel reads them. It may change the form although it
// is const: a constant whose text differs from the one to be sent is rewritten, so that the user
// sees the rounded number.
CString ExternalInputView::getValueString() const
{
    const CString constant = formattedConstant();
    if (m_constant.getText() != constant)
        showConstant(constant);
    // A byte typed and not yet taken sends the one held.
    unsigned bytes[6] = {};
    for (int i = 0; i < 6; ++i)
        bytes[i] = static_cast<unsigned>(stringToUInt64(m_byteFields[static_cast<std::size_t>(i)]->getTaken())) & 0xFFu;
    CString text;
    // The values of medium, quadrants and unit each bring two fields with their own '|', which
    // makes twelve in all. The mask to one byte above keeps the hex block at exactly twelve
    // digits.
    text.Format("%s|%s|%s|%s|%s|%s|%02X%02X%02X%02X%02X%02X|%i|%i", m_medium.getValue().GetString(),
                m_quadrants.getValue().GetString(), m_phases.getValue().GetString(), m_channel.getValue().GetString(),
                constant.GetString(), m_unit.getValue().GetString(), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                bytes[5], m_scaleFactor, m_displayScaleFactor);
    return text;
}

void ExternalInputView::afterRefresh()
{
    // For pulses the constant stays locked, as onMediumChanged sets it.
    m_constant.setEditable(checkAllModelElements() && m_medium.getSelectedItemIndex() != kPulsesMedium);
    // The warning speaks of the constant alone.
    show(kTooSmallId, !isConstantValid());
    CString scale;
    ResourceMgmt::loadString(scale, m_displayScaleFactor == 0 ? 25206 : 25207);
    setItemText(kScaleTextId, scale);
}

// Byte A is left out because it is never typed. After enabling, onMediumChanged runs again to
// restore which bytes are read-only for the current medium.
void ExternalInputView::enableControls(bool enable)
{
    for (int i = 1; i < 6; ++i)
        enableItem(kFirstByteId + i, enable);
    for (GroupComboBox* box : {&m_medium, &m_quadrants, &m_phases, &m_channel, &m_unit})
        box->enable(enable);
    if (enable)
        onMediumChanged();
}

void ExternalInputView::showConstant(const CString& text) const
{
    // The held number is set along with the text; otherwise a later refused entry would fall back
    // on an older constant.
    m_constantField.setTaken(text);
    m_constant.setText(text);
}

bool ExternalInputView::onContentNotify(const ui::Notification& n)
{
    // The range begins after byte A. A byte is judged when the focus leaves it, not on each key,
    // and the model hears of it only if the number field takes it.
    if (n.id > kFirstByteId && n.id < kFirstByteId + 6) {
        NumberField& byte = *m_byteFields[static_cast<std::size_t>(n.id - kFirstByteId)];
        if (n.code == ui::EN_CHANGE)
            byte.hideNote();
        else if (n.code == ui::EN_KILLFOCUS && contentControl(n.id) && byte.take(*contentControl(n.id)))
            notifyValueChanged();
        return true;
    }
    switch (n.id) {
    case kMediumId:
        if (n.code == ui::CBN_SELCHANGE) {
            // The dependent lists are regrouped before the model is told, so that the value text
            // is made from the new groups.
            onMediumChanged();
            notifyValueChanged();
        }
        return true;
    case kQuadrantsId:
    case kPhasesId:
    case kChannelId:
    case kUnitId:
        if (n.code == ui::CBN_SELCHANGE)
            notifyValueChanged();
        return true;
    case kConstantId:
        if (n.code == ui::EN_CHANGE) {
            m_constantField.hideNote();
        } else if (n.code == ui::EN_KILLFOCUS && m_constantField.take(m_constant)) {
            notifyValueChanged();
            show(kTooSmallId, !isConstantValid());
        }
        return true;
    default:
        return Res2ndGenView::onContentNotify(n);
    }
}
