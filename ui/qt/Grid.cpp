/*
 * Shows a GridModel in a QTableView and carries edits, selection, clicks and clipboard traffic
 * back to the program. The program counts rows and columns with the header row and column
 * included, the view without them, so mappingOf() is applied where a number crosses over. The
 * adapter and delegate hold just a Grid pointer and read the model at call time, so the widget
 * must not outlive the grid. A model change runs refresh(), which resets the view and reapplies
 * sizes, headers and focus. User actions travel the other way, from view signals and the event
 * filter to WindowImpl::notify().
 */
#include "ui/Grid.h"

#include <algorithm>
#include <QtCore/QAbstractTableModel>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>

#include "ui/Painter.h"
#include "ui/qt/Internal.h"
#include "ui/qt/WindowImpl.h"

namespace ui {

using detail::qs;
using detail::u8;
using detail::WindowImpl;

namespace {

// Row 0 and column 0 of the program's model are the toolkit's headers when
// the model has fixed rows and columns; further fixed cells are cells.
struct Mapping {
    // Subtract these to turn a model position into a view index, add them to go back: with both at
    // 1, model cell (3, 2) is view index (2, 1).
    int hr;
    int hc;
};

// Worked out anew on each call, because the model's fixed counts may change between two calls.
// Three fixed rows still give hr = 1, since the toolkit has a single header row.
Mapping mappingOf(const GridModel& m)
{
    return {m.fixedRows() > 0 ? 1 : 0, m.fixedCols() > 0 ? 1 : 0};
}

Qt::Alignment alignmentOf(unsigned align)
{
    // Bit 0x2 is tested first, so a value of 3 aligns right and not centred.
    Qt::Alignment a = (align & 0x2) ? Qt::AlignRight : (align & 0x1) ? Qt::AlignHCenter : Qt::AlignLeft;
    return a | Qt::AlignVCenter;
}

// The toolkit's read and write access to the grid's model. It keeps no copy of the cells, so a
// change in the program's model needs no transfer, just a reset() to make the view ask again.
class GridAdapter : public QAbstractTableModel {
public:
    explicit GridAdapter(Grid* grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

    // The empty reset pair makes the view drop its current index and selection and query the
    // counts anew. refresh() saves the focus cell beforehand for that reason.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // A valid parent asks for the children of a cell, and a flat table has none.
        if (parent.isValid())
            return 0;
        // Without the lower bound, a model with a fixed row but no rows yet would report 0 - 1 =
        // -1.
        return std::max(0, m_grid->model().rowCount() - mappingOf(m_grid->model()).hr);
    }
    int columnCount(const QModelIndex& parent) const override
    {
        if (parent.isValid())
            return 0;
        return std::max(0, m_grid->model().colCount() - mappingOf(m_grid->model()).hc);
    }

