#pragma once
// The element view of a time-of-use calendar table: the table's grid with
// the buttons "Add row", "Insert row" and "Delete row" below it. The value
// text is the stored form of the tables: per data row "C<j>=<cell>%" for
// every column, each row closed by "|".
#include <memory>

#include "views/framework/GroupView.h"

class MyGridCtrl;

class GridCtrlView : public GroupView {
public:
    static constexpr int kAddRowId = 25005;
    static constexpr int kInsertRowId = 25007;
    static constexpr int kDeleteRowId = 25009;
    static constexpr int kDayGridId = 25024;
    static constexpr int kWeekGridId = 25032;
    static constexpr int kSeasonGridId = 25033;
    static constexpr int kSpecialDayGridId = 25034;
    static constexpr int kPlainGridId = 25035;
    // What a cell may not hold: the separators of the value text.
    static constexpr const char* kSeparators = "|%";

    static GridCtrlView* createDayTableView(NodeModel* model, ui::Window* parent, int gridId);
    static GridCtrlView* createWeekTableView(NodeModel* model, ui::Window* parent);
    static GridCtrlView* createSeasonTableView(NodeModel* model, ui::Window* parent);
    static GridCtrlView* createSpecialDayTableView(NodeModel* model, ui::Window* parent);
    static GridCtrlView* createPlainGridView(NodeModel* model, ui::Window* parent);
    // By the model's view type code (103 to 107).
    static GridCtrlView* createForCode(int code, NodeModel* model, ui::Window* parent, int gridId);

    ~GridCtrlView() override;

    CString getValueString() const override;
    // The grid then holds exactly the rows of the text.
    void setValueString(const CString& text) override;
    bool onNotify(const ui::Notification& n) override;
    // The row buttons then follow what the grid can do.
    void applyAccessMask() override;

    int getMarginX() const override { return 15; }
    int getExtraHeight() const override { return 10; }
    int getItemGap() const override { return 20; }
    int getHeight() const override;

    void updateRowButtons();
    void addRow();
    void insertRow();
    void deleteRow();

    MyGridCtrl* grid() const { return m_grid; }
    ui::Button* addButton() const { return m_add; }
    ui::Button* insertButton() const { return m_insert; }
    ui::Button* deleteButton() const { return m_delete; }

private:
    GridCtrlView(NodeModel* model, ui::Window* parent, const ui::Rect& rect);
    void adoptGrid(std::unique_ptr<MyGridCtrl> grid, bool withButtons);
    void createRowButtons();

    MyGridCtrl* m_grid = nullptr;
    ui::Button* m_add = nullptr;
    ui::Button* m_insert = nullptr;
    ui::Button* m_delete = nullptr;
    ui::Font m_buttonFont;
};
