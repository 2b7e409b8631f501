#include "views/forms/Resource2ndGenTestView.h"

#include <algorithm>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "ui/Dialog.h"
#include "ui/Grid.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ResourceViewModel.h"
#include "viewmodelcat/framework/SpecFields.h"

void Resource2ndGenTestView::registerTemplate()
{
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 540;
    t.cy = 140;
    t.style = ui::WS_CHILD;
    t.items = {
        {ui::ItemKind::Static, kWarningId, "Some MorivaElements are NOT Ok!!!!!", 4, 2, 532, 10,
         ui::WS_CHILD | ui::WS_VISIBLE | ui::SS_CENTER},
        {ui::ItemKind::Grid, kListId, "", 4, 14, 532, 120, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER},
    };
    ui::registerDialogTemplate(t);
}

Resource2ndGenTestView::Resource2ndGenTestView(ResourceViewModel* model, ui::Window* parent)
    : ResourceView(model, parent, false)
{
    registerControl(kListId, 2, 0, true);
    registerControl(kWarningId, 2, 0, true);
    exchangeData(false);
}

ui::Grid* Resource2ndGenTestView::getList() const
{
    return dynamic_cast<ui::Grid*>(contentControl(kListId));
}

void Resource2ndGenTestView::exchangeData(bool /*save*/)
{
    if (MessDialog* content = getContentDialog(); content && model)
        content->showItem(kWarningId, !model->isEnabled());
}

void Resource2ndGenTestView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    const ResourceViewModel* m = getResourceModel();
    ui::Grid* list = getList();
    if (!m || !m->getModelInfo() || !list)
        return;
    exchangeData(false);
    const std::vector<CString> paths = splitSkippingEmpty(m->getModelInfo()->getReferenceString(), '!');
    const std::vector<CString> parameters = splitKeepingEmpty(m->specTail(), '|');
    const size_t rows = std::max(paths.size(), parameters.size());
    ui::GridModel& grid = list->model();
    grid.setSize(static_cast<int>(rows) + 1, 2);
    grid.setFixed(1, 0);
    grid.setText(0, 0, "Overview");
    grid.setText(0, 1, "Parameters");
    grid.setColWidth(0, 400);
    grid.setColWidth(1, 400);
    for (size_t i = 0; i < rows; ++i) {
        const int row = static_cast<int>(i) + 1;
        grid.setText(row, 0, i < paths.size() ? ui::toUtf8(paths[i]) : std::string());
        grid.setText(row, 1, i < parameters.size() ? ui::toUtf8(parameters[i]) : std::string());
    }
    list->refresh();
}
