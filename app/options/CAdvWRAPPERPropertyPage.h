#pragma once
// The "Adv. WRAPPER" page: the wrapper layer's two time-outs.
#include "app/options/PersistentPropertyPage.h"

class CAdvWRAPPERPropertyPage : public PersistentPropertyPage {
public:
    enum : int { kTemplateId = 5000, ID_RECEIVE_TIMEOUT = 5046, ID_KEEP_ALIVE = 5047 };
    explicit CAdvWRAPPERPropertyPage(CQorOptions* sheet);

    bool onInitDialog() override;
    void onOK() override;
    void exportRegistryText(CString& out) override;
};
