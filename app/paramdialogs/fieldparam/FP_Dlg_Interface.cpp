/*
 * Holds the group tree and the dialog that edits it, and stores the selection only when the dialog
 * ends with OK. Call load before showDialog, since load hands the tree to the dialog.
 */
#include "app/paramdialogs/fieldparam/FP_Dlg_Interface.h"

#include "app/paramdialogs/fieldparam/SendToMeterDlg.h"
#include "ui/Styles.h"

// m_dialog is declared before m_group, so the dialog is constructed with a pointer to an owner
// whose group does not exist yet.
FP_Dlg_Interface::FP_Dlg_Interface(const CString& configurationId, int accessLevel)
    : m_dialog(std::make_unique<SendToMeterDlg>(this, nullptr)), m_group(configurationId, accessLevel),
      m_configurationId(configurationId), m_accessLevel(accessLevel)
{
}

// Defined here because the unique_ptr needs the complete SendToMeterDlg, which the header only
// declares.
FP_Dlg_Interface::~FP_Dlg_Interface() = default;

bool FP_Dlg_Interface::load(GeneralFileInfo* file)
{
    m_group.load(file);
    m_dialog->setGroup(&m_group);
    m_group.persistStates(false);
    return true;
}

int FP_Dlg_Interface::showDialog()
{
    const int result = m_dialog->doModal();
    if (result == ui::IDOK)
        m_group.persistStates(true);
    return result;
}

FP_GroupElement* FP_Dlg_Interface::getConfigurationElement() const
{
    return m_group.findElement(kConfigurationKey);
}

void FP_Dlg_Interface::dropUnrequiredConfiguration()
{
    FP_GroupElement* configuration = getConfigurationElement();
    if (configuration == nullptr)
        return;
    CString required;
    for (int i = 0; i < m_group.getElementCount(); ++i)
        required += m_group.getElement(i)->collectRequiredKeys(kConfigurationKey);
    for (int i = 0; i < configuration->getChildCount(); ++i) {
        FP_GroupElement* child = configuration->getChild(i);
        // This only ever deselects; a required child that is not selected stays so.
        if (required.Find(child->getKey()) < 0)
            child->setState(FP_GroupElement::NOT_SELECTED);
    }
}
