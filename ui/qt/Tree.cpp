/*
 * Wraps a QTreeWidget so that its items are reached through opaque handles, with image, state,
 * overlay, highlight and user data kept as item data in column 0. A StateDelegate owned by the
 * tree paints the state pictures and the highlight, and also holds what the methods share: the
 * image lists, an icon cache and a short memory of recent walks. Signals and mouse presses
 * connected in create become notifications to the owner. Children can be supplied late: expanding,
 * counting or walking into an item marked as having children first calls fillChildren.
 */
#include "ui/Tree.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeWidget>

#include "ui/qt/WindowImpl.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace ui {

using detail::qs;
using detail::u8;
using detail::WindowImpl;

namespace {

constexpr int kStateRole = Qt::UserRole + 1;
constexpr int kDataRole = Qt::UserRole + 2;
constexpr int kImageRole = Qt::UserRole + 3;
constexpr int kOverlayRole = Qt::UserRole + 4;
constexpr int kHighlightRole = Qt::UserRole + 5;

// A handle is the item's own address, so it holds only while the item lives. Nothing checks a
// handle of a deleted item before it is followed.
QTreeWidgetItem* q(TreeItem item)
{
    return reinterpret_cast<QTreeWidgetItem*>(item);
}

TreeItem handle(QTreeWidgetItem* item)
{
    return reinterpret_cast<TreeItem>(item);
}

// Draws the state image in front of the item's image, as the tree control
// drew its state image list.
class StateDelegate : public QStyledItemDelegate {
public:
    explicit StateDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
    std::vector<QImage> states;
    std::vector<QImage> images;
    std::map<int, int> overlays;
    // One icon per picture and overlay, shared by the items that show it.
    std::map<std::pair<int, int>, QIcon> icons;
    // The last child a walk reached under each of the parents it went
    // through last, with its index, the latest first: the next step of a
    // walk along thousands of siblings needs no search, nor does the step
    // back up from a child's own children. Only compared, never followed:
    // an entry may name a deleted item.
    struct Walked {
        const QTreeWidgetItem* parent = nullptr;
        const QTreeWidgetItem* child = nullptr;
        int index = -1;
    };
    mutable std::array<Walked, 8> walked{};
    // The items that have the highlight; an item deleted drops out by itself.
    std::vector<QPersistentModelIndex> highlighted;

