#pragma once
// The tracer sheet's "Parameterisation" page: the field-parametrisation
// and description dumps, stream options and the converter, view-model and
// database-interface tracers.
#include "app/options/PersistentPropertyPage.h"

class CTraceParaPropertyPage : public PersistentPropertyPage {
public:
    enum : int {
        kTemplateId = 4757,
        ID_DDP_LOAD_CHECK = 4626,
        ID_DDP_LOAD = 4631,
        ID_DDP_LOAD_BROWSE = 4540,
        ID_DDP_SAVE_CHECK = 4628,
        ID_DDP_SAVE = 4634,
        ID_DDP_SAVE_BROWSE = 4543,
    };
    CTraceParaPropertyPage();

    bool onInitDialog() override;
    void exportRegistryText(CString& out) override;
    bool onNotify(const ui::Notification& n) override;

private:
    void enableDumpRows();
};
