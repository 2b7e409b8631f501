#include "app/shell/DetailView.h"

#include <algorithm>
#include <cctype>

#include "app/shell/DelayNotify.h"
#include "app/shell/Quorla.h"
#include "app/shell/TreeDocument.h"
#include "base/InterThreadNotifyPost.h"
#include "base/StopSubject.h"
#include "viewmodelcat/generic/GenericAttributeViewModel.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/framework/GroupView.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/controls/ParsedEdit.h"
#include "views/framework/Res2ndGenView.h"
#include "views/dialogs/SaveCursor.h"
#include "views/controls/TableGrid.h"
#include "views/framework/ViewDecl.h"
#include "views/factory/ViewFactory.h"
#include "ui/Focus.h"

namespace {

// Tool tips of the vertical buttons: the caption, at most 80 characters.
void showToolTips(ui::Window& w)
{
    for (ui::Window* c : w.getChildren()) {
        if (auto* b = dynamic_cast<VerticalButton*>(c))
            b->setToolTip(b->getText().substr(0, 80));
        showToolTips(*c);
    }
}

// The factory's position of the place of a child of that index: past its
// 16 bits a long buffer's rows stay at the last one, never the top's.
std::uint16_t childPosition(size_t index)
{
    return static_cast<std::uint16_t>(std::min<size_t>(index + 2, 0xFFFF));
}

} // namespace

CDetailView::CDetailView(TreeDocument* document) : m_document(document) {}

FormDocument* CDetailView::getFormDocument() const
{
    return dynamic_cast<FormDocument*>(m_document);
}

CDetailView::~CDetailView()
{
    m_destroying = true;
    m_delayNotify.reset();
    m_writesBlocked = true;
    destroyViews();
    detachFromAll();
}

bool CDetailView::create(ui::Window* parent, int id, const ui::Rect& rect)
{
    return ui::Panel::create(parent, id, rect, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_VSCROLL | ui::WS_HSCROLL);
}

void CDetailView::initialUpdate()
{
    if (m_delayNotify)
        return;
    m_delayNotify = std::make_unique<DelayNotify>(200);
    m_delayNotify->setPriority(0);
    m_delayNotify->attach(this, InterThreadNotifyPost::getInstance());
}

int CDetailView::minimumWidth() const
{
    return ViewDecl::kDefaultViewWidth + m_extraWidth;
}

bool CDetailView::isShown(const NodeModel* model) const
{
    return model && model->isVisibleInTree(false);
}

TreeFrameHooks* CDetailView::frameHooks() const
{
    for (ui::Window* w = getParent(); w; w = w->getParent())
        if (auto* hooks = dynamic_cast<TreeFrameHooks*>(w))
            return hooks;
    return nullptr;
}

GroupView* CDetailView::getView(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_views.size())
        return nullptr;
    const auto i = static_cast<size_t>(index);
    // Asked for: made now, at its place.
    if (!m_views[i].view && !m_busy)
        if (const_cast<CDetailView*>(this)->makeView(i))
            const_cast<CDetailView*>(this)->stackPlaces();
    return m_views[i].view.get();
}

int CDetailView::getMadeViewCount() const
{
    int made = 0;
    for (const Place& place : m_views)
        made += place.view ? 1 : 0;
    return made;
}

void CDetailView::destroyViews()
{
    // Out of the list first: a view that loses the focus while it goes
    // reports to a pane that no longer lists it.
    std::vector<Place> old = std::move(m_views);
    m_views.clear();
    m_placeOf.clear();
    m_emptiedPlaces = 0;
    old.clear();
}

void CDetailView::indexPlaces()
{
    m_emptiedPlaces = 0;
    m_placeOf.clear();
    m_placeOf.reserve(m_views.size());
    for (size_t i = 1; i < m_views.size(); ++i)
        if (const NodeModel* model = m_views[i].model)
            m_placeOf.emplace(static_cast<const AdvSubject*>(model), i);
}

