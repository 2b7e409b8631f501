#include "views/framework/Res2ndGenView.h"

#include <algorithm>
#include <mutex>

#include "ui/Text.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/framework/SubDlgView.h"

namespace {

void registerNoticeTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = Res2ndGenView::kNoticeTemplateId;
        t.cx = 250;
        t.cy = 30;
        t.style = ui::WS_CHILD;
        t.items = {
            {ui::ItemKind::Static, ui::IDC_STATIC,
             "This element is disabled. Click the check box in the upper left corner to enable it.", 7, 7, 236, 16,
             ui::WS_CHILD | ui::WS_VISIBLE | ui::SS_LEFT},
        };
        ui::registerDialogTemplate(t);
    });
}

bool meets(const ui::Rect& a, const ui::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

Res2ndGenView::Res2ndGenView(Res2ndGenModel* secondGenModel, ui::Window* parent, bool withNotice)
    : ResourceView(secondGenModel, parent, withNotice)
{
    if (!secondGenModel || !hasWindow())
        return;
    if (withNotice || secondGenModel->isSendToMeter()) {
        registerNoticeTemplate();
        const ui::DialogTemplate* found = ui::findDialogTemplate(kNoticeTemplateId);
        auto notice = std::make_unique<ui::Dialog>(kNoticeTemplateId, this);
        if (found) {
            ui::DialogTemplate child = *found;
            child.style = ui::WS_CHILD;
            if (notice->createFromTemplate(child, false)) {
                const ui::Rect client = notice->getClientRect();
                notice->move(ui::Rect::fromSize(20, 20, client.width(), client.height()));
                notice->show(false);
                m_notice = std::move(notice);
            }
        }
    }
}

Res2ndGenView::~Res2ndGenView() = default;

// --- the model

Res2ndGenModel* Res2ndGenView::getRes2ndGenModel() const
{
    return dynamic_cast<Res2ndGenModel*>(model);
}

ModelInfo* Res2ndGenView::getModelInfo() const
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    return m ? m->getModelInfo() : nullptr;
}

bool Res2ndGenView::isModelValid() const
{
    return model && model->isAvailable();
}

bool Res2ndGenView::checkAllModelElements() const
{
    return model && model->isReadWrite(false, -1, -1, false) && model->isVisible(false, -1, -1);
}

bool Res2ndGenView::hasSendToMeter() const
{
    return model && model->isSendToMeter();
}

#define QUORLA_SPEC_TEXT(name, getter)                                                                         \
    CString Res2ndGenView::name() const                                                                       \
    {                                                                                                         \
        const Res2ndGenModel* m = getRes2ndGenModel();                                                        \
        return m ? CString(m->getter()) : CString();                                                          \
    }
QUORLA_SPEC_TEXT(getSignalsText, getSignals)
QUORLA_SPEC_TEXT(getMeasuredText, getMeasuredText)
QUORLA_SPEC_TEXT(getTitleText, getTitleText)
QUORLA_SPEC_TEXT(getElementsText, getElements)
QUORLA_SPEC_TEXT(getTypeText, getTypeKeyword)
QUORLA_SPEC_TEXT(getInputSignalsText, getInputSignals)
QUORLA_SPEC_TEXT(getOutputSignalsText, getOutputSignals)
QUORLA_SPEC_TEXT(getFormatText, getFormat)
QUORLA_SPEC_TEXT(getReadOnlyText, getReadOnlySpec)
QUORLA_SPEC_TEXT(getHideText, getHideSpec)
#undef QUORLA_SPEC_TEXT

bool Res2ndGenView::hasIdString() const
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    return m && m->hasIdString();
}

// --- value text and refresh

void Res2ndGenView::setValueString(const CString& text)
{
    if (text != originalValue)
        originalValue = text;
    // Controls that show the model's values already are left alone.
    if (getValueString() == text)
        return;
    ApplyScope applying(*this);
    refreshFromModel(text);
}

bool Res2ndGenView::isModified() const
{
    if (!isModelValid())
        return false;
    return GroupView::isModified();
}

