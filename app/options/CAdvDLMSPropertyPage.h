#pragma once
// The "Adv. DLMS" page: the ACSE edition and the DLMS switches; the
// association names and numbers stay bound but hidden. Short-name
// addressing is always the opposite of the Schlumberger switch, and
// editions below 3 force short names.
#include "app/options/PersistentPropertyPage.h"

class CAdvDLMSPropertyPage : public PersistentPropertyPage {
public:
    enum : int {
        kTemplateId = 4500,
        ID_APPL_BREVA = 4769,
        ID_MECH_BREVA = 4771,
        ID_APPL_NUBA = 4773,
        ID_MECH_NUBA = 4775,
        ID_HLS = 4777,
        ID_VERSIONS = 4784,
        ID_LLC = 4788,
        ID_EDITION = 4888,
        ID_CONF_IGNORE = 4787,
        ID_RELOAD = 4786,
        ID_CHECK_PDU = 4885,
        ID_CHANGE_VAA = 4886,
        ID_SLB = 4891,
        ID_SHORT_NAMES = 4890,
    };
    explicit CAdvDLMSPropertyPage(CQorOptions* sheet);

    bool isSchlumbergerChecked() const;
    void applyEditionRule();
    void applySchlumbergerRule();

    bool onInitDialog() override;
    void onOK() override;
    void exportRegistryText(CString& out) override;
    bool onNotify(const ui::Notification& n) override;
};