void CDetailView::attachToChildren()
{
    if (m_currentModel)
        for (int i = 0; i < m_currentModel->childCount(); ++i)
            if (NodeModel* c = m_currentModel->child(i))
                c->attach(this);
}

void CDetailView::placeNew(GroupView& view, int x, int y)
{
    view.moveTo(x, y);
    view.show();
    view.update(nullptr, nullptr);
}

CDetailView::Place CDetailView::newPlace(NodeModel* model, std::uint16_t position) const
{
    Place place;
    place.model = model;
    place.position = position;
    place.height = estimatedHeight(*model);
    return place;
}

int CDetailView::estimatedHeight(const NodeModel& model) const
{
    const auto known = m_heights.find(model.viewTypeCode());
    return known != m_heights.end() ? known->second : kUnknownHeight;
}

bool CDetailView::makeView(size_t index)
{
    Place& place = m_views[index];
    if (!place.model)
        return false;
    GroupView* view = createGroupView(place.model, this, place.position, nullptr);
    if (!view)
        return false;
    place.view.reset(view);
    placeNew(*view, m_marginX, place.y);
    // As wide as the views made before it.
    view->relayout(m_layoutWidth - m_extraWidth - view->getRect().width(), place.y);
    view->moveTo(m_marginX, place.y);
    place.height = view->getHeight();
    m_heights[place.model->viewTypeCode()] = place.height;
    showToolTips(*view);
    return true;
}

void CDetailView::stackPlaces()
{
    int y = 0;
    for (Place& place : m_views) {
        // A place whose child went keeps its room: the rows after it stay
        // where the user sees them until the pane follows its node again.
        if (place.model) {
            // A place with a view has its measured height.
            if (!place.view)
                place.height = estimatedHeight(*place.model);
            // A place whose model is not shown takes no room; its view stays.
            if (!isShown(place.model)) {
                place.y = y;
                continue;
            }
        }
        if (place.y != y) {
            place.y = y;
            if (place.view)
                place.view->moveTo(m_marginX, y);
        }
        y += place.height + m_gap;
    }
    if (y + m_gap != m_scrollHeight) {
        m_scrollHeight = y + m_gap;
        fitScrollSize();
    }
}

void CDetailView::fitScrollSize()
{
    setScrollSize({std::max(m_layoutWidth, minimumWidth()), m_scrollHeight});
}

void CDetailView::showPlacesInSight()
{
    if (m_busy || m_applying || m_destroying || !hasWindow() || m_views.size() < 2)
        return;
    m_busy = true;
    const int page = std::max(getRect().height(), 100);
    // A view made can be higher than its place was: the places below move
    // down, and what is in sight is looked at again.
    for (int round = 0; round < 64; ++round) {
        const int top = getScrollPos().y - page;
        const int bottom = getScrollPos().y + 2 * page;
        auto first = std::partition_point(m_views.begin() + 1, m_views.end(),
                                          [top](const Place& p) { return p.y < top; });
        if (first != m_views.begin() + 1)
            --first;
        bool made = false;
        for (auto at = first; at != m_views.end() && at->y <= bottom; ++at) {
            if (at->view || !isShown(at->model))
                continue;
            const int estimate = at->height;
            made = makeView(static_cast<size_t>(at - m_views.begin())) || made;
            if (at->view && at->height != estimate) {
                stackPlaces();
                break;
            }
        }
        if (!made)
            break;
    }
    // Far out of sight: a view that holds nothing typed, nor the focus, goes.
    const int keepTop = getScrollPos().y - 4 * page;
    const int keepBottom = getScrollPos().y + 5 * page;
    ui::Window* focus = focusedWindow();
    for (size_t i = 1; i < m_views.size(); ++i) {
        Place& place = m_views[i];
        if (!place.view)
            continue;
        // The view of a child that went shows nothing of the node.
        const bool near = place.y + place.height >= keepTop && place.y <= keepBottom;
        if (place.model && (near || place.view->isModified()))
            continue;
        bool focused = false;
        for (ui::Window* w = focus; w && !focused; w = w->getParent())
            focused = w == place.view.get();
        if (!focused) {
            place.view.reset();
        }
    }
    m_busy = false;
}

