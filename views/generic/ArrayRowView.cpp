/*
 * Builds a framed box with a name and a read-only edit for the model's children and fills the
 * edits from the children's value texts. The constructor creates the controls and notes each shown
 * child with its two controls in m_values. The height, the accessors and refresh work from that
 * list and not from the model's children. When a child goes away its pointer is cleared, and its
 * line stays with an empty value.
 */
#include "views/generic/ArrayRowView.h"

#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ValueText.h"

ArrayRowView::ArrayRowView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    const int valueLeft = getMarginX() + kNameWidth + getGap();
    int top = getMarginY();
    for (int i = 0; model && i < model->childCount(); ++i) {
        NodeModel* cell = model->child(i);
        // A null child takes no line, but the ids still count it: if child 1 is null, child 2 has
        // the edit id 1102 and is reached as valueOf(1).
        if (!cell)
            continue;
        auto* name = new ui::Static;
        name->create(this, kFirstNameId + i, ui::Rect{getMarginX(), top + 3, valueLeft - getGap(), top + kLineHeight},
                     ui::WS_CHILD | ui::WS_VISIBLE, ui::toUtf8(cell->helpText() + cell->title()));
        name->setFont(getFont());
        addChild(name);
        auto* value = new ui::Edit;
        value->create(this, kFirstValueId + i, ui::Rect{valueLeft, top, getViewWidth() - getGap(), top + kLineHeight},
                      ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::ES_AUTOHSCROLL);
        value->setFont(getFont());
        value->setReadOnly(true);
        addChild(value);
        // The values follow the pane's width.
        addSizeInfo(kFirstValueId + i, 2, 0);
        attachTo(cell);
        m_values.push_back({cell, name, value});
        top += kLineHeight + kLineGap;
    }
    framed = true;
    resize({getViewWidth(), getHeight()});
}

ArrayRowView::~ArrayRowView() = default;

int ArrayRowView::getHeight() const
{
    // Three values take 3 * (23 + 4) = 81 between the top margin and the closing gap.
    const int lines = static_cast<int>(m_values.size());
    return getMarginY() + lines * (kLineHeight + kLineGap) + getGap();
}

ui::Static* ArrayRowView::nameOf(int i) const
{
    return i >= 0 && i < valueCount() ? m_values[static_cast<size_t>(i)].name : nullptr;
}

ui::Edit* ArrayRowView::valueOf(int i) const
{
    return i >= 0 && i < valueCount() ? m_values[static_cast<size_t>(i)].value : nullptr;
}

void ArrayRowView::subjectGone(AdvSubject* subject)
{
    // The line itself stays, so indexes and height do not change; refresh tests the pointer before
    // using it.
    for (Line& line : m_values)
        if (line.cell && static_cast<AdvSubject*>(line.cell) == subject)
            line.cell = nullptr;
    GroupView::subjectGone(subject);
}

void ArrayRowView::refresh()
{
    // Neither masks nor access: the values are shown, never typed.
    if (!model || !hasWindow())
        return;
    show(true);
    setCaption(model->helpText() + model->title());
    for (const Line& line : m_values) {
        // The first field of the cell's value text is shown and the rest is dropped.
        const std::vector<CString> fields =
            line.cell ? valueText::split(line.cell->getValueString()) : std::vector<CString>{};
        const std::string shown = ui::toUtf8(fields.empty() ? CString() : fields[0]);
        if (line.value->getText() != shown)
            line.value->setText(shown);
    }
}
