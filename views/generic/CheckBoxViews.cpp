/*
 * Shows a text of "1" and "0" characters as a row of check boxes and turns the boxes back into
 * such a text. Both views take the number of boxes from the model's value text at construction; a
 * later value changes the checks but not the count. Two shared helpers convert by child index, so
 * the boxes must be the first children, with labels or caption behind them. Setting a value hands
 * the text to the base class first and then sets the boxes from the model, or from the given text
 * when there is no model.
 */
#include "views/generic/CheckBoxViews.h"

#include <algorithm>

#include "ui/Text.h"
#include "viewmodelcat/generic/BitModels.h"
#include "viewmodelcat/generic/EnumModels.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/controls/RotatedLabel.h"

namespace {

constexpr ui::Style kBoxStyle = ui::WS_CHILD | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX;

// One character per box: "1" checked; characters past the text count as 0.
CString bitsOfBoxes(const GroupView& view, int count)
{
    // Child i stands for character i. A child that is not a button still yields a '0', so the text
    // keeps its length and the later bits their places.
    CString out;
    for (int i = 0; i < count; ++i) {
        const auto* b = dynamic_cast<const ui::Button*>(view.getChild(i));
        out += b && b->getCheck() == 1 ? '1' : '0';
    }
    out.Trim();
    return GroupView::dotsToSpaces(out);
}

void checkBoxesFrom(GroupView& view, int count, const CString& bits)
{
    // With four boxes the text "101" checks boxes 0 and 2 and clears 1 and 3. Characters beyond
    // the last box are ignored.
    for (int i = 0; i < count; ++i)
        if (auto* b = dynamic_cast<ui::Button*>(view.getChild(i)))
            b->setCheck(i < bits.GetLength() && bits[i] == '1' ? 1 : 0);
}

} // namespace

// --- CheckBoxView

CheckBoxView::CheckBoxView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    // The widest label must be measured before the boxes are created, because they stand below the
    // labels and their top depends on this height.
    const int labels = model ? model->getEnumValueCount() : 0;
    int widest = 0;
    for (int i = 0; i < labels; ++i)
        widest = std::max(widest, measureText(model->getEnumValueText(i)));
    m_labelHeight = RotatedLabel::heightFor(widest);

    const CString bits = model ? model->getValueString() : CString();
    m_boxes = bits.GetLength();
    const int top = getMarginY();
    // The boxes are added in a loop of their own before the labels. That makes child i a box and
    // child m_boxes + i its label, which box(), label() and getHeight() count on.
    for (int i = 0; i < m_boxes; ++i) {
        const int left = childOffset(i);
        auto* b = new ui::Button;
        b->create(this, kFirstBoxId + i,
                  ui::Rect{left, top + m_labelHeight, left + getSizeByIndex(i) + 3, top + m_labelHeight + 20},
                  kBoxStyle);
        b->setFont(getFont());
        b->setCheck(bits[i] == '1' ? 1 : 0);
        addChild(b);
    }
    const bool enumBox = dynamic_cast<const EnumCheckBox*>(model) != nullptr;
    for (int i = 0; i < m_boxes; ++i) {
        CString text;
        if (enumBox) {
            // The two-valued enumeration labels its box with the "on" text.
            const int index = labels == 8 && i == 2 ? 4 : i + 1;
            // Box 0 takes entry 1, so entry 0 is never used as a label. With eight entries box 2
            // takes entry 4. An index past the entries leaves the label empty.
            if (index < labels)
                text = model->getEnumValueText(index);
        } else if (i < labels) {
            text = model->getEnumValueText(i);
        }
        const int left = childOffset(i);
        auto* l = new RotatedLabel;
        l->create(this, kFirstLabelId + i, ui::Rect{left, top, left + getSizeByIndex(i) + 3, top + m_labelHeight},
                  ui::toUtf8(text));
        l->setFont(RotatedLabel::headingFont());
        addChild(l);
    }
    resize({getViewWidth(), getHeight()});
    framed = true;
}

CheckBoxView::~CheckBoxView() = default;

ui::Button* CheckBoxView::box(int i) const
{
    return i >= 0 && i < m_boxes ? dynamic_cast<ui::Button*>(getChild(i)) : nullptr;
}

