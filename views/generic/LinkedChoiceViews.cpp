/*
 * Offers the entries of an enumeration model as a drop-down list or as radio buttons, with the
 * position of the chosen entry in decimal as the value text. Entries can change while a view is
 * open, so refresh brings the shown texts in line with the model again: the list may gain and lose
 * items, while the radio buttons are relabelled in place. A model of another type gives an empty
 * view. User picks are reported from onNotify.
 */
#include "views/generic/LinkedChoiceViews.h"

#include <algorithm>

#include "base/Conversion.h"
#include "ui/Text.h"
#include "viewmodelcat/generic/EnumModels.h"
#include "viewmodelcat/generic/FirstGenModels.h"
#include "views/generic/ChoiceViews.h"

// --- LinkEnumView

LinkEnumView::LinkEnumView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    // Entries with this text are left out of the list; refresh also uses it to recognise entries
    // that have dropped out.
    m_outOfRange = ResEnumModel::outOfRangeText();
    const CString caption = model ? model->helpText() + model->title() + model->expandLinkText() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    const auto* entries = dynamic_cast<const ENUM_NodeModel*>(model);
    const int count = entries ? entries->getValueCount() : 0;
    int widest = 0;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, measureText(entries->getValueText(i)));
    const int width = DropDownView::listWidthFor(widest, getViewWidth(), getGap(), getMarginX());
    auto* box = new ui::ComboBox;
    box->create(this, kListId, ui::Rect{getMarginX(), getMarginY(), getMarginX() + width, getMarginY() + 200},
                ui::WS_CHILD | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::WS_HSCROLL | ui::CBS_DROPDOWNLIST);
    box->setFont(getFont());
    // The value is a list position, so it matches the entry index as long as the skipped entries
    // stand at the end.
    for (int i = 0; i < count; ++i)
        if (entries->getValueText(i) != m_outOfRange)
            box->addString(ui::toUtf8(entries->getValueText(i)));
    if (model && model->isReadOnly(true, -1, -1, false))
        box->enable(false);
    addChild(box);
    m_list = box;
    if (model)
        m_list->setCurSel(stringToInt(model->getValueString()));
    resize({getViewWidth(), getHeight()});
    framed = true;
}

LinkEnumView::~LinkEnumView() = default;

CString LinkEnumView::getValueString() const
{
    // A blank marks a view without a list, which no index could be mistaken for.
    if (!m_list)
        return " ";
    return int32ToString(m_list->getCurSel());
}

void LinkEnumView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    if (!m_list)
        return;
    ApplyScope applying(*this);
    const int index = stringToInt(text);
    // With three items, 2 selects the last one; 3 or a negative index clears the selection.
    m_list->setCurSel(index >= 0 && index < m_list->getCount() ? index : -1);
}

// Updates the list in two passes: the first corrects or removes the items that are there, the
// second appends entries that were added. The selection is then set again from the model, and the
// box is widened if needed.
void LinkEnumView::refresh()
{
    GroupView::refresh();
    const auto* entries = dynamic_cast<const ENUM_NodeModel*>(model);
    if (!entries || !m_list)
        return;
    ApplyScope applying(*this);
    bool changed = false;
    int widest = 0;
    int i = 0;
    // A shortened list loses its tail: while entry i is out of range every
    // following item is compared with it and removed.
    while (i < m_list->getCount()) {
        const CString text = entries->getValueText(i);
        if (ui::toCp1252(m_list->getLBText(i)) == text) {
            ++i;
            continue;
        }
        // Items A, B, C, D against entries A, X and two out of range: B is replaced by X, then C
        // and D are both deleted at position 2. A pass either advances i or shortens the list, so
        // the loop ends.
        m_list->deleteString(i);
        if (text != m_outOfRange) {
            m_list->insertString(i, ui::toUtf8(text));
            widest = std::max(widest, measureText(text));
            ++i;
        }
        changed = true;
    }
    // Continues at the i the first pass stopped at, which is now the item count. Both counts limit
    // it, so nothing is added beyond the linked entries or the model's own texts.
    const int valid = std::min(entries->getLinkedEntryCount(), entries->getValueCount());
    for (; i < valid; ++i) {
        const CString text = entries->getValueText(i);
        m_list->insertString(i, ui::toUtf8(text));
        widest = std::max(widest, measureText(text));
        changed = true;
    }
    // Deleting and inserting can disturb the selection, so it is taken from the model's value. The
    // model is not null here, since entries was cast from it.
    const int index = stringToInt(model->getValueString());
    m_list->setCurSel(index >= 0 && index < m_list->getCount() ? index : -1);
    if (changed) {
        const int width = DropDownView::listWidthFor(widest, getViewWidth(), getGap(), getMarginX());
        ui::Rect r = m_list->getRect();
        // The box grows but does not shrink: widest covers just the texts inserted now, and the
        // items kept may need the present width.
        r.right = r.left + std::max(width, r.width());
        m_list->move(r);
    }
}