void CDetailView::onScroll(ui::Point)
{
    showPlacesInSight();
}

void CDetailView::buildViews()
{
    m_busy = true;
    if (hasWindow()) {
        destroyViews();
        int y = 0;
        if (m_currentModel && isShown(m_currentModel)) {
            NodeModel* first = m_currentModel->childCount() > 0 ? m_currentModel->child(0) : nullptr;
            if (GroupView* own = createGroupView(m_currentModel, this, 1, first)) {
                Place top;
                top.model = m_currentModel;
                top.position = 1;
                top.view.reset(own);
                m_views.push_back(std::move(top));
                placeNew(*own, m_marginX, 0);
                m_views.front().height = own->getHeight();
                y = own->getHeight() + m_gap;
                const int n = m_currentModel->childCount();
                m_views.reserve(static_cast<size_t>(std::max(n, 0)) + 1);
                for (int j = 0; j < n; ++j) {
                    NodeModel* c = m_currentModel->child(j);
                    if (!isShown(c))
                        continue;
                    m_views.push_back(newPlace(c, childPosition(static_cast<size_t>(j))));
                    m_views.back().y = y;
                    y += m_views.back().height + m_gap;
                }
            }
        }
        m_layoutWidth = minimumWidth();
        widthChanged(getViewSize().cx);
        m_scrollHeight = y + m_gap;
        fitScrollSize();
    }
    indexPlaces();
    m_busy = false;
    showPlacesInSight();
}

void CDetailView::rebuildViews()
{
    if (m_applying) {
        m_rebuildRequested = true;
        return;
    }
    SaveCursor wait;
    setRedraw(false);
    m_writesBlocked = true;
    destroyViews();
    if (m_document && m_document->isDocumentOpen())
        m_writesBlocked = false;
    buildViews();
    setRedraw(true);
    invalidate();
    setToolTips();
    if (TreeFrameHooks* hooks = frameHooks())
        hooks->updateNodeTools();
}

void CDetailView::relayoutViews()
{
    if (!hasWindow() || !isShown(m_currentModel))
        return;
    m_busy = true;
    stackPlaces();
    for (Place& place : m_views)
        if (place.view && isShown(place.model))
            place.view->invalidate();
    m_busy = false;
    showPlacesInSight();
}

void CDetailView::widthChanged(int cx)
{
    if (m_layoutWidth <= 0)
        return;
    int width = cx;
    if (width < minimumWidth())
        width = minimumWidth();
    const int dx = static_cast<std::int16_t>(width - m_layoutWidth);
    setRedraw(false);
    for (size_t i = 0; i < m_views.size() && (dx != 0 || i == 0); ++i)
        if (GroupView* view = m_views[i].view.get(); view && m_views[i].model)
            view->relayout(dx, static_cast<std::int16_t>(m_views[i].y));
    m_layoutWidth = width;
    setRedraw(true);
    // The area the views lie in widens with them: else it cuts them off at
    // its old width.
    fitScrollSize();
    invalidate();
}

void CDetailView::onSize(int type, int cx, int cy)
{
    ui::Panel::onSize(type, cx, cy);
    widthChanged(cx);
    showPlacesInSight();
}

void CDetailView::syncViews()
{
    if (m_busy || m_applying || !hasWindow() || !m_currentModel)
        return;
    if (m_views.empty() || m_views.front().model != m_currentModel) {
        buildViews();
        return;
    }
    m_busy = true;
    if (isShown(m_currentModel)) {
        // The places that stay keep their views; a new child gets a place
        // whose view comes when it is in sight, and is heard from now on.
        // The places of children that went, and their views, go.
        std::vector<Place> places;
        places.reserve(static_cast<size_t>(m_currentModel->childCount()) + 1);
        places.push_back(std::move(m_views.front()));
        for (int i = 0; i < m_currentModel->childCount(); ++i) {
            NodeModel* c = m_currentModel->child(i);
            if (!c)
                continue;
            const auto found = m_placeOf.find(static_cast<const AdvSubject*>(c));
            if (found == m_placeOf.end())
                c->attach(this);
            if (!isShown(c))
                continue;
            if (found != m_placeOf.end() && m_views[found->second].model) {
                places.push_back(std::move(m_views[found->second]));
                m_views[found->second].model = nullptr;
            } else {
                places.push_back(newPlace(c, childPosition(places.size())));
            }
        }
        std::vector<Place> gone = std::move(m_views);
        m_views = std::move(places);
        indexPlaces();
        gone.clear();
    }
    m_busy = false;
    relayoutViews();
}