    // Answers one aspect of a cell at a time. An empty QVariant leaves that aspect to the
    // toolkit's default look.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const GridModel& m = m_grid->model();
        const Mapping map = mappingOf(m);
        const GridCell& c = m.cell(index.row() + map.hr, index.column() + map.hc);
        // Catches the fixed cells beyond the header. With two fixed rows, model row 1 is view row
        // 0, and 1 < 2 marks it as fixed.
        const bool fixed = index.row() + map.hr < m.fixedRows() || index.column() + map.hc < m.fixedCols();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // A button cell hands out no text here; GridDelegate::paint() takes the caption
            // straight from the model instead.
            return c.button ? QVariant() : QVariant(qs(c.text));
        case Qt::BackgroundRole:
            // Alpha 0 means that the cell sets no colour of its own. An explicit colour is tested
            // first and so wins over the button shade of fixed cells.
            if (c.background.a)
                return QBrush(detail::qcolor(c.background));
            if (fixed)
                return QApplication::palette().brush(QPalette::Button);
            return {};
        case Qt::ForegroundRole:
            return c.foreground.a ? QVariant(QBrush(detail::qcolor(c.foreground))) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignmentOf(c.align));
        case Qt::DecorationRole:
            // Image number 0 stands for no picture. A resource that yields an empty image is
            // treated likewise, so the cell shows its text alone.
            if (c.image != 0)
                if (const Image picture = Image::fromResource(c.image); !picture.isEmpty())
                    return QPixmap::fromImage(detail::qimage(picture));
            return {};
        default:
            return {};
        }
    }

    // Reads header texts and colours from model row 0 or column 0. The section number is shifted
    // by the other axis: with a fixed column, horizontal section 0 is model cell (0, 1).
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const GridModel& m = m_grid->model();
        const Mapping map = mappingOf(m);
        if (role == Qt::DisplayRole) {
            if (orientation == Qt::Horizontal)
                return map.hr ? qs(m.text(0, section + map.hc)) : QString();
            return map.hc ? qs(m.text(section + map.hr, 0)) : QString();
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
            const bool horizontal = orientation == Qt::Horizontal;
            // Without a fixed row or column there is no header cell to read, and row 0 or column 0
            // would then be ordinary data.
            if (horizontal ? !map.hr : !map.hc)
                return {};
            const GridCell& c = horizontal ? m.cell(0, section + map.hc) : m.cell(section + map.hr, 0);
            const Color colour = role == Qt::BackgroundRole ? c.background : c.foreground;
            // The empty answer matters to ColouredHeader, which falls back to the standard
            // painting when neither colour converts to a brush.
            return colour.a ? QVariant(QBrush(detail::qcolor(colour))) : QVariant();
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const Mapping map = mappingOf(m_grid->model());
        // Both the grid as a whole and the single cell must allow editing.
        if (m_grid->isEditable() && m_grid->model().isEditable(index.row() + map.hr, index.column() + map.hc))
            f |= Qt::ItemIsEditable;
        return f;
    }

    // Takes the text of a finished edit. onEndEdit() is asked before anything is stored, so a
    // refusal leaves the old text in the model and sends no notification.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        const Mapping map = mappingOf(m_grid->model());
        const int row = index.row() + map.hr;
        const int col = index.column() + map.hc;
        const std::string text = u8(value.toString());
        if (!m_grid->onEndEdit(row, col, text))
            return false;
        m_grid->model().cell(row, col).text = text;
        // The text is already stored at this point, so views that repaint on the signal, and the
        // program's handler after it, both find the new value in the model.
        emit dataChanged(index, index);
        if (WindowImpl* impl = m_grid->impl())
            impl->notify(GVN_ENDLABELEDIT, row, col, text);
        return true;
    }

private:
    Grid* m_grid;
};

// Gives the grid a say before an editor opens and paints button cells, which the standard delegate
// would show as empty because the adapter withholds their text.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(Grid* grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const Mapping map = mappingOf(m_grid->model());
        const int row = index.row() + map.hr;
        const int col = index.column() + map.hc;
        // A null editor tells the view not to start editing. The notification below is therefore
        // sent just for edits that onBeginEdit() has let through, and before the editor exists.
        if (!m_grid->onBeginEdit(row, col))
            return nullptr;
        if (WindowImpl* impl = m_grid->impl())
            impl->notify(GVN_BEGINLABELEDIT, row, col, m_grid->model().text(row, col));
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const Mapping map = mappingOf(m_grid->model());
        const GridCell& c = m_grid->model().cell(index.row() + map.hr, index.column() + map.hc);
        if (!c.button) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionButton b;
        // Leaves a margin of one pixel on all four sides, so an 80 by 20 cell holds a 78 by 18
        // button.
        b.rect = option.rect.adjusted(1, 1, -1, -1);
        b.text = qs(c.text);
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        b.palette = option.palette;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &b, p);
    }

private:
    Grid* m_grid;
};

// Level header texts on the model's header colours.
class ColouredHeader : public QHeaderView {
public:
    ColouredHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override
    {
        const QVariant background = model() ? model()->headerData(logical, orientation(), Qt::BackgroundRole) : QVariant();
        const QVariant foreground = model() ? model()->headerData(logical, orientation(), Qt::ForegroundRole) : QVariant();
        // An empty QVariant does not convert to a brush. With no colour from the model, the
        // section is left to the toolkit's own painting.
        if (!background.canConvert<QBrush>() && !foreground.canConvert<QBrush>()) {
            QHeaderView::paintSection(painter, rect, logical);
            return;
        }
        QStyleOptionHeader option;
        // The first call fills in what holds for the whole header, the second what belongs to this
        // section, such as its text. The rectangle and palette are set afterwards so that they are
        // not overwritten.
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logical);
        option.rect = rect;
        option.palette = palette();
        if (foreground.canConvert<QBrush>())
            option.palette.setBrush(QPalette::ButtonText, foreground.value<QBrush>());
        // The background goes first because the label is drawn over it. It may be an empty
        // QVariant here, when the model sets the text colour alone.
        detail::drawHeaderSection(*painter, *this, option, background);
        style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    }
};

