#include "app/options/CAdvDLMSPropertyPage.h"

#include "app/options/CAdvHdlcPropertyPage.h"
#include "app/options/CQorOptions.h"
#include "app/sessions/ConnectionSettings.h"
#include "dlms/client/DLMSMgmt.h"
#include "views/controls/RegistryControls.h"

namespace {

constexpr const char* kDlms = "DLMS";

std::vector<ui::DialogItem> items()
{
    using namespace pageStyle;
    using ui::ItemKind;
    using D = CAdvDLMSPropertyPage;
    std::vector<ui::DialogItem> list;
    // The name and number rows: hidden, under the shown ones.
    const struct {
        int label, id;
        const char* text;
    } hidden[] = {{4779, D::ID_APPL_BREVA, "COSEM Application Name"}, {4780, D::ID_MECH_BREVA, "COSEM Mechanism Name"},
                  {4781, D::ID_APPL_NUBA, "Application Name NUBA"},   {4782, D::ID_MECH_NUBA, "Mechanism Name NUBA"},
                  {4783, D::ID_HLS, "HLS Challenge Service Address"}, {4785, D::ID_VERSIONS, "Supported Protocol Versions"},
                  {4789, D::ID_LLC, "LLC Quality"}};
    for (const auto& row : hidden) {
        list.push_back({ItemKind::Static, row.label, row.text, 14, 12, 150, 8, kChild});
        list.push_back({ItemKind::Edit, row.id, "", 170, 10, 120, 12, kEdit});
    }
    list.push_back({ItemKind::Static, 4889, "ACSE Edition", 14, 12, 150, 8, kChild});
    list.push_back({ItemKind::ComboBox, D::ID_EDITION, "", 170, 10, 190, 80, kDropList});
    list.push_back({ItemKind::Button, D::ID_CONF_IGNORE, "Ignore Conformance response", 14, 30, 250, 10, kCheck});
    list.push_back({ItemKind::Button, D::ID_CHECK_PDU, "Check Max Pdu-Size", 14, 44, 250, 10, kCheck});
    list.push_back({ItemKind::Button, D::ID_RELOAD, "Reload DLMS settings before opening communication", 14, 58, 250,
                    10, kCheck});
    list.push_back({ItemKind::Button, D::ID_CHANGE_VAA, "Change VAA without closing Sublayer-Interfaces", 14, 58, 250,
                    10, kCheck});
    list.push_back({ItemKind::Button, D::ID_SLB, "Schlumberger Meter", 14, 58, 250, 10, kCheck});
    list.push_back({ItemKind::Button, D::ID_SHORT_NAMES, "Use ShortName Addressing", 14, 58, 250, 10,
                    kCheck | ui::WS_DISABLED});
    return list;
}

} // namespace

CAdvDLMSPropertyPage::CAdvDLMSPropertyPage(CQorOptions* sheet)
    : PersistentPropertyPage(kTemplateId, "AdvancedDLMS", sheet, CommunicationGroup)
{
    registerPageTemplate(kTemplateId, 374, 214, "Adv. DLMS", items());
    ownEdit(ID_APPL_BREVA, kDlms, "ApplNameBREVA", false, "2,16,756,5,8,1,2");
    ownEdit(ID_MECH_BREVA, kDlms, "MechNameBREVA", false, "2,16,756,5,8,2,1");
    ownEdit(ID_APPL_NUBA, kDlms, "ApplNameNUBA", false, "3,3,1,11,1,1");
    ownEdit(ID_MECH_NUBA, kDlms, "MechNameNUBA", false, "3,3,1,11,2,1");
    ownEdit(ID_HLS, kDlms, "HLSChallenge", true, "64088", 20);
    ownEdit(ID_VERSIONS, kDlms, "DLMS_SuportedProtocolVersion", false, "1");
    ownEdit(ID_LLC, kDlms, "LLCQuality", true, "0", 20);
    ownCombo(ID_EDITION, kDlms, "ACSEEdition", 0, false,
             {"DLMSAutoDetection", "NUBA", "BREVA (without ACSE Requirements)", "BREVA (with ACSE Requirements)"});
    ownCheck(ID_CONF_IGNORE, kDlms, "DLMSConfIgnore", 0);
    ownCheck(ID_RELOAD, kDlms, "ReloadOptionsBeforeOpening", 1);
    ownCheck(ID_CHECK_PDU, kDlms, "CheckPDUSize", 1);
    ownCheck(ID_CHANGE_VAA, kDlms, "ChangeVAAAllowed", 0);
    ownCheck(ID_SLB, kDlms, "SLB", 0);
    ownCheck(ID_SHORT_NAMES, kDlms, "ShortNameAddressing", 1);
    setHiddenControls({4779, ID_APPL_BREVA, 4780, ID_MECH_BREVA, 4781, ID_APPL_NUBA, 4782, ID_MECH_NUBA, 4783, ID_HLS,
                       4785, ID_VERSIONS, 4789, ID_LLC, ID_RELOAD, ID_CHANGE_VAA});
    setRuledControls({ID_SLB, ID_SHORT_NAMES});
    setReadThroughAll(sheet && sheet->persistsPages());
}

