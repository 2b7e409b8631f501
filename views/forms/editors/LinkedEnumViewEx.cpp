/*
 * Shows one enumeration value either as up to five radio buttons or as a drop-down list, and
 * carries it as "value|group". The constructor settles the mode first, because filling, layout,
 * reading and writing all branch on it. In the group-indexed mode a radio stands for a position in
 * the current group, and the GroupSpec translates between position and entry in both directions.
 * The group text is kept from the last refresh and handed back with the value.
 */
#include "views/forms/editors/LinkedEnumViewEx.h"

#include <algorithm>
#include <iterator>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/editors/LinkedEnumModelEx.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"

void LinkedEnumViewEx::registerTemplate()
{
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style radio = shown | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 220;
    t.cy = 100;
    t.style = ui::WS_CHILD;
    // The radios sit 12 units apart, at 4, 16, 28, 40 and 52. WS_GROUP on the first opens their
    // group and WS_GROUP on the list closes it, so a click unticks the other radios and nothing
    // beyond them.
    for (int i = 0; i < 5; ++i)
        t.items.push_back({ui::ItemKind::Button, kRadioIds[i], std::to_string(i + 1), 4, 4 + 12 * i, 200, 10,
                           radio | (i == 0 ? ui::WS_GROUP : 0)});
    t.items.push_back({ui::ItemKind::ComboBox, kListId, "", 4, 66, 200, 100,
                       shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST | ui::WS_GROUP});
    t.items.push_back({ui::ItemKind::Static, kNoteId, "", 4, 84, 210, 8, shown});
    ui::registerDialogTemplate(t);
}

LinkedEnumViewEx::LinkedEnumViewEx(LinkedEnumModelEx* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_list.subclass(*content, kListId);
    m_listMode = model->needsComboBox();
    // Positions can't be translated without a GroupSpec, so a model that has none falls back to
    // plain numbers. The list mode is excluded because the list holds the values itself.
    m_groupIndexed = !m_listMode && (model->isCop5() || model->isArticleDefinition()) && groupSpec();
    // Must be set before fillChoices, which reads the group's entries by this number.
    m_groupText = int64ToString(model->getGroupIndex());
    fillChoices();
    for (int i = 0; i < 5; ++i)
        content->showItem(kRadioIds[i], !m_listMode && i < m_entries);
    content->showItem(kListId, m_listMode);
    if (m_listMode)
        m_list.selectGroup(-1);
    packLayout();
}

LinkedEnumModelEx* LinkedEnumViewEx::enumModel() const
{
    return dynamic_cast<LinkedEnumModelEx*>(getRes2ndGenModel());
}

const GroupSpec* LinkedEnumViewEx::groupSpec() const
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    return m ? m->getGroupSpec(0) : nullptr;
}

void LinkedEnumViewEx::fillChoices()
{
    LinkedEnumModelEx* m = enumModel();
    MessDialog* content = getContentDialog();
    if (!m || !content)
        return;
    const CString splitter = m->getEnumSplitter();
    std::vector<CString> pieces = valueText::split(m->getEnumValuesText(), splitter[0]);
    m_entries = static_cast<int>(pieces.size());
    if (m_listMode) {
        CString texts;
        // Each piece is resolved by itself and then joined with the same splitter, so the list
        // receives as many texts as there are pieces.
        for (std::size_t i = 0; i < pieces.size(); ++i)
            texts += (i ? CString(splitter[0], 1) : CString()) + ResourceMgmt::resolveTextIdsSimple(pieces[i]);
        m_list.setItemTexts(texts, splitter[0]);
        if (const GroupSpec* spec = groupSpec()) {
            m_list.setGroupSpec(spec);
        } else {
            CString values;
            // Without a GroupSpec an entry's value is its position: three entries give "0~1~2".
            for (int i = 0; i < m_entries; ++i)
                values += (i ? "~" : "") + int64ToString(i);
            m_list.setItemValues(values);
        }
        m_list.selectGroup(-1);
    } else {
        if (m_groupIndexed) {
            const StringList group(m->getEnumValuesOfGroup(stringToInt(m_groupText)), ",", true);
            pieces.clear();
            for (int i = 0; i < group.getCount(); ++i)
                pieces.push_back(group.getAt(i));
            // Counted again, since the group can hold fewer entries than the whole enumeration,
            // and the constructor and packLayout rely on this count to hide radios and close the
            // gap.
            m_entries = static_cast<int>(pieces.size());
        }
        for (int i = 0; i < 5; ++i)
            content->setItemText(kRadioIds[i],
                                 ui::toUtf8(i < m_entries ? ResourceMgmt::resolveTextIdsSimple(pieces[static_cast<size_t>(i)])
                                                          : CString()));
    }
    if (m->isActiveAlarming()) {
        CString note;
        ResourceMgmt::loadString(note, kAlarmNoteTextId);
        content->setItemText(kNoteId, ui::toUtf8(note));
    }
    content->showItem(kNoteId, m->isActiveAlarming() && m->isExtendedFirmwareBelowG());
}