    // The search starts at 1 because state 0 means no picture. The first usable picture sets the
    // width for every row: one 16 pixels wide reserves 18. With no usable picture the column
    // vanishes and clicks on it are not looked for.
    int stateWidth() const
    {
        for (size_t i = 1; i < states.size(); ++i)
            if (!states[i].isNull())
                return states[i].width() + 2;
        return 0;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int state = index.data(kStateRole).toInt();
        const int w = stateWidth();
        QStyleOptionViewItem rest(option);
        // The highlight role replaces the view's own selection state. This lets several items look
        // selected at once, while an item that is merely selected in Qt's model does not.
        if (index.data(kHighlightRole).toBool())
            rest.state |= QStyle::State_Selected;
        else
            rest.state &= ~QStyle::State_Selected;
        if (w > 0) {
            // A state outside the list draws nothing, yet the text still moves right by the same
            // width, so rows stay aligned.
            if (state > 0 && static_cast<size_t>(state) < states.size()) {
                const QImage& img = states[static_cast<size_t>(state)];
                p->drawImage(QPoint(option.rect.left() + 1, option.rect.top() + (option.rect.height() - img.height()) / 2),
                             img);
            }
            rest.rect.setLeft(option.rect.left() + w);
        }
        QStyledItemDelegate::paint(p, rest, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rwidth() += stateWidth();
        return s;
    }
};

QTreeWidget* treeOf(const Window* w)
{
    return detail::widgetAs<QTreeWidget>(w);
}

StateDelegate* delegateOf(QTreeWidget* t)
{
    return t ? dynamic_cast<StateDelegate*>(t->itemDelegate()) : nullptr;
}

// The highlight of one item, kept where a change of the selection finds it.
void highlight(QTreeWidget* t, QTreeWidgetItem* item, bool on)
{
    item->setData(0, kHighlightRole, on);
    StateDelegate* d = delegateOf(t);
    const QPersistentModelIndex index(t ? t->indexFromItem(item) : QModelIndex());
    // An item in no tree has no valid index. It keeps the role set above but does not enter the
    // list.
    if (!d || !index.isValid())
        return;
    auto& list = d->highlighted;
    // Removing the item's own entry before adding it keeps the list free of duplicates, and dead
    // entries are swept out on the way.
    std::erase_if(list, [&index](const QPersistentModelIndex& at) { return !at.isValid() || at == index; });
    if (on)
        list.push_back(index);
}

// The index of a child item, found at once when a walk just reached it.
int indexInParent(const StateDelegate* d, QTreeWidgetItem* parent, QTreeWidgetItem* child)
{
    // Siblings may have been inserted or removed since the entry was made, so the remembered index
    // counts only if the parent still has this child there. QTreeWidgetItem::child gives null for
    // an index out of range, which then fails the comparison.
    if (d)
        for (const StateDelegate::Walked& w : d->walked)
            if (w.parent == parent && w.child == child && parent->child(w.index) == child)
                return w.index;
    return parent->indexOfChild(child);
}

void remember(const StateDelegate* d, QTreeWidgetItem* parent, QTreeWidgetItem* item, int index)
{
    if (!d || !item)
        return;
    auto& walked = d->walked;
    // Each parent has at most one entry, moved to the front when used. With entries A, B, C,
    // remembering B gives B, A, C. A parent not yet known overwrites the last entry, the one
    // longest unused.
    auto last = std::find_if(walked.begin(), walked.end(),
                             [parent](const StateDelegate::Walked& w) { return w.parent == parent; });
    if (last == walked.end())
        last = walked.end() - 1;
    // The entries before the found one shift back by one place, which overwrites it and frees the
    // front.
    std::move_backward(walked.begin(), last, last + 1);
    walked.front() = {parent, item, index};
}

// An item that shows the button without children gets them now.
void fill(const Tree& tree, QTreeWidgetItem* item)
{
    // Only a childless item with the forced button is asked for. If fillChildren adds nothing, the
    // item is asked again on the next call. The cast is needed because const readers such as
    // getChild and getCount also come through here.
    if (item && item->childCount() == 0 && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        const_cast<Tree&>(tree).fillChildren(reinterpret_cast<TreeItem>(item));
}

// Without a tree this gives a shared empty list, so setItemImage can test an index against its
// size without a null check of its own.
std::vector<QImage>& imagesOf(QTreeWidget* t)
{
    static std::vector<QImage> none;
    StateDelegate* d = delegateOf(t);
    return d ? d->images : none;
}

} // namespace

bool Tree::create(Window* parent, int id, const Rect& rect, Style style)
{
    if (hasWindow())
        return false;
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setRootIsDecorated(true);
    // The view then measures one row and uses that height for the rest, which keeps large trees
    // quick; a taller item gets no extra room.
    tree->setUniformRowHeights(true);
    // A double click is only reported as NM_DBLCLK; whether it opens the item is left to the
    // receiver.
    tree->setExpandsOnDoubleClick(false);
    tree->setItemDelegate(new StateDelegate(tree));
    tree->header()->setStretchLastSection(true);
    WindowImpl* impl = detail::bind(*this, tree, parent, id, rect, style, cls::Tree);
    impl->watch(tree->viewport());
    // The highlight moves from the old item to the new one before the notification, so a handler
    // already sees the new state. Other items highlighted through setItemHighlight keep theirs.
    // The data is 0 when no item is current any more.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, impl, [impl, tree](QTreeWidgetItem* now, QTreeWidgetItem* old) {
        if (old)
            highlight(tree, old, false);
        if (now)
            highlight(tree, now, true);
        impl->notify(TVN_SELCHANGED, -1, -1, {}, reinterpret_cast<std::intptr_t>(now));
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, impl, [impl](QTreeWidgetItem* item, int) {
        impl->notify(NM_DBLCLK, -1, -1, {}, reinterpret_cast<std::intptr_t>(item));
    });
    QObject::connect(tree, &QTreeWidget::itemExpanded, impl, [impl](QTreeWidgetItem* item) {
        // Filling comes before the notification, so a handler of TVN_ITEMEXPANDED finds the
        // children in place. The number sent with it is 1 for opened and 0 for closed.
        if (auto* owner = dynamic_cast<Tree*>(impl->owner()))
            fill(*owner, item);
        impl->notify(TVN_ITEMEXPANDED, 1, -1, {}, reinterpret_cast<std::intptr_t>(item));
    });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, impl, [impl](QTreeWidgetItem* item) {
        impl->notify(TVN_ITEMEXPANDED, 0, -1, {}, reinterpret_cast<std::intptr_t>(item));
    });
    // The viewport is taken now: while the tree is destroyed its viewport
    // still sends events, and the tree is no scroll area any more.
    QWidget* viewport = tree->viewport();
    // The filter returns false on every path: it only watches, and the tree still handles the
    // press itself.
    impl->filter = [impl, tree, viewport](QObject* watched, QEvent* e) {
        if (e->type() != QEvent::MouseButtonPress || watched != viewport)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        QTreeWidgetItem* item = tree->itemAt(me->position().toPoint());
        if (me->button() == Qt::RightButton) {
            // The item is null when the press hits the empty part of the tree, and the
            // notification goes out all the same.
            impl->notify(NM_RCLICK, -1, -1, {}, reinterpret_cast<std::intptr_t>(item));
            return false;
        }
        StateDelegate* d = delegateOf(tree);
        if (item && d && d->stateWidth() > 0) {
            const QRect r = tree->visualItemRect(item);
            const int x = static_cast<int>(me->position().x());
            // The hit area matches the strip that paint reserves. With a row starting at 40 and a
            // state width of 18, x from 40 to 57 counts. The state sent is the one before any
            // change; the filter does not alter it.
            if (x >= r.left() && x < r.left() + d->stateWidth())
                impl->notify(TVN_STATEIMAGECLICK, item->data(0, kStateRole).toInt(), -1, {},
                             reinterpret_cast<std::intptr_t>(item));
        }
        return false;
    };
    return true;
}

