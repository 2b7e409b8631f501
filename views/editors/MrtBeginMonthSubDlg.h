#pragma once
// Resets on the first day of every month.
#include "views/editors/MrtInfoSubDlg.h"

class MrtBeginMonthSubDlg : public MrtInfoSubDlg {
public:
    static constexpr int kTemplateId = 25332;
    static constexpr int kLabelId = 25349;
    MrtBeginMonthSubDlg();
};
