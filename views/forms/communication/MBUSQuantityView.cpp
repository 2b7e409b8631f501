/*
 * Edits a medium, a channel, a unit and a six-part logical name, exchanged with the model as four
 * joined fields. m_obis holds the parts of the name as numbers, and the edit fields show them
 * until takeObisEdits() reads them back. An accepted change runs through takeObisEdits(),
 * applyMediumRules() and notifyValueChanged() in that order. The first two parts are not free,
 * because applyMediumRules() derives them from medium and channel.
 */
#include "views/forms/communication/MBUSQuantityView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSQuantityModel.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

constexpr unsigned kIntegerRangeText = 27730;

bool isUnsigned(const CString& text)
{
    // At most nine digits keep the number below the int limit of 2147483647, so stringToInt()
    // cannot overflow on it. Signs and blanks fail the digit test below.
    if (text.IsEmpty() || text.GetLength() > 9)
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

void MBUSQuantityView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style list = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    // ES_NUMBER stops letters from being typed but not from being pasted, which is why
    // takeObisEdits() still tests the text.
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_NUMBER;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 250;
    t.cy = 90;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Medium", 4, 6, 60, 8, shown},
        {ItemKind::ComboBox, kMediumId, "", 70, 4, 80, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "Channel", 4, 22, 60, 8, shown},
        {ItemKind::ComboBox, kChannelId, "", 70, 20, 40, 100, input | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Static, ui::IDC_STATIC, "Unit and Scaler", 4, 38, 60, 8, shown},
        {ItemKind::ComboBox, kUnitId, "", 70, 36, 80, 100, list},
        {ItemKind::Button, kGroupId, "Logical Name Total Register", 2, 52, 244, 34, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "A", 10, 62, 30, 8, shown},
        {ItemKind::Edit, kObisIds[0], "", 10, 70, 30, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, ui::IDC_STATIC, "B", 50, 62, 30, 8, shown},
        {ItemKind::Edit, kObisIds[1], "", 50, 70, 30, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, ui::IDC_STATIC, "C", 90, 62, 30, 8, shown},
        {ItemKind::Edit, kObisIds[2], "", 90, 70, 30, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "D", 130, 62, 30, 8, shown},
        {ItemKind::Edit, kObisIds[3], "", 130, 70, 30, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "E", 170, 62, 30, 8, shown},
        {ItemKind::Edit, kObisIds[4], "", 170, 70, 30, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "F", 210, 62, 30, 8, shown},
        {ItemKind::Edit, kObisIds[5], "", 210, 70, 30, 12, edit | ui::ES_READONLY},
    };
    ui::registerDialogTemplate(t);
}

MBUSQuantityView::MBUSQuantityView(MBUSQuantityModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_medium.subclass(*content, kMediumId);
    m_channel.subclass(*content, kChannelId);
    m_unit.subclass(*content, kUnitId);
    // Only the item texts are set here; the group specs follow in refreshFromModel(), each before
    // its value is selected.
    m_medium.setItemTexts("none~gas~heat~water~electricity", '~');
    m_channel.setItemTexts("1~2~3~4", '~');
    m_unit.setItemTexts("(no unit)~l~m3~J~kJ~MJ~Wh~kWh~MWh", '~');
}

GroupComboBox& MBUSQuantityView::box(int id)
{
    // Any id other than medium or channel gets the unit list.
    return id == kMediumId ? m_medium : id == kChannelId ? m_channel : m_unit;
}

CString MBUSQuantityView::getValueString() const
{
    CString name;
    for (unsigned value : m_obis) {
        CString pair;
        // Two digits for each part keep the positions fixed: 7, 1, 24, 2, 1, 255 becomes
        // "0701180201FF".
        pair.Format("%02X", value);
        name += pair;
    }
    return valueText::join({m_medium.getValue(), m_channel.getValue(), m_unit.getValue(), name});
}