void Tree::setImageList(const std::vector<Image>& images)
{
    QTreeWidget* t = treeOf(this);
    if (!t)
        return;
    auto& list = imagesOf(t);
    list.clear();
    // Cached icons are keyed by image number, and those numbers now mean other pictures.
    if (StateDelegate* d = delegateOf(t))
        d->icons.clear();
    for (const Image& i : images)
        list.push_back(detail::qimage(i));
    if (!list.empty() && !list[0].isNull())
        t->setIconSize(list[0].size());
    // Refresh the icons of the items that name an image.
    QTreeWidgetItemIterator it(t);
    // This runs after the list is filled because setItemImage checks each number against it. Items
    // whose number was out of range before can gain an icon here.
    for (; *it; ++it)
        setItemImage(handle(*it), (*it)->data(0, kImageRole).toInt());
}

void Tree::setStateImageList(const std::vector<Image>& images)
{
    StateDelegate* d = delegateOf(treeOf(this));
    if (!d)
        return;
    d->states.clear();
    for (const Image& i : images)
        d->states.push_back(detail::qimage(i));
    // Items store only their state number and the delegate looks up the picture while painting, so
    // a repaint is enough.
    treeOf(this)->viewport()->update();
}

TreeItem Tree::insertItem(TreeItem parent, std::string_view utf8, int image, TreeItem after)
{
    if (!treeOf(this))
        return nullptr;
    TreeItem item = makeItem(utf8, image);
    insertItems(parent, {item}, after);
    return item;
}

// The new item belongs to no tree until insertItems hands it over, so many can be prepared first
// and inserted in one step.
TreeItem Tree::makeItem(std::string_view utf8, int image)
{
    if (!treeOf(this))
        return nullptr;
    auto* item = new QTreeWidgetItem;
    item->setText(0, qs(utf8));
    item->setData(0, kStateRole, 0);
    // Set while the item is in no tree yet: the view hears of it once.
    setItemImage(handle(item), image);
    return handle(item);
}

