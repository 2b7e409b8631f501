#pragma once
// The "Adv. IEC1107" page: retries, minimum reaction time and response
// time-out of the IEC link.
#include "app/options/PersistentPropertyPage.h"

class CAdvIEC1107PropertyPage : public PersistentPropertyPage {
public:
    enum : int { kTemplateId = 4756, ID_RETRIES = 4821, ID_REACTION = 4826, ID_RESPONSE = 4901, ID_RELOAD = 4819 };
    explicit CAdvIEC1107PropertyPage(CQorOptions* sheet);

    bool onInitDialog() override;
    void onOK() override;
    void exportRegistryText(CString& out) override;
};