// Null as long as the grid has no widget; callers test for that and not for a separate created
// flag.
QTableView* viewOf(const Window* w)
{
    return detail::widgetAs<QTableView>(w);
}

// Passes a null view on as a null adapter, so a caller that needs both can test the adapter alone.
GridAdapter* adapterOf(QTableView* v)
{
    return v ? dynamic_cast<GridAdapter*>(v->model()) : nullptr;
}

} // namespace

Grid::Grid()
{
    // The program may fill the model before create(). refresh() then finds no adapter and returns.
    m_model.setChangeHandler([this] { refresh(); });
}

Grid::~Grid()
{
    // The toolkit's model reads this grid until the widget is gone.
    destroyWindow();
}

// Builds the view, binds it to a WindowImpl and connects its signals. Returns false, changing
// nothing, if the grid already has a window.
bool Grid::create(Window* parent, int id, const Rect& rect, Style style)
{
    if (hasWindow())
        return false;
    auto* view = new QTableView;
    view->setHorizontalHeader(new ColouredHeader(Qt::Horizontal, view));
    view->setVerticalHeader(new ColouredHeader(Qt::Vertical, view));
    auto* adapter = new GridAdapter(this, view);
    // Must come before the connections to selectionModel() below, since setModel() gives the view
    // a new selection model. Later resets keep that object, so the connections last.
    view->setModel(adapter);
    view->setItemDelegate(new GridDelegate(this, view));
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    view->setCornerButtonEnabled(false);
    // A QHeaderView put in by hand is not clickable by default, unlike the one the table makes for
    // itself. Without these two calls sectionClicked would not arrive.
    view->horizontalHeader()->setSectionsClickable(true);
    view->verticalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setHighlightSections(false);
    view->verticalHeader()->setHighlightSections(false);
    view->verticalHeader()->setDefaultSectionSize(20);
    auto* corner = new QLabel(view);
    // refresh() finds the label by this name, so the two strings must stay the same.
    corner->setObjectName("quorlaCorner");
    corner->setAlignment(Qt::AlignCenter);
    corner->setAutoFillBackground(true);
    corner->setFrameStyle(QFrame::Panel | QFrame::Raised);

    WindowImpl* impl = detail::bind(*this, view, parent, id, rect, style, cls::Grid);
    impl->watch(view->viewport());
    // Reports a new current cell in model numbers. The connection has impl as its context and so
    // ends with it.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, impl,
                     [this, impl](const QModelIndex& now, const QModelIndex&) {
                         // programChange keeps silent the focus move that refresh() makes under a
                         // ProgramChange guard.
                         if (!now.isValid() || impl->programChange)
                             return;
                         const Mapping map = mappingOf(m_model);
                         impl->notify(GVN_SELCHANGED, now.row() + map.hr, now.column() + map.hc);
                     });
    // In list mode the selection can change while the current cell stays, as when a row is
    // deselected with Ctrl. One click may therefore send GVN_SELCHANGED from both handlers.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, impl,
                     [this, impl, view](const QItemSelection&, const QItemSelection&) {
                         if (!m_listMode || impl->programChange)
                             return;
                         const QModelIndex now = view->selectionModel()->currentIndex();
                         const Mapping map = mappingOf(m_model);
                         // -1, -1 tells the program that there is no current cell.
                         impl->notify(GVN_SELCHANGED, now.isValid() ? now.row() + map.hr : -1,
                                      now.isValid() ? now.column() + map.hc : -1);
                     });
    QObject::connect(view, &QTableView::clicked, impl, [this, impl](const QModelIndex& i) {
        const Mapping map = mappingOf(m_model);
        const int row = i.row() + map.hr;
        const int col = i.column() + map.hc;
        impl->notify(NM_CLICK, row, col);
        // The plain click has been notified by now, so a program handling both sees NM_CLICK
        // before GVN_BUTTONCLICK. The cell is looked up after that first handler has run.
        if (m_model.cell(row, col).button)
            impl->notify(GVN_BUTTONCLICK, row, col, m_model.text(row, col));
    });
    QObject::connect(view, &QTableView::doubleClicked, impl, [this, impl](const QModelIndex& i) {
        const Mapping map = mappingOf(m_model);
        impl->notify(NM_DBLCLK, i.row() + map.hr, i.column() + map.hc);
    });
    // A click on a column heading is reported as a click in model row 0, and one on a row heading
    // below as a click in model column 0.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, impl, [this, impl](int s) {
        impl->notify(NM_CLICK, 0, s + mappingOf(m_model).hc);
    });
    QObject::connect(view->verticalHeader(), &QHeaderView::sectionClicked, impl, [this, impl](int s) {
        impl->notify(NM_CLICK, s + mappingOf(m_model).hr, 0);
    });
    // Sees events before the view does; returning true ends their handling there.
    impl->filter = [this, impl, view](QObject* watched, QEvent* e) {
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->matches(QKeySequence::Copy)) {
                // Taken over from the view, whose own copy action would not go through the model's
                // copyText().
                copySelection();
                return true;
            }
            if (ke->matches(QKeySequence::Paste)) {
                pasteAtFocus();
                return true;
            }
        }
        // The position of a mouse event is relative to the watched widget, and indexAt() expects
        // viewport coordinates, hence the test for the viewport.
        if (e->type() == QEvent::MouseButtonPress && watched == view->viewport()) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::RightButton) {
                const QModelIndex i = view->indexAt(me->position().toPoint());
                const Mapping map = mappingOf(m_model);
                // A right click beside the cells is reported too, as -1, -1. The event then goes
                // on to the view.
                impl->notify(NM_RCLICK, i.isValid() ? i.row() + map.hr : -1, i.isValid() ? i.column() + map.hc : -1);
            }
        }
        return false;
    };
    // Brings in whatever the model held before the window existed.
    refresh();
    return true;
}