void Tree::insertItems(TreeItem parent, const std::vector<TreeItem>& items, TreeItem after)
{
    QTreeWidget* t = treeOf(this);
    if (!t || items.empty())
        return;
    QList<QTreeWidgetItem*> list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (TreeItem item : items)
        list.push_back(q(item));
    QTreeWidgetItem* p = q(parent);
    if (p) {
        const StateDelegate* d = delegateOf(t);
        // Without `after` the items go last; with `after` equal to the parent they go first;
        // otherwise they follow that child. A child that is not found has index -1, which becomes
        // 0, the front.
        const int index = after && after != parent ? indexInParent(d, p, q(after)) + 1 : (after ? 0 : p->childCount());
        p->insertChildren(index, list);
        // Remembering the last inserted item spares the search when the next batch goes behind it.
        // Five items inserted at 3 end at index 7.
        remember(d, p, list.back(), index + static_cast<int>(list.size()) - 1);
    } else {
        const int index = after ? t->indexOfTopLevelItem(q(after)) + 1 : t->topLevelItemCount();
        // An `after` that is not a top-level item gives index 0, so the items go first; without
        // `after` they go last.
        t->insertTopLevelItems(index > 0 ? index : (after ? 0 : t->topLevelItemCount()), list);
    }
}

void Tree::deleteItem(TreeItem item)
{
    // The item's destructor takes it out of its tree and deletes its children, so handles to any
    // of them end here. A null handle does nothing.
    delete q(item);
}

void Tree::deleteChildItems(TreeItem item)
{
    // Taken out in one step: the view hears of one removal, not of each.
    if (QTreeWidgetItem* p = q(item))
        qDeleteAll(p->takeChildren());
}

void Tree::deleteAllItems()
{
    if (QTreeWidget* t = treeOf(this))
        t->clear();
}

std::string Tree::getItemText(TreeItem item) const
{
    return item ? u8(q(item)->text(0)) : std::string();
}

void Tree::setItemText(TreeItem item, std::string_view utf8)
{
    if (item)
        q(item)->setText(0, qs(utf8));
}

int Tree::getItemImage(TreeItem item) const
{
    return item ? q(item)->data(0, kImageRole).toInt() : -1;
}

void Tree::setItemImage(TreeItem item, int image)
{
    if (!item)
        return;
    // The number is stored even when no picture exists for it, so getItemImage returns it and a
    // later setImageList can still apply it.
    q(item)->setData(0, kImageRole, image);
    QTreeWidget* t = treeOf(this);
    StateDelegate* d = delegateOf(t);
    const auto& list = imagesOf(t);
    if (!d || image < 0 || static_cast<size_t>(image) >= list.size()) {
        q(item)->setIcon(0, QIcon());
        return;
    }
    const int overlay = q(item)->data(0, kOverlayRole).toInt();
    // The lookup creates an empty icon for a new pair, which is built just below. Image 3 with
    // overlay 1 and image 3 without one are separate entries.
    QIcon& icon = d->icons[{image, overlay}];
    if (icon.isNull()) {
        QImage picture = list[static_cast<size_t>(image)];
        const auto found = d->overlays.find(overlay);
        // An overlay number is not an image number: it goes through the overlays map to an entry
        // of the same image list. A number that is 0, unmapped or outside the list leaves the
        // plain picture.
        if (overlay > 0 && found != d->overlays.end() && found->second >= 0
            && static_cast<size_t>(found->second) < list.size()) {
            picture = picture.convertToFormat(QImage::Format_ARGB32);
            // Painting detaches the copy from the shared image data, so the entry in the list
            // stays without the overlay.
            QPainter p(&picture);
            p.drawImage(0, 0, list[static_cast<size_t>(found->second)]);
        }
        icon = QIcon(QPixmap::fromImage(picture));
    }
    q(item)->setIcon(0, icon);
}

bool Tree::isItemBold(TreeItem item) const
{
    return item && q(item)->font(0).bold();
}

void Tree::setOverlayImage(int overlay, int image)
{
    if (StateDelegate* d = delegateOf(treeOf(this))) {
        d->overlays[overlay] = image;
        // Icons already combined with the former picture would otherwise be reused. Items keep the
        // icon they have until setItemImage runs for them again.
        d->icons.clear();
    }
}

