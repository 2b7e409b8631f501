#include "views/controls/StatusComboBox.h"

#include <optional>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/FieldNote.h"

namespace {

void splitKeepingEmpty(StringList& list, const CString& text, char separator)
{
    const char delimiters[2] = {separator, '\0'};
    list.split(text, delimiters, false);
}

} // namespace

bool isNumberOnlyKey(const ui::KeyEvent& e)
{
    if (e.release || e.text.empty() || (e.modifiers & (ui::MOD_CONTROL | ui::MOD_ALT)))
        return true;
    const auto c = static_cast<unsigned char>(e.text[0]);
    return e.text.size() == 1 && (c < 32 || (c >= '0' && c <= '9'));
}

// StatusComboBox

StatusComboBox::StatusComboBox() = default;

StatusComboBox::~StatusComboBox() = default;

void StatusComboBox::onFocus(bool gained)
{
    ui::ComboBox::onFocus(gained);
    // The box and its edit both tell: the first word counts.
    if (gained && !m_hasEntered) {
        m_entered = ui::toCp1252(getText());
        m_hasEntered = true;
        return;
    }
    if (gained || !m_hasEntered)
        return;
    m_hasEntered = false;
    const CString typed = ui::toCp1252(getText());
    if (!m_typedRange || !m_typedRange->holdsNumbers() || isDropDownList() || typed == m_entered || !isVisible())
        return;
    const CString refusal = m_typedRange->refusalOf(typed, m_typedStep);
    if (refusal.IsEmpty()) {
        const CString taken = m_typedRange->takenText(typed);
        if (taken != typed)
            setText(ui::toUtf8(taken));
        if (m_typedNote)
            m_typedNote->hideFor(getId());
        return;
    }
    // Before the box tells its parent it was left.
    setText(ui::toUtf8(m_entered));
    if (!m_typedNote)
        m_typedNote = std::make_unique<FieldNote>(kTypedNoteId);
    m_typedNote->showFor(*this, ui::toUtf8(refusal));
}

CString StatusComboBox::getTakenText() const
{
    const CString typed = ui::toCp1252(getText());
    const bool typing = m_hasEntered && m_typedRange && m_typedRange->holdsNumbers() && typed != m_entered;
    return typing && !m_typedRange->refusalOf(typed, m_typedStep).IsEmpty() ? m_entered : typed;
}

bool StatusComboBox::onReflect(const ui::Notification& n)
{
    if (n.code == ui::CBN_EDITCHANGE && m_typedNote)
        m_typedNote->hideFor(getId());
    return ui::ComboBox::onReflect(n);
}

bool StatusComboBox::create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style)
{
    if (!ui::ComboBox::create(parent, id, rect, style))
        return false;
    PreSubclassWindow();
    return true;
}

bool StatusComboBox::subclass(ui::Dialog& dialog, int id)
{
    ui::ComboBox* item = dialog.getItemAs<ui::ComboBox>(id);
    if (!item)
        return false;
    // The items the dialog put into its control come along.
    std::vector<std::string> texts;
    for (int i = 0; i < item->getCount(); ++i)
        texts.push_back(item->getLBText(i));
    if (!dialog.subclassItem(id, *this))
        return false;
    if (getCount() != static_cast<int>(texts.size())) {
        resetContent();
        for (const std::string& t : texts)
            addString(t);
    }
    PreSubclassWindow();
    return true;
}

void StatusComboBox::PreSubclassWindow()
{
    setPaintMode(ui::PaintMode::After);
}

bool StatusComboBox::isDropDownList() const
{
    return (getStyle() & 0x3) == ui::CBS_DROPDOWNLIST;
}

CString StatusComboBox::itemText(int index) const
{
    return ui::toCp1252(getLBText(index));
}

int StatusComboBox::addItem(const CString& text)
{
    return addString(ui::toUtf8(text));
}

int StatusComboBox::currentEntry() const
{
    const int sel = getCurSel();
    if (sel < 0 || isDropDownList())
        return sel;
    return getText() == getLBText(sel) ? sel : -1;
}