bool CAdvDLMSPropertyPage::isSchlumbergerChecked() const
{
    return isButtonChecked(ID_SLB) == ui::BST_CHECKED;
}

void CAdvDLMSPropertyPage::applyEditionRule()
{
    const int edition = boundAt(ID_EDITION)->getControlNumber();
    if (edition != 3) {
        checkButton(ID_SLB, ui::BST_UNCHECKED);
        enableItem(ID_SLB, false);
        checkButton(ID_SHORT_NAMES, ui::BST_CHECKED);
        enableItem(ID_SHORT_NAMES, false);
        return;
    }
    enableUnlessReadOnly(ID_SLB, true);
    enableUnlessReadOnly(ID_SHORT_NAMES, !isSchlumbergerChecked());
}

void CAdvDLMSPropertyPage::applySchlumbergerRule()
{
    applyEditionRule();
    if (isSchlumbergerChecked()) {
        checkButton(ID_SHORT_NAMES, ui::BST_UNCHECKED);
        enableItem(ID_SHORT_NAMES, false);
    } else {
        checkButton(ID_SHORT_NAMES, ui::BST_CHECKED);
    }
    if (getSheet())
        if (auto* hdlc = static_cast<CAdvHdlcPropertyPage*>(getSheet()->findPage("AdvancedHDLC")); hdlc && hdlc->hasWindow())
            hdlc->setSchlumberger(isSchlumbergerChecked());
}

bool CAdvDLMSPropertyPage::onInitDialog()
{
    PersistentPropertyPage::onInitDialog();
    if (ConnectionSettings* settings = session()) {
        DLMSMgmt* dlms = settings->getDLMSMgmt();
        boundAt(ID_RELOAD)->setControlNumber(0);
        boundAt(ID_EDITION)->setControlNumber(static_cast<int>(dlms->getACSEEdition()));
        boundAt(ID_CONF_IGNORE)->setControlNumber(dlms->isConfIgnore() ? 1 : 0);
        boundAt(ID_CHECK_PDU)->setControlNumber(dlms->isCheckPDUSize() ? 1 : 0);
        boundAt(ID_MECH_BREVA)->setControlText(dlms->getMechNameBreva());
        boundAt(ID_MECH_NUBA)->setControlText(dlms->getMechNameNuba());
        boundAt(ID_APPL_BREVA)->setControlText(dlms->getApplNameBreva());
        boundAt(ID_APPL_NUBA)->setControlText(dlms->getApplNameNuba());
        boundAt(ID_HLS)->setControlNumber(static_cast<int>(dlms->getHLSChallenge()));
        boundAt(ID_VERSIONS)->setControlText(dlms->getSupportedProtocolVersion());
        boundAt(ID_LLC)->setControlNumber(static_cast<int>(dlms->getLLCQuality()));
        boundAt(ID_CHANGE_VAA)->setControlNumber(dlms->isChangeVAAAllowed() ? 1 : 0);
        boundAt(ID_SLB)->setControlNumber(dlms->isSLB() ? 1 : 0);
        boundAt(ID_SHORT_NAMES)->setControlNumber(dlms->isShortNameAddressing() ? 1 : 0);
    }
    applySchlumbergerRule();
    return true;
}

void CAdvDLMSPropertyPage::onOK()
{
    PersistentPropertyPage::onOK();
    if (hasWindow())
        applyToSession();
}

void CAdvDLMSPropertyPage::exportRegistryText(CString& out)
{
    writeSectionLine(out, kDlms, true);
    for (int id : {ID_EDITION, ID_CONF_IGNORE, ID_CHECK_PDU})
        writeBound(out, id, true);
    for (int id : {ID_MECH_BREVA, ID_MECH_NUBA, ID_APPL_BREVA, ID_APPL_NUBA})
        writeBound(out, id, false);
    writeBound(out, ID_HLS, true);
    writeBound(out, ID_VERSIONS, false);
    for (int id : {ID_LLC, ID_RELOAD, ID_CHANGE_VAA, ID_SLB, ID_SHORT_NAMES})
        writeBound(out, id, true);
}

bool CAdvDLMSPropertyPage::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && n.id == ID_SLB) {
        applySchlumbergerRule();
        return true;
    }
    if (n.code == ui::CBN_SELCHANGE && n.id == ID_EDITION) {
        applyEditionRule();
        return true;
    }
    return PersistentPropertyPage::onNotify(n);
}