void Tree::setItemOverlay(TreeItem item, int overlay)
{
    if (!item)
        return;
    q(item)->setData(0, kOverlayRole, overlay);
    // The overlay role must be set first, since setItemImage reads it to choose the icon.
    setItemImage(item, getItemImage(item));
}

int Tree::getItemOverlay(TreeItem item) const
{
    return item ? q(item)->data(0, kOverlayRole).toInt() : 0;
}

void Tree::setItemHighlight(TreeItem item, bool on)
{
    if (item)
        highlight(treeOf(this), q(item), on);
}

// The items come in the order they were highlighted, not in tree order. Entries of deleted items
// are skipped here and removed by the next change of a highlight.
std::vector<TreeItem> Tree::highlightedItems() const
{
    std::vector<TreeItem> items;
    QTreeWidget* t = treeOf(this);
    if (const StateDelegate* d = delegateOf(t))
        for (const QPersistentModelIndex& index : d->highlighted)
            if (index.isValid())
                if (QTreeWidgetItem* item = t->itemFromIndex(index); item && item->data(0, kHighlightRole).toBool())
                    items.push_back(handle(item));
    return items;
}

bool Tree::isItemHighlighted(TreeItem item) const
{
    return item && q(item)->data(0, kHighlightRole).toBool();
}

int Tree::getStateImage(TreeItem item) const
{
    return item ? q(item)->data(0, kStateRole).toInt() : 0;
}

void Tree::setStateImage(TreeItem item, int stateImage)
{
    if (item)
        q(item)->setData(0, kStateRole, stateImage);
}

std::intptr_t Tree::getItemData(TreeItem item) const
{
    return item ? static_cast<std::intptr_t>(q(item)->data(0, kDataRole).toLongLong()) : 0;
}

void Tree::setItemData(TreeItem item, std::intptr_t data)
{
    if (item)
        q(item)->setData(0, kDataRole, QVariant::fromValue(static_cast<qlonglong>(data)));
}

void Tree::setItemBold(TreeItem item, bool bold)
{
    if (!item)
        return;
    QFont f = q(item)->font(0);
    f.setBold(bold);
    q(item)->setFont(0, f);
}

void Tree::setItemColor(TreeItem item, Color color)
{
    // A fully transparent colour stands for no colour of its own and gives the item back the
    // default text colour.
    if (item)
        q(item)->setForeground(0, color.a == 0 ? QBrush() : QBrush(detail::qcolor(color)));
}

void Tree::fillChildren(TreeItem) {}