void StatusComboBox::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    m_valid = valid;
    drawValidityFrame();
}

void StatusComboBox::drawValidityFrame()
{
    if (hasWindow())
        updateNow();
}

void StatusComboBox::setEnabled(bool enable)
{
    ui::ComboBox::enable(enable);
}

void StatusComboBox::onPaint(ui::Painter& p)
{
    // The box's own picture is the valid state; an invalid box gets the red
    // frame along its edge on every repaint.
    if (m_valid)
        return;
    ++m_frameDraws;
    p.setNoBrush();
    p.setPen(ui::Color::fromRgb(ui::RGB(255, 0, 0)));
    p.drawRect(p.bounds());
}

// GroupComboBox

GroupComboBox::GroupComboBox(bool forceSelection, bool lockSelectedSingle)
    : m_forceSelection(forceSelection), m_lockSelectedSingle(lockSelectedSingle)
{
}

void GroupComboBox::PreSubclassWindow()
{
    StatusComboBox::PreSubclassWindow();
    m_itemTexts.removeAll();
    m_groups.removeAll();
    CString all;
    for (int i = 0; i < getCount(); ++i) {
        m_itemTexts.add(itemText(i));
        if (i > 0)
            all += '|';
        all.AppendFormat("%d", i);
    }
    if (m_itemTexts.getCount() > 0)
        m_groups.add(all);
    refresh();
}

int GroupComboBox::itemIndexOf(int entry) const
{
    if (entry < 0 || m_currentIndices.getCount() == 0)
        return entry;
    return stringToInt(m_currentIndices.getAt(entry));
}

void GroupComboBox::setItemValues(const CString& text)
{
    splitKeepingEmpty(m_itemValues, text, '~');
    refresh();
}

void GroupComboBox::setGroups(const CString& text)
{
    splitKeepingEmpty(m_groups, text, '~');
    refresh();
}

void GroupComboBox::setGroupSpec(const GroupSpec* spec)
{
    if (!spec)
        return;
    splitKeepingEmpty(m_itemValues, spec->getValuesText(), '~');
    refresh();
    setGroups(spec->getGroupsText());
}

void GroupComboBox::setItemTexts(const CString& text, char separator)
{
    splitKeepingEmpty(m_itemTexts, text, separator);
    m_currentGroup = -2;
    selectGroup(-1);
}

bool GroupComboBox::replaceItemTexts(const CString& text, char separator)
{
    StringList texts;
    splitKeepingEmpty(texts, text, separator);
    if (texts.getCount() != m_itemTexts.getCount())
        return false;
    splitKeepingEmpty(m_itemTexts, text, separator);
    forcedRefresh();
    return true;
}

CString GroupComboBox::getItemTexts(char separator) const
{
    const char sep[2] = {separator, '\0'};
    return m_itemTexts.join(sep);
}

void GroupComboBox::refresh()
{
    const int group = m_currentGroup;
    m_currentGroup = -1;
    selectGroup(group);
}

void GroupComboBox::forcedRefresh()
{
    const int group = m_currentGroup;
    m_currentGroup = -2;
    selectGroup(group);
}

void GroupComboBox::selectGroup(int n)
{
    if (n != m_currentGroup) {
        m_currentGroup = n;
        CString restore = !m_defaultValue.IsEmpty() ? m_defaultValue : m_wantedValue;
        const int sel = getCurSel();
        if (sel >= 0) {
            const int index = itemIndexOf(sel);
            if (index >= 0 && index < m_itemTexts.getCount()) {
                restore = m_itemValues.getAt(index);
                setValid(true);
            } else {
                setValid(false);
            }
        } else if (isDropDownList()) {
            setValid(false);
        }
        bool filled = true;
        if (n == -1) {
            resetContent();
            m_currentIndices.removeAll();
            for (int i = 0; i < m_itemTexts.getCount(); ++i)
                addItem(m_itemTexts.getAt(i));
        } else if (n >= 0 && n < m_groups.getCount()) {
            resetContent();
            splitKeepingEmpty(m_currentIndices, m_groups.getAt(n), '|');
            for (int k = 0; k < m_currentIndices.getCount(); ++k)
                addItem(m_itemTexts.getAt(stringToInt(m_currentIndices.getAt(k))));
        } else {
            resetContent();
            filled = false;
        }
        if (filled) {
            selectValue(restore);
            if (getCount() == 1 && getCurSel() != 0)
                setCurSel(0);
        }
    }
    applyEnableRule();
}

