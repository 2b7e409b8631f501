#include "app/options/CAdvWRAPPERPropertyPage.h"

#include "app/options/CQorOptions.h"
#include "app/sessions/ConnectionSettings.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "views/controls/RegistryControls.h"

CAdvWRAPPERPropertyPage::CAdvWRAPPERPropertyPage(CQorOptions* sheet)
    : PersistentPropertyPage(kTemplateId, "AdvancedWRAPPER", sheet, CommunicationGroup)
{
    using namespace pageStyle;
    using ui::ItemKind;
    registerPageTemplate(kTemplateId, 373, 103, "Adv. WRAPPER",
                         {
                             {ItemKind::Static, 5048, "Reveice Timeout", 14, 12, 120, 8, kChild},
                             {ItemKind::Edit, ID_RECEIVE_TIMEOUT, "", 140, 10, 60, 12, kEdit},
                             {ItemKind::Static, 5049, "ms", 204, 12, 20, 8, kChild},
                             {ItemKind::Static, 5050, "Keep alive Timeout", 14, 30, 120, 8, kChild},
                             {ItemKind::Edit, ID_KEEP_ALIVE, "", 140, 28, 60, 12, kEdit},
                             {ItemKind::Static, 5051, "ms", 204, 30, 20, 8, kChild},
                         });
    ownEdit(ID_RECEIVE_TIMEOUT, "Wrapper", "Wrapper_NetworkResponseTimeout", true, "45000", 20);
    ownEdit(ID_KEEP_ALIVE, "Wrapper", "Wrapper_KeepAliveTimeout", true, "100000");
    limitNumber(ID_RECEIVE_TIMEOUT, numberRange::kMilliseconds);
    limitNumber(ID_KEEP_ALIVE, numberRange::kMilliseconds);
    setReadThroughAll(sheet && sheet->persistsPages());
}

bool CAdvWRAPPERPropertyPage::onInitDialog()
{
    PersistentPropertyPage::onInitDialog();
    if (ConnectionSettings* settings = session()) {
        WrapperMgmt* wrapper = settings->getWrapperMgmt();
        boundAt(ID_RECEIVE_TIMEOUT)->setControlNumber(static_cast<int>(wrapper->getNetworkResponseTimeout()));
        boundAt(ID_KEEP_ALIVE)->setControlNumber(static_cast<int>(wrapper->getKeepAliveTimeout()));
    }
    return true;
}

void CAdvWRAPPERPropertyPage::onOK()
{
    PersistentPropertyPage::onOK();
    if (hasWindow())
        applyToSession();
}

void CAdvWRAPPERPropertyPage::exportRegistryText(CString& out)
{
    writeSectionLine(out, "Wrapper", true);
    writeBound(out, ID_RECEIVE_TIMEOUT, true);
    writeBound(out, ID_KEEP_ALIVE, true);
}
