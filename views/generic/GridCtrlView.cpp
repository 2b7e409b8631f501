#include "views/generic/GridCtrlView.h"

#include <cstdint>

#include "base/ResourceMgmt.h"
#include "base/Conversion.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/controls/TableGrid.h"

namespace {

constexpr ui::Style kPlainGridStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP;

CString gridButtonText(unsigned id, const char* fallback)
{
    CString text = fallback;
    ResourceMgmt::loadString(text, id);
    return text;
}

// The fields of a text split at c, empty ones dropped.
std::vector<CString> nonEmptyFields(const CString& text, char c)
{
    std::vector<CString> out;
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(c, start);
        if (end < 0)
            end = text.GetLength();
        if (end > start)
            out.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace

GridCtrlView::GridCtrlView(NodeModel* boundModel, ui::Window* parent, const ui::Rect& rect)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() + model->expandLinkText() : CString();
    createView(parent, 1, rect, caption);
    m_buttonFont = getFont();
    m_buttonFont.pointSize = 8;
}

GridCtrlView::~GridCtrlView() = default;

GridCtrlView* GridCtrlView::createDayTableView(NodeModel* model, ui::Window* parent, int gridId)
{
    auto* view = new GridCtrlView(model, parent, ui::Rect{});
    CString headers;
    for (int i = 0; model && i < model->getEnumValueCount(); ++i) {
        if (!headers.IsEmpty())
            headers += "|";
        headers += model->getEnumValueText(i);
    }
    const ui::Rect r{view->getMarginX(), view->getMarginY(), view->getViewWidth() - view->getGap(),
                     view->getMarginY() + 232};
    view->adoptGrid(MyGridCtrl::CreateDayTableGrid(r, view, gridId, headers), true);
    return view;
}

GridCtrlView* GridCtrlView::createWeekTableView(NodeModel* model, ui::Window* parent)
{
    auto* view = new GridCtrlView(model, parent, ui::Rect{});
    const ui::Rect r{view->getMarginX(), view->getMarginY(), view->getViewWidth() - view->getGap(),
                     view->getMarginY() + 289};
    view->adoptGrid(MyGridCtrl::CreateWeekTableGrid(r, view, kWeekGridId, model ? model->specTail() : CString()),
                    true);
    return view;
}

GridCtrlView* GridCtrlView::createSeasonTableView(NodeModel* model, ui::Window* parent)
{
    auto* view = new GridCtrlView(model, parent, ui::Rect{});
    const ui::Rect r{view->getMarginX(), view->getMarginY(), view->getViewWidth() - view->getGap(),
                     view->getMarginY() + 289};
    view->adoptGrid(
        MyGridCtrl::CreateSeasonTableGrid(r, view, kSeasonGridId, model ? model->specTail() : CString()), true);
    return view;
}

GridCtrlView* GridCtrlView::createSpecialDayTableView(NodeModel* model, ui::Window* parent)
{
    auto* view = new GridCtrlView(model, parent, ui::Rect{});
    const ui::Rect r{view->getMarginX(), view->getMarginY(), view->getViewWidth() - view->getGap(),
                     view->getMarginY() + 289};
    view->adoptGrid(
        MyGridCtrl::CreateSpecialDayTableGrid(r, view, kSpecialDayGridId, model ? model->specTail() : CString()),
        true);
    return view;
}

GridCtrlView* GridCtrlView::createPlainGridView(NodeModel* model, ui::Window* parent)
{
    auto* view = new GridCtrlView(model, parent, ui::Rect{0, 0, 470, 405});
    auto grid = std::make_unique<MyGridCtrl>();
    if (!grid->create(view, kPlainGridId, ui::Rect{0, 0, 465, 400}, kPlainGridStyle))
        grid.reset();
    view->adoptGrid(std::move(grid), false);
    return view;
}

GridCtrlView* GridCtrlView::createForCode(int code, NodeModel* model, ui::Window* parent, int gridId)
{
    switch (code) {
    case 103:
        return createDayTableView(model, parent, gridId != 0 ? gridId : kDayGridId);
    case 104:
        return createWeekTableView(model, parent);
    case 105:
        return createSeasonTableView(model, parent);
    case 106:
        return createSpecialDayTableView(model, parent);
    default:
        return createPlainGridView(model, parent);
    }
}

void GridCtrlView::adoptGrid(std::unique_ptr<MyGridCtrl> grid, bool withButtons)
{
    if (!grid)
        return;
    m_grid = grid.get();
    m_grid->setRefusedCharacters(kSeparators);
    addChild(grid.release());
    if (!withButtons)
        return;
    // A wider pane widens the grid.
    growIndex = 0;
    growsLeft = true;
    childShiftX = 0;
    framed = true;
    createRowButtons();
    move(ui::Rect::fromSize(0, 0, getViewWidth(), getHeight()));
}

void GridCtrlView::createRowButtons()
{
    const int top = getControlHeight(0) + getExtraHeight() + getMarginY();
    const int x = getMarginX();
    const int gap = getItemGap();
    struct Spec {
        int id;
        unsigned textId;
        const char* fallback;
        int left;
        ui::Button** slot;
    } specs[] = {
        {kAddRowId, 25054, "Add row", x, &m_add},
        {kInsertRowId, 25055, "Insert row", x + gap + 80, &m_insert},
        {kDeleteRowId, 25056, "Delete row", x + 2 * gap + 160, &m_delete},
    };
    for (const Spec& s : specs) {
        auto* b = new ui::Button;
        b->create(this, s.id, ui::Rect{s.left, top, s.left + 80, top + 30},
                  ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP, ui::toUtf8(gridButtonText(s.textId, s.fallback)));
        b->setFont(m_buttonFont);
        addChild(b);
        *s.slot = b;
    }
}

int GridCtrlView::getHeight() const
{
    // Without buttons child 1 is missing and counts 0.
    return static_cast<std::int16_t>(getMarginY() + getRowHeight() + getExtraHeight() + getControlHeight(0) +
                                     getControlHeight(1));
}

CString GridCtrlView::getValueString() const
{
    if (!m_grid)
        return CString();
    const ui::GridModel& m = m_grid->model();
    CString out;
    for (int r = m.fixedRows(); r < m.rowCount(); ++r) {
        for (int c = 0; c < m.colCount(); ++c)
            out += "C" + int32ToString(c) + "=" + m_grid->cellText(r, c) + "%";
        out += "|";
    }
    return out;
}

void GridCtrlView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    if (!m_grid)
        return;
    ApplyScope applying(*this);
    ui::GridModel& m = m_grid->model();
    const std::vector<CString> rows = nonEmptyFields(text, '|');
    int written = 0;
    for (size_t d = 0; d < rows.size(); ++d) {
        const int r = m.fixedRows() + static_cast<int>(d);
        if (m.rowCount() < r + 1)
            m_grid->AddRow(true);
        if (m.rowCount() < r + 1)
            break; // the table is full
        const std::vector<CString> entries = nonEmptyFields(rows[d], '%');
        for (size_t i = 0; i < entries.size(); ++i) {
            const int at = entries[i].Find('=');
            if (at >= 1 && m.isValid(r, static_cast<int>(i)))
                m_grid->setCellText(r, static_cast<int>(i), entries[i].Mid(at + 1));
        }
        ++written;
    }
    // Rows a shorter text no longer has go: the grid shows the model.
    while (m.rowCount() > m.fixedRows() + written)
        m.deleteRow(m.rowCount() - 1);
    m_grid->refresh();
    m_grid->invalidate();
    m_grid->UpdateRowButtons();
    updateRowButtons();
}

