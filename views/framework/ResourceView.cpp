#include "views/framework/ResourceView.h"

#include <memory>
#include <string>

#include "base/Conversion.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "ui/Dialog.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ResourceViewModel.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/framework/FormDocument.h"
#include "views/framework/Res2ndGenView.h"

// --- MessDialog

MessDialog::MessDialog(int templateId, ResourceView* view) : ui::Dialog(templateId, view), m_view(view) {}

bool MessDialog::createContent()
{
    const ui::DialogTemplate* found = ui::findDialogTemplate(getTemplateId());
    if (!found || !m_view || !m_view->hasWindow())
        return false;
    ui::DialogTemplate content = *found;
    content.style = ui::WS_CHILD | ui::WS_VISIBLE;
    if (!createFromTemplate(content, false))
        return false;
    show(true);
    return true;
}

bool MessDialog::onInitDialog()
{
    ui::Dialog::onInitDialog();
    return m_view ? m_view->resetControls() : false;
}

bool MessDialog::onNotify(const ui::Notification&)
{
    return false; // the view handles its dialog's controls
}

void MessDialog::onOK()
{
    if (!m_view || m_view->onCommand(ui::IDOK, ui::CommandSource::Control))
        return;
    // A second-generation form has its own Enter (it tells its value, or the
    // field's own change); in the others Enter in a field applies it as
    // leaving it does.
    if (!dynamic_cast<Res2ndGenView*>(m_view))
        m_view->notifyParent(GroupView::kEnterInFieldCode);
}

void MessDialog::onCancel() {}

// --- hooks

GroupSwitchHooks& groupSwitchHooks()
{
    static GroupSwitchHooks hooks;
    return hooks;
}

// --- ResourceView

