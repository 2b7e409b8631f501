/*
 * Hands two fixed reset patterns to the info editor base and registers the templates.
 */
#include "views/editors/MrtSavingSubDlg.h"

#include "views/editors/MrtTemplates.h"

MrtSavingSubDlg::MrtSavingSubDlg() : MrtInfoSubDlg(kTemplateId, kLabelId, "FFFFFDFFFF000000008000FF|FFFFFEFFFF000000008000FF||||", {27775, 27776, 0, 0})
{
    registerResetTemplates();
}
