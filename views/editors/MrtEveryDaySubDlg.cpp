#include "views/editors/MrtEveryDaySubDlg.h"

#include "views/editors/MrtTemplates.h"

MrtEveryDaySubDlg::MrtEveryDaySubDlg() : MrtInfoSubDlg(kTemplateId, kLabelId, "FFFFFFFFFF000000008000FF|||||", {27777, 27778, 0, 0})
{
    registerResetTemplates();
}
