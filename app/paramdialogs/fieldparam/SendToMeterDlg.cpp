#include "app/paramdialogs/fieldparam/SendToMeterDlg.h"

#include <algorithm>

#include "app/paramdialogs/fieldparam/FP_Dlg_Interface.h"
#include "app/paramdialogs/fieldparam/FieldParamTemplates.h"
#include "app/paramdialogs/fieldparam/SendToMeterOptDlg.h"
#include "lpmconvertercat/framework/FP_Group.h"
#include "ui/Controls.h"
#include "ui/Text.h"

SendToMeterDlg::SendToMeterDlg(FP_Dlg_Interface* owner, ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_owner(owner)
{
    fieldParamTemplates::ensureRegistered();
}

bool SendToMeterDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    refresh();
    return true;
}

void SendToMeterDlg::showIndicator(int bitmapId)
{
    m_indicatorBitmap = bitmapId;
    if (auto* indicator = getItemAs<ui::Static>(kIndicatorId))
        indicator->setImage(ui::Image::fromResource(bitmapId));
}

void SendToMeterDlg::refresh()
{
    showIndicator(kUncheckedBitmap);
    if (m_group == nullptr)
        return;
    m_owner->dropUnrequiredConfiguration();
    for (int i = 0; i < kGroupCount; ++i) {
        FP_GroupElement* element = m_group->getElement(i);
        // A group of fewer top-level elements leaves the rest of the boxes out.
        showItem(kFirstGroupId + i, element != nullptr);
        enableItem(kFirstGroupId + i, element != nullptr);
        if (element == nullptr)
            continue;
        setItemText(kFirstGroupId + i, ui::toUtf8(element->getText()));
        checkButton(kFirstGroupId + i, element->computeState());
        const int room = std::min(element->getChildCount(), subGroupRoom(i));
        for (int j = 0; j < room; ++j) {
            FP_GroupElement* child = element->getChild(j);
            if (child->getKey() == FP_Dlg_Interface::kConfigurationKey)
                continue;
            const int box = subGroupBoxId(i, j);
            enableItem(box, true);
            showItem(box, true);
            setItemText(box, ui::toUtf8(child->getText()));
            checkButton(box, child->computeState());
            const bool more = child->getChildCount() > 0;
            enableItem(box + 1, more);
            showItem(box + 1, more);
        }
    }
}

FP_GroupElement* SendToMeterDlg::subGroupOf(int id) const
{
    const int offset = id - kFirstSubGroupId;
    FP_GroupElement* parent = m_group->getElement(offset / 40);
    return parent != nullptr ? parent->getChild((offset % 40) / 2) : nullptr;
}

void SendToMeterDlg::clickBox(int id)
{
    FP_GroupElement* element = id >= kFirstGroupId ? m_group->getElement(id - kFirstGroupId) : subGroupOf(id);
    if (element == nullptr)
        return;
    int state = isButtonChecked(id);
    // A click never leaves a box partly selected.
    if (state == FP_GroupElement::PARTLY_SELECTED)
        state = FP_GroupElement::NOT_SELECTED;
    element->setState(state);
    refresh();
}

void SendToMeterDlg::openMore(int id)
{
    FP_GroupElement* element = subGroupOf(id - 1);
    if (element == nullptr)
        return;
    SendToMeterOptDlg options(element, this);
    options.doModal();
    checkButton(id - 1, element->computeState());
    refresh();
}

bool SendToMeterDlg::onNotify(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED || m_group == nullptr)
        return ui::Dialog::onNotify(n);
    if (n.id >= kFirstGroupId && n.id < kFirstGroupId + kGroupCount) {
        clickBox(n.id);
        return true;
    }
    if (n.id >= kFirstSubGroupId && n.id <= kLastSubGroupId) {
        if ((n.id - kFirstSubGroupId) % 2 == 0)
            clickBox(n.id);
        else
            openMore(n.id);
        return true;
    }
    if (n.id == kConfigurationId) {
        const bool unchanged = m_owner->showConfiguration();
        refresh();
        showIndicator(unchanged ? kUnchangedBitmap : kChangedBitmap);
        return true;
    }
    return ui::Dialog::onNotify(n);
}

void SendToMeterDlg::onOK()
{
    if (m_owner->confirmSend())
        endDialog(ui::IDOK);
}
