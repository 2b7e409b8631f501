#include "views/framework/SubDlgView.h"

#include "viewmodelcat/framework/NodeModel.h"
#include "views/framework/Res2ndGenView.h"

SubDlgView::SubDlgView(int templateId) : ui::Dialog(templateId) {}

SubDlgView::~SubDlgView() = default;

bool SubDlgView::isInitiallyVisible() const
{
    if (!m_owner)
        return true;
    const NodeModel* model = m_owner->getModel();
    return model && model->isAvailable();
}

bool SubDlgView::createIn(ui::Window* parent, int templateId)
{
    const ui::DialogTemplate* found = ui::findDialogTemplate(templateId != 0 ? templateId : getTemplateId());
    if (!found || !parent || !parent->hasWindow())
        return false;
    ui::DialogTemplate child = *found;
    child.style = ui::WS_CHILD;
    setParentWindow(parent);
    return createFromTemplate(child, false);
}

void SubDlgView::enable(bool on)
{
    for (ui::Window* w : getChildren()) {
        if (auto* nested = dynamic_cast<SubDlgView*>(w))
            nested->enable(on);
        else
            w->enable(on);
    }
}

void SubDlgView::resizeWidth(int dx, int /*dy*/)
{
    if (!hasWindow() || dx == 0)
        return;
    ui::Rect r = getRect();
    r.right += dx;
    move(r);
}

void SubDlgView::notifyValueChanged()
{
    if (m_placed && m_owner)
        m_owner->notifyValueChanged();
}
