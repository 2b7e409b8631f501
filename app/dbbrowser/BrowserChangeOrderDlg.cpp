#include "app/dbbrowser/BrowserChangeOrderDlg.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "app/dbbrowser/BrowserColumns.h"
#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "ui/Painter.h"
#include "ui/Services.h"
#include "ui/Styles.h"
#include "ui/Text.h"
#include "views/dialogs/MessageBoxA.h"

namespace {
constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr const char* kChecked = "[x] visible";
constexpr const char* kUnchecked = "[ ] visible";

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = CBrowserChangeOrderDlg::kTemplateId;
        t.cx = 268;
        t.cy = 262;
        t.caption = "Change Column Order";
        t.items = {
            {ui::ItemKind::Grid, CBrowserChangeOrderDlg::kGridId, "", 7, 7, 254, 220,
             kVisible | ui::WS_BORDER | ui::WS_TABSTOP},
            {ui::ItemKind::Button, ui::IDOK, "OK", 157, 238, 50, 14, kVisible | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 211, 238, 50, 14, kVisible | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

std::string text(UINT id)
{
    CString out;
    ResourceMgmt::loadString(out, id);
    return ui::toUtf8(out);
}
} // namespace

CBrowserChangeOrderDlg::CBrowserChangeOrderDlg(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerTemplate();
    m_range.setRange(1, 2, BrowserColumnSettings::kColumns);
}

ui::Grid* CBrowserChangeOrderDlg::grid() const
{
    return getItemAs<ui::Grid>(kGridId);
}

bool CBrowserChangeOrderDlg::onInitDialog()
{
    const BrowserColumnSettings settings = BrowserColumnSettings::read(false);
    m_types = settings.order;
    m_shown = settings.shown;
    ui::Grid* g = grid();
    if (g == nullptr)
        return true;
    ui::GridModel& m = g->model();
    m.setSize(BrowserColumnSettings::kColumns + 1, 5);
    m.setFixed(1, 1);
    m.setText(0, kNameColumn, text(11014));
    m.setText(0, kVisibleColumn, text(11015));
    m.setText(0, kOrderColumn, text(11016));
    const ui::Color background{255, 255, 224};
    const unsigned right = static_cast<unsigned>(ui::TextAlign::Right);
    for (int row = 1; row <= BrowserColumnSettings::kColumns; ++row) {
        const size_t i = static_cast<size_t>(row - 1);
        m.setText(row, kNameColumn, ui::toUtf8(CDBBrowserTypes::getColumnCaption(m_types[i])));
        m.cell(row, kNameColumn).align = right;
        ui::GridCell& visible = m.cell(row, kVisibleColumn);
        visible.text = m_shown[i] ? kChecked : kUnchecked;
        visible.readOnly = true;
        visible.button = row > 1;
        ui::GridCell& order = m.cell(row, kOrderColumn);
        order.text = std::to_string(row);
        order.align = right;
        order.readOnly = true;
        for (int c = kVisibleColumn; c <= kOrderColumn; ++c)
            m.cell(row, c).background = background;
        for (int c : {kUpColumn, kDownColumn}) {
            ui::GridCell& button = m.cell(row, c);
            button.text = c == kUpColumn ? "+" : "-";
            button.readOnly = true;
            button.button = row > 1; // the first column keeps order 1
        }
    }
    g->setEditable(false);
    g->fitColumnsToContents();
    g->refresh();
    return true;
}

bool CBrowserChangeOrderDlg::isShown(int row) const
{
    ui::Grid* g = grid();
    return g != nullptr && g->model().text(row, kVisibleColumn) == kChecked;
}

int CBrowserChangeOrderDlg::getOrder(int row) const
{
    ui::Grid* g = grid();
    return g != nullptr ? stringToInt(ui::toCp1252(g->model().text(row, kOrderColumn))) : 0;
}

void CBrowserChangeOrderDlg::step(int row, int delta)
{
    ui::Grid* g = grid();
    if (g == nullptr || row < 2)
        return;
    CString next;
    next.Format("%d", getOrder(row) + delta);
    // The range cell keeps the number inside 2-15.
    m_range.setText(g->model().cell(row, kOrderColumn), next);
    g->refresh();
}

bool CBrowserChangeOrderDlg::onNotify(const ui::Notification& n)
{
    if (n.id == kGridId && n.code == ui::GVN_BUTTONCLICK && n.row >= 2) {
        ui::Grid* g = grid();
        if (n.col == kVisibleColumn && g != nullptr) {
            ui::GridCell& cell = g->model().cell(n.row, kVisibleColumn);
            cell.text = cell.text == kChecked ? kUnchecked : kChecked;
            g->refresh();
        } else if (n.col == kUpColumn || n.col == kDownColumn) {
            step(n.row, n.col == kUpColumn ? 1 : -1);
        }
        return true;
    }
    return ui::Dialog::onNotify(n);
}

void CBrowserChangeOrderDlg::onOK()
{
    const int rows = BrowserColumnSettings::kColumns;
    std::set<int> orders;
    for (int row = 1; row <= rows; ++row)
        orders.insert(getOrder(row));
    if (static_cast<int>(orders.size()) != rows || *orders.begin() != 1 || *orders.rbegin() != rows) {
        MessageBoxA::showMessageBoxById(kUniqueText, ui::MB_OK, ui::MB_ICONINFORMATION, 0);
        return;
    }
    BrowserColumnSettings settings;
    settings.order.assign(static_cast<size_t>(rows), 0);
    settings.shown.assign(static_cast<size_t>(rows), false);
    for (int row = 1; row <= rows; ++row) {
        const size_t at = static_cast<size_t>(getOrder(row) - 1);
        settings.order[at] = m_types[static_cast<size_t>(row - 1)];
        settings.shown[at] = row == 1 || isShown(row);
    }
    settings.write();
    ui::Dialog::onOK();
}
