#include "views/framework/SubDlgView.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/framework/CheckedInputs.h"
#include "views/framework/Res2ndGenView.h"

SubDlgView::SubDlgView(int templateId) : ui::Dialog(templateId) {}

SubDlgView::~SubDlgView() = default;

void SubDlgView::registerChildTemplate(int id, int cx, int cy, std::vector<ui::DialogItem> items)
{
    ui::DialogTemplate t;
    t.id = id;
    t.cx = cx;
    t.cy = cy;
    t.style = ui::WS_CHILD;
    t.items = std::move(items);
    ui::registerDialogTemplate(t);
}

bool SubDlgView::isInitiallyVisible() const
{
    if (!m_owner)
        return true;
    const NodeModel* model = m_owner->getModel();
    return model && model->isAvailable();
}

bool SubDlgView::isHostModelWritable() const
{
    if (!m_owner)
        return true;
    const NodeModel* model = m_owner->getModel();
    return model && model->isReadWrite(false, -1, -1, false);
}

DD_Helper* SubDlgView::getDDHelper() const
{
    return m_owner ? m_owner->getDeviceDescriptionHelper() : nullptr;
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

void SubDlgView::onOK()
{
    if (m_owner)
        m_owner->onCommand(ui::IDOK, ui::CommandSource::Control);
}

bool SubDlgView::onInitDialog()
{
    ui::Dialog::onInitDialog();
    for (ui::Window* w : getChildren()) {
        CString text = tooltipText(w->getId());
        if (text.IsEmpty() || w->getId() == 0)
            continue;
        if (text.GetLength() > kMaxTooltipChars)
            text = text.Left(kMaxTooltipChars);
        w->setToolTip(ui::toUtf8(text));
    }
    return true;
}

void SubDlgView::enable(bool on)
{
    for (ui::Window* w : getChildren())
        if (auto* nested = dynamic_cast<SubDlgView*>(w))
            nested->enable(on);
}

void SubDlgView::enableControl(int controlId, bool on)
{
    enableInput(getItem(controlId), on);
}

bool SubDlgView::isValid() const
{
    for (const ui::Window* w : getChildren()) {
        if (!w->isVisible())
            continue;
        const auto* nested = dynamic_cast<const SubDlgView*>(w);
        if (nested ? !nested->isValid() : !isControlInputValid(w))
            return false;
    }
    return true;
}

void SubDlgView::resizeWidth(int dx, int /*dy*/)
{
    if (!hasWindow())
        return;
    // The owners pass the delta as a window message did: 16 bits, signed.
    dx = static_cast<std::int16_t>(dx);
    ui::Rect r = getRect();
    r.right += dx;
    move(r);
    invalidate();
    for (int i = 0; i < m_sizeInfos.getCount(); ++i)
        applySizeInfo(*m_sizeInfos.getAt(i), dx, 0);
}

void SubDlgView::addSizeInfo(int controlId, int horizontalMode, int verticalMode)
{
    m_sizeInfos.add(new WSM_Info(controlId, horizontalMode, verticalMode));
}

void SubDlgView::applySizeInfo(const WSM_Info& entry, int dx, int dy)
{
    ui::Window* control = getItem(entry.getControlId());
    if (!control)
        return;
    control->move(sizedByInfo(control->getRect(), entry, dx, dy));
    control->invalidate();
}

int SubDlgView::controlOffset(const ui::Window* a, const ui::Window* b, bool vertical) const
{
    if (!a || !b || !a->hasWindow() || !b->hasWindow())
        return 0;
    const ui::Rect ra = a->getRect();
    const ui::Rect rb = b->getRect();
    return vertical ? ra.top - rb.top : ra.left - rb.left;
}

void SubDlgView::moveControlBy(ui::Window* control, int dy, int dx)
{
    if (!control || !control->hasWindow() || (dx == 0 && dy == 0))
        return;
    const ui::Rect r = control->getRect();
    control->move(ui::Rect::fromSize(r.left + dx, r.top + dy, r.width(), r.height()));
    control->invalidate();
}

void SubDlgView::showControlsInRect(const ui::Window* area, bool show)
{
    if (!area || !area->hasWindow())
        return;
    // The area window may belong to another parent: compare on the screen.
    const ui::Rect a = area->getScreenRect();
    for (ui::Window* w : getChildren()) {
        const ui::Rect r = w->getScreenRect();
        const bool overlaps = std::max(a.left, r.left) < std::min(a.right, r.right) &&
                              std::max(a.top, r.top) < std::min(a.bottom, r.bottom);
        if (overlaps || w == area)
            w->show(show);
    }
}

void SubDlgView::fitHeightTo(const ui::Window* control)
{
    if (!control || !control->hasWindow() || !hasWindow())
        return;
    // Borderless: the client origin is the editor's top-left corner.
    ui::Rect r = getRect();
    r.bottom = r.top + control->getRect().bottom + 10;
    move(r);
}

bool SubDlgView::placeChildEditor(SubDlgView* child, int templateId, int placeholderId)
{
    if (!child)
        return false;
    child->setOwnerView(m_owner);
    if (!child->createIn(this, templateId))
        return false;
    ui::Window* placeholder = getItem(placeholderId);
    if (!placeholder) {
        child->show(false);
        return false;
    }
    const ui::Rect at = placeholder->getRect();
    const ui::Rect own = child->getRect();
    child->move(ui::Rect::fromSize(at.left, at.top, own.width(), own.height()));
    child->show(true);
    placeholder->show(false);
    child->setPlaced(true);
    return true;
}

void SubDlgView::notifyValueChanged()
{
    if (m_placed && m_owner)
        m_owner->notifyValueChanged();
}
