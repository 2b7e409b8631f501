#include "app/options/CAdvIEC1107PropertyPage.h"

#include "app/options/CQorOptions.h"
#include "app/sessions/ConnectionSettings.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "views/controls/RegistryControls.h"

namespace {
constexpr const char* kIec = "IEC1107Plus\\Client";
}

CAdvIEC1107PropertyPage::CAdvIEC1107PropertyPage(CQorOptions* sheet)
    : PersistentPropertyPage(kTemplateId, "AdvancedIEC1107", sheet, CommunicationGroup)
{
    using namespace pageStyle;
    using ui::ItemKind;
    registerPageTemplate(kTemplateId, 363, 76, "Adv. IEC1107",
                         {
                             {ItemKind::Static, 4820, "Max. Retries while communincation is running", 14, 12, 160, 8,
                              kChild},
                             {ItemKind::Edit, ID_RETRIES, "", 180, 10, 60, 12, kEdit},
                             {ItemKind::Static, 4825, "Min. Reaction Time", 14, 30, 160, 8, kChild},
                             {ItemKind::ComboBox, ID_REACTION, "", 180, 28, 60, 60, kDropList},
                             {ItemKind::Static, 4827, "ms", 244, 30, 20, 8, kChild},
                             {ItemKind::Static, 4902, "ResponseTimeout", 14, 48, 160, 8, kChild},
                             {ItemKind::Edit, ID_RESPONSE, "", 180, 46, 60, 12, kEdit},
                             {ItemKind::Static, 4903, "ms", 244, 48, 20, 8, kChild},
                             {ItemKind::Button, ID_RELOAD, "Reload IEC1107 settings before opening communication", 14,
                              62, 250, 10, kCheck},
                         });
    ownEdit(ID_RETRIES, kIec, "IEC1107_MaxRetrys", true, "3");
    ownCombo(ID_REACTION, kIec, "IEC1107_ReactionTime", 200, true, {"20", "200"});
    ownEdit(ID_RESPONSE, kIec, "IEC1107_ResponseTimeout", true, "1500", 20);
    ownCheck(ID_RELOAD, kIec, "ReloadOptionsBeforeOpening", 1);
    limitNumber(ID_RETRIES, numberRange::kRetries);
    limitNumber(ID_RESPONSE, numberRange::kMilliseconds);
    setHiddenControls({ID_RELOAD});
    setReadThroughAll(sheet && sheet->persistsPages());
}

bool CAdvIEC1107PropertyPage::onInitDialog()
{
    PersistentPropertyPage::onInitDialog();
    if (ConnectionSettings* settings = session()) {
        IEC1107Mgmt* iec = settings->getIEC1107Mgmt();
        boundAt(ID_RETRIES)->setControlNumber(static_cast<int>(iec->getMaxRetrys()));
        boundAt(ID_RELOAD)->setControlNumber(0);
        boundAt(ID_REACTION)->setControlNumber(static_cast<int>(iec->getReactionTime()));
        boundAt(ID_RESPONSE)->setControlNumber(static_cast<int>(iec->getResponseTimeout()));
    }
    return true;
}

void CAdvIEC1107PropertyPage::onOK()
{
    PersistentPropertyPage::onOK();
    if (hasWindow())
        applyToSession();
}

void CAdvIEC1107PropertyPage::exportRegistryText(CString& out)
{
    writeSectionLine(out, kIec, true);
    writeBound(out, ID_RETRIES, true);
    writeBound(out, ID_RELOAD, true);
    writeBound(out, ID_REACTION, true);
    writeBound(out, ID_RESPONSE, true);
}