VerticalButton* CheckBoxView::label(int i) const
{
    return i >= 0 && i < m_boxes ? dynamic_cast<VerticalButton*>(getChild(m_boxes + i)) : nullptr;
}

int CheckBoxView::getHeight() const
{
    // The labels start at child m_boxes; the tallest of them is added to the height of the first
    // box, the margin and the row height.
    int tallest = 0;
    for (int i = m_boxes; i < getChildCount(); ++i)
        tallest = std::max(tallest, getControlHeight(i));
    return getControlHeight(0) + getMarginY() + getRowHeight() + tallest;
}

CString CheckBoxView::getValueString() const
{
    return bitsOfBoxes(*this, m_boxes);
}

void CheckBoxView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    ApplyScope applying(*this);
    checkBoxesFrom(*this, m_boxes, model ? model->getValueString() : text);
}

bool CheckBoxView::onNotify(const ui::Notification& n)
{
    // Box ids start at 2, so the limit of 44 covers boxes 0 to 42, and the labels from 500 on stay
    // out. Other notifications go to the base class.
    if (n.code == ui::BN_CLICKED && n.id <= kLastNotifyingId && n.source && n.source->getParent() == this) {
        notifyValueChanged();
        return true;
    }
    return HorizView::onNotify(n);
}

// --- HorizCheckBoxView

HorizCheckBoxView::HorizCheckBoxView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    if (!createView(parent, 1, ui::Rect{0, 0, 0, getLineHeight()}))
        return;
    const CString bits = model ? model->getValueString() : CString();
    const int firstId = dynamic_cast<const BitStringModel*>(model) ? 2 : 22;
    for (int i = 0; i < bits.GetLength(); ++i) {
        const int left = childOffset(i);
        auto* b = new ui::Button;
        // The window parent is the surrounding pane and not this view, so the coordinates are the
        // pane's. addChild still enters the box in this view's list, which box() and the helpers
        // read.
        b->create(parent, firstId + i, ui::Rect{left, 0, left + getSizeByIndex(i), getLineHeight()}, kBoxStyle);
        b->setFont(getFont());
        b->setCheck(bits[i] == '1' ? 1 : 0);
        addChild(b);
    }
    auto* text = new VerticalButton;
    const CString caption = model ? model->helpText() + model->title() : CString();
    text->create(parent, nextControlId(), ui::Rect{getLabelLeft(), 0, leftMargin() - 20, 17}, ui::toUtf8(caption));
    text->setFont(getFont());
    // The caption must be added last: caption() takes the last child and boxCount() leaves one
    // child out for it.
    addChild(text);
    // A wider caption column moves the boxes right.
    growIndex = static_cast<std::int8_t>(getChildCount() - 1);
    growsLeft = true;
}

HorizCheckBoxView::~HorizCheckBoxView() = default;

ui::Button* HorizCheckBoxView::box(int i) const
{
    return i >= 0 && i < boxCount() ? dynamic_cast<ui::Button*>(getChild(i)) : nullptr;
}

VerticalButton* HorizCheckBoxView::caption() const
{
    return dynamic_cast<VerticalButton*>(getChild(getChildCount() - 1));
}

int HorizCheckBoxView::getViewWidth() const
{
    // The count includes the caption. Fifteen boxes make 16 children and keep the normal width;
    // sixteen boxes make 17 and get 250 more.
    return getChildCount() <= 16 ? HorizView::getViewWidth() : HorizView::getViewWidth() + 250;
}

int HorizCheckBoxView::getHeight() const
{
    return getControlHeight(0) + getMarginY() + getRowHeight();
}

CString HorizCheckBoxView::getValueString() const
{
    return bitsOfBoxes(*this, boxCount());
}

void HorizCheckBoxView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    ApplyScope applying(*this);
    checkBoxesFrom(*this, boxCount(), model ? model->getValueString() : text);
}

void HorizCheckBoxView::setCaption(const CString& text)
{
    if (VerticalButton* c = caption()) {
        c->setText(ui::toUtf8(text));
        c->invalidate();
        c->updateNow();
    }
}