void MBUSQuantityView::refreshFromModel(const CString& text)
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    if (!m || !getContentDialog())
        return;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](std::size_t i) { return valueText::fieldAt(fields, i); };
    m_medium.setGroupSpec(m->getGroupSpec(0));
    m_medium.selectValue(field(0));
    // The spec numbers do not follow the order of the fields: channel uses table 2 and unit table
    // 1.
    m_channel.setGroupSpec(m->getGroupSpec(2));
    m_channel.selectValue(field(1));
    m_unit.setGroupSpec(m->getGroupSpec(1));
    m_unit.selectValue(field(2));
    const CString name = field(3);
    // Part i occupies the two characters from position 2 * i, so part 2 of "0701180201FF" is "18",
    // which is 24. The "0x" in front marks the digits as hexadecimal.
    for (std::size_t i = 0; i < m_obis.size(); ++i)
        m_obis[i] = static_cast<unsigned>(stringToUInt64("0x" + name.Mid(static_cast<int>(2 * i), 2)));
    applyMediumRules();
}

void MBUSQuantityView::applyMediumRules()
{
    m_medium.selectGroup(1);
    m_channel.selectGroup(0);
    const CString medium = m_medium.getValue();
    // The medium decides which group of units is offered; 7 and 8 share one. A medium not tested
    // here leaves the unit group as it was.
    if (medium == "0")
        m_unit.selectGroup(0);
    else if (medium == "1")
        m_unit.selectGroup(3);
    else if (medium == "6")
        m_unit.selectGroup(2);
    else if (medium == "7" || medium == "8")
        m_unit.selectGroup(1);
    // Overwrites whatever the name held in its first two parts: medium 7 on channel 2 makes the
    // text begin with "0702".
    m_obis[0] = static_cast<unsigned>(stringToInt(medium));
    m_obis[1] = static_cast<unsigned>(stringToInt(m_channel.getValue()));
    showObis();
}

void MBUSQuantityView::showObis()
{
    for (std::size_t i = 0; i < m_obis.size(); ++i)
        setItemText(kObisIds[i], uint64ToString(m_obis[i]));
}

bool MBUSQuantityView::takeObisEdits()
{
    // Starts at 1 because part 0 comes from the medium alone. Part 1 is read as well, but
    // applyMediumRules() then replaces it with the channel.
    for (std::size_t i = 1; i < m_obis.size(); ++i) {
        const CString text = itemText(kObisIds[i]);
        if (isUnsigned(text) && stringToInt(text) <= 255) {
            m_obis[i] = static_cast<unsigned>(stringToInt(text));
            continue;
        }
        // A value group is one byte: a larger one would lengthen the name.
        MessageBoxA::showMessageBoxF(kIntegerRangeText, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation,
                                     {"0", "255"});
        // Rewrites the fields from m_obis, so the rejected text gives way to the last accepted
        // value.
        showObis();
        return false;
    }
    return true;
}

void MBUSQuantityView::enableControls(bool enable)
{
    // Begins at the third part, since the first two follow medium and channel and are not entered
    // here.
    for (std::size_t i = 2; i < 6; ++i)
        enableItem(kObisIds[i], enable);
    m_medium.enable(enable);
    m_channel.enable(enable);
    m_unit.enable(enable);
}

bool MBUSQuantityView::onContentNotify(const ui::Notification& n)
{
    bool changed = false;
    if ((n.id == kMediumId || n.id == kChannelId || n.id == kUnitId) && n.code == ui::CBN_SELCHANGE)
        changed = true;
    for (std::size_t i = 1; i < kObisIds.size(); ++i)
        if (n.id == kObisIds[i] && n.code == ui::EN_KILLFOCUS)
            changed = true;
    // The edits are read first because applyMediumRules() ends by rewriting them from m_obis,
    // which would lose what was just typed. If a part is refused, nothing is reported.
    if (changed && takeObisEdits()) {
        applyMediumRules();
        notifyValueChanged();
    }
    return true;
}