void CDetailView::applyViewValues()
{
    if (m_applying)
        return;
    m_applying = true;
    bool written = false;
    if (!m_writesBlocked && m_document) {
        SaveCursor wait;
        {
            StopSubject hold(m_document->getTreeSettings());
            // By index and with the length read anew: a write may end in
            // notifications, but the list itself only changes after the walk.
            for (size_t i = 0; i < m_views.size(); ++i) {
                GroupView* view = m_views[i].view.get();
                NodeModel* model = view ? view->getModel() : nullptr;
                if (!model || !view->hasWindow() || !view->isModified())
                    continue;
                model->setValueString(view->getValueString());
                m_document->setModifiedFlag(true);
                written = true;
            }
        }
        if (!m_document->isDocumentOpen())
            m_writesBlocked = true;
    }
    for (size_t i = 0; i < m_views.size(); ++i) {
        GroupView* view = m_views[i].view.get();
        if (!view || !view->hasWindow() || !view->getModel())
            continue;
        view->refreshStateFrame();
        view->afterValuesApplied();
    }
    m_applying = false;
    if (m_rebuildRequested) {
        // The write may have come from a control's own event (a key typed
        // in a view): the views go once that event is over.
        m_rebuildRequested = false;
        if (hasWindow())
            setTimer(kRebuildTimer, 0);
    }
    if (written)
        if (TreeFrameHooks* hooks = frameHooks())
            hooks->updateTree();
}

void CDetailView::setCurrentModel(NodeModel* model)
{
    SaveCursor wait;
    applyViewValues();
    if (NodeModel* old = m_currentModel) {
        // The last attached first: each detach then finds its subject at once.
        for (int i = old->childCount(); i-- > 0;)
            if (NodeModel* c = old->child(i))
                c->detach(this);
        old->detach(this);
    }
    m_currentModel = model;
    if (model) {
        model->attach(this);
        attachToChildren();
    }
    rebuildViews();
}

void CDetailView::scrollToModel(NodeModel* model)
{
    for (size_t i = 0; i < m_views.size(); ++i)
        if (m_views[i].model == model)
            if (GroupView* view = getView(static_cast<int>(i)); view && view->hasWindow())
                view->setFocus();
    ensureFocusVisible();
}

void CDetailView::ensureFocusVisible()
{
    ui::Window* focus = focusedWindow();
    if (!focus)
        return;
    // Screen rectangles of the focused window and of what the pane shows.
    const ui::Rect f = focus->getScreenRect();
    const ui::Rect v = getScreenRect();
    if (f.left >= v.left && f.top >= v.top && f.right <= v.right && f.bottom <= v.bottom)
        return;
    constexpr int kEdge = 2;
    ui::Point pos = getScrollPos();
    if (f.top < v.top)
        pos.y += f.top - v.top - kEdge;
    else if (f.bottom > v.bottom)
        pos.y += std::min(f.top - v.top, f.bottom - v.bottom + kEdge);
    if (f.left < v.left)
        pos.x += f.left - v.left - kEdge;
    else if (f.right > v.right)
        pos.x += std::min(f.left - v.left, f.right - v.right + kEdge);
    scrollTo({std::max(0, pos.x), std::max(0, pos.y)});
}

void CDetailView::contextHelp()
{
    const unsigned topic = m_currentModel ? m_currentModel->getNodeKey() + kHelpTopicBase : 0;
    QorObject::showHelpTopic(this, topic);
}