void Tree::setItemHasChildren(TreeItem item, bool children)
{
    // ShowIndicator is also the mark that fill looks for, so setting it on a childless item is
    // what makes its children load late. With the other policy the button depends on real
    // children.
    if (item)
        q(item)->setChildIndicatorPolicy(children ? QTreeWidgetItem::ShowIndicator
                                                  : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

TreeItem Tree::getRoot() const
{
    QTreeWidget* t = treeOf(this);
    return t && t->topLevelItemCount() ? handle(t->topLevelItem(0)) : nullptr;
}

TreeItem Tree::getParentItem(TreeItem item) const
{
    return item ? handle(q(item)->parent()) : nullptr;
}

TreeItem Tree::getChild(TreeItem item) const
{
    if (!item)
        return getRoot();
    // The children must exist before the first is asked for, so even this const call can add items
    // to the tree.
    fill(*this, q(item));
    QTreeWidgetItem* first = q(item)->childCount() ? q(item)->child(0) : nullptr;
    // This starts a walk: the getNextSibling that follows finds index 0 without a search.
    remember(delegateOf(treeOf(this)), q(item), first, 0);
    return handle(first);
}

TreeItem Tree::getNextSibling(TreeItem item) const
{
    if (!item)
        return nullptr;
    QTreeWidgetItem* i = q(item);
    if (QTreeWidgetItem* p = i->parent()) {
        const StateDelegate* d = delegateOf(treeOf(this));
        // A walk from child 41 finds its index in the memory, takes child 42 and remembers that
        // for the next call. Without it each step would search the siblings from the start, and a
        // full walk would grow with the square of their number.
        const int n = indexInParent(d, p, i) + 1;
        QTreeWidgetItem* next = n < p->childCount() ? p->child(n) : nullptr;
        remember(d, p, next, n);
        return handle(next);
    }
    QTreeWidget* t = treeOf(this);
    const int n = t ? t->indexOfTopLevelItem(i) + 1 : 0;
    // Top-level items have no parent item and are not remembered, so each step searches. An item
    // not found gives n = 0, which the test n > 0 rejects.
    return t && n > 0 && n < t->topLevelItemCount() ? handle(t->topLevelItem(n)) : nullptr;
}

TreeItem Tree::getPrevSibling(TreeItem item) const
{
    if (!item)
        return nullptr;
    QTreeWidgetItem* i = q(item);
    if (QTreeWidgetItem* p = i->parent()) {
        const StateDelegate* d = delegateOf(treeOf(this));
        const int n = indexInParent(d, p, i) - 1;
        // For the first child n is -1 and the result null; remember then ignores it.
        QTreeWidgetItem* previous = n >= 0 ? p->child(n) : nullptr;
        remember(d, p, previous, n);
        return handle(previous);
    }
    QTreeWidget* t = treeOf(this);
    const int n = t ? t->indexOfTopLevelItem(i) - 1 : -1;
    return t && n >= 0 ? handle(t->topLevelItem(n)) : nullptr;
}

int Tree::getChildCount(TreeItem item) const
{
    if (item) {
        // The count includes children supplied on demand, so asking for it can load them.
        fill(*this, q(item));
        return q(item)->childCount();
    }
    QTreeWidget* t = treeOf(this);
    return t ? t->topLevelItemCount() : 0;
}

int Tree::getCount() const
{
    QTreeWidget* t = treeOf(this);
    if (!t)
        return 0;
    int n = 0;
    // A stack of its own replaces recursion, so a deep tree cannot exhaust the call stack.
    // Children are pushed last to first and so are visited from top to bottom. Since each item is
    // filled on the way, counting loads the whole tree, and fillChildren must not delete items
    // still waiting here.
    std::vector<QTreeWidgetItem*> open;
    for (int i = t->topLevelItemCount(); i-- > 0;)
        open.push_back(t->topLevelItem(i));
    while (!open.empty()) {
        QTreeWidgetItem* at = open.back();
        open.pop_back();
        ++n;
        fill(*this, at);
        for (int i = at->childCount(); i-- > 0;)
            open.push_back(at->child(i));
    }
    return n;
}

TreeItem Tree::getSelected() const
{
    QTreeWidget* t = treeOf(this);
    // This is Qt's current item, one at most; highlightedItems gives the whole highlighted set.
    return t ? handle(t->currentItem()) : nullptr;
}

void Tree::select(TreeItem item)
{
    if (QTreeWidget* t = treeOf(this))
        t->setCurrentItem(q(item));
}

void Tree::expand(TreeItem item, bool on)
{
    if (item)
        q(item)->setExpanded(on);
}

bool Tree::isExpanded(TreeItem item) const
{
    return item && q(item)->isExpanded();
}

void Tree::ensureVisible(TreeItem item)
{
    if (QTreeWidget* t = treeOf(this); t && item)
        t->scrollToItem(q(item));
}

Rect Tree::getItemRect(TreeItem item) const
{
    QTreeWidget* t = treeOf(this);
    if (!t || !item)
        return {};
    const QRect r = t->visualItemRect(q(item));
    // The item's rectangle is relative to the viewport, while callers work in coordinates of the
    // whole widget, frame included. hitTest converts the other way.
    const QPoint off = t->viewport()->mapTo(t, QPoint(0, 0));
    return detail::rect(r.translated(off));
}

TreeItem Tree::hitTest(Point p) const
{
    QTreeWidget* t = treeOf(this);
    if (!t)
        return nullptr;
    const QPoint vp = t->viewport()->mapFrom(t, QPoint(p.x, p.y));
    return handle(t->itemAt(vp));
}

} // namespace ui