void Res2ndGenView::refresh()
{
    GroupView::refresh();
    if (!hasWindow() || !model)
        return;
    afterRefresh();
    if (framed)
        drawStateFrame(model->isEnabled());
    if (ui::Button* box = getGroupCheckBox()) {
        const auto* m = getRes2ndGenModel();
        const bool on = hasSendToMeter() ? (m && m->mustSendToMeter()) : model->isAvailable();
        box->setCheck(on ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    }
}

// --- visibility, access, caption

void Res2ndGenView::fitAround(const ui::Window& inner, int width)
{
    const ui::Rect r = inner.getRect();
    ui::Rect own = getRect();
    own.right = own.left + width;
    own.bottom = own.top + r.bottom + 10;
    move(own);
}

void Res2ndGenView::applyVisibilityMask()
{
    if (!model || !hasWindow())
        return;
    show(true);
    const int contentWidth = contentDialog ? contentDialog->getRect().width() : getRect().width() - 40;
    if (model->isAvailable() || !m_notice) {
        if (contentDialog)
            contentDialog->show(true);
        if (m_notice)
            m_notice->show(false);
        if (contentDialog)
            fitAround(*contentDialog, contentDialog->getRect().right + 20);
    } else {
        if (contentDialog)
            contentDialog->show(false);
        m_notice->show(true);
        ui::Rect own = getRect();
        own.right = own.left + contentWidth + 40;
        own.bottom = own.top + m_notice->getClientRect().height() + 30;
        move(own);
    }
    invalidate();
}

void Res2ndGenView::hideAll()
{
    if (contentDialog)
        contentDialog->show(false);
    if (m_notice)
        m_notice->show(false);
}

void Res2ndGenView::switchAccess(bool on)
{
    if (ui::Button* box = getGroupCheckBox())
        box->enable(on);
    for (SubDlgView* sub : placedSubDialogs)
        sub->enable(on);
    enableControls(on);
}

void Res2ndGenView::applyAccessMask()
{
    switchAccess(true);
}

void Res2ndGenView::setAllReadOnly()
{
    switchAccess(false);
}

void Res2ndGenView::setCaption(const CString& /*text*/)
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    ResourceView::setCaption(m ? m->getCaptionText() : CString());
}

void Res2ndGenView::relayout(int dx, int dy)
{
    ResourceView::relayout(dx, dy);
    for (SubDlgView* sub : registeredSubControls)
        sub->resizeWidth(dx, dy);
}

int Res2ndGenView::getHeight() const
{
    if (isModelValid())
        return ResourceView::getHeight();
    if (m_notice && m_notice->hasWindow())
        return m_notice->getClientRect().height() + 30;
    return getRect().height();
}

// --- the group switch

void Res2ndGenView::toggleGroupEnable()
{
    Res2ndGenModel* m = getRes2ndGenModel();
    if (!m || !hasSendToMeter()) {
        ResourceView::toggleGroupEnable();
        return;
    }
    ui::Button* box = getGroupCheckBox();
    if (!box)
        return;
    const bool wasOn = box->getCheck() == ui::BST_CHECKED;
    m->setSendToMeterValue(wasOn ? 0 : 1);
    box->setCheck(wasOn ? ui::BST_UNCHECKED : ui::BST_CHECKED);
    enableControls(!wasOn);
}

bool Res2ndGenView::onCommand(int id, ui::CommandSource source)
{
    if (id == ui::IDOK && source == ui::CommandSource::Control)
        notifyValueChanged();
    return ResourceView::onCommand(id, source);
}

// --- sub-dialogs

bool Res2ndGenView::placeSubDialog(SubDlgView* subDialog, int templateId, int placeholderId)
{
    if (!subDialog || !contentDialog)
        return false;
    subDialog->setOwnerView(this);
    const bool visible = subDialog->isInitiallyVisible();
    if (!subDialog->createIn(contentDialog, templateId))
        return false;
    ui::Window* placeholder = contentControl(placeholderId);
    if (!placeholder)
        return false;
    const ui::Rect at = placeholder->getRect();
    const ui::Rect own = subDialog->getRect();
    subDialog->move(ui::Rect::fromSize(at.left, at.top, own.width(), own.height()));
    subDialog->show(visible);
    placeholder->show(false);
    placedSubDialogs.push_back(subDialog);
    subDialog->setPlaced(true);
    return true;
}

void Res2ndGenView::registerSubControl(int placeholderId, SubDlgView* subDialog, int alignId, int /*horizontalMode*/,
                                       int /*verticalMode*/, bool resize)
{
    if (placeholderId == 0 || !subDialog)
        return;
    registeredSubControls.push_back(subDialog);
    if (!resize)
        return;
    if (alignId < 1) {
        subDialog->resizeWidth(widthIncrease, 0);
        return;
    }
    if (ui::Window* align = contentControl(alignId))
        subDialog->resizeWidth(align->getRect().width() - subDialog->getRect().width(), 0);
}

// --- geometry