bool CDetailView::areInputsValid() const
{
    // A view not made holds no input.
    for (const Place& place : m_views)
        if (const auto* second = dynamic_cast<const Res2ndGenView*>(place.view.get());
            second && place.model && !second->isInputValid())
            return false;
    return true;
}

bool CDetailView::wantsRebuild(AdvSubject* source) const
{
    if (m_delayNotify && source == static_cast<AdvSubject*>(m_delayNotify.get()))
        return true;
    if (dynamic_cast<GenericAttributeViewModel*>(source))
        return true;
    if (auto* node = dynamic_cast<NodeModel*>(source))
        for (int i = 0; i < node->childCount(); ++i)
            if (dynamic_cast<GenericAttributeViewModel*>(node->child(i)))
                return true;
    return false;
}

void CDetailView::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (wantsRebuild(source)) {
        rebuildViews();
        return;
    }
    if (hint && hint->getId() == kHintLayoutChanged)
        relayoutViews();
    // The node's rows made anew: the pane follows them where it stands.
    else if (hint && hint->getId() == FolderModel::kHintChildrenMade && m_currentModel
             && source == static_cast<AdvSubject*>(m_currentModel))
        syncViews();
}

void CDetailView::subjectGone(AdvSubject* subject)
{
    AdvObserver::subjectGone(subject);
    // A child of the node: its place stays, empty, until the pane follows
    // the node's children again.
    if (const auto place = m_placeOf.find(subject); place != m_placeOf.end()) {
        m_views[place->second].model = nullptr;
        m_placeOf.erase(place);
        if (m_emptiedPlaces++ == 0 && hasWindow() && !m_destroying)
            setTimer(kSyncTimer, 0);
        return;
    }
    if (!m_currentModel || subject != static_cast<AdvSubject*>(m_currentModel))
        return;
    m_currentModel = nullptr;
    rebuildViews();
}

void CDetailView::onTimer(int id)
{
    if (id == kSyncTimer) {
        killTimer(kSyncTimer);
        if (m_emptiedPlaces > 0)
            syncViews();
        return;
    }
    if (id != kRebuildTimer)
        return ui::Panel::onTimer(id);
    killTimer(kRebuildTimer);
    rebuildViews();
}

void CDetailView::onFocus(bool gained)
{
    if (!gained)
        m_focusLost = true;
}

bool CDetailView::onNotify(const ui::Notification& n)
{
    switch (n.code) {
    case 0:
        applyViewValues();
        if (TreeFrameHooks* hooks = frameHooks()) {
            hooks->selectNodeByKey(n.id & 0xFFFF);
            return true;
        }
        return false;
    case kShowModelCode:
        setCurrentModel(reinterpret_cast<NodeModel*>(n.param));
        return true;
    case GroupView::kEnterInFieldCode:
        applyFieldOnEnter();
        return true;
    case ui::EN_KILLFOCUS:
        m_focusLost = false;
        return false;
    case ui::EN_SETFOCUS:
    case ui::BN_SETFOCUS:
    case ui::CBN_SETFOCUS:
        // The focus moved inside the pane: what was typed is written.
        if (!m_focusLost)
            applyViewValues();
        return false;
    default:
        return false;
    }
}

