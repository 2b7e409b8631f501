#include "app/paramdialogs/fieldparam/SendToMeterOptDlg.h"

#include <algorithm>

#include "app/paramdialogs/fieldparam/FieldParamTemplates.h"
#include "lpmconvertercat/framework/FP_GroupElement.h"
#include "ui/Styles.h"
#include "ui/Text.h"

SendToMeterOptDlg::SendToMeterOptDlg(FP_GroupElement* element, ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_element(element)
{
    fieldParamTemplates::ensureRegistered();
}

bool SendToMeterOptDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    setText(ui::toUtf8(m_element->getText()));
    const int count = std::min(m_element->getChildCount(), kBoxCount);
    for (int i = 0; i < count; ++i) {
        FP_GroupElement* child = m_element->getChild(i);
        enableItem(kFirstBoxId + i, true);
        showItem(kFirstBoxId + i, true);
        setItemText(kFirstBoxId + i, ui::toUtf8(child->getText()));
        checkButton(kFirstBoxId + i, child->computeState());
    }
    return true;
}

void SendToMeterOptDlg::onOK()
{
    const int count = std::min(m_element->getChildCount(), kBoxCount);
    for (int i = 0; i < count; ++i)
        m_element->getChild(i)->setState(isButtonChecked(kFirstBoxId + i) != 0 ? 1 : 0);
    endDialog(ui::IDOK);
}
