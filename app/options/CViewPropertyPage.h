#pragma once
// The "View" page: item ids in the tree and what the program shows at
// start-up.
#include "app/options/PersistentPropertyPage.h"

class CViewPropertyPage : public PersistentPropertyPage {
public:
    enum : int {
        kTemplateId = 4750,
        ID_TREE_IDS = 4803,
        ID_STARTUP_GROUP = 5059,
        ID_SHOW_CENTER = 5004,
        ID_OPEN_LAST = 5005,
        ID_BLANK = 5058,
    };
    explicit CViewPropertyPage(CQorOptions* sheet);

    // 0 communication centre, 1 last description, 2 blank screen.
    static int startupChoice(int sessionDlgAtStartUp, int reloadLastDocument);

    bool onInitDialog() override;
    void onOK() override;

private:
    int m_choice = 0;
};