bool LinkEnumView::onNotify(const ui::Notification& n)
{
    if (n.id == kListId && takeListPick(n, m_list))
        return true;
    return GroupView::onNotify(n);
}

// --- LinkedRadioButtonView

LinkedRadioButtonView::LinkedRadioButtonView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() + model->expandLinkText() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    const auto* entries = dynamic_cast<const ENUM_NodeModel*>(model);
    const int count = entries ? entries->getValueCount() : 0;
    // Without a model the index is -1, which matches no button, so none starts out checked.
    const int current = model ? stringToInt(model->getValueString()) : -1;
    for (int i = 0; i < count; ++i) {
        const CString text = entries->getValueText(i);
        const int lines = lineCountForLength(text.GetLength());
        // Read again for each button, so a button starts below the ones added before it. A text of
        // two lines makes its button 40 high.
        const int top = getHeight() - getRowHeight();
        addRadioButton(kFirstButtonId + i, i == 0,
                       ui::Rect{getMarginX(), top, getViewWidth() - getGap() - getMarginX(), top + 20 * lines}, text,
                       i == current);
    }
    resize({getViewWidth(), getHeight()});
    framed = true;
}

LinkedRadioButtonView::~LinkedRadioButtonView() = default;

CString LinkedRadioButtonView::getValueString() const
{
    // The child index serves as the entry index, so the buttons must stay the first children, in
    // entry order. With none checked the value is empty, not "-1".
    int checked = -1;
    for (int i = 0; i < getChildCount(); ++i)
        if (const ui::Button* b = button(i); b && b->getCheck() == 1)
            checked = i;
    return checked < 0 ? CString() : int32ToString(checked);
}

void LinkedRadioButtonView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    const int index = stringToInt(text);
    ApplyScope applying(*this);
    for (int i = 0; i < getChildCount(); ++i)
        if (ui::Button* b = button(i))
            b->setCheck(i == index ? 1 : 0);
}

void LinkedRadioButtonView::refresh()
{
    GroupView::refresh();
    const auto* entries = dynamic_cast<const ENUM_NodeModel*>(model);
    if (!entries)
        return;
    // The number of buttons stays as the constructor made it; just texts that differ are set
    // again.
    for (int i = 0; i < getChildCount(); ++i)
        if (ui::Button* b = button(i)) {
            const std::string text = ui::toUtf8(entries->getValueText(i));
            if (b->getText() != text)
                b->setText(text);
        }
}

bool LinkedRadioButtonView::onNotify(const ui::Notification& n)
{
    // Parent and id range together pick out this view's own buttons. The index is not needed here,
    // as getValueString finds it from the checked button.
    if (n.code == ui::BN_CLICKED && n.source && n.source->getParent() == this && n.id >= kFirstButtonId &&
        n.id <= kLastButtonId) {
        notifyValueChanged();
        return true;
    }
    return GroupView::onNotify(n);
}