void GroupComboBox::selectValue(const CString& value)
{
    m_wantedValue = value;
    int found = -1;
    for (int k = 0; k < getCount(); ++k) {
        if (m_itemValues.getAt(itemIndexOf(k)) == value) {
            found = k;
            break;
        }
    }
    if (found < 0)
        found = m_forceSelection && getCount() > 0 ? 0 : -1;
    if (found != getCurSel())
        setCurSel(found);
    if (isDropDownList())
        setValid(getCurSel() >= 0);
}

CString GroupComboBox::getValue()
{
    const CString start = !m_defaultValue.IsEmpty() ? m_defaultValue : m_wantedValue;
    const int sel = getCurSel();
    if (sel < 0) {
        if (isDropDownList())
            setValid(false);
        return start;
    }
    const int index = itemIndexOf(sel);
    if (index >= 0 && index < m_itemTexts.getCount()) {
        setValid(true);
        return m_itemValues.getAt(index);
    }
    setValid(false);
    return start;
}

int GroupComboBox::getSelectedItemIndex() const
{
    return itemIndexOf(getCurSel());
}

bool GroupComboBox::ruleAllows() const
{
    if (!m_allowed)
        return false;
    const int n = m_currentIndices.getCount();
    if (n > 1)
        return true;
    return n == 1 && !m_forceSelection && !(m_lockSelectedSingle && getCurSel() >= 0);
}

void GroupComboBox::enable(bool on)
{
    ui::ComboBox::enable(on && ruleAllows());
}

void GroupComboBox::setEnabled(bool on)
{
    m_allowed = on;
    applyEnableRule();
}

void GroupComboBox::applyEnableRule()
{
    if (m_autoEnable)
        ui::ComboBox::enable(ruleAllows());
}

// RefComboBox

void RefComboBox::fill(const CString& listText, const DD_Helper* queries)
{
    m_listText = listText;
    resetContent();
    m_values.split(listText, ",", true);
    for (int i = 0; i < m_values.getCount(); ++i)
        addItem(queries ? queries->texts().getFrameText(m_values.getAt(i)) : m_values.getAt(i));
}

void RefComboBox::fillFromReference(const CString& reference, const DD_Helper* queries, bool expandObjects,
                                    bool onlyAvailable, bool skipHidden)
{
    // The expansion has no hidden-object option; the views pass false.
    (void)skipHidden;
    CString list;
    if (queries)
        list = expandObjects ? queries->objects().expandObjectList(reference, onlyAvailable)
                             : queries->objects().expandObjectListForGroups(reference, "NTU,ALW");
    fill(list, queries);
}

void RefComboBox::refreshForGroups(const CString& reference, const CString& groupCodes, const DD_Helper* queries)
{
    const CString current = getValue();
    const CString list = queries ? queries->objects().expandObjectListForGroups(reference, groupCodes) : CString();
    if (list == m_listText)
        return;
    fill(list, queries);
    selectValue(current);
}

bool RefComboBox::selectValue(const CString& text)
{
    CString wanted = text;
    wanted.Remove('$');
    m_wantedValue = wanted;
    const int found = m_values.find(wanted);
    setCurSel(found);
    setValid(found >= 0);
    return found >= 0;
}

CString RefComboBox::getValue()
{
    const int sel = getCurSel();
    if (sel >= 0 && sel < m_values.getCount()) {
        setValid(true);
        return m_values.getAt(sel);
    }
    setValid(false);
    return m_wantedValue;
}

