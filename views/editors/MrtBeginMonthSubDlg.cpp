#include "views/editors/MrtBeginMonthSubDlg.h"

#include "views/editors/MrtTemplates.h"

MrtBeginMonthSubDlg::MrtBeginMonthSubDlg() : MrtInfoSubDlg(kTemplateId, kLabelId, "FFFFFF01FF000000008000FF|||||", {27773, 27774, 27771, 27772})
{
    registerResetTemplates();
}
