/*
 * Lets the user pick one entry of an enumeration, from a drop-down list or a column of radio
 * buttons. Both views are filled once, at construction, from an ENUM_NodeModel; with another model
 * they stay without entries. The value goes in and out as the entry's text, converted between the
 * controls' UTF-8 and the model's code page 1252. Setting a value selects the entry with exactly
 * that text, and reading it returns the selected text trimmed and passed through dotsToSpaces.
 */
#include "views/generic/ChoiceViews.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "viewmodelcat/generic/FirstGenModels.h"
#include "viewmodelcat/framework/NodeModel.h"

namespace {

CString choiceTextOf(const std::string& utf8)
{
    CString out = ui::toCp1252(utf8);
    out.Trim();
    return GroupView::dotsToSpaces(out);
}

} // namespace

int DropDownView::listWidthFor(int widestText, int viewWidth, int gap, int marginX)
{
    // With a view width of 420 and gap and margin of 10, h is 400. A text 99 wide gets 100, one of
    // 100 already gets 200, and from 200 on it gets the full 400, since both comparisons are
    // strict.
    const auto h = static_cast<std::uint16_t>(viewWidth - gap - marginX);
    if (widestText < h / 4)
        return h / 4;
    if (widestText < h / 2)
        return h / 2;
    return h;
}

DropDownView::DropDownView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    const auto* entries = dynamic_cast<const ENUM_NodeModel*>(model);
    int widest = 0;
    const int count = entries ? entries->getValueCount() : 0;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, measureText(entries->getValueText(i)));
    const int width = listWidthFor(widest, getViewWidth(), getGap(), getMarginX());

    auto* box = new ui::ComboBox;
    const ui::Rect r{getMarginX(), getMarginY(), getMarginX() + width, getMarginY() + 200};
    box->create(this, kListId, r,
                ui::WS_CHILD | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::WS_HSCROLL | ui::CBS_DROPDOWNLIST);
    box->setFont(getFont());
    for (int i = 0; i < count; ++i) {
        // The value is attached at the index addString returns, so text and value stay together
        // wherever the list puts the entry.
        const int at = box->addString(ui::toUtf8(entries->getValueText(i)));
        box->setItemData(at, entries->getValueAt(i));
    }
    if (model && model->isReadOnly(true, -1, -1, false))
        box->enable(false);
    addChild(box);
    // Stays null when createView fails; getValueString then returns an empty text and
    // setValueString stops after the base call.
    m_list = box;
    if (model)
        setValueString(model->getValueString());
    originalValue = CString();
    resize({getViewWidth(), getHeight()});
    framed = true;
}

DropDownView::~DropDownView() = default;

CString DropDownView::getValueString() const
{
    if (!m_list)
        return CString();
    // No selection reads as an empty text.
    const int sel = m_list->getCurSel();
    return sel < 0 ? CString() : choiceTextOf(m_list->getLBText(sel));
}

void DropDownView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    if (!m_list)
        return;
    ApplyScope applying(*this);
    // Exact, with case: entries that differ only in case are different.
    int found = -1;
    // The search ends at the first match, so of two entries with the same text the earlier one is
    // selected.
    for (int i = 0; i < m_list->getCount(); ++i)
        if (ui::toCp1252(m_list->getLBText(i)) == text) {
            found = i;
            break;
        }
    m_list->setCurSel(found);
    // A value that no entry shows is shown as none; it stays the model's
    // until the user picks an entry.
    if (found < 0)
        GroupView::setValueString(CString());
}

bool DropDownView::onNotify(const ui::Notification& n)
{
    if (n.id == kListId && takeListPick(n, m_list))
        return true;
    return GroupView::onNotify(n);
}

RadioButtonView::RadioButtonView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    const auto* entries = dynamic_cast<const ENUM_NodeModel*>(model);
    const int count = entries ? entries->getValueCount() : 0;
    const CString current = model ? model->getValueString() : CString();
    for (int i = 0; i < count; ++i) {
        // Worked out anew for each button, because the height grows with the buttons already added
        // and the next one goes below them.
        const int top = getHeight() - getRowHeight();
        const CString text = entries->getValueText(i);
        addRadioButton(kFirstButtonId + i, i == 0, ui::Rect{getMarginX(), top, getViewWidth() - getGap(), top + 20},
                       text, text == current);
    }
    resize({getViewWidth(), getHeight()});
    framed = true;
}

RadioButtonView::~RadioButtonView() = default;

ui::Button* RadioButtonView::button(int i) const
{
    return dynamic_cast<ui::Button*>(getChild(i));
}

CString RadioButtonView::getValueString() const
{
    CString out;
    // With nothing checked the result is empty; were several checked, the last would win.
    for (int i = 0; i < getChildCount(); ++i)
        if (const ui::Button* b = button(i); b && b->getCheck() == 1)
            out = choiceTextOf(b->getText());
    return out;
}

void RadioButtonView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    // Unlike the drop-down list, the buttons follow the model's own value and use the given text
    // just without a model. If no button has that text, they all end up unchecked.
    const CString current = model ? model->getValueString() : text;
    ApplyScope applying(*this);
    for (int i = 0; i < getChildCount(); ++i)
        if (ui::Button* b = button(i))
            b->setCheck(ui::toCp1252(b->getText()) == current ? 1 : 0);
}

bool RadioButtonView::onNotify(const ui::Notification& n)
{
    // With three buttons the ids 2, 3 and 4 pass. The parent test keeps out controls that sit in
    // another window but share an id.
    if (n.code == ui::BN_CLICKED && n.source && n.source->getParent() == this && n.id >= kFirstButtonId &&
        n.id < kFirstButtonId + getChildCount()) {
        notifyValueChanged();
        return true;
    }
    return GroupView::onNotify(n);
}