// RateComboBox

int RateComboBox::findExact(const CString& text) const
{
    for (int i = 0; i < getCount(); ++i)
        if (itemText(i) == text)
            return i;
    return -1;
}

bool RateComboBox::onKey(const ui::KeyEvent& e)
{
    return !isNumberOnlyKey(e);
}

void RateComboBox::fillFromModel(const CString& objectName, const DD_Helper* queries)
{
    CString rates = queries ? queries->activation().getRateList(objectName) : CString();
    if (!m_extraRate.IsEmpty())
        rates += (rates.IsEmpty() ? "" : "|") + m_extraRate;
    if (rates == m_listText)
        return;
    const CString current = getValue();
    resetContent();
    StringList fields;
    splitKeepingEmpty(fields, rates, '|');
    for (int i = 0; i < fields.getCount(); ++i)
        addItem(fields.getAt(i));
    m_listText = rates;
    m_wantedValue = current;
    const int found = findExact(current);
    setCurSel(found);
    setValid(found >= 0);
}

void RateComboBox::selectValue(const CString& text)
{
    m_wantedValue = text;
    const int found = findExact(text);
    setCurSel(found);
    setValid(found >= 0);
}

CString RateComboBox::getValue()
{
    const int sel = currentEntry();
    if (sel >= 0) {
        setCurSel(sel);
        setValid(true);
        return itemText(sel);
    }
    const CString typed = ui::toCp1252(getText());
    if (findExact(typed) >= 0) {
        setValid(true);
        return typed;
    }
    setValid(false);
    return m_wantedValue;
}

// PrecentComboBox

bool PrecentComboBox::onKey(const ui::KeyEvent& e)
{
    return m_numberOnly && !isNumberOnlyKey(e);
}

void PrecentComboBox::checkRange()
{
    if (m_rangeSpec)
        setValid(m_rangeSpec->isInRange(m_value));
}

void PrecentComboBox::setScale(int scale)
{
    m_scale = scale;
    m_numberOnly = true;
    checkRange();
}

void PrecentComboBox::setValue(int value)
{
    m_value = value;
    CString text;
    text.Format("%d", value);
    int found = -1;
    for (int i = 0; i < getCount(); ++i)
        if (itemText(i) == text) {
            found = i;
            break;
        }
    setCurSel(found);
    if (found < 0)
        setText(ui::toUtf8(text));
    checkRange();
}

PrecentComboBox::PrecentComboBox() : GroupComboBox(true, false) {}

PrecentComboBox::~PrecentComboBox() = default;

bool PrecentComboBox::onReflect(const ui::Notification& n)
{
    if (n.code == ui::CBN_EDITCHANGE && m_note)
        m_note->hideFor(getId());
    return GroupComboBox::onReflect(n);
}

int PrecentComboBox::getValue()
{
    const int sel = currentEntry();
    if (sel >= 0)
        setCurSel(sel);
    const CString typed = ui::toCp1252(getText());
    CString held;
    held.Format("%d", m_value);
    if (!typed.IsEmpty() && typed != held) {
        // The box holds an int: without a range, what it holds.
        static const RangeSpec kAnyInt("INT=0;2147483647");
        const bool whole = m_rangeSpec && (m_rangeSpec->getKind() == RANGE_INT || m_rangeSpec->getKind() == RANGE_INTRANGE);
        const RangeSpec& range = whole ? *m_rangeSpec : kAnyInt;
        if (const std::optional<std::int64_t> value = range.readNumber(typed)) {
            m_value = static_cast<int>(*value);
        } else {
            if (!m_note)
                m_note = std::make_unique<FieldNote>(kNoteId);
            m_note->showFor(*this, ui::toUtf8(range.refusalOf(typed)));
        }
    }
    // With its sign: the value of a signed range may be negative.
    CString shown;
    shown.Format("%d", m_value);
    setText(ui::toUtf8(shown));
    checkRange();
    return m_value;
}

int PrecentComboBox::getScaledValue()
{
    return getValue() * m_scale;
}
