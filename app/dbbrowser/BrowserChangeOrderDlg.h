#pragma once
// The user's column order of the description list: one row per displayed
// column with its caption, a "visible" switch and its order number (2-15;
// the first column keeps 1 and stays shown). OK writes the settings when
// every order number is different.
#include <vector>

#include "app/dbbrowser/RecordGrid.h"
#include "ui/Dialog.h"

class CBrowserChangeOrderDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 11117;
    static constexpr int kGridId = 11118;
    static constexpr UINT kUniqueText = 11004;
    // Grid columns: name, the visible switch, the order number and its
    // up and down buttons.
    enum : int { kNameColumn = 0, kVisibleColumn = 1, kOrderColumn = 2, kUpColumn = 3, kDownColumn = 4 };

    explicit CBrowserChangeOrderDlg(ui::Window* parent);

    bool onInitDialog() override;
    void onOK() override;
    bool onNotify(const ui::Notification& n) override;

    ui::Grid* grid() const;
    // Row 1-15 of the grid.
    bool isShown(int row) const;
    int getOrder(int row) const;

private:
    void step(int row, int delta);
    std::vector<int> m_types;
    std::vector<bool> m_shown;
    GridRangeCell m_range;
};
