#include "views/generic/TariffControlDetailView.h"

#include <memory>

#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/controls/SelectionWnd.h"

TariffControlDetailView::TariffControlDetailView(NodeModel* boundModel, ui::Window* parent, bool oneState)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() + model->expandLinkText() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    auto selection = std::make_unique<CSelectionWnd>();
    selection->setOnlyOneButton(oneState);
    if (selection->create(parent, ui::Point{25, getMarginY()})) {
        if (model)
            selection->fillTree(*model);
        selection->afterFill();
        m_selection = selection.get();
        addChild(selection.release());
    }
    resize({getViewWidth(), getHeight()});
}

TariffControlDetailView::~TariffControlDetailView() = default;

CString TariffControlDetailView::getValueString() const
{
    return m_selection ? m_selection->getValueText() : CString();
}

void TariffControlDetailView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    if (!m_selection)
        return;
    ApplyScope applying(*this);
    for (const CString& field : valueText::split(text)) {
        const int hash = field.Find('#');
        if (hash < 0 || hash + 1 >= field.GetLength())
            continue;
        const char state = field[hash + 1];
        if (state == '0' || state == '1')
            m_selection->assignByText(field.Left(hash), state - '0');
    }
}