ResourceView::ResourceView(ResourceViewModel* resourceModel, ui::Window* parent, bool withCheckBox)
{
    setModel(resourceModel);
    if (!resourceModel)
        return;
    if (ModelInfo* info = resourceModel->getModelInfo(); info && info->getObjectCount() > 0)
        if (MorivaObject* object = info->getObject(0))
            objectName = object->getName();

    const CString caption = resourceModel->helpText() + resourceModel->title();
    const bool checkBox = withCheckBox || resourceModel->isSendToMeter();
    if (!createView(parent, kViewId, ui::Rect::fromSize(0, 0, 400, 400), checkBox ? CString("  ") : caption))
        return;
    if (checkBox) {
        m_groupCheck = new ui::Button;
        m_groupCheck->create(this, kGroupCheckId, ui::Rect{12, 0, 115, 16},
                             ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_CHECKBOX, ui::toUtf8(caption));
        m_groupCheck->setFont(getFont());
        addChild(m_groupCheck);
        const bool on = resourceModel->isSendToMeter() ? resourceModel->mustSendToMeter() : resourceModel->isAvailable();
        m_groupCheck->setCheck(on ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    }

    auto content = std::make_unique<MessDialog>(resourceModel->getDialogId(), this);
    // The template's own texts are no user's edits.
    m_creatingContent = true;
    const bool created = content->createContent();
    m_creatingContent = false;
    if (!created)
        return;
    contentDialog = content.release();
    addChild(contentDialog);
    const ui::Rect client = contentDialog->getClientRect();
    contentDialog->move(ui::Rect::fromSize(20, 20, client.width(), client.height()));
    move(ui::Rect::fromSize(0, 0, client.width() + 40, client.height() + 30));

    setMinViewWidth(resourceModel->getOrCreateShape()->layoutWidth);
    dialogWidth = getRect().width();
    if (resourceModel->viewTypeCode() == kPlainResourceCode)
        registerSpecSizes();

    framed = true;
    widthIncrease = getViewWidth() - dialogWidth;
    widen(*contentDialog, widthIncrease);
    widen(*this, widthIncrease);
    for (const WSM_Info& entry : sizeInfos)
        applySizeInfo(entry, widthIncrease, 0);
}

ResourceView::~ResourceView() = default;

ResourceViewModel* ResourceView::getResourceModel() const
{
    return dynamic_cast<ResourceViewModel*>(model);
}

FormDocument* ResourceView::prepareCommunication()
{
    FormDocument* document = getDocument();
    if (!document)
        return nullptr;
    document->updateDeviceDescription();
    if (const ResourceViewModel* m = getResourceModel(); m && m->getModelInfo())
        m->getModelInfo()->setFieldParamAll(true);
    return document;
}

bool ResourceView::isChecked(int id) const
{
    const MessDialog* content = getContentDialog();
    return content && content->isButtonChecked(id) == ui::BST_CHECKED;
}

void ResourceView::check(int id, bool on)
{
    if (MessDialog* content = getContentDialog())
        content->checkButton(id, on ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

void ResourceView::show(int id, bool shown)
{
    if (MessDialog* content = getContentDialog())
        content->showItem(id, shown);
}

void ResourceView::enableItem(int id, bool on)
{
    if (MessDialog* content = getContentDialog())
        content->enableItem(id, on);
}

CString ResourceView::itemText(int id) const
{
    const MessDialog* content = getContentDialog();
    return content ? ui::toCp1252(content->getItemText(id)) : CString();
}

void ResourceView::setItemText(int id, const CString& text)
{
    if (MessDialog* content = getContentDialog())
        content->setItemText(id, ui::toUtf8(text));
}

CString ResourceView::getModelName() const
{
    const ResourceViewModel* m = getResourceModel();
    return m ? m->getResourceName() : CString();
}

DD_Helper* ResourceView::getDeviceDescriptionHelper() const
{
    const ResourceViewModel* m = getResourceModel();
    if (!m || !m->getModelInfo())
        return nullptr;
    auto* description = dynamic_cast<DeviceDescription*>(m->getModelInfo()->getDeviceDescription());
    return description ? description->getHelper() : nullptr;
}

void ResourceView::registerSpecSizes()
{
    const std::vector<CString> fields = splitKeepingEmpty(model->specTail(), '|');
    for (size_t f = 0; f < fields.size() && f < 2; ++f) {
        for (const CString& piece : splitKeepingEmpty(fields[f], '*')) {
            if (piece.IsEmpty())
                continue;
            bool ok = false;
            std::uint8_t code = 0;
            const std::uint32_t id = convertToUInt32(piece, ok, code);
            if (ok)
                registerControl(static_cast<int>(id), f == 0 ? 1 : 2, 0, true);
        }
    }
}

void ResourceView::widen(ui::Window& w, int dx)
{
    ui::Rect r = w.getRect();
    r.right += dx;
    w.move(r);
}

std::vector<ui::Window*> ResourceView::contentControls() const
{
    return contentDialog && contentDialog->hasWindow() ? contentDialog->getChildren() : std::vector<ui::Window*>{};
}

ui::Window* ResourceView::contentControl(int id) const
{
    for (ui::Window* w : contentControls())
        if (w->getId() == id)
            return w;
    return nullptr;
}

// --- value text

CString ResourceView::getValueString() const
{
    std::vector<CString> fields;
    for (ui::Window* w : contentControls()) {
        CString value;
        if (w->getClassName() == ui::cls::Button) {
            const auto* button = dynamic_cast<ui::Button*>(w);
            value.Format("%i", button ? button->getCheck() : 0);
        } else {
            value = ui::toCp1252(w->getText());
        }
        CString id;
        id.Format("%i", w->getId());
        fields.push_back(id);
        fields.push_back(value);
    }
    return fields.empty() ? CString() : valueText::join(fields) + "|";
}

void ResourceView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    if (!contentDialog)
        return;
    ApplyScope applying(*this);
    const std::vector<CString> fields = valueText::split(text);
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        ui::Window* control = contentControl(stringToInt(fields[i]));
        if (!control)
            continue;
        if (auto* button = dynamic_cast<ui::Button*>(control); button && control->getClassName() == ui::cls::Button)
            button->setCheck(stringToInt(fields[i + 1]));
        else
            control->setText(ui::toUtf8(fields[i + 1]));
    }
}

// --- controls

bool ResourceView::resetControls()
{
    for (ui::Window* w : contentControls()) {
        const std::string cls = w->getClassName();
        if (cls == "ComboBoxEx32" || cls == ui::cls::ComboBox) {
            if (auto* combo = dynamic_cast<ui::ComboBox*>(w))
                combo->setCurSel(0);
        } else if (cls == ui::cls::Button) {
            const ui::Style style = w->getStyle();
            auto* button = dynamic_cast<ui::Button*>(w);
            if (button && ((style & 0x4) || (style & 0x9)) && (style & ui::WS_GROUP))
                button->setCheck(ui::BST_CHECKED);
        }
    }
    return true;
}

void ResourceView::registerControl(int controlId, int horizontalMode, int verticalMode, bool widenNow)
{
    if (controlId == 0)
        return;
    addSizeInfo(controlId, horizontalMode, verticalMode);
    if (widenNow)
        applySizeInfo(sizeInfos.back(), getRect().width() - dialogWidth, 0);
}

void ResourceView::applyAccessMask()
{
    if (!model)
        return;
    const std::uint64_t mask = model->accessMask64(-1);
    int i = 0;
    for (ui::Window* w : contentControls()) {
        w->enable(i >= 64 || (mask >> i & 1) == 0);
        ++i;
    }
}

void ResourceView::setAllReadOnly()
{
    for (ui::Window* w : contentControls())
        if (w->getClassName() != ui::cls::Static)
            w->enable(false);
}

void ResourceView::setCaption(const CString& text)
{
    if (!m_groupCheck || !m_groupCheck->hasWindow()) {
        GroupView::setCaption(text);
        return;
    }
    const CString shown = text.IsEmpty() ? CString(" ") : text;
    m_groupCheck->setText(ui::toUtf8(shown));
    captionWidth = measureText(shown) + 23;
    ui::Image scratch = ui::Image::blank(1, 1, {0, 0, 0, 0});
    const auto painter = ui::paintOn(scratch);
    painter->setFont(getFont());
    const int height = painter->textExtent(ui::toUtf8(shown)).cy;
    m_groupCheck->move(ui::Rect::fromSize(12, 0, captionWidth, height));
    invalidate();
}

void ResourceView::moveBy(int x, int y)
{
    setPosition({x, y});
    show(true);
}

void ResourceView::moveTo(int x, int y)
{
    moveBy(x, y);
}

void ResourceView::relayout(int dx, int /*dy*/)
{
    if (contentDialog)
        widen(*contentDialog, dx);
    if (hasWindow())
        widen(*this, dx);
    for (const WSM_Info& entry : sizeInfos)
        applySizeInfo(entry, dx, 0);
    invalidate();
}

void ResourceView::applySizeInfo(const WSM_Info& entry, int dx, int dy)
{
    ui::Window* control = contentControl(entry.getControlId());
    if (!control) {
        GroupView::applySizeInfo(entry, dx, dy);
        return;
    }
    control->move(sizedByInfo(control->getRect(), entry, dx, dy));
}

int ResourceView::getHeight() const
{
    if (contentDialog && contentDialog->hasWindow())
        return contentDialog->getClientRect().height() + 30;
    return getRect().height();
}

// --- the group switch

void ResourceView::enableGroup()
{
    if (ResourceViewModel* m = getResourceModel())
        m->writeDefaults();
}

void ResourceView::disableGroup()
{
    if (ResourceViewModel* m = getResourceModel())
        m->writeDefaultsSoft();
}

void ResourceView::toggleGroupEnable()
{
    if (!m_groupCheck || !m_groupCheck->hasWindow())
        return;
    // Copies: laying out the detail pane again may delete this view.
    const GroupSwitchHooks hooks = groupSwitchHooks();
    {
        std::unique_ptr<ModelInfoStopNotify> hold;
        if (ResourceViewModel* m = getResourceModel(); m && m->getModelInfo())
            hold = std::make_unique<ModelInfoStopNotify>(*m->getModelInfo());
        if (m_groupCheck->getCheck() != ui::BST_CHECKED) {
            enableGroup();
            m_groupCheck->setCheck(ui::BST_CHECKED);
        } else if (MessageBoxA::showMessageBoxById(kDisableQuestionId, ui::MB_YESNO, ui::MB_ICONQUESTION, 0)
                   == ui::IDYES) {
            disableGroup();
            m_groupCheck->setCheck(ui::BST_UNCHECKED);
        }
        if (hooks.documentChanged)
            hooks.documentChanged();
    }
    if (hooks.afterChange)
        hooks.afterChange();
}

// --- notifications

bool ResourceView::onContentNotify(const ui::Notification& n)
{
    switch (n.code) {
    case ui::EN_CHANGE:
    case ui::BN_CLICKED:
    case ui::CBN_SELCHANGE:
    case ui::CBN_EDITCHANGE:
        if (n.source && n.source->getClassName() != ui::cls::Static)
            notifyValueChanged();
        return true;
    default:
        return true;
    }
}

bool ResourceView::onNotify(const ui::Notification& n)
{
    if (m_creatingContent)
        return true;
    if (m_groupCheck && n.source == m_groupCheck) {
        if (n.code == ui::BN_CLICKED)
            toggleGroupEnable();
        return true;
    }
    // Every report from below ends here: the pane above only hears the view.
    onContentNotify(n);
    return true;
}

bool ResourceView::onCommand(int /*id*/, ui::CommandSource /*source*/)
{
    return false;
}
