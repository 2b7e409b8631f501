/*
 * Adds pictures, highlighting, text search, context menus and a memory of expanded items to the
 * tree control. An item's data is a pointer to its NodeView, which makes the child items on
 * demand, so code that needs them asks the view first. saveExpansion records the open items in a
 * CSimpleStateTree and restoreExpansion replays such a record by position, so both must go through
 * the levels in the same order. Menu commands go to the enclosing document window first and then
 * to the main window.
 */
#include "app/shell/AdvancedTreeCtrl.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/shell/NodeView.h"
#include "app/shell/TreePictures.h"
#include "ui/Painter.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

// A strip of 20 pictures of 16 x 16, cut into the list; white is
// transparent.
void appendStrip(std::vector<ui::Image>& list, int resourceId)
{
    const ui::Image strip = ui::Image::fromResource(resourceId).withMask({255, 255, 255});
    for (int i = 0; i < tree_pictures::kPerStrip; ++i) {
        // A missing strip still gives its full number of pictures, transparent ones, so the
        // pictures of later strips keep their indexes. Picture i starts at x = 16 * i, so picture
        // 3 is cut from 48.
        ui::Image picture = strip.isEmpty() ? ui::Image::blank(16, 16, {255, 255, 255, 0})
                                            : strip.copy(ui::Rect::fromSize(16 * i, 0, 16, 16));
        list.push_back(picture);
    }
}

} // namespace

