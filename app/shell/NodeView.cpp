/*
 * Mirrors model nodes as tree items, with views, items and model state brought into step by
 * separate passes. Child views come from makeChildren on first demand or from syncChildren later,
 * and their items from ensureChildItems. Notifications mostly just set marks; refreshFlags copies
 * the model's cached flags, and refreshItem and refreshTree write the differences to the tree.
 * Flags must therefore be refreshed before children are synced or items refreshed, or old values
 * decide what is shown. A parent view owns its child views, while item data only points back at
 * them.
 */
#include "app/shell/NodeView.h"

#include <algorithm>
#include <unordered_map>

#include "app/shell/TreeDocument.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/generic/ServiceModel.h"

int treeItemImage(const NodeModel& model, bool isRoot, bool showTreeLeaves)
{
    // The root test comes first, so a root that is a service model still gets 8. Further down, an
    // own index of 23 gives offsets 3 and ends as 23 for a shown leaf or 43 for a node with
    // children.
    if (isRoot)
        return 8;
    const int own = model.getImageIndex();
    if (dynamic_cast<const ServiceModel*>(&model))
        return own; // 4 and its offsets
    // The model's own index is 20 plus its offsets; other indices (folders,
    // roots) carry none.
    const int offsets = own >= 20 && own <= 31 ? own - 20 : 0;
    const int base = model.childCount() > 0 || !showTreeLeaves ? 40 : 20;
    return base + offsets;
}

NodeView::NodeView(NodeModel* model, TreeDocument* settings) : m_model(model), m_settings(settings)
{
    if (m_model) {
        registerSubjectPointer(&m_model);
        m_model->attach(this);
    }
}

NodeView::~NodeView()
{
    // The item goes with its whole subtree at once, so that the selection
    // moves only to an item outside it, whose node view lives.
    if (m_tree && m_item && m_tree->hasWindow()) {
        // The children drop their item handles first, or their own destructors would delete items
        // that went with this one.
        for (auto& c : m_children)
            c->forgetTreeItems();
        m_tree->deleteItem(m_item);
    }
    m_item = nullptr;
    m_children.clear();
}

void NodeView::forgetTreeItems()
{
    m_item = nullptr;
    m_tree = nullptr;
    for (auto& c : m_children)
        c->forgetTreeItems();
}

std::uint16_t NodeView::viewTypeCode() const
{
    return m_model ? m_model->viewTypeCode() : 0;
}

// Searches depth first, this view before its children. It reads m_children directly, so nodes
// whose views are not made yet are not found.
NodeView* NodeView::findByKey(int key)
{
    if (m_model && static_cast<int>(m_model->getNodeKey()) == key)
        return this;
    for (size_t i = 0; i < m_children.size(); ++i)
        if (NodeView* found = m_children[i]->findByKey(key))
            return found;
    return nullptr;
}

NodeView* NodeView::childAt(int index) const
{
    return index >= 0 && index < childCount() ? m_children[static_cast<size_t>(index)].get() : nullptr;
}

int NodeView::childCount() const
{
    // Asking for the children is what makes them.
    const_cast<NodeView*>(this)->makeChildren();
    return static_cast<int>(m_children.size());
}

bool NodeView::hasChildren() const
{
    // Before the children are made, the model is asked with the same test makeChildren uses, so
    // the expand button agrees with what opening the node would make.
    if (m_childrenMade)
        return !m_children.empty();
    if (!m_model || !m_visibleInTree)
        return false;
    for (int i = 0; i < m_model->childCount(); ++i)
        if (const NodeModel* c = m_model->child(i); c && qualifiesForBuild(*c))
            return true;
    return false;
}

// A child with children of its own passes here even when its flags hide it from the tree, whereas
// qualifiesForSync demands visibleTree in both cases. Without settings, leaves count as hidden.
bool NodeView::qualifiesForBuild(const NodeModel& child) const
{
    const bool leaves = m_settings && m_settings->showTreeLeaves();
    return child.childCount() > 0 || (leaves && child.getCachedFlags().visibleTree);
}

bool NodeView::qualifiesForSync(const NodeModel& child) const
{
    const bool leaves = m_settings && m_settings->showTreeLeaves();
    return child.getCachedFlags().visibleTree && (child.childCount() > 0 || leaves);
}

std::unique_ptr<NodeView> NodeView::makeChild(NodeModel* model)
{
    auto view = std::make_unique<NodeView>(model, m_settings);
    view->m_parent = this;
    // Without this the new view would keep the default m_visibleInTree of true and make children
    // for a hidden node.
    view->refreshFlags();
    return view;
}

void NodeView::makeChildren()
{
    if (m_childrenMade || !m_model)
        return;
    // Set before the visibility test, so a hidden node counts as made, with no children, until
    // syncChildren runs.
    m_childrenMade = true;
    if (!m_visibleInTree)
        return;
    for (int i = 0; i < m_model->childCount(); ++i) {
        NodeModel* c = m_model->child(i);
        if (!c || !qualifiesForBuild(*c))
            continue;
        m_children.push_back(makeChild(c));
        m_childrenChanged = true;
    }
}

