// Options of the basic controls and the grid that only some of the
// program's controls ask for.
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTableView>

#include <map>

#include "ui/Controls.h"
#include "ui/Grid.h"
#include "ui/qt/Internal.h"
#include "ui/qt/WindowImpl.h"

namespace ui {

using detail::qs;
using detail::WindowImpl;

namespace {

// The application's style with another mask character for password edits.
class MaskStyle : public QProxyStyle {
public:
    explicit MaskStyle(int ch) : m_ch(ch) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_ch;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    int m_ch;
};

QStyle* maskStyle(int ch)
{
    // One per character for the application's life; the widgets only use it.
    static std::map<int, QPointer<MaskStyle>> styles;
    // The first request for a character makes a null entry. The pointer also turns null when the
    // application deletes its child style, so a later application gets a new one instead of a
    // dangling pointer.
    QPointer<MaskStyle>& s = styles[ch];
    if (!s) {
        s = new MaskStyle(ch);
        s->setParent(qApp);
    }
    return s.data();
}

} // namespace

// Zero shows the plain text again; any other value is the character code drawn for each typed one,
// so 42 masks with asterisks. The text itself stays as it is.
void Edit::setPasswordChar(int ch)
{
    auto* e = detail::widgetAs<QLineEdit>(this);
    if (!e)
        return;
    if (ch == 0) {
        // A null style puts the edit back on the application's style.
        e->setStyle(nullptr);
        e->setEchoMode(QLineEdit::Normal);
        e->setContextMenuPolicy(Qt::DefaultContextMenu);
        // The toolkit knows nothing of these style bits, so the wrapper's record is changed by
        // hand along with the echo mode.
        m_impl->style &= ~ES_PASSWORD;
        return;
    }
    e->setStyle(maskStyle(ch));
    e->setEchoMode(QLineEdit::Password);
    e->setContextMenuPolicy(Qt::NoContextMenu);
    e->setDragEnabled(false);
    m_impl->style |= ES_PASSWORD;
}

void ComboBox::setColors(Color text, Color background)
{
    auto* c = detail::widgetAs<QComboBox>(this);
    if (!c)
        return;
    // Starts from the widget's present palette so that the roles not named here, such as the
    // selection's, keep their colours. Setting a role without a group covers the disabled and
    // inactive states too.
    auto paint = [&](QWidget* w) {
        QPalette pal = w->palette();
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
            pal.setColor(role, detail::qcolor(background));
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            pal.setColor(role, detail::qcolor(text));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    };
    paint(c);
    // Only an editable combo box has a line edit. It and the drop-down list are widgets of their
    // own, and the list's rows are drawn on its viewport, so each is coloured separately.
    if (QLineEdit* edit = c->lineEdit())
        paint(edit);
    if (QAbstractItemView* view = c->view()) {
        paint(view);
        paint(view->viewport());
    }
}

void ListBox::setCheckBoxes(bool on)
{
    auto* l = detail::widgetAs<QListWidget>(this);
    if (!l || (m_impl->numbers["checkBoxes"] != 0) == on)
        return;
    m_impl->numbers["checkBoxes"] = on ? 1 : 0;
    // The row inserted handler keeps a copy of this lambda beyond the call, hence the captures by
    // value. The flag is read at each run, so rows added after the boxes were turned off get none.
    auto prepare = [l, impl = m_impl](int first, int last) {
        for (int i = first; i <= last && i < l->count(); ++i) {
            QListWidgetItem* item = l->item(i);
            // The box shows the state; the toolkit must not change it itself.
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // A row shows a box while its check state is a valid value. Turning the boxes on keeps
            // a state already set and starts the others unchecked; turning them off clears the
            // state, so the ticks are lost.
            if (impl->numbers["checkBoxes"])
                item->setData(Qt::CheckStateRole, item->data(Qt::CheckStateRole).isValid()
                                                      ? item->data(Qt::CheckStateRole)
                                                      : QVariant(Qt::Unchecked));
            else
                item->setData(Qt::CheckStateRole, QVariant());
        }
    };
    // For an empty list the last index is -1 and the loop does nothing.
    prepare(0, l->count() - 1);
    if (!on)
        return;
    QObject::connect(l->model(), &QAbstractItemModel::rowsInserted, m_impl,
                     [prepare](const QModelIndex&, int first, int last) { prepare(first, last); });
    // A click leaves the tick alone and only reports the row; whoever handles NM_CLICK decides
    // whether to call setCheck.
    QObject::connect(l, &QListWidget::itemClicked, m_impl, [l, impl = m_impl](QListWidgetItem* item) {
        if (impl->numbers["checkBoxes"])
            impl->notify(NM_CLICK, l->row(item));
    });
}

bool ListBox::getCheck(int index) const
{
    auto* l = detail::widgetAs<QListWidget>(this);
    // A row without a check state reads as unchecked, as does an index out of range.
    return l && index >= 0 && index < l->count() && l->item(index)->checkState() == Qt::Checked;
}

void ListBox::setCheck(int index, bool checked)
{
    auto* l = detail::widgetAs<QListWidget>(this);
    // Works although the rows are not user checkable: that flag limits the user's clicks, not
    // calls from the program.
    if (l && index >= 0 && index < l->count())
        l->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

Rect ListBox::getItemRect(int index) const
{
    auto* l = detail::widgetAs<QListWidget>(this);
    if (!l || index < 0 || index >= l->count())
        return {};
    // The toolkit answers in viewport coordinates, while callers expect those of the whole list,
    // frame included. With the viewport at (1, 1), a row at (0, 16) is returned at (1, 17).
    const QRect r = l->visualItemRect(l->item(index));
    return detail::rect(r.translated(l->viewport()->mapTo(l, QPoint(0, 0))));
}

// Grid

namespace {

// Paints the horizontal header's sections with their texts turned upwards.
class VerticalHeaderText : public QObject {
public:
    static constexpr const char* kName = "quorlaUprightHeaderText";

    // The header owns this object as its child. The filter sits on the viewport because that is
    // the widget a header paints on.
    VerticalHeaderText(QHeaderView* header, const QFont& font) : QObject(header), m_header(header), m_font(font)
    {
        setObjectName(kName);
        header->viewport()->installEventFilter(this);
    }
    void setFont(const QFont& font) { m_font = font; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        QWidget* vp = m_header->viewport();
        QPainter p(vp);
        QAbstractItemModel* model = m_header->model();
        // Sections are counted by logical index and placed by their viewport position, so moved or
        // scrolled columns are drawn where they show.
        for (int i = 0; i < m_header->count(); ++i) {
            if (m_header->isSectionHidden(i))
                continue;
            const QRect r(m_header->sectionViewportPosition(i), 0, m_header->sectionSize(i), vp->height());
            if (!r.intersects(vp->rect()))
                continue;
            QStyleOptionHeader opt;
            opt.initFrom(m_header);
            opt.rect = r;
            opt.section = i;
            opt.orientation = Qt::Horizontal;
            opt.state |= QStyle::State_Raised | QStyle::State_Horizontal;
            // Without a model every role is an invalid value: the section keeps the style's
            // background, an empty text and the palette's colour.
            const auto role = [&](Qt::ItemDataRole r) { return model ? model->headerData(i, Qt::Horizontal, r) : QVariant(); };
            detail::drawHeaderSection(p, *m_header, opt, role(Qt::BackgroundRole));
            const QString text = role(Qt::DisplayRole).toString();
            const QVariant foreground = role(Qt::ForegroundRole);
            // Saved for each section, as the shift and rotation below would otherwise add up from
            // one column to the next.
            p.save();
            p.setFont(m_font);
            p.setPen(foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color()
                                                     : m_header->palette().color(QPalette::ButtonText));
            // Upwards from the bottom edge, centred across the column.
            p.translate(r.left(), r.bottom());
            // After the turn x runs up the section and y runs to the right, so height and width
            // change places. A section 20 wide and 80 high gets a text box 74 long and 20 across,
            // leaving 3 pixels free at either end.
            p.rotate(-90);
            p.drawText(QRect(3, 0, r.height() - 6, r.width()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       text);
            p.restore();
        }
        // Keeps the paint event from the header, whose own drawing would cover this; whatever the
        // header should show must therefore be drawn above.
        return true;
    }

private:
    QHeaderView* m_header;
    QFont m_font;
};

} // namespace

namespace detail {

void drawHeaderSection(QPainter& painter, const QWidget& header, QStyleOptionHeader& option, const QVariant& background)
{
    // The style draws first and the cell's colour covers its fill, so a caller must draw the text
    // after this call.
    header.style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, &header);
    // Inside the lines the style draws at the right and bottom edges.
    if (background.canConvert<QBrush>())
        painter.fillRect(option.rect.adjusted(0, 0, -1, -1), background.value<QBrush>());
}

} // namespace detail

bool clipboardHasText()
{
    const QClipboard* cb = QGuiApplication::clipboard();
    // The clipboard may have no data object at all, which counts as no text.
    return cb && cb->mimeData() && cb->mimeData()->hasText();
}

bool Grid::editCell(int row, int col)
{
    auto* v = detail::widgetAs<QTableView>(this);
    if (!v || !v->model())
        return false;
    // Row and col count the fixed ones, the view's model does not count the first of each, as the
    // headers show it. With a fixed row and column, cell (1, 1) is index (0, 0); cell (0, 1) gives
    // row -1, an invalid index, and the answer false.
    const int hr = m_model.fixedRows() > 0 ? 1 : 0;
    const int hc = m_model.fixedCols() > 0 ? 1 : 0;
    const QModelIndex i = v->model()->index(row - hr, col - hc);
    if (!i.isValid())
        return false;
    v->setCurrentIndex(i);
    v->edit(i);
    // The view's edit call returns nothing and may open no editor, so the result is asked for
    // afterwards.
    return isEditing();
}

void Grid::setVerticalHeaderText(bool vertical, const Font& font)
{
    auto* v = detail::widgetAs<QTableView>(this);
    if (!v)
        return;
    QHeaderView* h = v->horizontalHeader();
    // No meta-object of its own: found by name.
    auto* painter = dynamic_cast<VerticalHeaderText*>(
        h->findChild<QObject*>(VerticalHeaderText::kName, Qt::FindDirectChildrenOnly));
    if (!vertical) {
        // Deleting the object also removes its event filter, and the header paints its own texts
        // again; with none installed the pointer is null and nothing happens.
        delete painter;
    } else if (painter) {
        // Reusing the painter keeps a single filter on the viewport, however often the font
        // changes.
        painter->setFont(detail::qfont(font));
    } else {
        new VerticalHeaderText(h, detail::qfont(font));
    }
    // Neither a new font nor adding or removing the filter causes a repaint by itself.
    h->viewport()->update();
}

} // namespace ui