std::string CAdvancedTreeCtrl::lowered(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// --- CSimpleStateTree

void CSimpleStateTree::clear()
{
    // The cursor only points into the nodes that the root owns, so it goes before they are freed.
    m_cursor = nullptr;
    m_root.reset();
}

// Hangs a new node on the cursor, as its first child or its next sibling, and moves the cursor
// there. The first node becomes the root whichever way is asked. With a root but no cursor there
// is no place to hang it, and the new node is dropped.
void CSimpleStateTree::append(bool down)
{
    auto node = std::make_unique<Node>();
    Node* raw = node.get();
    if (!m_root) {
        m_root = std::move(node);
    } else if (m_cursor) {
        // For a sibling this points to the node before it, not to the parent. Following it from
        // anywhere therefore ends at the first node of the top level, which restoreExpansion uses.
        raw->up = m_cursor;
        (down ? m_cursor->down : m_cursor->next) = std::move(node);
    } else {
        return;
    }
    m_cursor = raw;
}

void CSimpleStateTree::appendNext()
{
    append(false);
}

void CSimpleStateTree::appendDown()
{
    append(true);
}

bool CSimpleStateTree::moveNext()
{
    // A move that is not possible leaves the cursor where it was, so the caller can go on from
    // there.
    if (!m_cursor || !m_cursor->next)
        return false;
    m_cursor = m_cursor->next.get();
    return true;
}

bool CSimpleStateTree::moveDown()
{
    if (!m_cursor || !m_cursor->down)
        return false;
    m_cursor = m_cursor->down.get();
    return true;
}

bool CSimpleStateTree::hasDown() const
{
    return m_cursor && m_cursor->down;
}

// --- ContextMenuHandler

ui::Menu ContextMenuHandler::buildMenu(ui::TreeItem /*hitItem*/)
{
    // The menu is a copy of the items of the template's first popup, so changes to their states do
    // not reach the template. Without a template it is empty, and no menu opens.
    ui::Menu menu;
    if (const ui::Menu* templ = ui::findMenu(m_menuId); templ && !templ->items.empty())
        menu.items = templ->items.front().items;
    return menu;
}

// --- CAdvancedTreeCtrl

CAdvancedTreeCtrl::CAdvancedTreeCtrl() = default;

CAdvancedTreeCtrl::~CAdvancedTreeCtrl() = default;

void CAdvancedTreeCtrl::createImageLists()
{
    std::vector<ui::Image> images;
    // Must run before the strips are loaded, so that they find the pictures it registers.
    tree_pictures::registerMissing();
    for (int s = 0; s < tree_pictures::kStripCount; ++s)
        appendStrip(images, tree_pictures::kFirstStrip + s);
    setImageList(images);
    setOverlayImage(1, 0);
    setOverlayImage(2, 2);
    setOverlayImage(3, 1);

    std::vector<ui::Image> states;
    int n = 0;
    // The position in this list is the index of the state image, so the repeated ids must stay:
    // without them the later images would move down.
    for (int id : {15586, 15586, 15584, 15582, 15717, 15717, 15713, 15720}) {
        ui::Image icon = ui::Image::fromResource(id);
        if (icon.isEmpty()) {
            icon = ui::Image::blank(16, 16, {255, 255, 255, 0});
            // The colour of a placeholder comes from the bits of its position: 5 has bits 1 and 4
            // set and gives (200, 40, 200). The eight positions thus get eight different colours.
            const ui::Color c{static_cast<std::uint8_t>(n & 1 ? 200 : 40), static_cast<std::uint8_t>(n & 2 ? 200 : 40),
                              static_cast<std::uint8_t>(n & 4 ? 200 : 40)};
            ui::paintOn(icon)->fillRect(ui::Rect::fromSize(4, 4, 8, 8), c);
        }
        states.push_back(icon);
        ++n;
    }
    setStateImageList(states);
}

void CAdvancedTreeCtrl::setContextMenuHandler(ContextMenuHandler* handler)
{
    // The tree takes ownership and deletes the handler it had. Null is ignored and leaves the
    // present handler in place.
    if (handler)
        m_contextMenuHandler.reset(handler);
}

NodeView* CAdvancedTreeCtrl::nodeViewOf(ui::TreeItem item) const
{
    return item ? reinterpret_cast<NodeView*>(getItemData(item)) : nullptr;
}

ui::TreeItem CAdvancedTreeCtrl::itemOfModel(const NodeModel* model)
{
    if (!model)
        return nullptr;
    // Down the model's line of parents, not along the items: those of the
    // nodes beside it (a long profile's rows) are neither walked nor made.
    std::vector<const NodeModel*> line;
    // Filled from the model upwards, so the topmost parent is last and the search below reads it
    // backwards.
    for (const NodeModel* at = model; at; at = at->parent())
        line.push_back(at);
    for (ui::TreeItem top = getRoot(); top; top = getNextSibling(top)) {
        NodeView* view = nodeViewOf(top);
        // The top item may show a model further down the line than its topmost parent. With
        // parents A, B and model C and a top item that shows B, the walk begins at B and has only
        // C to find.
        auto step = std::find(line.rbegin(), line.rend(), view ? view->getModel() : nullptr);
        if (step == line.rend())
            continue;
        while (view && *step != model) {
            ++step;
            // The child items may not have been made yet, and without this the search among them
            // would miss the next model.
            view->ensureChildItems();
            NodeView* next = nullptr;
            for (int i = 0; !next && i < view->childCount(); ++i)
                if (view->childAt(i)->getModel() == *step)
                    next = view->childAt(i);
            view = next;
        }
        // Under its parents or nowhere: a node the tree leaves out.
        return view ? view->getTreeItem() : nullptr;
    }
    // A tree whose top is none of the model's parents.
    for (ui::TreeItem at = getRoot(); at; at = nextItem(at))
        if (NodeView* view = nodeViewOf(at); view && view->getModel() == model)
            return at;
    return nullptr;
}

ui::TreeItem CAdvancedTreeCtrl::nextItem(ui::TreeItem item) const
{
    if (!item)
        return nullptr;
    // The order is an item, then what lies below it, then its next sibling. At the end of a level
    // the loop climbs until a parent has a next sibling; null means that the last item was
    // reached.
    if (ui::TreeItem child = getChild(item))
        return child;
    for (ui::TreeItem at = item; at; at = getParentItem(at))
        if (ui::TreeItem next = getNextSibling(at))
            return next;
    return nullptr;
}

void CAdvancedTreeCtrl::highlightOnly(ui::TreeItem item)
{
    // The items lit now, not a walk of the tree: a long profile's rows are
    // tens of thousands of items, most of them never filled in.
    for (ui::TreeItem lit : highlightedItems())
        if (lit != item)
            setItemHighlight(lit, false);
    // With a null item the highlight is only removed and nothing is lit.
    if (item)
        setItemHighlight(item, true);
}

void CAdvancedTreeCtrl::collapseDeep(ui::TreeItem item)
{
    // Children are collapsed before their parent, so that nothing below is still open when the
    // item is expanded again.
    for (ui::TreeItem c = getChild(item); c; c = getNextSibling(c))
        collapseDeep(c);
    expand(item, false);
}

void CAdvancedTreeCtrl::collapseBelow(ui::TreeItem item, bool keepSelection)
{
    if (!item)
        return;
    // Read before collapsing, which can move the selection away from an item that disappears.
    ui::TreeItem selected = keepSelection ? getSelected() : nullptr;
    collapseDeep(item);
    if (selected)
        select(selected);
}

bool CAdvancedTreeCtrl::findText(const std::string& utf8)
{
    const std::string wanted = lowered(utf8);
    const auto matches = [&](ui::TreeItem item) {
        const std::string text = getItemText(item);
        return !text.empty() && lowered(text).find(wanted) != std::string::npos;
    };
    const auto found = [&](ui::TreeItem item) {
        select(item);
        ensureVisible(item);
        return true;
    };
    ui::TreeItem selected = getSelected();
    // The search starts behind the selected item, so repeated calls step from match to match. The
    // second pass begins at the top and includes the selected item, so a single match that is
    // already selected is found again.
    for (ui::TreeItem at = selected ? nextItem(selected) : getRoot(); at; at = nextItem(at))
        if (matches(at))
            return found(at);
    // Once more from the top, the whole tree.
    for (ui::TreeItem at = getRoot(); at; at = nextItem(at))
        if (matches(at))
            return found(at);
    // The message shows the text as it was typed, not the lowered copy, converted to code page
    // 1252.
    MessageBoxA::showInfoMessageF(kNotFoundTextId, {ui::toCp1252(utf8)});
    return false;
}

// The caller has already placed the node for the first item and left the cursor on it; each
// further sibling adds its own. Only an expanded item with children gets a level below. An open
// root with two closed children gives the root, the first child below it and the second as that
// one's next.
void CAdvancedTreeCtrl::recordLevel(ui::TreeItem first)
{
    for (ui::TreeItem at = first; at; at = getNextSibling(at)) {
        if (at != first)
            m_stateTree.appendNext();
        CSimpleStateTree::Node* node = m_stateTree.cursor();
        ui::TreeItem child = getChild(at);
        if (child && isExpanded(at)) {
            m_stateTree.appendDown();
            recordLevel(child);
            // The recursion leaves the cursor deep in the level below, so it returns to this
            // item's node before the next sibling is added.
            m_stateTree.setCursor(node);
        }
    }
}

void CAdvancedTreeCtrl::saveExpansion()
{
    m_stateTree.clear();
    if (ui::TreeItem root = getRoot()) {
        m_stateTree.appendNext(); // the root's node
        recordLevel(root);
    }
}

void CAdvancedTreeCtrl::restoreLevel(ui::TreeItem first, CSimpleStateTree& tree)
{
    ui::TreeItem at = first;
    while (at) {
        CSimpleStateTree::Node* node = tree.cursor();
        if (tree.hasDown()) {
            // Expanded before its child is asked for, because child items may be made only when
            // the item opens. Items the record shows as closed are not touched, so an open one
            // stays open.
            expand(at, true);
            tree.moveDown();
            if (ui::TreeItem child = getChild(at))
                restoreLevel(child, tree);
            tree.setCursor(node);
        }
        // The walk ends when either side runs out, the record or the items. Items are matched by
        // position alone, so after a change of the nodes a state goes to whichever item now stands
        // in that place.
        if (!tree.moveNext())
            break;
        at = getNextSibling(at);
    }
}

void CAdvancedTreeCtrl::restoreExpansion(CSimpleStateTree* from)
{
    CSimpleStateTree& tree = from ? *from : m_stateTree;
    if (tree.isEmpty())
        return;
    // The cursor is put back at the end, so a record passed in by the caller comes back as it was.
    CSimpleStateTree::Node* saved = tree.cursor();
    // Back to the first node of the top level.
    CSimpleStateTree::Node* top = saved;
    while (top && top->up)
        top = top->up;
    tree.setCursor(top);
    restoreLevel(getRoot(), tree);
    tree.setCursor(saved);
}

void CAdvancedTreeCtrl::openContextMenu(ui::Point at)
{
    ui::TreeItem hit = hitTest(at);
    // The item under the mouse becomes the selection before the menu is built, so the entries and
    // the picked command refer to it.
    select(hit);
    ui::Menu menu;
    // A handler takes precedence; the menu id of the tree counts only when there is none.
    if (m_contextMenuHandler) {
        menu = m_contextMenuHandler->buildMenu(hit);
    } else if (const ui::Menu* templ = ui::findMenu(m_contextMenuId); templ && !templ->items.empty()) {
        menu.items = templ->items.front().items;
    }
    if (menu.items.empty())
        return;
    ui::Window* owner = getTopLevel();
    ui::MdiChild* child = nullptr;
    // Stops at the nearest document window around the tree.
    for (ui::Window* w = getParent(); w && !child; w = w->getParent())
        child = dynamic_cast<ui::MdiChild*>(w);
    // The entries take their state on the route a pick takes: the tree's
    // own document window, then the main window, which grays what nothing
    // serves.
    auto* frame = dynamic_cast<ui::Frame*>(owner);
    ui::takeCommandStates(menu.items, [child, frame](int id, ui::CommandState& state) {
        if (child)
            child->onUpdateCommand(id, state);
        if (!state.handled && frame)
            frame->onUpdateCommand(id, state);
    });
    const int picked = ui::trackPopupMenu(menu, clientToScreen(at), owner);
    if (picked <= 0 || !owner)
        return;
    // As a pick from the main menu: the tree's own document window (its
    // views, its document) first, then the main window.
    if (child && child->onCommand(picked, ui::CommandSource::Menu))
        return;
    owner->sendCommand(picked, ui::CommandSource::Menu);
}

bool CAdvancedTreeCtrl::onMouse(const ui::MouseEvent& e)
{
    if (e.kind == ui::MouseEvent::Press && e.button == 1) {
        // With Ctrl the press is only noted and kept from the tree's own handling; the work
        // follows on release. A plain press returns false below, so the tree still does its usual
        // selecting.
        if (e.modifiers & ui::MOD_CONTROL) {
            m_ctrlClick = true;
            setFocus();
            return true;
        }
        ui::TreeItem hit = hitTest(e.pos);
        // Left of the item's rectangle lies its expand button.
        if (hit && e.pos.x >= getItemRect(hit).left)
            highlightOnly(hit);
        return false;
    }
    if (e.kind == ui::MouseEvent::Release && e.button == 1 && m_ctrlClick) {
        m_ctrlClick = false;
        ui::TreeItem hit = hitTest(e.pos);
        if (!hit)
            return false;
        // Both highlights are read before select, which can change them, and written back after
        // it. If A is selected and lit, a Ctrl click on an unlit B lights B and leaves A lit; a
        // second click on B turns it off.
        const bool newState = !isItemHighlighted(hit);
        ui::TreeItem previous = getSelected();
        const bool previousState = isItemHighlighted(previous);
        select(hit);
        setItemHighlight(hit, newState);
        if (previous && previous != hit)
            setItemHighlight(previous, previousState);
        invalidate();
        return true;
    }
    if (e.kind == ui::MouseEvent::Press && e.button == 2) {
        openContextMenu(e.pos);
        return true;
    }
    return false;
}

bool CAdvancedTreeCtrl::onReflect(const ui::Notification& n)
{
    if (n.code == ui::TVN_SELCHANGED) {
        // The parent hears of a selection change through the tree's own code, whether it came from
        // a click or from a call to select.
        notifyParent(kSelectionChanged);
        return true;
    }
    return false;
}

void CAdvancedTreeCtrl::fillChildren(ui::TreeItem item)
{
    // Collapsed items are walked like expanded ones: the node view makes the
    // items of its children when they are first opened or asked for.
    if (NodeView* view = nodeViewOf(item))
        view->ensureChildItems();
}

bool CAdvancedTreeCtrl::onCommand(int id, ui::CommandSource source)
{
    if (id != 48081)
        return ui::Tree::onCommand(id, source);
    // Goes through the whole tree without stopping at a match, so with several such models the
    // last one in tree order stays selected.
    for (ui::TreeItem at = getRoot(); at; at = nextItem(at)) {
        NodeView* view = nodeViewOf(at);
        if (view && dynamic_cast<Res2ndGenModel*>(view->getModel())) {
            select(at);
            ensureVisible(at);
        }
    }
    return true;
}