void GridCtrlView::applyAccessMask()
{
    GroupView::applyAccessMask();
    updateRowButtons();
}

void GridCtrlView::updateRowButtons()
{
    if (!m_grid)
        return;
    const bool on = m_grid->isEnabled();
    if (m_add)
        m_add->enable(on && m_grid->CanAddRow());
    if (m_insert)
        m_insert->enable(on && m_grid->CanInsertRow());
    if (m_delete)
        m_delete->enable(on && m_grid->CanDeleteRow() && m_grid->dataRowCount() > 0);
}

void GridCtrlView::addRow()
{
    if (m_grid)
        m_grid->AddRow(false);
}

void GridCtrlView::insertRow()
{
    if (m_grid)
        m_grid->InsertRow();
}

void GridCtrlView::deleteRow()
{
    if (m_grid)
        m_grid->DeleteRow();
}

bool GridCtrlView::onNotify(const ui::Notification& n)
{
    if (!m_grid || !n.source || n.source->getParent() != this)
        return GroupView::onNotify(n);
    if (n.code == 0) {
        updateRowButtons();
        switch (n.id) {
        case kAddRowId:
            m_grid->AddRow(false);
            break;
        case kInsertRowId:
            m_grid->InsertRow();
            break;
        case kDeleteRowId:
            m_grid->DeleteRow();
            break;
        default:
            break;
        }
    }
    m_grid->UpdateRowButtons();
    updateRowButtons();
    // Taken here: edits reach the model when the pane next applies them.
    return n.code == 0;
}
