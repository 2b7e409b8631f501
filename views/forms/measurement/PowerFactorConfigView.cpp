/*
 * Lays out the import and export radio buttons and passes their ids to RadioPairView, which
 * supplies all further behaviour.
 */
#include "views/forms/measurement/PowerFactorConfigView.h"

#include "ui/Dialog.h"
#include "viewmodelcat/resourcemodelbased/measurement/PowerFactorConfigModel.h"

void PowerFactorConfigView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style radio = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 180;
    t.cy = 34;
    t.style = ui::WS_CHILD;
    // WS_GROUP on the first button alone keeps both in one group, so that choosing one clears the
    // other.
    t.items = {
        {ItemKind::Button, kImportId, "import (ME1 +A, ME8 +VA)", 4, 4, 170, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kExportId, "export (ME2 -A, ME8 -VA)", 4, 18, 170, 10, radio},
    };
    ui::registerDialogTemplate(t);
}

PowerFactorConfigView::PowerFactorConfigView(PowerFactorConfigModel* model, ui::Window* parent)
    : RadioPairView(model, parent, kImportId, kExportId)
{
}