// With three entries the fourth radio's row is the first free one, so list and note both move up
// by the distance from that row to the list. With five entries no row is free and there is no
// sixth id to measure from, hence the upper limit of the test.
void LinkedEnumViewEx::packLayout()
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    ui::Window* list = content->getItem(kListId);
    ui::Window* note = content->getItem(kNoteId);
    // What follows the choices moves up to the first row they leave free.
    if (m_listMode) {
        shiftSubDialog(list, getVerticalOffset(content->getItem(kRadioIds[0]), list));
    } else if (m_entries >= 1 && m_entries < 5) {
        const int dy = getVerticalOffset(content->getItem(kRadioIds[m_entries]), list);
        shiftSubDialog(list, dy);
        shiftSubDialog(note, dy);
    }
    fitDialogHeight(note && note->isVisible() ? note : list);
}

int LinkedEnumViewEx::getRadioIndex() const
{
    for (int i = 0; i < 5; ++i)
        if (isChecked(kRadioIds[i]))
            return i;
    return -1;
}

// An index outside 0 to 4 unticks all five radios.
void LinkedEnumViewEx::setRadioIndex(int index)
{
    if (MessDialog* content = getContentDialog())
        for (int i = 0; i < 5; ++i)
            content->checkButton(kRadioIds[i], i == index ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

// If radio 2 is ticked in group 3, the group-indexed mode looks up position 2 of group 3 and
// appends "|3". With no radio ticked that mode sends an empty value, while the plain mode sends
// -1.
CString LinkedEnumViewEx::getValueString() const
{
    CString value;
    if (m_listMode) {
        value = m_list.getValue();
    } else if (m_groupIndexed) {
        const int index = getRadioIndex();
        const GroupSpec* spec = groupSpec();
        if (index >= 0 && spec)
            value = spec->getGroupEntry(stringToInt(m_groupText), index);
    } else {
        value = int64ToString(getRadioIndex());
    }
    return value + "|" + m_groupText;
}

// The reverse of getValueString. The group has to be stored before the radio is set, because
// positionInGroup searches within it.
void LinkedEnumViewEx::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const CString value = valueText::fieldAt(fields, 0);
    m_groupText = valueText::fieldAt(fields, 1);
    if (m_listMode) {
        setRadioIndex(0);
        m_list.selectGroup(stringToInt(m_groupText));
        m_list.selectValue(value);
        return;
    }
    const GroupSpec* spec = groupSpec();
    setRadioIndex(m_groupIndexed && spec ? spec->positionInGroup(stringToInt(m_groupText), value) : stringToInt(value));
    m_list.selectGroup(-1);
    m_list.selectValue(value);
}

// When evaluateAvailable answers false, a selector of interfaces or an apparent-calculation model
// has its value read once more. m_refreshing is tested before evaluateAvailable is called, so a
// nested call returns at once instead of looping.
void LinkedEnumViewEx::afterRefresh()
{
    LinkedEnumModelEx* m = enumModel();
    if (!m || m_refreshing || m->evaluateAvailable() || !(m->isInterfaceSelector() || m->isApparentCalculation()))
        return;
    m_refreshing = true;
    refreshFromModel(m->getValueString());
    m_refreshing = false;
}

void LinkedEnumViewEx::enableControls(bool enable)
{
    LinkedEnumModelEx* m = enumModel();
    MessDialog* content = getContentDialog();
    if (!m || !content)
        return;
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool locked = helper && helper->isVariantOne() && getTypeText().CompareNoCase("UPDATE_LN") == 0;
    // Group "1" of an apparent calculation disables every choice, whatever the caller asks for.
    if (m->isApparentCalculation() && m_groupText == "1") {
        for (int id : kRadioIds)
            content->enableItem(id, false);
        m_list.enable(false);
        return;
    }
    const bool on = enable && !locked;
    // A single entry offers no choice, so its radio stays disabled.
    content->enableItem(kRadioIds[0], on && m_entries >= 2);
    for (int i = 1; i < 5; ++i)
        content->enableItem(kRadioIds[i], on);
    m_list.enable(on);
}

bool LinkedEnumViewEx::onContentNotify(const ui::Notification& n)
{
    const bool radio = n.code == ui::BN_CLICKED && std::find(std::begin(kRadioIds), std::end(kRadioIds), n.id) !=
                                                       std::end(kRadioIds);
    // The list reports when it loses focus as well as when its selection changes.
    const bool list = n.id == kListId && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS);
    if (radio || list)
        notifyValueChanged();
    return true;
}
