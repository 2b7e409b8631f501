#pragma once
// Resets at the start and at the end of daylight saving time.
#include "views/editors/MrtInfoSubDlg.h"

class MrtSavingSubDlg : public MrtInfoSubDlg {
public:
    static constexpr int kTemplateId = 25333;
    static constexpr int kLabelId = 25350;
    MrtSavingSubDlg();
};