void NodeView::buildChildren()
{
    if (!m_model)
        return;
    // Only the view without a parent has the flags computed. The copy in refreshFlags must follow
    // that and precede makeChildren, which reads m_visibleInTree.
    if (!m_parent) {
        bool fieldParam = false;
        m_model->computeCachedFlags(fieldParam, true, true, true, true);
    }
    refreshFlags();
    makeChildren();
}

// Walks the model's children and the old views side by side, with next as the cursor into the old
// ones. An old view is reused only when it stands at the cursor. With old views A, B, C and a new
// model child X in front, X gets a new view and A, B, C move over as they are. This view's
// m_visibleInTree is read as it stands.
void NodeView::syncChildren()
{
    if (!m_model)
        return;
    // From now on its children are made: the walk below makes them.
    m_childrenMade = true;
    // One pass over the old views: a folder's rows made anew are as many
    // views as rows, and an insertion or a search per row is quadratic.
    std::vector<std::unique_ptr<NodeView>> old = std::move(m_children);
    m_children.clear();
    std::unordered_map<const NodeModel*, size_t> oldAt;
    oldAt.reserve(old.size());
    // Filled from the back so that a model occurring twice keeps its first position.
    for (size_t k = old.size(); k-- > 0;)
        oldAt[old[k]->getModel()] = k;
    size_t next = 0;
    bool kept = false;
    // Passes over slots emptied below. If B of A, B, C stops qualifying, its slot is reset, the
    // cursor moves on to C, and C's view is reused.
    const auto skipGone = [&old, &next] {
        while (next < old.size() && !old[next])
            ++next;
    };
    if (m_visibleInTree) {
        m_children.reserve(static_cast<size_t>(m_model->childCount()));
        for (int i = 0; i < m_model->childCount(); ++i) {
            NodeModel* c = m_model->child(i);
            if (!c)
                continue;
            skipGone();
            if (qualifiesForSync(*c)) {
                if (next < old.size() && old[next]->getModel() == c) {
                    oldAt.erase(c);
                    kept = true;
                    m_children.push_back(std::move(old[next++]));
                    if (m_children.back()->m_childrenMade)
                        m_children.back()->syncChildren();
                } else {
                    m_children.push_back(makeChild(c));
                    m_childrenChanged = true;
                }
            } else if (const auto found = oldAt.find(c); found != oldAt.end() && found->second >= next) {
                // The view of a child no longer shown goes.
                old[found->second].reset();
                oldAt.erase(found);
                m_childrenChanged = true;
            }
        }
    }
    skipGone();
    // Old views left from the cursor on are destroyed when old leaves scope; one that still holds
    // an item removes it in its destructor.
    if (next < old.size())
        m_childrenChanged = true;
    // Rows made anew leave none of the old views: their items go in one
    // step, while the views live, rather than one removal per row.
    if (!kept && next < old.size() && m_tree && m_item) {
        // The new views have no items yet, so this takes nothing of theirs. The forget calls then
        // keep the old views' destructors from deleting the same items again.
        m_tree->deleteChildItems(m_item);
        for (auto& gone : old)
            if (gone)
                gone->forgetTreeItems();
    }
}

ui::TreeItem NodeView::makeItem(ui::Tree& tree)
{
    m_tree = &tree;
    const int image = m_model ? treeItemImage(*m_model, m_parent == nullptr, !m_settings || m_settings->showTreeLeaves())
                              : 20;
    m_item = tree.makeItem("", image);
    m_shownImage = image;
    // nextVisible casts this value back to a NodeView, so an item must not outlive its view.
    tree.setItemData(m_item, reinterpret_cast<std::intptr_t>(this));
    tree.setStateImage(m_item, 1);
    m_shownStateImage = 1;
    m_shownButton = hasChildren();
    tree.setItemHasChildren(m_item, m_shownButton);
    return m_item;
}

void NodeView::insertItem(ui::Tree& tree, ui::TreeItem parent, ui::TreeItem after)
{
    tree.insertItems(parent, {makeItem(tree)}, after);
}

void NodeView::ensureChildItems()
{
    if (m_childItems || !m_tree || !m_item)
        return;
    // Set before the closing refreshItem, which then withdraws the expand button set by hand, as
    // the tree now has real child items to go by.
    m_childItems = true;
    makeChildren();
    std::vector<ui::TreeItem> items;
    items.reserve(m_children.size());
    // The new items show their labels, pictures and states before they
    // join the tree, which then hears of them once.
    for (auto& c : m_children) {
        items.push_back(c->makeItem(*m_tree));
        c->refreshTree();
    }
    m_tree->insertItems(m_item, items, nullptr);
    refreshItem();
}

void NodeView::removeChild(NodeView* child)
{
    // Runs from the back so that an erase shifts no entry still to be checked. The erase destroys
    // the child view, so the caller's pointer is dead afterwards.
    for (size_t i = m_children.size(); i-- > 0;) {
        if (m_children[i].get() == child) {
            m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
            m_childrenChanged = true;
        }
    }
}