void Res2ndGenView::shiftBy(ui::Window* window, int dx, int dy)
{
    if ((dx == 0 && dy == 0) || !window || !contentDialog || !window->hasWindow() || !contentDialog->hasWindow())
        return;
    window->move(window->getRect().offset(dx, dy));
}

void Res2ndGenView::shiftSubDialog(ui::Window* window, int dy)
{
    shiftBy(window, 0, dy);
}

void Res2ndGenView::shiftSubDialogX(ui::Window* window, int dx)
{
    shiftBy(window, dx, 0);
}

int Res2ndGenView::getVerticalOffset(const ui::Window* a, const ui::Window* b) const
{
    if (!a || !b || !a->hasWindow() || !b->hasWindow())
        return 0;
    return a->getScreenRect().top - b->getScreenRect().top;
}

int Res2ndGenView::getHorizontalOffset(const ui::Window* a, const ui::Window* b) const
{
    if (!a || !b || !a->hasWindow() || !b->hasWindow())
        return 0;
    return a->getScreenRect().left - b->getScreenRect().left;
}

std::vector<ui::Window*> Res2ndGenView::controlsInRect(const ui::Window* window) const
{
    std::vector<ui::Window*> out;
    if (!window || !window->hasWindow())
        return out;
    const ui::Rect area = window->getScreenRect();
    for (ui::Window* w : contentControls())
        if (w == window || meets(w->getScreenRect(), area))
            out.push_back(w);
    return out;
}

void Res2ndGenView::shiftControlsInRect(ui::Window* window, int dy)
{
    for (ui::Window* w : controlsInRect(window))
        shiftSubDialog(w, dy);
}

void Res2ndGenView::showControlsInRect(ui::Window* window, bool show)
{
    for (ui::Window* w : controlsInRect(window))
        w->show(show);
}

void Res2ndGenView::enableControlsInRect(ui::Window* window, bool enableOthers, bool enableItself, bool onlyInputs)
{
    for (ui::Window* w : controlsInRect(window)) {
        if (w == window)
            w->enable(enableItself);
        else if (!onlyInputs || isInputWindow(w))
            w->enable(enableOthers);
    }
}

void Res2ndGenView::collectControlsInRect(ui::Window* window, GroupWindowContainer* container)
{
    if (!container)
        return;
    for (ui::Window* w : controlsInRect(window))
        container->add(w);
}

void Res2ndGenView::addControlsById(GroupWindowContainer* container, const int* ids, int count)
{
    if (!container || !ids || count <= 0 || !contentDialog)
        return;
    for (int i = 0; i < count; ++i)
        container->add(contentControl(ids[i]));
}

void Res2ndGenView::fitDialogHeight(ui::Window* window)
{
    if (!contentDialog || !contentDialog->hasWindow())
        return;
    int bottom = 0;
    if (window) {
        bottom = window->getRect().bottom;
    } else {
        // A visible control above a lower hidden one does not count.
        int lowest = 0;
        for (ui::Window* w : contentControls()) {
            const int edge = w->getRect().bottom;
            if (edge < lowest)
                continue;
            lowest = edge;
            if (w->isVisible() && bottom < edge)
                bottom = edge;
        }
    }
    if (bottom == 0)
        return;
    ui::Rect r = contentDialog->getRect();
    r.bottom = r.top + bottom + 10;
    contentDialog->move(r);
}

void Res2ndGenView::fitWindowBelow(ui::Window* window, ui::Window* lowest)
{
    if (!window || !lowest || !window->hasWindow() || !lowest->hasWindow())
        return;
    const int lowBottom = lowest->getRect().bottom;
    if (lowBottom == 0)
        return;
    ui::Rect r = window->getRect();
    r.bottom = lowBottom + 10;
    window->move(r);
}

// --- tooltips

void Res2ndGenView::addToolTip(ui::Window* window, const CString& text)
{
    if (window)
        window->setToolTip(ui::toUtf8(text));
}

void Res2ndGenView::updateToolTip(ui::Window* window, const CString& text)
{
    ensureToolTip();
    addToolTip(window, text);
}

// --- configuration views

ConfigurationBaseView::ConfigurationBaseView(Res2ndGenModel* secondGenModel, ui::Window* parent)
    : Res2ndGenView(secondGenModel, parent, false)
{
}

ui::Font ConfigurationBaseView::meterTypeFont()
{
    ui::Font font;
    font.face = "Arial";
    font.pixelSize = 15;
    font.bold = true;
    font.italic = true;
    return font;
}