// Lets the view measure its columns and stores the widths in the model, so that later refreshes
// keep them.
void Grid::fitColumnsToContents()
{
    QTableView* v = viewOf(this);
    if (!v)
        return;
    refresh();
    v->resizeColumnsToContents();
    const Mapping map = mappingOf(m_model);
    // The widths are read in full before the first is stored. If setColWidth() fires the change
    // handler, refresh() puts the model's old widths back on the view, and the columns not yet
    // read would lose their measured size.
    std::vector<int> widths;
    for (int c = map.hc; c < m_model.colCount(); ++c)
        widths.push_back(v->columnWidth(c - map.hc));
    for (size_t i = 0; i < widths.size(); ++i)
        m_model.setColWidth(map.hc + static_cast<int>(i), widths[i]);
}

// Rebuilds the view's state from the model. The focus cell is read before the reset, which
// discards it, and put back last, once the new rows and columns exist. A larger selection is not
// restored.
void Grid::refresh()
{
    QTableView* v = viewOf(this);
    GridAdapter* a = adapterOf(v);
    if (!a)
        return;
    int row = -1;
    int col = -1;
    getFocusCell(row, col);
    a->reset();
    const Mapping map = mappingOf(m_model);
    v->horizontalHeader()->setVisible(map.hr != 0);
    v->verticalHeader()->setVisible(map.hc != 0);
    for (int c = map.hc; c < m_model.colCount(); ++c) {
        // A negative model width hides the column, 0 leaves the width to the view, and a positive
        // one is applied.
        v->setColumnHidden(c - map.hc, m_model.colWidth(c) < 0);
        if (m_model.colWidth(c) > 0)
            v->setColumnWidth(c - map.hc, m_model.colWidth(c));
    }
    for (int r = map.hr; r < m_model.rowCount(); ++r)
        if (m_model.rowHeight(r) > 0)
            v->setRowHeight(r - map.hr, m_model.rowHeight(r));
    // Column 0 is the vertical header itself and has no section, so its width goes to the header
    // widget. Row 0 is treated in the same way below.
    if (map.hc && m_model.colWidth(0) > 0)
        v->verticalHeader()->setFixedWidth(m_model.colWidth(0));
    if (map.hr && m_model.rowHeight(0) > 0)
        v->horizontalHeader()->setFixedHeight(m_model.rowHeight(0));
    if (auto* corner = v->findChild<QLabel*>("quorlaCorner")) {
        // The corner exists just where both headers meet; it stands for model cell (0, 0), which
        // neither header shows.
        const bool show = map.hr && map.hc;
        corner->setVisible(show);
        if (show) {
            corner->setText(qs(m_model.text(0, 0)));
            const int f = v->frameWidth();
            // The headers' own sizes where the model fixes them.
            const int cw = m_model.colWidth(0) > 0 ? m_model.colWidth(0) : v->verticalHeader()->sizeHint().width();
            const int ch = m_model.rowHeight(0) > 0 ? m_model.rowHeight(0) : v->horizontalHeader()->sizeHint().height();
            // The label is a child of the view and not of the viewport, so it starts inside the
            // frame.
            corner->setGeometry(f, f, cw, ch);
            corner->raise();
        }
    }
    if (row >= 0 && col >= 0) {
        // Marks the focus move as the program's own while in scope, so that the user's handlers
        // are not told of a change that did not happen.
        detail::ProgramChange change(impl());
        setFocusCell(row, col);
    }
}

