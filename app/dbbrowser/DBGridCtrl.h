#pragma once
// The browser's grid over one of the two lists: the lists' display texts
// and row state pictures, each list's own sort after a fill, and the
// selected rows with the flags the commands are enabled by. A selected
// row is known by its record's persistence id (field 0), whatever the
// grid's order.
#include <vector>

#include "app/dbbrowser/RecordGrid.h"
#include "dbstorecat/BrowserRowState.h"

class CDBGridCtrl : public RecordGrid {
public:
    // To the parent after each selection analysis (row, col of the focus).
    enum : int { kSelectionAnalysed = -180 };
    // The five state pictures: unlocked, locked, inconsistent, both, marked.
    enum : int { kFirstStateImage = 29130 };
    static void registerStateImages();

    // 0 device descriptions, 1 view masks.
    bool attachList(RecordsetInterface* recordset, const std::vector<GridColumnInfo>& infos, int kind);
    int getListKind() const { return m_listKind; }

    // The persistence id of the record a row shows; -1 for none.
    int getPersistenceId(int row) const;
    std::vector<int> getSelectedIds() const;

    void analyseSelection();
    bool isLockAllowed() const { return m_lockAllowed; }
    bool isUnlockAllowed() const { return m_unlockAllowed; }
    bool isNonArticleSeen() const { return m_nonArticleSeen; }
    // Where the last right press on the list was (client coordinates), on
    // a row or below the rows: the list's menu opens there.
    ui::Point getRightPressPoint() const { return m_rightPress; }

    bool onMouse(const ui::MouseEvent& e) override;

protected:
    CString getFieldText(int field) override;
    int getRowImage() override { return kFirstStateImage + m_state.getStateImage(); }
    void afterFill() override;
    void onSelectionChanged() override { analyseSelection(); }

private:
    int m_listKind = 0;
    BrowserRowState m_state{0};
    std::vector<int> m_ids; // field 0 of each record
    bool m_lockAllowed = false;
    bool m_unlockAllowed = false;
    bool m_nonArticleSeen = false;
    bool m_filling = false;
    ui::Point m_rightPress;
};