namespace {

ui::Window* focusedBelow(ui::Window* w)
{
    for (ui::Window* c : w->getChildren()) {
        if (c->hasFocus())
            return c;
        if (ui::Window* f = focusedBelow(c))
            return f;
    }
    return nullptr;
}

// The grid that owns the focused window (its cell editor included).
MyGridCtrl* gridOf(ui::Window* focus, const ui::Window* pane)
{
    for (ui::Window* w = focus; w && w != pane; w = w->getParent())
        if (auto* grid = dynamic_cast<MyGridCtrl*>(w))
            return grid;
    return nullptr;
}

bool isEditClass(const ui::Window* w)
{
    const std::string name = w->getClassName();
    return name.size() == 4 && std::equal(name.begin(), name.end(), "edit", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool isLcdEdit(const ui::Window* w)
{
    const auto* parsed = dynamic_cast<const CMWParsedEdit*>(w);
    return parsed && parsed->getInputMode() == CMWParsedEdit::kModeLcd;
}

bool hasSelection(const ui::Edit& edit)
{
    int start = 0;
    int end = 0;
    edit.getSel(start, end);
    return start != end;
}

} // namespace

void CDetailView::setToolTips()
{
    showToolTips(*this);
}

ui::Window* CDetailView::focusedWindow() const
{
    return hasWindow() ? focusedBelow(const_cast<CDetailView*>(this)) : nullptr;
}

void CDetailView::onUpdateCommand(int id, ui::CommandState& state) const
{
    if (id != kEditCopy && id != kEditCut && id != kEditPaste)
        return;
    state.enabled = false;
    ui::Window* focus = focusedWindow();
    if (!focus)
        return;
    if (MyGridCtrl* grid = gridOf(focus, this)) {
        state.enabled = id == kEditCopy ? grid->OnUpdateEditCopy()
                      : id == kEditCut  ? grid->OnUpdateEditCut()
                                        : grid->OnUpdateEditPaste();
        return;
    }
    auto* edit = dynamic_cast<ui::Edit*>(focus);
    if (!edit || !isEditClass(focus))
        return;
    switch (id) {
    case kEditCopy:
        state.enabled = hasSelection(*edit);
        break;
    case kEditCut:
        state.enabled = hasSelection(*edit) && !isLcdEdit(focus);
        break;
    default:
        state.enabled = !edit->isReadOnly() && !isLcdEdit(focus) && ui::clipboardHasText();
        break;
    }
}

bool CDetailView::onCommand(int id, ui::CommandSource source)
{
    switch (id) {
    case kEditCopy:
    case kEditCut:
    case kEditPaste: {
        ui::Window* focus = focusedWindow();
        if (!focus)
            return true;
        if (MyGridCtrl* grid = gridOf(focus, this)) {
            if (id == kEditCopy)
                grid->editCopy();
            else if (id == kEditCut)
                grid->editCut();
            else
                grid->editPaste();
            return true;
        }
        auto* edit = dynamic_cast<ui::Edit*>(focus);
        if (!edit || !isEditClass(focus))
            return true;
        if (id == kEditCopy)
            edit->copy();
        else if (!isLcdEdit(focus))
            id == kEditCut ? edit->cut() : edit->paste();
        return true;
    }
    case kFilePrint:
    case kFilePrintDirect:
    case kFilePrintPreview: {
        // The tree view, the splitter's first pane, prints.
        ui::Window* parent = getParent();
        const std::vector<ui::Window*> panes = parent ? parent->getChildren() : std::vector<ui::Window*>{};
        if (!panes.empty() && panes.front() != this)
            return panes.front()->onCommand(id, source);
        return false;
    }
    default:
        return ui::Panel::onCommand(id, source);
    }
}

bool CDetailView::applyFieldOnEnter()
{
    ui::Window* field = focusedWindow();
    if (!field)
        return false;
    const std::string kind = field->getClassName();
    if (kind != ui::cls::Edit && kind != ui::cls::ComboBox && kind != ui::cls::DateTime)
        return false;
    ui::leaveAndReturn(*field);
    return true;
}

bool CDetailView::onKey(const ui::KeyEvent& e)
{
    if (!e.release && e.key == ui::VK_F1) {
        contextHelp();
        return true;
    }
    // Enter that no field took for itself applies the field, as leaving it
    // does.
    if (!e.release && e.key == ui::VK_RETURN && !(e.modifiers & (ui::MOD_CONTROL | ui::MOD_ALT))
        && applyFieldOnEnter())
        return true;
    if (e.release || (e.key != ui::VK_NEXT && e.key != ui::VK_PRIOR))
        return ui::Panel::onKey(e);
    scrollPage(e.key == ui::VK_NEXT ? 1 : -1);
    return true;
}

bool CDetailView::onContextMenu(ui::Point)
{
    return true;
}
