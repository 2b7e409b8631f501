#include "app/paramdialogs/fieldparam/MeterConfigCheckDlg.h"

#include <algorithm>

#include "app/paramdialogs/fieldparam/FieldParamTemplates.h"
#include "app/paramdialogs/fieldparam/GroupFieldParam_Dlg.h"
#include "lpmconvertercat/framework/FP_GroupElement.h"
#include "ui/Controls.h"
#include "ui/Painter.h"
#include "ui/Text.h"
#include "views/dialogs/SaveCursor.h"

MeterConfigCheckDlg::MeterConfigCheckDlg(GroupFieldParam_Dlg* owner, FP_GroupElement* configuration,
                                         ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_owner(owner), m_configuration(configuration)
{
    fieldParamTemplates::ensureRegistered();
}

void MeterConfigCheckDlg::showData()
{
    m_result = m_owner->checkConfiguration(m_treeId, m_deviceId, m_newId, m_marker);
    if (m_configuration != nullptr) {
        setText(ui::toUtf8(m_configuration->getText()));
        const int count = std::min(m_configuration->getChildCount(), kBoxCount);
        for (int i = 0; i < count; ++i) {
            FP_GroupElement* child = m_configuration->getChild(i);
            enableItem(kFirstBoxId + i, true);
            showItem(kFirstBoxId + i, true);
            setItemText(kFirstBoxId + i, ui::toUtf8(child->getText()));
            checkButton(kFirstBoxId + i, child->computeState());
        }
    }
    setItemText(kTreeIdEdit, ui::toUtf8(m_treeId));
    setItemText(kDeviceIdEdit, ui::toUtf8(m_deviceId));
    setItemText(kNewIdEdit, ui::toUtf8(m_newId));
    setItemText(kMarkerEdit, ui::toUtf8(m_marker));
}

void MeterConfigCheckDlg::takeData()
{
    if (m_configuration == nullptr)
        return;
    const int count = std::min(m_configuration->getChildCount(), kBoxCount);
    for (int i = 0; i < count; ++i)
        m_configuration->getChild(i)->setState(isButtonChecked(kFirstBoxId + i) != 0 ? 1 : 0);
}

void MeterConfigCheckDlg::showIndicator()
{
    if (auto* indicator = getItemAs<ui::Static>(kIndicatorId))
        indicator->setImage(ui::Image::fromResource(m_result ? kUnchangedBitmap : kChangedBitmap));
}

bool MeterConfigCheckDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    showData();
    // The marks stand under the characters that differ only in a
    // fixed-pitch face.
    if (ui::Window* tree = getItem(kTreeIdEdit)) {
        ui::Font fixed;
        fixed.face = "Courier New";
        fixed.pointSize = tree->getFont().pointSize;
        for (int id : {kTreeIdEdit, kDeviceIdEdit, kNewIdEdit, kMarkerEdit})
            if (ui::Window* edit = getItem(id))
                edit->setFont(fixed);
    }
    showIndicator();
    return true;
}

bool MeterConfigCheckDlg::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && n.id == kCheckAgainId) {
        SaveCursor wait;
        takeData();
        showData();
        showIndicator();
        return true;
    }
    return ui::Dialog::onNotify(n);
}

void MeterConfigCheckDlg::onOK()
{
    takeData();
    endDialog(ui::IDOK);
}
