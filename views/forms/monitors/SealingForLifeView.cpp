#include "views/forms/monitors/SealingForLifeView.h"

#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/SealingForLifeModel.h"

namespace {

constexpr int kBoxes[] = {SealingForLifeView::kLabelId, SealingForLifeView::kResinId,
                          SealingForLifeView::kMechanicalId};

} // namespace

void SealingForLifeView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style box = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 160;
    t.cy = 46;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kLabelId, "Security label", 4, 4, 150, 10, box},
        {ItemKind::Button, kResinId, "Resin sealing", 4, 18, 150, 10, box},
        {ItemKind::Button, kMechanicalId, "Mechanical sealing", 4, 32, 150, 10, box},
    };
    ui::registerDialogTemplate(t);
}

SealingForLifeView::SealingForLifeView(SealingForLifeModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
}

CString SealingForLifeView::getValueString() const
{
    std::vector<CString> fields;
    for (int id : kBoxes)
        fields.emplace_back(isChecked(id) ? "1" : "0");
    return valueText::join(fields);
}

void SealingForLifeView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() != 3)
        return;
    for (size_t i = 0; i < 3; ++i)
        check(kBoxes[i], fields[i] != "0");
}

void SealingForLifeView::enableControls(bool enable)
{
    for (int id : kBoxes)
        enableItem(id, enable);
}

bool SealingForLifeView::onContentNotify(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED)
        return true;
    if (n.id == kMechanicalId && isChecked(kMechanicalId))
        check(kResinId, false);
    else if (n.id == kResinId && isChecked(kResinId))
        check(kMechanicalId, false);
    else if (n.id != kLabelId && n.id != kResinId && n.id != kMechanicalId)
        return true;
    notifyValueChanged();
    return true;
}
