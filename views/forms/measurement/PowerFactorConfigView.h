#pragma once
// The energy direction the power factor is computed for: import or export.
#include "views/forms/RadioPairView.h"

class PowerFactorConfigModel;

class PowerFactorConfigView : public RadioPairView {
public:
    static constexpr int kTemplateId = 27825;
    static constexpr int kImportId = 26102;
    static constexpr int kExportId = 26103;

    PowerFactorConfigView(PowerFactorConfigModel* model, ui::Window* parent);
    static void registerTemplate();
};