// Sets both to -1 first, so that no window and no current cell look the same to the caller.
void Grid::getFocusCell(int& row, int& col) const
{
    row = col = -1;
    QTableView* v = viewOf(this);
    if (!v)
        return;
    const QModelIndex i = v->currentIndex();
    if (!i.isValid())
        return;
    const Mapping map = mappingOf(m_model);
    row = i.row() + map.hr;
    col = i.column() + map.hc;
}

// A position outside the body, such as row 0 under a header, becomes index -1, which is invalid,
// and the focus stays where it was. The move also replaces the selection with that one cell.
void Grid::setFocusCell(int row, int col)
{
    QTableView* v = viewOf(this);
    GridAdapter* a = adapterOf(v);
    if (!a)
        return;
    const Mapping map = mappingOf(m_model);
    const QModelIndex i = a->index(row - map.hr, col - map.hc);
    if (!i.isValid())
        return;
    v->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

// Gives the smallest block around the selected cells, both corners included, or -1 four times if
// nothing is selected. Rows 2 and 5 picked in list mode give 2 to 5, with the unselected rows
// between them.
void Grid::getSelection(int& r0, int& c0, int& r1, int& c1) const
{
    r0 = c0 = r1 = c1 = -1;
    QTableView* v = viewOf(this);
    if (!v)
        return;
    const QModelIndexList sel = v->selectionModel()->selectedIndexes();
    if (sel.isEmpty())
        return;
    const Mapping map = mappingOf(m_model);
    // The minima start above any real index, while the maxima keep the -1 set earlier, so the
    // first cell replaces all four.
    r0 = c0 = 1 << 30;
    for (const QModelIndex& i : sel) {
        r0 = std::min(r0, i.row() + map.hr);
        c0 = std::min(c0, i.column() + map.hc);
        r1 = std::max(r1, i.row() + map.hr);
        c1 = std::max(c1, i.column() + map.hc);
    }
}

// Selects the block between two corners, both included, and leaves the current cell where it is.
void Grid::setSelection(int r0, int c0, int r1, int c1)
{
    QTableView* v = viewOf(this);
    GridAdapter* a = adapterOf(v);
    if (!a)
        return;
    const Mapping map = mappingOf(m_model);
    const QItemSelection sel(a->index(r0 - map.hr, c0 - map.hc), a->index(r1 - map.hr, c1 - map.hc));
    v->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

// List mode selects whole rows and allows gaps between them; otherwise the selection is one
// connected block of cells.
void Grid::setListMode(bool listMode)
{
    m_listMode = listMode;
    QTableView* v = viewOf(this);
    if (!v)
        return;
    v->setSelectionBehavior(listMode ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    v->setSelectionMode(listMode ? QAbstractItemView::ExtendedSelection : QAbstractItemView::ContiguousSelection);
}

std::vector<int> Grid::getSelectedRows() const
{
    std::vector<int> rows;
    QTableView* v = viewOf(this);
    if (!v)
        return rows;
    const Mapping map = mappingOf(m_model);
    for (const QModelIndex& i : v->selectionModel()->selectedIndexes())
        rows.push_back(i.row() + map.hr);
    // A row appears once for each selected cell, and unique() removes adjacent repeats, so sorting
    // must come first: 5, 5, 2, 2 becomes 2, 5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Replaces the selection with the given model rows. Rows under the header or past the end are
// skipped, and an empty list clears the selection.
void Grid::selectRows(const std::vector<int>& rows)
{
    QTableView* v = viewOf(this);
    GridAdapter* a = adapterOf(v);
    if (!a)
        return;
    const Mapping map = mappingOf(m_model);
    QItemSelection sel;
    // -1 when there are no columns, which the loop checks, as a row then has no cell to select.
    const int last = a->columnCount(QModelIndex()) - 1;
    for (int r : rows)
        if (r - map.hr >= 0 && r - map.hr < a->rowCount(QModelIndex()) && last >= 0)
            sel.select(a->index(r - map.hr, 0), a->index(r - map.hr, last));
    v->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

// Draws the arrow but sorts nothing. A column under the vertical header gives section -1, which
// turns the arrow off.
void Grid::setSortIndicator(int col, bool ascending)
{
    QTableView* v = viewOf(this);
    if (!v)
        return;
    const int section = col - mappingOf(m_model).hc;
    v->horizontalHeader()->setSortIndicatorShown(section >= 0);
    v->horizontalHeader()->setSortIndicator(section >= 0 ? section : -1,
                                            ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The focus policy tells an editor from passive children such as labels, which take no focus.
bool Grid::isEditing() const
{
    QTableView* v = viewOf(this);
    if (!v)
        return false;
    // An open editor is a child of the viewport.
    for (QWidget* w : v->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            return true;
    return false;
}

// Needs no refresh: flags() asks again when an edit is about to start. An editor already open
// stays open.
void Grid::setEditable(bool editable)
{
    m_editable = editable;
}

// The width is kept by the view and not by the grid, so a call before create() has no effect. The
// same goes for setDefaultRowHeight().
void Grid::setDefaultColWidth(int width)
{
    if (QTableView* v = viewOf(this))
        v->horizontalHeader()->setDefaultSectionSize(width);
}

void Grid::setDefaultRowHeight(int height)
{
    if (QTableView* v = viewOf(this))
        v->verticalHeader()->setDefaultSectionSize(height);
}

// The cell's place in coordinates of the view widget, headers included. A cell with no visible
// place gives an empty Rect.
Rect Grid::getCellRect(int row, int col) const
{
    QTableView* v = viewOf(this);
    GridAdapter* a = adapterOf(v);
    if (!a)
        return {};
    const Mapping map = mappingOf(m_model);
    // The viewport starts right of and below the headers. With an offset of (41, 21), a cell at
    // viewport (0, 0) is returned at (41, 21).
    const QPoint off = v->viewport()->mapTo(v, QPoint(0, 0));
    if (map.hr && row == 0 && col >= map.hc) {
        const QHeaderView* h = v->horizontalHeader();
        // Along the header the section position is relative to the viewport and needs the offset;
        // across it, the header's own place in the view is used.
        return Rect::fromSize(h->sectionViewportPosition(col - map.hc) + off.x(), h->mapTo(v, QPoint(0, 0)).y(),
                              h->sectionSize(col - map.hc), h->height());
    }
    if (map.hc && col == 0 && row >= map.hr) {
        const QHeaderView* h = v->verticalHeader();
        return Rect::fromSize(h->mapTo(v, QPoint(0, 0)).x(), h->sectionViewportPosition(row - map.hr) + off.y(),
                              h->width(), h->sectionSize(row - map.hr));
    }
    const QRect r = v->visualRect(a->index(row - map.hr, col - map.hc));
    return r.isValid() ? detail::rect(r.translated(off)) : Rect{};
}

// Searches row by row from (0, 0), so a header cell is found before a body cell scrolled beneath
// it. The cost grows with rows times columns.
bool Grid::hitTest(Point p, int& row, int& col) const
{
    row = col = -1;
    for (int r = 0; r < m_model.rowCount(); ++r)
        for (int c = 0; c < m_model.colCount(); ++c)
            if (getCellRect(r, c).contains(p)) {
                row = r;
                col = c;
                return true;
            }
    return false;
}

void Grid::copySelection()
{
    int r0, c0, r1, c1;
    getSelection(r0, c0, r1, c1);
    // With nothing selected the focus cell is copied as a block of one. If there is none either,
    // r0 is still -1 and the clipboard keeps its content.
    if (r0 < 0) {
        getFocusCell(r0, c0);
        r1 = r0;
        c1 = c0;
    }
    if (r0 < 0)
        return;
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(qs(m_model.copyText(r0, c0, r1, c1)));
}

// Pastes with the focus cell as the starting point, provided that the grid is editable. The
// program is notified just when pasteText() returns more than 0.
void Grid::pasteAtFocus()
{
    int row, col;
    getFocusCell(row, col);
    QClipboard* cb = QGuiApplication::clipboard();
    if (row < 0 || !cb || !m_editable)
        return;
    if (m_model.pasteText(row, col, u8(cb->text())) > 0 && m_impl)
        m_impl->notify(GVN_PASTED, row, col);
}

// Lets every edit begin; false would make createEditor() return no editor.
bool Grid::onBeginEdit(int, int)
{
    return true;
}

// Accepts every text; false would make setData() drop it.
bool Grid::onEndEdit(int, int, const std::string&)
{
    return true;
}

} // namespace ui