NodeView* NodeView::nextVisible() const
{
    if (!m_tree || !m_item)
        return nullptr;
    // Below an expanded item its first child, else the next sibling of the
    // item or of its nearest ancestor.
    ui::TreeItem next = nullptr;
    if (m_tree->isExpanded(m_item))
        next = m_tree->getChild(m_item);
    // From B's last child the loop finds no sibling, climbs to B and takes B's next sibling. After
    // the last item of the tree it ends with null.
    for (ui::TreeItem at = m_item; !next && at; at = m_tree->getParentItem(at))
        next = m_tree->getNextSibling(at);
    return next ? reinterpret_cast<NodeView*>(m_tree->getItemData(next)) : nullptr;
}

int NodeView::depth() const
{
    int n = 0;
    for (const NodeView* p = m_parent; p; p = p->m_parent)
        ++n;
    return n;
}

void NodeView::refreshFlags()
{
    if (m_model) {
        const CachedFlags& f = m_model->getCachedFlags();
        m_fieldParam = f.fieldParam;
        m_visible = f.visible;
        m_visibleInTree = f.visibleTree;
        m_readWrite = f.readWrite;
        m_ruleResult = f.ruleResult;
        m_childRuleResult = f.childRuleResult;
    }
    for (auto& c : m_children)
        c->refreshFlags();
}

void NodeView::refreshItem()
{
    if (!m_tree || !m_item || !m_model)
        return;
    const int image = treeItemImage(*m_model, m_parent == nullptr, !m_settings || m_settings->showTreeLeaves());
    if (image != m_shownImage) {
        m_tree->setItemImage(m_item, image);
        m_shownImage = image;
    }
    // Visible gives 0 when writable and 2 when not; hidden gives 1, or 3 when the model also
    // reports itself read-only.
    int overlay = 0;
    if (m_visible)
        overlay = m_readWrite ? 0 : 2;
    else
        overlay = m_model->isReadOnly(true, -1, -1, false) ? 3 : 1;
    if (overlay != m_shownOverlay) {
        m_tree->setItemOverlay(m_item, overlay);
        m_shownOverlay = overlay;
    }
    const bool bold = m_visible && m_readWrite;
    if (bold != m_shownBold) {
        m_tree->setItemBold(m_item, bold);
        m_shownBold = bold;
    }
    // Items of the children: the tree shows whether there are any.
    const bool button = !m_childItems && hasChildren();
    if (button != m_shownButton) {
        m_tree->setItemHasChildren(m_item, button);
        m_shownButton = button;
    }
    if (m_labelDirty) {
        m_labelDirty = false;
        const CString label = treeLabel();
        if (label != m_label) {
            m_label = label;
            m_tree->setItemText(m_item, ui::toUtf8(m_label));
        }
    }
}

void NodeView::refreshTree()
{
    refreshItem();
    for (auto& c : m_children)
        c->refreshTree();
    if (!m_tree || !m_item)
        return;
    // A false m_ruleResult gives 2 whatever m_childRuleResult says; otherwise the state is 3 or 1.
    // With m_fieldParam set, 2 becomes 6, so the range is 1 to 7.
    int state = m_ruleResult ? (m_childRuleResult ? 3 : 1) : 2;
    if (m_fieldParam)
        state += 4;
    if (state != m_shownStateImage) {
        m_tree->setStateImage(m_item, state);
        m_shownStateImage = state;
    }
}

CString NodeView::labelStart() const
{
    if (!m_model)
        return CString();
    CString start = m_model->title();
    start.Remove('&');
    const CString link = m_model->expandLinkText();
    if (!link.IsEmpty())
        start += " " + link + " ";
    return start;
}

CString NodeView::treeLabel() const
{
    if (!m_model)
        return m_label;
    const CString start = labelStart();
    const CString value = m_model->readableOneLineText();
    CString label = m_model->helpText() + start;
    // The sign stands only between two non-empty parts: "Clock" and "12" give "Clock = 12".
    if (!value.IsEmpty() && !start.IsEmpty())
        label += " = ";
    return label + value;
}

CString NodeView::printLabel() const
{
    if (!m_model)
        return m_label;
    CString start = labelStart();
    const CString print = m_model->readablePrintText();
    // A print text that already begins with the title and link would otherwise show them twice.
    if (!print.IsEmpty() && print.Find(start) == 0)
        start.Empty();
    return m_model->helpText() + start + print;
}

void NodeView::subjectGone(AdvSubject* subject)
{
    AdvObserver::subjectGone(subject);
}

void NodeView::updateWithHint(AdvSubject* /*source*/, const Hint* hint)
{
    if (!m_item || !m_model)
        return;
    const int id = hint ? hint->getId() : 0;
    if (hint && id == 1) {
        m_labelDirty = true;
        return;
    }
    if (hint && id == 8) {
        m_childrenChanged = true;
        return;
    }
    // Id 2 and a missing hint go on to ask whether the node still belongs in the tree; a view
    // without a parent stays in either case.
    if (hint && id != 2)
        return;
    if (m_model->isVisibleInTree(false) || !m_parent) {
        m_labelDirty = true;
        return;
    }
    // The parent deletes this node view; nothing of it is touched after.
    m_parent->removeChild(this);
}
