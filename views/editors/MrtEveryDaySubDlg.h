#pragma once
// Resets every day.
#include "views/editors/MrtInfoSubDlg.h"

class MrtEveryDaySubDlg : public MrtInfoSubDlg {
public:
    static constexpr int kTemplateId = 25602;
    static constexpr int kLabelId = 25722;
    MrtEveryDaySubDlg();
};
